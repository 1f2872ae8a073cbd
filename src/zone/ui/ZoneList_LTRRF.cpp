/*
 * Shows and edits the channel slots of an LTR system and keeps the Home mark in step with them.
 * LtrRfZoneSlots, built over the image for one call at a time, holds the rules; this class picks
 * the moment to apply them. Edits that can disturb the Home go through KeepHome, which runs one
 * rule on the selected group and then redraws the Home column. Delete and move up are handled
 * before the slots change, inserts afterwards, and stored List text needs just the redraw.
 */
#include "zone/ui/ZoneList_LTRRF.h"

#include "image/SharedOptionTables.h"
#include "platform/ui/CVSFlexGrid.h"
#include "zone/LtrRfZoneSlots.h"

namespace {

// A slot's List cell: its keys as every zone list's, what it takes the channels'.
constexpr GridCellEntry kLtrRfListEntry{.mode = kZoneListEntry.mode, .typedWords = &ChannelListTypedWords};

constexpr int kZoneList_LTRRFFrequencyLength = 12;

// The column table is constexpr and keeps this function's address, so the words are fetched at run
// time and not built into the table.
std::string HomeStep()
{
    return LtrRfZoneSlots::HomeStepWords();
}

constexpr GridColumn kLtrRfZoneColumns[] = {
    {"RF CH", "RF CH", 720, nullptr, kGridCellNumber, 0, kGridActionNone, kGridActionNone, kGridActionNone},
    WithEntry(GridTextColumn("List", "List", 795, 3), kLtrRfListEntry),
    ShowsSays({"RX Freq", "RX Freq", 1560, nullptr, kGridCellPlain, kZoneList_LTRRFFrequencyLength,
               kGridActionNone, kGridActionNone, kGridActionNone},
              "the RX frequency of the slot's channel, which LTR RF DATA sets; it is not set here"),
    ShowsSays({"TX Freq", "TX Freq", 1560, nullptr, kGridCellPlain, kZoneList_LTRRFFrequencyLength,
               kGridActionNone, kGridActionNone, kGridActionNone},
              "the TX frequency of the slot's channel, which LTR RF DATA sets; it is not set here"),
    StepSays(GridTickColumn("Home", "Home", 550, CheckMarkOptions), &HomeStep),
};
// FillRow and the paste address cells by the kLtrRfZone numbers, so the table must have as many
// columns as there are numbers.
static_assert(std::size(kLtrRfZoneColumns) == kLtrRfZoneColumnCount);

ZoneListPrintCache g_ltrRfZonePrintCache;

// Every column shows for every radio type and access level.
constexpr ZoneListDescription kLtrRfZoneDescription{
    CZoneList_LTRRF::kTemplateId, "LTR RF Zone List", "LTRRF_ZoneList", kLtrRfZoneColumns, {},
    &g_ltrRfZonePrintCache};

} // namespace

CZoneList_LTRRF::CZoneList_LTRRF(Byte* image, PaneHost* host, int group, QWidget* parent)
    : ZoneListBase(kLtrRfZoneDescription, image, host, group, parent)
{
}

// The rule must leave its result in the image, because ShowHomeColumn reads it back through a
// model of its own. With no group selected the rule is not run at all.
template <class Rule> void CZoneList_LTRRF::KeepHome(Rule rule)
{
    const int group = CurrentGroup();
    if (group == -1)
        return;
    LtrRfZoneSlots model(image_, group);
    rule(model);
    ShowHomeColumn();
}

void CZoneList_LTRRF::ShowHomeColumn()
{
    const int group = CurrentGroup();
    if (group == -1)
        return;
    const LtrRfZoneSlots model(image_, group);
    for (int row = FirstBodyRow(); row <= LastRow(); ++row) {
        // Empty slots are passed over, so a row that FillRow cleared does not gain a tick cell.
        if (model.Member(SlotOf(row)) >= 0)
            ShowTickCell(row, kLtrRfZoneHome, model.Home() == SlotOf(row));
    }
}

int CZoneList_LTRRF::SlotCount() const
{
    return kLtrRfZoneSlotCount;
}

void CZoneList_LTRRF::FillRow(int row, int group)
{
    const LtrRfZoneSlots model(image_, group);
    const int slot = SlotOf(row);
    Grid().SetTextMatrix(row, kLtrRfZoneSlot, model.CellText(slot, kLtrRfZoneSlot));
    // A negative member marks an empty slot, which shows its slot number and nothing more.
    if (model.Member(slot) < 0) {
        ClearRowCells(row);
        return;
    }
    for (int column : {kLtrRfZoneList, kLtrRfZoneRxFrequency, kLtrRfZoneTxFrequency})
        Grid().SetTextMatrix(row, column, model.CellText(slot, column));
    ShowTickCell(row, kLtrRfZoneHome, model.Home() == slot);
}

bool CZoneList_LTRRF::IsCellShownEditable(int /*row*/, int column) const
{
    return column != kLtrRfZoneRxFrequency && column != kLtrRfZoneTxFrequency;
}

ZoneSlotStore CZoneList_LTRRF::StoreSlotText(int group, int slot, const std::string& text)
{
    return LtrRfZoneSlots(image_, group).StoreListText(slot, text, IsEditorOpen());
}

// A store may have moved the Home; the detail pane follows the channel typed.
void CZoneList_LTRRF::AfterListStored(int /*row*/, const std::string& text)
{
    ShowHomeColumn();
    // Text that names no channel becomes -1, which the test below drops, so the detail pane then
    // stays on the channel it had.
    const int channel = ListTextEntry(text).value_or(-1);
    if (channel >= 0)
        NotifyChannelChanged(channel);
}

bool CZoneList_LTRRF::StepCell(int row, int column)
{
    if (column == kLtrRfZoneHome)
        KeepHome([this, row](LtrRfZoneSlots& model) { model.ToggleHome(SlotOf(row)); });
    // A step on another column reports true as well, with nothing changed.
    return true;
}

void CZoneList_LTRRF::PasteIntoCell(int row, int column, const std::string& text)
{
    if (CurrentGroup() == -1)
        return;
    if (column == kListColumn) {
        ZoneListBase::PasteIntoCell(row, column, text);
        return;
    }
    KeepHome([&](LtrRfZoneSlots& model) { model.PasteCell(SlotOf(row), column, text); });
}

void CZoneList_LTRRF::SelectGroup(int group)
{
    // The group on screen goes through KeepHome so that its column is redrawn. Another group has
    // no rows in the grid, so its Home is reset in the image alone; the grid is not switched to it
    // here.
    if (group == CurrentGroup())
        KeepHome([](LtrRfZoneSlots& model) { model.ResetHome(); });
    else
        LtrRfZoneSlots(image_, group).ResetHome();
}

void CZoneList_LTRRF::AfterInsertShift()
{
    KeepHome([](LtrRfZoneSlots& model) { model.AfterInsertShift(); });
}

void CZoneList_LTRRF::BeforeDeleteRow(int row)
{
    // The slots have not shifted yet, so the model still finds the doomed member under this row's
    // slot number.
    KeepHome([this, row](LtrRfZoneSlots& model) { model.BeforeDelete(SlotOf(row)); });
}

void CZoneList_LTRRF::BeforeMoveUp(int row)
{
    KeepHome([this, row](LtrRfZoneSlots& model) { model.BeforeMoveUp(SlotOf(row)); });
}

void CZoneList_LTRRF::AfterInsertChannels()
{
    KeepHome([](LtrRfZoneSlots& model) { model.AfterInsertChannels(); });
}
