/*
 * Maps result codes, progress text keys and operation caption keys to what the user sees. Result
 * codes and progress keys lead to string ids whose text is loaded at each call, while the caption
 * table carries its texts directly. The lookups here compare keys from row to row, and a key
 * without a row gets an empty or -1 answer instead of an error.
 */
#include "serial/CommResultTable.h"

#include "core/CoreHooks.h"
#include "share/LanguageText.h"

#include <algorithm>

namespace {

// Buttons and icon are combined in one value. kE and kI only inform, with a warning or an
// information icon; kYN and kOC ask a question, so the button pressed matters.
constexpr unsigned kE = kMbOk | kMbIconWarning;
constexpr unsigned kI = kMbOk | kMbIconInformation;
constexpr unsigned kYN = kMbYesNo | kMbIconInformation;
constexpr unsigned kOC = kMbOkCancel | kMbIconInformation;

// String ids of the box captions, loaded through the language file like the message texts.
constexpr int kCaptionError = 107;
constexpr int kCaptionProgram = 57344;
constexpr int kCaptionRecovery = 33101;
constexpr int kCaptionAdjDefault = 33201;

// {result, text id, caption id, buttons and icon}
constexpr CommResultRow kCommResults[] = {
    {kCommPortOpenError, 32909, kCaptionError, kE},
    {kCommTimeOut, 32910, kCaptionError, kE},
    {kCommError, 32911, kCaptionError, kE},
    {kCommProductTypeError, 32912, kCaptionError, kE},
    {kCommPasswordMismatch, 32913, kCaptionError, kE},
    {kCommReadError, 32914, kCaptionError, kE},
    {kCommUploadCompleted, 32915, kCaptionProgram, kI},
    {kCommDownloadCompleted, 32916, kCaptionProgram, kI},
    {kCommStartDownloading, 32917, kCaptionProgram, kYN},
    {kCommProductMismatch1, 33000, kCaptionError, kE},
    {kCommProductMismatch2, 33001, kCaptionError, kE},
    {kCommBandMismatch, 33002, kCaptionError, kE},
    {kCommRangeMismatch, 33003, kCaptionError, kE},
    {kCommNoEnabledChannel, 33004, kCaptionError, kE},
    {kCommRecoveryStart, 33102, kCaptionRecovery, kOC},
    {kCommRecoveryProductError, 33103, kCaptionRecovery, kE},
    {kCommAlignChecksumRecovered, 33104, kCaptionRecovery, kI},
    {kCommDownloadMarkerRecovered, 33105, kCaptionRecovery, kI},
    {kCommPasswordLockoutRecovered, 33106, kCaptionRecovery, kI},
    {kCommKillStunRecovered, 33107, kCaptionRecovery, kI},
    {kCommNoErrorCodeContinue, 33111, kCaptionRecovery, kOC},
    {kCommRadioInfoRecovered, 33109, kCaptionRecovery, kI},
    {kCommRadioInfoBroken, 33110, kCaptionRecovery, kE},
    {kCommAdjBackupRecovered, 33112, kCaptionRecovery, kI},
    {kCommAdjBackupBroken, 33113, kCaptionRecovery, kE},
    {kCommHardwareBrokenDownload, 33114, kCaptionRecovery, kI},
    {kCommHardwareBroken, 33115, kCaptionRecovery, kE},
    {kCommSubAudioFilterRecovered, 33116, kCaptionRecovery, kI},
    {kCommSubAudioFilterBroken, 33117, kCaptionRecovery, kE},
    {kCommLcdTagRecovered, 33118, kCaptionRecovery, kI},
    {kCommLcdTagBroken, 33119, kCaptionRecovery, kE},
    {kCommNothingBroken, 33120, kCaptionRecovery, kI},
    {kCommHardwareRecovered, 33121, kCaptionRecovery, kI},
    {kCommAdjDefaultStart, 33202, kCaptionAdjDefault, kOC},
    {kCommAdjDefaultProductError, 33203, kCaptionAdjDefault, kE},
    {kCommAdjBackupMismatch, 33204, kCaptionAdjDefault, kE},
    {kCommAdjDefaultCompleted, 33205, kCaptionAdjDefault, kI},
    {kCommAlignmentCompleted, 33301, kCaptionProgram, kI},
};

struct ProgressTextRow {
    int key;
    int stringId;
};

// The keys have gaps (5 is followed by 7, then 10), so they cannot serve as an index. kTextCleared
// has no row, and GetProgressText therefore answers it with an empty string.
constexpr ProgressTextRow kProgressTexts[] = {
    {kTextSwitchOnUpload, 32905},
    {kTextSwitchOnDownload, 32906},
    {kTextUploading, 32907},
    {kTextDownloading, 32908},
    {kTextPleaseWait, 33052},
    {kTextSwitchOnAlignment, 33006},
    {kTextMobileOrPortableUpload, 115},
    {kTextMobileOrPortableDownload, 116},
    {kTextMobileOrPortableAlignment, 117},
};

// Returns a pointer into the static table, or null. kCommOk has no row either, so it takes the
// null path in each of the three getters below.
const CommResultRow* FindResult(int code)
{
    // The position of a row cannot replace this search: code 5 (kCommProductTypeError) stands
    // before code 4 (kCommPasswordMismatch).
    const auto found = std::find_if(std::begin(kCommResults), std::end(kCommResults),
                                    [code](const CommResultRow& row) { return row.code == code; });
    return found != std::end(kCommResults) ? &*found : nullptr;
}

} // namespace

// The declaration gives no length, so readers depend on the end row and a new caption must go
// before it. Values 1 and 2 carry the same texts as kTitleUpload and kTitleDownload.
ST_DISPDATA OperationTitleTable[] = {
    {0, "", ""},
    {1, "Upload", ""},
    {2, "Download", ""},
    {kTitleUpload, "Upload", ""},
    {kTitleDownload, "Download", ""},
    {kTitleAlignment, "Alignment", ""},
    {kTitleRecovery, "Radio Data Recovery", ""},
    {kTitleAdjToDefault, "ADJ-Data Return To Default", ""},
    {kOptionTableEnd, "", ""},
};

// The span refers to static data, so a caller may keep it.
std::span<const CommResultRow> CommResultTable()
{
    return kCommResults;
}

std::string GetCommResultText(int code)
{
    const CommResultRow* row = FindResult(code);
    return row != nullptr ? LoadLanguageString(row->textId) : std::string();
}

std::string GetCommResultCaption(int code)
{
    const CommResultRow* row = FindResult(code);
    return row != nullptr ? LoadLanguageString(row->captionId) : std::string();
}

// Test for -1 before using the answer as box flags; converted to unsigned it would have every bit
// set.
int GetCommResultFlags(int code)
{
    const CommResultRow* row = FindResult(code);
    return row != nullptr ? static_cast<int>(row->flags) : -1;
}

std::string GetProgressText(int key)
{
    for (const ProgressTextRow& row : kProgressTexts)
        if (row.key == key)
            return LoadLanguageString(row.stringId);
    return {};
}
