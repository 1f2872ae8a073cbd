// Every sentence a person wrote in the help's hand-written pages (the overview pages, Getting started, the
// pages of settings no window shows, the alignment pages' lead, Vocamint's page) is held against the program:
// each has a row here naming the test that sets up what it says and reads the window (a test of its own
// folder, which must exist), or a check of this file that reads the window or the tables it is built from. A
// sentence without a row fails, so a sentence written comes with its check.

#include "alignment/ui/AlignmentWindows.h"
#include "app/ui/PageTable.h"
#include "core/ProgramGlobals.h"
#include "frame/ui/MenuBuilder.h"
#include "frame/ui/PageTables.h"
#include "help/HelpTopicRows.h"
#include "image/ProjectFile.h"
#include "image/RadioImage.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "share/TextIds.h"
#include "support/FormControls.h"
#include "support/HelpPageFiles.h"
#include "support/RunningWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace hand_written_pages {

// The build passes the source tree's path in. Both the hand-written pages and the test sources
// named by the ledger are looked up below it, so these tests need the source tree at run time.
const std::filesystem::path kSourceFolder = RD482_SOURCE_DIR;

// The hand-written pages, as the source tree holds them.
std::vector<std::filesystem::path> HandWrittenPages()
{
    // The directory iterator gives files in no fixed order, so callers must not depend on the
    // order of the result. If the help folder does not exist it throws, which fails the test
    // instead of leaving an empty list.
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceFolder / "data/help"))
        if (entry.is_regular_file() && entry.path().extension() == ".htm")
            pages.push_back(entry.path());
    // This page lies outside data/help and ends in .html, which the loop's extension check would
    // not accept, so it is added by name.
    pages.push_back(kSourceFolder / "data/vocamint/Vocamint.html");
    return pages;
}

// Each run of blanks, tabs and line ends becomes one space, and none is left at either end: "  a
// \n b " gives "a b". This lets a sentence wrapped over several lines of the page equal its
// one-line text in the ledger.
std::string Collapsed(const std::string& text)
{
    std::string out;
    // A space is only remembered here and written when the next visible character comes, which is
    // why trailing blanks never reach the result.
    bool space = false;
    for (const char c : text) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            // While nothing has been written yet the flag stays false, and so leading blanks are
            // dropped.
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        out += c;
        space = false;
    }
    return out;
}

