#include "channel/ui/ChannelList.h"

#include "app/ui/CommandIds.h"
#include "app/ui/HexViewDlg.h"
#include "app/ui/MainItems.h"
#include "channel/RecordListOperations.h"
#include "channel/SubAudioCodes.h"
#include "channel/ui/CHSetupANI.h"
#include "channel/ui/CHSetupTOT.h"
#include "channel/ui/ChSetupPopup.h"
#include "channel/ui/ChSetupSubAudio.h"
#include "channel/ui/ChannelGridPainter.h"
#include "channel/ui/MDC1200ANISettingDlg.h"
#include "core/ProgramGlobals.h"
#include "image/ChannelOptionTables.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/TableDialog.h"
#include "share/HtmlText.h"
#include "share/LanguageText.h"
#include "share/ProfileStore.h"
#include "share/TextIds.h"
#include "share/ui/GridSupport.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PaneHost.h"
#include "share/ui/PopupDlg.h"
#include "share/ui/PrintWindows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr const char* kSettingsSection = "CHSetting";
constexpr int kPri1MarkColour = 0x0000FF;
constexpr int kSelectedRowColour = 0xFFFFE0;
constexpr int kEditBackColour = 0xFFFFFF;
constexpr int kAutoScanScan = 2;
constexpr int kAutoScanGroupScan = 3;
constexpr int kLockOutInverted = 3;

constexpr ControlRow kChannelListControls[] = {
    {ChannelList::kGridId, ControlKind::Grid, "", 0, kLabelColumn, kNoGroup},
};

// Restriction codes of the columns that have any, by radio type x 3 + access level; every other column
// has code 0.
struct ColumnRestriction {
    int column;
    std::array<std::uint8_t, 15> codes;
};
constexpr std::array<std::uint8_t, 15> kAllShowRule{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
constexpr std::array<std::uint8_t, 15> kHiddenOnMobiles{0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4};
constexpr ColumnRestriction kColumnRestrictions[] = {
    {kColTag, kAllShowRule}, {8, kHiddenOnMobiles},  {12, kAllShowRule}, {25, kAllShowRule},
    {28, kHiddenOnMobiles},  {29, kHiddenOnMobiles}, {30, kAllShowRule}, {kColAnnounceNumber, kAllShowRule},
};
constexpr int kScanGroupColumn = 12;
constexpr int kSelectableToneColumn = 25;
constexpr int kAutoScanColumn = 13;
constexpr int kLockOutColumn = 22;
constexpr int kTraxColumn = 23;
constexpr int kSignalingTypeColumn = 26;
constexpr int kAnnounceTypeColumn = 30;

constexpr int kSurveillanceColumn = 28;

// The View menu's column groups of this grid: {command, text}, in menu order.
struct ColumnGroupItem {
    int commandId;
    const char* text;
};
constexpr ColumnGroupItem kColumnGroupItems[] = {
    {32785, "&W/N"},          {32786, "&TAG"},        {32787, "&Info"},    {32788, "&Frequency"},
    {32789, "&Sub Audio"},    {32790, "Power Sa&ve"}, {32791, "&Power"},   {32792, "&Scan"},
    {32793, "&Dial Scan"},    {32794, "T&OT"},        {32795, "S&quelch"}, {32796, "&Clock Shift"},
    {32797, "&ANI"},          {32798, "VO&X"},        {32799, "&Encr"},    {32800, "&Lock Out"},
    {32801, "T&RAX"},         {32802, "CO&MP"},       {32803, "ST"},       {32804, "Si&gnaling"},
    {32805, "S&urveillance"}, {32806, "A&nnounce"},   {32807, "&HPF"},     {32808, "&SPL"},
};
constexpr int kSelectableToneItem = 32803;
constexpr int kSurveillanceItem = 32805;
constexpr int kAnnounceItem = 32806;

bool IsRestrictedAway(int code)
{
    return code == 3 || code == 4;
}

const ConvGridColumnRow& ColumnOf(int column)
{
    return ConvGridColumns()[column];
}

int ActionOf(const ConvGridColumnRow& row, int trigger)
{
    switch (trigger) {
    case ChannelList::kTriggerSpace:
        return row.spaceAction;
    case ChannelList::kTriggerDoubleClick:
        return row.doubleClickAction;
    default:
        return row.enterAction;
    }
}

int OptionUnitCode(const Byte* image)
{
    return GetEeprom207(image);
}

// The list without the rows whose values are dropped.
void DropValues(std::vector<ST_DISPDATA>& list, std::initializer_list<int> values)
{
    std::erase_if(list, [&](const ST_DISPDATA& row) {
        return row.value != kOptionTableEnd && std::ranges::find(values, row.value) != values.end();
    });
}

// The grid as printed: its header rows, then the rows of the present channels only; a tick cell reads "v"
// or "-" in place of its picture, and every column the pane does not print counts as hidden. The live grid
// is only read, so printing leaves the screen as it was.
class ChannelPrintView : public PrintGridView {
public:
    ChannelPrintView(const CVSFlexGrid& grid, std::vector<int> channels, std::vector<bool> printable)
        : grid_(grid), channels_(std::move(channels)), printable_(std::move(printable))
    {
        int ticks[kConvGridColumnCount + 1];
        ListTickColumns(ticks);
        for (int i = 0; ticks[i] >= 0; ++i)
            tick_[ticks[i]] = true;
    }

    int Rows() const override { return FixedRows() + static_cast<int>(channels_.size()); }
    int Cols() const override { return kConvGridColumnCount; }
    int FixedRows() const override { return ChannelList::kFixedRows; }
    bool ColHidden(int column) const override { return !printable_[column]; }
    std::string CellText(int row, int column) const override
    {
        if (row < FixedRows())
            return grid_.TextMatrix(row, column);
        const std::string text = grid_.TextMatrix(channels_[row - FixedRows()] + FixedRows(), column);
        return tick_[column] ? CheckColumnPrintText(text) : text;
    }

private:
    const CVSFlexGrid& grid_;
    std::vector<int> channels_;
    std::vector<bool> printable_;
    std::array<bool, kConvGridColumnCount> tick_{};
};

} // namespace

