/*
 * Builds the list of stops that open the programs' windows one after another and hand them to a
 * visitor. Modal dialogs are seen from the inside: VisitDuring sets up a responder per dialog id,
 * then runs the action that opens them, and the responder visits the dialog and answers it. Stops
 * come from the page and dialog tables, from dialogs built directly, from RD482 and Vocamint
 * started as whole programs, and from alignment windows on a simulated radio. A TourWorld must
 * exist while stops run, since it installs the default files, the modal test mode and the access
 * level they work with.
 */
#include "WindowTour.h"

#include "alignment/ui/AlignmentWindows.h"
#include "alignment/ui/CHBaselineADJ.h"
#include "alignment/ui/LevelPages.h"
#include "alignment/ui/RxTunePages.h"
#include "app/ui/FileConfigDlg.h"
#include "app/ui/FileConvDlg.h"
#include "app/ui/FileLanguageDlg.h"
#include "app/ui/ItemVisible.h"
#include "app/ui/MainFrame.h"
#include "app/ui/NewFileDlg.h"
#include "app/ui/PageDispatch.h"
#include "app/ui/PageTable.h"
#include "app/ui/RD482App.h"
#include "app/ui/RD482Doc.h"
#include "app/ui/RD482View.h"
#include "brelm/BrelmStrings.h"
#include "brelm/ui/BrelmDlg.h"
#include "brelm/ui/ConnectTypeDlg.h"
#include "brelm/ui/FirmwareWriteStarter.h"
#include "brelm/ui/PasswordDlg.h"
#include "brelm/ui/WritingDlg.h"
#include "channel/PllFrequency.h"
#include "common/ui/AboutDlg.h"
#include "common/ui/PassInputDlg.h"
#include "core/ProgramGlobals.h"
#include "frame/CommandIds.h"
#include "frame/ui/HexViewDlg.h"
#include "image/FlashPage1Items.h"
#include "image/ProjectFile.h"
#include "image/SharedOptionTables.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "serial/AlignmentSession.h"
#include "serial/ui/UploadDownload.h"
#include "settings/operation/ui/CustomCodeEditDlg.h"
#include "settings/operation/ui/MarketingDlg.h"
#include "share/LanguageText.h"
#include "share/ui/PopupDlg.h"
#include "vocamint/PhraseGrid.h"
#include "vocamint/ui/RecordingDlg.h"
#include "vocamint/ui/VomakApp.h"
#include "vocamint/ui/VomakDlg.h"

#include "RadioSimulator.h"
#include "channel/PllTestImage.h"
#include "support/TestHooks.h"

#include <QApplication>
#include <QTabBar>
#include <QTextBrowser>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <set>
#include <utility>

// What TourWorld has to undo. The access level is copied when State is built, which happens before
// the constructor body changes it.
struct TourWorld::State {
    ScopedTestHooks hooks;
    int accessLevel = g_accessLevel;
};

// The default files go into the hooks' folder, since the stops read their images from the program
// folder. The access level is raised last, once State holds the earlier one.
TourWorld::TourWorld() : state_(std::make_unique<State>())
{
    for (const DefaultTemplateRow& row : DefaultTemplateTable())
        state_->hooks.InstallDefaultFile(row.fileName);
    SetModalTestMode(true);
    g_accessLevel = kAccessManufacture;
}

// The level is put back while state_ still exists; the hooks end afterwards, when state_ itself is
// destroyed.
TourWorld::~TourWorld()
{
    g_accessLevel = state_->accessLevel;
}

const std::string& TourWorld::ProgramFolder() const
{
    return state_->hooks.Folder();
}

