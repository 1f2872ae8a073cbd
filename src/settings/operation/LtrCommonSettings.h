#pragma once
// The LTR Common Setting page's controls, tables and rules, without a window: PTT Interlock, Data Frame and
// Retry Counter in combos, and the LTR data system and group, which the page carries in two hidden value
// texts. A stored system or group outside its list is shown as "Disable" and so written back as 255.

#include "frame/SettingsFrame.h"
#include "image/OptionTable.h"
#include "image/Restriction.h"

#include <span>

enum LtrCommonControls : int {
    kIdcLtrDataSystemLabel = 1101,
    kIdcLtrDataGroupLabel = 1102,
    kIdcLtrPttInterlockLabel = 1103,
    kIdcLtrDataFrameLabel = 1104,
    kIdcLtrRetryCounterLabel = 1105,
    kIdcLtrDataSystem = 1106, // value text
    kIdcLtrDataGroup = 1107,  // value text
    kIdcLtrPttInterlock = 2101,
    kIdcLtrDataFrame = 2102,
    kIdcLtrRetryCounter = 2103,
};

constexpr int kLtrCommonFormId = 639;

constexpr int kLtrDataSystemCount = 32;
constexpr int kLtrDataGroupCount = 250;
constexpr int kLtrDataDisabled = 255;

extern ST_DISPDATA g_ltrPttInterlockList[];
extern ST_DISPDATA g_ltrDataFrameList[];
extern ST_DISPDATA g_ltrRetryCounterList[];
// "Disable" (255), then values 0 .. count - 1 shown as 1 .. count; filled by BuildLtrDataLists, never
// localised.
extern ST_DISPDATA g_ltrDataSystemList[kLtrDataSystemCount + 2];
extern ST_DISPDATA g_ltrDataGroupList[kLtrDataGroupCount + 2];

// A hidden value text: the static that carries an item, its label and the list its text comes from.
struct LtrValueTextRow {
    int valueTextId;
    int labelId;
    const ST_DISPDATA* list;
};
extern const LtrValueTextRow LtrValueTextTable[];

void BuildLtrDataLists();

std::span<const ControlBinding> LtrCommonBindings();
extern const RestrictionEntry LtrCommonRestrictionTable[];

// The page has no rule of its own beyond its fixed codes.
class CLTRPassportSettingDlg_Restraction : public CRestraction {
public:
    using CRestraction::CRestraction;
};