ChannelList::ChannelList(Byte* image, PaneHost* host, QWidget* parent)
    : HPainBaseDlg(parent), PrintableScreen(kTemplateId, nullptr, nullptr), image_(image), host_(host),
      controls_(new ControlPane(kChannelListControls, this)), grid_(controls_->GetGrid(kGridId)),
      painter_(ConvChannelPainter())
{
    controls_->SetDialogId(kTemplateId);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controls_);
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    ConnectGridEvents();
}

ChannelList::~ChannelList()
{
    SaveColumnSettings();
}

void ChannelList::OnInitDialog()
{
    HPainBaseDlg::OnInitDialog();
    BuildGrid();
    RepaintAllRows();
}

void ChannelList::RefreshFromImage()
{
    SaveGridColumnWidths(*grid_, kSettingsSection);
    rows_.reset();
    BuildGrid();
    RepaintAllRows();
}

void ChannelList::SaveColumnSettings() const
{
    std::string visible;
    for (int column = 0; column < grid_->Cols(); ++column)
        visible += grid_->ColHidden(column) ? "0," : "1,";
    WriteProfileString(kSettingsSection, "Grid_Visible", visible);
    SaveGridColumnWidths(*grid_, kSettingsSection);
}

// --- Building and painting -------------------------------------------------------------------------------

void ChannelList::BuildGrid()
{
    channelCount_ = ChannelRecordsInUse(image_);
    grid_->SetRedraw(false);
    grid_->SetCols(kConvGridColumnCount);
    grid_->SetFixedCols(0);
    grid_->SetRows(kFixedRows + channelCount_);
    grid_->SetFixedRows(kFixedRows);
    for (int column = 0; column < kConvGridColumnCount; ++column) {
        grid_->SetColAlignment(column, kGridAlignCenterCenter);
        grid_->SetFixedAlignment(column, kGridAlignCenterCenter);
        grid_->SetColWidth(column, ColumnOf(column).widthTwips);
    }
    LoadGridColumnWidths(*grid_, kSettingsSection);
    SetUpHeaders();
    if (!painter_.picturesLoaded)
        painter_.LoadPictures();
    painter_.grid = grid_;
    if (channelCount_ > 0) {
        const int last = kFixedRows + channelCount_ - 1;
        int ticks[kConvGridColumnCount + 1];
        ListTickColumns(ticks);
        for (int i = 0; ticks[i] >= 0; ++i)
            grid_->SetCellRangeProperty(kGridCellPictureAlignment, kFixedRows, ticks[i], last, ticks[i],
                                        kGridAlignCenterCenter);
        for (int column : {kColChannelInfo, kColTot, kColAni})
            grid_->SetCellRangeProperty(kGridCellPictureAlignment, kFixedRows, column, last, column,
                                        kGridAlignCenterCenter);
        for (int channel = 0; channel < channelCount_; ++channel)
            painter_.SetCellUncheckedBox(channel, kColChannelInfo);
    }
    ApplyHiddenColumns();
    grid_->SetRedraw(true);
    rows_ = std::make_unique<ChannelRowSet>();
    rows_->Build(image_, channelCount_, kFixedRows);
}