namespace {

// The default files the pages open on: a portable radio's, and a mobile radio's for the mobile pages.
constexpr const char* kPortableFile = "default614ua.R482";
constexpr const char* kMobileFile = "default6200ua.R482";

// How a stop closes its dialog once it was seen.
enum class Close {
    Cancel,  // as the person's Cancel
    Quietly, // ended without its Cancel rules, for the dialogs whose Cancel acts on the radio
};

// A document as a person edits it: the default file with its groups, 1 Group Mode off (a one-group image
// would hide every page that only several groups have).
std::unique_ptr<RadioImage> DefaultImage(const char* file)
{
    // Bytes that the project file does not set stay 0xFF. The group mode is changed after the
    // read, because reading would put the file's own value back.
    auto image = std::make_unique<RadioImage>();
    image->fill(0xFF);
    ReadProjectFile(GetProgramFolder() + file, image->data());
    SetOneGroupMode(image->data(), 0);
    return image;
}

// The pages that show their controls only for a mobile radio.
const std::set<std::string> kMobilePages = {"KeyFunctionM", "MobileDSub"};

// Returns a pointer to a string constant, so the stops can keep it in their lambdas without a
// copy.
const char* FileForPage(const PageTables& tables)
{
    return kMobilePages.count(tables.name) != 0 ? kMobileFile : kPortableFile;
}

// Joins without adding a separator, so the program folder has to end with one.
std::string FolderFile(const char* name)
{
    return GetProgramFolder() + name;
}

// Showing a window queues layout and resize events. They must run before the visit, or the visitor
// would measure sizes that are not final.
void Settle(QWidget& window)
{
    window.show();
    QApplication::processEvents();
}

// The window and each page its tab bar offers, one visit each.
void VisitTabs(const std::string& name, QWidget& window, const WindowVisitor& visit)
{
    // The window must be shown before the search below, because a tab bar in a hidden window does
    // not count as visible.
    Settle(window);
    QTabBar* tabs = nullptr;
    // Searches the whole widget tree and keeps the first visible tab bar. Further bars in the same
    // window are not stepped through.
    for (QTabBar* candidate : window.findChildren<QTabBar*>())
        if (candidate->isVisible() && tabs == nullptr)
            tabs = candidate;
    // Without tabs, or with a single one, there is one visit under the plain name. A window named
    // Hardware with two tabs is visited as Hardware_1 and Hardware_2 instead.
    if (tabs == nullptr || tabs->count() < 2) {
        visit(name, window);
        return;
    }
    const int shown = tabs->currentIndex();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        // The new page must be laid out before it is seen.
        QApplication::processEvents();
        visit(name + "_" + std::to_string(tab + 1), window);
    }
    // Goes back to the tab the window opened on, so that the nested action and the closing that
    // follow find it as it was.
    tabs->setCurrentIndex(shown);
}

// A dialog the stop expects to open, with what is done in it once seen.
struct Expected {
    // May be 0 when passed to RunDialog, which reads the id from the dialog itself.
    int dialogId;
    std::string name;
    Close close = Close::Cancel;
    std::function<void(ControlPane&)> inside = {}; // opens a dialog of its own, before it closes
    int button = kIdCancel;                        // the button that closes it (under Close::Cancel)
};

// Runs `open`, which opens the expected dialogs modally; each is shown to the visitor when it opens.
void VisitDuring(const std::vector<Expected>& dialogs, const std::function<void()>& open,
                 const WindowVisitor& visit)
{
    // The responders stay in force until this function returns and refer to the entries of dialogs
    // and to the visitor, so open must finish its modal work before it returns. Setting them all
    // up first lets one action open several dialogs in a row.
    std::vector<std::unique_ptr<ScopedModalResponder>> responders;
    for (const Expected& expected : dialogs)
        responders.push_back(std::make_unique<ScopedModalResponder>(
            ModalKind::Dialog, expected.dialogId,
            [&expected, &visit, seen = false](const ModalRequest& request) mutable {
                // The flag belongs to this one responder. A second request means the first answer
                // did not close the dialog; Cancel then replaces the stop's own button, so a
                // refused OK is not pressed over and over and the dialog is not visited twice.
                if (std::exchange(seen, true))
                    return int(kIdCancel); // a dialog that stayed open after its answer
                // The cast requires that the expected id belongs to a TableDialog.
                auto& dialog = static_cast<TableDialog&>(*request.controls->window());
                VisitTabs(expected.name, dialog, visit);
                // Runs after the visit and before the closing, so the nested dialog opens over an
                // owner that is still alive.
                if (expected.inside)
                    expected.inside(*request.controls);
                // Ends the dialog directly, so no Cancel handler has to run; the responder still
                // has to return a button.
                if (expected.close == Close::Quietly)
                    dialog.EndDialog(kIdCancel);
                return expected.button;
            }));
    open();
}

