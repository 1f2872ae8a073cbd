#pragma once
// The main menu and the pages' context menus. Which items a menu offers depends on the radio model, its
// firmware, the access level, the cable and the focused grid, so a popup is rebuilt from its table each time
// it is about to open (rather than enabling and disabling items), then passed through the language file
// under the text id of that menu. Every QAction's data() is its command id; a submenu's entry carries none.
// The windows' commands are not listed here: each window's descriptor row names its menu place, and the
// caller passes those commands in (MenuContext::windows), so that the menus follow the rows.
//
// Callers set the flags below just before a build (the main frame through MenuSetup.h, the grid pages and
// zone lists for their own menus). UI thread only.

#include "image/RadioImage.h"

#include <span>
#include <string>

class HPainBaseDlg;
class QMenu;
class QMenuBar;

// The display mode and the menu set-up flags are program-wide.
#include "core/ProgramGlobals.h"

enum MenuKind : int {
    kMenuKindBar = 0,       // the main menu bar (menu 128): removals and localisation
    kMenuKindView = 1,      // "&View": its "&Main Items" and "Sub &Items" submenus
    kMenuKindCommon = 2,    // "&Common"
    kMenuKindSignaling = 3, // "&Signaling": its 5-Tone and MDC1200 submenus
    kMenuKindEdit = 4,      // "&Edit" and the channel grids' context menu
    kMenuKindRadio = 5,     // "&Radio": items are removed, not rebuilt
    kMenuKindZoneList = 6,  // the zone lists' context menu
    kMenuKindPage = 7,      // a page's context menu: only localised
    kMenuKindGrid = 8,      // the grids' context menu
};

constexpr int kMainMenuId = 128;

// Text ids of the menus: the bar's own items, its eight menus left to right (File, Edit, View, Common,
// Signaling, Radio, Channel, Help), the zone lists' and the pages' context menus.
constexpr int kMenuBarTextId = 66000;
constexpr int kFirstMainMenuTextId = 66010;
constexpr int kMainMenuTextIdStep = 10;
constexpr int kZoneListMenuTextId = 66090;
constexpr int kPageMenuTextId = 66100;

// Positions of the menus in the bar.
enum MainMenuPosition : int {
    kMenuPosFile = 0,
    kMenuPosEdit = 1,
    kMenuPosView = 2,
    kMenuPosCommon = 3,
    kMenuPosSignaling = 4,
    kMenuPosRadio = 5,
    kMenuPosChannel = 6,
    kMenuPosHelp = 7,
};
constexpr int kMainMenuCount = kMenuPosHelp + 1;

// The places of the main menu where the windows' commands go, each in the order of the windows' rows.
enum class MenuPlace {
    None, // in no menu
    File,
    View,
    Common,
    Ltr, // Common's LTR submenu
    Dtmf,
    TwoTone,
    FiveTone,
    Mdc1200,
    Signaling, // after Signaling's submenus
    Channel,
};

// When a menu row is offered. A menu rebuilt as it opens leaves the row out while its condition fails; a
// window's command in a menu loaded once (File, View, Channel, Signaling and its DTMF and 2-Tone submenus)
// is taken out as the bar or the Signaling menu is built.
enum class MenuCondition {
    Always,
    HasDirectChannel, // the display type is not 0
    NotPortable,      // the product is not a portable radio
    VoteMenu,         // beyond normal mode, or firmware 1.10 or later
    LtrAvailable,
    DisplayFlag,     // g_menuHasDisplay
    MdcExpert,       // g_menuMdcExpert
    NotNormalAccess, // access level 1 or 2
    CanSetPri1,      // g_menuCanSetPri1
    CanCancelPri1,   // g_menuCanCancelPri1
    InsertAllowed,   // not g_menuNoInsert
};

// When a menu offers a row of the condition, in words ("in Engineer Mode and Manufacture Mode"); empty for
// Always. The help's overview pages say so beside the items that depend on it.
std::string MenuConditionWords(MenuCondition when);

// A window's menu item as its descriptor row declares it.
struct MenuEntry {
    const char* text = ""; // with its & accelerator
    MenuPlace place = MenuPlace::None;
    MenuCondition when = MenuCondition::Always;
};

struct MenuCommand {
    int id;
    MenuEntry entry;
};

// What some builds read of the main window. Without an image the document's (CurrentDocumentImage) is used;
// with neither, the items that depend on the radio are left out. The windows' commands fill their places;
// without them those places stay empty.
struct MenuContext {
    const Byte* image = nullptr;
    HPainBaseDlg* listPane = nullptr; // the main view's list pane (Main Items); null while there is none
    std::span<const MenuCommand> windows = {};
};

// Empties the bar and fills it with menu 128, every command present (enabled; the registered commands,
// CommandRegistry.h, decide what can be chosen).
void LoadMainMenu(QMenuBar* bar, const MenuContext& context = {});

// Kind 0 on the bar loaded by LoadMainMenu: removes what the access level hides and localises the bar.
void BuildMenu(int kind, QMenuBar* bar, const MenuContext& context = {});
// Kinds 1 to 8 on one popup; any other kind does nothing.
void BuildMenu(int kind, QMenu* menu, const MenuContext& context = {});

// Removes every item of the menu (and deletes the items and submenus it owns).
void ClearMenu(QMenu* menu);

// The bar's menu at the position; null when there is none.
QMenu* MainMenuAt(const QMenuBar* bar, int position);