// Upper and lower header rows; equal neighbours merge into one cell.
void ChannelList::SetUpHeaders()
{
    const int textId = MakeTextId(0, kTemplateId, kGridId);
    for (int column = 0; column < kConvGridColumnCount; ++column) {
        grid_->SetTextMatrix(0, column, LocalizeText(ColumnOf(column).upperHeader, textId));
        grid_->SetTextMatrix(1, column, LocalizeText(ColumnOf(column).lowerHeader, textId));
        grid_->SetMergeCol(column, true);
    }
    grid_->SetMergeRow(0, true);
    grid_->SetMergeCells(kGridMergeFixedOnly);
}

void ChannelList::ApplyHiddenColumns()
{
    std::array<bool, kConvGridColumnCount> hidden{};
    for (const MainItemEntry* item = ConvMainItems; item->commandId != -1; ++item)
        for (int column : item->columns)
            if (column > 0 && column < kConvGridColumnCount && item->visible == 0)
                hidden[column] = true;
    for (int column = 0; column < kConvGridColumnCount; ++column)
        grid_->SetColHidden(column, hidden[column] || IsItemHidden(column));
    if (grid_->ColHidden(grid_->Col()))
        grid_->SetCol(0);
}

int ChannelList::GetItemRestriction(int column) const
{
    const int radioType = std::clamp(GetRadioType(image_), 0, 4);
    const int level = std::clamp(g_accessLevel, 0, 2);
    for (const ColumnRestriction& row : kColumnRestrictions)
        if (row.column == column)
            return row.codes[radioType * 3 + level];
    return 0;
}

void ChannelList::AppendItemMenu(QMenu* menu)
{
    for (const ColumnGroupItem& item : kColumnGroupItems) {
        if (item.commandId == kSelectableToneItem && g_accessLevel == kAccessNormal)
            continue;
        if ((item.commandId == kSurveillanceItem &&
             IsRestrictedAway(GetItemRestriction(kSurveillanceColumn))) ||
            (item.commandId == kAnnounceItem && IsRestrictedAway(GetItemRestriction(kAnnounceTypeColumn))))
            continue;
        menu->addAction(QString::fromUtf8(item.text))->setData(item.commandId);
    }
}

bool ChannelList::IsItemHidden(int column) const
{
    switch (GetItemRestriction(column)) {
    case 3:
    case 4:
        return true;
    case 5:
        break;
    default:
        return false;
    }
    switch (column) {
    case kColTag:
        return HasNoLcd(image_);
    case kScanGroupColumn:
        return IsOneGroupMode(image_);
    case kSelectableToneColumn:
        return g_accessLevel == kAccessNormal;
    case kAnnounceTypeColumn:
    case kColAnnounceNumber:
        return CompareFirmwareVersion(image_, 10, 0, 0) < 0 ||
               GetFlashItem(0, kFlashChannelAnnouncement, image_, 0) != 0;
    default:
        return false;
    }
}

void ChannelList::RepaintAllRows()
{
    grid_->SetRedraw(false);
    for (int channel = 0; channel < channelCount_; ++channel)
        RepaintRow(channel);
    RepaintSelection();
    grid_->SetRedraw(true);
    markedPri1_ = GetPri1Channel(image_);
}

void ChannelList::RepaintRow(int channel)
{
    if (channel < 0 || channel >= channelCount_)
        return;
    std::vector<InvalidCell>& invalid = rows_->InvalidCells();
    invalid.clear();
    RepaintRowState(channel);
    const bool present = rows_->Row(channel)->IsPresent();
    for (int column = 0; column < kConvGridColumnCount; ++column) {
        const std::string text = rows_->GetCellText(column, channel);
        if (column == kColTot || column == kColAni) {
            if (text != CheckMarkOptions[0].text)
                painter_.SetCellCheckedBox(channel, column);
            else
                painter_.SetCellUncheckedBox(channel, column);
            continue;
        }
        painter_.SetCellText(column, channel, text);
        const ConvGridColumnRow& row = ColumnOf(column);
        if (row.kind != kCellTick)
            continue;
        if (text != row.options[0].text) {
            if (present)
                painter_.SetCellTick(channel, column);
            else
                painter_.SetCellBoldTick(channel, column);
        } else {
            painter_.ClearCellPicture(column, channel);
        }
    }
    std::vector<ST_CELL> cells;
    for (const InvalidCell& cell : invalid)
        cells.push_back({cell.row, cell.column});
    ClearGridCells(cells, *grid_);
}

void ChannelList::RepaintRowState(int channel)
{
    if (rows_->Row(channel)->IsPresent())
        painter_.ShowRowEnabled(channel);
    else
        painter_.ShowRowDisabled(channel);
    const int pri1 = GetPri1Channel(image_);
    if (pri1 == channel && IsChannelInAnyGroup(image_, channel)) {
        const int gridRow = channel + kFixedRows;
        grid_->SetCellRangeProperty(kGridCellForeColor, gridRow, kColListNo, gridRow, kColListNo,
                                    kPri1MarkColour);
    }
}

