// The main frame's page dispatch, its View menu commands, the keys of its menus, the rebuild after a
// language change, and a document started from a default file.

#include "ShellFixture.h"

#include "support/ActiveWindow.h"

#include "app/ui/FileDialogRun.h"
#include "app/ui/MainInfoDlg.h"
#include "app/ui/PageDispatch.h"
#include "app/ui/RD482Doc.h"
#include "app/ui/RD482View.h"
#include "channel/MainItems.h"
#include "common/ui/PassInputDlg.h"
#include "frame/CommandIds.h"
#include "frame/CommandTable.h"
#include "frame/ui/MenuBuilder.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/TableDialog.h"
#include "settings/hardware/ui/KeyFunctionDlg.h"
#include "share/LanguageText.h"
#include "share/ProfileStore.h"
#include "share/TextIds.h"
#include "share/ui/LanguageFile.h"
#include "share/ui/PaneInterfaces.h"
#include "signal/mdc1200/ui/Mdc1200CommonExpDlg.h"
#include "signal/twotone_dtmf/ui/TwoToneSystemDialog.h"
#include "zone/ui/ScanSettingDlg.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The bar's item (searching its submenus) that runs the command; null when none does.
QAction* MenuItem(QWidget* menu, int commandId)
{
    for (QAction* action : menu->actions()) {
        if (action->menu() != nullptr) {
            if (QAction* found = MenuItem(action->menu(), commandId))
                return found;
        } else if (action->data().isValid() && action->data().toInt() == commandId) {
            return action;
        }
    }
    return nullptr;
}

// --- Dispatch ----------------------------------------------------------------------------------------------

class FrameCommandsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(Start());
        QApplication::processEvents(); // the middle row's panes follow the selector
    }
    void TearDown() override
    {
        Answer(kMsgSaveChangesTo, kIdNo);
        ShellTest::TearDown();
    }

    QMenuBar* Bar() { return Frame().menuBar(); }
    // Opens the bar's menu as a person would, so that it is set up, and gives it back.
    QMenu* OpenMenu(int position)
    {
        QMenu* menu = MainMenuAt(Bar(), position);
        emit menu->aboutToShow();
        return menu;
    }
    CVSFlexGrid* ListGrid()
    {
        ListPane* list = PaneAs<ListPane>(Frame().MainView()->m_pListPane.data());
        return list != nullptr ? list->ListGrid() : nullptr;
    }
};

std::unique_ptr<TableDialog> NoPage(std::uint8_t*, QWidget*)
{
    return nullptr;
}

