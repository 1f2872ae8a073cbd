#pragma once
// Vocamint's commands: their ids, menu texts, menus and keys. The ids lie in a range of their own, apart
// from RD482's, so that an id names one command in every program and a window that offers commands of
// both can never run the wrong one.

#include <span>

enum VomakCommand : int {
    kVomakCommandFirst = 40000,
    kVomakCmdFileNew = kVomakCommandFirst,
    kVomakCmdFileOpen,
    kVomakCmdFileSave,
    kVomakCmdFileSaveAs,
    kVomakCmdAppExit,
    kVomakCmdHelp,
    kVomakCmdEditCopy,
    kVomakCmdEditCut,
    kVomakCmdEditPaste,
    kVomakCmdEditDelete,
    kVomakCommandEnd, // one past the last command
};
// Every Vocamint command id is below this one.
constexpr int kVomakCommandRangeEnd = 40100;
static_assert(kVomakCommandEnd <= kVomakCommandRangeEnd);

// One command: its text in the menus, with its & mnemonic and the shortcut shown after a tab.
struct VomakCommandRow {
    int id;
    const char* text;
};
std::span<const VomakCommandRow> VomakCommandTable();
// The command's menu text; "" for an id that is no Vocamint command.
const char* VomakCommandText(int id);

// A menu of the main window: its title and its commands in order (0 for a separator).
struct VomakMenu {
    const char* title;
    std::span<const int> commands;
};
std::span<const VomakMenu> VomakMenuBar();
// The phrase grid's context menu (menu 161).
std::span<const int> VomakEditMenu();

// A key of the main window and the command it runs.
struct VomakAccelerator {
    const char* keys;
    int command;
};
std::span<const VomakAccelerator> VomakAccelerators();
