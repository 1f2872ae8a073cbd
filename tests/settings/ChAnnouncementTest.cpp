// CH Announcement: the source file codec, the readers' refusals, the download buffer, Encode's file and
// name, a failed write, and the dialog's switch, remembered file and buttons.
#include "settings/operation/AnnouncementFile.h"

#include "common/ui/FileDialogRun.h"
#include "core/FileSafety.h"
#include "image/FlashPage1Items.h"
#include "platform/ui/ModalRun.h"
#include "settings/PageTestSupport.h"
#include "settings/operation/ChAnnouncementSettings.h"
#include "settings/operation/ui/CHAnnouncementDlg.h"
#include "share/ProfileStore.h"
#include "support/ChildProcess.h"
#include "support/TestHooks.h"

#include "shareui/FakeProfileStore.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace page_test;

using Bytes = std::vector<std::uint8_t>;

// The byte of the image that holds the announcement switch in bit 0x20: clear means Enable, set
// means Disable.
constexpr int kSwitchAt = FlashOffset(kFlashPage1, 0x114);

// Replaces any earlier content. The temporary stream is closed at the end of the statement, so the
// file is complete when the function returns.
void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Returns the raw bytes; a file that cannot be opened gives an empty vector, which then fails the
// comparison with the expected content.
Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A memory image in which every byte value occurs many times.
Bytes SampleMemory(std::size_t size = kAnnouncementMemorySize)
{
    Bytes memory(size);
    // Since 7 is odd, each full block of 256 bytes holds every value once, and k / 256 shifts the
    // pattern by one per block: byte 0 is 0 and byte 256 is 1. Data misplaced by a whole block
    // therefore shows up. A byte depends on its index alone, so a longer sample begins with the
    // shorter one.
    for (std::size_t k = 0; k < size; ++k)
        memory[k] = static_cast<std::uint8_t>(k * 7 + k / 256);
    return memory;
}

// The memory must hold exactly kAnnouncementMemorySize bytes, because a span of fixed extent may
// not be built from another count. Longer data has to be cut by the caller first.
Bytes Encoded(const Bytes& memory)
{
    Bytes source(kAnnouncementSourceSize);
    EncodeAnnouncementSource(
        std::span<const std::uint8_t, kAnnouncementMemorySize>(memory.data(), memory.size()),
        std::span<std::uint8_t, kAnnouncementSourceSize>(source.data(), source.size()));
    return source;
}

// Checks the code table first, then a full round trip, then that decoding refuses damaged input
// instead of repairing it.
TEST(AnnouncementSource, EveryByteValueSurvivesTheRoundTripAndTheCodewordsAreHamming)
{
    EXPECT_EQ(AnnouncementCodeword(0x0), 0x00);
    EXPECT_EQ(AnnouncementCodeword(0x1), 0x0F);
    EXPECT_EQ(AnnouncementCodeword(0xA), 0x55);
    EXPECT_EQ(AnnouncementCodeword(0xF), 0x7F);
    // Any two of the 16 codewords differ in at least three bits, for example 0x0F and 0x7F in
    // exactly three, so one flipped bit can never turn a codeword into another.
    for (int a = 0; a < 16; ++a)
        for (int b = a + 1; b < 16; ++b)
            EXPECT_GE(std::popcount(static_cast<unsigned>(AnnouncementCodeword(a) ^ AnnouncementCodeword(b))),
                      3);

    const Bytes memory = SampleMemory();
    Bytes source = Encoded(memory);
    // Each memory byte becomes two codewords, high half first, so byte 1 lands at 2 and 3. Here it
    // is 7, which gives the codewords of 0 and 7.
    EXPECT_EQ(source[2], AnnouncementCodeword(memory[1] >> 4));
    EXPECT_EQ(source[3], AnnouncementCodeword(memory[1] & 0x0F));
    Bytes decoded(kAnnouncementMemorySize);
    // Takes source by reference, so each call decodes the bytes as the test has changed them by
    // then.
    const auto decode = [&] {
        return DecodeAnnouncementSource(
            std::span<const std::uint8_t, kAnnouncementSourceSize>(source.data(), source.size()),
            std::span<std::uint8_t, kAnnouncementMemorySize>(decoded.data(), decoded.size()));
    };
    ASSERT_TRUE(decode());
    EXPECT_EQ(decoded, memory);

    // Damages the last byte, which also shows that the check runs to the very end of the file.
    source[kAnnouncementSourceSize - 1] ^= 0x01; // one bit off: no correction
    EXPECT_FALSE(decode());
    source[kAnnouncementSourceSize - 1] = 0x80; // bit 7 is never set
    EXPECT_FALSE(decode());
}

