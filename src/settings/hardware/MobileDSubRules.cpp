/*
 * Holds the tables and pure calculations behind the mobile accessory port settings, without
 * touching a window. A port's stored function is read through its row in the port table and
 * checked against that row's limit, then the choice list for one port is built from the function
 * table minus what the other ports hold. The audio output level takes its own path: the stored
 * level is turned into a step relative to the aligned level for display, and a chosen step is
 * turned back into a level. The restriction tables at the end tie each control to a code table by
 * radio type and access level.
 */
#include "settings/hardware/MobileDSubRules.h"

#include "image/AlignmentChecksums.h"
#include "image/FlashPage1Items.h"

#include <algorithm>
#include <cstdio>

namespace {

// Both the levels and the rows of AfOutputLevelTable run from 0 to 15, so this one limit checks
// either.
constexpr int kLevelSteps = 16;
constexpr int kAlignedStep = 8; // the step of the aligned level itself (" 0.0 dB")
// Highest value in AccInputFunctionTable; a new input row above it would be read back as "None"
// until this is raised too.
constexpr int kLastInput = 24;
constexpr int kLastPort6Input = 25; // port 6 keeps a 25, which no table row shows
constexpr int kLastOutput = 17;
// The external AF output level as aligned: the low four bits of its byte on the alignment page.
constexpr FlashItemDescriptor kAlignedExtAfOutputLevel{kFlashAlignPage, 0x1C, 1, 0x0F, 0};

using MobileDSubRulesRestrictionCodes = std::array<std::uint8_t, kRestrictionCodeCount>;
// The code table is flat, indexed by type times access-level count plus level. Types 0 to 2 get
// kRestrictHideToo at every level, types from 3 up get mobileCode.
constexpr MobileDSubRulesRestrictionCodes MobilesOnly(std::uint8_t mobileCode)
{
    MobileDSubRulesRestrictionCodes codes{};
    for (int type = 0; type < kRestrictionRadioTypes; ++type)
        for (int level = 0; level < kRestrictionAccessLevels; ++level)
            codes[static_cast<std::size_t>(type * kRestrictionAccessLevels + level)] =
                type >= 3 ? mobileCode : std::uint8_t{kRestrictHideToo};
    return codes;
}

// One code table per line, so that each port prints on a line of its own.
constexpr MobileDSubRulesRestrictionCodes kPort1 = MobilesOnly(kRestrictNone);
constexpr MobileDSubRulesRestrictionCodes kPort2 = MobilesOnly(kRestrictNone);
constexpr MobileDSubRulesRestrictionCodes kPort3 = MobilesOnly(kRestrictNone);
constexpr MobileDSubRulesRestrictionCodes kPort4 = MobilesOnly(kRestrictNone);
constexpr MobileDSubRulesRestrictionCodes kPort5 = MobilesOnly(kRestrictNone);
constexpr MobileDSubRulesRestrictionCodes kPort6 = MobilesOnly(kRestrictNone);
constexpr MobileDSubRulesRestrictionCodes kAfLevel = MobilesOnly(kRestrictNone);
// Passing kRestrictHideToo as the mobile code gives every radio type the same code, so the data
// group and data channel controls have it throughout.
constexpr MobileDSubRulesRestrictionCodes kDataGroup = MobilesOnly(kRestrictHideToo);
constexpr MobileDSubRulesRestrictionCodes kDataChannel = MobilesOnly(kRestrictHideToo);
// Built once at namespace scope because the restriction entries keep bare pointers into these
// rows, which must outlive them.
constexpr std::array<MobileDSubRulesRestrictionCodes, kAccSwitchRowCount> kSwitchRows = [] {
    std::array<MobileDSubRulesRestrictionCodes, kAccSwitchRowCount> rows{};
    rows.fill(MobilesOnly(kRestrictNone));
    return rows;
}();

} // namespace

// The value is the stored code, not the row index: 20 has no row, so "Ext Beep" is value 21 at
// index 20. Look rows up by value, and keep the end row last, since list building stops there.
ST_DISPDATA AccInputFunctionTable[] = {
    {0, "None", {}},           {1, "Monitor", {}},          {2, "Dimmer", {}},    {3, "Hook", {}},
    {4, "Scan", {}},           {5, "Group Scan", {}},       {6, "Emergency", {}}, {7, "PRI-1", {}},
    {8, "CH SW0", {}},         {9, "CH SW1", {}},           {10, "CH SW2", {}},   {11, "CH SW3", {}},
    {12, "TX Request", {}},    {13, "TX Low Power", {}},    {14, "Call-1", {}},   {15, "Call-2", {}},
    {16, "Call-3", {}},        {17, "Call-4", {}},          {18, "Call-5", {}},   {19, "AF Min Volume", {}},
    {21, "Ext Beep", {}},      {22, "Mic PTT Inhibit", {}}, {23, "Encr OFF", {}}, {24, "AF Mute", {}},
    {kOptionTableEnd, {}, {}},
};

