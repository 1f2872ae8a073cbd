/*
 * Shows the slots of one conventional group as grid rows and writes edits, steps and pastes
 * straight into the radio image. ZoneListBase is set up with kZoneListDescription, and the
 * overrides here supply what is particular to conventional groups. FillRow carries a slot from the
 * image to its cells; StoreSlotText, StoreCell, StepCell and ToggleCell carry changes back, and a
 * changed channel is announced with NotifyChannelChanged. The display mode, one-group mode and the
 * 16-slot limit decide which cells are open. UpdateCellStates puts that into a file-wide table
 * that IsCellShownEditable reads, so it has to run again when one of them changes.
 */
#include "zone/ui/ZoneList.h"

#include "channel/ChannelDATA.h"
#include "channel/ChannelRowSet.h"
#include "channel/ChannelTones.h"
#include "channel/ClockShift.h"
#include "channel/PllFrequency.h"
#include "channel/RecordListOperations.h"
#include "channel/ui/CHInformation.h"
#include "core/ProgramGlobals.h"
#include "image/ChannelOptionTables.h"
#include "image/ChannelRecordItems.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "image/TagFields.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/GridColour.h"
#include "share/CodePage.h"
#include "share/EditFieldRules.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/GridCellHelper.h"
#include "share/ui/PaneHost.h"
#include "zone/ZoneSlotEntry.h"
#include "zone/ZoneSlots.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <array>

namespace {

// A member's TAG holds what its channel record keeps: the editor takes no more than is stored.
constexpr int kTagEditLength = kTagFieldWidth;
constexpr int kInfoPictureSize = 14;

// The members' TAG and frequencies are typed as in the channel grid: one rule for both, which the key filter
// and the store read.
constexpr const GridCellEntry& kZoneTagEntry = kChannelTagEntry;
constexpr const GridCellEntry& kZoneFrequencyEntry = kChannelFrequencyEntry;

// A column entry holds a plain function, so this one binds the argument. It is the same rule
// StoreFrequency stores by, which keeps the words in step with the result.
std::string RxTyped()
{
    return ChannelDATA::ReceiveTypedWords(ChannelDATA::TxFollowsRx::AtReceiveFrequency);
}
constexpr GridCellEntry kZoneRxFrequencyEntry{.mode = kZoneFrequencyEntry.mode,
                                              .decimals = kZoneFrequencyEntry.decimals,
                                              .inRadioBand = kZoneFrequencyEntry.inRadioBand,
                                              .typedWords = &RxTyped};

std::string TxStep()
{
    return ChannelDATA::TransmitStepWords();
}

// A slot's List cell: its keys as every zone list's, what it takes the conventional channels'.
constexpr GridCellEntry kConventionalListEntry{.mode = kZoneListEntry.mode,
                                               .typedWords = &ChannelListTypedWords};

// The rows stand in the order of the kCol numbers, since FilterTypedKey indexes this table by
// column. SC uses the inverted marks: FillRow shows 0 for a slot that is scanned and 1 for one
// that is not.
constexpr GridColumn kZoneListColumns[] = {
    {"CH", "CH", 480, nullptr, kGridCellNumber, 0, kGridActionNone, kGridActionNone, kGridActionNone},
    WithEntry(GridTextColumn("List", "List", 480, 3), kConventionalListEntry),
    GridStepColumn("W/N", "W/N", 480, BandwidthOptions),
    WithEntry(GridTextColumn("TAG", "TAG", 1500, kTagEditLength), kZoneTagEntry),
    GridPopupColumn("Info", "Info", 540, nullptr),
    WithEntry(GridTextColumn("Frequency", "RX", 1200, 9), kZoneRxFrequencyEntry),
    StepSays({"Frequency", "TX", 1200, nullptr, kGridCellText, 9, kGridActionStep, kGridActionEdit,
              kGridActionEdit, kGridActionPass, &kZoneFrequencyEntry},
             &TxStep),
    GridTickColumn("SC", "SC", 405, InvertedCheckMarkOptions),
    GridTickColumn("P2", "P2", 405, CheckMarkOptions),
};

// The TAG column shows only on the displays that show tags; the list decides that (code 2).
constexpr GridColumnRestriction kZoneListRestrictions[] = {
    {CZoneList::kColTag, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
};

std::vector<RuleGate> ZoneListColumnGates()
{
    return ZoneListDisplayGates({CZoneList::kColTag});
}

ZoneListPrintCache g_zoneListPrintCache;

constexpr ZoneListDescription kZoneListDescription{
    CZoneList::kTemplateId,
    "Zone List",
    "ZoneList",
    kZoneListColumns,
    ZoneListColumnRules(kZoneListRestrictions, &ZoneListColumnGates),
    &g_zoneListPrintCache};

// Which cells are shown editable, by grid row and column.
std::array<std::array<std::uint8_t, CZoneList::kColumnCount>, 64> g_zoneListCellEditable{};

// The headers of the CH and List columns in the zone-list layout, over both header rows.
ST_DISPDATA ZoneListHeaderTable[] = {{0, "CH\nNo.", ""}, {1, "List\nNo.", ""}, {-1, "", ""}};

// The picture of the Info cells: a small "i" in a circle.
const QPixmap& InfoPixmap()
{
    // Drawn once, on the first call; a QPixmap needs the application object, so it cannot be built
    // as a plain file-level constant.
    static const QPixmap info = [] {
        QPixmap pixmap(kInfoPictureSize, kInfoPictureSize);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 0, 160), 1.2));
        painter.drawEllipse(QRectF(1, 1, kInfoPictureSize - 2, kInfoPictureSize - 2));
        QFont font = painter.font();
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, kInfoPictureSize, kInfoPictureSize), Qt::AlignCenter, "i");
        return pixmap;
    }();
    return info;
}

