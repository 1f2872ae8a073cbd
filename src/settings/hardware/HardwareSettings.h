#pragma once
// The Hardware dialog's two pages without a window: the frequency page (band edges, reference crystal,
// channel step, IF and oscillator side, DCS polarity, squelch and VOX timing, PLL references) and the
// radio information page (product, safety, band, capacity, display, keypad, selector, option board), and
// what OK does after both pages saved: a changed PLL block re-encodes every channel within the capacity.

#include "frame/SettingsFrame.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"

#include <span>

constexpr int kHardwareFormId = 350;
constexpr int kHardwarePage1FormId = 351;
constexpr int kHardwarePage2FormId = 352;
constexpr const char* kHardwareSection = "Hardware";

// The frequency page.
enum HardwarePage1Controls : int {
    kIdcHwMinFrequency = 2301,
    kIdcHwMaxFrequency = 2302,
    kIdcHwRefXtal = 2303,
    kIdcHwSqlStabilityTime = 2304,
    kIdcHwSqlReleaseTime = 2305,
    kIdcHwSqlAttackTime = 2306,
    kIdcHwFirstIf = 2309,
    kIdcHwChannelStep = 2104,
    kIdcHwLocalOffset = 2105,
    kIdcHwRxDcsData = 2107,
    kIdcHwTxDcsData = 2108,
    kIdcHwSqlHysteresis = 2112,
    kIdcHwVoxHysteresis = 2115,
    kIdcHwVoxOffsetStep = 2116,
    kIdcHwStandardTxPllRef = 2117,
    kIdcHwStandardRxPllRef = 2118,
    // Labels and units, one line each.
    kIdcHwMinFrequencyLabel = 2001,
    kIdcHwMaxFrequencyLabel = 2002,
    kIdcHwRefXtalLabel = 2003,
    kIdcHwChannelStepLabel = 2004,
    kIdcHwLocalOffsetLabel = 2005,
    kIdcHwFirstIfLabel = 2006,
    kIdcHwRxDcsDataLabel = 2007,
    kIdcHwTxDcsDataLabel = 2008,
    kIdcHwSqlStabilityTimeLabel = 2009,
    kIdcHwSqlReleaseTimeLabel = 2010,
    kIdcHwSqlAttackTimeLabel = 2011,
    kIdcHwSqlHysteresisLabel = 2012,
    kIdcHwVoxHysteresisLabel = 2015,
    kIdcHwVoxOffsetStepLabel = 2016,
    kIdcHwStandardTxPllRefLabel = 2017,
    kIdcHwStandardRxPllRefLabel = 2018,
    kIdcHwMinFrequencyUnit = 3101,
    kIdcHwMaxFrequencyUnit = 3102,
    kIdcHwRefXtalUnit = 3103,
    kIdcHwFirstIfUnit = 3104,
    kIdcHwSqlStabilityTimeUnit = 3109,
    kIdcHwSqlReleaseTimeUnit = 3110,
    kIdcHwSqlAttackTimeUnit = 3111,
};

// The radio information page.
enum HardwarePage2Controls : int {
    kIdcHwMaxGroup = 2301,
    kIdcHwMaxChannel = 2302,
    kIdcHwProductName = 2101,
    kIdcHwSafetyType = 2102,
    kIdcHwOperationMode = 2103, // never shown, filled or stored
    kIdcHwBandType = 2104,
    kIdcHwFrequencyType = 2105,
    kIdcHwDisplayType = 2109,
    kIdcHwKeypad = 2110,
    kIdcHwChannelSelector = 2112,
    kIdcHwOptionBoard = 2113,
    kIdcHwDisplayDigit = 2114,
    kIdcHwProductNameLabel = 2001,
    kIdcHwSafetyTypeLabel = 2002,
    kIdcHwOperationModeLabel = 2003,
    kIdcHwBandTypeLabel = 2004,
    kIdcHwFrequencyTypeLabel = 2005,
    kIdcHwMaxGroupLabel = 2007,
    kIdcHwMaxChannelLabel = 2008,
    kIdcHwDisplayTypeLabel = 2009,
    kIdcHwKeypadLabel = 2010,
    kIdcHwChannelSelectorLabel = 2012,
    kIdcHwOptionBoardLabel = 2013,
    kIdcHwDisplayDigitLabel = 2014,
};

