/*
 * Ties the two Hardware pages to the bytes of a radio image. Each binding row pairs a control with
 * an edit limit or option table and with the getter and setter that move its value, while product
 * and safety type go through their own load and save functions. Separate tables give each control
 * a code per radio type and mode, and the page 2 restriction class adds the one rule that depends
 * on the stored Display Type. Option lists that follow a number or letter pattern are filled
 * during start-up, before any binding is used. After the pages have changed an image,
 * FinishHardwareChanges compares it with the earlier copy and brings the channel frequencies and
 * group flags into line.
 */
#include "settings/hardware/HardwareSettings.h"

#include "channel/ChannelReencode.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Rows value n = text (n + first) for n = 0 .. count - 1, then the end row.
template <std::size_t N> bool FillNumberRows(ST_DISPDATA (&rows)[N], int first, const char* prefix = "")
{
    // Writing the bound as n + 1 < N keeps the last slot free for the end row. With N = 9, first =
    // 1 and prefix "REF", the rows run from value 0 "REF1" to value 7 "REF8".
    for (std::size_t n = 0; n + 1 < N; ++n)
        rows[n] = {static_cast<int>(n), prefix + std::to_string(static_cast<int>(n) + first), {}};
    rows[N - 1] = {kOptionTableEnd, {}, {}};
    // The constant result lets the fills be chained with && in one initialiser; a false here would
    // stop the fills after it from running.
    return true;
}

constexpr int kSafetyOther = 255; // offered for what a radio may hold, never written
// The family is the upper 16 bits of the hardware code. GetHardwareProduct compares it after
// shifting down by 16, and SetHardwareProduct shifts it back up.
constexpr std::uint32_t kFamilyMobile = 0x1093;
constexpr std::uint32_t kFamilyPortable = 0x1094;

// The product is worked out from two stored values, so the combo is handed kUnknownProduct when
// those two do not agree.
void LoadProduct(SettingsFrame& frame, const ControlBinding& row)
{
    frame.ShowComboValue(row.controlId, GetHardwareProduct(frame.Image()));
}

// No check for an empty selection is needed here, because SetHardwareProduct ignores a value that
// is not one of its two products.
void SaveProduct(SettingsFrame& frame, const ControlBinding& row)
{
    if (!frame.IsRestricted(row.controlId))
        SetHardwareProduct(frame.Image(), frame.SelectedValue(row.controlId));
}

void LoadSafety(SettingsFrame& frame, const ControlBinding& row)
{
    frame.ShowComboValue(row.controlId, GetSafetyType(frame.Image()));
}

// Three cases leave the stored safety type as it is: a restricted control, no selection (-1) and
// "Other". Without the last test, 255 would be written over the value the radio holds.
void SaveSafety(SettingsFrame& frame, const ControlBinding& row)
{
    const int value = frame.SelectedValue(row.controlId);
    if (!frame.IsRestricted(row.controlId) && value != -1 && value != kSafetyOther)
        SetSafetyType(frame.Image(), value);
}

// Rows that carry one of these rules name no getter or setter of their own, so loading and saving
// rest on this pair.
constexpr BindingOverride kProductRule{&LoadProduct, &SaveProduct};
constexpr BindingOverride kSafetyRule{&LoadSafety, &SaveSafety};

// Codes for the five radio types alike: normal, Engineer, Manufacture.
#define RD_SAME_FOR_EVERY_RADIO(normal, engineer, manufacture)                                               \
    {                                                                                                        \
        normal, engineer, manufacture, normal, engineer, manufacture, normal, engineer, manufacture, normal, \
            engineer, manufacture, normal, engineer, manufacture                                             \
    }