// Takes the expectation by value so that it can fill in the id. The caller keeps ownership of the
// dialog, which must last until DoModal has returned.
void RunDialog(TableDialog& dialog, Expected expected, const WindowVisitor& visit)
{
    expected.dialogId = dialog.DialogId();
    VisitDuring(
        {std::move(expected)}, [&dialog] { dialog.DoModal(); }, visit);
}

// A window that runs without a modal loop of its own: shown, seen, hidden.
void VisitShown(QWidget& window, const std::string& name, const WindowVisitor& visit)
{
    VisitTabs(name, window, visit);
    window.hide();
}

// ---- The page registry ----

// The pages a tabbed dialog shows under its tabs, by registry name.
const std::map<std::string, std::vector<std::string>> kTabPages = {
    {"Hardware", {"HardwareFrequency", "HardwareRadioInformation"}},
    {"FrontPanel", {"FrontPanelPanel", "FrontPanelLedColor"}},
    {"Miscellaneous", {"Misc1", "Misc2"}},
    {"Password", {"PasswordProgramming", "PasswordPowerOn"}},
    {"MobileDSub", {"MobileDSubPort", "MobileDSubSwitch"}},
    {"ScanSettingBasic", {"ScanCommon", "ScanGroupScan"}},
    {"FiveToneCommon", {"FiveToneCommon1", "FiveToneCommon2", "FiveToneCommon3"}},
    {"FiveToneStatus", {"FiveToneStatusPage"}},
    {"Mdc1200Basic", {"Mdc1200Basic1", "Mdc1200Basic2"}},
};

// The dialogs a registry window opens from a button of its own.
struct NestedDialog {
    // Compared with the registry name of the window whose button opens the dialog.
    const char* owner;
    const char* name;
    int dialogId;
    int button;
};
const NestedDialog kNestedDialogs[] = {
    {"Marketing", "CustomCodeEdit", kCustomCodeEditFormId, kIdcCustomCodeEdit},
    {"FileData", "FileDataJump", CFileDataJumpDlg::kDialogId, kIdcFileDataJump},
};

// The stop runs long after this function has returned. Its lambda therefore copies the name and
// the factory, while file and nested point to constants that last as long as the program.
TourStop RegistryStop(const RegisteredWindow& window, const char* file)
{
    const std::string name = window.tables->name;
    TourStop stop{name, {name}, {}};
    // The pages shown under the tabs count as covered by this stop, since VisitTabs steps through
    // them.
    if (const auto pages = kTabPages.find(name); pages != kTabPages.end())
        stop.registryWindows.insert(stop.registryWindows.end(), pages->second.begin(), pages->second.end());
    // The loop keeps the last match, so an owner can have one nested dialog.
    const NestedDialog* nested = nullptr;
    for (const NestedDialog& candidate : kNestedDialogs)
        if (name == candidate.owner)
            nested = &candidate;
    if (nested != nullptr)
        stop.registryWindows.push_back(nested->name);
    const PageFactory factory = window.openOnImage;
    stop.run = [name, factory, file, nested](const WindowVisitor& visit) {
        Expected expected{0, name};
        // The click opens the nested dialog modally and returns once that is closed. The responder
        // must be in place before it, which is why the click itself is the action given to
        // VisitDuring.
        if (nested != nullptr)
            expected.inside = [&visit, nested](ControlPane& controls) {
                VisitDuring(
                    {{nested->dialogId, nested->name}},
                    [&controls, nested] { controls.ClickDlgButton(nested->button); }, visit);
            };
        // Declared before the page, which works on its bytes, and so destroyed after it. Each run
        // gets a fresh image, and edits of one run do not reach the next.
        auto image = DefaultImage(file);
        std::unique_ptr<TableDialog> page = factory(image->data(), nullptr);
        RunDialog(*page, std::move(expected), visit);
    };
    stop.openOnImage = factory;
    // Makes a new image on each call, from the same default file that run uses.
    stop.image = [file] { return DefaultImage(file); };
    return stop;
}

// Declared ahead because its body needs Shell, which is defined further down.
std::optional<RadioImage> RunFromMenu(const PageDescriptor& page, const char* file,
                                      const TourStop::PageAnswer& answer);