// Band edges are edited up to this many MHz; outside the service modes only up to the normal limit.
constexpr double kBandEdgeServiceMaximum = 555.0;
constexpr double kBandEdgeNormalMaximum = 512.0;

// The frequency page's edit table; the band edges carry the service-mode maximum.
extern const EditFieldDescriptor HardwarePage1EditTable[7];
extern const EditFieldDescriptor HardwarePage2EditTable[2];

// Option tables, localised in place when a page opens; the number tables (SQL Hysteresis 0-255, ...) are
// filled before any page can open.
extern ST_DISPDATA HardwareChannelStepOptions[];
extern ST_DISPDATA HardwareLocalOffsetOptions[];
extern ST_DISPDATA HardwareRxDcsOptions[];
extern ST_DISPDATA HardwareTxDcsOptions[];
extern ST_DISPDATA HardwareSqlHysteresisOptions[];
extern ST_DISPDATA HardwareVoxHysteresisOptions[];
extern ST_DISPDATA HardwareVoxOffsetStepOptions[];
extern ST_DISPDATA HardwareTxPllRefOptions[];
extern ST_DISPDATA HardwareRxPllRefOptions[];
extern ST_DISPDATA HardwareProductOptions[];
extern ST_DISPDATA HardwareSafetyOptions[];
extern ST_DISPDATA HardwareBandOptions[];
extern ST_DISPDATA HardwareFrequencyTypeOptions[];
extern ST_DISPDATA HardwareDisplayTypeOptions[];
extern ST_DISPDATA HardwareKeypadOptions[];
extern ST_DISPDATA HardwareChannelSelectorOptions[];
extern ST_DISPDATA HardwareOptionBoardOptions[];
extern ST_DISPDATA HardwareDisplayDigitOptions[];

std::span<const ControlBinding> HardwarePage1Bindings();
std::span<const ControlBinding> HardwarePage2Bindings();
extern const RestrictionEntry HardwarePage1RestrictionTable[];
extern const RestrictionEntry HardwarePage2RestrictionTable[];

// When the rule enables Display Digit.
std::vector<RuleGate> HardwarePage2RuleGates();

// Display Digit follows the display type: a radio without a display has no digits to set.
class CHardwarePage2Dlg_Restraction : public CRestraction {
public:
    CHardwarePage2Dlg_Restraction(DialogWindow* dialog, const Byte* image)
        : CRestraction(dialog), image_(image)
    {
    }
    int ApplyShowRule(int controlId) override;

private:
    const Byte* image_;
};

// The product choice as the page offers it: 0 KR-610 (family 0x1094 with product type 2), 1 KR-6100/6200
// (family 0x1093 with product type 0), anything else kUnknownProduct (no row).
enum HardwareProduct : int { kProductKr610 = 0, kProductKr6100 = 1, kUnknownProduct = 2 };
int GetHardwareProduct(const Byte* image);
// Writes the family (upper 16 bits of the hardware code, the lower 16 kept) and the product type.
void SetHardwareProduct(Byte* image, int product);

// The 57 bytes of flash page 0 from offset 0xB0 that the PLL calculation reads: IF side, DCS polarity,
// first IF, reference crystal, PLL references and dividers.
constexpr int kPllBlockOffset = 0xB0;
constexpr int kPllBlockLength = 57;
bool IsPllBlockChanged(const Byte* before, const Byte* after);
// Re-encodes the TX and RX words of every channel below the image's capacity (never beyond 640) from the
// frequencies they had under the source image's PLL block.
void ReencodeChannelsBelowCapacity(const Byte* source, Byte* target);
// What the Hardware dialog's OK does after both pages saved into `image`: channels re-encoded when the PLL
// block differs from `before` (the image as the dialog found it), then the group-empty flags brought in
// line with a possibly changed group count.
void FinishHardwareChanges(const Byte* before, Byte* image);
