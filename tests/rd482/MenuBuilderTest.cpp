/*
 * Builds the program's menus for chosen radios, access levels and settings and compares them with
 * the texts a person would read. The main fixture keeps a radio image, a command registry and a
 * menu bar; a test shapes the image and the global flags first, then installs and opens the menus,
 * because their content is decided at that moment. Small helpers turn a menu into a list of texts
 * or find an item by its command id. A second fixture adds a grid and a list pane to check how the
 * flags behind the Edit menu's row commands are worked out. The flags are global, so they are put
 * back after each test.
 */
#include "frame/ui/MenuBuilder.h"
#include "app/ui/FileConvDlg.h"
#include "app/ui/MenuSetup.h"
#include "app/ui/PageTable.h"
#include "frame/CommandTable.h"
#include "platform/ui/CommandRegistry.h"

#include "core/ProgramGlobals.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "platform/ui/CVSFlexGrid.h"
#include "settings/hardware/ui/HardwareDlg.h"
#include "share/LanguageText.h"
#include "share/ui/HSplitterWnd.h"
#include "share/ui/LanguageFile.h"
#include "share/ui/PaneInterfaces.h"
#include "shareui/FakeProfileStore.h"
#include "support/BlankImage.h"
#include "support/TestHooks.h"

#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace {

using Texts = std::vector<std::string>;

// The menu as a person reads it: item texts, "-" for a separator, a submenu's title followed by ">".
Texts TextsOf(const QWidget* menu)
{
    Texts texts;
    // An item without a submenu has a null menu, so callers that pass one on get an empty list,
    // the same as for a submenu without items.
    if (menu == nullptr)
        return texts;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            texts.push_back("-");
        else
            texts.push_back(action->text().toStdString() + (action->menu() != nullptr ? ">" : ""));
    }
    return texts;
}

// Walks depth first in display order. A submenu's title is not visited itself, only the items
// below it, and separators are left out.
void ForEachAction(const QWidget* menu, const std::function<void(const QAction*)>& visit)
{
    for (const QAction* action : menu->actions()) {
        if (action->menu() != nullptr)
            ForEachAction(action->menu(), visit);
        else if (!action->isSeparator())
            visit(action);
    }
}

// Matches the command id stored in the action's data and keeps the first hit in display order;
// null when the id is nowhere in the menu or its submenus. An action without data reads as id 0,
// so 0 is no useful id to look for.
const QAction* FindAction(const QWidget* menu, int id)
{
    const QAction* found = nullptr;
    ForEachAction(menu, [&found, id](const QAction* action) {
        if (found == nullptr && action->data().toInt() == id)
            found = action;
    });
    return found;
}

// The menu or submenu that holds the item; null when none does.
const QWidget* MenuHolding(const QWidget* menu, const QAction* item)
{
    for (const QAction* action : menu->actions()) {
        if (action == item)
            return menu;
        // The direct comparison comes first, so the result is the innermost menu that holds the
        // item, not the bar or a menu further up.
        if (action->menu() != nullptr)
            if (const QWidget* holder = MenuHolding(action->menu(), item))
                return holder;
    }
    return nullptr;
}

// A list pane whose answers the tests set through its public fields. They can be changed between
// two openings of the menu to see that the menus ask the pane again.
class FakeListPane : public HPainBaseDlg, public ListPane {
public:
    // The localisation test switches this to 2 to get the LTR lists' behaviour.
    int kind = 1;
    bool rowHeader = true;
    int GetPaneKind() override { return kind; }
    void MoveToFirstCell() override {}
    bool IsRowHeaderSelected() override { return rowHeader; }
    // Adds one item that can be recognised, so a test can see that the pane's own items land in
    // the Visible submenu.
    void AppendItemMenu(QMenu* menu) override { menu->addAction(QStringLiteral("&W/N"))->setData(32785); }
};

// A radio: its product, display and firmware 1.<minor in BCD>.
struct Radio {
    int product;
    int display;
    // Two decimal digits in one byte: 0x09 is firmware 1.09 and 0x10 is 1.10, not 1.16.
    int firmwareMinorBcd;
};

