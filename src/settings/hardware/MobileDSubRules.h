#pragma once
// The mobile radios' 15-pin accessory connector, without a window: the functions of its four I/O ports
// (each an input or an output), its output-only port 5 and input-only port 6, the audio output level kept
// relative to the aligned level, and its 16-entry channel switch table. The "Mobile D-SUB15" dialog
// (settings/hardware/ui/MobileDSubDlg.h) shows what these rules decide.

#include "image/ItemAccessors.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"

#include <array>
#include <vector>

constexpr int kMobileDSubFormId = 364;
constexpr int kMobileDSubPortFormId = 365;
constexpr int kMobileDSubSwitchFormId = 366;
constexpr const char* kMobileDSubSection = "MobileD-SUB15";

// Port page controls.
enum MobileDSubPortControls : int {
    kIdcAccPort1Label = 2001,
    kIdcAccPort2Label = 2002,
    kIdcAccPort3Label = 2003,
    kIdcAccPort4Label = 2004,
    kIdcAccPort5Label = 2005,
    kIdcAccPort6Label = 2006,
    kIdcAccInputHeading = 2007,
    kIdcAccOutputHeading = 2008,
    kIdcAfOutputLevelLabel = 2009,
    kIdcDataConvGroupLabel = 2010,
    kIdcDataChannelLabel = 2011,
    kIdcAccPort1Input = 2101,
    kIdcAccPort2Input = 2102,
    kIdcAccPort3Input = 2103,
    kIdcAccPort4Input = 2104,
    kIdcAccPort5Input = 2105, // never shown: port 5 has no input
    kIdcAccPort6Input = 2106,
    kIdcAccPort1Output = 2107,
    kIdcAccPort2Output = 2108,
    kIdcAccPort3Output = 2109,
    kIdcAccPort4Output = 2110,
    kIdcAccPort5Output = 2111,
    kIdcAccPort6Output = 2112,     // never shown: port 6 has no output
    kIdcAfOutputLevelSpare = 2113, // never shown
    kIdcAfOutputLevel = 2114,
    kIdcDataConvGroup = 2115,
    kIdcDataChannel = 2116,
};

// Switch table page controls: row n has label 2001 + n, group combo 2101 + n and channel combo 2117 + n.
constexpr int kAccSwitchRowCount = 16;
constexpr int kIdcAccSwitchLabel0 = 2001;
constexpr int kIdcAccSwitchGroup0 = 2101;
constexpr int kIdcAccSwitchChannel0 = 2117;
constexpr int kIdcAccSwitchGroupHeading = 1074;
constexpr int kIdcAccSwitchChannelHeading = 1075;
constexpr int kIdcAccSwitchRowHeading = 1076;
constexpr int kAccSwitchNotUsed = 255;

// The input functions (24 rows: there is no 20 and no 25), the output functions (18 rows) and the level
// steps (16 rows of 0.5 dB, value 8 the aligned level); each ended by its end row.
extern ST_DISPDATA AccInputFunctionTable[];
extern ST_DISPDATA AccOutputFunctionTable[];
extern ST_DISPDATA AfOutputLevelTable[];

constexpr int kAccPortsPerDirection = 5;
enum class PortDirection { Input, Output };

// One port combo: ports 1-4 and 6 as inputs (index 0-4), then ports 1-5 as outputs (index 0-4).
struct AccPortRow {
    int controlId;
    PortDirection direction;
    int index;
    ItemGetter get;
    ItemSetter set;
    int maxLoaded;        // a stored value above it counts as "None"
    int otherDirectionId; // the same port's combo of the other direction; 0 for ports 5 and 6
};
extern const std::array<AccPortRow, 2 * kAccPortsPerDirection> kAccPortRows;
const AccPortRow* FindAccPortRow(int controlId);

// The stored function of the port, "None" (0) when outside the range the port accepts.
int LoadAccPortFunction(const AccPortRow& port, const Byte* image);

// The functions each port of one direction currently holds (value 0 = None).
using AccPortAssignments = std::array<int, kAccPortsPerDirection>;
// What the port's combo offers: the direction's table without the functions the other ports of that
// direction hold ("None" always first), then the end row.
std::vector<ST_DISPDATA> BuildAccPortFunctionList(const ST_DISPDATA* table,
                                                  const AccPortAssignments& assigned, int index);

// The level step (0-15) of a stored level relative to the aligned level; 255 when either is outside 0-15 or
// the step lies outside the table.
int AfLevelToIndex(int alignedLevel, int storedLevel);
// The stored level of a step, kept within 0-15; no step (-1) stores the aligned level.
int AfIndexToLevel(int alignedLevel, int step);
// The aligned external AF output level (low four bits of the alignment byte).
int GetAlignedAfOutputLevel(const Byte* image);
int GetStoredAfOutputLevel(const Byte* image);

// The switch table's accessors by entry.
struct AccSwitchEntryAccessors {
    ItemGetter getGroup;
    ItemSetter setGroup;
    ItemGetter getChannel;
    ItemSetter setChannel;
};
extern const std::array<AccSwitchEntryAccessors, kAccSwitchRowCount> kAccSwitchEntries;

// The restriction tables, which are also the print layouts. Every control is hidden on the portables; the
// data group and channel combos are never shown.
extern const RestrictionEntry MobileDSubPortRestrictionTable[];
extern const RestrictionEntry MobileDSubSwitchRestrictionTable[];

// The group names of each page, {g, "Group01"} ... {31, "Group32"}, localised in place by their page.
using AccGroupNameTable = std::array<ST_DISPDATA, 33>;
extern AccGroupNameTable AccPortGroupNames;
extern AccGroupNameTable AccSwitchGroupNames;
// The switch table's "Not Used" text, localised in place when the page opens.
extern ST_DISPDATA AccSwitchNotUsedOptions[];
