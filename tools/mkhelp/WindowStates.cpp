#include "tools/mkhelp/WindowStates.h"

#include "image/OptionTable.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ControlPane.h"
#include "share/ui/GridController.h"
#include "tools/mkhelp/ShownWindows.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace {

// Each control pane of the window with each of its controls' widgets, by id.
template <typename Visit> void ForEachControl(const QWidget& window, const Visit& visit)
{
    std::vector<const ControlPane*> panes;
    if (const auto* self = dynamic_cast<const ControlPane*>(&window))
        panes.push_back(self);
    for (const QWidget* child : window.findChildren<QWidget*>())
        if (const auto* pane = dynamic_cast<const ControlPane*>(child))
            panes.push_back(pane);
    for (const ControlPane* pane : panes)
        for (QWidget* widget : pane->findChildren<QWidget*>()) {
            const int id = pane->ControlIdOf(widget);
            if (id > 0 && pane->GetWidget(id) == widget)
                visit(*pane, id, *widget);
        }
}

bool IsReadControl(const QWidget& widget)
{
    return qobject_cast<const QLabel*>(&widget) == nullptr &&
           qobject_cast<const QGroupBox*>(&widget) == nullptr &&
           dynamic_cast<const CVSFlexGrid*>(&widget) == nullptr;
}

std::vector<std::string> ComboChoices(const QComboBox& combo)
{
    std::vector<std::string> texts;
    for (int item = 0; item < combo.count(); ++item)
        if (std::string text = combo.itemText(item).toStdString(); !text.empty())
            texts.push_back(std::move(text));
    return texts;
}

const GridController* ControllerOf(const CVSFlexGrid& grid)
{
    for (const QObject* child : grid.children())
        if (const auto* controller = dynamic_cast<const GridController*>(child))
            return controller;
    return nullptr;
}

constexpr const char* kTicked = "ticked";
constexpr const char* kClear = "clear";
// No step column has more choices than this; a cell that goes on stepping is read this far.
constexpr int kMostStepChoices = 64;

// A cell a person steps with Space through the choices its column lists, a tick toggling. (A step without
// choices acts on the row: a channel's List No. takes it in or out of use.)
bool IsStepCell(const GridColumn& def)
{
    return def.space == kGridActionStep && def.options != nullptr &&
           (def.kind == kGridCellPlain || def.kind == kGridCellTick);
}

// What a list or step cell shows: its text, a tick "ticked" or "clear".
std::string CellPosition(const CVSFlexGrid& grid, const GridController& controller, int row, int column)
{
    const GridColumn* def = controller.Column(column);
    if (def != nullptr && def->kind == kGridCellTick)
        return controller.CellCopyText(row, column) == "v" ? kTicked : kClear;
    return grid.TextMatrix(row, column);
}

// Space on the cell, its row the only one selected, as a person steps it; false when the cell took nothing.
bool StepOnce(CVSFlexGrid& grid, GridController& controller, int row, int column)
{
    if (grid.SelectedRows() != 1 || grid.SelectedRow(0) != row) {
        std::vector<int> selected;
        for (int n = 0; n < grid.SelectedRows(); ++n)
            selected.push_back(grid.SelectedRow(n));
        for (int other : selected)
            grid.SetIsSelected(other, false);
        grid.SetIsSelected(row, true);
    }
    grid.SetRow(row);
    grid.SetCol(column);
    return controller.RunAction(controller.Column(column)->space, row, column);
}

// Steps the cell until it shows the choice; false when it never does.
bool StepTo(CVSFlexGrid& grid, GridController& controller, int row, int column, const std::string& choice)
{
    for (int step = 0; step < kMostStepChoices; ++step) {
        if (CellPosition(grid, controller, row, column) == choice)
            return true;
        if (!StepOnce(grid, controller, row, column))
            return false;
    }
    return false;
}

