/*
 * Shows the scan items of the groups and of group scan in one grid, and hands the person's edits,
 * ticks, copies and pastes to a ScanGridModel that holds the rules. The constructor runs
 * SetUpGrid, which lays out the grid, localises the option tables, builds the hidden combos and
 * the model on them, and then loads the image into the cells. The grid calls back with its own row
 * numbers, which count the header rows, while the model's edit methods take rows without them;
 * RowIndex converts. OK has the model save to the image. Printing walks the same grid with a page
 * counter that lasts between calls.
 */
#include "zone/ui/ScanSettingDlg.h"

#include "core/ProgramGlobals.h"
#include "frame/ui/GridDialogMenus.h"
#include "frame/ui/MenuBuilder.h"
#include "frame/ui/PageTables.h"
#include "image/ModelIdentification.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/GridColumnRestriction.h"
#include "share/HtmlText.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"
#include "zone/ScanGridText.h"
#include "zone/ScanOptions.h"
#include "zone/ui/ScanHiddenCombos.h"

#include <QMenu>

#include <algorithm>

namespace {

// SetUpGrid looks up the Scan Setting Type combo by id and fills it, so its row has to stay in
// this table although it is hidden.
constexpr ControlRow kScanSettingDlgControls[] = {
    Hidden({kIdcScanSettingTypeLabel, ControlKind::Label, "Scan Setting Type", 0, 0, kNoGroup}),
    Hidden({kIdcScanSettingType, ControlKind::Combo, "", 0, 1, kNoGroup}),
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

// When the grid's cells take an entry and what its rules make of its list columns' choices; every column
// shows.
constexpr GridColumnRules kScanGridColumnRules{.restrictions = {},
                                               .hidingCodes = 0,
                                               .ruleCodes = 0,
                                               .ruleGates = &ScanGridColumnGates,
                                               .choiceVariants = &ScanGridChoiceVariants};

// The first row under the headers becomes model row 0. Header rows come out negative, and nothing
// is checked here.
int RowIndex(int row)
{
    return row - kScanGridFixedRows;
}

} // namespace

// The group count is read from the image before the body runs, because SetUpGrid passes it to the
// model's constructor.
CScanSettingDlg::CScanSettingDlg(Byte* image, QWidget* parent)
    : GridDialogOf(kDialogId, kScanSettingDlgControls, kIdcScanGrid, QStringLiteral("Scan Setting (Expert)"),
                   parent),
      image_(image), surface_(*grid_), groupCount_(ScanGridGroupCount(image))
{
    SetUpGrid();
}

// Defined here because the header only forward-declares ScanHiddenCombos, and destroying the
// unique_ptr needs the complete type.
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
        // The original texts have to be saved first, since LocalizeTable overwrites the rows.
        SaveOriginalTexts(table);
        LocalizeTable(table, MakeTextId(0, kDialogId, textId));
    }
    // A fresh copy each time, so the loop translates the table's own texts and not ones it has
    // already translated. The end row is skipped because it just closes the table.
    resumeTable_ = ScanResumeTimeOptions();
    for (ST_DISPDATA& row : resumeTable_)
        if (row.value != kOptionTableEnd)
            row.text = LocalizeText(row.text, MakeTextId(0, kDialogId, kResumeTextId));
}

