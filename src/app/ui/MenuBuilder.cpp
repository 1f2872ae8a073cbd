/*
 * Turns flat row tables into the main menu bar and the popup menus, and fits them to the radio
 * image, the access level and the global g_menu flags. LoadMainMenu creates the bar in full;
 * BuildMenu then adapts either the bar or one popup, picking the popup's builder by kind. A
 * builder refills a menu from a conditional table, or edits or localises what is already there.
 * Row conditions are tested only while rows are appended, so the flags must be set before the
 * build, and a changed flag shows up only after the next one.
 */
#include "app/ui/MenuBuilder.h"

#include "app/ui/CommandTable.h"
#include "core/ProgramGlobals.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "core/CoreHooks.h"
#include "share/ui/HPainBaseDlg.h"
#include "share/ui/LanguageFile.h"

#include <QMenu>
#include <QMenuBar>

#include <span>


namespace {

// When a row of a menu table is offered.
enum class When {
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

// Marker values for MenuRow::id. AppendRows tests for them before it treats an id as a command, so
// no command may use 0, -1 or -2.
constexpr int kSeparator = 0;
// The row's condition governs the whole submenu: when it fails, the rows up to the matching
// kPopupEnd are passed over too.
constexpr int kPopup = -1; // opens a submenu titled by the row's text, up to its kPopupEnd row
constexpr int kPopupEnd = -2;

// One row of a flat table; nesting is expressed by pairs of kPopup and kPopupEnd rows, which must
// balance. A kPopup row needs its own text, because the fallback to the command's text is applied
// to commands only.
struct MenuRow {
    int id;
    const char* text = nullptr; // null: the command's text in menu 128
    When when = When::Always;
};

// The order is a contract: MainMenuAt finds a menu by its position here, and the submenu positions
// below count the rows inside a menu. No row carries a condition, so the bar is loaded with
// everything and the builders narrow it down afterwards.
constexpr MenuRow kMainMenuRows[] = {
    {kPopup, "&File"},
    {kCmdFileNew},
    {kCmdFileOpen},
    {kCmdFileSave},
    {kCmdFileSaveAs},
    {kSeparator},
    {kCmdConfigure},
    {kCmdFileConvert},
    {kCmdLanguage},
    {kSeparator},
    {kCmdFilePrint},
    {kCmdPrintPreview},
    {kCmdPageSetup},
    {kCmdExportToFile},
    {kSeparator},
    {kCmdRecentFileFirst},
    {kSeparator},
    {kCmdAppExit},
    {kPopupEnd},
    {kPopup, "&Edit"},
    {kCmdEditCopy},
    {kCmdEditPaste},
    {kPopupEnd},
    {kPopup, "&View"},
    {kCmdViewToolBar},
    {kCmdViewStatusBar},
    {kSeparator},
    {kPopup, "&Main Items"},
    {kCmdMainItemsVisible},
    {kPopupEnd},
    {kPopup, "Sub &Items"},
    {kCmdHelpTopic},
    {kCmdRelatedItem},
    {kPopupEnd},
    {kSeparator},
    {kCmdSetupType},
    {kCmdChangeDisplayMode},
    {kPopupEnd},
    {kPopup, "&Common"},
    {kCmdHardware},
    {kCmdOptionPage},
    {kCmdPowerSaving},
    {kCmdFrontPanel},
    {kCmdKeyFunction},
    {kCmdEmergency},
    {kCmdPassword},
    {kCmdDirectChannel},
    {kCmdMobileDSub15},
    {kCmdMiscellaneous},
    {kCmdChannelAnnouncement},
    {kCmdMarketing},
    {kCmdVoteMenu},
    {kPopup, "&LTR"},
    {kCmdLtrCommon},
    {kCmdLtrUniversalIdList},
    {kPopupEnd},
    {kPopupEnd},
    {kPopup, "&Signaling"},
    {kPopup, "&DTMF"},
    {kCmdDtmfDialing},
    {kCmdDtmfAni},
    {kCmdDtmfPage},
    {kPopupEnd},
    {kPopup, "&2-Tone"},
    {kCmdTwoToneSetting},
    {kCmdTwoToneSystem},
    {kPopupEnd},
    {kPopup, "&5-Tone"},
    {kCmdFiveToneCommon},
    {kCmdFiveToneTable},
    {kCmdFiveToneSystem},
    {kCmdFiveToneStatus},
    {kPopupEnd},
    {kPopup, "&MDC1200"},
    {kCmdMdc1200Common},
    {kCmdMdc1200System},
    {kCmdMdc1200Call},
    {kPopupEnd},
    {kCmdSelectableTone},
    {kPopupEnd},
    {kPopup, "&Radio"},
    {kCmdUpload},
    {kCmdDownload},
    {kCmdDownloadManufacture},
    {kSeparator},
    {kCmdBasicAlignment},
    {kCmdChannelFineAlignment},
    {kCmdAlignment},
    {kSeparator},
    {kCmdRadioDataRecovery},
    {kCmdAdjDataToDefault},
    {kSeparator},
    {kCmdFirmwareUpdate},
    {kCmdMaintenance},
    {kPopupEnd},
    {kPopup, "&Channel"},
    {kCmdScanSetting},
    {kCmdGroupAllocation},
    {kSeparator},
    {kCmdChannelCopy},
    {kCmdChannelPaste},
    {kPopupEnd},
    {kPopup, "&Help"},
    {kCmdHelpTopics},
    {kCmdGetStarted},
    {kSeparator},
    {kCmdAppAbout},
    {kPopupEnd},
};

// The fixed start of the Main Items submenu; the list pane appends its own items after the
// separator.
constexpr MenuRow kMainItemsHeadRows[] = {{kCmdMainItemsVisible}, {kSeparator}};
constexpr MenuRow kSubItemsRows[] = {{kCmdHelpTopic}, {kCmdRelatedItem, nullptr, When::NotNormalAccess}};

// The rows of the Common menu again, now with conditions. This table replaces the loaded content
// at each build, so a command added to the Common part of kMainMenuRows must be added here as well
// or it disappears.
constexpr MenuRow kCommonRows[] = {
    {kCmdHardware},
    {kCmdOptionPage},
    {kCmdPowerSaving},
    {kCmdFrontPanel},
    {kCmdKeyFunction},
    {kCmdEmergency},
    {kCmdPassword},
    {kCmdDirectChannel, nullptr, When::HasDirectChannel},
    {kCmdMobileDSub15, nullptr, When::NotPortable},
    {kCmdMiscellaneous},
    {kCmdChannelAnnouncement},
    {kCmdMarketing},
    {kCmdVoteMenu, nullptr, When::VoteMenu},
    {kPopup, "&LTR", When::LtrAvailable},
    {kCmdLtrCommon},
    {kCmdLtrUniversalIdList},
    {kPopupEnd},
};

// DisplayFlag reads g_menuHasDisplay, not the image, which is why the builder can pass a null
// image with this table.
constexpr MenuRow kFiveToneRows[] = {
    {kCmdFiveToneCommon},
    {kCmdFiveToneTable},
    {kCmdFiveToneSystem},
    {kCmdFiveToneStatus, nullptr, When::DisplayFlag},
};

constexpr MenuRow kMdc1200Rows[] = {
    {kCmdMdc1200Common},
    {kCmdMdc1200System, nullptr, When::MdcExpert},
    {kCmdMdc1200Call},
};

// Reuses the ids of the plain Copy and Paste under channel wording, so the same commands run
// whichever table is shown. Qt shows the part after the tab in the shortcut column.
constexpr MenuRow kEditRowCommandRows[] = {
    {kCmdEditCopy, "CH &Copy\tCtrl+C"},
    {kCmdChannelCut, "CH Cut(&x)\tCtrl+X"},
    {kCmdEditPaste, "CH &Paste\tCtrl+V"},
    {kCmdChannelInsert, "CH &Insert\tCtrl+I"},
    {kCmdChannelNew, "CH Ne&w\tCtrl+W"},
    {kCmdAssignToCurrentGroup, "&Assign to Current Group"},
    {kCmdSetPri1, "&Set to Pri-1 CH", When::CanSetPri1},
    {kCmdCancelPri1, "Ca&ncel the Pri-1 CH", When::CanCancelPri1},
};

constexpr MenuRow kEditPlainRows[] = {{kCmdEditCopy, "&Copy\tCtrl+C"}, {kCmdEditPaste, "&Paste\tCtrl+V"}};

constexpr MenuRow kZoneListRows[] = {
    {kCmdZoneInsert, "&Insert", When::InsertAllowed},
    {kCmdZoneDelete, "&Delete"},
};

// Grid popup for row mode: the same two commands as kGridCellRows, differing only in their texts.
constexpr MenuRow kGridRowModeRows[] = {{kCmdEditCopy, "Row &Copy\tCtrl+C"},
                                        {kCmdEditPaste, "Row &Paste\tCtrl+V"}};
constexpr MenuRow kGridCellRows[] = {{kCmdEditCopy, "&Copy\tCtrl+C"}, {kCmdEditPaste, "&Paste\tCtrl+V"}};

// Positions of the rebuilt submenus.
constexpr int kMainItemsPosition = 3;
// Separators take up a position too: in the View menu the tool bar is 0, the status bar 1, the
// separator 2, Main Items 3 and Sub Items 4.
constexpr int kSubItemsPosition = 4;
// Counted inside the Signaling menu, after DTMF at 0 and 2-Tone at 1.
constexpr int kFiveTonePosition = 2;
constexpr int kMdc1200Position = 3;

constexpr int kDisplayTypeNone = 0;
constexpr int kQic20SpecialInterface = 3;

// Text ids are evenly spaced by menu position: position 0 gives the first id, position 2 the first
// id plus two steps. Moving a menu in kMainMenuRows therefore also changes which texts it gets.
int MenuTextId(int position)
{
    return kFirstMainMenuTextId + kMainMenuTextIdStep * position;
}

// The context's image wins, so a caller can build for an image other than the current document's.
// Applies copes with a null result.
const Byte* ImageOf(const MenuContext& context)
{
    return context.image != nullptr ? context.image : CurrentDocumentImage();
}

// Decides whether a row is offered. Conditions that need the image fail when it is null; VoteMenu
// is the exception, as an access level beyond normal satisfies it without looking at the image.
bool Applies(When when, const Byte* image)
{
    switch (when) {
    case When::Always:
        return true;
    case When::HasDirectChannel:
        return image != nullptr && GetDisplayType(image) != kDisplayTypeNone;
    case When::NotPortable:
        return image != nullptr && GetProductType(image) != kProductPortable;
    case When::VoteMenu:
        return g_accessLevel != kAccessNormal ||
               (image != nullptr && CompareFirmwareVersion(image, 10, 0, 0) >= 0);
    case When::LtrAvailable:
        return image != nullptr && IsLtrAvailable(image);
    case When::DisplayFlag:
        return g_menuHasDisplay;
    case When::MdcExpert:
        return g_menuMdcExpert;
    case When::NotNormalAccess:
        return g_accessLevel != kAccessNormal;
    case When::CanSetPri1:
        return g_menuCanSetPri1;
    case When::CanCancelPri1:
        return g_menuCanCancelPri1;
    case When::InsertAllowed:
        return !g_menuNoInsert;
    }
    // Reached only by a value outside the enumerators; such a row is left out.
    return false;
}

// Stores the command id as the action's data, which is what RemoveCommand later compares. An
// action added without it cannot be found by id.
void AddCommand(QMenu* menu, int id, const char* text)
{
    QAction* action = menu->addAction(QString::fromUtf8(text != nullptr ? text : CommandText(id)));
    action->setData(id);
}

// The index just past the kPopupEnd row that closes the submenu opened before `index`.
std::size_t SkipSubmenu(std::span<const MenuRow> rows, std::size_t index)
{
    // Starts at 1 for the submenu already opened; nested popups raise it and their ends lower it.
    // For the LTR popup at index 13 of kCommonRows the scan starts at 14, reaches depth 0 on the
    // end row at 16 and returns 17.
    int depth = 1;
    for (; index < rows.size() && depth > 0; ++index)
        depth += rows[index].id == kPopup ? 1 : rows[index].id == kPopupEnd ? -1 : 0;
    return index;
}

// Appends the rows from `index` up to the end of the current submenu; returns the index past it.
std::size_t AppendRows(QMenu* menu, std::span<const MenuRow> rows, std::size_t index, const Byte* image)
{
    // Recursion follows the nesting: a kPopup row hands the following rows to a new call, which
    // stops at its own kPopupEnd and returns where the outer loop resumes. Running out of rows
    // also ends a level, so tables for a single menu need no closing row.
    while (index < rows.size()) {
        const MenuRow& row = rows[index++];
        if (row.id == kPopupEnd)
            break;
        if (!Applies(row.when, image)) {
            // Without this skip, the rows of a refused submenu would land in the enclosing menu,
            // and its kPopupEnd would end that menu early.
            if (row.id == kPopup)
                index = SkipSubmenu(rows, index);
            continue;
        }
        if (row.id == kSeparator)
            menu->addSeparator();
        else if (row.id == kPopup)
            index = AppendRows(menu->addMenu(QString::fromUtf8(row.text)), rows, index, image);
        else
            AddCommand(menu, row.id, row.text);
    }
    return index;
}

// Appends a whole table from its first row, for callers that have no use for the end index.
void AppendRows(QMenu* menu, std::span<const MenuRow> rows, const Byte* image)
{
    AppendRows(menu, rows, 0, image);
}

// Takes the action out of the menu, deleting it (and its submenu) when the menu owns them.
void DropAction(QWidget* menu, QAction* action)
{
    // Ownership decides what is deleted: a submenu made by addMenu is a child of the menu and goes
    // together with its action, while an action or submenu with another parent is only detached
    // and stays alive for its owner.
    menu->removeAction(action);
    if (QMenu* submenu = action->menu(); submenu != nullptr && submenu->parent() == menu)
        delete submenu;
    else if (action->parent() == menu)
        delete action;
}

// Removes the first item with the command id, looking into submenus; false when there is none.
bool RemoveCommand(QWidget* menu, int id)
{
    // actions() returns a copy of the list, so dropping an action does not disturb the loop. The
    // search is depth first and stops at the first match; a submenu's own entry is never matched,
    // only its contents.
    for (QAction* action : menu->actions()) {
        if (action->menu() != nullptr) {
            if (RemoveCommand(action->menu(), id))
                return true;
        } else if (!action->isSeparator() && action->data().toInt() == id) {
            DropAction(menu, action);
            return true;
        }
    }
    return false;
}

// Null for a position past the end and for an entry that is not a submenu, so callers must test
// the result or pass it to a function that accepts null. The position must not be negative.
QMenu* SubmenuAt(const QWidget* menu, int position)
{
    const QList<QAction*> actions = menu->actions();
    return position < actions.size() ? actions[position]->menu() : nullptr;
}

// Clearing first keeps repeated builds from piling up rows, and localising comes last because the
// appended rows carry the tables' own texts. A null submenu is ignored, so results of SubmenuAt
// can be passed straight in.
void RebuildSubmenu(QMenu* submenu, std::span<const MenuRow> rows, const Byte* image, int textId)
{
    if (submenu == nullptr)
        return;
    ClearMenu(submenu);
    AppendRows(submenu, rows, image);
    LocalizeMenu(submenu, textId, true);
}

// The LTR panes keep their English item names whatever the language.
bool IsLtrPane(HPainBaseDlg* pane)
{
    const int kind = pane != nullptr ? pane->GetPaneKind() : 0;
    return kind >= 2 && kind <= 4;
}

void BuildViewMenu(QMenu* menu, const MenuContext& context)
{
    const int textId = MenuTextId(kMenuPosView);
    if (QMenu* mainItems = SubmenuAt(menu, kMainItemsPosition)) {
        ClearMenu(mainItems);
        // In other display modes the submenu stays empty, since it has already been cleared.
        if (g_displayMode == 0) {
            AppendRows(mainItems, kMainItemsHeadRows, nullptr);
            if (context.listPane != nullptr)
                context.listPane->AppendItemMenu(mainItems);
            // Skipping the call leaves the whole submenu in its table texts, including the fixed
            // head rows.
            if (!IsLtrPane(context.listPane))
                LocalizeMenu(mainItems, textId, true);
        }
    }
    // The null image does no harm here: the one condition in this table reads the access level.
    RebuildSubmenu(SubmenuAt(menu, kSubItemsPosition), kSubItemsRows, nullptr, textId);
}

void BuildCommonMenu(QMenu* menu, const MenuContext& context)
{
    RebuildSubmenu(menu, kCommonRows, ImageOf(context), MenuTextId(kMenuPosCommon));
}

// Edits the loaded menu in place and refills only two of its submenus. The command removed first
// stands after both of them, so their positions hold; on a later call it is simply not found.
// SetRadioMenuFlags has to run before this, as both tables depend on its flags.
void BuildSignalingMenu(QMenu* menu, const MenuContext&)
{
    if (g_accessLevel == kAccessNormal)
        RemoveCommand(menu, kCmdSelectableTone);
    const int textId = MenuTextId(kMenuPosSignaling);
    RebuildSubmenu(SubmenuAt(menu, kFiveTonePosition), kFiveToneRows, nullptr, textId);
    RebuildSubmenu(SubmenuAt(menu, kMdc1200Position), kMdc1200Rows, nullptr, textId);
}

// Serves the bar's Edit menu and the context menu alike. g_menuRowCommands picks the table, and
// the two Pri-1 flags then decide on its last rows.
void BuildEditMenu(QMenu* menu, const MenuContext&)
{
    const std::span<const MenuRow> rows = g_menuRowCommands ? std::span<const MenuRow>(kEditRowCommandRows)
                                                            : std::span<const MenuRow>(kEditPlainRows);
    RebuildSubmenu(menu, rows, nullptr, MenuTextId(kMenuPosEdit));
}

void BuildRadioMenu(QMenu* menu, const MenuContext&)
{
    if (g_accessLevel == kAccessNormal) {
        RemoveCommand(menu, kCmdBasicAlignment);
        RemoveCommand(menu, kCmdChannelFineAlignment);
    }
    if (g_accessLevel != kAccessManufacture)
        RemoveCommand(menu, kCmdDownloadManufacture);
    // The maintenance item goes last, and only with the cable that can run it.
    RemoveCommand(menu, kCmdMaintenance);
    // Because the item was removed just above, a repeated build ends with one maintenance item
    // instead of adding another.
    if (g_comInterfaceType == kQic20SpecialInterface)
        AddCommand(menu, kCmdMaintenance, nullptr);
    LocalizeMenu(menu, MenuTextId(kMenuPosRadio), true);
}

void BuildZoneListMenu(QMenu* menu, const MenuContext&)
{
    RebuildSubmenu(menu, kZoneListRows, nullptr, kZoneListMenuTextId);
}

// Changes texts only; the items are whatever the caller put into the menu.
void LocalizePageMenu(QMenu* menu, const MenuContext&)
{
    LocalizeMenu(menu, kPageMenuTextId, true);
}

void BuildGridMenu(QMenu* menu, const MenuContext&)
{
    const std::span<const MenuRow> rows = g_menuGridRowMode ? std::span<const MenuRow>(kGridRowModeRows)
                                                            : std::span<const MenuRow>(kGridCellRows);
    RebuildSubmenu(menu, rows, nullptr, kPageMenuTextId);
}

using PopupBuilder = void (*)(QMenu*, const MenuContext&);

// By kind; kind 0 works on the bar.
constexpr PopupBuilder kPopupBuilders[] = {
    nullptr,        BuildViewMenu,     BuildCommonMenu,  BuildSignalingMenu, BuildEditMenu,
    BuildRadioMenu, BuildZoneListMenu, LocalizePageMenu, BuildGridMenu,
};

// The bar's own items (the menu titles) under their text id, without their submenus.
void LocalizeBarTitles(QMenuBar* bar)
{
    // A temporary menu borrows the bar's actions so that LocalizeMenu can work on them. addActions
    // does not transfer ownership, so the actions outlive it and keep their new titles.
    QMenu titles;
    titles.addActions(bar->actions());
    LocalizeMenu(&titles, kMenuBarTextId, false);
}

} // namespace

// Replaces whatever the bar holds, so it can be called again. It leaves the texts unlocalised;
// BuildMenu with kMenuKindBar does that afterwards.
void LoadMainMenu(QMenuBar* bar)
{
    if (bar == nullptr)
        return;
    for (QAction* action : bar->actions())
        DropAction(bar, action);
    const std::span<const MenuRow> rows(kMainMenuRows);
    for (std::size_t index = 0; index < rows.size();) {
        const MenuRow& row = rows[index++];
        // Each row met here has to be a kPopup, as its id is not checked. The File menu opens at
        // row 0, AppendRows starts at 1 and returns 19, just past the end row at 18, where Edit
        // opens.
        index = AppendRows(bar->addMenu(QString::fromUtf8(row.text)), rows, index, nullptr);
    }
}

// Handles only the bar kind and ignores others. Each menu is localised with its submenus under the
// id for its position, and the titles follow separately because they have their own text id.
void BuildMenu(int kind, QMenuBar* bar, const MenuContext&)
{
    if (kind != kMenuKindBar || bar == nullptr)
        return;
    if (g_accessLevel == kAccessNormal)
        RemoveCommand(bar, kCmdFileConvert);
    for (int position = 0; position < kMainMenuCount; ++position)
        LocalizeMenu(MainMenuAt(bar, position), MenuTextId(position), true);
    LocalizeBarTitles(bar);
}

void BuildMenu(int kind, QMenu* menu, const MenuContext& context)
{
    if (menu == nullptr || kind <= kMenuKindBar || kind > kMenuKindGrid)
        return;
    // The kind indexes the table directly, so the order of kPopupBuilders must follow the
    // kMenuKind values. The check above excludes the bar's null entry and kinds beyond the grid's.
    kPopupBuilders[kind](menu, context);
}

// Leaves the menu itself in place, so its title and its position in the parent survive a rebuild.
void ClearMenu(QMenu* menu)
{
    if (menu == nullptr)
        return;
    for (QAction* action : menu->actions())
        DropAction(menu, action);
}

QMenu* MainMenuAt(const QMenuBar* bar, int position)
{
    return bar != nullptr ? SubmenuAt(bar, position) : nullptr;
}