void ChannelList::RepaintSelection()
{
    painter_.PaintRowColors();
    if (!rememberedRows_.empty()) {
        for (int row : rememberedRows_)
            grid_->SetIsSelected(row, true);
        rememberedRows_.clear();
    }
    for (int n = 0; n < grid_->SelectedRows(); ++n) {
        const int row = grid_->SelectedRow(n);
        grid_->SetCellRangeProperty(kGridCellBackColor, row, 0, row, grid_->Cols() - 1, kSelectedRowColour);
    }
}

void ChannelList::RefreshZoneMarks()
{
    const int previous = markedPri1_;
    markedPri1_ = GetPri1Channel(image_);
    RepaintRow(previous);
    RepaintRow(markedPri1_);
}

void ChannelList::MoveToFirstCell()
{
    if (channelCount_ > 0) {
        grid_->SetRow(kFixedRows);
        grid_->SetCol(grid_->FixedCols());
        grid_->SetTopRow(kFixedRows);
        grid_->SetLeftCol(grid_->FixedCols());
    }
    grid_->setFocus();
}

// --- Keys, mouse and cell actions ------------------------------------------------------------------------

int ChannelList::CurrentChannel() const
{
    return grid_->Row() - kFixedRows;
}

std::vector<int> ChannelList::SelectedChannels() const
{
    std::vector<int> channels;
    const int current = CurrentChannel();
    if (current < 0 || current >= channelCount_)
        return channels;
    // A selection that left the current row behind no longer stands; the current row alone does.
    if (!grid_->IsSelected(current + kFixedRows))
        return {current};
    for (int n = 0; n < grid_->SelectedRows(); ++n)
        if (const int channel = grid_->SelectedRow(n) - kFixedRows; channel >= 0 && channel < channelCount_)
            channels.push_back(channel);
    return channels;
}

bool ChannelList::IsCellEditable(int channel, int column) const
{
    if (channel < 0 || channel >= channelCount_)
        return false;
    if (column == kColListNo)
        return true;
    return rows_->Row(channel)->IsPresent() && painter_.CellFlag(channel, column) == 1;
}

void ChannelList::RunCellAction(int trigger)
{
    const int column = grid_->Col();
    const int channel = CurrentChannel();
    if (column < 0 || column >= kConvGridColumnCount || !IsCellEditable(channel, column))
        return;
    switch (ActionOf(ColumnOf(column), trigger)) {
    case kActionTogglePresence:
        if (column == kColListNo) {
            for (int selected : SelectedChannels())
                rows_->CycleCell(selected, kColListNo, rows_->GetCellText(kColListNo, selected));
            RepaintAllRows();
        }
        break;
    case kActionEdit:
    case kActionGridCombo:
        grid_->EditCell();
        break;
    case kActionCycle:
    case kActionCycleTick:
        CycleSelected(column);
        break;
    case kActionPopup:
        OpenCellPopup(channel, column);
        break;
    default:
        break;
    }
}

void ChannelList::CycleSelected(int column)
{
    for (int channel : SelectedChannels()) {
        if (!IsCellEditable(channel, column))
            continue;
        rows_->CycleCell(channel, column, painter_.GetCellText(channel, column));
        RepaintRow(channel);
    }
    RepaintSelection();
}

bool ChannelList::HandleGridKey(QKeyEvent& event)
{
    if (grid_->EditWindow() != 0)
        return false;
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event.key()) {
    case Qt::Key_Space:
        if (!plain)
            return false;
        RunCellAction(kTriggerSpace);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!plain)
            return false;
        RunCellAction(kTriggerEnter);
        return true;
    case Qt::Key_F3:
        if (const int column = grid_->Col(); plain &&
                                             (column == kColDecodeTone || column == kColEncodeTone) &&
                                             IsCellEditable(CurrentChannel(), column)) {
            if (rows_->ToggleDcsPolarity(CurrentChannel(), column)) {
                RepaintRow(CurrentChannel());
                RepaintSelection();
            }
        }
        return plain;
    case Qt::Key_F2:
    case Qt::Key_F4:
        if (!plain || host_ == nullptr)
            return false;
        if (event.key() == Qt::Key_F2)
            host_->SelectNextZone();
        else
            host_->SelectPreviousZone();
        return true;
    case Qt::Key_F9:
        return RunHexViewOnShiftF9(event, image_);
    default:
        return false;
    }
}