// Each list has 15 codes, three modes for each of five radio types. Here normal mode gets 1 while
// Engineer and Manufacture get 0.
constexpr std::uint8_t kServiceModes[] = RD_SAME_FOR_EVERY_RADIO(1, 0, 0);
// Differs from kServiceModes only in Engineer mode, which gets the same code as normal mode.
constexpr std::uint8_t kManufactureOnly[] = RD_SAME_FOR_EVERY_RADIO(1, 1, 0);
constexpr std::uint8_t kServiceModesElseHidden[] = RD_SAME_FOR_EVERY_RADIO(4, 0, 0);
constexpr std::uint8_t kAlwaysHidden[] = RD_SAME_FOR_EVERY_RADIO(4, 4, 4);
// The Display Digit label and combo are the only rows with code 5, and the combo is also the one
// control that ApplyShowRule treats by a rule of its own.
constexpr std::uint8_t kDisplayDigitCodes[] = RD_SAME_FOR_EVERY_RADIO(1, 5, 5);
#undef RD_SAME_FOR_EVERY_RADIO

} // namespace

// HardwarePage1Bindings picks these rows by index, so a row inserted or moved here needs the
// indexes there changed too. Limits and steps are in the units shown, not the units stored:
// release time runs to 280 in steps of 40, which at scale 5 is 0 to 56 stored, in steps of 8.
const EditFieldDescriptor HardwarePage1EditTable[7] = {
    {kIdcHwMinFrequency, 5, 100.0, kBandEdgeServiceMaximum, kEditModeFrequency, 0},
    {kIdcHwMaxFrequency, 5, 100.0, kBandEdgeServiceMaximum, kEditModeFrequency, 0},
    {kIdcHwRefXtal, 4, 0.0, 65.5, kEditModeFrequency, 0},
    {.controlId = kIdcHwSqlStabilityTime,
     .maxLength = 2,
     .minValue = 2,
     .maxValue = 30,
     .mode = kEditModeDecimal,
     .step = 2},
    {.controlId = kIdcHwSqlReleaseTime,
     .maxLength = 4,
     .minValue = 0,
     .maxValue = 280,
     .mode = kEditModeDecimal,
     .step = 40},
    {.controlId = kIdcHwSqlAttackTime,
     .maxLength = 3,
     .minValue = 0,
     .maxValue = 100,
     .mode = kEditModeDecimal,
     .step = 5},
    {kIdcHwFirstIf, 6, 0.0, 999.99, kEditModeFrequency, 0},
};

// Also picked by index, from HardwarePage2Bindings. With that binding's scale of 8, the channel
// range 8 to 640 is stored as 1 to 80.
const EditFieldDescriptor HardwarePage2EditTable[2] = {
    {kIdcHwMaxGroup, 2, 1, 32, kEditModeDecimal, 0},
    {.controlId = kIdcHwMaxChannel,
     .maxLength = 4,
     .minValue = 8,
     .maxValue = 640,
     .mode = kEditModeDecimal,
     .step = 8}, // the radio counts channels in eights
};

