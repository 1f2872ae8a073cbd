#pragma once
// Driving any grid of the programs as a person does, in its shown and active window: the grids a window
// shows and the name each goes by (the form it stands on and its control id), cells made current (the keys
// come from support/ActiveWindow.h), presses and releases on a cell, the context menus a key opens, the
// drags a grid starts and whether the current cell can be told from its neighbours.

#include "frame/ui/SystemGridView.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "share/ui/HPainBaseDlg.h"
#include "support/ActiveWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace grid_sweep {

// A grid by the form it stands on and its control id: the same grid wherever and however often it shows.
struct GridKey {
    int form = 0;
    int control = 0;
    bool operator==(const GridKey&) const = default;
    auto operator<=>(const GridKey&) const = default;
};

inline std::string Describe(const GridKey& key)
{
    return "form " + std::to_string(key.form) + ", grid " + std::to_string(key.control);
}

inline GridKey KeyOf(const CVSFlexGrid& grid)
{
    for (const QWidget* parent = grid.parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
        if (const auto* view = dynamic_cast<const SystemGridView*>(parent))
            return {view->FormId(), view->GridId()};
        if (const auto* pane = dynamic_cast<const HPainBaseDlg*>(parent))
            return {pane->TemplateId(), ControlIdOfWidget(&grid)};
        if (const auto* controls = dynamic_cast<const ControlPane*>(parent))
            return {controls->DialogId(), ControlIdOfWidget(&grid)};
        if (const auto* dialog = dynamic_cast<const TableDialog*>(parent))
            return {dialog->DialogId(), ControlIdOfWidget(&grid)};
    }
    return {};
}

// The grids the window shows now.
inline std::vector<CVSFlexGrid*> ShownGrids(QWidget& window)
{
    std::vector<CVSFlexGrid*> grids;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (auto* grid = dynamic_cast<CVSFlexGrid*>(widget); grid != nullptr && grid->isVisible())
            grids.push_back(grid);
    return grids;
}

struct Cell {
    int row = -1; // grid rows and columns, fixed ones counted
    int column = -1;
    bool operator==(const Cell&) const = default;
    bool Given() const { return row >= 0 && column >= 0; }
};

inline std::string Describe(const Cell& cell)
{
    return "(" + std::to_string(cell.row) + ", " + std::to_string(cell.column) + ")";
}

inline Cell CurrentCell(const CVSFlexGrid& grid)
{
    return {grid.Row(), grid.Col()};
}

// The rows selected in the grid, top to bottom.
inline std::vector<int> SelectedRowsOf(const CVSFlexGrid& grid)
{
    std::vector<int> rows;
    for (int n = 0; n < grid.SelectedRows(); ++n)
        rows.push_back(grid.SelectedRow(n));
    return rows;
}

// Makes the cell current and its row the one selected row, with the focus on the grid, as a click on it
// would without running the cell's click action.
inline void GoTo(CVSFlexGrid& grid, Cell cell)
{
    if (grid.EditWindow() != 0)
        grid.FinishEditing(true);
    grid.setFocus(Qt::OtherFocusReason);
    grid.clearSelection();
    grid.SetRow(cell.row);
    grid.SetCol(cell.column);
    grid.SetIsSelected(cell.row, true);
    grid.ShowCell(cell.row, cell.column);
    QApplication::processEvents();
}

inline QRect CellRect(const CVSFlexGrid& grid, Cell cell)
{
    return grid.visualRect(grid.model()->index(cell.row - grid.FixedRows(), cell.column - grid.FixedCols()));
}

// The focused widget is the grid or a part of it (its cell editor).
inline bool FocusInGrid(const CVSFlexGrid& grid)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == &grid || grid.isAncestorOf(focus));
}

// The Menu key as the desktop's window system delivers it: the key itself, and a keyboard context-menu
// request to the focused widget at its cursor (the offscreen platform leaves the request out, so it is
// sent here the way the window system's request reaches a widget).
inline void PressMenuKey()
{
    PressKeyOnFocus(Qt::Key_Menu);
    if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && focus->isEnabled()) {
        const QPoint at = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
        QApplication::sendEvent(focus, &request);
    }
    QApplication::processEvents();
}

