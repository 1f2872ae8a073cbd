#include "zone/ui/ScanSettingDlg.h"

#include "app/ui/CommandIds.h"
#include "app/ui/GridDialogMenus.h"
#include "app/ui/MenuBuilder.h"
#include "core/ProgramGlobals.h"
#include "image/ModelIdentification.h"
#include "platform/ui/CVSFlexGrid.h"
#include "settings/hardware/ui/PageTables.h"
#include "share/HtmlText.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/GridSupport.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PrintWindows.h"
#include "zone/ScanGridText.h"
#include "zone/ScanOptions.h"
#include "zone/ui/ScanHiddenCombos.h"

#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {

const char* const kSection = "ScanSetting";
constexpr unsigned kPlacementFlags = kPlacementPosition | kPlacementSize;
constexpr int kMinimumWidth = 800;
constexpr int kMinimumHeight = 600;
constexpr int kPrintTickColumns[] = {
    kScanColTalkBack, kScanColPri1, kScanColPri2, kScanColGroupScan, kScanColBeep, kScanColEdit, -1};

constexpr ControlRow kControls[] = {
    {kIdcScanSettingTypeLabel, ControlKind::Label, "Scan Setting Type", 0, 0, kNoGroup},
    {kIdcScanSettingType, ControlKind::Combo, "", 0, 1, kNoGroup},
    {kIdcScanGrid, ControlKind::Grid, "", 1, 0, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", 2, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 2, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 2, 2, kNoGroup},
};

// The hidden "Scan Setting Type" choice: every group on its own, or one set for all.
ST_DISPDATA ScanSettingTypeOptions[] = {
    {0, "Individual", {}}, {1, "Identical", {}}, {kOptionTableEnd, {}, {}}};

// Text ids (0, 600, n) under which the grid localises its copies of the option tables.
constexpr int kGroupScanLabelTextId = 3301;
constexpr int kScanTypeTextId = 3302;
constexpr int kPriCheckTextId = 3303;
constexpr int kRevertTextId = 3304;
constexpr int kDisplayTextId = 3305;
constexpr int kResumeTextId = 3306;
constexpr int kGroupNameTextId = 3307;
constexpr int kChannelNameTextId = 3308;

constexpr int kServiceAccessLevels[] = {1, 2}; // Engineer and Manufacture Mode offer Vote

int RowIndex(int row)
{
    return row - kScanGridFixedRows;
}

} // namespace

CScanSettingDlg::CScanSettingDlg(Byte* image, QWidget* parent)
    : TableDialog(kDialogId, kControls, EnterKey::NeverCloses, parent),
      PrintableScreen(kDialogId, nullptr, nullptr), image_(image), grid_(Controls().GetGrid(kIdcScanGrid)),
      menuBar_(new QMenuBar(this)), surface_(*grid_), groupCount_(ScanGridGroupCount(image))
{
    setWindowTitle(QStringLiteral("Scan Setting (Expert)"));
    setSizeGripEnabled(true);
    if (layout() != nullptr)
        layout()->setMenuBar(menuBar_);
    BuildMenuBar();
    SetUpGrid();
    ConnectGridEvents();
}

CScanSettingDlg::~CScanSettingDlg() = default;

// The shared tables are localised in place, as every grid page does; the resume times are the grid's own
// copy, localised row by row.
void CScanSettingDlg::LocalizeTables()
{
    const std::pair<ST_DISPDATA*, int> tables[] = {
        {ScanTypeOptions, kScanTypeTextId},       {PriCheckTimeOptions, kPriCheckTextId},
        {ScanRevertShortOptions, kRevertTextId},  {ScanDisplayOptions, kDisplayTextId},
        {ScanGroupNameOptions, kGroupNameTextId}, {ScanChannelNameOptions, kChannelNameTextId},
    };
    for (const auto& [table, textId] : tables) {
        SaveOriginalTexts(table);
        LocalizeTable(table, MakeTextId(0, kDialogId, textId));
    }
    resumeTable_ = ScanResumeTimeOptions();
    for (ST_DISPDATA& row : resumeTable_)
        if (row.value != kOptionTableEnd)
            row.text = LocalizeText(row.text, MakeTextId(0, kDialogId, kResumeTextId));
}