// A step cell's choices in the order its column lists them (a tick's ticked first), whichever it showed
// first.
std::vector<std::string> OrderedChoices(const GridColumn& def, std::vector<std::string> choices)
{
    std::vector<std::string> order{kTicked, kClear};
    if (def.kind != kGridCellTick && def.options != nullptr) {
        order.clear();
        for (const ST_DISPDATA* option = def.options; option->value != kOptionTableEnd; ++option)
            order.push_back(option->text);
    }
    const auto rank = [&](const std::string& choice) {
        return std::find(order.begin(), order.end(), choice) - order.begin();
    };
    std::stable_sort(choices.begin(), choices.end(),
                     [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    return choices;
}

// The choices a step cell goes through, in its column's order: stepped round from the one it shows until it
// shows that one again.
std::vector<std::string> StepChoices(const CVSFlexGrid& shown, const GridController& control, int row,
                                     int column)
{
    auto& grid = const_cast<CVSFlexGrid&>(shown);
    auto& controller = const_cast<GridController&>(control);
    const std::string start = CellPosition(grid, controller, row, column);
    std::vector<std::string> choices{start};
    for (int step = 0; step < kMostStepChoices && StepOnce(grid, controller, row, column); ++step) {
        std::string now = CellPosition(grid, controller, row, column);
        if (std::find(choices.begin(), choices.end(), now) != choices.end())
            break;
        choices.push_back(std::move(now));
    }
    return OrderedChoices(*controller.Column(column), std::move(choices));
}

void ReadGrid(WindowState& state, int form, int gridId, const CVSFlexGrid& grid, const QWidget& window,
              int gridRows)
{
    const GridController* controller = ControllerOf(grid);
    if (controller == nullptr)
        return;
    const QWidget* pane = &window;
    for (const QWidget* parent = grid.parentWidget(); parent != nullptr && parent != &window;
         parent = parent->parentWidget())
        if (dynamic_cast<const ControlPane*>(parent) != nullptr) {
            pane = parent;
            break;
        }
    const bool gridShown = grid.isVisibleTo(pane);
    const int first = controller->FirstDataRow();
    const int rows = std::min(grid.Rows() - first, gridRows);
    for (int column = 0; column < static_cast<int>(controller->Columns().size()); ++column) {
        const GridColumn& def = controller->Columns()[static_cast<std::size_t>(column)];
        if (def.kind == kGridCellNumber)
            continue;
        const bool shown = gridShown && !grid.ColHidden(column) && grid.ColWidth(column) > 0;
        state[{form, gridId, column}] = {shown, grid.isEnabledTo(&window)};
        for (int row = 0; row < rows && shown; ++row) {
            if (grid.RowHidden(first + row))
                continue;
            ControlState cell{
                true, controller->IsCellEditable(first + row, column), {}, grid.TextMatrix(first + row, 0)};
            if (def.kind == kGridCellList)
                cell.choices = GridListTexts(controller->CellList(first + row, column));
            if (def.kind == kGridCellList || IsStepCell(def))
                cell.position = CellPosition(grid, *controller, first + row, column);
            state[{form, gridId, column, row}] = std::move(cell);
        }
    }
    // Stepped once all is read, row by row, as each row stepped is selected. A cell that takes no input
    // offers what it shows.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < static_cast<int>(controller->Columns().size()); ++column) {
            const auto cell = state.find({form, gridId, column, row});
            if (cell == state.end() || !IsStepCell(controller->Columns()[static_cast<std::size_t>(column)]))
                continue;
            cell->second.choices = cell->second.enabled
                                       ? StepChoices(grid, *controller, first + row, column)
                                       : std::vector{CellPosition(grid, *controller, first + row, column)};
        }
}

const ControlPane* PaneOf(const QWidget& window, int form, int control)
{
    const ControlPane* found = nullptr;
    ForEachControl(window, [&](const ControlPane& pane, int id, QWidget&) {
        if (found == nullptr && pane.DialogId() == form && id == control)
            found = &pane;
    });
    return found;
}

CVSFlexGrid* GridOf(const QWidget& window, int gridId)
{
    for (const auto& [id, grid] : TopicGrids(window, {gridId}))
        if (id == gridId)
            return const_cast<CVSFlexGrid*>(grid);
    return nullptr;
}

} // namespace