TEST_F(FrameCommandsTest, TwoPageCommandsOpenThePageTheRadioAndTheSetupTypeName)
{
    RadioImage image{};
    struct Case {
        const PageTables& (*page)(); // a page of the command
        int productType;
        int scanSetup;
        int mdcSetup;
        const char* opens;
    };
    const Case cases[] = {
        {&KeyFunctionTables, kProductPortable, 0, 0, "KeyFunction"},
        {&KeyFunctionTables, kProductMobile, 0, 0, "KeyFunctionM"},
        {&KeyFunctionTables, 1, 0, 0, "KeyFunction"}, // any product but the mobile radio
        {&ScanSettingTables, kProductMobile, 1, 0, "ScanSetting"},
        {&ScanSettingTables, kProductMobile, 0, 1, "ScanSettingBasic"},
        {&ScanSettingTables, kProductMobile, 7, 0, "ScanSettingBasic"}, // an unknown setting reads as Basic
        {&Mdc1200CommonExpTables, kProductMobile, 0, 1, "Mdc1200CommonExpert"},
        {&Mdc1200CommonExpTables, kProductMobile, 1, 0, "Mdc1200Basic"},
        {&TwoToneSystemTables, kProductPortable, 1, 1, "TwoToneSystem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.opens << " product " << c.productType);
        SetProductType(image.data(), c.productType);
        WriteProfileInt("SetupType", "Scan", c.scanSetup);
        WriteProfileInt("SetupType", "MDC1200", c.mdcSetup);
        const PageDescriptor* page = FindPageFor(PageCommandOf(c.page), image.data());
        ASSERT_NE(page, nullptr);
        EXPECT_STREQ(page->tables().name, c.opens);
    }
}

// Each command opens exactly one of its rows, whatever the radio and the settings: the cases of a
// two-page command's rows complement each other.
TEST_F(FrameCommandsTest, EveryCommandOpensOneOfItsRowsWhateverTheRadioAndTheSettings)
{
    RadioImage image{};
    for (int product : {int{kProductMobile}, 1, int{kProductPortable}, 3})
        for (int setup : {0, 1, 2}) {
            SetProductType(image.data(), product);
            WriteProfileInt("SetupType", "Scan", setup);
            WriteProfileInt("SetupType", "MDC1200", 1 - setup);
            for (const PageDescriptor& command : PageTable()) {
                const auto opening = std::ranges::count_if(PageTable(), [&](const PageDescriptor& page) {
                    return page.commandId == command.commandId && OpensNow(page, image.data());
                });
                EXPECT_EQ(opening, 1)
                    << command.tables().name << ", product " << product << ", setup " << setup;
            }
        }
}

// A command whose chosen page is not built opens nothing (the frame shows it disabled).
TEST_F(FrameCommandsTest, ACommandWhosePageIsNotBuiltOpensNothing)
{
    const int scanSetting = PageCommandOf(&ScanSettingTables);
    const PageDescriptor pages[] = {
        {.commandId = scanSetting,
         .factory = NoPage,
         .protocol = PageProtocol::A,
         .opensWhen = OpensWhen::ScanExpert},
    };
    RadioImage image{};
    WriteProfileInt("SetupType", "Scan", 1);
    EXPECT_EQ(FindPageFor(pages, scanSetting, image.data()), &pages[0]);
    WriteProfileInt("SetupType", "Scan", 0);
    EXPECT_EQ(FindPageFor(pages, scanSetting, image.data()), nullptr);
}

TEST_F(FrameCommandsTest, TheHelpMenuAndEveryPageCommandAreEnabled)
{
    for (int command : {kCmdHelpTopics, kCmdGetStarted}) {
        SCOPED_TRACE(command);
        for (int position = 0; position < kMainMenuCount; ++position)
            OpenMenu(position);
        QAction* item = MenuItem(Bar(), command);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        EXPECT_TRUE(Frame().IsCommandEnabled(command));
    }
    // Every page is built: each page command is enabled, the two-page ones whichever page they choose.
    for (int setup : {0, 1}) {
        WriteProfileInt("SetupType", "Scan", setup);
        WriteProfileInt("SetupType", "MDC1200", setup);
        for (const MenuCommand& command : PageMenuCommands())
            EXPECT_TRUE(Frame().IsCommandEnabled(command.id)) << command.entry.text << ", setup " << setup;
    }
}

TEST_F(FrameCommandsTest, MainItemsHideAndShowTheirColumnsAndSurviveARestart)
{
    constexpr int kClockShift = 32796; // columns 16-18
    ASSERT_NE(ListGrid(), nullptr);
    QAction* item = MenuItem(OpenMenu(kMenuPosView), kClockShift);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(item->isChecked());

    Frame().OnCommand(kClockShift);
    for (int column : {16, 17, 18})
        EXPECT_TRUE(ListGrid()->ColHidden(column));
    EXPECT_FALSE(MenuItem(OpenMenu(kMenuPosView), kClockShift)->isChecked());

    Stop(); // closing keeps the choice
    ASSERT_TRUE(Start());
    QApplication::processEvents();
    ASSERT_NE(ListGrid(), nullptr);
    EXPECT_TRUE(ListGrid()->ColHidden(17));
    Frame().OnCommand(kClockShift);
    for (int column : {16, 17, 18})
        EXPECT_FALSE(ListGrid()->ColHidden(column));
}

TEST_F(FrameCommandsTest, AMainItemTheModelHidesCannotBeShown)
{
    constexpr int kSelectableTone = 32803; // column 25, hidden at the normal access level
    EXPECT_EQ(MenuItem(OpenMenu(kMenuPosView), kSelectableTone), nullptr);
    EXPECT_FALSE(Frame().IsCommandEnabled(kSelectableTone));
    ASSERT_NE(ListGrid(), nullptr);
    EXPECT_TRUE(ListGrid()->ColHidden(25));
}

TEST_F(FrameCommandsTest, BarTogglesShowTheirCheckMarks)
{
    for (int command : {kCmdViewToolBar, kCmdViewStatusBar}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(MenuItem(OpenMenu(kMenuPosView), command)->isChecked());
        Frame().OnCommand(command);
        EXPECT_FALSE(MenuItem(OpenMenu(kMenuPosView), command)->isChecked());
        Frame().OnCommand(command);
        EXPECT_TRUE(MenuItem(OpenMenu(kMenuPosView), command)->isChecked());
    }
}

TEST_F(FrameCommandsTest, HelpPaneTogglesWaitForTheirPanes)
{
    OpenMenu(kMenuPosView);
    ASSERT_NE(MenuItem(Bar(), kCmdHelpTopic), nullptr);
    EXPECT_TRUE(MenuItem(Bar(), kCmdHelpTopic)->isEnabled());
    EXPECT_EQ(Frame().IsCommandEnabled(kCmdRelatedItem), Frame().MainView()->m_pRelatedItems != nullptr);
}

TEST_F(FrameCommandsTest, DisplayModeSwitchesTheMiddleRowBackAndForth)
{
    ASSERT_EQ(Frame().CurrentPaneSet(), PaneSet::Conventional);
    Frame().OnCommand(kCmdChangeDisplayMode);
    QApplication::processEvents();
    EXPECT_EQ(g_displayMode, 1);
    EXPECT_EQ(Frame().CurrentPaneSet(), PaneSet::ZoneList);
    EXPECT_EQ(Frame().MainView()->m_pListPane, nullptr);
    EXPECT_EQ(ReadProfileInt("MainScreen", "DisplayMode", -1), 1);

    Frame().OnCommand(kCmdChangeDisplayMode);
    QApplication::processEvents();
    EXPECT_EQ(g_displayMode, 0);
    EXPECT_EQ(Frame().CurrentPaneSet(), PaneSet::Conventional);
    EXPECT_NE(Frame().MainView()->m_pListPane, nullptr);
    EXPECT_EQ(ReadProfileInt("MainScreen", "DisplayMode", -1), 0);
}

TEST_F(FrameCommandsTest, LanguageReloadLocalisesMenusAndPanesAndKeepsTheData)
{
    const std::string path = OpenProjectCopy();
    Document().Image()[0x2000] ^= 0x5A; // an unsaved edit survives
    const RadioImage before = *Document().m_pImage;
    const int labelId = MakeTextId(0, CMainInfoDlg::kTemplateId, kIdcMainInfoProductLabel);
    const std::string file = hooks.PathOf("de.xml");
    std::ofstream(file) << R"(<?xml version="1.0" encoding="utf-8"?>
<Language screenfont="Sans" printfont="Sans" xml:lang="de"><Menu>
  <RID_66000><base>&amp;File</base><string>&amp;Datei</string></RID_66000>
  <RID_)" << labelId << R"(><base>Product Type</base><string>Produkttyp</string></RID_)"
                        << labelId << R"(>
</Menu></Language>)";
    ASSERT_TRUE(ParseLanguageFile(file));
    const HPainBaseDlg* oldList = Frame().MainView()->m_pListPane;

    Frame().ReloadAfterLanguageChange();
    QApplication::processEvents();

    EXPECT_EQ(Bar()->actions().front()->text().toStdString(), "&Datei");
    ASSERT_NE(Frame().MainView()->m_pMainInfo, nullptr);
    EXPECT_EQ(Frame().MainView()->m_pMainInfo->Controls().GetDlgItemText(kIdcMainInfoProductLabel),
              "Produkttyp");
    EXPECT_NE(Frame().MainView()->m_pListPane, nullptr);
    EXPECT_NE(Frame().MainView()->m_pListPane, oldList);
    EXPECT_TRUE(*Document().m_pImage == before);
    EXPECT_EQ(Document().GetPathName(), path);
    // The rebuilt menus still run their commands.
    EXPECT_NE(MenuItem(OpenMenu(kMenuPosView), 32796), nullptr);
    ParseLanguageFile(std::string());
}