bool ChannelList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress)
        return HandleGridKey(*static_cast<QKeyEvent*>(event));
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        RunCellAction(kTriggerDoubleClick);
        return true;
    }
    return HPainBaseDlg::eventFilter(watched, event);
}

// --- In-cell editing -------------------------------------------------------------------------------------

void ChannelList::ConnectGridEvents()
{
    grid_->events.beforeEdit = [this](int, int, bool&) { grid_->SetComboList(""); };
    grid_->events.startEdit = [this](int row, int column, bool& cancel) {
        cancel = !PrepareCellEdit(row, column);
    };
    grid_->events.keyPressEdit = [this](int, int column, int& key) {
        std::string text = grid_->EditText();
        const std::string before = text;
        key = FilterCellKey(column, key, grid_->EditSelStart(), text);
        if (text != before) {
            grid_->SetEditText(text);
            grid_->SetEditSelStart(static_cast<int>(text.size()));
            grid_->SetEditSelLength(0);
        }
    };
    grid_->events.afterEdit = [this](int row, int column) { FinishCellEdit(row, column); };
    grid_->events.startDrag = [this](int&) {
        rememberedRows_.clear();
        for (int n = 0; n < grid_->SelectedRows(); ++n)
            rememberedRows_.push_back(grid_->SelectedRow(n));
    };
    grid_->events.completeDrag = [this](int&) {
        if (rememberedRows_.size() <= 1)
            rememberedRows_.clear();
    };
    grid_->events.selChange = [this] { RepaintSelection(); };
}

std::vector<ST_DISPDATA> ChannelList::ComboChoices(int channel, int column)
{
    std::vector<ST_DISPDATA> list = rows_->CellList(column, channel);
    if (column == kAutoScanColumn) {
        if (IsOneGroupMode(image_))
            DropValues(list, {kAutoScanScan});
        if (ScanGroupCountOf(image_) <= 1)
            DropValues(list, {kAutoScanGroupScan});
    } else if (column == kLockOutColumn) {
        const bool mobile = GetProductType(image_) == 0;
        const bool older = mobile ? CompareFirmwareVersion(image_, 14, 4, 0) < 0
                                  : CompareFirmwareVersion(image_, 13, 4, 0) < 0;
        if (older)
            DropValues(list, {kLockOutInverted});
    } else if (column == kSignalingTypeColumn) {
        const int unit = OptionUnitCode(image_);
        DropValues(list, {kSignalingMsk});
        if (unit != 133 && unit != 134 && unit != 135)
            DropValues(list, {kSignalingOptionUnit});
    }
    return list;
}

bool ChannelList::PrepareCellEdit(int row, int column)
{
    const int channel = row - kFixedRows;
    if (column < 0 || column >= kConvGridColumnCount || !IsCellEditable(channel, column))
        return false;
    const ConvGridColumnRow& columnRow = ColumnOf(column);
    if (columnRow.kind == kCellTextEdit) {
        grid_->SetEditMaxLength(columnRow.maxEditLength);
        grid_->SetEditSelStart(-1);
        if (column == kColTxFrequency && rows_->GetCellText(column, channel) == BlankFrequencyText) {
            rows_->CycleCell(channel, column, BlankFrequencyText); // switches transmit on
            RepaintRow(channel);
        }
    } else if (columnRow.kind == kCellCombo) {
        const std::vector<ST_DISPDATA> choices = ComboChoices(channel, column);
        SetGridComboList(choices.data(), *grid_);
    } else {
        return false;
    }
    grid_->SetEditBackColor(kEditBackColour);
    return true;
}

void ChannelList::FinishCellEdit(int row, int column)
{
    const int channel = row - kFixedRows;
    if (channel < 0 || channel >= channelCount_)
        return;
    const int traxBefore = rows_->Row(channel)->GetTrax();
    rows_->SetCellText(column, channel, grid_->TextMatrix(row, column));
    RepaintRow(channel);
    RepaintSelection();
    if (column == kTraxColumn)
        OpenTraxFollowUp(channel, traxBefore);
}

// --- Popups ----------------------------------------------------------------------------------------------