// The context menus opened while it lives, whichever of the programs' menus they are; each is answered
// with no command.
class MenuRecorder {
public:
    MenuRecorder()
    {
        for (const int id : kMenuIds)
            responders_.push_back(std::make_unique<ScopedModalResponder>(ModalKind::Menu, id,
                                                                         [this](const ModalRequest& request) {
                                                                             opened.push_back(request.id);
                                                                             return 0;
                                                                         }));
    }
    std::vector<int> opened;

private:
    // The main window's Edit menu (the channel grids') and the grid windows' Edit menu.
    static constexpr int kMenuIds[] = {128, 161};
    std::vector<std::unique_ptr<ScopedModalResponder>> responders_;
};

// Whether the grid starts a drag while it lives, and the rows selected when the last one started; the
// grid's own drag handling still runs.
class DragWatch {
public:
    explicit DragWatch(CVSFlexGrid& grid) : grid_(grid), previous_(grid.events.startDrag)
    {
        grid_.events.startDrag = [this](int& effects) {
            started = true;
            rows = SelectedRowsOf(grid_);
            if (previous_)
                previous_(effects);
        };
    }
    ~DragWatch() { grid_.events.startDrag = previous_; }
    DragWatch(const DragWatch&) = delete;
    DragWatch& operator=(const DragWatch&) = delete;
    bool started = false;
    std::vector<int> rows;

private:
    CVSFlexGrid& grid_;
    std::function<void(int&)> previous_;
};

// A left press and release on the cell's centre without moving.
inline void ClickCell(CVSFlexGrid& grid, Cell cell)
{
    grid.ShowCell(cell.row, cell.column);
    const QPoint at = CellRect(grid, cell).center();
    QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

// A double click on the cell's centre, as the platform sends one: press, release, double click, release.
inline void DoubleClickCell(CVSFlexGrid& grid, Cell cell)
{
    grid.ShowCell(cell.row, cell.column);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, CellRect(grid, cell).center());
    QApplication::processEvents();
}

// The edits the grid stored and the ones its page refused (kept open) while it lives; the page's own edit
// handling still runs.
class EditWatch {
public:
    explicit EditWatch(CVSFlexGrid& grid)
        : grid_(grid), afterEdit_(grid.events.afterEdit), validateEdit_(grid.events.validateEdit)
    {
        grid_.events.afterEdit = [this](int row, int column) {
            stored.push_back({row, column});
            if (afterEdit_)
                afterEdit_(row, column);
        };
        grid_.events.validateEdit = [this](int row, int column, bool& keep) {
            if (validateEdit_)
                validateEdit_(row, column, keep);
            if (keep)
                refused.push_back({row, column});
        };
    }
    ~EditWatch()
    {
        grid_.events.afterEdit = afterEdit_;
        grid_.events.validateEdit = validateEdit_;
    }
    EditWatch(const EditWatch&) = delete;
    EditWatch& operator=(const EditWatch&) = delete;
    void Clear()
    {
        stored.clear();
        refused.clear();
    }
    std::vector<Cell> stored;
    std::vector<Cell> refused;

private:
    CVSFlexGrid& grid_;
    std::function<void(int, int)> afterEdit_;
    std::function<void(int, int, bool&)> validateEdit_;
};

// The cell as it is drawn now.
inline QImage DrawnCell(CVSFlexGrid& grid, Cell cell)
{
    return grid.viewport()->grab(CellRect(grid, cell)).toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels of two drawings of one cell that a person tells apart: a colour channel differs by more
// than a faint tint (white on a pale row colour is no mark anyone sees).
inline int VisiblyDifferentPixels(const QImage& one, const QImage& other)
{
    constexpr int kVisibleStep = 96; // of 255
    if (one.size() != other.size())
        return one.width() * one.height();
    int count = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > kVisibleStep ||
                std::abs(qGreen(a) - qGreen(b)) > kVisibleStep ||
                std::abs(qBlue(a) - qBlue(b)) > kVisibleStep)
                ++count;
        }
    return count;
}

} // namespace grid_sweep