// --- Keys --------------------------------------------------------------------------------------------------

TEST_F(FrameCommandsTest, EveryKeyAMenuShowsRunsItsCommand)
{
    std::map<int, QKeySequence> keys;
    for (const CommandTextRow& row : CommandTexts()) {
        const QString text = QString::fromUtf8(row.text);
        if (row.style == CommandTextStyle::Menu && text.contains(u'\t'))
            keys[row.id] = QKeySequence(text.section(u'\t', 1));
    }
    ASSERT_GE(keys.size(), 11u);
    for (const auto& [command, key] : keys) {
        SCOPED_TRACE(key.toString().toStdString());
        const auto actions = Frame().actions();
        const auto bound = std::ranges::find_if(actions, [&](QAction* action) {
            return action->shortcut() == key && action->data().toInt() == command;
        });
        EXPECT_NE(bound, actions.end());
    }

    // Pressed for real: Ctrl+O opens the Open dialog, Ctrl+S on an untitled document the Save As dialog.
    Frame().activateWindow();
    QApplication::setActiveWindow(&Frame());
    AnswerFileDialog(kFileOpenDialogId, "");
    AnswerFileDialog(kFileSaveAsDialogId, "");
    QTest::keyClick(&Frame(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(&Frame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(shown[kFileOpenDialogId], 1);
    EXPECT_EQ(shown[kFileSaveAsDialogId], 1);
}

// --- A document from a default file ------------------------------------------------------------------------

// Every New, upload and recovery of a model starts from its default file, so a save never writes one:
// naming it in the Save As dialog (with its extension or without, from Ctrl+S on a new document or from
// Save As) is refused with a message that says what the file is, and the dialog comes back for another
// name. Cancelled there, the document stays modified, bound to the file it had.
TEST_F(FrameCommandsTest, SaveOverADefaultFileIsRefusedAndTheDialogAsksForAnotherName)
{
    struct Case {
        const char* what;
        bool ctrlS;              // a real Ctrl+S in the main window, else File > Save As
        const char* refusedName; // typed first: a default file of the program folder
        const char* nextName;    // typed when the dialog comes back; empty: Cancel
    };
    const Case cases[] = {
        {"Ctrl+S, the start-up model's file, then Cancel", true, kStartupDefaultFile, ""},
        {"Save As, typed without its extension, then another name", false, "default6100vc", "mine.R482"},
        {"Save As, another model's file, then Cancel", false, "default6200ua.R482", ""},
    };
    hooks.InstallDefaultFile("default6200ua.R482");
    ASSERT_TRUE(ShowActive(Frame()));
    int edited = 0x2000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string refused = hooks.PathOf(c.refusedName);
        const std::string shipped = refused.ends_with(".R482") ? refused : refused + ".R482";
        const std::string original = FileBytes(shipped);
        ASSERT_FALSE(original.empty());
        Document().Image()[edited++] ^= 0x5A;
        ASSERT_TRUE(Document().IsModified());
        const std::string pathBefore = Document().GetPathName();

        std::vector<std::string> dialogFolders;
        ScopedModalResponder saveAs(ModalKind::Dialog, kFileSaveAsDialogId, [&](const ModalRequest& request) {
            dialogFolders.push_back(request.text);
            const std::string typed = dialogFolders.size() == 1 ? refused
                                      : *c.nextName == '\0'     ? ""
                                                                : hooks.PathOf(c.nextName);
            if (dialogFolders.size() > 2 || typed.empty())
                return static_cast<int>(kIdCancel);
            request.controls->SetDlgItemText(kIdcFileName, typed);
            return static_cast<int>(kIdOk);
        });
        std::vector<std::string> messages;
        ScopedModalResponder refusal(ModalKind::Message, kMsgDefaultFileNotOverwritten,
                                     [&](const ModalRequest& request) {
                                         messages.push_back(request.text);
                                         return static_cast<int>(kIdOk);
                                     });
        if (c.ctrlS)
            PressKeyOnFocus(Qt::Key_S, Qt::ControlModifier);
        else
            Frame().OnCommand(kCmdFileSaveAs);

        EXPECT_EQ(FileBytes(shipped), original) << "the default file is never written";
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("default file of a radio model"), std::string::npos) << messages[0];
        EXPECT_TRUE(messages[0].ends_with(shipped)) << messages[0];
        ASSERT_EQ(dialogFolders.size(), 2u) << "the dialog comes back";
        EXPECT_EQ(dialogFolders[1], hooks.Folder() + "/");
        if (*c.nextName == '\0') {
            EXPECT_TRUE(Document().IsModified());
            EXPECT_EQ(Document().GetPathName(), pathBefore);
        } else {
            const std::string saved = hooks.PathOf(c.nextName);
            EXPECT_FALSE(Document().IsModified());
            EXPECT_EQ(Document().GetPathName(), saved);
            EXPECT_EQ(FileBytes(saved).size(), original.size()) << "the other name holds the document";
        }
    }
}

// In the real save dialog, a default file typed and confirmed with Return is refused before the dialog would
// ask to replace it: the person never agrees to a replacement that is then refused. The new document's
// dialog proposes a name, and the dialog that comes back keeps the refused one for the person to change.
TEST_F(FrameCommandsTest, TheRealSaveDialogRefusesADefaultFileBeforeAskingToReplaceIt)
{
    hooks.InstallDefaultFile("default6200ua.R482");
    ASSERT_TRUE(ShowActive(Frame()));
    ASSERT_TRUE(Document().GetPathName().empty()) << "a new document";
    const std::string shipped = hooks.PathOf("default6200ua.R482");
    const std::string original = FileBytes(shipped);
    Document().Image()[0x2000] ^= 0x5A;

    int dialogsSeen = 0;
    QStringList proposedNames;
    std::vector<QString> boxTexts;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxTexts.push_back(box->text());
            box->done(QMessageBox::No);
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal);
                   dialog != nullptr && dialog->isVisible()) {
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            proposedNames.push_back(name->text());
            if (++dialogsSeen > 1) {
                dialog->reject();
                return;
            }
            name->clear();
            QTest::keyClicks(name, "default6200ua");
            // Return outside this watch, so the watch still sees any box the dialog then runs.
            QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
        }
    });
    watch.start(10);
    SetModalTestMode(false);
    Frame().OnCommand(kCmdFileSaveAs);
    SetModalTestMode(true);

    EXPECT_EQ(FileBytes(shipped), original);
    ASSERT_EQ(boxTexts.size(), 1u) << "only the refusal, no question to replace the file";
    EXPECT_TRUE(boxTexts[0].contains("default file of a radio model")) << boxTexts[0].toStdString();
    EXPECT_EQ(dialogsSeen, 2) << "the dialog comes back for another name";
    EXPECT_EQ(proposedNames.join(" | ").toStdString(), "Untitled.R482 | default6200ua.R482")
        << "the new document's name, then the refused one";
    EXPECT_TRUE(Document().IsModified());
}