ScanGridLists CScanSettingDlg::BuildLists() const
{
    ScanGridLists lists;
    // Vote is offered at the access levels in kScanGridVoteLevels and taken off the list at
    // others. It goes from this dialog's list alone: scanTypeTable below still points to the whole
    // table.
    const bool service =
        std::ranges::find(kScanGridVoteLevels, g_accessLevel) != std::end(kScanGridVoteLevels);
    lists.scanType = OptionRows(ScanTypeOptions);
    if (!service)
        std::erase_if(lists.scanType, [](const ST_DISPDATA& row) { return row.value == kScanTypeVote; });
    const ScanRadioTraits radio = ReadScanRadioTraits(image_);
    // These lists are cut down to the rows that the radio's traits and the row filters let
    // through.
    lists.priCheck = ShownRows(PriCheckTimeOptions, PriCheckTimeRowsShown());
    lists.revert = ShownRows(ScanRevertShortOptions, RevertRowsShown(ScanRevertList::Short, radio));
    lists.display = ShownRows(ScanDisplayOptions, ScanDisplayRowsShown(radio));
    lists.resumeTime = OptionRows(resumeTable_.data());
    // Beside the cut-down choices the model also gets the whole tables, so it can look up a value
    // that is not on offer.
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
    // With no fixed columns, column 0 gets its header look from the back colour set further down.
    grid_->SetFixedCols(0); // the label column is a body column kept in place (189)
    GridController& controller = ControlGrid(
        ScanGridColumnTable,
        {.firstRow = kScanGridFixedRows, .lastRow = kScanGridRows - 1, .rowClipboard = true}, *this);
    controller.SetColumnRules(&kScanGridColumnRules);
    controller.LayOutColumns(kScanGridFixedRows);
    for (int column = 0; column < kScanGridCols; ++column) {
        grid_->SetColAlignment(column, kGridAlignCenterCenter);
        grid_->SetFixedAlignment(column, kGridAlignCenterCenter);
        grid_->SetMergeCol(column, true);
    }
    // Merging is limited to fixed cells, so equal header texts join while equal values in
    // neighbouring groups stay apart.
    grid_->SetMergeCells(kGridMergeFixedOnly);
    grid_->SetMergeRow(0, true);
    grid_->SetMergeRow(1, true);
    grid_->SetCellRangeProperty(kGridCellBackColor, kScanGridFixedRows, kScanColLabel, kScanGridRows - 1,
                                kScanColLabel, grid_->BackColorFixed());

    // Localising comes before the combos and BuildLists, since both take their rows from these
    // tables.
    LocalizeTables();
    combos_ = std::make_unique<ScanHiddenCombos>(this, image_, ScanRevertShortOptions, ScanGroupNameOptions);
    // The model works through the combos, so they are built first. The members are declared in the
    // same order, which destroys the model before the combos it refers to.
    model_ = std::make_unique<ScanGridModel>(surface_, *combos_, BuildLists(), groupCount_);

    const std::string number = TranslateFixedText("No.");
    for (int group = 0; group < kScanGridGroupRows; ++group)
        grid_->SetTextMatrix(ScanGridRow(group), 0, number + std::to_string(group + 1));
    grid_->SetTextMatrix(
        kScanGridGroupScanRow, 0,
        LocalizeText(kScanGridGroupScanLabel, MakeTextId(0, kDialogId, kGroupScanLabelTextId)));

    ComboControl* type = Controls().GetComboBox(kIdcScanSettingType);
    FillComboFromOptions(type, ScanSettingTypeOptions, 0);
    // Loading comes last, when layout, lists and labels are in place, and redraw is still off so
    // that the cells are not painted one by one.
    model_->LoadGrid(image_);
    grid_->SetRedraw(true);
}

// --- The cells' rules --------------------------------------------------------------------------------------

bool CScanSettingDlg::IsCellEditable(int row, int column) const
{
    return model_->IsEditableCell(RowIndex(row), column);
}

// An edit that leaves the text as it was changes nothing.
int CScanSettingDlg::PrepareEdit(int row, int column, int maxLength)
{
    // CommitEdit compares the cell with this text; the column's length limit is passed on
    // unchanged.
    editStartText_ = grid_->TextMatrix(row, column);
    return maxLength;
}

// The column's fixed options are ignored: the model is asked with the row as well, so two rows of
// one column can offer different choices.
std::string CScanSettingDlg::EditList(int row, int column, const ST_DISPDATA* /*options*/) const
{
    return MakeComboListText(model_->PrepareChoices(RowIndex(row), column).data());
}

// Returning 0 drops the key. Backspace, Enter and Escape pass even in a locked cell, Tab is
// dropped in any cell, and other keys pass if the cell is editable.
int CScanSettingDlg::FilterEditKey(int row, int column, int key)
{
    if (key == kGridKeyBackspace || key == kGridKeyEnter || key == kGridKeyEscape)
        return key;
    return key == kGridKeyTab || !IsCellEditable(row, column) ? 0 : key;
}

// The cell is checked again when the edit ends. Opening a list and leaving on the same entry
// returns before MarkChanged, so the cell does not count as changed.
void CScanSettingDlg::CommitEdit(int row, int column)
{
    const int rowIndex = RowIndex(row);
    if (!model_->IsEditableCell(rowIndex, column) || grid_->TextMatrix(row, column) == editStartText_)
        return;
    model_->MarkChanged(rowIndex, column);
    model_->AfterEdit(rowIndex, column);
}