// Gives the file tests paths in the hooks' folder; the dialog tests build on it.
class AnnouncementFileTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return hooks.PathOf(name); }
    ScopedTestHooks hooks;
};

TEST_F(AnnouncementFileTest, TheDownloadBufferTakesOnlyAUsableFileOfEitherKind)
{
    const Bytes memory = SampleMemory();
    Bytes badCode = Encoded(memory);
    // One invalid byte in the middle of a file of the right size, so that only the codeword check
    // can refuse it.
    badCode[1000] = 0x80;
    // Begins with the same bytes as memory, so the comparison below also shows that the surplus of
    // a long file is ignored.
    Bytes longData = SampleMemory(200000);
    struct Case {
        const char* name;
        Bytes content;
        AnnouncementFileError expected;
    };
    // The last extension decides the kind, in either letter case. A d482 file may be longer than
    // needed but not shorter, while an s482 file must have the exact size. All zeros is a valid
    // source, since 0x00 is the codeword of 0.
    const Case cases[] = {
        {"voice.s482", Encoded(memory), AnnouncementFileError::None},
        {"VOICE.S482", Encoded(memory), AnnouncementFileError::None},
        {"exact.D482", memory, AnnouncementFileError::None},
        {"long.d482", longData, AnnouncementFileError::None},
        {"zeros.s482", Bytes(kAnnouncementSourceSize, 0x00), AnnouncementFileError::None},
        {"short.d482", Bytes(kAnnouncementMemorySize - 1, 0), AnnouncementFileError::WrongSize},
        {"short.s482", Bytes(kAnnouncementSourceSize - 1, 0), AnnouncementFileError::WrongSize},
        {"long.s482", Bytes(kAnnouncementSourceSize + 1, 0), AnnouncementFileError::WrongSize},
        {"bad.s482", badCode, AnnouncementFileError::BadCodeword},
        {"voice.s482.bak", Encoded(memory), AnnouncementFileError::UnknownKind},
        {"voice", Encoded(memory), AnnouncementFileError::UnknownKind},
    };
    for (const Case& c : cases) {
        WriteFile(PathOf(c.name), c.content);
        // Starts as zeros, so the 0xFF bytes expected around the announcement must have been
        // written by the call.
        RadioImage buffer{};
        EXPECT_EQ(PrepareAnnouncementDownload(PathOf(c.name), buffer), c.expected) << c.name;
        // For a refused file only the error is checked; nothing is expected of the buffer.
        if (c.expected != AnnouncementFileError::None)
            continue;
        const bool zeros = std::string(c.name) == "zeros.s482";
        EXPECT_TRUE(std::equal(buffer.begin() + kAnnouncementBufferOffset,
                               buffer.begin() + kAnnouncementBufferOffset + kAnnouncementMemorySize,
                               zeros ? Bytes(kAnnouncementMemorySize, 0).begin() : memory.begin()))
            << c.name;
        // Everything before and after the announcement area must read 0xFF, so neither zeros nor
        // the surplus of a long file may end up there.
        EXPECT_TRUE(std::all_of(buffer.begin(), buffer.begin() + kAnnouncementBufferOffset,
                                [](Byte b) { return b == 0xFF; }));
        EXPECT_TRUE(std::all_of(buffer.begin() + kAnnouncementBufferOffset + kAnnouncementMemorySize,
                                buffer.end(), [](Byte b) { return b == 0xFF; }));
    }
    RadioImage buffer{};
    // The extension is known here, so the missing file itself is what gets reported.
    EXPECT_EQ(PrepareAnnouncementDownload(PathOf("missing.s482"), buffer), AnnouncementFileError::NotAFile);
    // This path names an existing folder, yet the answer is UnknownKind and not NotAFile: the kind
    // is judged before the file is looked at.
    EXPECT_EQ(PrepareAnnouncementDownload(hooks.Folder() + "/.", buffer), AnnouncementFileError::UnknownKind);
    // A folder with a valid extension gets past the kind check and must be refused as not being a
    // file.
    QDir().mkpath(QString::fromStdString(PathOf("folder.d482")));
    EXPECT_EQ(PrepareAnnouncementDownload(PathOf("folder.d482"), buffer), AnnouncementFileError::NotAFile);
    EXPECT_EQ(PrepareAnnouncementDownload("", buffer), AnnouncementFileError::UnknownKind);
}

