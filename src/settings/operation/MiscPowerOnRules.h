#pragma once
// The power-on behaviour of the Miscellaneous page, without a window: which power-on conditions the page
// offers, which selection mode each puts the group and channel pair in, what the condition, group and
// channel combos hold once the page has loaded an image, and how the three are stored on OK. The page's
// combos show what these rules decide; the download preparation runs the same rules on its worker thread to
// derive the power-on bytes the radio reads.

#include "image/OptionTable.h"
#include "image/RadioImage.h"

enum PowerOnCondition : int {
    kPowerOnBackup = 0,
    kPowerOnChPosition = 1,
    kPowerOnPri1Ch = 2,
    kPowerOnPri2Ch = 3,
    kPowerOnPowerOnCh = 4,
    kPowerOnGroup01 = 5,
    kPowerOnScan = 16,
    kPowerOnGroupScan = 17,
    kPowerOnDualWatch = 18,
};

// The selection mode of the group and channel pair (ZoneComboMode) that a condition sets; unknown conditions
// disable the pair.
int PowerOnConditionMode(int condition);

// Whether the condition combo offers the condition on this radio: "CH Position" only on a radio of product
// type 2 without display, "Group01" never on an HW093 LED mobile, and with 1 Group Mode on firmware 1.10 or
// later neither "PRI-2 CH", "Group01" nor "Scan".
bool IsPowerOnConditionOffered(const Byte* image, int condition);

// The stored condition as the page shows it: with 1 Group Mode on firmware 1.10 or later, the conditions it
// does not offer read as "Backup".
int ShownPowerOnCondition(const Byte* image);

// What the three combos hold; -1 where a combo has no selection.
struct PowerOnSelection {
    int condition = -1;
    int group = -1;
    int slot = -1;
    friend bool operator==(const PowerOnSelection&, const PowerOnSelection&) = default;
};

// The selection the page shows right after loading the image. A condition that the pair cannot satisfy
// falls back to "Backup" without a warning; a stored value the combo does not offer leaves it blank.
PowerOnSelection ResolvePowerOnSelection(const Byte* image);

// Stores the selection as OK does: a blank combo keeps its stored value. With the condition "PRI-1 CH" the
// group and slot are also mirrored to EEPROM 0x20E and 0x20F, where the radio looks for them at power-on.
void SavePowerOnSelection(Byte* image, const PowerOnSelection& selection);