void AddRegistryStops(std::vector<TourStop>& stops)
{
    for (const PageDescriptor& page : PageTable())
        if (page.registration == PageRegistration::OpensOnImage) {
            // Taken from the page's name: the two mobile pages get the mobile radio's file, the
            // rest the portable one's.
            const char* file = FileForPage(page.tables());
            stops.push_back(RegistryStop({&page.tables(), page.factory}, file));
            // The lambda keeps a reference to the table's row, so the rows of PageTable must
            // outlive the stops.
            stops.back().runFromMenu = [&page, file](const TourStop::PageAnswer& answer) {
                return RunFromMenu(page, file, answer);
            };
        }
    // Dialogs without an opener for images are passed over. The others open on the portable
    // radio's file and get no way to run from the menu.
    for (const DialogDescriptor& dialog : DialogTable())
        if (dialog.openOnImage != nullptr)
            stops.push_back(RegistryStop({&dialog.tables, dialog.openOnImage}, kPortableFile));
}

// Dialogs that open on no image, built as their callers build them.
void AddFreeDialogStops(std::vector<TourStop>& stops)
{
    // The dialogs are built inside the lambdas, so no widget exists until the stop is run. The id
    // 0 is filled in by RunDialog.
    stops.push_back({"PassInput", {"PassInput"}, [](const WindowVisitor& visit) {
                         CPassInputDlg dialog;
                         RunDialog(dialog, {0, "PassInput"}, visit);
                     }});
    stops.push_back({"PassInput2", {"PassInput2"}, [](const WindowVisitor& visit) {
                         CPassInput2Dlg dialog;
                         RunDialog(dialog, {0, "PassInput2"}, visit);
                     }});
    stops.push_back({"Popup", {"Popup"}, [](const WindowVisitor& visit) {
                         CPopupDlg dialog("Baud Rate", BaudRateOptions, 0);
                         RunDialog(dialog, {0, "Popup"}, visit);
                     }});
    stops.push_back({"UploadDownload", {"UploadDownload"}, [](const WindowVisitor& visit) {
                         // The flag is declared before the dialog that is given it and therefore
                         // outlives it.
                         std::atomic<bool> abort{false};
                         CUploadDownload dialog(abort);
                         RunDialog(dialog, {0, "UploadDownload", Close::Quietly}, visit);
                     }});
    stops.push_back({"FileConfig", {"FileConfig"}, [](const WindowVisitor& visit) {
                         CFileConfigDlg dialog;
                         RunDialog(dialog, {0, "FileConfig"}, visit);
                     }});
    stops.push_back({"FileLanguage", {"FileLanguage"}, [](const WindowVisitor& visit) {
                         CFileLanguageDlg dialog;
                         RunDialog(dialog, {0, "FileLanguage"}, visit);
                     }});
    stops.push_back({"About", {"About"}, [](const WindowVisitor& visit) {
                         CAbout dialog;
                         RunDialog(dialog, {0, "About"}, visit);
                     }});
}

// ---- RD482's main window ----

// RD482 started on the tour's program folder at its first start, and ended again.
class Shell {
public:
    Shell() : app_({FolderFile("RD482")})
    {
        // The outcome must be checked through Started before Frame or Document is used, because
        // both dereference what the start creates.
        started_ = app_.InitInstance();
        QApplication::processEvents(); // the panes are placed after the window's creation
    }
    ~Shell()
    {
        // Events queued by the exit are run while app_ still exists, since members are destroyed
        // after this body.
        app_.ExitInstance();
        QApplication::processEvents();
    }
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    bool Started() const { return started_; }
    CMainFrame& Frame() { return *app_.MainFrame(); }
    CRD482Doc& Document() { return *app_.Document(); }

private:
    CRD482App app_;
    bool started_ = false;
};

