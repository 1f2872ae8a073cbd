#include "settings/operation/ui/CustomCodeEditDlg.h"

#include "platform/ui/CVSFlexGrid.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"

#include <QContextMenuEvent>
#include <QMenuBar>

#include <string>

namespace {

constexpr int kGridRows = 32;
constexpr int kGridCols = 16;
constexpr int kLabelColumnTwips = 1440;
constexpr int kFlagColumnTwips = 480;
constexpr int kLabelTextId = 3901;

constexpr ControlRow kCustomCodeEditDlgControls[] = {
    {kIdcCustomCodeGrid, ControlKind::Grid, "", 0, 0, kNoGroup},
    // The frame's Help button; this dialog offers help through F1 only.
    {kHelpButtonId, ControlKind::PushButton, "Help", 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 1, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 1, 2, kNoGroup},
};

const PageTables kTables{
    .name = "CustomCodeEdit", .formId = kCustomCodeEditFormId, .controls = kCustomCodeEditDlgControls};

ST_DISPDATA g_labelText[] = {{0, "function-", {}}, {kOptionTableEnd, {}, {}}};

int FlagRow(int bit)
{
    return bit % kGridRows;
}

int FlagColumn(int bit)
{
    return 2 * (bit / kGridRows) + 1;
}

bool IsFlag(int bit)
{
    return bit >= 0 && bit < kCustomCodeFlagCount;
}

} // namespace

CCustomCodeEditDlg::CCustomCodeEditDlg(QWidget* parent)
    : GridDialogOf(kDialogId, kCustomCodeEditDlgControls, kIdcCustomCodeGrid,
                   QStringLiteral("Custom Code Edit"), parent)
{
    painter_.Bind(grid_);
    // No menu, no sizing border.
    MenuBar().hide();
    setSizeGripEnabled(false);
}

void CCustomCodeEditDlg::OnInitControls()
{
    Controls().ShowDlgItem(kHelpButtonId, false);
}

void CCustomCodeEditDlg::OnInitGrid()
{
    InitGrid();
    ShowFlags();
    grid_->SetRow(0);
    grid_->SetCol(1);
}

void CCustomCodeEditDlg::InitGrid()
{
    grid_->SetRedraw(false);
    grid_->SetFixedRows(0);
    grid_->SetFixedCols(0);
    grid_->SetRows(kGridRows);
    grid_->SetCols(kGridCols);
    SaveOriginalTexts(g_labelText);
    LocalizeTable(g_labelText, MakeTextId(0, kDialogId, kLabelTextId));
    // Label columns look like fixed cells; flag columns centre their tick.
    for (int col = 0; col < kGridCols; col += 2) {
        grid_->SetColWidth(col, kLabelColumnTwips);
        grid_->SetColWidth(col + 1, kFlagColumnTwips);
        grid_->SetColAlignment(col, kGridAlignLeftCenter);
        grid_->SetColAlignment(col + 1, kGridAlignCenterCenter);
        grid_->SetCellRangeProperty(kGridCellBackColor, 0, col, kGridRows - 1, col, grid_->BackColorFixed());
        grid_->SetCellRangeProperty(kGridCellPictureAlignment, 0, col + 1, kGridRows - 1, col + 1,
                                    kGridAlignCenterCenter);
        for (int row = 0; row < kGridRows; ++row)
            grid_->SetTextMatrix(row, col,
                                 g_labelText[0].text + std::to_string(col / 2 * kGridRows + row + 1));
    }
    for (int bit = 0; bit < kCustomCodeFlagCount; ++bit)
        SetFlagCell(bit, false);
    grid_->SetRedraw(true);
}

void CCustomCodeEditDlg::ShowFlags()
{
    if (buffer == nullptr)
        return;
    grid_->SetRedraw(false);
    for (int bit = 0; bit < kCustomCodeFlagCount; ++bit)
        SetFlagCell(bit, ((*buffer)[static_cast<std::size_t>(bit / 4)] >> (bit % 4) & 1) != 0);
    grid_->SetRedraw(true);
}

void CCustomCodeEditDlg::SetFlagCell(int bit, bool set)
{
    if (IsFlag(bit))
        painter_.SetCellTick(FlagRow(bit), FlagColumn(bit), set);
}

bool CCustomCodeEditDlg::IsFlagSet(int bit) const
{
    // The text alone tells: a set flag has none.
    return IsFlag(bit) && grid_->TextMatrix(FlagRow(bit), FlagColumn(bit)).empty();
}

void CCustomCodeEditDlg::ToggleFlag(int bit)
{
    if (IsFlag(bit))
        SetFlagCell(bit, !IsFlagSet(bit));
}

bool CCustomCodeEditDlg::OnGridAction()
{
    const int row = grid_->Row();
    const int col = grid_->Col();
    if (row < 0 || col < 0)
        return false;
    ToggleFlag(col / 2 * kGridRows + row);
    return true;
}

int CCustomCodeEditDlg::GridHelpTopic() const
{
    return MakeTextId(0, kDialogId, kIdcCustomCodeGrid);
}

bool CCustomCodeEditDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Without Edit commands there is no context menu either.
    if (watched == grid_ && event->type() == QEvent::ContextMenu)
        return true;
    return GridDialogOf::eventFilter(watched, event);
}

void CCustomCodeEditDlg::ReadFlags()
{
    if (buffer == nullptr)
        return;
    for (int bit = 0; bit < kCustomCodeFlagCount; ++bit) {
        Byte& digit = (*buffer)[static_cast<std::size_t>(bit / 4)];
        const auto mask = static_cast<Byte>(1 << bit % 4);
        digit = static_cast<Byte>(IsFlagSet(bit) ? digit | mask : digit & ~mask);
    }
}

void CCustomCodeEditDlg::OnOK()
{
    ReadFlags();
    EndDialog(kIdOk);
}

const PageTables& CustomCodeEditTables()
{
    return kTables;
}
