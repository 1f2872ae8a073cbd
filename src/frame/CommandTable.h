#pragma once
// The menu text of every command that opens no window of its own, keyed by command id: the one place such a
// command's text is written (a window's command carries its text in the window's descriptor row). The menu
// tables hold ids only and take their texts from here. A few commands read differently in the channel grids'
// row menus; those texts are rows of their own style. Whether a command can be chosen is not kept here: it
// follows from the command's registration (CommandRegistry.h).

#include "frame/CommandIds.h"

#include <span>

// Which wording of a command a menu shows.
enum class CommandTextStyle {
    Menu,    // as in the main menu
    Channel, // the Edit menu while whole channel rows are selected
    GridRow, // a grid's context menu in row mode
};

struct CommandTextRow {
    int id;
    CommandTextStyle style;
    const char* text; // with its & accelerator and any shortcut after a tab
};

std::span<const CommandTextRow> CommandTexts();

// The command's text in the style (its main-menu text when the style has none); empty when it has none.
const char* CommandText(int id, CommandTextStyle style = CommandTextStyle::Menu);