// The first field is the value stored in the image, and the rows are not in numeric order, so a
// row's position must not be taken for its value.
ST_DISPDATA HardwareChannelStepOptions[] = {
    {12, "5/6.25 kHz", {}},
    {8, "2.5/5/6.25 kHz", {}},
    {0, "1.25/2.5/5/6.25 kHz", {}},
    {14, "10/12.5 kHz", {}},
    {-1, {}, {}},
};
ST_DISPDATA HardwareLocalOffsetOptions[] = {{1, "Upper", {}}, {0, "Lower", {}}, {-1, {}, {}}};
ST_DISPDATA HardwareRxDcsOptions[] = {{0, "Normal", {}}, {1, "Invert", {}}, {-1, {}, {}}};
ST_DISPDATA HardwareTxDcsOptions[] = {{0, "Normal", {}}, {1, "Invert", {}}, {-1, {}, {}}};
// Tables declared with a size have one slot more than they have choices, for the end row: 257
// slots hold 0 to 255. They start without rows and are filled by the initialiser of
// g_numberTablesFilled, which has to stay below them because objects in one source file are
// initialised in order of definition.
ST_DISPDATA HardwareSqlHysteresisOptions[257];
ST_DISPDATA HardwareVoxHysteresisOptions[17];
ST_DISPDATA HardwareVoxOffsetStepOptions[17];
ST_DISPDATA HardwareTxPllRefOptions[9];
ST_DISPDATA HardwareRxPllRefOptions[9];
ST_DISPDATA HardwareProductOptions[] = {{0, "KR-610", {}}, {1, "KR-6100/6200", {}}, {-1, {}, {}}};
// The 255 row must keep the value of kSafetyOther, since SaveSafety recognises "Other" by that
// number alone.
ST_DISPDATA HardwareSafetyOptions[] = {
    {0, "Normal", {}}, {9, "IS", {}},      {10, "FM", {}}, {11, "ATEX", {}},
    {12, "CQST", {}},  {255, "Other", {}}, {-1, {}, {}},
};
ST_DISPDATA HardwareBandOptions[] = {
    {1, "VHF-Low", {}}, {2, "VHF-Mid", {}}, {3, "VHF", {}}, {4, "UHF", {}}, {-1, {}, {}},
};
ST_DISPDATA HardwareFrequencyTypeOptions[12];
// Value 0 is also kNoDisplay, which decides whether Display Digit can be chosen; the two must stay
// equal.
ST_DISPDATA HardwareDisplayTypeOptions[] = {
    {0, "None", {}},    {3, "7seg", {}},   {2, "13seg", {}}, {5, "Dot", {}},
    {6, "Fulldot", {}}, {15, "Other", {}}, {-1, {}, {}},
};
ST_DISPDATA HardwareKeypadOptions[] = {
    {0, "None", {}}, {1, "4 Key", {}}, {2, "16 Key", {}}, {3, "Simple", {}}, {4, "DTMF", {}}, {-1, {}, {}},
};
ST_DISPDATA HardwareChannelSelectorOptions[] = {
    {0, "None", {}}, {1, "Up/Down Key", {}}, {2, "Position SW", {}}, {3, "Rotary Encoder", {}}, {-1, {}, {}},
};
ST_DISPDATA HardwareOptionBoardOptions[] = {{0, "None", {}}, {1, "Possible", {}}, {-1, {}, {}}};
// Stored values are one below the text: a stored 7 reads "8", and the 16 choices cover 0 to 15.
ST_DISPDATA HardwareDisplayDigitOptions[17];

namespace {

// Values 0 to 10 become "A" to "K". The counts are written out here rather than taken from the
// array size, so another letter means changing the array size, the loop bound and the index of the
// end row together.
bool FillFrequencyTypeRows()
{
    for (int n = 0; n <= 10; ++n)
        HardwareFrequencyTypeOptions[n] = {n, std::string(1, static_cast<char>('A' + n)), {}};
    HardwareFrequencyTypeOptions[11] = {kOptionTableEnd, {}, {}};
    return true;
}

// The tables whose rows follow a rule are filled before any page can open.
[[maybe_unused]] const bool g_numberTablesFilled =
    FillNumberRows(HardwareSqlHysteresisOptions, 0) && FillNumberRows(HardwareVoxHysteresisOptions, 0) &&
    FillNumberRows(HardwareVoxOffsetStepOptions, 1) && FillNumberRows(HardwareTxPllRefOptions, 1, "REF") &&
    FillNumberRows(HardwareRxPllRefOptions, 1, "REF") && FillNumberRows(HardwareDisplayDigitOptions, 1) &&
    FillFrequencyTypeRows();

} // namespace