// Every popup that edits the record works on a copy of the image, which only the popup's OK keeps.
void ChannelList::OpenCellPopup(int channel, int column)
{
    if (!IsCellEditable(channel, column))
        return;
    switch (column) {
    case kTraxColumn:
        PickTrax(channel);
        break;
    case kColSignalingSystem:
        if (rows_->Row(channel)->GetSignalingType() != kSignalingNone) {
            std::vector<ST_DISPDATA> list;
            BuildSignalingSystemList(list, channel, *rows_, true);
            PickFromList(channel, column, "Signaling", std::move(list));
        }
        break;
    case kColAnnounceNumber:
        if (rows_->GetCellText(kAnnounceTypeColumn, channel) != AnnounceTypeOptions[0].text) {
            std::vector<ST_DISPDATA> list;
            BuildAnnounceNumberList(list, *rows_, channel);
            PickFromList(channel, column, "Announce", std::move(list));
        }
        break;
    case kColDecodeTone:
    case kColEncodeTone:
        OpenSubAudioPopup(channel, column == kColDecodeTone ? kSubAudioDecode : kSubAudioEncode);
        break;
    case kColScanGroup:
    case kColVox:
    case kColEncryption:
        OpenListPopup(channel, column);
        break;
    case kColTot:
        RunOnImageCopy(channel, [&](RadioImage& copy) {
            return CCHSetupTOT(copy.data(), channel, this).DoModal() == kIdOk;
        });
        break;
    case kColAni:
        OpenAniPopup(channel);
        break;
    default:
        break;
    }
    grid_->setFocus();
}

bool ChannelList::RunOnImageCopy(int channel, const std::function<bool(RadioImage& copy)>& popup)
{
    auto copy = std::make_unique<RadioImage>();
    std::copy_n(image_, copy->size(), copy->begin());
    if (!popup(*copy))
        return false;
    std::copy_n(copy->begin(), copy->size(), image_);
    RepaintRow(channel);
    RepaintSelection();
    return true;
}

void ChannelList::OpenSubAudioPopup(int channel, int side)
{
    if (GetSubAudioKind(image_, channel, side) == kToneNone)
        return;
    RunOnImageCopy(channel, [&](RadioImage& copy) {
        return CChSetupSubAudio(copy, channel, side, this).DoModal() == kIdOk;
    });
}

void ChannelList::OpenListPopup(int channel, int column)
{
    if (column == kColEncryption) {
        // Encryption belongs to the option unit on these radios and channels.
        if (HasNoEncryption(image_) || rows_->Row(channel)->GetSignalingType() == kSignalingOptionUnit)
            return;
    }
    const int kind = column == kColScanGroup ? CChSetupPopup::kScanGroup
                     : column == kColVox     ? CChSetupPopup::kVox
                                             : CChSetupPopup::kEncryption;
    RunOnImageCopy(channel, [&](RadioImage& copy) {
        return CChSetupPopup(copy, channel, kind, this).DoModal() == kIdOk;
    });
}

// "ANI Setting" keeps the ANI popup's choices and then opens the follow-up dialog of the ANI type on a
// fresh copy, which only its own OK keeps.
void ChannelList::OpenAniPopup(int channel)
{
    int result = kIdCancel;
    RunOnImageCopy(channel, [&](RadioImage& copy) {
        result = CCHSetupANI(copy.data(), channel, this).DoModal();
        return result == kIdOk ||
               (result >= kAniSettingResult && result <= kAniSettingResult + kAniTypeMdc1200);
    });
    if (result == kAniSettingResult + kAniTypeDtmf) {
        RunOnImageCopy(channel,
                       [&](RadioImage& copy) { return RunDtmfAniDialog(copy.data(), this) == kIdOk; });
    } else if (result == kAniSettingResult + kAniTypeMdc1200) {
        const int call = GetChannelItem(channel, kChannelMdc1200Ani, image_);
        RunOnImageCopy(channel, [&](RadioImage& copy) {
            return CMDC1200ANISettingDlg(copy, call, this).DoModal() == kIdOk;
        });
    }
}

void ChannelList::PickTrax(int channel)
{
    const std::vector<ST_DISPDATA> list = {{kTraxOff, TranslateFixedText("Disable"), ""},
                                           {kTraxDcs, GetOptionText(TraxOptions, kTraxDcs), ""},
                                           {kTraxMdc, "MDC1200", ""},
                                           {kOptionTableEnd, "", ""}};
    const int current = FindOptionIndexByText(TraxOptions, rows_->GetCellText(kTraxColumn, channel));
    const int initial =
        std::max(0, FindOptionIndex(list.data(), current >= 0 ? TraxOptions[current].value : 0));
    int chosen = initial;
    if (RunPopupDlg(chosen, "TRAX", list.data(), initial, 0) != kIdOk || chosen == initial)
        return;
    const int traxBefore = rows_->Row(channel)->GetTrax();
    rows_->Row(channel)->SetTrax(list[chosen].value);
    RepaintRow(channel);
    RepaintSelection();
    OpenTraxFollowUp(channel, traxBefore);
}

