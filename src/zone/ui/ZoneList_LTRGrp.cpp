/*
 * Draws and edits the group slots of an LTR system in a ZoneListBase grid laid out by a constexpr
 * column table. Each read or write builds a short-lived LtrGroupZoneSlots over the image for the
 * group concerned, so the slot data stays in the image and no copy is kept here. A tick step or a
 * pasted tick changes the image first and then redraws the rows from it, because one change can
 * alter other rows. Pasted List text is handed to the base class instead.
 */
#include "zone/ui/ZoneList_LTRGrp.h"

#include "image/SharedOptionTables.h"
#include "platform/ui/CVSFlexGrid.h"
#include "zone/LtrGroupZoneSlots.h"

namespace {

// A slot's List cell: its keys as every zone list's, what it takes the LTR group records'.
constexpr GridCellEntry kLtrGroupListEntry{.mode = kZoneListEntry.mode,
                                           .typedWords = &LtrRecordListTypedWords};

constexpr int kZoneList_LTRGrpTagLength = 12;

constexpr GridColumn kLtrGroupZoneColumns[] = {
    {"LTR Grp", "LTR Grp", 825, nullptr, kGridCellNumber, 0, kGridActionNone, kGridActionNone,
     kGridActionNone},
    WithEntry(GridTextColumn("List", "List", 795, 3), kLtrGroupListEntry),
    ShowsSays({"TAG", "TAG", 1500, nullptr, kGridCellPlain, kZoneList_LTRGrpTagLength, kGridActionNone,
               kGridActionNone, kGridActionNone},
              "the TAG of the slot's LTR group record, which LTR Group DATA sets; it is not set here"),
    GridTickColumn("Revert", "Revert", 705, CheckMarkOptions),
    GridTickColumn("SC", "SC", 705, InvertedCheckMarkOptions),
};
// The kLtrGrpZone column numbers address the grid by position, so a column added on one side alone
// must stop the build. The count is checked, not the order.
static_assert(std::size(kLtrGroupZoneColumns) == kLtrGrpZoneColumnCount);

// The TAG column shows only on the displays that show tags; the SC column always shows.
constexpr GridColumnRestriction kLtrGroupZoneRestrictions[] = {
    {kLtrGrpZoneTag, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
};

std::vector<RuleGate> LtrGroupZoneColumnGates()
{
    return ZoneListDisplayGates({kLtrGrpZoneTag});
}

// Static storage lets the constexpr description hold its address, so the lists built from that
// description share one cache.
ZoneListPrintCache g_ltrGroupZonePrintCache;

constexpr ZoneListDescription kLtrGroupZoneDescription{
    CZoneList_LTRGrp::kTemplateId,
    "LTR Group Zone List",
    "LTRGRP_ZoneList",
    kLtrGroupZoneColumns,
    ZoneListColumnRules(kLtrGroupZoneRestrictions, &LtrGroupZoneColumnGates),
    &g_ltrGroupZonePrintCache};

} // namespace

CZoneList_LTRGrp::CZoneList_LTRGrp(Byte* image, PaneHost* host, int group, QWidget* parent)
    : ZoneListBase(kLtrGroupZoneDescription, image, host, group, parent)
{
}

int CZoneList_LTRGrp::SlotCount() const
{
    return kLtrGroupZoneSlotCount;
}

// A slot whose record is negative is empty: it gets its slot number, the rest of the row is
// cleared, and the return keeps the record's text and ticks from being asked for.
void CZoneList_LTRGrp::FillRow(int row, int group)
{
    const LtrGroupZoneSlots model(image_, group);
    const int slot = SlotOf(row);
    Grid().SetTextMatrix(row, kLtrGrpZoneSlot, model.CellText(slot, kLtrGrpZoneSlot));
    if (model.Record(slot) < 0) {
        ClearRowCells(row);
        return;
    }
    for (int column : {kLtrGrpZoneList, kLtrGrpZoneTag})
        Grid().SetTextMatrix(row, column, model.CellText(slot, column));
    for (int column : {kLtrGrpZoneRevert, kLtrGrpZoneScan})
        ShowTickCell(row, column, model.IsTicked(slot, column));
}

bool CZoneList_LTRGrp::IsCellShownEditable(int /*row*/, int column) const
{
    return column != kLtrGrpZoneTag;
}

ZoneSlotStore CZoneList_LTRGrp::StoreSlotText(int group, int slot, const std::string& text)
{
    return LtrGroupZoneSlots(image_, group).StoreListText(slot, text, IsEditorOpen());
}

void CZoneList_LTRGrp::RefillRows(int group)
{
    for (int row = FirstBodyRow(); row <= LastRow(); ++row)
        FillRow(row, group);
}

// Turning the revert on clears it on every other row; the whole column is shown again.
bool CZoneList_LTRGrp::StepCell(int row, int column)
{
    const int group = CurrentGroup();
    // With no group selected (-1) nothing changes, yet the step reports true just as a completed
    // one does.
    if (group == -1)
        return true;
    LtrGroupZoneSlots(image_, group).ToggleTick(SlotOf(row), column);
    RefillRows(group);
    return true;
}

void CZoneList_LTRGrp::PasteIntoCell(int row, int column, const std::string& text)
{
    const int group = CurrentGroup();
    if (group == -1)
        return;
    // List text takes the base class's route and returns here, so the full redraw below follows
    // only a paste that the model itself handled.
    if (column == kListColumn) {
        ZoneListBase::PasteIntoCell(row, column, text);
        return;
    }
    LtrGroupZoneSlots(image_, group).PasteCell(SlotOf(row), column, text);
    RefillRows(group);
}
