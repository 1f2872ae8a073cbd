/*
 * Supplies the option lists, bindings and restriction rows for five LTR settings. Three are plain
 * combos with fixed lists; Data System and Data Group are instead shown as text, which a load
 * looks up from the stored value and a save turns back into a value through the same list.
 * LtrValueTextTable links those two controls to their lists, and BuildLtrDataLists must fill the
 * lists before either control is loaded or saved.
 */
#include "settings/operation/LtrCommonSettings.h"

#include "image/FlashPage1Items.h"

#include <string>

ST_DISPDATA g_ltrPttInterlockList[] = {{0, "Disable", {}}, {1, "Enable", {}}, {-1, {}, {}}};
// The stored value is the shown number less one.
ST_DISPDATA g_ltrDataFrameList[] = {{0, "1", {}}, {1, "2", {}}, {2, "3", {}}, {3, "4", {}}, {-1, {}, {}}};
// Value n stands for 4 + 2n, so 2 is shown as "8".
ST_DISPDATA g_ltrRetryCounterList[] = {{0, "4", {}}, {1, "6", {}}, {2, "8", {}}, {3, "10", {}}, {-1, {}, {}}};
// Two entries beyond the count, for the "Disable" row and the end row.
ST_DISPDATA g_ltrDataSystemList[kLtrDataSystemCount + 2];
ST_DISPDATA g_ltrDataGroupList[kLtrDataGroupCount + 2];

const LtrValueTextRow LtrValueTextTable[] = {
    {kIdcLtrDataSystem, kIdcLtrDataSystemLabel, g_ltrDataSystemList},
    {kIdcLtrDataGroup, kIdcLtrDataGroupLabel, g_ltrDataGroupList},
    {-1, -1, nullptr},
};

namespace {

constexpr const char* kDisableText = "Disable";

// Row n holds value n - 1 with the text n, so a stored 0 reads "1". "Disable" takes row 0 with its
// own value, and the end row goes to count + 1.
void BuildLtrDataList(ST_DISPDATA* list, int count)
{
    list[0] = {kLtrDataDisabled, kDisableText, {}};
    for (int n = 1; n <= count; ++n)
        list[n] = {n - 1, std::to_string(n), {}};
    list[count + 1] = {kOptionTableEnd, {}, {}};
}

// Returns null for a control without a row, so any control given kValueTextRule also needs an
// entry in LtrValueTextTable.
const ST_DISPDATA* ValueTextList(int controlId)
{
    for (const LtrValueTextRow* row = LtrValueTextTable; row->valueTextId != -1; ++row)
        if (row->valueTextId == controlId)
            return row->list;
    return nullptr;
}

void LoadValueText(SettingsFrame& frame, const ControlBinding& row)
{
    if (ControlWindow* control = frame.Control(row.controlId))
        control->SetWindowText(GetOptionText(ValueTextList(row.controlId), frame.ReadItem(row)));
}

// The shown text goes back for every row, hidden or not: a value outside the list went out as "Disable".
void SaveValueText(SettingsFrame& frame, const ControlBinding& row)
{
    // A save can change the image without an edit: a stored value outside the list was shown as
    // "Disable" and is written back as kLtrDataDisabled.
    if (const ControlWindow* control = frame.Control(row.controlId))
        frame.WriteItem(row, FindOptionValue(ValueTextList(row.controlId), control->GetWindowText()));
}

constexpr BindingOverride kValueTextRule{&LoadValueText, &SaveValueText};

constexpr std::uint8_t kLtrCommonSettingsHidden[] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
constexpr std::uint8_t kLtrCommonSettingsFree[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

} // namespace

void BuildLtrDataLists()
{
    BuildLtrDataList(g_ltrDataSystemList, kLtrDataSystemCount);
    BuildLtrDataList(g_ltrDataGroupList, kLtrDataGroupCount);
}

// The two text rows keep a getter and setter beside the override, because its handlers go through
// ReadItem and WriteItem with the row. They have no options, as their lists come from
// LtrValueTextTable.
std::span<const ControlBinding> LtrCommonBindings()
{
    static const ControlBinding rows[] = {
        {.controlId = kIdcLtrDataSystem,
         .get = &GetDataSystem,
         .set = &SetDataSystem,
         .override = &kValueTextRule},
        {.controlId = kIdcLtrDataGroup,
         .get = &GetDataGroup,
         .set = &SetDataGroup,
         .override = &kValueTextRule},
        {.controlId = kIdcLtrPttInterlock,
         .options = g_ltrPttInterlockList,
         .get = &GetPttInterlock,
         .set = &SetPttInterlock},
        {.controlId = kIdcLtrDataFrame,
         .options = g_ltrDataFrameList,
         .get = &GetDataFrame,
         .set = &SetDataFrame},
        {.controlId = kIdcLtrRetryCounter,
         .options = g_ltrRetryCounterList,
         .get = &GetRetryCounter,
         .set = &SetRetryCounter},
    };
    return rows;
}

const RestrictionEntry LtrCommonRestrictionTable[] = {
    {kIdcLtrDataSystemLabel, 0, kLtrCommonSettingsHidden}, {kIdcLtrDataSystem, 1, kLtrCommonSettingsHidden},
    {kIdcLtrDataGroupLabel, 0, kLtrCommonSettingsHidden},  {kIdcLtrDataGroup, 1, kLtrCommonSettingsHidden},
    {kIdcLtrPttInterlockLabel, 0, kLtrCommonSettingsFree}, {kIdcLtrPttInterlock, 1, kLtrCommonSettingsFree},
    {kIdcLtrDataFrameLabel, 0, kLtrCommonSettingsFree},    {kIdcLtrDataFrame, 1, kLtrCommonSettingsFree},
    {kIdcLtrRetryCounterLabel, 0, kLtrCommonSettingsFree}, {kIdcLtrRetryCounter, 1, kLtrCommonSettingsFree},
    {kRestrictionTableEnd, 0, nullptr},
};