bool ControlState::Differs(const ControlState& other) const
{
    // A hidden control shows nothing of itself, a disabled list nothing of its choices.
    if (shown != other.shown)
        return true;
    if (!shown || enabled != other.enabled)
        return shown && enabled != other.enabled;
    return enabled && choices != other.choices;
}

bool ControlState::WasSet(const ControlState& before) const
{
    if (!shown || !before.shown || before.position.empty() || position == before.position)
        return false;
    // A list the move disables and that shows another choice: the window set it, whatever it offers now
    // (Vote setting Pri Chk Time to Disable).
    if (before.enabled && !enabled)
        return !position.empty();
    // A list that stays disabled shows what the window set too (the Option Unit forcing Encryption Path
    // Select); one it blanks shows nothing set.
    if (enabled != before.enabled || (!enabled && position.empty()))
        return false;
    // A list refilled with other choices that still offers the one held, and shows another: the window picked
    // it anew (File Convert's LCD Type on a product type change).
    return (choices == before.choices || !position.empty()) &&
           (choices.empty() || std::find(choices.begin(), choices.end(), before.position) != choices.end());
}

WindowState ReadWindowState(const QWidget& window, int formId, const std::set<int>& topicGrids, int gridRows)
{
    WindowState state;
    ForEachControl(window, [&](const ControlPane& pane, int id, QWidget& widget) {
        if (!IsReadControl(widget))
            return;
        // A tab page the window does not show now is one click away: its controls count as its own shows
        // them.
        ControlState control{widget.isVisibleTo(&pane), widget.isEnabledTo(&window)};
        if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
            control.choices = ComboChoices(*combo);
            control.position = combo->currentText().toStdString();
        } else if (const auto* box = qobject_cast<const QCheckBox*>(&widget)) {
            control.position = box->isChecked() ? kTicked : kClear;
        }
        state[{pane.DialogId(), id}] = std::move(control);
    });
    for (const auto& [gridId, grid] : TopicGrids(window, topicGrids))
        ReadGrid(state, formId, gridId, *grid, window, gridRows);
    return state;
}

std::vector<Lever> SettingsOf(const QWidget& window, const WindowState& state)
{
    std::vector<Lever> settings;
    std::map<std::pair<int, const QWidget*>, std::size_t> radioGroups; // by pane form and parent box
    ForEachControl(window, [&](const ControlPane& pane, int id, QWidget& widget) {
        const auto read = state.find({pane.DialogId(), id});
        // A record picker sets nothing: it shows another record.
        if (read == state.end() || pane.PicksRecord(id))
            return;
        const StateKey key{pane.DialogId(), id};
        if (qobject_cast<const QComboBox*>(&widget) != nullptr) {
            settings.push_back({LeverKind::Combo, key, read->second.choices});
        } else if (qobject_cast<const QCheckBox*>(&widget) != nullptr) {
            settings.push_back({LeverKind::Check, key, {kTicked, kClear}});
        } else if (const auto* radio = qobject_cast<const QRadioButton*>(&widget)) {
            const auto group = radioGroups.find({pane.DialogId(), widget.parentWidget()});
            if (group == radioGroups.end()) {
                radioGroups[{pane.DialogId(), widget.parentWidget()}] = settings.size();
                settings.push_back({LeverKind::Radio, key, {radio->text().toStdString()}, {id}});
            } else {
                settings[group->second].values.push_back(radio->text().toStdString());
                settings[group->second].radios.push_back(id);
            }
        }
    });
    // A group of one radio button sets nothing.
    std::erase_if(settings, [](const Lever& lever) {
        return lever.kind == LeverKind::Radio && lever.radios.size() < 2;
    });
    for (const auto& [key, cell] : state)
        if (key.row == 0 && !cell.choices.empty())
            settings.push_back({LeverKind::Cell, key, cell.choices});
    return settings;
}

std::vector<Lever> LeversOf(const QWidget& window, const WindowState& state)
{
    std::vector<Lever> levers = SettingsOf(window, state);
    // A person moves what is shown and takes input, among two positions or more; a radio group where one
    // of its buttons does.
    std::erase_if(levers, [&](const Lever& lever) {
        if (lever.values.size() < 2)
            return true;
        const auto usable = [&](const StateKey& key) {
            const auto read = state.find(key);
            return read != state.end() && read->second.TakesInput();
        };
        if (lever.kind != LeverKind::Radio)
            return !usable(lever.key);
        return std::none_of(lever.radios.begin(), lever.radios.end(), [&](int radio) {
            return usable({lever.key.form, radio});
        });
    });
    return levers;
}