// The shown value is the stored value times the scale, 1 where a row names none: a minimum
// frequency stored as 1360 reads 136.0 at scale 0.1, and an attack time stored as 4 reads 20 at
// scale 5.
std::span<const ControlBinding> HardwarePage1Bindings()
{
    // Static storage is needed because the caller receives a span, which only points at the rows;
    // a plain local array would be gone on return.
    static const ControlBinding rows[] = {
        {.controlId = kIdcHwMinFrequency,
         .edit = &HardwarePage1EditTable[0],
         .get = &GetMinFrequency,
         .set = &SetMinFrequency,
         .scale = 0.1,
         .format = "%5.1f"},
        {.controlId = kIdcHwMaxFrequency,
         .edit = &HardwarePage1EditTable[1],
         .get = &GetMaxFrequency,
         .set = &SetMaxFrequency,
         .scale = 0.1,
         .format = "%5.1f"},
        {.controlId = kIdcHwRefXtal,
         .edit = &HardwarePage1EditTable[2],
         .get = &GetRefXtal,
         .set = &SetRefXtal,
         .scale = 0.001,
         .format = "%5.1f"},
        {.controlId = kIdcHwSqlStabilityTime,
         .edit = &HardwarePage1EditTable[3],
         .get = &GetSqlStabilityTime,
         .set = &SetSqlStabilityTime},
        {.controlId = kIdcHwSqlReleaseTime,
         .edit = &HardwarePage1EditTable[4],
         .get = &GetSqlReleaseTime,
         .set = &SetSqlReleaseTime,
         .scale = 5},
        {.controlId = kIdcHwSqlAttackTime,
         .edit = &HardwarePage1EditTable[5],
         .get = &GetSqlAttackTime,
         .set = &SetSqlAttackTime,
         .scale = 5},
        {.controlId = kIdcHwFirstIf,
         .edit = &HardwarePage1EditTable[6],
         .get = &GetFirstIfFrequency,
         .set = &SetFirstIfFrequency,
         .scale = 0.001,
         .format = "%5.2f"},
        {.controlId = kIdcHwChannelStep,
         .options = HardwareChannelStepOptions,
         .get = &GetChannelStep,
         .set = &SetChannelStep},
        {.controlId = kIdcHwLocalOffset,
         .options = HardwareLocalOffsetOptions,
         .get = &GetLocalOffset,
         .set = &SetLocalOffset},
        {.controlId = kIdcHwRxDcsData,
         .options = HardwareRxDcsOptions,
         .get = &GetRxDcsData,
         .set = &SetRxDcsData},
        {.controlId = kIdcHwTxDcsData,
         .options = HardwareTxDcsOptions,
         .get = &GetTxDcsData,
         .set = &SetTxDcsData},
        {.controlId = kIdcHwSqlHysteresis,
         .options = HardwareSqlHysteresisOptions,
         .get = &GetSqlHysteresis,
         .set = &SetSqlHysteresis},
        {.controlId = kIdcHwVoxHysteresis,
         .options = HardwareVoxHysteresisOptions,
         .get = &GetVoxHysteresis,
         .set = &SetVoxHysteresis},
        {.controlId = kIdcHwVoxOffsetStep,
         .options = HardwareVoxOffsetStepOptions,
         .get = &GetVoxOffsetStep,
         .set = &SetVoxOffsetStep},
        {.controlId = kIdcHwStandardTxPllRef,
         .options = HardwareTxPllRefOptions,
         .get = &GetStandardTxPllRef,
         .set = &SetStandardTxPllRef},
        {.controlId = kIdcHwStandardRxPllRef,
         .options = HardwareRxPllRefOptions,
         .get = &GetStandardRxPllRef,
         .set = &SetStandardRxPllRef},
    };
    return rows;
}