TEST_F(AnnouncementFileTest, AFailedWriteKeepsTheOldFile)
{
    const std::string path = PathOf("old.s482");
    const Bytes old{1, 2, 3};
    WriteFile(path, old);
    const Bytes source = Encoded(SampleMemory());
    // The size limit holds for a whole process, so the write runs in a child and the test process
    // keeps its own limit.
    const int exitCode = RunInChild(
        [&] {
            // On POSIX a write beyond the limit raises a signal that ends the process by default.
            // With the signal ignored, the write returns an error, which the code under test can
            // then handle.
            IgnoreFileSizeSignal();
            return WriteAnnouncementSource(path, std::span<const std::uint8_t, kAnnouncementSourceSize>(
                                                     source.data(), source.size()))
                       .status == FileWriteStatus::Failed;
        },
        {.fileSizeLimit = 4096});
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(ReadFile(path), old);
    // The folder held only the old file before the write, so a count of one rules out any
    // leftover.
    EXPECT_EQ(QDir(QString::fromStdString(hooks.Folder())).entryList(QDir::Files).size(), 1)
        << "no temporary file is left behind";
}

TEST(AnnouncementSource, TheEncodedFileIsNamedFromTheDatFileAndTheClock)
{
    // The extension is replaced by an underscore and a stamp of year, month, day, hour and minute,
    // padded with zeros: hour 14 and minute 5 end it in 1405, and the 59 seconds are dropped.
    EXPECT_EQ(AnnouncementSourceName("/a/voice.dat", {2021, 3, 3, 14, 5, 59, 0}),
              "/a/voice_202103031405.s482");
    // The dot in the folder name must not be taken for the start of an extension; a name without
    // one is kept whole.
    EXPECT_EQ(AnnouncementSourceName("/a.b/voice", {2012, 12, 1, 0, 0, 0, 0}),
              "/a.b/voice_201212010000.s482");
}

// --- The dialog --------------------------------------------------------------------------------------------

class ChAnnouncementDlgTest : public AnnouncementFileTest {
protected:
    // Restores the global access level that the Encode tests raise. A destructor does this even
    // when a failed ASSERT leaves the test early, so later tests are not affected.
    ~ChAnnouncementDlgTest() override { g_accessLevel = savedLevel_; }

    // Opens the page modally on the image and lets respond play the user while it is open. The
    // result is the button that closed the page.
    int Run(RadioImage& image, const ModalResponder& respond)
    {
        return RunPage(&CreateChAnnouncementDlg, image, respond);
    }
    // Answers the next Open dialog with the path (empty: Cancel).
    ScopedModalResponder ChooseFile(const std::string& path)
    {
        // The lambda holds its own copy of the path because it outlives this call. The caller must
        // keep the returned object in a variable, since the answer is given only while that object
        // lives.
        return ScopedModalResponder(ModalKind::Dialog, kFileOpenDialogId,
                                    [path](const ModalRequest& request) {
                                        if (path.empty())
                                            return kIdCancel;
                                        request.controls->SetDlgItemText(kIdcFileName, path);
                                        return kIdOk;
                                    });
    }

    // Holds the remembered file name for the test, so that successive runs of the page share it.
    FakeProfileStore settings;
    // Read when the fixture is built, before the test body can change the level.
    int savedLevel_ = g_accessLevel;
};

