#include "frame/ui/MenuBuilder.h"

#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "frame/CommandTable.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "share/ui/LanguageFile.h"
#include "share/ui/PaneInterfaces.h"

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

constexpr int kSeparator = 0;

struct MenuTree;

// One item of a menu: a command (by id; its text comes from the command texts), a separator, or a submenu.
struct MenuRow {
    int id = kSeparator;
    When when = When::Always;
    CommandTextStyle style = CommandTextStyle::Menu;
    const MenuTree* submenu = nullptr; // set: the row opens this submenu
};

struct MenuTree {
    const char* title;
    std::span<const MenuRow> rows;
};

constexpr MenuRow Submenu(const MenuTree& menu, When when = When::Always)
{
    return {kSeparator, when, CommandTextStyle::Menu, &menu};
}

// The submenus that are rebuilt when their menu opens are listed once and shared by the first build.
constexpr MenuRow kMainItemsHeadRows[] = {{kCmdMainItemsVisible}, {kSeparator}};
constexpr MenuRow kSubItemsRows[] = {{kCmdHelpTopic}, {kCmdRelatedItem, When::NotNormalAccess}};
constexpr MenuTree kMainItemsMenu{"&Main Items", kMainItemsHeadRows};
constexpr MenuTree kSubItemsMenu{"Sub &Items", kSubItemsRows};

constexpr MenuRow kLtrRows[] = {{kCmdLtrCommon}, {kCmdLtrUniversalIdList}};
constexpr MenuTree kLtrMenu{"&LTR", kLtrRows};

constexpr MenuRow kCommonRows[] = {
    {kCmdHardware},
    {kCmdOptionPage},
    {kCmdPowerSaving},
    {kCmdFrontPanel},
    {kCmdKeyFunction},
    {kCmdEmergency},
    {kCmdPassword},
    {kCmdDirectChannel, When::HasDirectChannel},
    {kCmdMobileDSub15, When::NotPortable},
    {kCmdMiscellaneous},
    {kCmdChannelAnnouncement},
    {kCmdMarketing},
    {kCmdVoteMenu, When::VoteMenu},
    Submenu(kLtrMenu, When::LtrAvailable),
};

constexpr MenuRow kDtmfRows[] = {{kCmdDtmfDialing}, {kCmdDtmfAni}, {kCmdDtmfPage}};
constexpr MenuRow kTwoToneRows[] = {{kCmdTwoToneSetting}, {kCmdTwoToneSystem}};
constexpr MenuRow kFiveToneRows[] = {
    {kCmdFiveToneCommon},
    {kCmdFiveToneTable},
    {kCmdFiveToneSystem},
    {kCmdFiveToneStatus, When::DisplayFlag},
};
constexpr MenuRow kMdc1200Rows[] = {
    {kCmdMdc1200Common},
    {kCmdMdc1200System, When::MdcExpert},
    {kCmdMdc1200Call},
};
constexpr MenuTree kDtmfMenu{"&DTMF", kDtmfRows};
constexpr MenuTree kTwoToneMenu{"&2-Tone", kTwoToneRows};
constexpr MenuTree kFiveToneMenu{"&5-Tone", kFiveToneRows};
constexpr MenuTree kMdc1200Menu{"&MDC1200", kMdc1200Rows};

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
    {kCmdFileNew},      {kCmdFileOpen},    {kCmdFileSave},     {kCmdFileSaveAs}, {kSeparator},
    {kCmdConfigure},    {kCmdFileConvert}, {kCmdLanguage},     {kSeparator},     {kCmdFilePrint},
    {kCmdPrintPreview}, {kCmdPageSetup},   {kCmdExportToFile}, {kSeparator},     {kCmdRecentFileFirst},
    {kSeparator},       {kCmdAppExit},
};
constexpr MenuRow kViewRows[] = {
    {kCmdViewToolBar},      {kCmdViewStatusBar}, {kSeparator},    Submenu(kMainItemsMenu),
    Submenu(kSubItemsMenu), {kSeparator},        {kCmdSetupType}, {kCmdChangeDisplayMode},
};
constexpr MenuRow kSignalingRows[] = {
    Submenu(kDtmfMenu),    Submenu(kTwoToneMenu), Submenu(kFiveToneMenu),
    Submenu(kMdc1200Menu), {kCmdSelectableTone},
};
constexpr MenuRow kRadioRows[] = {
    {kCmdUpload},           {kCmdDownload},       {kCmdDownloadManufacture},
    {kSeparator},           {kCmdBasicAlignment}, {kCmdChannelFineAlignment},
    {kCmdAlignment},        {kSeparator},         {kCmdRadioDataRecovery},
    {kCmdAdjDataToDefault}, {kSeparator},         {kCmdFirmwareUpdate},
    {kCmdMaintenance},
};
constexpr MenuRow kChannelRows[] = {
    {kCmdScanSetting}, {kCmdGroupAllocation}, {kSeparator}, {kCmdChannelCopy}, {kCmdChannelPaste},
};
constexpr MenuRow kHelpRows[] = {{kCmdHelpTopics}, {kCmdGetStarted}, {kSeparator}, {kCmdAppAbout}};