std::span<const ControlBinding> HardwarePage2Bindings()
{
    // Product and safety type have an override in place of get and set, as neither can be saved by
    // a plain setter call. Max Channel uses scale 8, the same factor ReencodeChannelsBelowCapacity
    // applies to the stored count.
    static const ControlBinding rows[] = {
        {.controlId = kIdcHwMaxGroup,
         .edit = &HardwarePage2EditTable[0],
         .get = &GetMaxGroup,
         .set = &SetMaxGroup},
        {.controlId = kIdcHwMaxChannel,
         .edit = &HardwarePage2EditTable[1],
         .get = &GetMaxChannel,
         .set = &SetMaxChannel,
         .scale = 8},
        {.controlId = kIdcHwProductName, .options = HardwareProductOptions, .override = &kProductRule},
        {.controlId = kIdcHwSafetyType, .options = HardwareSafetyOptions, .override = &kSafetyRule},
        {.controlId = kIdcHwBandType,
         .options = HardwareBandOptions,
         .get = &GetBandType,
         .set = &SetBandType},
        {.controlId = kIdcHwFrequencyType,
         .options = HardwareFrequencyTypeOptions,
         .get = &GetFrequencyType,
         .set = &SetFrequencyType},
        {.controlId = kIdcHwDisplayType,
         .options = HardwareDisplayTypeOptions,
         .get = &GetDisplayType,
         .set = &SetDisplayType},
        {.controlId = kIdcHwKeypad,
         .options = HardwareKeypadOptions,
         .get = &GetKeypadType,
         .set = &SetKeypadType},
        {.controlId = kIdcHwChannelSelector,
         .options = HardwareChannelSelectorOptions,
         .get = &GetChannelSelectorType,
         .set = &SetChannelSelectorType},
        {.controlId = kIdcHwOptionBoard,
         .options = HardwareOptionBoardOptions,
         .get = &GetOptionBoard,
         .set = &SetOptionBoard},
        {.controlId = kIdcHwDisplayDigit,
         .options = HardwareDisplayDigitOptions,
         .get = &GetDisplayDigit,
         .set = &SetDisplayDigit},
    };
    return rows;
}

// The second field is 0 for labels and units and 1 for the control that holds the value. A control
// and its label and unit share one code list, so a change of access has to be made to the whole
// set or a label may behave differently from its field.
const RestrictionEntry HardwarePage1RestrictionTable[] = {
    {kIdcHwMinFrequencyLabel, 0, kServiceModes},
    {kIdcHwMinFrequency, 1, kServiceModes},
    {kIdcHwMinFrequencyUnit, 0, kServiceModes},
    {kIdcHwMaxFrequencyLabel, 0, kServiceModes},
    {kIdcHwMaxFrequency, 1, kServiceModes},
    {kIdcHwMaxFrequencyUnit, 0, kServiceModes},
    {kIdcHwRefXtalLabel, 0, kManufactureOnly},
    {kIdcHwRefXtal, 1, kManufactureOnly},
    {kIdcHwRefXtalUnit, 0, kManufactureOnly},
    {kIdcHwChannelStepLabel, 0, kServiceModes},
    {kIdcHwChannelStep, 1, kServiceModes},
    {kIdcHwLocalOffsetLabel, 0, kManufactureOnly},
    {kIdcHwLocalOffset, 1, kManufactureOnly},
    {kIdcHwFirstIfLabel, 0, kManufactureOnly},
    {kIdcHwFirstIf, 1, kManufactureOnly},
    {kIdcHwFirstIfUnit, 0, kManufactureOnly},
    {kIdcHwRxDcsDataLabel, 0, kServiceModesElseHidden},
    {kIdcHwRxDcsData, 1, kServiceModesElseHidden},
    {kIdcHwTxDcsDataLabel, 0, kServiceModesElseHidden},
    {kIdcHwTxDcsData, 1, kServiceModesElseHidden},
    {kIdcHwSqlStabilityTimeLabel, 0, kServiceModes},
    {kIdcHwSqlStabilityTime, 1, kServiceModes},
    {kIdcHwSqlStabilityTimeUnit, 0, kServiceModes},
    {kIdcHwSqlReleaseTimeLabel, 0, kServiceModes},
    {kIdcHwSqlReleaseTime, 1, kServiceModes},
    {kIdcHwSqlReleaseTimeUnit, 0, kServiceModes},
    {kIdcHwSqlAttackTimeLabel, 0, kServiceModes},
    {kIdcHwSqlAttackTime, 1, kServiceModes},
    {kIdcHwSqlAttackTimeUnit, 0, kServiceModes},
    {kIdcHwSqlHysteresisLabel, 0, kServiceModes},
    {kIdcHwSqlHysteresis, 1, kServiceModes},
    {kIdcHwVoxHysteresisLabel, 0, kServiceModes},
    {kIdcHwVoxHysteresis, 1, kServiceModes},
    {kIdcHwVoxOffsetStepLabel, 0, kServiceModes},
    {kIdcHwVoxOffsetStep, 1, kServiceModes},
    {kIdcHwStandardTxPllRefLabel, 0, kServiceModesElseHidden},
    {kIdcHwStandardTxPllRef, 1, kServiceModesElseHidden},
    {kIdcHwStandardRxPllRefLabel, 0, kServiceModesElseHidden},
    {kIdcHwStandardRxPllRef, 1, kServiceModesElseHidden},
    {kRestrictionTableEnd, 0, nullptr},
};

