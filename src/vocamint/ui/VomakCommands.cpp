/*
 * Keeps the command texts, menus and keys in constant tables and hands out views of them, which
 * stay valid for the whole run. Menus and keys name a command by its id alone, and
 * VomakCommandText finds the text for it, so a new command needs its row in kCommands or its text
 * comes out empty.
 */
#include "vocamint/ui/VomakCommands.h"

#include <algorithm>

namespace {

constexpr VomakCommandRow kCommands[] = {
    {kVomakCmdFileNew, "&New\tCtrl+N"},
    {kVomakCmdFileOpen, "&Open...\tCtrl+O"},
    {kVomakCmdFileSave, "&Save\tCtrl+S"},
    {kVomakCmdFileSaveAs, "Save &As..."},
    {kVomakCmdAppExit, "E&xit"},
    {kVomakCmdHelp, "&Help"},
    {kVomakCmdEditCut, "Cu&t\tCtrl+X"},
    {kVomakCmdEditCopy, "&Copy\tCtrl+C"},
    {kVomakCmdEditPaste, "&Paste\tCtrl+V"},
    {kVomakCmdEditDelete, "&Delete\tDel"},
};

// Zero lies below kVomakCommandFirst, so a separator cannot be mistaken for a command.
constexpr int kVomakCommandsSeparator = 0;
constexpr int kFileMenu[] = {kVomakCmdFileNew,    kVomakCmdFileOpen, kVomakCmdFileSave,
                             kVomakCmdFileSaveAs, kVomakCommandsSeparator,        kVomakCmdAppExit};
constexpr int kHelpMenu[] = {kVomakCmdHelp};
constexpr VomakMenu kMenuBar[] = {{"&File", kFileMenu}, {"&Help", kHelpMenu}};
constexpr int kEditMenu[] = {kVomakCmdEditCut, kVomakCmdEditCopy, kVomakCmdEditPaste, kVomakCmdEditDelete};

// Several keys may run one command, as with copy, cut and paste. A shortcut also stands after the
// tab in the command's text, so change both together.
constexpr VomakAccelerator kAccelerators[] = {
    {"Ctrl+C", kVomakCmdEditCopy},   {"Ctrl+Ins", kVomakCmdEditCopy}, {"Ctrl+X", kVomakCmdEditCut},
    {"Shift+Del", kVomakCmdEditCut}, {"Ctrl+V", kVomakCmdEditPaste},  {"Shift+Ins", kVomakCmdEditPaste},
    {"Del", kVomakCmdEditDelete},    {"Ctrl+N", kVomakCmdFileNew},    {"Ctrl+O", kVomakCmdFileOpen},
    {"Ctrl+S", kVomakCmdFileSave},   {"F1", kVomakCmdHelp},
};

} // namespace

std::span<const VomakCommandRow> VomakCommandTable()
{
    return kCommands;
}

const char* VomakCommandText(int id)
{
    const auto* row = std::find_if(std::begin(kCommands), std::end(kCommands),
                                   [id](const VomakCommandRow& command) { return command.id == id; });
    return row != std::end(kCommands) ? row->text : "";
}

std::span<const VomakMenu> VomakMenuBar()
{
    return kMenuBar;
}

std::span<const int> VomakEditMenu()
{
    return kEditMenu;
}

std::span<const VomakAccelerator> VomakAccelerators()
{
    return kAccelerators;
}