bool CScanSettingDlg::StepCell(int row, int column)
{
    model_->SetTick(RowIndex(row), column, !model_->IsTicked(RowIndex(row), column));
    return true;
}

std::string CScanSettingDlg::CopyText(int row, int column)
{
    // This helper and the one for pasting get the grid's row as it is, without RowIndex.
    return GetCellCopyText(*model_, row, column);
}

void CScanSettingDlg::PasteText(int row, int column, const std::string& text)
{
    PasteCellText(*model_, text, column, row);
}

// --- Dialog -----------------------------------------------------------------------------------------------

// Row-wise Copy and Paste while the label column is current.
void CScanSettingDlg::InitEditMenu(QMenu* menu)
{
    OnGridDialogInitMenu(menu, *grid_);
}

void CScanSettingDlg::OnInitGrid()
{
    for (int column = 0; column < kScanGridCols; ++column)
        grid_->SetColHidden(column, false);
    // In one-group mode the group rows are greyed, label included, and the cursor starts on the
    // group scan row, which ShowCell scrolls into view. Otherwise it starts on the first group.
    if (IsOneGroupMode(image_)) {
        surface_.SetRangeBackColor(ScanGridRow(0), 0, ScanGridRow(kScanGridGroupRows - 1), kScanGridCols - 1,
                                   kScanGridGrey);
        grid_->SetRow(kScanGridGroupScanRow);
        grid_->ShowCell(kScanGridGroupScanRow, 1);
    } else {
        grid_->SetRow(ScanGridRow(0));
    }
    grid_->SetCol(1);
}

void CScanSettingDlg::OnOK()
{
    // Saved before the dialog ends, so the caller finds the image up to date.
    model_->SaveToImage(image_);
    EndDialog(kIdOk);
}

// Besides cut and undo, the table's redo and Ctrl+T do nothing here.
bool CScanSettingDlg::IgnoresTableKey(Qt::KeyboardModifiers modifiers, int key) const
{
    return GridDialog::IgnoresTableKey(modifiers, key) ||
           (modifiers == Qt::ControlModifier && (key == Qt::Key_Y || key == Qt::Key_T));
}

// --- Printing ---------------------------------------------------------------------------------------------

// Each call prints the next 40 rows under the two header rows; the first also prints the caption. Printing
// turns the tick cells of this instance into "v" and "-", so the print list builds its own.
std::string CScanSettingDlg::GetHtml(const Byte* /*image*/, bool* more, bool createWindow)
{
    std::string out;
    if (createWindow) {
        CreateWindowForPrint();
        printPage_ = 0;
        out += RenderPrintCaption();
    }
    // Done once per print run, on the first page; later pages read the cells already turned into
    // text.
    if (printPage_ == 0) {
        Controller().PrepareTicksForPrint();
        // Rows of groups the radio does not have hold no ticks; they print blank, not as ticks set.
        for (int rowIndex = 0; rowIndex < kScanGridGroupRows; ++rowIndex)
            if (!model_->IsValidRow(rowIndex))
                for (int column : kScanTickColumns)
                    grid_->SetTextMatrix(ScanGridRow(rowIndex), column, "");
    }
    // The total leaves out the header rows. A body of 100 rows would take three calls, with 40, 40
    // and 20 rows.
    const GridController::PrintChunk chunk =
        GridController::NthPrintChunk(printPage_, kScanPrintRowsPerPage, grid_->Rows() - kScanGridFixedRows);
    out += RenderTable(surface_, chunk.first, chunk.count, true);
    ++printPage_;
    if (more != nullptr)
        *more = chunk.more;
    return out;
}

std::string CScanSettingDlg::RenderHeaderRow(const PrintGridView& grid)
{
    return RenderScanHeaderRows(grid);
}

const PageTables& ScanSettingTables()
{
    static const PageTables tables{
        .name = "ScanSetting", .formId = kScanSettingFormId, .controls = kScanSettingDlgControls};
    return tables;
}

std::unique_ptr<TableDialog> CreateScanSettingDlg(std::uint8_t* image, QWidget* parent)
{
    // The dialog keeps the bare pointer and writes through it on OK, so the image has to outlive
    // the dialog.
    return std::make_unique<CScanSettingDlg>(image, parent);
}