int GreyTextColour()
{
    return ToGridColour(QApplication::palette().color(QPalette::Disabled, QPalette::Text));
}

} // namespace

CZoneList::CZoneList(Byte* image, PaneHost* host, int group, QWidget* parent)
    : ZoneListBase(kZoneListDescription, image, host, group, parent)
{
}

int CZoneList::SlotCount() const
{
    return ConventionalZoneRowCount(image_);
}

bool CZoneList::IsLimitedTo16() const
{
    const int group = CurrentGroup();
    return group != -1 && IsGroupLimitedTo16(group, image_);
}

bool CZoneList::IsOneGroup() const
{
    return IsOneGroupMode(image_);
}

// Slots count from 0, so slot 15 is the last inside the limit and slot 16 the first past it.
bool CZoneList::IsRowPastLimit(int row) const
{
    return IsLimitedTo16() && SlotOf(row) >= kLimitedZoneSlots;
}

// Gives the row after the last usable one, not that row itself. If the body rows started at 2, a
// limited group would give 18, or less when the grid ends sooner.
int CZoneList::SlotLimitRow() const
{
    const int rows = LastRow() + 1;
    return IsLimitedTo16() ? std::min(rows, FirstBodyRow() + kLimitedZoneSlots) : rows;
}

bool CZoneList::AcceptsAppendedChannels() const
{
    return !IsOneGroup();
}

// --- Set-up and rows -----------------------------------------------------------------------------------

void CZoneList::SetUpColumns()
{
    SaveOriginalTexts(BandwidthOptions);
    LocalizeTable(BandwidthOptions, MakeTextId(0, kTemplateId, kInfoTextId));
    SaveOriginalTexts(ZoneListHeaderTable);
    LocalizeTable(ZoneListHeaderTable, MakeTextId(0, kTemplateId, kHeaderTextId));
    CVSFlexGrid& grid = Grid();
    const bool zoneLayout = g_displayMode == kZoneListLayout;
    if (zoneLayout)
        for (int row = 0; row < kFixedRows; ++row) {
            grid.SetTextMatrix(row, kColSlot, ZoneListHeaderTable[0].text);
            grid.SetTextMatrix(row, kColList, ZoneListHeaderTable[1].text);
        }
    // The zone-list layout has the upper header row and shows the bandwidth and frequency columns;
    // in the other layout the Info picture stands in for them.
    grid.SetRowHidden(0, !zoneLayout);
    for (int column : {kColBandwidth, kColRx, kColTx})
        grid.SetColHidden(column, !zoneLayout);
    grid.SetColHidden(kColInfo, zoneLayout);
    if (grid.Rows() > kFixedRows) {
        grid.SetCellRangeProperty(kGridCellPictureAlignment, kFixedRows, kColInfo, LastRow(), kColInfo,
                                  kGridAlignCenterCenter);
        grid.SetCellRangePicture(kFixedRows, kColInfo, LastRow(), kColInfo, InfoPixmap());
    }
}