constexpr MenuTree kMainMenus[kMainMenuCount] = {
    {"&File", kFileRows},       {"&Edit", kEditPlainRows},      {"&View", kViewRows},
    {"&Common", kCommonRows},   {"&Signaling", kSignalingRows}, {"&Radio", kRadioRows},
    {"Ch&annel", kChannelRows}, {"&Help", kHelpRows}, // "C" is Common's key, "H" Help's
};

// Positions of the rebuilt submenus.
constexpr int kMainItemsPosition = 3;
constexpr int kSubItemsPosition = 4;
constexpr int kFiveTonePosition = 2;
constexpr int kMdc1200Position = 3;

constexpr int kDisplayTypeNone = 0;

int MenuTextId(int position)
{
    return kFirstMainMenuTextId + kMainMenuTextIdStep * position;
}

const Byte* ImageOf(const MenuContext& context)
{
    return context.image != nullptr ? context.image : CurrentDocumentImage();
}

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
    return false;
}

void AddCommand(QMenu* menu, int id, CommandTextStyle style = CommandTextStyle::Menu)
{
    QAction* action = menu->addAction(QString::fromUtf8(CommandText(id, style)));
    action->setData(id);
}

// Which rows a build offers: those that apply to the image, or every row (the menu as first loaded).
enum class Offer { Applicable, All };

void AppendRows(QMenu* menu, std::span<const MenuRow> rows, const Byte* image,
                Offer offer = Offer::Applicable)
{
    for (const MenuRow& row : rows) {
        if (offer == Offer::Applicable && !Applies(row.when, image))
            continue;
        if (row.submenu != nullptr)
            AppendRows(menu->addMenu(QString::fromUtf8(row.submenu->title)), row.submenu->rows, image, offer);
        else if (row.id == kSeparator)
            menu->addSeparator();
        else
            AddCommand(menu, row.id, row.style);
    }
}

// Takes the action out of the menu, deleting it (and its submenu) when the menu owns them.
void DropAction(QWidget* menu, QAction* action)
{
    menu->removeAction(action);
    if (QMenu* submenu = action->menu(); submenu != nullptr && submenu->parent() == menu)
        delete submenu;
    else if (action->parent() == menu)
        delete action;
}

// Removes the first item with the command id, looking into submenus; false when there is none.
bool RemoveCommand(QWidget* menu, int id)
{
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

QMenu* SubmenuAt(const QWidget* menu, int position)
{
    const QList<QAction*> actions = menu->actions();
    return position < actions.size() ? actions[position]->menu() : nullptr;
}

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
        if (g_displayMode == 0) {
            AppendRows(mainItems, kMainItemsMenu.rows, nullptr);
            if (ListPane* list = PaneAs<ListPane>(context.listPane))
                list->AppendItemMenu(mainItems);
            if (!IsLtrPane(context.listPane))
                LocalizeMenu(mainItems, textId, true);
        }
    }
    RebuildSubmenu(SubmenuAt(menu, kSubItemsPosition), kSubItemsMenu.rows, nullptr, textId);
}

void BuildCommonMenu(QMenu* menu, const MenuContext& context)
{
    RebuildSubmenu(menu, kCommonRows, ImageOf(context), MenuTextId(kMenuPosCommon));
}

void BuildSignalingMenu(QMenu* menu, const MenuContext&)
{
    if (g_accessLevel == kAccessNormal)
        RemoveCommand(menu, kCmdSelectableTone);
    const int textId = MenuTextId(kMenuPosSignaling);
    RebuildSubmenu(SubmenuAt(menu, kFiveTonePosition), kFiveToneMenu.rows, nullptr, textId);
    RebuildSubmenu(SubmenuAt(menu, kMdc1200Position), kMdc1200Menu.rows, nullptr, textId);
}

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
    if (g_comInterfaceType == kInterfaceQic20Special)
        AddCommand(menu, kCmdMaintenance);
    LocalizeMenu(menu, MenuTextId(kMenuPosRadio), true);
}

void BuildZoneListMenu(QMenu* menu, const MenuContext&)
{
    RebuildSubmenu(menu, kZoneListRows, nullptr, kZoneListMenuTextId);
}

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
    QMenu titles;
    titles.addActions(bar->actions());
    LocalizeMenu(&titles, kMenuBarTextId, false);
}

} // namespace

void LoadMainMenu(QMenuBar* bar)
{
    if (bar == nullptr)
        return;
    for (QAction* action : bar->actions())
        DropAction(bar, action);
    for (const MenuTree& menu : kMainMenus)
        AppendRows(bar->addMenu(QString::fromUtf8(menu.title)), menu.rows, nullptr, Offer::All);
}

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
    kPopupBuilders[kind](menu, context);
}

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