ScanGridLists CScanSettingDlg::BuildLists() const
{
    ScanGridLists lists;
    const bool service =
        std::ranges::find(kServiceAccessLevels, g_accessLevel) != std::end(kServiceAccessLevels);
    lists.scanType = OptionRows(ScanTypeOptions);
    if (!service)
        std::erase_if(lists.scanType, [](const ST_DISPDATA& row) { return row.value == kScanTypeVote; });
    const ScanRadioTraits radio = ReadScanRadioTraits(image_);
    lists.priCheck = ShownRows(PriCheckTimeOptions, PriCheckTimeRowsShown());
    lists.revert = ShownRows(ScanRevertShortOptions, RevertRowsShown(ScanRevertList::Short, radio));
    lists.display = ShownRows(ScanDisplayOptions, ScanDisplayRowsShown(radio));
    lists.resumeTime = OptionRows(resumeTable_.data());
    lists.scanTypeTable = ScanTypeOptions;
    lists.priCheckTable = PriCheckTimeOptions;
    lists.revertTable = ScanRevertShortOptions;
    lists.displayTable = ScanDisplayOptions;
    return lists;
}

void CScanSettingDlg::SetUpGrid()
{
    grid_->SetRedraw(false);
    grid_->SetCols(kScanGridCols);
    grid_->SetRows(kScanGridRows);
    grid_->SetFixedRows(kScanGridFixedRows);
    grid_->SetFixedCols(0); // the label column is a body column kept in place (189)
    for (int column = 0; column < kScanGridCols; ++column) {
        grid_->SetColAlignment(column, kGridAlignCenterCenter);
        grid_->SetFixedAlignment(column, kGridAlignCenterCenter);
        grid_->SetColWidth(column, ScanGridColumnTable[column].width);
        grid_->SetMergeCol(column, true);
        grid_->SetTextMatrix(0, column, ScanGridColumnTable[column].header0);
        grid_->SetTextMatrix(1, column, ScanGridColumnTable[column].header1);
    }
    for (int column : kScanTickColumns)
        grid_->SetCellRangeProperty(kGridCellPictureAlignment, kScanGridFixedRows, column, kScanGridRows - 1,
                                    column, kGridAlignCenterCenter);
    grid_->SetMergeCells(kGridMergeFixedOnly);
    grid_->SetMergeRow(0, true);
    grid_->SetMergeRow(1, true);
    grid_->SetFrozenCols(1);
    grid_->SetCellRangeProperty(kGridCellBackColor, kScanGridFixedRows, kScanColLabel, kScanGridRows - 1,
                                kScanColLabel, grid_->BackColorFixed());

    LocalizeTables();
    combos_ = std::make_unique<ScanHiddenCombos>(this, image_, ScanRevertShortOptions, ScanGroupNameOptions);
    model_ = std::make_unique<ScanGridModel>(surface_, *combos_, BuildLists(), groupCount_);

    const std::string number = TranslateFixedText("No.");
    for (int group = 0; group < kScanGridGroupRows; ++group)
        grid_->SetTextMatrix(ScanGridRow(group), 0, number + std::to_string(group + 1));
    grid_->SetTextMatrix(kScanGridGroupScanRow, 0,
                         LocalizeText("Grp SC", MakeTextId(0, kDialogId, kGroupScanLabelTextId)));

    ComboControl* type = Controls().GetComboBox(kIdcScanSettingType);
    FillComboFromOptions(type, ScanSettingTypeOptions, 0);
    model_->LoadGrid(image_);
    grid_->SetRedraw(true);
}

