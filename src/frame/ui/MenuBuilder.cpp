/*
 * Fills the main menu bar and the context menus from constant row tables, in two stages.
 * LoadMainMenu builds the whole bar once with every row present, whatever its condition. Later
 * BuildMenu adjusts one menu at a time: it rebuilds some from their tables, keeping the rows whose
 * condition holds, and takes single commands out of others, then passes the result through
 * LocalizeMenu. The conditions read the radio image and the program-wide g_ flags, so those must
 * be set before the call. Builders find submenus by position, so the row order of the tables
 * matters.
 */
#include "frame/ui/MenuBuilder.h"

#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "frame/CommandTable.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "image/RuleGate.h"
#include "image/SharedOptionTables.h"
#include "share/ui/LanguageFile.h"
#include "share/ui/PaneInterfaces.h"

#include <QMenu>
#include <QMenuBar>

#include <initializer_list>
#include <iterator>
#include <span>

namespace {

using When = MenuCondition;

// The Vote Menu is there from firmware 1.10.0.0 on (and beyond the normal access level).
constexpr FirmwareVersion kVoteMenuFrom{10, 0, 0};

// A row with this id and neither a place nor a submenu becomes a separator, so 0 can't serve as a
// command id.
constexpr int kMenuBuilderSeparator = 0;

// Declared ahead because the two types refer to each other: a row may point to a tree, and a tree
// spans rows.
struct MenuTree;

// One item of a menu: a command (by id; its text comes from the command texts), a separator, a submenu,
// or the place where the windows' commands of that place go.
struct MenuRow {
    int id = kMenuBuilderSeparator;
    When when = When::Always;
    CommandTextStyle style = CommandTextStyle::Menu;
    const MenuTree* submenu = nullptr; // set: the row opens this submenu
    MenuPlace place = MenuPlace::None; // set: the row stands for the windows' commands of the place
};

// Holds only a pointer and a span, so the title and the rows must outlive it; the tables here are
// namespace constants for that reason.
struct MenuTree {
    const char* title;
    std::span<const MenuRow> rows;
};

// Keeps the address of the menu, so pass a namespace-scope tree, not a temporary.
constexpr MenuRow Submenu(const MenuTree& menu, When when = When::Always)
{
    return {kMenuBuilderSeparator, when, CommandTextStyle::Menu, &menu};
}

constexpr MenuRow WindowsAt(MenuPlace place)
{
    return {kMenuBuilderSeparator, When::Always, CommandTextStyle::Menu, nullptr, place};
}

// The submenus that are rebuilt when their menu opens are listed once and shared by the first build.
constexpr MenuRow kMainItemsHeadRows[] = {{kCmdMainItemsVisible}, {kMenuBuilderSeparator}};
// The related item reads the access level alone, which lets BuildViewMenu rebuild these rows
// without an image.
constexpr MenuRow kSubItemsRows[] = {{kCmdHelpTopic}, {kCmdRelatedItem, When::NotNormalAccess}};
constexpr MenuTree kMainItemsMenu{"&Main Items", kMainItemsHeadRows};
constexpr MenuTree kSubItemsMenu{"Sub &Items", kSubItemsRows};

constexpr MenuRow kLtrRows[] = {WindowsAt(MenuPlace::Ltr)};
constexpr MenuTree kLtrMenu{"&LTR", kLtrRows};

// When LTR is not available the whole submenu row is skipped, and with it the windows' commands
// placed at Ltr.
constexpr MenuRow kCommonRows[] = {WindowsAt(MenuPlace::Common), Submenu(kLtrMenu, When::LtrAvailable)};

constexpr MenuRow kDtmfRows[] = {WindowsAt(MenuPlace::Dtmf)};
constexpr MenuRow kTwoToneRows[] = {WindowsAt(MenuPlace::TwoTone)};
constexpr MenuRow kFiveToneRows[] = {WindowsAt(MenuPlace::FiveTone)};
constexpr MenuRow kMdc1200Rows[] = {WindowsAt(MenuPlace::Mdc1200)};
constexpr MenuTree kDtmfMenu{"&DTMF", kDtmfRows};
constexpr MenuTree kTwoToneMenu{"&2-Tone", kTwoToneRows};
constexpr MenuTree kFiveToneMenu{"&5-Tone", kFiveToneRows};
constexpr MenuTree kMdc1200Menu{"&MDC1200", kMdc1200Rows};

// The Channel style changes only the text of Copy and Paste; their ids are those of the plain
// rows, so the same commands run. The two Pri-1 rows depend on separate flags, and either, both or
// neither may appear.
constexpr MenuRow kEditRowCommandRows[] = {
    {kCmdEditCopy, When::Always, CommandTextStyle::Channel},
    {kCmdChannelCut},
    {kCmdEditPaste, When::Always, CommandTextStyle::Channel},
    {kCmdChannelInsert},
    {kCmdChannelNew},
    {kCmdAssignToCurrentGroup},
    {kCmdSetPri1, When::CanSetPri1},
    {kCmdCancelPri1, When::CanCancelPri1},
};
constexpr MenuRow kEditPlainRows[] = {{kCmdEditCopy}, {kCmdEditPaste}};

constexpr MenuRow kZoneListRows[] = {{kCmdZoneInsert, When::InsertAllowed}, {kCmdZoneDelete}};

constexpr MenuRow kGridRowModeRows[] = {{kCmdEditCopy, When::Always, CommandTextStyle::GridRow},
                                        {kCmdEditPaste, When::Always, CommandTextStyle::GridRow}};
constexpr MenuRow kGridCellRows[] = {{kCmdEditCopy}, {kCmdEditPaste}};

// Menu 128, as loaded before any of its menus opened.
constexpr MenuRow kFileRows[] = {
    {kCmdFileNew},
    {kCmdFileOpen},
    {kCmdFileSave},
    {kCmdFileSaveAs},
    {kMenuBuilderSeparator},
    {kCmdConfigure},
    WindowsAt(MenuPlace::File),
    {kMenuBuilderSeparator},
    {kCmdFilePrint},
    {kCmdPrintPreview},
    {kCmdPageSetup},
    {kCmdExportToFile},
    {kMenuBuilderSeparator},
    {kCmdRecentFileFirst},
    {kMenuBuilderSeparator},
    {kCmdAppExit},
};
// Separators count as positions: tool bar 0, status bar 1, separator 2, Main Items 3, Sub Items 4.
// The windows' commands must stay behind the submenus, since their number varies and would shift
// those positions.
constexpr MenuRow kViewRows[] = {
    {kCmdViewToolBar},          {kCmdViewStatusBar},     {kMenuBuilderSeparator},
    Submenu(kMainItemsMenu),    Submenu(kSubItemsMenu),  {kMenuBuilderSeparator},
    WindowsAt(MenuPlace::View), {kCmdChangeDisplayMode},
};
// The submenus come first so that 5-Tone stays at position 2 and MDC1200 at 3, however many
// windows' commands follow.
constexpr MenuRow kSignalingRows[] = {
    Submenu(kDtmfMenu),    Submenu(kTwoToneMenu),           Submenu(kFiveToneMenu),
    Submenu(kMdc1200Menu), WindowsAt(MenuPlace::Signaling),
};
// Lists every radio command; BuildRadioMenu takes out those the access level or the cable does not
// allow.
constexpr MenuRow kRadioRows[] = {
    {kCmdUpload},           {kCmdDownload},       {kCmdDownloadManufacture},
    {kMenuBuilderSeparator},           {kCmdBasicAlignment}, {kCmdChannelFineAlignment},
    {kCmdAlignment},        {kMenuBuilderSeparator},         {kCmdRadioDataRecovery},
    {kCmdAdjDataToDefault}, {kMenuBuilderSeparator},         {kCmdFirmwareUpdate},
    {kCmdMaintenance},
};
constexpr MenuRow kChannelRows[] = {
    WindowsAt(MenuPlace::Channel),
    {kMenuBuilderSeparator},
    {kCmdChannelCopy},
    {kCmdChannelPaste},
};
constexpr MenuRow kHelpRows[] = {{kCmdHelpTopics}, {kCmdGetStarted}, {kMenuBuilderSeparator}, {kCmdAppAbout}};

// The order must match MainMenuPosition, because both the text id and MainMenuAt go by position.
// The assertion below checks the count only, so two swapped menus would compile and get each
// other's texts.
constexpr MenuTree kMainMenus[] = {
    {"&File", kFileRows},       {"&Edit", kEditPlainRows},      {"&View", kViewRows},
    {"&Common", kCommonRows},   {"&Signaling", kSignalingRows}, {"&Radio", kRadioRows},
    {"Ch&annel", kChannelRows}, {"&Help", kHelpRows}, // "C" is Common's key, "H" Help's
};

static_assert(std::size(kMainMenus) == kMainMenuCount, "one menu at each position of the bar");

// Positions of the rebuilt submenus.
constexpr int kMainItemsPosition = 3;
// These index the rows of kViewRows and kSignalingRows; a row inserted ahead of a submenu there
// means changing them here.
constexpr int kSubItemsPosition = 4;
constexpr int kFiveTonePosition = 2;
constexpr int kMdc1200Position = 3;

constexpr int kDisplayTypeNone = 0;

int MenuTextId(int position)
{
    // Signaling at position 4 gives 66010 + 10 * 4 = 66050, and Help at 7 gives 66080. A ninth
    // menu would get 66090, which is already kZoneListMenuTextId.
    return kFirstMainMenuTextId + kMainMenuTextIdStep * position;
}

const Byte* ImageOf(const MenuContext& context)
{
    // The result may still be null when no document image exists; Applies accepts that.
    return context.image != nullptr ? context.image : CurrentDocumentImage();
}

// Without an image, conditions that need one fail, so their rows are left out. VoteMenu can still
// hold then, through the access level, which is tested first.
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
               (image != nullptr && IsFirmwareAtLeast(image, kVoteMenuFrom));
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
    // Reached only by a value outside the enumeration; such a row is not offered.
    return false;
}

} // namespace