// Fills the editable table for the current layout, mode and group, then lets the base go on. The
// table comes first so that a question the base puts to IsCellShownEditable gets the new answer.
// Its rows are those of the whole grid, headers included, which is why the limit is counted from
// FirstBodyRow().
void CZoneList::UpdateCellStates()
{
    const bool oneGroup = IsOneGroup();
    const bool zoneLayout = g_displayMode == kZoneListLayout;
    const bool limited = IsLimitedTo16();
    for (std::size_t row = 0; row < g_zoneListCellEditable.size(); ++row)
        for (std::size_t column = 0; column < kColumnCount; ++column) {
            bool editable = true;
            if (column == kColPri2 && oneGroup)
                editable = false;
            if (column == kColTag && !zoneLayout)
                editable = false;
            if (limited && static_cast<int>(row) >= FirstBodyRow() + kLimitedZoneSlots)
                editable = false;
            g_zoneListCellEditable[row][column] = editable ? 1 : 0;
        }
    ZoneListBase::UpdateCellStates();
}

bool CZoneList::IsCellShownEditable(int row, int column) const
{
    // The range is checked before the casts, as a negative index would turn into a huge one; a
    // cell outside the table is shown as not editable.
    if (row < 0 || row >= static_cast<int>(g_zoneListCellEditable.size()) || column < 0 ||
        column >= kColumnCount)
        return false;
    return g_zoneListCellEditable[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] != 0;
}

// Reads one slot from the image into its row. Slots and channels count from 0 in the image and
// from 1 on screen, so member 4 appears as 5 in the List cell. The slot number is written before
// the member is checked, so an empty slot gets one too.
void CZoneList::FillRow(int row, int group)
{
    CVSFlexGrid& grid = Grid();
    const int slot = SlotOf(row);
    grid.SetTextMatrix(row, kColSlot, std::to_string(slot + 1));
    grid.SetCellRangeProperty(kGridCellForeColor, row, kColSlot, row, kColSlot,
                              IsRowPastLimit(row) ? GreyTextColour() : grid.ForeColorFixed());
    const int member = ReadZoneMember(image_, group, slot);
    if (!IsZoneMemberShown(member, ConventionalZoneChannelCount(image_))) {
        ClearRowCells(row);
        return;
    }
    grid.SetTextMatrix(row, kColList, std::to_string(member + 1));
    const int bandwidth = GetChannelItem(member, kChannelWideNarrow, image_);
    const std::string bandwidthText = GetOptionTextOrEmpty(BandwidthOptions, bandwidth);
    // An unknown stored value has no option text, so the cell is noted as invalid instead of
    // passing for one of the options.
    if (FindOptionIndex(BandwidthOptions, bandwidth) < 0)
        AddInvalidCell(row, kColBandwidth);
    grid.SetTextMatrix(row, kColBandwidth, bandwidthText);
    grid.SetTextMatrix(row, kColTag, TagTextToUtf8(GetChannelTag(image_, member)));
    grid.SetTextMatrix(row, kColInfo, "");
    ShowFrequencyCells(row, member);
    ShowCheckCell(row, kColScan, IsZoneSlotScanned(image_, group, slot) ? 0 : 1);
    ShowCheckCell(row, kColPri2, GetZonePri2Slot(image_, group) == slot ? 1 : 0);
}

void CZoneList::ShowFrequencyCells(int row, int channel)
{
    Grid().SetTextMatrix(row, kColRx, MemberFrequencyText(image_, channel, kRx));
    Grid().SetTextMatrix(row, kColTx, MemberFrequencyText(image_, channel, kTx));
}

// --- Editing -------------------------------------------------------------------------------------------