// Operation Mode appears here with the same code in each mode, but it has no row in
// HardwarePage2Bindings, so no value is loaded or saved for it through them.
const RestrictionEntry HardwarePage2RestrictionTable[] = {
    {kIdcHwProductNameLabel, 0, kManufactureOnly},
    {kIdcHwProductName, 1, kManufactureOnly},
    {kIdcHwSafetyTypeLabel, 0, kManufactureOnly},
    {kIdcHwSafetyType, 1, kManufactureOnly},
    {kIdcHwOperationModeLabel, 0, kAlwaysHidden},
    {kIdcHwOperationMode, 1, kAlwaysHidden},
    {kIdcHwBandTypeLabel, 0, kManufactureOnly},
    {kIdcHwBandType, 1, kManufactureOnly},
    {kIdcHwFrequencyTypeLabel, 0, kManufactureOnly},
    {kIdcHwFrequencyType, 1, kManufactureOnly},
    {kIdcHwMaxGroupLabel, 0, kServiceModes},
    {kIdcHwMaxGroup, 1, kServiceModes},
    {kIdcHwMaxChannelLabel, 0, kServiceModes},
    {kIdcHwMaxChannel, 1, kServiceModes},
    {kIdcHwDisplayTypeLabel, 0, kServiceModes},
    {kIdcHwDisplayType, 1, kServiceModes},
    {kIdcHwDisplayDigitLabel, 0, kDisplayDigitCodes},
    {kIdcHwDisplayDigit, 1, kDisplayDigitCodes},
    {kIdcHwKeypadLabel, 0, kServiceModes},
    {kIdcHwKeypad, 1, kServiceModes},
    {kIdcHwChannelSelectorLabel, 0, kManufactureOnly},
    {kIdcHwChannelSelector, 1, kManufactureOnly},
    {kIdcHwOptionBoardLabel, 0, kManufactureOnly},
    {kIdcHwOptionBoard, 1, kManufactureOnly},
    {kRestrictionTableEnd, 0, nullptr},
};

namespace {

// Shared by the gate text and ApplyShowRule, so that the rule described and the rule applied test
// the same Display Type.
constexpr int kNoDisplay = 0;

} // namespace

// Only describes in words the rule that ApplyShowRule carries out; a change to one needs the same
// change to the other. The name of the display type is read from the option table on each call, so
// the sentence uses the wording the table holds at that time.
std::vector<RuleGate> HardwarePage2RuleGates()
{
    return {{kIdcHwDisplayDigit, GateKind::When,
             "(disabled and blank while Display Type is " +
                 GetOptionText(HardwareDisplayTypeOptions, kNoDisplay) + ")"}};
}