// The wording counterpart of Applies: a condition added or changed in one switch needs the same in
// the other. The firmware limit comes from the shared kVoteMenuFrom, so the words follow the test.
std::string MenuConditionWords(MenuCondition when)
{
    switch (when) {
    case When::Always:
        return "";
    case When::HasDirectChannel:
        return "on a radio with a display of any kind";
    case When::NotPortable:
        return "on a mobile radio";
    case When::VoteMenu:
        return "in Engineer Mode and Manufacture Mode, or " + FirmwareWords(kVoteMenuFrom);
    case When::LtrAvailable:
        return LtrAvailableWords();
    case When::DisplayFlag:
        return WithDisplayWords();
    case When::MdcExpert:
        return "while the MDC1200 setup type is Expert";
    case When::NotNormalAccess:
        return "in Engineer Mode and Manufacture Mode";
    case When::CanSetPri1:
        return "while the current channel can be the Pri-1 channel";
    case When::CanCancelPri1:
        return "while the current channel is the Pri-1 channel";
    case When::InsertAllowed:
        return "where the list takes a new row";
    }
    return "";
}

namespace {

void AddCommand(QMenu* menu, int id, const char* text)
{
    QAction* action = menu->addAction(QString::fromUtf8(text));
    // RemoveCommand finds an item by this value.
    action->setData(id);
}

// For commands whose text comes from the command texts; windows' commands bring their own text and
// use the overload above.
void AddCommand(QMenu* menu, int id, CommandTextStyle style = CommandTextStyle::Menu)
{
    AddCommand(menu, id, CommandText(id, style));
}

// Which rows a build offers: those that apply to the image, or every row (the menu as first loaded).
enum class Offer { Applicable, All };

// What a build adds its rows from: the image the conditions read, and the windows' commands.
struct RowSource {
    // May be null, either because every row is offered or because the rows in question need no
    // image.
    const Byte* image;
    std::span<const MenuCommand> windows;
    Offer offer = Offer::Applicable;