// Gives each test a blank image, a registry without commands and an empty bar. The usual order is
// MakeRadio(), then further settings, then OpenMainMenu(); a later change shows only after the
// menus are set up again.
class MenuBuilder : public testing::Test {
protected:
    void SetUp() override { image = MakeBlankImage(0); }
    void TearDown() override
    {
        // The menu code reads these globals, and they outlive the fixture, so a test that sets one
        // must not have to undo it itself. A new flag used by a test belongs in this list too.
        g_accessLevel = kAccessNormal;
        g_comInterfaceType = 1;
        g_displayMode = 0;
        g_menuRowCommands = g_menuCanSetPri1 = g_menuCanCancelPri1 = false;
        g_menuHasDisplay = g_menuMdcExpert = g_menuNoInsert = g_menuGridRowMode = false;
        // Translations loaded by one test would otherwise change the English texts that the others
        // expect.
        ClearLanguageTables();
    }

    void MakeRadio(const Radio& radio)
    {
        // Product, display and firmware are written into the image, which is where the menus read
        // them from. The major version is fixed at 1.
        SetProductType(image->data(), radio.product);
        SetDisplayType(image->data(), radio.display);
        (*image)[0x000] = 0x01;
        (*image)[0x001] = static_cast<Byte>(radio.firmwareMinorBcd);
    }

    // The main menu as the frame installs it, then opened once.
    void OpenMainMenu(int accessLevel, HPainBaseDlg* listPane = nullptr)
    {
        // Must be set before the menus are installed, since the items offered depend on it.
        g_accessLevel = accessLevel;
        // Can be repeated on the same bar: tests call this with one access level after another and
        // expect exactly the items of the last one.
        InstallMainMenu(&bar, commands, {image->data(), listPane});
        SetUpMainMenus(&bar, {nullptr, listPane, nullptr, image->data()}, commands);
    }

    Texts MenuTexts(int position) const { return TextsOf(MainMenuAt(&bar, position)); }

    FakeProfileStore store;
    ScopedTestHooks hooks;
    std::unique_ptr<RadioImage> image;
    CommandRegistry commands;
    // Declared last, so it is destroyed first, while the registry and the image its menus were
    // built with still exist.
    QMenuBar bar;
};

const Texts kAlwaysCommon = {"&Hardware",     "&Option",    "&Power Saving", "&Front Panel",
                             "&Key Function", "&Emergency", "Pass&word"};

// Puts the first list between "Pass&word" and "M&iscellaneous" and the second after "&Marketing".
// Common({}, {}) is therefore the shortest Common menu: seven items and then three.
Texts Common(Texts extraBefore, Texts extraAfter)
{
    Texts texts = kAlwaysCommon;
    texts.insert(texts.end(), extraBefore.begin(), extraBefore.end());
    texts.insert(texts.end(), {"M&iscellaneous", "CH &Announcement", "&Marketing"});
    texts.insert(texts.end(), extraAfter.begin(), extraAfter.end());
    return texts;
}