// Returns 1 when the control was enabled and shown, and 0 when it is missing or was blanked. The
// Display Type comes from the image, not from its combo, so a new choice counts here only once it
// has been stored.
int CHardwarePage2Dlg_Restraction::ApplyShowRule(int controlId)
{
    // A null dialog and an id the dialog does not have end the same way, with nothing touched.
    ControlWindow* control = m_pDialog != nullptr ? m_pDialog->GetDlgItem(controlId) : nullptr;
    if (control == nullptr)
        return 0;
    // Only the combo's id is tested, so the Display Digit label would take the general path below
    // even with no display.
    if (controlId == kIdcHwDisplayDigit && GetDisplayType(image_) == kNoDisplay) {
        DisableAndBlankControl(control); // stays visible, with nothing to choose
        return 0;
    }
    // Enabling is needed as well as showing, because an earlier call may have disabled this
    // control while the Display Type was "None".
    control->EnableWindow(true);
    control->ShowWindow(true);
    return 1;
}

// Both the family in the hardware code and the product type must match. A portable family with a
// mobile product type, or a family other than these two, gives kUnknownProduct.
int GetHardwareProduct(const Byte* image)
{
    // The cast to unsigned comes before the shift so that a code with its top bit set is not
    // filled with sign bits. For example, 0x10940025 gives 0x1094.
    const auto family = static_cast<std::uint32_t>(GetHardwareCode(image)) >> 16;
    const int productType = GetProductType(image);
    if (family == kFamilyMobile && productType == kProductMobile)
        return kProductKr6100;
    if (family == kFamilyPortable && productType == kProductPortable)
        return kProductKr610;
    return kUnknownProduct;
}

// Writes the hardware code and the product type together, so that GetHardwareProduct reads the
// same product back; changing just one would make it report kUnknownProduct.
void SetHardwareProduct(Byte* image, int product)
{
    // Also catches the -1 of an empty selection, leaving the image untouched.
    if (product != kProductKr610 && product != kProductKr6100)
        return;
    const bool portable = product == kProductKr610;
    // The lower half of the hardware code does not depend on the product and is carried over:
    // 0x10930025 set to the portable product becomes 0x10940025.
    const auto low = static_cast<std::uint32_t>(GetHardwareCode(image)) & 0xFFFFu;
    const std::uint32_t family = portable ? kFamilyPortable : kFamilyMobile;
    SetHardwareCode(image, static_cast<int>((family << 16) | low));
    SetProductType(image, portable ? kProductPortable : kProductMobile);
}

// A plain byte comparison, so one differing byte anywhere in the block counts as a change,
// whichever setting it belongs to.
bool IsPllBlockChanged(const Byte* before, const Byte* after)
{
    constexpr int at = FlashOffset(kFlashPage0, kPllBlockOffset);
    return std::memcmp(before + at, after + at, kPllBlockLength) != 0;
}

// Source must still hold the settings from before the change, while target holds the new ones and
// receives the result.
void ReencodeChannelsBelowCapacity(const Byte* source, Byte* target)
{
    // The capacity is read from the target, so a Max Channel changed in the same session already
    // applies: a stored 10 gives 80 channels, numbered 0 to 79. The upper bound keeps a larger
    // stored count from running past kChannelCount, and a count of 0 leaves the loop without a
    // pass.
    const int channels = std::min(GetMaxChannel(target) * 8, kChannelCount);
    for (int channel = 0; channel < channels; ++channel) {
        ReencodeChannelTxFrequency(channel, source, target);
        ReencodeChannelRxFrequency(channel, source, target);
    }
}

// To be called after the new values are in the image, with before being a separate copy taken
// earlier. If both pointers named the same image, the comparison would find no difference and the
// channels would not be re-encoded.
void FinishHardwareChanges(const Byte* before, Byte* image)
{
    // Re-encoding is skipped when the PLL block is the same, so other hardware changes leave the
    // channel frequencies as they were.
    if (IsPllBlockChanged(before, image))
        ReencodeChannelsBelowCapacity(before, image);
    // Runs whether or not the PLL block changed, so the group flags are also updated after an edit
    // that touched only other settings, such as Max Group.
    UpdateGroupEmptyFlags(image);
}