void CScanSettingDlg::ConnectGridEvents()
{
    grid_->events.beforeEdit = [this](int, int, bool&) { grid_->SetComboList(""); };
    grid_->events.startEdit = [this](int row, int column, bool& cancel) {
        const int rowIndex = RowIndex(row);
        if (IsScanTickColumn(column) || !model_->IsEditableCell(rowIndex, column)) {
            cancel = true;
            return;
        }
        editStartText_ = grid_->TextMatrix(row, column);
        grid_->SetComboList(MakeComboListText(model_->PrepareChoices(rowIndex, column).data()));
    };
    grid_->events.keyPressEdit = [this](int row, int column, int& key) {
        if (key == kGridKeyBackspace || key == kGridKeyEnter || key == kGridKeyEscape)
            return;
        if (key == kGridKeyTab || IsScanTickColumn(column) || !model_->IsEditableCell(RowIndex(row), column))
            key = 0;
    };
    grid_->events.afterEdit = [this](int row, int column) {
        const int rowIndex = RowIndex(row);
        if (!model_->IsEditableCell(rowIndex, column) || grid_->TextMatrix(row, column) == editStartText_)
            return;
        model_->MarkChanged(rowIndex, column);
        model_->AfterEdit(rowIndex, column);
    };
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
}

void CScanSettingDlg::BuildMenuBar()
{
    QMenu* edit = menuBar_->addMenu(QStringLiteral("&Edit"));
    OnGridDialogInitMenu(edit, *grid_);
    connect(edit, &QMenu::aboutToShow, this, [this, edit] { OnGridDialogInitMenu(edit, *grid_); });
    connect(edit, &QMenu::triggered, this,
            [this](QAction* action) { OnCommand(action->data().toInt(), ControlEvent::Clicked); });
}

std::vector<int> CScanSettingDlg::SelectedRows() const
{
    std::vector<int> rows;
    for (int n = 0; n < grid_->SelectedRows(); ++n)
        rows.push_back(grid_->SelectedRow(n));
    if (rows.empty() && grid_->Row() >= kScanGridFixedRows)
        rows.push_back(grid_->Row());
    return rows;
}

// --- Clipboard --------------------------------------------------------------------------------------------

std::string CScanSettingDlg::GetSelectedRowsText() const
{
    return ::GetSelectedRowsText(*model_, SelectedRows());
}

std::string CScanSettingDlg::GetCellCopyText(int row, int column) const
{
    return ::GetCellCopyText(*model_, row, column);
}

void CScanSettingDlg::PasteRowsText(const std::string& text)
{
    grid_->SetRedraw(false);
    ::PasteRowsText(*model_, text, grid_->Row(), SelectedRows());
    grid_->SetRedraw(true);
}

void CScanSettingDlg::PasteRowText(int row, const std::string& line)
{
    ::PasteRowText(*model_, row, line);
}

bool CScanSettingDlg::PasteCellText(const std::string& text, int column, int row)
{
    return ::PasteCellText(*model_, text, column, row);
}

void CScanSettingDlg::OnEditCopy()
{
    const int column = grid_->Col();
    if (column != kScanColLabel) {
        CopyTextToClipboard(GetCellCopyText(grid_->Row(), column));
        return;
    }
    const std::string text = GetSelectedRowsText();
    if (!text.empty())
        CopyTextToClipboard(text);
}

void CScanSettingDlg::OnEditPaste()
{
    const std::string text = GetClipboardText();
    if (grid_->Col() != kScanColLabel)
        PasteCellText(text, grid_->Col(), grid_->Row());
    else if (!text.empty())
        PasteRowsText(text);
}

void CScanSettingDlg::OnTickAction()
{
    const int column = grid_->Col();
    if (!IsScanTickColumn(column))
        return;
    for (int row : SelectedRows()) {
        const int rowIndex = RowIndex(row);
        if (model_->IsEditableCell(rowIndex, column))
            model_->SetTick(rowIndex, column, !model_->IsTicked(rowIndex, column));
    }
}

// --- Dialog -----------------------------------------------------------------------------------------------