TEST_F(ChAnnouncementDlgTest, OkStoresTheSwitchAndRemembersTheFileWhileCancelKeepsBoth)
{
    const std::string file = PathOf("voice.D482");
    WriteFile(file, SampleMemory());
    auto image = ReadDefaultFile("default6200ua.R482");
    (*image)[kSwitchAt] &= ~0x20; // Enable
    // Copied after the switch is set to Enable, so later differences come from the dialog alone.
    const RadioImage before = *image;
    auto chooser = ChooseFile(file);
    // First run: changes both the switch and the file, then leaves with Cancel.
    EXPECT_EQ(Run(*image,
                  [&](const ModalRequest& request) {
                      ControlPane& c = *request.controls;
                      EXPECT_EQ(c.GetDlgItemText(kIdcChAnnouncement), "Enable");
                      EXPECT_EQ(c.GetDlgItemText(kIdcAnnouncementFileName), "");
                      EXPECT_FALSE(c.IsDlgItemEnabled(kIdcAnnouncementDownload));
                      Choose(c, kIdcChAnnouncement, "Disable");
                      c.ClickDlgButton(kIdcAnnouncementOpen);
                      EXPECT_EQ(c.GetDlgItemText(kIdcAnnouncementFileName), "voice.D482");
                      return kIdCancel;
                  }),
              kIdCancel);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
    // The default comes back, so Cancel stored no entry at all.
    EXPECT_EQ(ReadProfileString(kChAnnouncementSection, kChAnnouncementItemEntry, "none"), "none");

    // Second run: the same changes, confirmed with OK.
    Run(*image, [&](const ModalRequest& request) {
        Choose(*request.controls, kIdcChAnnouncement, "Disable");
        request.controls->ClickDlgButton(kIdcAnnouncementOpen);
        return kIdOk;
    });
    // Exactly one byte of the whole image may differ.
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{kSwitchAt});
    EXPECT_EQ((*image)[kSwitchAt] & 0x20, 0x20);
    // The full path is stored, although the dialog shows only the file name.
    EXPECT_EQ(ReadProfileString(kChAnnouncementSection, kChAnnouncementItemEntry, ""), file);

    Run(*image, [&](const ModalRequest& request) {
        EXPECT_EQ(request.controls->GetDlgItemText(kIdcAnnouncementFileName), "voice.D482");
        // A usable file is not enough for the button: it also depends on whether downloading is
        // available at all, so the test asks the same function instead of assuming yes.
        EXPECT_EQ(request.controls->IsDlgItemEnabled(kIdcAnnouncementDownload),
                  IsAnnouncementDownloadAvailable());
        // Deleted while the page is open. OK still closes the page, and the next run finds a
        // remembered path with no file behind it.
        std::remove(file.c_str());
        return kIdOk;
    });
    Run(*image, [&](const ModalRequest& request) {
        EXPECT_EQ(request.controls->GetDlgItemText(kIdcAnnouncementFileName), "") << "the file is gone";
        EXPECT_FALSE(request.controls->IsDlgItemEnabled(kIdcAnnouncementDownload));
        return kIdOk;
    });
}

TEST_F(ChAnnouncementDlgTest, AFileThatCannotBeSentIsNamedInAReadErrorAndNothingIsSent)
{
    Bytes bad = Encoded(SampleMemory());
    bad[5] = 0x80;
    WriteFile(PathOf("bad.s482"), bad);
    WriteFile(PathOf("short.d482"), Bytes(100, 0));
    WriteFile(PathOf("voice.s482.bak"), Encoded(SampleMemory()));
    auto image = ReadDefaultFile("default6200ua.R482");
    // Built directly rather than through Run, because the test calls SetAnnouncementFile and
    // OnDownload on the object itself.
    CCHAnnouncementDlg dialog(image->data());
    // The three files are tried from inside the responder, while DoModal has the page open.
    ScopedModalResponder responder(ModalKind::Dialog, kChAnnouncementFormId, [&](const ModalRequest&) {
        for (const char* name : {"bad.s482", "short.d482", "voice.s482.bak"}) {
            dialog.SetAnnouncementFile(PathOf(name));
            std::string shown;
            // Lives for one file only, so each message is matched to the file that caused it.
            ScopedModalResponder message(ModalKind::Message, 0, [&](const ModalRequest& request) {
                shown = request.text;
                return kIdOk;
            });
            dialog.OnDownload(); // a progress dialog would be an unanswered modal run
            // rfind with position 0 looks only at the start of the text, so this is a test for the
            // prefix; the reason after it is left open.
            EXPECT_EQ(shown.rfind("Read Error.\nFile = " + PathOf(name) + "\n", 0), 0u) << shown;
            EXPECT_GT(shown.size(), ("Read Error.\nFile = " + PathOf(name) + "\n").size())
                << "with the reason";
        }
        return kIdCancel;
    });
    dialog.DoModal();
}