// A TRAX mode newly chosen asks at once for what it needs: the DCS code of the side the transponder
// decodes on (the encode side when it only transmits), or the MDC1200 ANI.
void ChannelList::OpenTraxFollowUp(int channel, int traxBefore)
{
    const int trax = rows_->Row(channel)->GetTrax();
    if (trax == traxBefore)
        return;
    if (trax == kTraxDcs)
        OpenSubAudioPopup(channel,
                          GetTraxMode(image_) == kTraxTransmitOnly ? kSubAudioEncode : kSubAudioDecode);
    else if (trax == kTraxMdc)
        OpenAniPopup(channel);
}

// The picker lists the row's own values; the choice is written as the cell text it shows.
void ChannelList::PickFromList(int channel, int column, const std::string& title,
                               std::vector<ST_DISPDATA> list)
{
    std::vector<ST_DISPDATA> shown = rows_->CellList(column, channel);
    const int initial = std::max(0, FindOptionIndexByText(shown.data(), rows_->GetCellText(column, channel)));
    const int textId = MakeTextId(0, kTemplateId, kGridId);
    const std::string caption =
        LocalizeText(title, textId) + " " + LocalizeText(ColumnOf(column).lowerHeader, textId);
    int chosen = initial;
    if (RunPopupDlg(chosen, caption, list.data(), initial, 0) != kIdOk || chosen < 0 ||
        chosen >= static_cast<int>(shown.size()) - 1)
        return;
    rows_->SetCellText(column, channel, shown[chosen].text);
    RepaintRow(channel);
    RepaintSelection();
}

// --- Commands --------------------------------------------------------------------------------------------

bool ChannelList::IsRowHeaderSelected()
{
    return grid_->hasFocus() && grid_->Col() == kColListNo;
}

bool ChannelList::IsPaneCommandEnabled(int commandId)
{
    if (!grid_->hasFocus() || rows_ == nullptr)
        return false;
    const int channel = CurrentChannel();
    switch (commandId) {
    case kCmdEditCopy:
    case kCmdEditPaste:
        return channel >= 0;
    case kCmdChannelCopy:
    case kCmdChannelCut:
    case kCmdChannelInsert:
    case kCmdChannelNew:
        return IsRowHeaderSelected() && channel >= 0;
    case kCmdChannelPaste:
        return IsRowHeaderSelected() && channel >= 0 && ChannelClipboard().Count() > 0;
    case kCmdSetPri1:
    case kCmdCancelPri1: {
        if (!IsRowHeaderSelected() || channel < 0 || grid_->SelectedRows() > 1)
            return false;
        const bool isPri1 = GetPri1Channel(image_) == channel;
        return commandId == kCmdCancelPri1 ? isPri1 : !isPri1 && IsChannelInAnyGroup(image_, channel);
    }
    default:
        return false;
    }
}

bool ChannelList::RunPaneCommand(int commandId)
{
    if (!IsPaneCommandEnabled(commandId))
        return false;
    switch (commandId) {
    case kCmdEditCopy:
        if (IsRowHeaderSelected())
            RunRecordCommand(kCmdChannelCopy);
        else
            CopyCell();
        return true;
    case kCmdEditPaste:
        if (IsRowHeaderSelected())
            RunRecordCommand(kCmdChannelPaste);
        else
            PasteCells();
        return true;
    case kCmdSetPri1:
        SetPriorityChannel(true, CurrentChannel(), image_);
        RefreshZoneMarks();
        return true;
    case kCmdCancelPri1:
        SetPriorityChannel(true, kNoListChannel, image_);
        RefreshZoneMarks();
        return true;
    default:
        RunRecordCommand(commandId);
        return true;
    }
}

void ChannelList::RunRecordCommand(int commandId)
{
    const std::vector<int> channels = SelectedChannels();
    if (channels.empty())
        return;
    const int count = static_cast<int>(channels.size());
    switch (commandId) {
    case kCmdChannelCopy:
        CopyChannelRecords(count, channels.data(), image_);
        return; // nothing changed
    case kCmdChannelPaste:
        PasteChannelRecords(channels.data(), image_, count);
        break;
    case kCmdChannelCut:
        CutChannelRecords(count, channels.data(), image_);
        break;
    case kCmdChannelInsert:
        InsertCopiedChannelRecords(image_, channels.front());
        break;
    case kCmdChannelNew:
        InsertNewChannelRecord(image_, channels.front());
        break;
    default:
        return;
    }
    AfterRecordChange();
}

void ChannelList::AfterRecordChange()
{
    RepaintAllRows();
    grid_->viewport()->update();
}

void ChannelList::CopyCell()
{
    const int column = grid_->Col();
    const int channel = CurrentChannel();
    const std::string text = painter_.GetCellText(channel, column);
    const ConvGridColumnRow& columnRow = ColumnOf(column);
    CopyTextToClipboard(columnRow.kind == kCellTick
                            ? CheckMarkCellToClip(columnRow.options, rows_->GetCellText(column, channel))
                            : text);
}