void CScanSettingDlg::OnInitDialog()
{
    if (prepared_)
        return;
    prepared_ = true;
    LocalizeDialog(*this, kControls, kDialogId, 0);
    Controls().ShowDlgItem(kIdcScanSettingTypeLabel, false);
    Controls().ShowDlgItem(kIdcScanSettingType, false);
    Controls().EnableDlgItem(kIdcScanSettingType, false);
    Controls().EnableDlgItem(kHelpButtonId, IsHelpInstalled());
    OnGridDialogInitMenu(GridEditPopup(menuBar_), *grid_);
    LoadGridColumnWidths(*grid_, kSection);
    for (int column = 0; column < kScanGridCols; ++column)
        grid_->SetColHidden(column, false);
    if (IsOneGroupMode(image_)) {
        surface_.SetRangeBackColor(ScanGridRow(0), 0, ScanGridRow(kScanGridGroupRows - 1), kScanGridCols - 1,
                                   kScanGridGrey);
        grid_->SetRow(kScanGridGroupScanRow);
        grid_->ShowCell(kScanGridGroupScanRow, 1);
    } else {
        grid_->SetRow(ScanGridRow(0));
    }
    grid_->SetCol(1);
    resize(std::max(width(), kMinimumWidth), std::max(height(), kMinimumHeight));
    QRect rect = frameGeometry();
    const QRect opened = rect;
    LoadWindowPlacement(kSection, rect, kPlacementFlags, kMinimumWidth, kMinimumHeight);
    if (rect != opened) {
        move(rect.topLeft());
        resize(rect.size() - (opened.size() - size()));
    }
    InitGridDialogFrame(*this, frame_);
    frame_.initial = QSize(kMinimumWidth, kMinimumHeight);
}

void CScanSettingDlg::OnOK()
{
    model_->SaveToImage(image_);
    EndDialog(kIdOk);
}

void CScanSettingDlg::OnCommand(int controlId, ControlEvent event)
{
    if (event != ControlEvent::Clicked)
        return;
    if (controlId == kHelpButtonId)
        ShowFormHelp(this, Controls(), kDialogId, 0);
    else if (controlId == kCmdEditCopy)
        OnEditCopy();
    else if (controlId == kCmdEditPaste)
        OnEditPaste();
}

// Ctrl+C and Ctrl+Insert copy, Ctrl+V and Shift+Insert paste, only while the grid has the focus; the table's
// cut, undo and other keys do nothing here.
bool CScanSettingDlg::TranslateAccelerator(QKeyEvent* event, bool gridHasFocus)
{
    const auto modifiers = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const int key = event->key();
    const bool ctrl = modifiers == Qt::ControlModifier;
    const bool shift = modifiers == Qt::ShiftModifier;
    if ((ctrl && key == Qt::Key_C) || (ctrl && key == Qt::Key_Insert)) {
        if (gridHasFocus)
            OnEditCopy();
        return true;
    }
    if ((ctrl && key == Qt::Key_V) || (shift && key == Qt::Key_Insert)) {
        if (gridHasFocus)
            OnEditPaste();
        return true;
    }
    return (ctrl && (key == Qt::Key_X || key == Qt::Key_Z || key == Qt::Key_Y || key == Qt::Key_T)) ||
           (shift && key == Qt::Key_Delete) || (modifiers == Qt::AltModifier && key == Qt::Key_Backspace);
}

bool CScanSettingDlg::PreTranslateMessage(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        OnHelpInfo();
        return true;
    }
    return TranslateAccelerator(event, false);
}

// The grid's topics are per column; any other control has its own, else the form's.
void CScanSettingDlg::OnHelpInfo()
{
    if (!grid_->hasFocus() && grid_->EditWindow() == 0) {
        ShowContextHelp(kDialogId, this, Controls(), kControls);
        return;
    }
    ShowHelpTopicOr(this, MakeTextId(grid_->Col(), kDialogId, kIdcScanGrid), MakeTextId(0, kDialogId, 0));
}