bool MoveLever(QWidget& window, const Lever& lever, std::size_t value)
{
    if (value >= lever.values.size())
        return false;
    if (lever.kind == LeverKind::Cell) {
        CVSFlexGrid* grid = GridOf(window, lever.key.control);
        const GridController* controller = grid != nullptr ? ControllerOf(*grid) : nullptr;
        if (controller == nullptr)
            return false;
        const int row = controller->FirstDataRow() + lever.key.row;
        const GridColumn* def = controller->Column(lever.key.column);
        if (def != nullptr && IsStepCell(*def))
            return StepTo(*grid, *const_cast<GridController*>(controller), row, lever.key.column,
                          lever.values[value]);
        grid->SetRow(row);
        grid->SetCol(lever.key.column);
        grid->EditCell();
        if (grid->EditWindow() == 0)
            return false;
        grid->SetEditText(lever.values[value]);
        grid->FinishEditing(false);
        return grid->TextMatrix(row, lever.key.column) == lever.values[value];
    }
    const int control = lever.kind == LeverKind::Radio ? lever.radios[value] : lever.key.control;
    auto* pane = const_cast<ControlPane*>(PaneOf(window, lever.key.form, control));
    if (pane == nullptr)
        return false;
    QWidget* widget = pane->GetWidget(control);
    switch (lever.kind) {
    case LeverKind::Combo: {
        auto* combo = qobject_cast<QComboBox*>(widget);
        const int item = combo != nullptr ? combo->findText(QString::fromStdString(lever.values[value])) : -1;
        if (item < 0 || !combo->isEnabled())
            return false;
        combo->setCurrentIndex(item);
        emit combo->activated(item);
        return true;
    }
    case LeverKind::Check: {
        auto* box = qobject_cast<QAbstractButton*>(widget);
        const bool ticked = lever.values[value] == kTicked;
        if (box == nullptr || !box->isEnabled())
            return false;
        if (box->isChecked() != ticked)
            box->click();
        return box->isChecked() == ticked;
    }
    case LeverKind::Radio: {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (button == nullptr || !button->isEnabled())
            return false;
        if (!button->isChecked())
            button->click();
        return button->isChecked();
    }
    default:
        return false;
    }
}

std::string ShownPosition(const Lever& lever, const QWidget& window)
{
    if (lever.kind == LeverKind::Cell) {
        CVSFlexGrid* grid = GridOf(window, lever.key.control);
        const GridController* controller = grid != nullptr ? ControllerOf(*grid) : nullptr;
        return controller != nullptr
                   ? CellPosition(*grid, *controller, controller->FirstDataRow() + lever.key.row,
                                  lever.key.column)
                   : std::string();
    }
    if (lever.kind == LeverKind::Radio) {
        for (std::size_t value = 0; value < lever.radios.size(); ++value) {
            const ControlPane* pane = PaneOf(window, lever.key.form, lever.radios[value]);
            const auto* button =
                pane != nullptr ? qobject_cast<const QAbstractButton*>(pane->GetWidget(lever.radios[value]))
                                : nullptr;
            if (button != nullptr && button->isChecked())
                return lever.values[value];
        }
        return {};
    }
    const ControlPane* pane = PaneOf(window, lever.key.form, lever.key.control);
    const QWidget* widget = pane != nullptr ? pane->GetWidget(lever.key.control) : nullptr;
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText().toStdString();
    if (const auto* box = qobject_cast<const QAbstractButton*>(widget))
        return box->isChecked() ? kTicked : kClear;
    return {};
}

int LeverPosition(const Lever& lever, const QWidget& window)
{
    const std::string shown = ShownPosition(lever, window);
    const auto at = std::find(lever.values.begin(), lever.values.end(), shown);
    return at != lever.values.end() ? static_cast<int>(at - lever.values.begin()) : -1;
}
