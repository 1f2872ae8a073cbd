#pragma once
// The alignment run without its windows: the session from the radio read (operation 8) through the
// Alignment menu to its end (operation 9 keeps the new alignment, 10 restores the radio), the steps that
// prepare the radio before a tuning page opens, and the menu's restriction rules. The link of the running
// session is g_alignmentComm; everything here runs on the UI thread.

#include "alignment/AlignmentIds.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"
#include "serial/RadioCommand.h"

#include <functional>
#include <string>
#include <vector>

// The Alignment menu (dialog 205).
constexpr int kAlignmentMenuDialogId = 205;
enum AlignmentMenuControls : int {
    kIdcAlignmentUnit = 2101,
    kIdcAlignmentRxVco = 2401,
    kIdcAlignmentTxVco = 2402,
    kIdcAlignmentRxTune = 2403,
    kIdcAlignmentRxTune2 = 2404,
    kIdcAlignmentTxPowerHigh = 2405,
    kIdcAlignmentTxPowerLow3 = 2406,
    kIdcAlignmentTxPowerLow2 = 2407,
    kIdcAlignmentTxPowerLow1 = 2408,
    kIdcAlignmentMaxDevWide = 2409,
    kIdcAlignmentMaxDevNarrow = 2410,
    kIdcAlignmentModBalWide = 2411,
    kIdcAlignmentModBalNarrow = 2412,
    kIdcAlignmentCtcssDevWide = 2413,
    kIdcAlignmentCtcssDevNarrow = 2414,
    kIdcAlignmentDcsDevWide = 2415,
    kIdcAlignmentDcsDevNarrow = 2416,
    kIdcAlignmentMicNormalInt = 2417,
    kIdcAlignmentMicNormalExt = 2418,
    kIdcAlignmentMicFlatAf = 2419,
    kIdcAlignmentSql = 2420,
    kIdcAlignmentBattery = 2421,
    kIdcAlignmentPowerLimit = 2422,
    kIdcAlignmentFrequency = 2423,
    kIdcAlignmentSeqTone = 2424,
    kIdcAlignmentDtmf = 2425,
    kIdcAlignmentOtherItems = 2426,
    kIdcAlignmentVoxOnLevel = 2427,
    kIdcAlignmentExtAfOut = 2429,
    kIdcAlignmentTxMsk = 2430,
    kIdcAlignmentLtrDev = 2431,
};
extern const RestrictionEntry AlignmentMenuRestrictionTable[];
// What the menu's rule below decides, in words.
std::vector<RuleGate> AlignmentMenuRuleGates();

// "TX Pwr(L3)" is hidden on the mobiles without that level; "LTR Dev" is for firmware variant 1 or the
// manufacturer.
class CCHBaselineADJDlg_Restraction : public CRestraction {
public:
    CCHBaselineADJDlg_Restraction(DialogWindow* dialog, const Byte* image)
        : CRestraction(dialog), m_pImage(image)
    {
    }
    void ApplyEnableRule(int controlId) override;

private:
    const Byte* m_pImage;
};

// Steps before a tuning page opens, as flags of a menu button's row, run in this order.
enum AlignmentStep : unsigned {
    kStepAskFirst = 0x01,         // question 33054; only OK goes on
    kStepSelectChannel = 0x02,    // the row's test channel
    kStepTransmitOff = 0x04,      // the transmitter off (with the channel, when both are set)
    kStepSelectGenerator = 0x08,  // the generator type dialog, where the radio's product type needs it
    kStepTransmitOffAgain = 0x10, // the transmitter off once more, whether or not the dialog ran
    kStepHighPowerAsLow3 = 0x20,  // sub-mode 1 on the mobiles whose High level is tuned as Low3
};

// What a tuning page is opened with.
struct AlignmentPageRequest {
    Byte* image;           // the working copy; the run image takes it when the page ends with OK
    int subMode = 0;       // wide/narrow, power level or item, as the page's button gives it
    int generatorType = 0; // the modulation pages: 0 internal test tone, 1 external generator
    int channel = 0;       // the single-value pages: their test channel
};

// PrepareTestChannel's flags.
constexpr int kPrepareSelectChannel = 1;
constexpr int kPrepareTransmitOff = 2;
// Selects the test channel (channel plus one, minus one) and switches the transmitter off on the session's
// link, as the flags say; the transmitter stays untouched when the select failed. A failure shows 33059
// and gives false; so does a missing session.
bool PrepareTestChannel(int channelPlusOne, int flags);

// The generator type dialog (635): its captions and label by kind, and the types it offers.
constexpr int kAlignmentSelectDialogId = 635;
constexpr int kSelectKindModBal = 0;
constexpr int kSelectKindMaxDev = 2;
extern ST_DISPDATA AlignmentSelectCaptions[];
extern ST_DISPDATA AlignmentSelectLabels[];
extern ST_DISPDATA AlignmentGeneratorTypes[];
// Mobiles and portables always use the external generator; other product types are asked.
bool AsksForGeneratorType(const Byte* image);

// What becomes of the document after the run.
enum class AlignmentRunEnd {
    DocumentTakesImage, // the run image goes into the document
    DocumentKept,       // the run ended without writing to the radio: the document stays as it was
};

// Ends the run with operation 9 (keep) or 10 (restore) on the backup. An unreadable backup or a failed
// operation names the file and offers Retry; Cancel then ends the run with the file kept: after an
// unreadable backup with nothing written and the document kept, after a failed operation with the run image
// holding the backup as read.
AlignmentRunEnd EndAlignmentRun(bool keepAlignment, const std::string& backupName, Byte* runImage);

// Shows the Alignment menu on the run image for the backup name; says what the document gets.
using AlignmentMenuRunner = std::function<AlignmentRunEnd(Byte* runImage, const std::string& backupName)>;

// The whole run on the configured port: operation 8 on the run image, then the menu with the session's link
// in g_alignmentComm, then the link closed. True when the document is to take the run image.
bool RunAlignmentSession(Byte* runImage, const RadioRunOptions& options, const AlignmentMenuRunner& runMenu);