    // With Offer::All the condition is not evaluated at all, so neither the image nor the flags
    // matter.
    bool Offers(When when) const { return offer == Offer::All || Applies(when, image); }
};

// Adds the commands in the order of the windows' list; a place without a matching command adds
// nothing.
void AppendWindowCommands(QMenu* menu, MenuPlace place, const RowSource& source)
{
    for (const MenuCommand& command : source.windows)
        if (command.entry.place == place && source.Offers(command.entry.when))
            AddCommand(menu, command.id, command.entry.text);
}

// Works down into submenus by calling itself with the same source. The condition is tested first,
// so a refused submenu row never creates its menu.
void AppendRows(QMenu* menu, std::span<const MenuRow> rows, const RowSource& source)
{
    for (const MenuRow& row : rows) {
        if (!source.Offers(row.when))
            continue;
        // Place and submenu rows also carry the separator's id, so both must be recognised before
        // the separator test.
        if (row.place != MenuPlace::None)
            AppendWindowCommands(menu, row.place, source);
        else if (row.submenu != nullptr)
            AppendRows(menu->addMenu(QString::fromUtf8(row.submenu->title)), row.submenu->rows, source);
        else if (row.id == kMenuBuilderSeparator)
            menu->addSeparator();
        else
            AddCommand(menu, row.id, row.style);
    }
}

// Takes the action out of the menu, deleting it (and its submenu) when the menu owns them.
void DropAction(QWidget* menu, QAction* action)
{
    // The action leaves the menu first. Deleting an owned submenu also deletes its menu action,
    // which belongs to the submenu, so the action must not be deleted again. Actions owned
    // elsewhere are only detached.
    menu->removeAction(action);
    if (QMenu* submenu = action->menu(); submenu != nullptr && submenu->parent() == menu)
        delete submenu;
    else if (action->parent() == menu)
        delete action;
}

// Removes the first item with the command id, looking into submenus; false when there is none.
bool RemoveCommand(QWidget* menu, int id)
{
    // Goes depth first: a submenu is searched before the items after it. Separators are skipped
    // because their empty data would read as 0.
    for (QAction* action : menu->actions()) {
        if (action->menu() != nullptr) {
            if (RemoveCommand(action->menu(), id))
                return true;
        } else if (!action->isSeparator() && action->data().toInt() == id) {
            // The loop must end here, since the action may no longer exist.
            DropAction(menu, action);
            return true;
        }
    }
    return false;
}

// Window commands in a menu loaded once and not rebuilt as it opens are taken out rather than left out:
// those of the place whose condition does not hold for the build.
void DropWindowsNotOffered(QWidget* menu, MenuPlace place, const RowSource& source)
{
    // Removal lasts until LoadMainMenu fills the bar again; a condition that comes true later does
    // not bring the command back. Calling this again for a command already gone changes nothing.
    for (const MenuCommand& command : source.windows)
        if (command.entry.place == place && !source.Offers(command.entry.when))
            RemoveCommand(menu, command.id);
}

QMenu* SubmenuAt(const QWidget* menu, int position)
{
    // Gives null both for a position past the end and for an item without a submenu. The position
    // must not be negative.
    const QList<QAction*> actions = menu->actions();
    return position < actions.size() ? actions[position]->menu() : nullptr;
}

// Also serves whole popups, not just submenus. The menu object stays and only its items change, so
// pointers to it remain good. Clearing first prevents doubled items on the next opening, and
// localising comes last because AppendRows writes the built-in texts.
void RebuildSubmenu(QMenu* submenu, std::span<const MenuRow> rows, const RowSource& source, int textId)
{
    if (submenu == nullptr)
        return;
    ClearMenu(submenu);
    AppendRows(submenu, rows, source);
    LocalizeMenu(submenu, textId, true);
}

// The LTR panes keep their English item names whatever the language.
bool IsLtrPane(HPainBaseDlg* pane)
{
    // A missing pane counts as kind 0, so it is not an LTR pane and its menu is localised.
    const int kind = pane != nullptr ? pane->GetPaneKind() : 0;
    return kind >= 2 && kind <= 4;
}

void BuildViewMenu(QMenu* menu, const MenuContext& context)
{
    const int textId = MenuTextId(kMenuPosView);
    if (QMenu* mainItems = SubmenuAt(menu, kMainItemsPosition)) {
        ClearMenu(mainItems);
        // In any other display mode Main Items stays empty, as it has just been cleared. In mode 0
        // it gets the fixed head rows, then whatever the list pane appends.
        if (g_displayMode == 0) {
            AppendRows(mainItems, kMainItemsMenu.rows, {nullptr, context.windows});
            if (ListPane* list = PaneAs<ListPane>(context.listPane))
                list->AppendItemMenu(mainItems);
            if (!IsLtrPane(context.listPane))
                LocalizeMenu(mainItems, textId, true);
        }
    }
    // Sub Items is rebuilt in every display mode.
    RebuildSubmenu(SubmenuAt(menu, kSubItemsPosition), kSubItemsMenu.rows, {nullptr, context.windows},
                   textId);
}

void BuildCommonMenu(QMenu* menu, const MenuContext& context)
{
    // The LTR condition reads the image, so this build needs the context's image or the
    // document's.
    RebuildSubmenu(menu, kCommonRows, {ImageOf(context), context.windows}, MenuTextId(kMenuPosCommon));
}

void BuildSignalingMenu(QMenu* menu, const MenuContext& context)
{
    // These three places were filled at load and are only thinned out; the 5-Tone and MDC1200
    // submenus are rebuilt below.
    for (MenuPlace place : {MenuPlace::Dtmf, MenuPlace::TwoTone, MenuPlace::Signaling})
        DropWindowsNotOffered(menu, place, {ImageOf(context), context.windows});
    const int textId = MenuTextId(kMenuPosSignaling);
    // Without an image, a window's command at these two places whose condition needs the radio is
    // left out; conditions on flags or the access level still work.
    const RowSource source{nullptr, context.windows};
    RebuildSubmenu(SubmenuAt(menu, kFiveTonePosition), kFiveToneMenu.rows, source, textId);
    RebuildSubmenu(SubmenuAt(menu, kMdc1200Position), kMdc1200Menu.rows, source, textId);
}

void BuildEditMenu(QMenu* menu, const MenuContext& context)
{
    const std::span<const MenuRow> rows = g_menuRowCommands ? std::span<const MenuRow>(kEditRowCommandRows)
                                                            : std::span<const MenuRow>(kEditPlainRows);
    RebuildSubmenu(menu, rows, {nullptr, context.windows}, MenuTextId(kMenuPosEdit));
}

// Normal access loses both alignment items and the manufacture download; a level that is neither
// normal nor manufacture loses only the download. Removing an item that is already gone does
// nothing, so repeated openings are fine.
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
    // Since the item was just removed, adding it here leaves exactly one, however often the menu
    // opens.
    if (g_comInterfaceType == kInterfaceQic20Special)
        AddCommand(menu, kCmdMaintenance);
    LocalizeMenu(menu, MenuTextId(kMenuPosRadio), true);
}