void ChannelList::PasteCells()
{
    const std::string text = GetClipboardText();
    const int column = grid_->Col();
    bool changed = false;
    for (int channel : SelectedChannels())
        if (IsCellEditable(channel, column) && PasteIntoCell(channel, column, text))
            changed = true;
    if (changed)
        RepaintSelection();
}

// A text column takes the text when every character passes the key filter; a tick column only "-" or "v";
// any other column only a value its cell offers.
bool ChannelList::PasteIntoCell(int channel, int column, const std::string& text)
{
    const ConvGridColumnRow& columnRow = ColumnOf(column);
    std::string value;
    if (columnRow.kind == kCellTextEdit && !(column == kColTxFrequency && text == BlankFrequencyText)) {
        std::string typed;
        for (std::size_t at = 0; at < text.size(); ++at) {
            const std::string before = typed;
            const int accepted = FilterCellKey(column, static_cast<unsigned char>(text[at]),
                                               static_cast<int>(typed.size()), typed);
            if (accepted != 0) {
                typed += static_cast<char>(accepted);
                continue;
            }
            // A tone prefix letter puts the whole prefix in; the pasted rest of that prefix is skipped.
            if (typed == before || text.compare(at, typed.size(), typed) != 0)
                return false;
            at += typed.size() - 1;
        }
        value = typed;
    } else if (columnRow.kind == kCellTick) {
        const int row = CheckMarkClipToRow(columnRow.options, text);
        if (row < 0)
            return false;
        value = columnRow.options[row].text;
    } else if (column == kColTxFrequency || rows_->IsValidCellText(text, column, channel)) {
        value = text;
    } else {
        return false;
    }
    painter_.SetCellText(column, channel, value);
    rows_->SetCellText(column, channel, value);
    RepaintRow(channel);
    return true;
}

// --- Printing ----------------------------------------------------------------------------------------------

void ChannelList::CreateWindowForPrint()
{
    if (HPainBaseDlg::TemplateId() == 0) // a pane on screen already shows the image
        Create(kTemplateId, PrintParentWindow());
}

std::string& ChannelList::GetHtmlCache()
{
    static std::string cache;
    return cache;
}

bool& ChannelList::GetHtmlCacheValid()
{
    static bool valid = false;
    return CacheValidFlag(valid);
}

bool ChannelList::IsColumnPrintable(int column) const
{
    return !grid_->ColHidden(column) && !IsItemHidden(column);
}

std::string ChannelList::BuildHtml(const Byte* /*image*/)
{
    // The grid shows the pane's own image, the one the print document prints.
    std::vector<int> present;
    for (int channel = 0; channel < channelCount_; ++channel)
        if (rows_->Row(channel)->IsPresent())
            present.push_back(channel);
    std::vector<bool> printable(kConvGridColumnCount);
    for (int column = 0; column < kConvGridColumnCount; ++column)
        printable[column] = IsColumnPrintable(column);
    const ChannelPrintView view(*grid_, std::move(present), std::move(printable));
    return RenderTable(view, 0, view.Rows() - view.FixedRows(), true);
}

std::string ChannelList::RenderHeaderRow(const PrintGridView& grid)
{
    std::vector<int> columns;
    for (int column = 0; column < grid.Cols(); ++column)
        if (!grid.ColHidden(column))
            columns.push_back(column);
    const auto upper = [&](int column) { return grid.CellText(0, column); };
    const auto lower = [&](int column) { return grid.CellText(1, column); };
    const auto spansBothRows = [&](int column) { return upper(column) == lower(column); };

    std::string out;
    std::vector<bool> hasLowerCell(columns.size(), true);
    {
        HtmlTag tr(out, "tr");
        for (std::size_t first = 0; first < columns.size();) {
            std::size_t end = first + 1;
            while (end < columns.size() && upper(columns[end]) == upper(columns[first]))
                ++end;
            const bool bothRows = std::all_of(columns.begin() + first, columns.begin() + end, spansBothRows);
            std::string attributes;
            if (end - first > 1)
                attributes = "colspan=\"" + std::to_string(end - first) + "\"";
            if (bothRows) {
                attributes += (attributes.empty() ? "" : " ") + std::string("rowspan=\"2\"");
                std::fill(hasLowerCell.begin() + first, hasLowerCell.begin() + end, false);
            }
            HtmlTag th(out, "th", attributes);
            out += TextToHtml(upper(columns[first]));
            first = end;
        }
    }
    {
        HtmlTag tr(out, "tr");
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (!hasLowerCell[i])
                continue;
            HtmlTag th(out, "th");
            out += TextToHtml(lower(columns[i]));
        }
    }
    return out;
}