TEST_F(FrameCommandsTest, DialogsStartInTheProgramFolderAndSaveAsProposesTheDocumentsName)
{
    const std::string path = OpenProjectCopy();
    std::string proposed;
    std::string folder;
    ScopedModalResponder saveAs(ModalKind::Dialog, kFileSaveAsDialogId, [&](const ModalRequest& request) {
        proposed = request.controls->GetDlgItemText(kIdcFileName);
        folder = request.text;
        return static_cast<int>(kIdCancel);
    });
    Frame().OnCommand(kCmdFileSaveAs);
    EXPECT_EQ(proposed, "project.R482");
    EXPECT_EQ(folder, hooks.Folder() + "/");
}

// The radio's writing, service and alignment commands are built; Download(Manu) belongs to Manufacture Mode
// and does nothing elsewhere, not even ask.
TEST_F(FrameCommandsTest, RadioCommandsAreAvailableAsTheyAreBuilt)
{
    for (int command :
         {kCmdDownload, kCmdMaintenance, kCmdRadioDataRecovery, kCmdAdjDataToDefault, kCmdAlignment})
        EXPECT_TRUE(Frame().IsCommandEnabled(command)) << command;
    g_accessLevel = kAccessEngineer;
    EXPECT_FALSE(Frame().IsCommandEnabled(kCmdDownloadManufacture));
    Frame().OnCommand(kCmdDownloadManufacture); // an unanswered question would fail the test
    g_accessLevel = kAccessManufacture;
    EXPECT_TRUE(Frame().IsCommandEnabled(kCmdDownloadManufacture));
}