std::optional<RadioImage> RunFromMenu(const PageDescriptor& page, const char* file,
                                      const TourStop::PageAnswer& answer)
{
    // Opens the page through its menu command in a running RD482, lets answer work in it, and
    // returns the document's image afterwards. The result is empty if the program does not start,
    // if the page does not open on this image, or if no dialog asked for an answer.
    Shell shell;
    if (!shell.Started())
        return std::nullopt;
    const std::unique_ptr<RadioImage> image = DefaultImage(file);
    if (!OpensNow(page, image->data()))
        return std::nullopt;
    // The command works on the document, so the default image is copied into it before the command
    // is sent.
    std::copy(image->begin(), image->end(), shell.Document().Image());
    // Builds a page just to read its dialog id and drops it at once. It stands on the local image,
    // so nothing its constructor writes can reach the document.
    const int dialogId = page.factory(image->data(), nullptr)->DialogId();
    bool answered = false;
    const ScopedModalResponder responder(ModalKind::Dialog, dialogId, [&](const ModalRequest& request) {
        // The caller's answer is used once. If the dialog stays open after it, the next request is
        // cancelled, so the modal loop can end.
        if (std::exchange(answered, true))
            return int(kIdCancel);
        return answer(*request.controls->window());
    });
    shell.Frame().OnCommand(page.commandId);
    if (!answered)
        return std::nullopt;
    // Copied out while the shell is alive, as the document ends with it.
    RadioImage after;
    std::copy_n(shell.Document().Image(), kImageSize, after.begin());
    return after;
}

void VisitMainWindow(const WindowVisitor& visit)
{
    // Visits the frame as it starts and then once per pane set, in one session. A failed start
    // ends the stop without a visit.
    Shell shell;
    if (!shell.Started())
        return;
    CMainFrame& frame = shell.Frame();
    if (frame.MainView()->m_nRelatedVisible != 1) // Related Items beside Help Topics: every pane shows
        frame.OnCommand(kCmdRelatedItem);
    Settle(frame);
    visit("MainWindow", frame);
    const std::pair<PaneSet, const char*> sets[] = {{PaneSet::ZoneList, "ZoneList"},
                                                    {PaneSet::LtrRf, "LtrRf"},
                                                    {PaneSet::LtrGroup, "LtrGroup"},
                                                    {PaneSet::LtrSystem, "LtrSystem"},
                                                    {PaneSet::Conventional, "Conventional"}};
    for (const auto& [set, name] : sets) {
        // The panes are placed by queued events, so these must run before the frame is visited.
        frame.ShowPaneSet(set);
        QApplication::processEvents();
        visit(std::string("MainWindow_") + name, frame);
    }
}

// A dialog of the main window's menus, opened through its command while the list panes of the set show.
TourStop CommandStop(const char* name, std::vector<std::string> registryWindows, int commandId,
                     std::vector<Expected> dialogs, PaneSet panes = PaneSet::Conventional)
{
    // The stop keeps its own copies of the command and the dialogs and starts a new RD482 on each
    // run. The pane set is chosen before the command, so the dialog opens over the panes named for
    // it.
    return {name, std::move(registryWindows), [commandId, dialogs, panes](const WindowVisitor& visit) {
                Shell shell;
                if (!shell.Started())
                    return;
                shell.Frame().ShowPaneSet(panes);
                VisitDuring(
                    dialogs, [&shell, commandId] { shell.Frame().OnCommand(commandId); }, visit);
            }};
}

void AddShellStops(std::vector<TourStop>& stops)
{
    // One stop covers four registry names, because these panes are parts of the main window and no
    // windows of their own.
    stops.push_back(
        {"MainWindow", {"MainInfo", "ZoneInfo", "LtrSystemInfo", "ChannelDetail"}, &VisitMainWindow});
    stops.push_back(CommandStop("NewFile", {"NewFile"}, kCmdFileNew, {{CFileNewDlg::kDialogId, "NewFile"}}));
    stops.push_back(CommandStop("ItemVisible", {"ItemVisible"}, kCmdMainItemsVisible,
                                {{CItemVisible::kDialogId, "ItemVisible"}}));
    // OK of the model dialog goes on to the data dialog.
    stops.push_back(CommandStop("FileConvert", {"FileConvModel", "FileConvData"},
                                PageCommandOf(&FileConvModelTables),
                                {{CFileConvModelDlg::kDialogId, "FileConvModel", Close::Cancel, {}, kIdOk},
                                 {CFileConvDataDlg::kDialogId, "FileConvData"}}));
}

// ---- The Alignment menu and its pages ----

