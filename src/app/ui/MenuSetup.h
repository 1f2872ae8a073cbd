#pragma once
// The main frame's menu set-up, run each time one of its menus is about to open: it works out from the
// focused window, the list pane's grid and the image which channel commands apply, sets the menu flags of
// MenuBuilder.h and rebuilds the menus that depend on them. The frame calls SetUpMainMenus from the
// aboutToShow of each of the bar's menus and SetUpContextMenu before a channel grid's context menu opens.
// UI thread only.

#include "frame/ui/MenuBuilder.h"

class CommandRegistry;

class CVSFlexGrid;
class QWidget;

struct MenuSetupContext {
    QWidget* focus = nullptr;              // the window that has the focus
    HPainBaseDlg* listPane = nullptr;      // the main view's list pane; null while there is none
    const CVSFlexGrid* listGrid = nullptr; // the list pane's grid (control 1063); null while there is none
    const Byte* image = nullptr;           // the document's image; null: CurrentDocumentImage
};

// Sets g_menuRowCommands, g_menuCanSetPri1 and g_menuCanCancelPri1 for the focus and the list pane's
// current row.
void SetRowCommandFlags(const MenuSetupContext& context);

// Sets g_menuHasDisplay and g_menuMdcExpert from the image and the settings.
void SetRadioMenuFlags(const Byte* image);

// The menu bar is about to open: sets the flags, rebuilds Edit, View, Common, Signaling and Radio, then
// enables exactly the commands that are registered and available.
void SetUpMainMenus(QMenuBar* bar, const MenuSetupContext& context, const CommandRegistry& commands);

// A channel grid's context menu is about to open: the same flags, the menu itself rebuilt as the Edit menu,
// its commands enabled as they are registered.
void SetUpContextMenu(QMenu* menu, const MenuSetupContext& context, const CommandRegistry& commands);

// Loads menu 128 into the bar, with the page table's commands at their places, builds and localises it, and
// enables its commands as they are registered: the frame's menu at start-up and after a language change.
void InstallMainMenu(QMenuBar* bar, const CommandRegistry& commands, const MenuContext& context = {});
