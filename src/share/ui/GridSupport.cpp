#include "share/ui/GridSupport.h"

#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "share/ProfileStore.h"
#include "share/WindowPlacement.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kGridSupportGridWidthEntry = "Grid_Width";

// The command of a menu item, as the page gave it in the action's data.
int CommandOf(const QAction* action)
{
    return action != nullptr ? action->data().toInt() : 0;
}

class PopupMenuRun : public ModalSubject {
public:
    PopupMenuRun(const GridMenuRequest& request, QPoint point) : request_(request), point_(point) {}

    ModalRequest Begin() override
    {
        std::string items;
        for (const QAction* action : request_.menu->actions())
            if (!action->isSeparator())
                items += action->text().toStdString() + "\n";
        return {ModalKind::Menu, request_.menuId, nullptr, items, 0};
    }

    int Exec() override
    {
        chosen_ = CommandOf(request_.menu->exec(point_));
        return chosen_;
    }

    // The responder answers with a command; one the menu does not offer (or 0) closes it with no choice.
    std::optional<int> Answer(int command) override
    {
        for (QAction* action : request_.menu->actions()) {
            if (!action->isSeparator() && action->isEnabled() && CommandOf(action) == command &&
                command != 0) {
                chosen_ = command;
                action->trigger();
                return command;
            }
        }
        return 0;
    }

    // The command chosen; 0 also when the run went unanswered (which gives no command of its own).
    int Chosen() const { return chosen_; }

private:
    const GridMenuRequest& request_;
    QPoint point_;
    int chosen_ = 0;
};

} // namespace

void LayOutGridPane(QWidget& pane, ControlPane& controls, CVSFlexGrid& grid, int templateId,
                    const char* title)
{
    controls.SetDialogId(templateId);
    pane.setWindowTitle(QString::fromStdString(title));
    auto* layout = new QVBoxLayout(&pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&controls);
    grid.installEventFilter(&pane);
    grid.viewport()->installEventFilter(&pane);
}

void SaveGridColumnWidths(const CVSFlexGrid& grid, const std::string& section)
{
    std::vector<int> widths;
    for (int col = 0; col < grid.Cols(); ++col)
        widths.push_back(grid.ColWidth(col));
    WriteProfileString(section, kGridSupportGridWidthEntry, FormatGridWidths(widths));
}

void LoadGridColumnWidths(CVSFlexGrid& grid, const std::string& section)
{
    const std::vector<int> widths =
        ParseGridWidths(ReadProfileString(section, kGridSupportGridWidthEntry, ""));
    for (int col = 0; col < static_cast<int>(widths.size()) && col < grid.Cols(); ++col)
        grid.SetColWidth(col, widths[static_cast<size_t>(col)]);
}

void ClearGridCells(std::span<const ST_CELL> cells, CVSFlexGrid& grid)
{
    for (const ST_CELL& cell : cells)
        grid.SetTextMatrix(cell.row, cell.column, "");
}

QPoint GridContextMenuPoint(const GridMenuRequest& request, const CVSFlexGrid& grid)
{
    if (request.x != -1 || request.y != -1)
        return {request.x, request.y};
    int width = 0;
    for (int col = 0; col <= grid.Col(); ++col)
        width += grid.ColIsVisible(col) && !grid.ColHidden(col) ? grid.ColWidth(col) : 0;
    int height = 0;
    for (int row = 0; row <= grid.Row(); ++row)
        height += grid.RowIsVisible(row) && !grid.RowHidden(row) ? grid.RowHeight(row) : 0;
    const QPoint origin = grid.mapToGlobal(QPoint(0, 0));
    return {origin.x() + std::min(grid.width(), grid.TwipsToPixels(width)),
            origin.y() + grid.TwipsToPixels(height)};
}

int TrackGridContextMenu(const GridMenuRequest& request, const CVSFlexGrid& grid)
{
    if (request.menu == nullptr)
        return 0;
    PopupMenuRun run(request, GridContextMenuPoint(request, grid));
    RunModal(run);
    return run.Chosen();
}