bool CZoneList::CanEditCell(int row, int column) const
{
    // List can be edited on an empty row, as that is how a slot is filled; TAG, RX and TX belong
    // to a channel and need one in the List cell.
    if (column == kColList)
        return !IsRowPastLimit(row);
    if (column == kColTag || column == kColRx || column == kColTx)
        return g_displayMode == kZoneListLayout && !Grid().TextMatrix(row, kColList).empty();
    return true;
}

int CZoneList::FilterTypedKey(int column, int key)
{
    // A result of 0 means the key is refused, which PasteIntoCell relies on. List keys pass
    // through unchanged here.
    if (column == kColTag || column == kColRx || column == kColTx)
        return TypedEntryKey(*kZoneListColumns[column].entry, key);
    return key;
}

ZoneSlotStore CZoneList::StoreSlotText(int group, int slot, const std::string& text)
{
    if (!ListTextEntry(text))
        return ZoneSlotStore::NotAnEntry;
    return AssignZoneListText(image_, group, slot, text, IsEditorOpen()) == ZoneAssignResult::Stored
               ? ZoneSlotStore::Written
               : ZoneSlotStore::Kept;
}

void CZoneList::AfterListStored(int row, const std::string& /*text*/)
{
    const int stored = CellNumber(row, kColList);
    if (stored >= 0)
        NotifyChannelChanged(stored);
}

void CZoneList::StoreCell(int row, int column)
{
    const int channel = CellNumber(row, kColList);
    if (channel < 0)
        return;
    switch (column) {
    case kColTag: {
        // The cell is rewritten first and the record takes that same text, so the grid shows what
        // was stored.
        const std::string tag = TagFocusOutText(kTagEditLength, Grid().TextMatrix(row, kColTag));
        Grid().SetTextMatrix(row, kColTag, tag);
        SetChannelTag(image_, channel, TagTextFromUtf8(tag));
        break;
    }
    case kColRx:
    case kColTx:
        StoreFrequency(row, column, channel);
        break;
    default:
        return;
    }
    NotifyChannelChanged(channel);
}

// A typed frequency keeps to the band as in the channel grid; a stored RX frequency becomes the TX
// frequency too. A text that is no frequency stores nothing: the cells show the channel again.
void CZoneList::StoreFrequency(int row, int column, int channel)
{
    ChannelDATA data(image_, channel);
    StoreCellFrequency(data, column == kColRx ? kRx : kTx, Grid().TextMatrix(row, column),
                       ChannelDATA::TxFollowsRx::AtReceiveFrequency);
    ShowFrequencyCells(row, channel);
}

// --- Cell actions --------------------------------------------------------------------------------------

bool CZoneList::StepCell(int row, int column)
{
    // The tick columns make their own checks in ToggleCell and send no channel notice, since they
    // change the group's settings and not the channel record.
    if (column == kColScan || column == kColPri2) {
        ToggleCell(row, column);
        return true;
    }
    const int channel = GetRowChannel(row);
    if (channel < 0)
        return true;
    if (column == kColTx) {
        ChannelDATA(image_, channel).ToggleTransmit();
        ShowFrequencyCells(row, channel);
    } else if (column == kColBandwidth) {
        // The cell's text is the starting point, and an unknown text or the last option leads to
        // the first. With two options, index 1 would go to 2, which is past the end, so next is 0;
        // index -1 gives 0 as well.
        const int index = FindOptionIndexByText(BandwidthOptions, Grid().TextMatrix(row, column));
        const int next = index < 0 || index + 1 >= CountOptionRows(BandwidthOptions) ? 0 : index + 1;
        SetChannelWideNarrow(BandwidthOptions[next].value, image_, channel);
        Grid().SetTextMatrix(row, column, BandwidthOptions[next].text);
    } else {
        return true;
    }
    NotifyChannelChanged(channel);
    return true;
}