TEST_F(MenuBuilder, CommonMenuFollowsModelFirmwareAndAccessLevel)
{
    struct Case {
        const char* what;
        Radio radio;
        int access;
        Texts expected;
    };
    // The second and third cases each change one thing from the first: newer firmware or Engineer
    // Mode is enough on its own to bring in the Vote Menu.
    const Case cases[] = {
        {"portable without display, firmware 1.09",
         {kProductPortable, 0, 0x09},
         kAccessNormal,
         Common({}, {})},
        {"the same with firmware 1.10",
         {kProductPortable, 0, 0x10},
         kAccessNormal,
         Common({}, {"&Vote Menu"})},
        {"firmware 1.09 in Engineer Mode",
         {kProductPortable, 0, 0x09},
         kAccessEngineer,
         Common({}, {"&Vote Menu"})},
        {"LED mobile, firmware 1.09",
         {kProductMobile, 3, 0x09},
         kAccessNormal,
         Common({"Di&rect CH", "Mobile &D-SUB 15"}, {})},
        // Last, so that its LTR submenu can be looked into below.
        {"firmware 1.10 in Manufacture Mode",
         {kProductPortable, 0, 0x10},
         kAccessManufacture,
         Common({}, {"&Vote Menu", "&LTR>"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeRadio(c.radio);
        OpenMainMenu(c.access);
        EXPECT_EQ(MenuTexts(kMenuPosCommon), c.expected);
    }
    // Relies on the last case having left the bar in Manufacture Mode with the LTR submenu at the
    // end.
    const QAction* ltr = MainMenuAt(&bar, kMenuPosCommon)->actions().back();
    EXPECT_EQ(TextsOf(ltr->menu()), (Texts{"&Common", "&Universal ID List"}));
}

TEST_F(MenuBuilder, RadioMenuFollowsAccessLevelAndCable)
{
    struct Case {
        int access;
        int interfaceType;
        Texts expected;
    };
    const Case cases[] = {
        {kAccessNormal,
         1,
         {"&Upload", "&Download", "-", "&Alignment", "-", "Radio Data &Recovery",
          "ADJ-Data Return &to Default", "-", "&Firmware Update"}},
        {kAccessEngineer,
         3,
         {"&Upload", "&Download", "-", "Basic &Alignment", "&CH Fine Alignment", "&Alignment", "-",
          "Radio Data &Recovery", "ADJ-Data Return &to Default", "-", "&Firmware Update", "&Maintenance"}},
        {kAccessManufacture,
         3,
         {"&Upload", "&Download", "Download(&Manu)", "-", "Basic &Alignment", "&CH Fine Alignment",
          "&Alignment", "-", "Radio Data &Recovery", "ADJ-Data Return &to Default", "-", "&Firmware Update",
          "&Maintenance"}},
    };
    // One radio serves the whole table, so differences between the lists come from the access
    // level and the interface type alone.
    MakeRadio({kProductPortable, 0, 0x10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.access);
        g_comInterfaceType = c.interfaceType;
        OpenMainMenu(c.access);
        EXPECT_EQ(MenuTexts(kMenuPosRadio), c.expected);
        // Opening again changes nothing: the maintenance item stays single and last.
        SetUpMainMenus(&bar, {nullptr, nullptr, nullptr, image->data()}, commands);
        EXPECT_EQ(MenuTexts(kMenuPosRadio), c.expected);
    }
}

TEST_F(MenuBuilder, FileConvertAndSelectableToneNeedAServiceMode)
{
    MakeRadio({kProductPortable, 0, 0x09});
    OpenMainMenu(kAccessNormal);
    // The search covers the whole bar with its submenus, so the item must be missing everywhere
    // and not just from its usual menu.
    EXPECT_EQ(FindAction(&bar, PageCommandOf(&FileConvModelTables)), nullptr);
    EXPECT_EQ(MenuTexts(kMenuPosSignaling), (Texts{"&DTMF>", "&2-Tone>", "&5-Tone>", "&MDC1200>"}));
    OpenMainMenu(kAccessEngineer);
    EXPECT_NE(FindAction(&bar, PageCommandOf(&FileConvModelTables)), nullptr);
    EXPECT_EQ(MenuTexts(kMenuPosSignaling).back(), "&Selectable Tone");
}

// A window row's condition holds wherever the row is placed: in the menus rebuilt as they open and in the
// menus loaded once alike.
TEST_F(MenuBuilder, AWindowRowsConditionHoldsAtEveryPlace)
{
    // One window for each place, with the id made from the place number so that no two share one.
    // They all have the same condition, so a place that ignores it stands out.
    std::vector<MenuCommand> windows;
    for (MenuPlace place : {MenuPlace::File, MenuPlace::View, MenuPlace::Common, MenuPlace::Ltr,
                            MenuPlace::Dtmf, MenuPlace::TwoTone, MenuPlace::FiveTone, MenuPlace::Mdc1200,
                            MenuPlace::Signaling, MenuPlace::Channel})
        windows.push_back(
            {50000 + static_cast<int>(place), {"Window", place, MenuCondition::NotNormalAccess}});
    for (int level : {kAccessNormal, kAccessManufacture}) { // Manufacture Mode offers the LTR submenu
        g_accessLevel = level;
        const MenuContext context{image->data(), nullptr, windows};
        // Loading comes first because it creates the menus that MainMenuAt() then looks up for
        // rebuilding.
        LoadMainMenu(&bar, context);
        BuildMenu(kMenuKindBar, &bar, context);
        BuildMenu(kMenuKindView, MainMenuAt(&bar, kMenuPosView), context);
        BuildMenu(kMenuKindCommon, MainMenuAt(&bar, kMenuPosCommon), context);
        BuildMenu(kMenuKindSignaling, MainMenuAt(&bar, kMenuPosSignaling), context);
        // With normal access no window may be found, and in Manufacture Mode each of them must be.
        // A missing window in the second round would mean that its place is never filled.
        for (const MenuCommand& command : windows)
            EXPECT_EQ(FindAction(&bar, command.id) != nullptr, level != kAccessNormal)
                << "place " << static_cast<int>(command.entry.place) << ", access level " << level;
    }
}

TEST_F(MenuBuilder, SignalingSubmenusFollowDisplayAndMdcSetupType)
{
    // Positions count the entries of the Signaling menu from 0: DTMF, 2-Tone, 5-Tone, MDC1200, so
    // 2 is 5-Tone and 3 is MDC1200.
    const auto submenu = [this](int position) {
        return TextsOf(MainMenuAt(&bar, kMenuPosSignaling)->actions()[position]->menu());
    };
    MakeRadio({kProductPortable, 0, 0x09});
    OpenMainMenu(kAccessNormal);
    EXPECT_EQ(submenu(2), (Texts{"5-Tone &Common", "5-Tone &Table", "5-Tone S&ystem"}));
    EXPECT_EQ(submenu(3), (Texts{"MDC1200 &Common", "MDC1200 Ca&ll"}));

    MakeRadio({kProductPortable, 5, 0x09});
    store.values[{"SetupType", "MDC1200"}] = "1";
    // The bar isn't installed again here; setting up the menus alone must pick up the new display
    // and the new setup type.
    SetUpMainMenus(&bar, {nullptr, nullptr, nullptr, image->data()}, commands);
    EXPECT_EQ(submenu(2), (Texts{"5-Tone &Common", "5-Tone &Table", "5-Tone S&ystem", "5-Tone &Status"}));
    EXPECT_EQ(submenu(3), (Texts{"MDC1200 &Common", "MDC1200 &System", "MDC1200 Ca&ll"}));
}

TEST_F(MenuBuilder, ViewSubmenusFollowLayoutPaneAndAccessLevel)
{
    const auto submenu = [this](int position) {
        return TextsOf(MainMenuAt(&bar, kMenuPosView)->actions()[position]->menu());
    };
    FakeListPane pane;
    OpenMainMenu(kAccessNormal, &pane);
    // The separator and "&W/N" come after the builder's own item, and "&W/N" is what the pane
    // appended.
    EXPECT_EQ(submenu(3), (Texts{"&Visible", "-", "&W/N"}));
    EXPECT_EQ(submenu(4), (Texts{"&Help Topic"}));

    g_displayMode = 1;
    OpenMainMenu(kAccessEngineer, &pane);
    // In this layout the submenu stays empty even though a pane is given, so the pane's item is
    // left out as well.
    EXPECT_TRUE(submenu(3).empty());
    EXPECT_EQ(submenu(4), (Texts{"&Help Topic", "&Related Item"}));
}

TEST_F(MenuBuilder, EditMenuOffersRowCommandsAndRebuildsFromEmpty)
{
    QMenu edit;
    g_menuRowCommands = true;
    // Only the cancel flag is set, so the list below ends with the cancel item and has none for
    // setting the Pri-1 channel.
    g_menuCanCancelPri1 = true;
    const Texts rows = {"CH &Copy\tCtrl+C",    "CH Cut(&x)\tCtrl+X", "CH &Paste\tCtrl+V",
                        "CH &Insert\tCtrl+I",  "CH Ne&w\tCtrl+W",    "&Assign to Current Group",
                        "Ca&ncel the Pri-1 CH"};
    BuildMenu(kMenuKindEdit, &edit);
    // The second build must replace the first one's items; if it only added to them, the list
    // would hold each text twice.
    BuildMenu(kMenuKindEdit, &edit);
    EXPECT_EQ(TextsOf(&edit), rows);
    // The row version of Paste has a different text but the same command id as the plain one.
    EXPECT_EQ(edit.actions()[2]->data().toInt(), kCmdEditPaste);

    g_menuRowCommands = false;
    // The cancel flag is still set here, yet its item is gone: it is offered only together with
    // the row commands.
    BuildMenu(kMenuKindEdit, &edit);
    EXPECT_EQ(TextsOf(&edit), (Texts{"&Copy\tCtrl+C", "&Paste\tCtrl+V"}));
}

TEST_F(MenuBuilder, ContextMenusOfZoneListsAndGrids)
{
    // One menu is used for all the kinds below, so each build also has to clear what the previous
    // kind left.
    QMenu menu;
    BuildMenu(kMenuKindZoneList, &menu);
    EXPECT_EQ(TextsOf(&menu), (Texts{"&Insert", "&Delete"}));
    g_menuNoInsert = true;
    BuildMenu(kMenuKindZoneList, &menu);
    EXPECT_EQ(TextsOf(&menu), (Texts{"&Delete"}));

    // g_menuNoInsert is still set and must not affect the grid's menu.
    g_menuGridRowMode = true;
    BuildMenu(kMenuKindGrid, &menu);
    EXPECT_EQ(TextsOf(&menu), (Texts{"Row &Copy\tCtrl+C", "Row &Paste\tCtrl+V"}));
    g_menuGridRowMode = false;
    BuildMenu(kMenuKindGrid, &menu);
    EXPECT_EQ(TextsOf(&menu), (Texts{"&Copy\tCtrl+C", "&Paste\tCtrl+V"}));
    EXPECT_EQ(menu.actions()[0]->data().toInt(), kCmdEditCopy);
    EXPECT_EQ(menu.actions()[1]->data().toInt(), kCmdEditPaste);
}

TEST_F(MenuBuilder, EveryCommandIsPresentAndOnlyRegisteredOnesAreEnabled)
{
    int opened = 0;
    bool uploadAvailable = false;
    commands.Register(kCmdFileOpen, [&opened] { ++opened; });
    // Registered with a condition that is false for now, which separates a command that has a
    // handler from one that may run.
    commands.Register(
        kCmdUpload, [] {}, [&uploadAvailable] { return uploadAvailable; });
    // Everything offered: LCD mobile, Manufacture Mode, the special cable, MDC1200 Expert, and the Edit
    // menu's row commands with both Pri-1 items.
    MakeRadio({kProductMobile, 2, 0x10});
    g_comInterfaceType = 3;
    store.values[{"SetupType", "MDC1200"}] = "1";
    OpenMainMenu(kAccessManufacture);
    QMenu rowMenu;
    g_menuRowCommands = g_menuCanSetPri1 = g_menuCanCancelPri1 = true;
    BuildMenu(kMenuKindEdit, &rowMenu);
    // This menu isn't part of the bar, so the enabled states have to be applied to it by hand.
    commands.ApplyStates(&rowMenu);
    // Collected from both sources of menu items, the command texts and the page rows, so a newly
    // added row is checked without changing this test.
    std::vector<std::pair<int, const char*>> offered;
    for (const CommandTextRow& row : CommandTexts())
        if (row.style == CommandTextStyle::Menu && row.id != kCmdZoneInsert && row.id != kCmdZoneDelete)
            offered.emplace_back(row.id, row.text); // not the zone lists' own menu
    for (const MenuCommand& command : PageMenuCommands())
        offered.emplace_back(command.id, command.entry.text);
    for (const auto& [id, text] : offered) {
        SCOPED_TRACE(text);
        // The bar was opened before the row flags were set, so the row commands have to be looked
        // for in the separate Edit menu.
        const QAction* action = FindAction(&bar, id);
        if (action == nullptr)
            action = FindAction(&rowMenu, id);
        ASSERT_NE(action, nullptr);
        // Upload has a handler too, but its condition is false, so File Open alone may be enabled.
        EXPECT_EQ(action->isEnabled(), id == kCmdFileOpen);
    }

    EXPECT_FALSE(commands.Run(PageCommandOf(&HardwareTables))); // no page registered: disabled, nothing runs
    EXPECT_TRUE(commands.Run(kCmdFileOpen));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(commands.Run(kCmdUpload));
    uploadAvailable = true;
    // The enabled state is worked out when the menus are set up, so the changed condition shows on
    // the item only after this call.
    SetUpMainMenus(&bar, {nullptr, nullptr, nullptr, image->data()}, commands);
    EXPECT_TRUE(FindAction(&bar, kCmdUpload)->isEnabled());
}

// Each page row with a menu place is offered under its text in the menu of its place, in the rows' order,
// and no two places share a menu.
TEST_F(MenuBuilder, EveryPageRowIsInTheMenuOfItsPlaceInRowOrder)
{
    // This radio, the setup type and Manufacture Mode together offer each page row, which the
    // lookup below needs.
    MakeRadio({kProductMobile, 2, 0x10});
    store.values[{"SetupType", "MDC1200"}] = "1";
    OpenMainMenu(kAccessManufacture);
    std::map<MenuPlace, Texts> expected;
    std::map<MenuPlace, const QWidget*> menuOf;
    for (const MenuCommand& command : PageMenuCommands()) {
        SCOPED_TRACE(command.entry.text);
        expected[command.entry.place].push_back(command.entry.text);
        const QAction* action = FindAction(&bar, command.id);
        ASSERT_NE(action, nullptr);
        const QWidget* menu = MenuHolding(&bar, action);
        // The first row of a place decides which menu belongs to it; the later rows of that place
        // are compared with it.
        if (!menuOf.contains(command.entry.place))
            menuOf[command.entry.place] = menu;
        EXPECT_EQ(menu, menuOf[command.entry.place]) << "not in the menu of its place";
    }
    std::set<const QWidget*> menus;
    for (const auto& [place, menu] : menuOf) {
        // insert() reports false when the menu is already in the set, which means that an earlier
        // place has claimed it.
        EXPECT_TRUE(menus.insert(menu).second) << "two places share a menu";
        Texts shown;
        // The menu may also hold separators, submenus and commands that are no page rows. Only the
        // page rows' texts are kept, in display order, so the comparison checks their order and
        // not what stands between them.
        for (const std::string& text : TextsOf(menu))
            if (std::ranges::find(expected[place], text) != expected[place].end())
                shown.push_back(text);
        EXPECT_EQ(shown, expected[place]);
    }
}

TEST_F(MenuBuilder, EachMenuListsACommandOnce)
{
    MakeRadio({kProductMobile, 2, 0x10});
    OpenMainMenu(kAccessManufacture);
    // The ids of the whole bar go into one collection, so a command offered in two different menus
    // is caught as well.
    std::multiset<int> ids;
    ForEachAction(&bar, [&ids](const QAction* action) { ids.insert(action->data().toInt()); });
    for (int id : ids)
        EXPECT_EQ(ids.count(id), 1u) << id;
}

// Alt and a menu's key opens that menu, so no two menus of the bar share a key.
TEST_F(MenuBuilder, EachMenuOfTheBarHasAKeyOfItsOwn)
{
    OpenMainMenu(kAccessManufacture);
    std::map<QChar, std::string> menus;
    for (const QAction* menu : bar.actions()) {
        const QString title = menu->text();
        // The key is the character after the first '&'; a mark at the very end of the title has
        // none, which the next line rules out before it is read.
        const qsizetype mark = title.indexOf(QLatin1Char('&'));
        ASSERT_TRUE(mark >= 0 && mark + 1 < title.size()) << title.toStdString() << " has no key";
        // Lower case makes "&File" and a title marked with 'f' collide. emplace() keeps the
        // existing entry and returns it, so the message can name the menu that had the key first.
        const auto [other, added] = menus.emplace(title[mark + 1].toLower(), title.toStdString());
        EXPECT_TRUE(added) << title.toStdString() << " shares its key with " << other->second;
    }
}

TEST_F(MenuBuilder, MenusAreLocalisedUnderTheirTextIdsKeepingShortcuts)
{
    const std::string path = hooks.PathOf("de.xml");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is parsed.
    std::ofstream(path) << R"(<?xml version="1.0" encoding="utf-8"?>
<Language screenfont="Sans" printfont="Sans" xml:lang="de"><Menu>
  <RID_66000><base>&amp;File</base><string>&amp;Datei</string></RID_66000>
  <RID_66020><base>&amp;Copy</base><string>&amp;Kopieren</string></RID_66020>
  <RID_66030><base>&amp;Visible</base><string>&amp;Sichtbar</string></RID_66030>
  <RID_66060><base>&amp;Upload</base><string>&amp;Auslesen</string></RID_66060>
</Menu></Language>)";
    ASSERT_TRUE(ParseLanguageFile(path));
    FakeListPane pane;
    OpenMainMenu(kAccessNormal, &pane);
    EXPECT_EQ(bar.actions()[0]->text().toStdString(), "&Datei");
    // The language file holds only "&Copy" without a shortcut; the tab and "Ctrl+C" must survive
    // the translation.
    EXPECT_EQ(MenuTexts(kMenuPosEdit)[0], "&Kopieren\tCtrl+C");
    EXPECT_EQ(MenuTexts(kMenuPosRadio)[0], "&Auslesen");
    EXPECT_EQ(TextsOf(MainMenuAt(&bar, kMenuPosView)->actions()[3]->menu())[0], "&Sichtbar");

    // The LTR lists keep their English item names.
    pane.kind = 2;
    SetUpMainMenus(&bar, {nullptr, &pane, nullptr, image->data()}, commands);
    EXPECT_EQ(TextsOf(MainMenuAt(&bar, kMenuPosView)->actions()[3]->menu())[0], "&Visible");
}

// Adds a focusable grid and a list pane for the functions that derive the Edit menu's flags from
// the focus, the selection and the image.
class MenuSetupFlags : public MenuBuilder {
protected:
    void SetUp() override
    {
        MenuBuilder::SetUp();
        // Replaces the image made by the base fixture with one filled with 0xFF.
        image = MakeBlankImage(0xFF);
        grid.SetCols(3);
        grid.SetRows(12);
        // Two of the twelve rows are headers, which leaves ten rows, for channels 0 to 9.
        grid.SetFixedRows(2);
        grid.SetFixedCols(1);
        grid.SetCol(1);
    }

    // The channel's row comes after the two header rows, so channel 3 is row 5. It becomes both
    // the current row and a selected one; rows selected earlier aren't cleared.
    void SelectChannel(int channel)
    {
        grid.SetRow(channel + 2);
        grid.SetIsSelected(channel + 2, true);
    }

    MenuSetupContext Context(QWidget* focus) { return {focus, &pane, &grid, image->data()}; }

    FakeListPane pane;
    CVSFlexGrid grid;
};

TEST_F(MenuSetupFlags, RowCommandsNeedTheRowHeaderInTheListLayout)
{
    SelectChannel(3);
    SetRowCommandFlags(Context(&grid));
    EXPECT_TRUE(g_menuRowCommands);

    HSplitterWnd splitter;
    // The state is the same as before except for the focus, which is now on the splitter instead
    // of the grid.
    SetRowCommandFlags(Context(&splitter));
    EXPECT_FALSE(g_menuRowCommands);

    g_displayMode = 1;
    SetRowCommandFlags(Context(&grid));
    EXPECT_FALSE(g_menuRowCommands);

    // Set back so that the last check differs from the first one only in the row header.
    g_displayMode = 0;
    pane.rowHeader = false;
    SetRowCommandFlags(Context(&grid));
    EXPECT_FALSE(g_menuRowCommands);
}

TEST_F(MenuSetupFlags, ThePri1ChannelOffersCancelOnly)
{
    // The Pri-1 channel number is stored in two parts; low 5 and high 0 make channel 5, the one
    // selected below.
    SetFlashItem(kFlashPri1ChannelLow, image->data(), 0, 0, 5);
    SetFlashItem(kFlashPri1ChannelHigh, image->data(), 0, 0, 0);
    SelectChannel(5);
    ASSERT_EQ(grid.SelectedRows(), 1);
    SetRowCommandFlags(Context(&grid));
    EXPECT_TRUE(g_menuCanCancelPri1);
    EXPECT_FALSE(g_menuCanSetPri1);

    SelectChannel(4);
    grid.SetIsSelected(5, false);
    SetRowCommandFlags(Context(&grid));
    EXPECT_FALSE(g_menuCanCancelPri1);
    EXPECT_FALSE(g_menuCanSetPri1);
}

} // namespace