bool CScanSettingDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress && grid_->EditWindow() == 0) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            OnHelpInfo();
            return true;
        }
        if (TranslateAccelerator(key, true))
            return true;
        const bool action =
            key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        if (key->modifiers() == Qt::NoModifier && action && IsScanTickColumn(grid_->Col())) {
            OnTickAction();
            return true;
        }
    }
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        IsScanTickColumn(grid_->Col())) {
        OnTickAction();
        return true;
    }
    if (watched == grid_ && event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        const bool keyboard = menuEvent->reason() == QContextMenuEvent::Keyboard;
        const int command = OnGridContextMenu(this, *grid_, keyboard ? -1 : menuEvent->globalPos().x(),
                                              keyboard ? -1 : menuEvent->globalPos().y(),
                                              [this](QMenu* menu) { OnGridDialogInitMenu(menu, *grid_); });
        OnCommand(command, ControlEvent::Clicked);
        return true;
    }
    return TableDialog::eventFilter(watched, event);
}

void CScanSettingDlg::done(int result)
{
    SaveGridColumnWidths(*grid_, kSection);
    SaveWindowPlacement(kSection, this, kPlacementFlags);
    TableDialog::done(result);
}

void CScanSettingDlg::showEvent(QShowEvent* event)
{
    TableDialog::showEvent(event);
    OnGridDialogGetMinMaxInfo(*this, frame_);
}

void CScanSettingDlg::resizeEvent(QResizeEvent* event)
{
    TableDialog::resizeEvent(event);
    OnGridDialogSize(*this, frame_);
}

// --- Printing ---------------------------------------------------------------------------------------------

std::string& CScanSettingDlg::GetHtmlCache()
{
    static std::string cache;
    return cache;
}

bool& CScanSettingDlg::GetHtmlCacheValid()
{
    static bool valid = false;
    return CacheValidFlag(valid);
}

void CScanSettingDlg::CreateWindowForPrint()
{
    OnInitDialog();
}

// Each call prints the next 40 rows under the two header rows; the first also prints the caption. Printing
// turns the tick cells of this instance into "v" and "-", so the print list builds its own.
std::string CScanSettingDlg::GetHtml(const Byte* /*image*/, bool* more, bool createWindow)
{
    std::string out;
    if (createWindow) {
        CreateWindowForPrint();
        printPage_ = 0;
        HtmlTag table(out, "table", "width=\"100%\"");
        {
            HtmlTag colgroup(out, "colgroup", "span=\"1\"");
        }
        HtmlTag tr(out, "tr");
        HtmlTag th(out, "th", "colspan=\"1\"");
        out += EscapeHtml("[" + windowTitle().toStdString() + "]");
    }
    if (printPage_ == 0) {
        SetCheckColumnPrintTexts(*grid_, kScanGridFixedRows, kPrintTickColumns);
        // Rows of groups the radio does not have hold no ticks; they print blank, not as ticks set.
        for (int rowIndex = 0; rowIndex < kScanGridGroupRows; ++rowIndex)
            if (!model_->IsValidRow(rowIndex))
                for (int column : kScanTickColumns)
                    grid_->SetTextMatrix(ScanGridRow(rowIndex), column, "");
    }
    const ScanPrintSlice slice = ScanPrintPage(printPage_, grid_->Rows() - kScanGridFixedRows);
    out += RenderTable(surface_, slice.firstRow, slice.rowCount, true);
    ++printPage_;
    if (more != nullptr)
        *more = slice.more;
    return out;
}

std::string CScanSettingDlg::BuildHtml(const Byte* image)
{
    std::string out;
    bool more = true;
    for (bool first = true; more; first = false) {
        more = false;
        out += GetHtml(image, &more, first);
    }
    return out;
}

std::string CScanSettingDlg::RenderHeaderRow(const PrintGridView& grid)
{
    return RenderScanHeaderRows(grid);
}

const PageTables& ScanSettingTables()
{
    static const PageTables tables{
        .name = "ScanSetting", .formId = kScanSettingFormId, .controls = kControls};
    return tables;
}

std::unique_ptr<TableDialog> CreateScanSettingDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CScanSettingDlg>(image, parent);
}