TEST_F(ChAnnouncementDlgTest, EncodeIsAServiceToolThatWritesTheDatFileAsASourceFile)
{
    // Ten bytes more than needed: Encode must accept the longer file and use only its beginning.
    const Bytes dat = SampleMemory(kAnnouncementMemorySize + 10);
    WriteFile(PathOf("voice.dat"), dat);
    // The stamp in this name is constant, so the test needs the clock Encode reads to stand still.
    const std::string target = PathOf("voice_201203021007.s482");
    auto image = ReadDefaultFile("default6200ua.R482");
    // At the normal level the button must be both hidden and disabled, so that it cannot be
    // triggered either.
    g_accessLevel = kAccessNormal;
    Run(*image, [](const ModalRequest& request) {
        EXPECT_FALSE(request.controls->IsDlgItemVisible(kIdcAnnouncementEncode));
        EXPECT_FALSE(request.controls->IsDlgItemEnabled(kIdcAnnouncementEncode));
        return kIdCancel;
    });
    // Set before the next run, because the page is created anew there and has to see the raised
    // level.
    g_accessLevel = kAccessEngineer;
    auto chooser = ChooseFile(PathOf("voice.dat"));
    std::vector<std::string> messages;
    ScopedModalResponder message(ModalKind::Message, 0, [&](const ModalRequest& request) {
        messages.push_back(request.text);
        return kIdOk;
    });
    Run(*image, [&](const ModalRequest& request) {
        EXPECT_TRUE(request.controls->IsDlgItemVisible(kIdcAnnouncementEncode));
        request.controls->ClickDlgButton(kIdcAnnouncementEncode);
        // Shortens the input between two clicks in the same dialog. Encode must read the file
        // again each time, and this time refuse it as too short.
        WriteFile(PathOf("voice.dat"), Bytes(10, 0));
        request.controls->ClickDlgButton(kIdcAnnouncementEncode);
        return kIdCancel;
    });
    // Fatal on purpose, as the next lines index both entries.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Write Complate.\nFile = " + target + "\n");
    EXPECT_EQ(messages[1], "Read Error.\nFile = " + PathOf("voice.dat") + "\n");
    // Read after the failed second attempt, so this also shows that the attempt left the first
    // result alone.
    EXPECT_EQ(ReadFile(target), Encoded(Bytes(dat.begin(), dat.begin() + kAnnouncementMemorySize)));
}

// A read-only file of the target's name is not replaced: Encode says so instead of reporting success.
TEST_F(ChAnnouncementDlgTest, EncodeKeepsAReadOnlyTargetAndSaysSo)
{
    WriteFile(PathOf("voice.dat"), SampleMemory());
    const std::string target = PathOf("voice_201203021007.s482");
    const Bytes old{1, 2, 3};
    // Written before the mode is changed to read-only, after which a plain write could be refused.
    WriteFile(target, old);
    ::chmod(target.c_str(), 0444);
    auto image = ReadDefaultFile("default6200ua.R482");
    g_accessLevel = kAccessEngineer;
    auto chooser = ChooseFile(PathOf("voice.dat"));
    int otherMessages = 0;
    // Counts the messages that arrive as modal runs; the read-only notice is expected in
    // hooks.messages instead.
    ScopedModalResponder other(ModalKind::Message, 0, [&](const ModalRequest&) {
        ++otherMessages;
        return kIdOk;
    });
    Run(*image, [&](const ModalRequest& request) {
        request.controls->ClickDlgButton(kIdcAnnouncementEncode);
        return kIdCancel;
    });
    EXPECT_EQ(otherMessages, 0) << "no success and no other failure is reported";
    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0].stringId, kMsgFileReadOnly);
    // The notice has to name the target, not the dat file that was picked.
    EXPECT_EQ(hooks.messages[0].appendedText, target);
    // On POSIX a file's own mode does not stop another file from being renamed over it, so
    // unchanged content shows that the read-only state was respected.
    EXPECT_EQ(ReadFile(target), old);
}