// The session link of an alignment run, on the simulated radio.
class AlignmentLink {
public:
    // The steps build on each other: the radio must run before its device path can be opened, and
    // the port must be set up before the pages get it. The global pointer is set last, so a failed
    // start or open leaves it untouched.
    AlignmentLink() : radio_(radiosim::SimulatorOptions{radiosim::RadioKind::InProgrammingMode, 0, 50})
    {
        if (!radio_.Start())
            return;
        link_ = std::make_unique<RDComCommandRetry>(radio_.DevicePath(), 115200);
        if (!link_->PortOpen())
            return;
        link_->SetTimeouts();
        link_->InitializePort();
        g_alignmentComm = link_.get();
    }
    ~AlignmentLink()
    {
        // Undone in reverse: the pages lose the pointer first, then the port is closed, then the
        // radio stops.
        g_alignmentComm = nullptr;
        link_.reset();
        radio_.Stop();
    }
    AlignmentLink(const AlignmentLink&) = delete;
    AlignmentLink& operator=(const AlignmentLink&) = delete;

private:
    radiosim::RadioSimulator radio_;
    std::unique_ptr<RDComCommandRetry> link_;
};

// A tuned radio's image: every channel transmits at 420 MHz plus half a megahertz per channel and receives
// 10 MHz lower, as the alignment pages show them.
std::unique_ptr<RadioImage> AlignmentImage()
{
    std::unique_ptr<RadioImage> image = pll_test::MakePllImage();
    // The parameters are read from the image first because setting a frequency needs them.
    PllParameters params{};
    LoadPllParameters(params, image->data());
    // Channel 0 gets 420 MHz to transmit and 410 to receive; channel 159 gets 420 + 79.5 = 499.5
    // and 489.5.
    for (int channel = 0; channel < 160; ++channel) {
        SetChannelFrequencyMHz(image->data(), kTx, channel, params, 420.0 + 0.5 * channel);
        SetChannelFrequencyMHz(image->data(), kRx, channel, params, 410.0 + 0.5 * channel);
    }
    return image;
}

// A window of the alignment run, built on the tuned image with the session open.
template <typename Build>
TourStop AlignmentStop(std::string name, std::vector<std::string> registryWindows, Build build,
                       Close close = Close::Cancel)
{
    return {name, std::move(registryWindows), [name, build, close](const WindowVisitor& visit) {
                // Link, image and dialog are declared in this order so that they are destroyed in
                // the opposite one, and the dialog goes while its session and its image still
                // exist.
                AlignmentLink link;
                std::unique_ptr<RadioImage> image = AlignmentImage();
                std::unique_ptr<TableDialog> dialog = build(image->data());
                RunDialog(*dialog, {0, name, close}, visit);
            }};
}

// Every window of the alignment run's registry, and the generator question as the deviation pages ask it.
void AddAlignmentStops(std::vector<TourStop>& stops)
{
    // The menu is ended quietly, while the pages are closed with Cancel as a person would do it.
    for (const AlignmentWindow& window : AlignmentWindows())
        stops.push_back(AlignmentStop(window.name, {window.name}, window.build,
                                      window.name == "AlignmentMenu" ? Close::Quietly : Close::Cancel));
    const auto maxDevQuestion = [](Byte* image) {
        return std::make_unique<CCHBaseSelect>(image, kSelectKindMaxDev);
    };
    const std::string maxDevName = "AlignmentGenerator_" + std::to_string(kSelectKindMaxDev);
    // The kind's number goes into the name, and the empty list means that the stop covers no
    // registry window.
    stops.push_back(AlignmentStop(maxDevName, {}, maxDevQuestion));
}

// ---- Brelm and Vocamint ----

// Brelm's own texts while its windows are open, as its start-up installs them.
class BrelmTexts {
public:
    // The string table is shared by the whole process. The destructor installs an empty table and
    // not the one that was there before, so two of these objects must not overlap in time.
    BrelmTexts() { SetProgramStringTable(BrelmStringTable()); }
    ~BrelmTexts() { SetProgramStringTable({}); }
    BrelmTexts(const BrelmTexts&) = delete;
    BrelmTexts& operator=(const BrelmTexts&) = delete;
};

// A stop of Brelm's, run with Brelm's texts.
TourStop BrelmStop(const char* name, void (*run)(const WindowVisitor& visit))
{
    // The texts are installed before run builds its window and stay until that window is gone. run
    // is a plain function pointer, so the lambdas passed in cannot capture anything.
    return {name, {name}, [run](const WindowVisitor& visit) {
                const BrelmTexts texts;
                run(visit);
            }};
}