void CZoneList::ToggleCell(int row, int column)
{
    const int group = CurrentGroup();
    const int slot = SlotOf(row);
    if (GetRowChannel(row) < 0 || group == -1)
        return;
    if (column == kColScan) {
        SetZoneSlotScanned(image_, group, slot, !IsZoneSlotScanned(image_, group, slot));
        ShowCheckCell(row, kColScan, IsZoneSlotScanned(image_, group, slot) ? 0 : 1);
    } else if (column == kColPri2 && !IsOneGroup()) {
        // Only one slot of a group can be priority 2.
        SetZonePri2Slot(image_, group, GetZonePri2Slot(image_, group) == slot ? kNoPri2Slot : slot);
        // The slot that was priority 2 before may sit on another row and must lose its tick, so
        // the occupied rows are all redrawn. Toggling the slot that already holds it stores
        // kNoPri2Slot, and no tick is left.
        for (int other = FirstBodyRow(); other <= LastRow(); ++other)
            if (GetRowChannel(other) >= 0)
                ShowCheckCell(other, kColPri2, GetZonePri2Slot(image_, group) == SlotOf(other) ? 1 : 0);
    }
}

void CZoneList::OpenChannelInformation(int row)
{
    const int channel = GetRowChannel(row);
    if (channel < 0)
        return;
    // The dialog works on a copy. On true the host redraws its panes, since the same channel may
    // show in several; on false, or with no host, the cell states alone are renewed.
    if (RunChannelInformationOnCopy(image_, channel, this) && host_ != nullptr)
        host_->RefreshAllPanes();
    else
        UpdateCellStates();
}

void CZoneList::OnGridClick()
{
    ShowCurrentChannel();
}

// Beside the channel detail, the first cell's channel is the one the detail shows, as a click there shows it.
void CZoneList::MoveToFirstCell()
{
    ZoneListBase::MoveToFirstCell();
    ShowCurrentChannel();
}

void CZoneList::ShowCurrentChannel()
{
    // An empty row passes on a negative channel, so the receiver has to accept a number that names
    // no channel.
    NotifyShowChannel(GetRowChannel(Grid().Row()));
}

// --- Insert and paste ----------------------------------------------------------------------------------

// While the rotary switch selects groups, only 16 slots count: the member pushed past slot 15 goes.
void CZoneList::AfterInsertShift()
{
    if (GetRotarySwAction(image_) != 1)
        return;
    for (int row = FirstBodyRow() + kLimitedZoneSlots; row < LastRow(); ++row)
        StoreListText(row, "");
}

// A paste follows the steps of editing by hand: an option is stepped to, a text is checked key by
// key, and a tick is toggled. An empty text goes through for the List column alone, where it
// stands for an empty slot.
void CZoneList::PasteIntoCell(int row, int column, const std::string& text)
{
    if (column == kColPri2 && IsOneGroup())
        return;
    if (text.empty() && column != kColList)
        return;
    const GridColumn& columnRow = ColumnOf(column);
    if (columnRow.kind == kGridCellPlain && columnRow.options != nullptr) {
        // The slot takes the named option, or the first one when the text names none.
        const int index = FindOptionIndexByText(columnRow.options, text);
        // StepCell moves one option on from the cell's text, so the cell is first set to the
        // option before the wanted one. For index 1 that is option 0; for index 0 or an unknown
        // text (-1) the cell is emptied, which StepCell takes to option 0.
        const int before = index <= 0 ? -1 : index - 1;
        Grid().SetTextMatrix(row, column, before < 0 ? "" : columnRow.options[before].text);
        StepCell(row, column);
    } else if (columnRow.kind == kGridCellText) {
        if (column == kColTag && g_displayMode != kZoneListLayout)
            return;
        // A TAG is first turned into what typing it would give. One refused character then drops
        // the whole paste: "12a" in List changes nothing. List digits are tested here because
        // FilterTypedKey lets that column's keys through.
        const std::string typed = column == kColTag ? TypedTagText(text) : text;
        for (const char32_t c : QString::fromStdString(typed).toUcs4())
            if (column == kColList ? (c < '0' || c > '9') : FilterTypedKey(column, static_cast<int>(c)) == 0)
                return;
        Grid().SetTextMatrix(row, column, typed);
        RefreshRow(row, column);
    } else if (columnRow.kind == kGridCellTick) {
        const int index = FindOptionIndexByText(columnRow.options, text);
        // ToggleCell can only flip a mark, so it is called when the wanted one differs from the
        // one shown; pasting the same mark again changes nothing.
        if (index >= 0 && FindOptionIndexByText(columnRow.options, Grid().TextMatrix(row, column)) != index)
            ToggleCell(row, column);
    }
}