TEST_F(ChAnnouncementDlgTest, MakeFileWithoutTheEditorSaysItCannotExecute)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    int shown = 0;
    // Answers only this message id. The text is checked inside, and the count afterwards proves
    // that the message appeared at all.
    ScopedModalResponder message(ModalKind::Message, 33058, [&](const ModalRequest& request) {
        EXPECT_EQ(request.text, "Can not execute");
        ++shown;
        return kIdOk;
    });
    CCHAnnouncementDlg dialog(image->data());
    ScopedModalResponder responder(ModalKind::Dialog, kChAnnouncementFormId,
                                   [&](const ModalRequest& request) {
                                       request.controls->ClickDlgButton(kIdcAnnouncementMakeFile);
                                       return kIdCancel;
                                   });
    dialog.DoModal();
    EXPECT_EQ(shown, 1);
}

// Leaves bytes of all ones where the next calls keep their locals, so that a local the code forgets to
// initialise shows up as such instead of reading whatever zeros happened to be there.
[[gnu::noinline]] void SoilTheStack()
{
    // Volatile keeps the compiler from dropping writes that nobody reads. Staying out of line
    // matters too: the frame is released on return, and the next call reuses that stack area.
    volatile unsigned char soil[64 * 1024];
    for (std::size_t k = 0; k < sizeof soil; ++k)
        soil[k] = 0xFF;
}

// The file dialog a picker really builds (no responder stands in for it), seen as it opens and then
// cancelled.
struct BuiltFileDialog {
    // The defaults are the opposite of what the test expects, so a struct that was never filled
    // cannot pass.
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptSave;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    bool seen = false;
};

// Runs pick, which blocks inside the file dialog until the timer below notes its settings and
// rejects it. If no such dialog opens, pick has to return by itself, and seen stays false.
BuiltFileDialog RunThroughTheRealFileDialog(const std::function<void()>& pick)
{
    BuiltFileDialog built;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The active modal window may still be the page behind, in which case the cast gives null
        // and the next tick tries again.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        // Noted before reject, which ends the dialog and lets pick return.
        built = {dialog->acceptMode(), dialog->fileMode(), true};
        dialog->reject();
    });
    watch.start(10);
    // Test mode is off only around pick: without this no real dialog would be built, and the page
    // around it must find the mode on again afterwards.
    SetModalTestMode(false);
    pick();
    SetModalTestMode(true);
    return built;
}

// Open and Encode pick an existing file to read: their dialogs must never turn into save dialogs that take
// any name.
TEST_F(ChAnnouncementDlgTest, OpenAndEncodePickAnExistingFile)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    g_accessLevel = kAccessEngineer;
    for (const int button : {kIdcAnnouncementOpen, kIdcAnnouncementEncode}) {
        // Adds the button id to any failure, since both buttons go through the same checks.
        SCOPED_TRACE(button);
        CCHAnnouncementDlg dialog(image->data());
        BuiltFileDialog built;
        ScopedModalResponder responder(ModalKind::Dialog, kChAnnouncementFormId,
                                       [&](const ModalRequest& request) {
                                           built = RunThroughTheRealFileDialog([&] {
                                               // Must come directly before the click, so that the
                                               // button's handler runs on the soiled part of the
                                               // stack.
                                               SoilTheStack();
                                               request.controls->ClickDlgButton(button);
                                           });
                                           return kIdCancel;
                                       });
        dialog.DoModal();
        // Stops here if no dialog was seen, as its settings would then be mere defaults.
        ASSERT_TRUE(built.seen);
        EXPECT_EQ(built.acceptMode, QFileDialog::AcceptOpen);
        EXPECT_EQ(built.fileMode, QFileDialog::ExistingFile);
    }
}

TEST_F(ChAnnouncementDlgTest, UntouchedOkKeepsEveryDefaultFile)
{
    // Opening the page and pressing OK without a change must leave the default files' data as it
    // was, so loading and storing have to mirror each other.
    ExpectUntouchedOkKeepsDefaultFiles(&CreateChAnnouncementDlg);
}

} // namespace