ST_DISPDATA AccOutputFunctionTable[] = {
    {0, "None", {}},
    {1, "Busy", {}},
    {2, "AF Mute", {}},
    {3, "ACC1", {}},
    {4, "ACC2", {}},
    {5, "Horn Alert", {}},
    {6, "PA", {}},
    {7, "PTT", {}},
    {8, "TX Power", {}},
    {9, "Emergency", {}},
    {10, "5Tone_ACC1", {}},
    {11, "5Tone_ACC2", {}},
    {12, "5Tone_ACC3", {}},
    {13, "5Tone_ACC4", {}},
    {14, "Direct CH 1", {}},
    {15, "Direct CH 2", {}},
    {16, "Direct CH 3", {}},
    {17, "Direct CH 4", {}},
    {kOptionTableEnd, {}, {}},
};

// Each step is 0.5 dB away from step 8, so step 3 reads (3 - 8) * 0.5 = -2.5 dB.
ST_DISPDATA AfOutputLevelTable[] = {
    {0, "-4.0 dB", {}},        {1, "-3.5 dB", {}},  {2, "-3.0 dB", {}},  {3, "-2.5 dB", {}},
    {4, "-2.0 dB", {}},        {5, "-1.5 dB", {}},  {6, "-1.0 dB", {}},  {7, "-0.5 dB", {}},
    {8, " 0.0 dB", {}},        {9, "+0.5 dB", {}},  {10, "+1.0 dB", {}}, {11, "+1.5 dB", {}},
    {12, "+2.0 dB", {}},       {13, "+2.5 dB", {}}, {14, "+3.0 dB", {}}, {15, "+3.5 dB", {}},
    {kOptionTableEnd, {}, {}},
};

// The third field counts within a direction and is not the port number: port 5 has no input row,
// so input port 6 takes index 4. The last field is the same port's combo in the other direction,
// or 0 where this table has none.
const std::array<AccPortRow, 2 * kAccPortsPerDirection> kAccPortRows = {{
    {kIdcAccPort1Input, PortDirection::Input, 0, &GetAccPort1Input, &SetAccPort1Input, kLastInput,
     kIdcAccPort1Output},
    {kIdcAccPort2Input, PortDirection::Input, 1, &GetAccPort2Input, &SetAccPort2Input, kLastInput,
     kIdcAccPort2Output},
    {kIdcAccPort3Input, PortDirection::Input, 2, &GetAccPort3Input, &SetAccPort3Input, kLastInput,
     kIdcAccPort3Output},
    {kIdcAccPort4Input, PortDirection::Input, 3, &GetAccPort4Input, &SetAccPort4Input, kLastInput,
     kIdcAccPort4Output},
    {kIdcAccPort6Input, PortDirection::Input, 4, &GetAccPort6Input, &SetAccPort6Input, kLastPort6Input, 0},
    {kIdcAccPort1Output, PortDirection::Output, 0, &GetAccPort1Output, &SetAccPort1Output, kLastOutput,
     kIdcAccPort1Input},
    {kIdcAccPort2Output, PortDirection::Output, 1, &GetAccPort2Output, &SetAccPort2Output, kLastOutput,
     kIdcAccPort2Input},
    {kIdcAccPort3Output, PortDirection::Output, 2, &GetAccPort3Output, &SetAccPort3Output, kLastOutput,
     kIdcAccPort3Input},
    {kIdcAccPort4Output, PortDirection::Output, 3, &GetAccPort4Output, &SetAccPort4Output, kLastOutput,
     kIdcAccPort4Input},
    {kIdcAccPort5Output, PortDirection::Output, 4, &GetAccPort5Output, &SetAccPort5Output, kLastOutput, 0},
}};

const AccPortRow* FindAccPortRow(int controlId)
{
    const auto found = std::ranges::find(kAccPortRows, controlId, &AccPortRow::controlId);
    return found != kAccPortRows.end() ? &*found : nullptr;
}

