#pragma once
// What a person sees of every control of a window as it runs: whether it is shown, whether it takes input,
// and what a list offers; and the levers a person can move there (a combo's choice, a check box, a radio
// button of a group, a list cell of a grid row or a cell Space steps through its choices, a tick toggling),
// each moved the way a person moves it, through the control's own selection path or its Space. Reading a
// window, moving one lever and reading it again shows what that lever changes of the others.

#include "tools/mkhelp/HelpContexts.h"

#include <compare>
#include <map>
#include <set>
#include <string>
#include <vector>

class QWidget;

// A control of a window by the form of the pane that holds it; a grid's cell by its column and its data row
// (counted from the grid's first), a grid column as a whole with row -1.
struct StateKey {
    int form;
    int control;
    int column = -1;
    int row = -1;
    auto operator<=>(const StateKey&) const = default;
    OfferKey Offer() const { return {form, control, column}; }
};

struct ControlState {
    bool shown = true;
    bool enabled = true;
    // What a list holds, or what a step cell goes through; a person meets it only while the control is
    // shown and takes input.
    std::vector<std::string> choices = {};
    std::string rowName = {}; // a grid cell's: what its row's number cell shows ("No.17")
    // What a setting shows: a combo's or cell's text, "ticked" or "clear"; "" for any other control.
    std::string position = {};
    bool operator==(const ControlState&) const = default;
    // Shown and enabled: a person can use it.
    bool TakesInput() const { return shown && enabled; }
    // What a person would see differ: shown, enabled, or the choices of a list that takes input.
    bool Differs(const ControlState& other) const;
    // Whether a setting shows another choice because something else set it: one that takes input at both (or
    // stays disabled) and still offers the choice it held, or one the move disabled.
    bool WasSet(const ControlState& before) const;
};

using WindowState = std::map<StateKey, ControlState>;

// The grid rows a state reads: the first data rows, enough for a group's slots (and the rows above them)
// or a list's groups.
constexpr int kReadGridRows = 40;

// Every control of the window's control panes (labels and boxes aside) and the cells of the first data rows
// of the grids the topic table names.
WindowState ReadWindowState(const QWidget& window, int formId, const std::set<int>& topicGrids,
                            int gridRows = kReadGridRows);

// What a person moves: a combo to one of its choices, a check box ticked or clear, one radio button of a
// group box selected, a grid row's list or step cell to one of its choices.
enum class LeverKind { Combo, Check, Radio, Cell };

struct Lever {
    LeverKind kind;
    StateKey key; // a radio group's by its first button; a cell's by the row it is moved on
    // The texts of the positions a person can move it to, as the control shows them: a combo's or cell's
    // choices, "ticked" and "clear", a group's radio buttons.
    std::vector<std::string> values;
    std::vector<int> radios = {}; // a radio group's buttons, in the order of `values`
};

// Every setting of a window as read, whether a person can move it there or not: each combo (but one that
// picks the record shown), check box, radio group and list or step cell of a grid's first data row, with its
// positions.
std::vector<Lever> SettingsOf(const QWidget& window, const WindowState& state);

// The levers of a window as read: each setting shown and taking input that a person moves among two
// positions or more.
std::vector<Lever> LeversOf(const QWidget& window, const WindowState& state);

// Moves the lever to a value as a person would; false when the window no longer offers it there.
bool MoveLever(QWidget& window, const Lever& lever, std::size_t value);

// What the setting shows now: a combo's or cell's text, "ticked" or "clear", the selected radio button's.
std::string ShownPosition(const Lever& lever, const QWidget& window);

// The position a lever stands at; -1 when it shows none of its values.
int LeverPosition(const Lever& lever, const QWidget& window);