void BuildZoneListMenu(QMenu* menu, const MenuContext&)
{
    // The only condition among these rows reads a flag, so no image or windows' commands are
    // passed.
    RebuildSubmenu(menu, kZoneListRows, {nullptr, {}}, kZoneListMenuTextId);
}

void LocalizePageMenu(QMenu* menu, const MenuContext&)
{
    // The page has filled this menu itself, so its items are kept.
    LocalizeMenu(menu, kPageMenuTextId, true);
}

void BuildGridMenu(QMenu* menu, const MenuContext&)
{
    const std::span<const MenuRow> rows = g_menuGridRowMode ? std::span<const MenuRow>(kGridRowModeRows)
                                                            : std::span<const MenuRow>(kGridCellRows);
    // Both row sets hold the same two commands and differ in text style; the text id is shared
    // with the pages' context menus.
    RebuildSubmenu(menu, rows, {nullptr, {}}, kPageMenuTextId);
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
    // A temporary menu borrows the bar's actions, so the new texts land on the bar's own titles.
    // It does not own them, and they stay on the bar when it is destroyed.
    QMenu titles;
    titles.addActions(bar->actions());
    LocalizeMenu(&titles, kMenuBarTextId, false);
}

} // namespace

void LoadMainMenu(QMenuBar* bar, const MenuContext& context)
{
    if (bar == nullptr)
        return;
    // actions() returns a copy of the list, so dropping items does not disturb the loop.
    for (QAction* action : bar->actions())
        DropAction(bar, action);
    // Every row is loaded so that the fixed submenu positions hold and later builds have something
    // to remove.
    for (const MenuTree& menu : kMainMenus)
        AppendRows(bar->addMenu(QString::fromUtf8(menu.title)), menu.rows,
                   {nullptr, context.windows, Offer::All});
}

void BuildMenu(int kind, QMenuBar* bar, const MenuContext& context)
{
    // The bar takes kind 0 only; the other kinds go to the popup overload.
    if (kind != kMenuKindBar || bar == nullptr)
        return;
    // The menus that no popup build rebuilds.
    for (MenuPlace place : {MenuPlace::File, MenuPlace::View, MenuPlace::Channel})
        DropWindowsNotOffered(bar, place, {ImageOf(context), context.windows});
    // Runs after the removals, so only the remaining items are localised; the titles follow
    // separately under their own text id.
    for (int position = 0; position < static_cast<int>(std::size(kMainMenus)); ++position)
        LocalizeMenu(MainMenuAt(bar, position), MenuTextId(position), true);
    LocalizeBarTitles(bar);
}

void BuildMenu(int kind, QMenu* menu, const MenuContext& context)
{
    if (menu == nullptr || kind <= kMenuKindBar || kind > kMenuKindGrid)
        return;
    // The check above limits the kind to 1 to 8, so the null entry at 0 is never called. A new
    // kind needs an entry in the table and a wider check.
    kPopupBuilders[kind](menu, context);
}

// The menu itself survives, empty and ready to be filled again.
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