// A value outside the port's range counts as "None" without changing the image. A stored 25 gives
// 0 on input port 1 but stays 25 on input port 6.
int LoadAccPortFunction(const AccPortRow& port, const Byte* image)
{
    const int value = port.get(image);
    return value >= 0 && value <= port.maxLoaded ? value : 0;
}

// Leaves out functions held by the other ports while keeping the port's own. With assignments 1, 4
// and the rest 0, index 0 gets a list with 1 but without 4. If two ports hold the same function,
// neither list offers it. The index is not checked and must lie within the assignments.
std::vector<ST_DISPDATA> BuildAccPortFunctionList(const ST_DISPDATA* table,
                                                  const AccPortAssignments& assigned, int index)
{
    AccPortAssignments others = assigned;
    others[static_cast<std::size_t>(index)] = 0;
    std::vector<ST_DISPDATA> list;
    // The port's own slot was just set to 0, so the search always finds a 0; without the first
    // test "None" would vanish from every list.
    for (const ST_DISPDATA* row = table; row->value != kOptionTableEnd; ++row)
        if (row->value == 0 || std::ranges::find(others, row->value) == others.end())
            list.push_back(*row);
    list.push_back({kOptionTableEnd, {}, {}});
    return list;
}

// Gives the table step of a stored level, or 255 when there is none. Aligned 10 and stored 7 give
// 7 - 10 + 8 = 5, "-1.5 dB"; aligned 2 and stored 12 give 18, hence 255.
int AfLevelToIndex(int alignedLevel, int storedLevel)
{
    if (alignedLevel < 0 || alignedLevel >= kLevelSteps || storedLevel < 0 || storedLevel >= kLevelSteps)
        return 255;
    const int step = storedLevel - alignedLevel + kAlignedStep;
    return step >= 0 && step < kLevelSteps ? step : 255;
}

// Reverses AfLevelToIndex: aligned 10 and step 5 give 7. A step outside the table, including 255,
// falls back to the aligned level.
int AfIndexToLevel(int alignedLevel, int step)
{
    const int level = step >= 0 && step < kLevelSteps ? alignedLevel + step - kAlignedStep : alignedLevel;
    // Steps near the ends can leave the level range: aligned 12 with step 15 gives 19, cut to 15,
    // which then reads back as step 11 instead of 15.
    return std::clamp(level, 0, kLevelSteps - 1);
}

int GetAlignedAfOutputLevel(const Byte* image)
{
    return GetFlashItem(0, kAlignedExtAfOutputLevel, image, 0);
}

int GetStoredAfOutputLevel(const Byte* image)
{
    return GetFlashItem(0, kFlashAfOutputLevel, image, 0);
}

// The number is pasted into the function names, so the argument must be a plain literal and not an
// expression.
#define RD_ACC_SWITCH_ENTRY(n)                                                                               \
    AccSwitchEntryAccessors                                                                                  \
    {                                                                                                        \
        &GetAccSwitchGroup##n, &SetAccSwitchGroup##n, &GetAccSwitchChannel##n, &SetAccSwitchChannel##n       \
    }
const std::array<AccSwitchEntryAccessors, kAccSwitchRowCount> kAccSwitchEntries = {
    RD_ACC_SWITCH_ENTRY(0),  RD_ACC_SWITCH_ENTRY(1),  RD_ACC_SWITCH_ENTRY(2),  RD_ACC_SWITCH_ENTRY(3),
    RD_ACC_SWITCH_ENTRY(4),  RD_ACC_SWITCH_ENTRY(5),  RD_ACC_SWITCH_ENTRY(6),  RD_ACC_SWITCH_ENTRY(7),
    RD_ACC_SWITCH_ENTRY(8),  RD_ACC_SWITCH_ENTRY(9),  RD_ACC_SWITCH_ENTRY(10), RD_ACC_SWITCH_ENTRY(11),
    RD_ACC_SWITCH_ENTRY(12), RD_ACC_SWITCH_ENTRY(13), RD_ACC_SWITCH_ENTRY(14), RD_ACC_SWITCH_ENTRY(15),
};
#undef RD_ACC_SWITCH_ENTRY