// The sentences of a page as a reader reads them: the text of its paragraphs and list items (tags dropped,
// character references resolved, spaces collapsed), split after a full stop that a capital follows; its
// headings, its links (the contents' titles, held by their own test) and the marks the help fills in left
// out.
std::vector<std::string> SentencesOf(const std::string& html)
{
    // Everything before the body tag, such as the title, is left out. The tag must be written
    // exactly so: if it is not found, substr throws out_of_range and the test fails.
    std::string body = html.substr(html.find("<body>"));
    // Comments go first, before any pattern that looks at tags or text. The pattern ends at the
    // first '>', so a comment may not hold that character inside.
    body = std::regex_replace(body, std::regex(R"re(<!--[^>]*-->)re"), "");
    // Only first and second level headings without attributes or inner tags match. A heading of
    // another kind would lose its tags further down, and its words would count as a sentence
    // needing a row.
    body = std::regex_replace(body, std::regex(R"re(<h[12]>[^<]*</h[12]>)re"), "");
    // The whole link goes, with its text. A link inside a sentence therefore leaves the sentence
    // without those words, and the ledger row has to be written the same way.
    body = std::regex_replace(body, std::regex(R"re(<a href="[^"]*">[^<]*</a>)re"), "");
    std::vector<std::string> sentences;
    // These tags separate blocks, so the last words of one paragraph never join the first words of
    // the next. They match without attributes only; the body and html tags are included so that
    // they bound the outermost text.
    static const std::regex block(R"re(</?(?:p|li|ul|ol|body|html)>)re");
    // The index -1 asks for the pieces between the matches, not the matches themselves. Pieces
    // holding only white space collapse to an empty string and add no sentence.
    for (auto it = std::sregex_token_iterator(body.begin(), body.end(), block, -1);
         it != std::sregex_token_iterator(); ++it) {
        // The order matters. Tags are dropped before character references are resolved, because a
        // resolved "&lt;b&gt;" would look like a tag and be lost. Blanks are collapsed last, on
        // the final text.
        const std::string text =
            Collapsed(UnescapedHtml(std::regex_replace(it->str(), std::regex(R"re(<[^>]+>)re"), "")));
        std::size_t start = 0;
        // "Read it. Then OK." splits at index 7: the piece of 8 characters from 0 is "Read it.",
        // and the next starts at 9, past the space. "Signaling No. columns" stays whole because a
        // small letter follows the stop, and so would text continuing with a digit. Writing at + 2
        // < size, not subtracting from the size, keeps an empty text from wrapping around.
        for (std::size_t at = 0; at + 2 < text.size(); ++at)
            if ((text[at] == '.' || text[at] == '!' || text[at] == '?') && text[at + 1] == ' ' &&
                (std::isupper(static_cast<unsigned char>(text[at + 2])) || text[at + 2] == '"')) {
                // The closing mark belongs to the sentence, the space after it to neither.
                sentences.push_back(text.substr(start, at + 1 - start));
                start = at + 2;
            }
        // What follows the last split is a sentence too, with or without a full stop, so a line
        // such as "The Signaling menu holds the radio's selective-calling systems:" also needs its
        // row.
        if (start < text.size())
            sentences.push_back(text.substr(start));
    }
    return sentences;
}

// ---- Checks of this file ----------------------------------------------------------------------------------

// The fields and windows the topics of a page name, by form and control.
std::vector<std::pair<int, int>> TopicsOf(const std::string& page)
{
    // The result is empty when no topic opens the page, and the callers have to turn that into a
    // failure, since a loop over nothing checks nothing.
    std::vector<std::pair<int, int>> topics;
    // The table writes paths with backslashes and the callers with slashes, so a copy of each path
    // is converted before comparing. Letter case must match the table's spelling.
    for (const HelpTopicRow& row : HelpTopicRows()) {
        std::string path(row.path);
        std::replace(path.begin(), path.end(), '\\', '/');
        if (path == page)
            topics.emplace_back(TextIdForm(row.topicId), row.topicId % kTextIdControlLimit);
    }
    return topics;
}

// The captions of the alignment windows of the form, built on a blank image.
std::vector<std::string> AlignmentCaptionsOf(int form)
{
    // One image serves all windows of the call. It is declared before them, so it outlives each
    // window built on its data.
    RadioImage image{};
    std::vector<std::string> captions;
    for (const AlignmentWindow& window : AlignmentWindows()) {
        // A window may come as several builders, one for each level, or as a single one, so both
        // are gathered into one list and treated alike.
        std::vector<std::function<std::unique_ptr<TableDialog>(std::uint8_t*)>> builds = window.eachLevel;
        // An empty std::function must not be added: calling it would throw.
        if (window.build)
            builds.push_back(window.build);
        // The window lives only for this one statement and is destroyed before the next is built,
        // so the caption is copied out. Every window of the list is built, since its form is known
        // only from the built window.
        for (const auto& build : builds)
            if (const std::unique_ptr<TableDialog> built = build(image.data()); built->HelpForm() == form)
                captions.push_back(built->windowTitle().toStdString());
    }
    return captions;
}

// An alignment window a page's topics name shows each word in its caption.
std::function<void()> AlignmentCaptionShows(std::string page, std::vector<std::string> words)
{
    // The page and the words are moved into the returned function, which owns them. That matters
    // because the ledger builds its checks once and they run later, long after the arguments are
    // gone. No window is built until then.
    return [page = std::move(page), words = std::move(words)] {
        std::vector<std::string> captions;
        // The form alone counts here; the control is not used, because the caption belongs to the
        // whole window. A form named by several topics gives its captions several times, which
        // does no harm to the search.
        for (const auto& [form, control] : TopicsOf(page))
            for (const std::string& caption : AlignmentCaptionsOf(form))
                captions.push_back(caption);
        // One caption must hold all the words. For {"Max", "Dev", "Narrow"} a caption with "Max"
        // and "Dev" and another with "Narrow" do not pass together. With no captions at all any_of
        // gives false, so a page without topics or windows fails.
        const bool shown = std::any_of(captions.begin(), captions.end(), [&](const std::string& caption) {
            return std::all_of(words.begin(), words.end(), [&](const std::string& word) {
                return caption.find(word) != std::string::npos;
            });
        });
        // The captions found are listed in the message, each in brackets, so a failure shows
        // whether the wording changed or no window was found.
        std::string seen;
        for (const std::string& caption : captions)
            seen += "[" + caption + "]";
        EXPECT_TRUE(shown) << "no alignment window of " << page << " is captioned with each word: " << seen;
    };
}

// The tables of the registry's window of the name.
const PageTables* TablesNamed(const std::string& name)
{
    // The first window whose tables have exactly this name is taken.
    for (const RegisteredWindow& window : PageRegistry())
        if (window.tables->name == name)
            return window.tables;
    // Null tells the caller that the name is not registered; FieldOfPage checks it before using
    // the tables.
    return nullptr;
}

// The label on the control's line, the control's own text where it has one.
std::string LabelOf(const PageTables& tables, int control)
{
    // Controls are found by number alone, so the caller has to choose the tables of the right
    // window.
    const auto row = std::find_if(tables.controls.begin(), tables.controls.end(),
                                  [&](const ControlRow& candidate) { return candidate.id == control; });
    // An empty label stands for a control these tables do not hold. FieldOfPage uses that to skip
    // topics that belong to other windows.
    if (row == tables.controls.end())
        return {};
    // A control with a text of its own, such as a check box, is its own label, and no neighbour is
    // looked up.
    if (row->text[0] != '\0')
        return row->text;
    // Other controls take the text of a label on the same line, in the same group and further
    // left. The group is compared too, because lines of different groups can have the same number.
    // If several labels qualify, the first in table order wins, not the nearest.
    for (const ControlRow& label : tables.controls)
        if (label.kind == ControlKind::Label && label.line == row->line && label.group == row->group &&
            label.column < row->column)
            return label.text;
    // A control without any label gives the same empty answer as an unknown one, so it does not
    // count as a field found.
    return {};
}

// The field a page's topics name is a field of the window of the tables' name, whose label shows each word.
std::function<void()> FieldOfPage(std::string page, std::string tablesName, std::vector<std::string> words)
{
    return [page = std::move(page), tablesName = std::move(tablesName), words = std::move(words)] {
        // The tables are looked up when the check runs, not when the ledger is built. ASSERT_NE
        // leaves only this lambda, which is possible because it returns void, and stops before the
        // null pointer is used.
        const PageTables* tables = TablesNamed(tablesName);
        ASSERT_NE(tables, nullptr) << tablesName;
        // The count separates "every field shows the words" from "no field was there to look at";
        // without it a page whose fields had left the window would pass.
        int found = 0;
        for (const auto& [form, control] : TopicsOf(page)) {
            std::string label = LabelOf(*tables, control);
            if (label.empty())
                continue;
            ++found;
            // The ampersand marks the access key and is not part of the visible word: a label
            // "T&AG" would otherwise not contain "TAG".
            std::erase(label, '&');
            // Every field found has to show every word, which is stricter than the caption check,
            // where one matching window is enough.
            for (const std::string& word : words)
                EXPECT_NE(label.find(word), std::string::npos) << label << " does not show " << word;
        }
        EXPECT_GT(found, 0) << tablesName << " holds no field of " << page;
    };
}

// On each radio's default file, the window of the caption shows no field of the page's topics: it holds
// none, holds it hidden, or shows it disabled and blank.
std::function<void()> NotShownOn(std::string page, std::string caption, std::vector<std::string> files)
{
    return [page = std::move(page), caption = std::move(caption), files = std::move(files)] {
        // The topics are read once, before the windows are opened; they depend on the page and not
        // on the radio's file.
        const std::vector<std::pair<int, int>> topics = TopicsOf(page);
        // Without topics the loops below would find no field and report success, so a mistyped
        // page path has to stop the check here.
        ASSERT_FALSE(topics.empty()) << "no topic opens " << page;
        int windows = 0;
        for (const std::string& file : files)
            for (const RegisteredWindow& window : PageRegistry()) {
                // Registered windows without a function to open them for showing cannot be built
                // here and are passed over.
                if (window.openToShow == nullptr)
                    continue;
                // The default file is read anew for each window, so nothing a window writes into
                // its image reaches the next one. The image is declared before the window and is
                // therefore destroyed after it.
                RadioImage image = ReadBuiltDefaultFile(file);
                const std::unique_ptr<TableDialog> built = window.openToShow(image.data(), nullptr);
                // The caption is known only once the window is built, so windows with other
                // captions are built as well, but never run.
                if (built->windowTitle().toStdString() != caption)
                    continue;
                ++windows;
                // The responder has to be installed before DoModal, which blocks until the dialog
                // ends. It looks at the dialog while it is running, in the state a user would see,
                // and is bound to this dialog's id.
                ScopedModalResponder look(ModalKind::Dialog, built->DialogId(), [&](const ModalRequest&) {
                    // A widget counts as shown when it has the topic's control number, stands on
                    // the topic's form, is not hidden, and is enabled or has text; a disabled
                    // blank field passes. isHidden is asked, not isVisible: a field on a tab that
                    // is not in front is not visible either, yet the user can reach it, so it must
                    // count.
                    for (const auto& [form, control] : topics)
                        for (QWidget* widget : built->findChildren<QWidget*>())
                            if (ControlIdOfWidget(widget) == control && StandsOn(*widget, form) &&
                                !widget->isHidden() && (widget->isEnabled() || !ShownText(*widget).empty()))
                                ADD_FAILURE() << file << ": " << caption << " shows the field " << control
                                              << " of " << page << " (" << ShownText(*widget) << ")";
                    // Answering with Cancel ends the dialog without taking over any values.
                    return static_cast<int>(kIdCancel);
                });
                built->DoModal();
            }
        // The count runs over all files together, so one matching window is enough. It catches a
        // caption that was renamed, which would otherwise leave the check with nothing to look at.
        EXPECT_GT(windows, 0) << "no window is captioned " << caption;
    };
}

// The default files cover the radios the contents page names.
void DefaultFilesCoverTheNamedRadios()
{
    // A set, because several default files can belong to the same model.
    std::set<std::string> models;
    // The names start with "default", seven characters, so four from position 7 give "6100" for
    // "default6100ua.R482". A three-digit model takes the next letter along: "default611ua.R482"
    // gives "611u", which is why the list below is written that way.
    for (const DefaultTemplateRow& row : DefaultTemplateTable())
        models.insert(std::string(row.fileName).substr(7, 4));
    for (const char* model : {"6100", "6200", "611u", "614u", "619u"})
        EXPECT_EQ(models.count(model), 1u) << model;
}

// ---- The ledger -------------------------------------------------------------------------------------------

// A sentence and what holds it: a test elsewhere ("tests/rd482/MenuBuilderTest.cpp: MenuBuilder.Name"), or
// a check of this file.
struct Held {
    // This must equal what SentencesOf makes of the page, character for character: tags gone,
    // references resolved, white space collapsed to single spaces. Changing a comma on the page
    // means changing it here.
    std::string sentence;
    // The text has a fixed form: the file's path from the source folder, a colon and a space, then
    // suite and test name joined by a dot. It is left empty when the row has a check of its own,
    // and then the check must be set.
    std::string holder;
    // The empty default lets most rows give only a sentence and a holder; an empty function counts
    // as false where the checks are run.
    std::function<void()> check = {};
};

// The default files the checks open windows on: one of each radio type, and the portables.
const std::vector<std::string> kEveryKind = {"default611ua.R482", "default614ua.R482", "default619ua.R482",
                                             "default6100ua.R482", "default6200ua.R482"};
// These are the first three files of the list above, for the sentences that speak of the portable
// radios only.
const std::vector<std::string> kPortables = {"default611ua.R482", "default614ua.R482", "default619ua.R482"};

// Sentences that several pages share need a single row, since rows are found by their text and not
// by page.
const char* const kAlignmentLead =
    "The page opens from the alignment menu, which Radio > Alignment opens once the connected radio answers.";
const char* const kZonePaneLead = "It is set in the zone information pane at the top right of the main "
                                  "window, which chooses the group every "
                                  "pane follows (F2 and F4 step through the groups).";
// This is the tail of the "does not show this setting" sentences. The rows join it to a
// std::string, because two character pointers cannot be added.
const char* const kKeepsValue = "; the radio keeps the value it has.";

// The table links each sentence to its evidence, and three tests use it from different sides: one
// looks up the pages' sentences in it, one verifies that the named tests exist, and one runs the
// checks. A new sentence on a page needs a row here, with either a holder or a check.
const std::vector<Held>& Ledger()
{
    // The rows are built on the first call and kept, so every caller sees the same vector and
    // pointers into it stay valid. Building them only stores the checks; no window opens until a
    // check is called.
    static const std::vector<Held> rows = {
        // The contents page.
        {"RD482 programs the KR-6100, KR-6200 and KR-610 series land-mobile FM radios: it reads the radio's "
         "data "
         "over the programming cable, lets you edit its channels and settings, checks every value against "
         "the "
         "model's rules and writes the data back.",
         "", &DefaultFilesCoverTheNamedRadios},
        // Getting started.
        {"RD482 keeps one radio's data at a time: the 119,040-byte data image that the radio holds in its "
         "memory.",
         "tests/rd482/DocumentTest.cpp: DocumentTest.SaveAsWritesTheImageAndBindsTheDocumentToTheFile"},
        {"You edit it in the main window and its pages, keep it in a project file, and write it into the "
         "radio.",
         "tests/rd482/PageRunTest.cpp: PageRunTest.OkWritesTheCopyBackAsTheProtocolSays"},
        {"Connect the programming cable and choose its serial port and baud rate with File > Configure.",
         "tests/rd482/ConfigureTest.cpp: "
         "ConfigureTest.OkMakesTheChoiceThePortOfTheProgramStoresItAndShowsItInTheStatusBar"},
        {"The status bar shows the port in use.",
         "tests/rd482/ConfigureTest.cpp: "
         "ConfigureTest.OkMakesTheChoiceThePortOfTheProgramStoresItAndShowsItInTheStatusBar"},
        {"Read the radio with Radio > Upload, or open a project file (File > Open), or start from a model's "
         "default data (File > New).",
         "tests/rd482/UploadTest.cpp: UploadTest.FillsTheDocumentWithTheRadiosDataAndLeavesItUntitled"},
        {"Edit the channels in the channel grid of the main window, and the settings on the pages of the "
         "Common, "
         "Signaling and Channel menus.",
         "tests/rd482/MenuBuilderTest.cpp: MenuBuilder.EveryPageRowIsInTheMenuOfItsPlaceInRowOrder"},
        {"Every page checks its values against the model's rules; OK keeps the changes, Cancel drops them.",
         "tests/rd482/PageRunTest.cpp: PageRunTest.CancelLeavesTheDocumentByteForByte"},
        {"Save the data with File > Save and write it into the radio with Radio > Download.",
         "tests/serial/RadioCommandsTest.cpp: RadioCommandsTest.TheDownloadRunsOnlyAfterYes"},
        {"Press F1 on any field to see its help page.",
         "tests/shareui/PageSupportTest.cpp: PageSupport.F1InADialogOpensTheFocusedControlsTopicOrTheForms"},
        {"The menus hold only the commands that apply to the radio and the access level: a command that does "
         "not "
         "apply is not in its menu.",
         "tests/rd482/MenuBuilderTest.cpp: MenuBuilder.FileConvertAndSelectableToneNeedAServiceMode"},
        // Upload.
        {"Radio > Upload reads the whole data image from the radio over the programming cable, on the serial "
         "port "
         "and at the baud rate chosen with File > Configure.",
         "tests/rd482/ConfigureTest.cpp: ConfigureTest.TheSimulatorsTypedDeviceCarriesAnUpload"},
        {"A progress window shows the pages as they arrive; Cancel stops the reading and leaves the document "
         "as it "
         "was.",
         "tests/serialui/UploadDownloadTest.cpp: ProgressDialogUpload.CancelStopsTheUploadWithoutAMessage"},
        {"When the reading succeeds the data becomes the document: every pane shows the radio's channels and "
         "settings, and the document has no file until you save it.",
         "tests/rd482/UploadTest.cpp: UploadTest.FillsTheDocumentWithTheRadiosDataAndLeavesItUntitled"},
        {"If the radio does not answer, check the cable, the port, the baud rate and that the radio is "
         "switched "
         "on.",
         "tests/rd482/UploadTest.cpp: UploadTest.AFailingUploadLeavesTheDocumentUntouched"},
        // Download.
        {"Radio > Download writes the document's data into the radio.",
         "tests/serial/DownloadOperationTest.cpp: DownloadTest.ReadsBackThenWritesBetweenTheMarkers"},
        {"Before it writes, RD482 checks that the data fits the connected radio: its model and band, its "
         "firmware, and the narrow-band rules.",
         "tests/serial/DownloadOperationTest.cpp: "
         "DownloadRefusal.RefusesAFileThatDoesNotSuitTheRadioBeforeWriting"},
        {"It then writes the data page by page, with a progress window.",
         "tests/serial/DownloadOperationTest.cpp: DownloadAtLevel.WritesThePreparedImageOnTheLevelsRanges"},
        {"Do not switch the radio off or unplug the cable while it is being written.",
         "tests/serial/DownloadOperationTest.cpp: "
         "DownloadTest.AFailedPageWriteLeavesTheMarkerUnfinishedAndTheImageAsItWas"},
        {"If a write is interrupted, Radio > Radio Data Recovery repairs the radio's data.",
         "tests/serial/ServiceOperationsTest.cpp: "
         "ServiceTest.RecoveryRepairsLeaveAHealthyRadioForTheNextRun"},
        {"Radio > Maintenance and Radio > ADJ-Data Return to Default are service operations.",
         "tests/serial/ServiceOperationsTest.cpp: "
         "ServiceTest.MaintenanceClearsADueRequestAndWritesOnlyPage1"},
        {"The menu offers Radio > Maintenance only while the port chosen in File > Configure is a "
         "QIC-20/SPECIAL "
         "cable, and Download(Manu) in Manufacture Mode only.",
         "tests/rd482/MenuBuilderTest.cpp: MenuBuilder.RadioMenuFollowsAccessLevelAndCable"},
        // Channels.
        {"The channel grid of the main window lists every conventional channel of the radio, as many as its "
         "Max "
         "CH (Hardware) allows; the zone list beside it holds the members of the group selected in the zone "
         "information pane.",
         "tests/channelui/ChannelListTest.cpp: ChannelListTest.FullRefreshLeavesEveryDefaultFileAsBuilt"},
        {"Each row is a channel: its wide or narrow band, its tag, its receive and transmit frequencies, its "
         "sub-audio tones and its other settings, one column each.",
         "tests/channelui/DefaultFileGridsTest.cpp: "
         "DefaultFileGridsTest.EveryCellShowsAValueOfItsListOrRange"},
        {"Type into a cell, or press Space, Enter or F3 to step a value or open its picker.",
         "tests/gridsweep/GridHelpSweepTest.cpp: GridHelpSweep.EachColumnTakesWhatItsHelpStates"},
        {"The Edit menu copies, pastes, cuts, inserts and adds whole channels (CH Copy, CH Paste, CH Cut, CH "
         "Insert, CH New).",
         "tests/rd482/MenuBuilderTest.cpp: MenuBuilder.EditMenuOffersRowCommandsAndRebuildsFromEmpty"},
        {"Set to Pri-1 CH marks the priority channel.",
         "tests/channelui/ChannelListTest.cpp: DefaultFileGrid.Pri1MarkFollowsTheCommands"},
        {"The CH Info cell opens the channel's full detail; OK keeps its changes.",
         "tests/channelui/CHInformationTest.cpp: CHInformationTest.OkKeepsTheChangesOfEveryChannelSteppedTo"},
        {"View > Main Items hides and shows groups of columns.",
         "tests/rd482/FrameCommandsTest.cpp: "
         "FrameCommandsTest.MainItemsHideAndShowTheirColumnsAndSurviveARestart"},
        {"Radios with LTR groups show the LTR Group DATA and LTR RF DATA grids in the same place.",
         "tests/rd482/PanesTest.cpp: FrameTest.TheLtrGroupSetShowsItsGridOnTheDocumentsImage"},
        // Groups and zone lists.
        {"The radio's channels are arranged in groups (zones).",
         "tests/zone/ZoneInfoDlgTest.cpp: ZoneInfoTest.ListsTheModelsGroupsUpToThirtyTwo"},
        {"The zone information pane at the top right chooses the group every pane follows (F2 and F4 step "
         "through "
         "the groups) and shows its tag, its announcement and scan flags and its status.",
         "tests/zone/ZoneInfoDlgTest.cpp: ZoneInfoTest.ShowsTheSelectedGroupAndAsksForItsPanes"},
        {"The zone list beside the channel grid holds the selected group's channel slots: type a channel "
         "number "
         "into a slot, drag channels from the channel grid, or use Edit > Assign to Current Group.",
         "tests/zone/ZoneListTest.cpp: ZoneListTest.AssignToCurrentGroupInsertsTheSelectedChannels"},
        {"Insert and Delete in its context menu add and remove slots; the scan and Pri-2 marks are set in "
         "its "
         "columns.",
         "tests/zone/ZoneListTest.cpp: ZoneListTest.InsertAndDeleteMoveMembersButNotScanOrPri2"},
        {"Channel > Group Allocation shows every group's slots at once.",
         "tests/rd482/PageRunTest.cpp: PageRunTest.GroupAllocationEditsTheDocumentOnOkOnly"},
        // Scan.
        {"Channel > Scan Setting sets how the radio scans.",
         "tests/rd482/FrameCommandsTest.cpp: "
         "FrameCommandsTest.TwoPageCommandsOpenThePageTheRadioAndTheSetupTypeName"},
        {"With the Basic setup type (View > Setup Type) it shows a tab for each page the radio has; the "
         "Common "
         "page is written into every group.",
         "tests/zone/ScanSettingBasicDlgTest.cpp: "
         "ScanSettingBasicDlg.CommonIsWrittenIntoAllGroupsAndLeavesOtherBitsAlone"},
        {"With the Expert setup type it shows a grid of every group's scan settings.",
         "tests/rd482/FrameCommandsTest.cpp: "
         "FrameCommandsTest.TwoPageCommandsOpenThePageTheRadioAndTheSetupTypeName"},
        {"Which channels a group scans is marked in the zone list (its scan column) and in Channel > Group "
         "Allocation.",
         "tests/zone/ZoneListTest.cpp: ZoneListTest.InsertAndDeleteMoveMembersButNotScanOrPri2"},
        // Signalling.
        {"The Signaling menu holds the radio's selective-calling systems:",
         "tests/rd482/MenuBuilderTest.cpp: MenuBuilder.SignalingSubmenusFollowDisplayAndMdcSetupType"},
        {"DTMF: Dialing (keypad, pause code and the ten memories), ANI and Page.",
         "tests/rd482/MenuBuilderTest.cpp: MenuBuilder.EveryPageRowIsInTheMenuOfItsPlaceInRowOrder"},
        {"2-Tone: Setting (the sixteen user tones) and System (the systems, encode and decode entries in one "
         "editor).",
         "tests/rd482/MenuBuilderTest.cpp: MenuBuilder.EveryPageRowIsInTheMenuOfItsPlaceInRowOrder"},
        {"5-Tone: Common, Table (tone frequencies and periods of each format), System (the 32 systems) and "
         "Status.",
         "tests/rd482/MenuBuilderTest.cpp: MenuBuilder.SignalingSubmenusFollowDisplayAndMdcSetupType"},
        {"MDC1200: Common, System and Call.",
         "tests/rd482/MenuBuilderTest.cpp: MenuBuilder.SignalingSubmenusFollowDisplayAndMdcSetupType"},
        {"Selectable Tone: the CTCSS and DCS tone lists a user may pick from.",
         "tests/rd482/MenuBuilderTest.cpp: MenuBuilder.FileConvertAndSelectableToneNeedAServiceMode"},
        {"A channel uses a system through its Signaling Type and Signaling No. columns in the channel grid.",
         "tests/channelui/LtrGroupGridTest.cpp: "
         "LtrGroupGridTest.SignalingNumberPickerOffersTheRecordsSystems"},
        // Alignment.
        {"Alignment tunes a connected radio live: its transmit power, deviation, receive sensitivity, "
         "squelch, "
         "battery levels and oscillator voltages.",
         "tests/alignmentmenu/AlignmentMenuTest.cpp: "
         "AlignmentRunTest.TheSingleValuePagesOpenFromTheirButtons"},
        {"The radio's alignment is backed up before the run; ending with OK makes the new values permanent, "
         "ending with Cancel writes the backup back.",
         "tests/alignmentmenu/AlignmentMenuTest.cpp: AlignmentRunTest.CancelPutsTheRadiosOwnChannelsBack"},
        {"Radio > Alignment opens the alignment menu once the connected radio answers; each of its buttons "
         "opens "
         "an alignment page.",
         "tests/alignmentmenu/AlignmentMenuTest.cpp: AlignmentRunTest.TheCurvePagesOpenFromTheirButtons"},
        {"Radio > Basic Alignment and Radio > CH Fine Alignment are in the menu only in Engineer Mode and "
         "Manufacture Mode.",
         "tests/rd482/FrameCommandsTest.cpp: "
         "ServiceRadioMenuTest.TheAlignmentNamingItemsShowTheirNamesAndAreGoneInTheNormalMode"},
        {"The Alignment menu lists the radio's tuning pages.",
         "tests/alignmentmenu/AlignmentMenuTest.cpp: "
         "AlignmentMenuStateTest.ShownPageButtonsAreEnabledAndTheHiddenOnesNeverShow"},
        {"Each button opens one page on a working copy of the radio's alignment; the run ends with OK (the "
         "new "
         "values become permanent) or Cancel (the backup taken at the start is written back).",
         "tests/alignmentmenu/AlignmentMenuTest.cpp: "
         "AlignmentRunTest.APageRunsItsStepsAndOnlyOkKeepsItsCopy"},
        {kAlignmentLead,
         "tests/alignmentmenu/AlignmentMenuTest.cpp: AlignmentRunTest.TheLevelPagesOpenFromTheirButtons"},
        // Files.
        {"RD482 keeps a radio's data in project files (.R482).",
         "tests/rd482/DocumentTest.cpp: DocumentTest.SaveAsWritesTheImageAndBindsTheDocumentToTheFile"},
        {"File > New starts from the default data of a model you choose.",
         "tests/rd482/NewFileDlgTest.cpp: NewFileDialog.OkGivesTheChosenModelsDefaultFile"},
        {"Such a document has no file: Save asks for a name, and the default files are never overwritten.",
         "tests/rd482/FrameCommandsTest.cpp: "
         "FrameCommandsTest.SaveOverADefaultFileIsRefusedAndTheDialogAsksForAnotherName"},
        {"File > Open, Save and Save As read and write project files; the File menu lists the files used "
         "last.",
         "tests/rd482/DocumentTest.cpp: DocumentTest.OpenLoadsAFileAndListsItAsRecent"},
        {"File > File Convert (Engineer and Manufacture Modes) converts the data to another model, keeping "
         "the "
         "settings you tick.",
         "tests/rd482/FileConvDlgTest.cpp: "
         "FileConvertWizard.ToAnotherBandAndCapacityKeepsWhatIsTickedAndTakesTheRestFromTheDefaultFile"},
        {"File > Language chooses the language of the menus and pages.",
         "tests/rd482/FrameCommandsTest.cpp: "
         "FrameCommandsTest.LanguageReloadLocalisesMenusAndPanesAndKeepsTheData"},
        {"File > Configure chooses the serial port and baud rate.",
         "tests/rd482/ConfigureTest.cpp: "
         "ConfigureTest.OkMakesTheChoiceThePortOfTheProgramStoresItAndShowsItInTheStatusBar"},
        // Printing.
        {"File > Print (Ctrl+P) prints the pages of the document: the settings, signalling and scan pages "
         "and the "
         "channel grids, as far as they apply to the radio.",
         "tests/rd482/PrintDocumentTest.cpp: "
         "PrintDocumentTest.PrintedPdfHoldsEveryScreenAndTheFixtureChannel"},
        {"Print Preview shows the pages first and Page Setup chooses the paper and margins.",
         "tests/rd482/PrintCommandsTest.cpp: "
         "PrintCommandsTest.ExportWritesThePrintoutAndThePrinterDialogsLeaveTheDocumentAlone"},
        {"File > Export to File writes the same pages as an HTML file.",
         "tests/rd482/PrintDocumentTest.cpp: "
         "PrintDocumentTest.ExportedDocumentOfEachKindHasTheHeadAndThePagesInPrintOrder"},
        {"Secret values such as passwords are never printed or exported.",
         "tests/rd482/PrintDocumentTest.cpp: PrintableScreen.ControlWalkPrintsLinesEscapedAndHidesTheSecret"},
        // The zone information pane's fields.
        {"Whether the selected group takes part in group scan.", "",
         FieldOfPage("rd482/Main/Zone/GROUPSCAN.htm", "ZoneInfo", {"SC"})},
        {"The status of the selected group (Conventional, LTR, Passport, ...).", "",
         FieldOfPage("rd482/Main/Zone/GroupStatus.htm", "ZoneInfo", {"System Select"})},
        {"Choosing another status rebuilds the middle row of the main window for that status.",
         "tests/zone/ZoneInfoDlgTest.cpp: "
         "ZoneInfoTest.AStatusPickIsStoredInTheFirmwaresFormAndSwitchesThePanes"},
        {"The announcement flag of the selected group.", "",
         FieldOfPage("rd482/Main/Zone/KTS_KRTRUNKSCAN.htm", "ZoneInfo", {"Announce"})},
        {"The tag the radio shows for the selected group.", "",
         FieldOfPage("rd482/Main/Zone/ZONETAG.htm", "ZoneInfo", {"TAG"})},
        {kZonePaneLead,
         "tests/rd482/PanesTest.cpp: PaneSelector.AsksItsHostForTheTabsSetAndStepsZonesWithF2AndF4"},
        // Settings no window shows.
        {"The language of the radio's channel announcements.", "",
         NotShownOn("rd482/Common/Announce/LANGUAGECHOICE.htm", "CH Announcement", kEveryKind)},
        {std::string("This version of RD482 does not show this setting on the CH Announcement page") +
             kKeepsValue,
         "", NotShownOn("rd482/Common/Announce/LANGUAGECHOICE.htm", "CH Announcement", kEveryKind)},
        {"The functions of the keys that only the KR-610 portable radios with a display have.", "",
         NotShownOn("rd482/Common/Key/PortableLCD/KEYFUNCTION_PortableLCDKR610.htm", "Key Function",
                    kPortables)},
        {"The functions of the keys that only the KR-610 portable radios have.", "",
         NotShownOn("rd482/Common/Key/PortableNon/KEYFUNCTION_PortableLCDKR610.htm", "Key Function",
                    kPortables)},
        {std::string("This version of RD482 does not show this setting on the Key Function page") +
             kKeepsValue,
         "",
         NotShownOn("rd482/Common/Key/PortableNon/KEYFUNCTION_PortableLCDKR610.htm", "Key Function",
                    kPortables)},
        {"Whether the 2-Tone call beep repeats; its interval is Beep Repeat Interval.", "",
         NotShownOn("rd482/Signal/2T/Set/BEEPREPEAT.htm", "2-Tone Setting", kEveryKind)},
        {std::string("This version of RD482 does not show this setting on the 2-Tone Setting page") +
             kKeepsValue,
         "", NotShownOn("rd482/Signal/2T/Set/BEEPREPEAT.htm", "2-Tone Setting", kEveryKind)},
        {"Whether a decoded MDC1200 call sounds an alert beep.", "",
         NotShownOn("rd482/Signal/MDC/Common_Basic/Common-2/ALERTBEEP.htm", "MDC1200 Common (Basic)",
                    kEveryKind)},
        {std::string("This version of RD482 does not show this setting on the MDC1200 Common page") +
             kKeepsValue,
         "",
         NotShownOn("rd482/Signal/MDC/Common_Basic/Common-2/ALERTBEEP.htm", "MDC1200 Common (Basic)",
                    kEveryKind)},
        // The alignment pages.
        {"Tunes the radio's reference oscillator so that its transmit frequency is exact.", "",
         AlignmentCaptionShows("rd482/Radio/CHBaseLineAlignment/FREQUENCY_ALIGNMENT.htm", {"Frequency"})},
        {"Sets the maximum transmit deviation of the narrow-band channels.", "",
         AlignmentCaptionShows(
             "rd482/Radio/CHBaseLineAlignment/Modulation/Max_Deviation_Alignment_Narrow.htm",
             {"Max", "Dev", "Narrow"})},
        {"Sets the maximum transmit deviation of the wide-band channels.", "",
         AlignmentCaptionShows("rd482/Radio/CHBaseLineAlignment/Modulation/Max_Deviation_Alignment_Wide.htm",
                               {"Max", "Dev", "Wide"})},
        {"Balances the low- and high-frequency modulation paths of the narrow-band channels.", "",
         AlignmentCaptionShows(
             "rd482/Radio/CHBaseLineAlignment/Modulation/Modulatioin_Balance_Alignment_Narrow.htm",
             {"Bal", "Narrow"})},
        {"Balances the low- and high-frequency modulation paths of the wide-band channels.", "",
         AlignmentCaptionShows(
             "rd482/Radio/CHBaseLineAlignment/Modulation/Modulatioin_Balance_Alignment_Wide.htm",
             {"Bal", "Wide"})},
        {"Sets the battery voltage levels at which the radio warns and switches off.", "",
         AlignmentCaptionShows("rd482/Radio/CHBaseLineAlignment/OtherItems/Battery_Voltage_Alignment.htm",
                               {"Battery"})},
        {"Sets the audio level of the external audio output.", "",
         AlignmentCaptionShows("rd482/Radio/CHBaseLineAlignment/OtherItems/Ext_AF_Output.htm", {"Ext"})},
        {"Sets the transmit deviation of the LTR data.", "",
         AlignmentCaptionShows("rd482/Radio/CHBaseLineAlignment/OtherItems/LTR_DEVIATION.htm",
                               {"LTR", "Dev"})},
        {"Sets the transmit level of the MSK data signalling.", "",
         AlignmentCaptionShows("rd482/Radio/CHBaseLineAlignment/OtherItems/TX_MSK_Level.htm", {"MSK"})},
        {"Sets the microphone level at which VOX starts transmitting.", "",
         AlignmentCaptionShows("rd482/Radio/CHBaseLineAlignment/OtherItems/VOX_ON_Level.htm", {"VOX"})},
        {"Tunes the receiver's front end for the best sensitivity on each alignment channel.", "",
         AlignmentCaptionShows("rd482/Radio/CHBaseLineAlignment/RX/RX_Sensitivity_Alignment.htm", {"RX"})},
        {"Tunes the receiver's front end automatically: the tune value is swept while the received signal "
         "strength is measured, and the best value is kept.",
         "tests/alignment/MeterMeasurementTest.cpp: "
         "AutoTuneSweep.KeepsTheFirstHighestReadingAndStopsTenBelowIt"},
        {"The window opens from the button of a channel's row on the RX Sensitivity Alignment page, and the "
         "tune "
         "value it finds goes into that row when it is accepted.",
         "tests/alignmentui/RxTunePageTest.cpp: "
         "RxTunePage.AutoTuningSweepsToTheStopRuleAndTheAcceptedTuneIsSentAndStored"},
        {"Sets the noise squelch opening levels, tight and normal, wide and narrow.", "",
         AlignmentCaptionShows("rd482/Radio/CHBaseLineAlignment/RX/SQL/Tight_NSQ_Level_Wide.htm", {"SQ"})},
        {"Chooses the unit in which field strengths are shown on the alignment pages.",
         "tests/alignmentui/AlignmentRegistryTest.cpp: "
         "AlignmentPageSweep.F1OpensTheFocusedControlsTopicElseThePages"},
        {"Sets the transmit deviation of CTCSS tones on narrow-band channels.", "",
         AlignmentCaptionShows(
             "rd482/Radio/CHBaseLineAlignment/Sub-Audio/CTCSS_Deviation_Alignment_Narrow.htm",
             {"CTCSS", "Narrow"})},
        {"Sets the transmit deviation of CTCSS tones on wide-band channels.", "",
         AlignmentCaptionShows("rd482/Radio/CHBaseLineAlignment/Sub-Audio/CTCSS_Deviation_Alignment_Wide.htm",
                               {"CTCSS", "Wide"})},
        {"Sets the transmit deviation of DCS codes on narrow-band channels.", "",
         AlignmentCaptionShows("rd482/Radio/CHBaseLineAlignment/Sub-Audio/DCS_Deviation_Alignment_Narrow.htm",
                               {"DCS", "Narrow"})},
        {"Sets the transmit deviation of DCS codes on wide-band channels.", "",
         AlignmentCaptionShows("rd482/Radio/CHBaseLineAlignment/Sub-Audio/DCS_Deviation_Alignment_Wide.htm",
                               {"DCS", "Wide"})},
        {"Sets the transmit deviation of DTMF tones.", "",
         AlignmentCaptionShows("rd482/Radio/CHBaseLineAlignment/Sub-Audio/DTMF_Alignment.htm", {"DTMF"})},
        {"Sets the transmit deviation of 2-Tone and 5-Tone signalling.", "",
         AlignmentCaptionShows(
             "rd482/Radio/CHBaseLineAlignment/Sub-Audio/Sequential_Tone_Deviation_Alignment.htm", {"Tone"})},
        {"Sets the transmit power levels on each alignment channel.", "",
         AlignmentCaptionShows("rd482/Radio/CHBaseLineAlignment/TXPower/TX_Power_Alignment_High.htm",
                               {"Power"})},
        {"Sets the receive oscillator's control voltage on each alignment channel.", "",
         AlignmentCaptionShows("rd482/Radio/CHBaseLineAlignment/VCO/RX_VCO_Alignment.htm", {"RX", "VCO"})},
        {"Sets the transmit oscillator's control voltage on each alignment channel.", "",
         AlignmentCaptionShows("rd482/Radio/CHBaseLineAlignment/VCO/TX_VCO_Alignment.htm", {"TX", "VCO"})},
        // Vocamint.
        {"Vocamint edits the voice announcement phrases of the radio: 17 phrases, numbered 0 to 16, stored "
         "together in an announcement data file (.D482) that RD482 writes to the radio.",
         "tests/vocamintui/VomakDlgTest.cpp: VomakDlgTest.EmptyDocumentShowsTitleGridAndMemoryUse"},
        {"Open cell: imports a .wav file (8-bit mono, 8000 samples per second) into the phrase and plays it.",
         "tests/vocamintui/VomakGridTest.cpp: "
         "VomakGrid.OpenImportsAValidWaveWithThePanesSettingsAndRefusesOtherLayouts"},
        {"Play cell: plays the phrase.", "tests/vocamintui/VomakDlgTest.cpp: "
                                         "VomakPlayCell.PlayMarksTheDocumentAndAFailedPlayRestoresThePhrase"},
        {"Rec cell: opens the recording window.",
         "tests/vocamintui/RecordingDlgTest.cpp: "
         "RecordingCell.EnterAndSpaceOnARecCellOpenTheRecordingDialog"},
        {"Its buttons record from the sound input, stop, and play the recording back from the slider's "
         "position; "
         "it shows the recording's Position, Length and Wave Data Size.",
         "tests/vocamintui/RecordingDlgTest.cpp: "
         "RecordingDlgTest.PlaybackStartsAtTheTrackbarAndEndsByStopOrByItself"},
        {"OK saves the recording as a .wav file and takes it into the phrase; Cancel leaves the phrase as it "
         "was.",
         "tests/vocamintui/RecordingDlgTest.cpp: RecordingCell.ASavedRecordingBecomesThePhrase"},
        {"Copy (Ctrl+C), Cut (Ctrl+X), Paste (Ctrl+V) and Delete work on whole phrases; a paste starts at "
         "the "
         "current phrase.",
         "tests/vocamintui/VomakGridTest.cpp: VomakGrid.CopyAndCutPastePhrasesFromTheCurrentRow"},
        {"The settings a phrase is treated with when it is opened or recorded.",
         "tests/vocamintui/VomakGridTest.cpp: "
         "VomakGrid.OpenImportsAValidWaveWithThePanesSettingsAndRefusesOtherLayouts"},
        {"A change applies to the current phrase at once: it is treated again from the sound it was opened "
         "or "
         "recorded with, and its size follows.",
         "tests/vocamintui/OptimizeRulesDlgTest.cpp: "
         "OptimizeRulesDlgTest.EveryChangeOptimisesTheCurrentPhraseWithANewChainAtOnce"},
        {"Sound Level Optimization: ticked, the phrase is raised to full level.",
         "tests/vocamint/OptimizerTests.cpp: SoundLevelOptimizer.RaisesTheLargerSwingAndClampsToEightBits"},
        {"Trim Top Silence: ticked, the silence before the sound is cut (50 ms are kept ahead of it).",
         "tests/vocamint/OptimizerTests.cpp: TopCutOptimizer.KeepsFourHundredSamplesBeforeTheSound"},
        {"Trim End Silence: ticked, the silence after the sound is cut.",
         "tests/vocamint/OptimizerTests.cpp: EndCutOptimizer.EndsWithSixteenSamplesOfTheAverage"},
        {"Silence Threshold (for each trim, while it is ticked): how far a sample may lie from the phrase's "
         "average level and still count as silence.",
         "tests/vocamint/OptimizerTests.cpp: TopCutOptimizer.KeepsFourHundredSamplesBeforeTheSound"},
        {"Choices: ±5, ±10, Standard, ±20, ±25, ±30; Standard is ±15.",
         "tests/vocamintui/OptimizeRulesDlgTest.cpp: "
         "OptimizeRulesDlgTest.StartsAtTheDefaultsWithTheListsTexts"},
        {"Reduction Level (for each trim, while it is ticked): the share of loud samples, in percent, that a "
         "stretch needs to count as sound: a whole number from 10 to 90, typed or stepped by 5 with the "
         "arrows; a "
         "value outside the range is brought into it when the field is left.",
         "tests/vocamintui/OptimizeRulesDlgTest.cpp: "
         "OptimizeRulesDlgTest.ReductionEditsTakeDigitsAndComeIntoRangeWhenLeft"},
        {"The status bar shows how many bytes of the radio's announcement memory (114688 bytes) the phrases "
         "fill.",
         "tests/vocamintui/VomakDlgTest.cpp: VomakDlgTest.EmptyDocumentShowsTitleGridAndMemoryUse"},
        {"The text turns red when they do not fit; such data cannot be saved.",
         "tests/vocamintui/VomakDlgTest.cpp: VomakDlgTest.DataOverTheCapacityTurnRedAndAreNotSaved"},
        {"New, Open, Save and Save As work on .D482 files.",
         "tests/vocamintui/VomakDlgTest.cpp: VomakDlgTest.SaveAsNewAndOpenRoundTripThroughTheButtons"},
        {"Vocamint asks before it discards unsaved changes.",
         "tests/vocamintui/VomakDlgTest.cpp: VomakDlgTest.EachAnswerToTheSaveQuestion"},
    };
    // The reference is to the static vector, which lasts until the program ends.
    return rows;
}

const Held* RowOf(const std::string& sentence)
{
    // The search goes through the rows in order and gives the first whose text is equal. It is an
    // exact comparison, so a row for "File > Open" does not answer for a longer sentence that
    // contains it.
    for (const Held& row : Ledger())
        if (row.sentence == sentence)
            return &row;
    // Null means that the sentence has no row, which the test below reports.
    return nullptr;
}

TEST(HandWrittenPages, EverySentenceHasARowThatHoldsIt)
{
    // The sentences are counted over all pages, to be compared with a minimum at the end.
    int sentences = 0;
    for (const std::filesystem::path& page : HandWrittenPages())
        for (const std::string& sentence : SentencesOf(ReadHelpFileText(page))) {
            ++sentences;
            // EXPECT lets the loop go on, so one run lists every sentence still without a row,
            // each with its page's path relative to the source folder.
            EXPECT_NE(RowOf(sentence), nullptr) << std::filesystem::relative(page, kSourceFolder).string()
                                                << ": no row holds \"" << sentence << "\"";
        }
    // The floor guards the test itself: if the pages were not found or the splitting gave nothing,
    // no sentence would be missing a row and the loop would pass.
    EXPECT_GT(sentences, 100);
}

// A holder names a test that is there: its file holds the test's suite and name.
TEST(HandWrittenPages, EachHolderIsATestOfItsFile)
{
    // The three groups are the file, the suite and the test name. For
    // "tests/zone/ZoneListTest.cpp: ZoneListTest.InsertAndDeleteMoveMembersButNotScanOrPri2" they
    // are the path up to the colon, "ZoneListTest" and the part after the dot.
    static const std::regex holder(R"re(^(tests/[^:]+): (\w+)\.(\w+)$)re");
    for (const Held& row : Ledger()) {
        if (row.holder.empty()) {
            // A row that names no test has to bring its own check; a row with neither would claim
            // a sentence without any evidence.
            EXPECT_TRUE(static_cast<bool>(row.check)) << row.sentence;
            continue;
        }
        std::smatch named;
        // The match must cover the whole text. This is an ASSERT because the groups are used right
        // after it, so a malformed row ends the test here.
        ASSERT_TRUE(std::regex_match(row.holder, named, holder)) << row.holder;
        // The test's source is only read as text. Whether the named test passes is shown by the
        // program it belongs to.
        const std::string source = ReadHelpFileText(kSourceFolder / named[1].str());
        // All three macros are accepted: TEST, TEST_F and TEST_P. White space, line breaks
        // included, may follow the parenthesis and the comma, so a wrapped declaration is found
        // too. The names consist of word characters only and need no escaping in the pattern, and
        // the closing parenthesis keeps a longer test name from matching.
        const std::regex test("TEST(?:_F|_P)?\\(\\s*" + named[2].str() + ",\\s*" + named[3].str() + "\\)");
        EXPECT_TRUE(std::regex_search(source, test)) << row.holder << " holds \"" << row.sentence << "\"";
    }
}

// Each check of this file, on the windows and tables.
TEST(HandWrittenPages, EachCheckHoldsItsSentence)
{
    // Rows held by a test elsewhere have an empty check and are skipped.
    for (const Held& row : Ledger())
        if (row.check) {
            // The checks' own messages speak of pages, captions and labels. The trace adds the
            // sentence they stand for to each failure.
            SCOPED_TRACE(row.sentence);
            // A fatal assertion inside a check returns from that check only, so the remaining rows
            // still run.
            row.check();
        }
}

// A link of the contents names the page it opens by that page's title, or by the menu command that opens its
// window.
TEST(HandWrittenPages, TheContentsLinksNameTheirPagesByTheirTitlesOrCommands)
{
    // Command texts are collected without their access key marks, since the links on the contents
    // page show the plain words.
    std::set<std::string> commands;
    for (const MenuCommand& command : PageMenuCommands()) {
        std::string text = command.entry.text;
        std::erase(text, '&');
        commands.insert(text);
    }
    // The built folder is read here, not the source tree: the links and the titles are compared as
    // the finished help has them. The text is kept in a named variable because the regex iterator
    // below points into it.
    const std::string contents = ReadHelpFileText(kBuiltHelpFolder / "index.htm");
    // The first group is the target and the second the visible text. Only links with plain text
    // and no further attributes match.
    static const std::regex link(R"re(<a href="([^"]+)">([^<]+)</a>)re");
    static const std::regex title(R"re(<title>([^<]*)</title>)re");
    int links = 0;
    for (auto it = std::sregex_iterator(contents.begin(), contents.end(), link); it != std::sregex_iterator();
         ++it) {
        const std::string target = (*it)[1].str();
        // A link of the contents page to itself names no other page, so it is neither checked nor
        // counted.
        if (target == "index.htm")
            continue;
        ++links;
        // Targets are taken as paths relative to the folder of index.htm. The text stays in a
        // variable, as the match below refers to it.
        const std::string page = ReadHelpFileText(kBuiltHelpFolder / target);
        std::smatch named;
        // A page without a title ends the test, because the title group is read right after.
        ASSERT_TRUE(std::regex_search(page, named, title)) << target;
        // Link text and title are both unescaped before they are compared, so "A &amp; B" on one
        // side and "A & B" on the other count as equal.
        const std::string text = UnescapedHtml((*it)[2].str());
        // Either name will do: the page's own title, or the text of any page menu command. The
        // command is not tied to the target here, only its wording has to exist.
        EXPECT_TRUE(UnescapedHtml(named[1].str()) == text || commands.count(text) != 0)
            << target << " is titled " << named[1].str() << " and no command is called " << text;
    }
    // The minimum makes the test fail if the link pattern no longer matches the contents page,
    // when the loop would otherwise check nothing.
    EXPECT_GT(links, 30);
}

} // namespace hand_written_pages