// --- The service modes' Radio menu
// --------------------------------------------------------------------------

// The program started in a service mode, its access code typed in, its warning answered.
class ServiceRadioMenuTest : public ShellTest {
protected:
    void TearDown() override
    {
        Answer(kMsgSaveChangesTo, kIdNo);
        ShellTest::TearDown();
    }
    // The Radio menu opened with a click on its title, as shown.
    QMenu* ClickRadioMenu()
    {
        QMenuBar* bar = Frame().menuBar();
        QAction* title = MainMenuAt(bar, kMenuPosRadio)->menuAction();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
};

// Basic Alignment and CH Fine Alignment name themselves in a box of the program's name, in the service modes
// only.
TEST_F(ServiceRadioMenuTest, TheAlignmentNamingItemsShowTheirNamesAndAreGoneInTheNormalMode)
{
    struct Case {
        const char* serviceSwitch;
        const char* accessCode;
        int level;
    };
    const Case cases[] = {
        {"", "", kAccessNormal},
        {"-eng", "tomika-ru", kAccessEngineer},
        {"-kaiha", "Morvelintra Gaspek", kAccessManufacture},
    };
    const std::string program = QGuiApplication::applicationDisplayName().toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serviceSwitch);
        ASSERT_TRUE(StartIn(c.serviceSwitch, c.accessCode));
        ASSERT_EQ(g_accessLevel, c.level);
        ASSERT_TRUE(ShowActive(Frame()));
        for (const auto& [command, name] : {std::pair{kCmdBasicAlignment, "Basic Alignment"},
                                            std::pair{kCmdChannelFineAlignment, "CH Fine Alignment"}}) {
            QMenu* radio = ClickRadioMenu();
            ASSERT_NE(radio, nullptr);
            QAction* item = MenuItem(radio, command);
            if (c.level == kAccessNormal) {
                EXPECT_EQ(item, nullptr) << name;
                radio->hide();
                continue;
            }
            ASSERT_NE(item, nullptr) << name;
            EXPECT_TRUE(item->isEnabled()) << name;
            std::vector<std::pair<std::string, std::string>> boxes;
            ScopedModalResponder box(ModalKind::Message, 0, [&](const ModalRequest& r) {
                boxes.emplace_back(r.text, r.caption);
                return static_cast<int>(kIdOk);
            });
            QTest::mouseClick(radio, Qt::LeftButton, {}, radio->actionGeometry(item).center());
            EXPECT_EQ(boxes, (std::vector<std::pair<std::string, std::string>>{{name, program}}));
        }
        Stop();
    }
}

} // namespace