// Lists the input of port 5 and the output of port 6 as well, although kAccPortRows has no row for
// them.
const RestrictionEntry MobileDSubPortRestrictionTable[] = {
    {kIdcAccPort1Label, 0, kPort1.data()},        {kIdcAccPort1Input, 1, kPort1.data()},
    {kIdcAccPort1Output, 1, kPort1.data()},       {kIdcAccPort2Label, 0, kPort2.data()},
    {kIdcAccPort2Input, 1, kPort2.data()},        {kIdcAccPort2Output, 1, kPort2.data()},
    {kIdcAccPort3Label, 0, kPort3.data()},        {kIdcAccPort3Input, 1, kPort3.data()},
    {kIdcAccPort3Output, 1, kPort3.data()},       {kIdcAccPort4Label, 0, kPort4.data()},
    {kIdcAccPort4Input, 1, kPort4.data()},        {kIdcAccPort4Output, 1, kPort4.data()},
    {kIdcAccPort5Label, 0, kPort5.data()},        {kIdcAccPort5Input, 1, kPort5.data()},
    {kIdcAccPort5Output, 1, kPort5.data()},       {kIdcAccPort6Label, 0, kPort6.data()},
    {kIdcAccPort6Input, 1, kPort6.data()},        {kIdcAccPort6Output, 1, kPort6.data()},
    {kIdcAfOutputLevelLabel, 0, kAfLevel.data()}, {kIdcAfOutputLevelSpare, 1, kAfLevel.data()},
    {kIdcAfOutputLevel, 1, kAfLevel.data()},      {kIdcDataConvGroupLabel, 0, kDataGroup.data()},
    {kIdcDataConvGroup, 1, kDataGroup.data()},    {kIdcDataChannelLabel, 0, kDataChannel.data()},
    {kIdcDataChannel, 1, kDataChannel.data()},    {kRestrictionTableEnd, 0, nullptr},
};

// Expands to three entries: label, group and channel. The control ids are the first id plus n, so
// each of the three id series must be consecutive.
#define RD_ACC_SWITCH_RESTRICTIONS(n)                                                                        \
    {kIdcAccSwitchLabel0 + (n), 0, kSwitchRows[n].data()},                                                   \
        {kIdcAccSwitchGroup0 + (n), 1, kSwitchRows[n].data()},                                               \
    {                                                                                                        \
        kIdcAccSwitchChannel0 + (n), 1, kSwitchRows[n].data()                                                \
    }
const RestrictionEntry MobileDSubSwitchRestrictionTable[] = {
    RD_ACC_SWITCH_RESTRICTIONS(0),  RD_ACC_SWITCH_RESTRICTIONS(1),      RD_ACC_SWITCH_RESTRICTIONS(2),
    RD_ACC_SWITCH_RESTRICTIONS(3),  RD_ACC_SWITCH_RESTRICTIONS(4),      RD_ACC_SWITCH_RESTRICTIONS(5),
    RD_ACC_SWITCH_RESTRICTIONS(6),  RD_ACC_SWITCH_RESTRICTIONS(7),      RD_ACC_SWITCH_RESTRICTIONS(8),
    RD_ACC_SWITCH_RESTRICTIONS(9),  RD_ACC_SWITCH_RESTRICTIONS(10),     RD_ACC_SWITCH_RESTRICTIONS(11),
    RD_ACC_SWITCH_RESTRICTIONS(12), RD_ACC_SWITCH_RESTRICTIONS(13),     RD_ACC_SWITCH_RESTRICTIONS(14),
    RD_ACC_SWITCH_RESTRICTIONS(15), {kRestrictionTableEnd, 0, nullptr},
};
#undef RD_ACC_SWITCH_RESTRICTIONS

namespace {

// Values count from 0 but names from 1: value 0 shows "Group01", value 31 "Group32". The end row
// goes into the last element, so the table needs exactly 33 rows to leave no gap before it.
AccGroupNameTable MakeGroupNames()
{
    AccGroupNameTable names;
    for (int group = 0; group < 32; ++group) {
        char text[16];
        std::snprintf(text, sizeof text, "Group%02d", group + 1);
        names[static_cast<std::size_t>(group)] = {group, text, {}};
    }
    names.back() = {kOptionTableEnd, {}, {}};
    return names;
}

} // namespace

// The port and switch tables are built separately, so changing a row in one leaves the other as it
// was.
AccGroupNameTable AccPortGroupNames = MakeGroupNames();
AccGroupNameTable AccSwitchGroupNames = MakeGroupNames();
ST_DISPDATA AccSwitchNotUsedOptions[] = {{0, "Not Used", {}}, {kOptionTableEnd, {}, {}}};