void AddBrelmStops(std::vector<TourStop>& stops)
{
    stops.push_back(BrelmStop("Brelm", [](const WindowVisitor& visit) {
        // The folders and the settings file all lie in the tour's program folder. The setup is
        // complete before it is moved into the dialog and must not be used after that.
        BrelmDialogSetup setup;
        setup.programFolder = GetProgramFolder();
        setup.settingsPath = FolderFile("Brelm.ini");
        setup.settings.firmwareFolder = GetProgramFolder();
        setup.settings.comPort = "/dev/ttyUSB0";
        setup.title = "Brelm Ver.1.00";
        setup.writer = MakeFirmwareWriteStarter();
        CBrelmDlg dialog(std::move(setup));
        RunDialog(dialog, {0, "Brelm", Close::Quietly}, visit);
    }));
    stops.push_back(BrelmStop("BrelmConnectType", [](const WindowVisitor& visit) {
        // RunConnectTypeDialog builds and runs its dialog itself, so the stop expects it by id
        // instead of handing an object to RunDialog.
        int place = 0;
        VisitDuring(
            {{CConnectTypeDlg::kDialogId, "BrelmConnectType"}},
            [&place] { RunConnectTypeDialog(FolderFile("Brelm.ini"), place, nullptr); }, visit);
    }));
    stops.push_back(BrelmStop("BrelmPassword", [](const WindowVisitor& visit) {
        PasswordDlg dialog;
        RunDialog(dialog, {0, "BrelmPassword"}, visit);
    }));
    stops.push_back(BrelmStop("BrelmWriting", [](const WindowVisitor& visit) {
        // Visited without DoModal, so no responder is needed, and VisitShown hides it afterwards.
        CWritingDlg dialog;
        VisitShown(dialog, "BrelmWriting", visit);
    }));
}

// Vocamint started on the tour's program folder, and ended again.
void VisitVocamint(const WindowVisitor& visit)
{
    // Starts the whole program, because the recording dialog and the help are opened from its main
    // dialog. If the start fails, the stop ends without a visit.
    CVomakApp app({CVomakApp::kProgramName});
    if (!app.InitInstance())
        return;
    CVomakDlg& dialog = *app.MainDialog();
    Settle(dialog);
    visit("Vocamint", dialog);
    // Presses the record button of the first phrase row, which opens the recording dialog modally.
    VisitDuring(
        {{CRecordingDlg::kDialogId, "VocamintRecording"}},
        [&dialog] { dialog.RunPhraseButton(0, kPhraseColRec); }, visit);
    // No responder is set up for the help: it is looked up afterwards among the dialog's children.
    // The isWindow test leaves out a text browser that is merely part of the dialog.
    dialog.OnHelp();
    for (QTextBrowser* help : dialog.findChildren<QTextBrowser*>())
        if (help->isWindow() && help->isVisible())
            VisitShown(*help, "VocamintHelp", visit);
    app.ExitInstance();
}

void AddVocamintStops(std::vector<TourStop>& stops)
{
    stops.push_back({"Vocamint", {"Vocamint", "OptimizeRules", "VocamintRecording"}, &VisitVocamint});
    stops.push_back({"VocamintAbout", {}, [](const WindowVisitor& visit) {
                         CAbout dialog(AboutEdition::Vocamint);
                         RunDialog(dialog, {0, "VocamintAbout"}, visit);
                     }});
}

} // namespace

// Only collects the stops; no window opens until a stop's run is called. The list is built anew on
// each call, in the order of the groups below.
std::vector<TourStop> TourStops()
{
    std::vector<TourStop> stops;
    AddRegistryStops(stops);
    AddFreeDialogStops(stops);
    AddShellStops(stops);
    AddAlignmentStops(stops);
    AddBrelmStops(stops);
    AddVocamintStops(stops);
    return stops;
}

std::vector<UntouredWindow> UntouredRegistryWindows()
{
    return {{"FileDialog", "its controls stand for Qt's own file dialog, which is what the person sees"},
            {"BrelmFolderBrowse",
             "its controls stand for Qt's own folder dialog, which is what the person sees"}};
}
