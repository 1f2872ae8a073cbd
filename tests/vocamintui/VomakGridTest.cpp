// The phrase grid as a person uses it: the column actions of keys and the mouse, the Open cell's import,
// whole-phrase clipboard commands and the context menu, the head cell's select-all and row drag-and-drop.
#include "vocamint/PhraseGrid.h"
#include "vocamint/ui/RecordingDlg.h"
#include "vocamint/ui/VomakDlg.h"

#include "vocamintui/SilentAudio.h"

#include "support/GridDrag.h"

#include "common/ui/FileDialogRun.h"
#include "core/CoreHooks.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "vocamint/VocamintStrings.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>

namespace vomak_grid_test {

using silent_audio::NoSoundDevice;
using silent_audio::SilentBackend;

constexpr int kColNumber = kPhraseColNumber;
constexpr int kColPath = kPhraseColPath;
constexpr int kColSize = kPhraseColSize;
constexpr int kColOpen = kPhraseColOpen;
constexpr int kColPlay = kPhraseColPlay;
constexpr int kColRec = kPhraseColRec;

// The four gestures that Give can send to a cell. The first two go through the viewport as mouse
// events, the last two go to the grid as key presses.
enum class Input { Click, DoubleClick, Enter, Space };

// Writes a wave file with the given layout and `count` samples of a soft tone.
void WriteWave(const std::string& path, int channels, int bits, std::size_t count)
{
    // Bytes that one sample takes over all channels: 2 channels of 8 bits and 1 channel of 16 bits
    // both give 2, mono 8 bits gives 1. So 4000 samples make 8000 or 4000 bytes of data.
    const std::uint32_t blockAlign = std::uint32_t(channels * bits / 8);
    const std::uint32_t dataSize = std::uint32_t(count) * blockAlign;
    std::string bytes = "RIFF";
    // Appends the low `size` bytes of the value, lowest first, as RIFF numbers are stored: 8000 in
    // four bytes becomes 40 1F 00 00 in hex.
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += char((value >> (8 * i)) & 0xFF);
    };
    // The RIFF size leaves out its own eight leading bytes but counts the rest of the header: 4
    // for "WAVE", 24 for the fmt chunk and 8 for the data chunk's head make 36. With 4000 data
    // bytes the field holds 4036 and the file is 4044 bytes long.
    put(36 + dataSize, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    // Format tag 1 is plain PCM. The channel count, sample rate, bytes per second, bytes per
    // sample frame and bits per sample must follow in just this order.
    put(1, 2);
    put(std::uint32_t(channels), 2);
    put(8000, 4);
    put(8000 * blockAlign, 4);
    put(blockAlign, 2);
    put(std::uint32_t(bits), 2);
    bytes += "data";
    put(dataSize, 4);
    // Four bytes of 150, then four of 106, swing 22 either way around 128, the middle of unsigned
    // 8-bit sound. In a mono 8-bit file that is a square tone with a period of eight samples.
    for (std::size_t i = 0; i < dataSize; ++i)
        bytes += char(i % 8 < 4 ? 150 : 106);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// GoogleTest builds a new fixture for each test, so every test has its own dialog, document and
// folder. The audio backend, string table, post hook and clipboard are shared by the whole
// program, so SetUp puts them in a known state.
class VomakGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPostHook({});
        SetProgramStringTable(VocamintStringTable());
        SetAudioBackend(&audio);
        QApplication::clipboard()->clear();
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        grid().setFocus();
        QApplication::processEvents();
        for (int phrase = 0; phrase < CD482Data::kPhraseCount; ++phrase)
            Fill(phrase, "p" + std::to_string(phrase));
        // Filling the phrases is not part of the test, so the flag is cleared and a later
        // IsModified tells of the test's own actions alone.
        doc().SetModified(false);
        DrainPostedCalls();
    }
    void TearDown() override
    {
        // Playback is stopped and the posted calls are run while the backend is still installed.
        // Only then is the backend taken away, because it is a member that dies with the fixture.
        for (int phrase = 0; phrase < CD482Data::kPhraseCount; ++phrase)
            doc().GetPhrase(phrase)->StopPlayback();
        DrainPostedCalls();
        SetAudioBackend(nullptr);
        SetProgramStringTable({});
        QApplication::clipboard()->clear();
        // A dialog, message or menu that ran with no responder to answer it fails the test here,
        // even when the test's own checks passed.
        EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{});
    }

    CVSFlexGrid& grid() { return dialog.Grid(); }
    CD482Data& doc() { return dialog.Document(); }

    // Gives the phrase sound and a name, and replaces whatever was there, so a test can also use
    // it to restore phrases that an earlier case emptied. The sample count passed on is 200 plus
    // the phrase number, so phrase 3 asks for 203 and no two phrases ask for the same.
    void Fill(int phrase, const std::string& name)
    {
        CPhrase& target = *doc().GetPhrase(phrase);
        target.SetRawSamples(Samples(200 + std::size_t(phrase), 140));
        target.ApplyOptimizers();
        target.SetName(name);
    }

    // The phrase names from 0 to 16; "" for an empty phrase.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int phrase = 0; phrase < CD482Data::kPhraseCount; ++phrase) {
            const CPhrase& target = *doc().GetPhrase(phrase);
            names.push_back(target.IsEmpty() ? "" : target.GetName());
        }
        return names;
    }

    // Starts from the names SetUp gives, p0 to p16, and overwrites the listed ones: {5, "p2"} puts
    // p2 at phrase 5, and "" stands for an emptied phrase. The phrase numbers are used as indexes
    // without a check, so they must be in range.
    static std::vector<std::string> Expected(std::initializer_list<std::pair<int, const char*>> changes)
    {
        std::vector<std::string> names;
        for (int phrase = 0; phrase < CD482Data::kPhraseCount; ++phrase)
            names.push_back("p" + std::to_string(phrase));
        for (const auto& [phrase, name] : changes)
            names[std::size_t(phrase)] = name;
        return names;
    }

    // The result is in viewport coordinates and holds only until the grid scrolls again. Scrolling
    // comes before the rectangle is read for that reason, and a later call for another phrase may
    // make an earlier point stale.
    QPoint CellCentre(int phrase, int column)
    {
        const QModelIndex cell = grid().model()->index(phrase, column);
        grid().scrollTo(cell); // the grid may show fewer rows than the phrases
        return grid().visualRect(cell).center();
    }

    // Sends the event straight to the widget, so its handlers have run when this returns. Calls
    // they posted have not: those wait for DrainPostedCalls.
    void Mouse(QWidget* target, QEvent::Type type, QPoint point, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent event(type, QPointF(point), target->mapToGlobal(QPointF(point)), button, button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }

    // Presses and releases at one point, with no move between, so it is a click and cannot start a
    // drag. The caller drains the posted calls.
    void Press(int phrase, int column, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint point = CellCentre(phrase, column);
        Mouse(grid().viewport(), QEvent::MouseButtonPress, point, button);
        Mouse(grid().viewport(), QEvent::MouseButtonRelease, point, button);
    }

    // Goes directly to the grid and does not depend on which widget has the focus. Only the key
    // press is sent, with no release.
    void Key(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&grid(), &event);
    }

    // Grid row 0 is the head row, so phrase 7 is row 8. The keys act on the current cell, which is
    // therefore set first. Posted calls are run at the end, so the caller can check the outcome at
    // once.
    void Give(Input input, int phrase, int column)
    {
        switch (input) {
        case Input::Click:
            Press(phrase, column);
            break;
        case Input::DoubleClick:
            // The double-click event is sent alone, without the click that comes before it in real
            // use. The cell is made current by hand, so the check sees the effect of the
            // double-click and not that of a first click.
            grid().SetRow(phrase + 1);
            grid().SetCol(column);
            Mouse(grid().viewport(), QEvent::MouseButtonDblClick, CellCentre(phrase, column));
            break;
        case Input::Enter:
        case Input::Space:
            grid().SetRow(phrase + 1);
            grid().SetCol(column);
            Key(input == Input::Enter ? Qt::Key_Return : Qt::Key_Space);
            break;
        }
        DrainPostedCalls();
    }

    // Selects the phrases from first to last as a drag of the mouse over their number cells does.
    void SelectPhrases(int first, int last)
    {
        // Every row below the head is set one way or the other, so nothing of an earlier selection
        // stays. Phrases 2 to 3 select rows 3 and 4.
        for (int row = 1; row < grid().Rows(); ++row)
            grid().SetIsSelected(row, row >= first + 1 && row <= last + 1);
        // The first selected row becomes the current one. Paste starts from the current row, so
        // SelectPhrases(5, 5) also chooses where a paste goes.
        grid().SetRow(first + 1);
        grid().SetCol(kColPath);
        DrainPostedCalls();
    }

    // Answers the next Open dialog with the path (empty: Cancel) and counts the dialogs shown.
    ScopedModalResponder ChooseFile(const std::string& path)
    {
        // The responder answers only while the returned object lives, so the caller must keep it
        // in a variable until the posted calls have been drained. It holds its own copy of the
        // path.
        return ScopedModalResponder(ModalKind::Dialog, kFileOpenDialogId,
                                    [this, path](const ModalRequest& request) {
                                        // Counted before the answer is chosen, so a cancelled
                                        // dialog counts as well.
                                        ++fileDialogs;
                                        if (path.empty())
                                            return kIdCancel;
                                        request.controls->SetDlgItemText(kIdcFileName, path);
                                        return kIdOk;
                                    });
    }

    // Runs a command of the grid's context menu, as chosen from the menu opened by the keyboard.
    void ChooseFromMenu(int command)
    {
        // Lives to the end of the function, so the menu finds its answer even if it is only run by
        // the drain below.
        ScopedModalResponder menu(ModalKind::Menu, CVomakDlg::kEditMenuId,
                                  [command](const ModalRequest&) { return command; });
        dialog.OnContextMenu(-1, -1);
        DrainPostedCalls();
    }

    // Gives the phrase numbers in the program's own format, each followed by a comma: phrases 2
    // and 3 read "2,3,". An empty result means the clipboard holds no such data, as after a cut
    // has been pasted.
    std::string ClipboardText()
    {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        return data != nullptr ? data->data(CVomakDlg::kClipboardMimeType).toStdString() : std::string();
    }

    // Drops the rows the drag took on the phrase's row, as the mouse would, and ends the drag.
    void DropOn(int phrase)
    {
        const QPoint point = CellCentre(phrase, kColPath);
        QMimeData data;
        // The rows themselves are not in the data: it offers only the format, with an empty body.
        // Which phrases move was settled by the startDrag event, so that must have been raised
        // before this is called.
        data.setData(kGridRowsMimeType, QByteArray());
        QDragEnterEvent enter(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QDropEvent drop(QPointF(point), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid().viewport(), &enter);
        QCoreApplication::sendEvent(grid().viewport(), &drop);
        int effect = 0;
        grid().events.completeDrag(effect);
        DrainPostedCalls();
    }

    QTemporaryDir folder;
    // Declared before the dialog, so it is destroyed after it: members go in reverse order.
    SilentBackend audio;
    CVomakDlg dialog;
    int fileDialogs = 0;
};

// Works through one table of column and gesture, and checks after each entry which action ran,
// that phrase 7 became current, and that no phrase name changed.
TEST_F(VomakGrid, EachColumnActsOnKeysAndTheMouseAsItsTableSays)
{
    const struct {
        int column;
        Input input;
        bool opens;
        bool plays;
        bool records = false;
    } cases[] = {
        {kColNumber, Input::Click, false, false},    {kColNumber, Input::DoubleClick, false, false},
        {kColNumber, Input::Enter, false, false},    {kColNumber, Input::Space, false, false},
        {kColPath, Input::Click, false, false},      {kColPath, Input::Enter, false, false},
        {kColSize, Input::Space, false, false},      {kColSize, Input::DoubleClick, false, false},
        {kColOpen, Input::Click, true, false},       {kColOpen, Input::Enter, true, false},
        {kColOpen, Input::Space, true, false},       {kColOpen, Input::DoubleClick, false, false},
        {kColPlay, Input::Click, false, true},       {kColPlay, Input::Enter, false, true},
        {kColPlay, Input::Space, false, true},       {kColPlay, Input::DoubleClick, false, false},
        {kColRec, Input::Click, false, false, true}, {kColRec, Input::Enter, false, false, true},
        {kColRec, Input::Space, false, false, true}, {kColRec, Input::DoubleClick, false, false, false},
    };
    const auto cancel = ChooseFile("");
    int recordings = 0;
    ScopedModalResponder recording(ModalKind::Dialog, CRecordingDlg::kDialogId, [&](const ModalRequest&) {
        ++recordings;
        return static_cast<int>(kIdCancel);
    });
    for (const auto& c : cases) {
        const std::string label = std::to_string(c.column) + "/" + std::to_string(int(c.input));
        // Starting each case on phrase 0 makes the move to phrase 7 visible. Without it, the row
        // left by the case before would already satisfy the checks.
        SelectPhrases(0, 0);
        fileDialogs = 0;
        recordings = 0;
        Give(c.input, 7, c.column);
        EXPECT_EQ(fileDialogs, c.opens ? 1 : 0) << label;
        EXPECT_EQ(recordings, c.records ? 1 : 0) << label;
        EXPECT_EQ(doc().GetPhrase(7)->IsPlaying(), c.plays) << label;
        EXPECT_EQ(doc().GetCurrentPhrase(), 7) << label;
        EXPECT_EQ(grid().Row(), 8) << label;
        EXPECT_EQ(Names(), Expected({})) << label << ": a cancelled Open restores the phrase";
        // A phrase still playing would upset the next case: Space on the Play cell is followed by
        // a double-click that must leave it silent.
        doc().GetPhrase(7)->StopPlayback();
        DrainPostedCalls();
    }
}

// After the head cell left no phrase current, Space on the current row selects that row alone and makes
// its phrase current again.
TEST_F(VomakGrid, SpaceMakesTheCurrentRowsPhraseCurrentAfterTheHeadCellSelectedAll)
{
    const QHeaderView& head = *grid().horizontalHeader();
    // Four pixels inside the first section is the head cell of the number column.
    Mouse(head.viewport(), QEvent::MouseButtonPress, QPoint(head.sectionPosition(0) + 4, 4));
    DrainPostedCalls();
    ASSERT_EQ(doc().GetCurrentPhrase(), -1);
    ASSERT_EQ(grid().SelectedRows(), CD482Data::kPhraseCount);
    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_Space);
    DrainPostedCalls();
    EXPECT_EQ(doc().GetCurrentPhrase(), grid().Row() - 1);
    // Guards the check above: a current phrase of -1 with the grid on row 0 would match there too.
    EXPECT_GE(doc().GetCurrentPhrase(), 0);
    EXPECT_EQ(grid().SelectedRows(), 1);
}

// The refused files come first, while phrase 4 still holds what SetUp gave it. That is why its
// name can be compared with "p4" in those cases.
TEST_F(VomakGrid, OpenImportsAValidWaveWithThePanesSettingsAndRefusesOtherLayouts)
{
    const struct {
        const char* name;
        int channels;
        int bits;
        bool taken;
    } cases[] = {
        {"stereo.wav", 2, 8, false},
        {"deep.wav", 1, 16, false},
        {"mono8.wav", 1, 8, true},
    };
    for (const auto& c : cases) {
        const std::string path = QDir(folder.path()).filePath(c.name).toStdString();
        WriteWave(path, c.channels, c.bits, 4000);
        doc().SetModified(false);
        int refusals = 0;
        // Made anew for each file, so the refusals are counted per case and the message text is
        // checked as it is shown.
        ScopedModalResponder refused(ModalKind::Message, kStrWavFormatError,
                                     [&](const ModalRequest& request) {
                                         ++refusals;
                                         EXPECT_EQ(request.text, "Wav Format Error");
                                         return kIdOk;
                                     });
        const auto choose = ChooseFile(path);
        Press(4, kColOpen);
        DrainPostedCalls();

        CPhrase& phrase = *doc().GetPhrase(4);
        EXPECT_EQ(refusals, c.taken ? 0 : 1) << c.name;
        EXPECT_FALSE(phrase.IsPlaying()) << c.name << ": opening is not playing";
        EXPECT_EQ(doc().IsModified(), c.taken) << c.name;
        EXPECT_EQ(phrase.GetRecords().empty(), !c.taken) << c.name << ": the pane's chain was applied";
        EXPECT_EQ(phrase.GetName().ends_with(c.name), c.taken) << c.name;
        if (!c.taken) {
            EXPECT_EQ(phrase.GetName(), "p4") << c.name << ": the phrase is left as it was";
        }
        phrase.StopPlayback();
        DrainPostedCalls();
    }
    EXPECT_EQ(doc().GetPhraseFolder(), QDir(folder.path()).path().toStdString() + "/")
        << "the folder of the file taken is remembered";
}

// A machine without a sound device: opening a .wav file and saving need none; Play says there is none
// and leaves the phrase as it was.
TEST_F(VomakGrid, WithoutASoundDeviceOpenAndSaveWorkAndPlaySaysSo)
{
    // Replaces the fixture's backend for this test. It is a local object, so the silent backend
    // goes back in at the end and TearDown stops the phrases on that one.
    NoSoundDevice none;
    SetAudioBackend(&none);
    std::vector<std::string> deviceErrors;
    // The hook writes into a local list by reference, so it is removed before the list goes out of
    // scope.
    SetWaveErrorHook([&](MessageTarget*, const std::string& text) { deviceErrors.push_back(text); });
    const std::string wave = QDir(folder.path()).filePath("mono8.wav").toStdString();
    WriteWave(wave, 1, 8, 4000);
    {
        const auto choose = ChooseFile(wave);
        Press(4, kColOpen);
        DrainPostedCalls();
    }
    const CPhrase& phrase = *doc().GetPhrase(4);
    EXPECT_TRUE(deviceErrors.empty());
    EXPECT_EQ(phrase.GetName(), wave);
    EXPECT_EQ(phrase.GetFinalSamples().size(), 4000u);
    EXPECT_TRUE(doc().IsModified());

    Press(4, kColPlay);
    DrainPostedCalls();
    EXPECT_EQ(deviceErrors, std::vector<std::string>{"No sound device is available."});
    EXPECT_EQ(phrase.GetName(), wave);
    EXPECT_FALSE(phrase.IsPlaying());

    const std::string saved = QDir(folder.path()).filePath("saved.D482").toStdString();
    EXPECT_EQ(doc().SaveFile(saved), CD482Data::SaveResult::Saved);
    // A second document reads the file back, so the comparison is with what was really saved and
    // not with what is still in memory.
    CD482Data reopened;
    ASSERT_TRUE(reopened.LoadFile(saved));
    EXPECT_EQ(reopened.GetPhrase(4)->GetFinalSamples(), phrase.GetFinalSamples());
    SetWaveErrorHook({});
    SetAudioBackend(&audio);
}

TEST_F(VomakGrid, CopyAndCutPastePhrasesFromTheCurrentRow)
{
    SelectPhrases(2, 3);
    ChooseFromMenu(CVomakDlg::kCmdEditCopy);
    EXPECT_EQ(ClipboardText(), "2,3,");
    SelectPhrases(5, 5);
    ChooseFromMenu(CVomakDlg::kCmdEditPaste);
    EXPECT_EQ(Names(), Expected({{5, "p2"}, {6, "p3"}}));
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(ClipboardText(), "2,3,") << "a copy pastes again";

    // Source and target overlap here: phrases 0 to 2 go to rows 1 to 3. Row 0 ends empty, p3 is
    // overwritten, and p1 and p2 must arrive whole although their old rows are written to as well.
    SelectPhrases(0, 2);
    ChooseFromMenu(CVomakDlg::kCmdEditCut);
    SelectPhrases(1, 1);
    ChooseFromMenu(CVomakDlg::kCmdEditPaste);
    EXPECT_EQ(Names(), Expected({{0, ""}, {1, "p0"}, {2, "p1"}, {3, "p2"}, {5, "p2"}, {6, "p3"}}));
    EXPECT_EQ(ClipboardText(), "") << "a cut pastes once";
    EXPECT_FALSE(dialog.CanPaste());

    // Paste is greyed now: choosing it does nothing.
    SelectPhrases(10, 10);
    ChooseFromMenu(CVomakDlg::kCmdEditPaste);
    EXPECT_EQ(Names()[10], "p10");
}

TEST_F(VomakGrid, TheContextMenuActsOnTheRowPressedWithTheRightButton)
{
    SelectPhrases(2, 3);
    Press(3, kColSize, Qt::RightButton);
    DrainPostedCalls();
    EXPECT_EQ(grid().SelectedRows(), 2) << "a press inside the selection keeps it";

    // Phrase 6 lies outside the selection of 2 and 3, so the press selects it alone, and the copy
    // that follows holds "6,".
    Press(6, kColSize, Qt::RightButton);
    DrainPostedCalls();
    EXPECT_EQ(doc().GetCurrentPhrase(), 6);
    ChooseFromMenu(CVomakDlg::kCmdEditCopy);
    EXPECT_EQ(ClipboardText(), "6,");
}

TEST_F(VomakGrid, ACutPastedNearTheEndKeepsThePhrasesThatFoundNoRow)
{
    // Pasted at phrase 15, the three would need 15, 16 and 17, but 16 is the last. So p0 and p1
    // move, and p2 stays in row 2 instead of being lost.
    SelectPhrases(0, 2);
    dialog.OnEditCopy(true);
    SelectPhrases(15, 15);
    dialog.OnEditPaste();
    DrainPostedCalls();
    EXPECT_EQ(Names(), Expected({{0, ""}, {1, ""}, {15, "p0"}, {16, "p1"}}));
}

TEST_F(VomakGrid, DeleteClearsTheSelectedPhrasesButNotASelectionOfEveryCell)
{
    SelectPhrases(3, 4);
    ChooseFromMenu(CVomakDlg::kCmdEditDelete);
    EXPECT_EQ(Names(), Expected({{3, ""}, {4, ""}}));
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(grid().TextMatrix(4, kColSize), "0.0 KB");

    // The head cell of the number column selects every row and every column.
    const QHeaderView& head = *grid().horizontalHeader();
    Mouse(head.viewport(), QEvent::MouseButtonPress, QPoint(head.sectionPosition(0) + 4, 4));
    DrainPostedCalls();
    EXPECT_EQ(grid().SelectedRows(), CD482Data::kPhraseCount);
    EXPECT_EQ(doc().GetCurrentPhrase(), -1);
    // Copy still works with every cell selected, and it lists the emptied phrases 3 and 4 too.
    // Only the deletion below does nothing with such a selection.
    dialog.OnEditCopy(false);
    EXPECT_EQ(ClipboardText(), "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,");
    doc().SetModified(false);
    dialog.DeleteSelection();
    EXPECT_EQ(Names(), Expected({{3, ""}, {4, ""}}));
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(VomakGrid, DraggedRowsMoveToTheDropRow)
{
    // Each entry gives the rows dragged, the phrase dropped on, and the names that must result.
    // For 2 to 4 on 3, p2 lands on 3, p3 on 4 and p4 on 5: p5 is replaced and only row 2 is left
    // empty.
    const struct {
        int first;
        int last;
        int dropOn;
        std::vector<std::string> names;
    } cases[] = {
        {2, 3, 6, Expected({{2, ""}, {3, ""}, {6, "p2"}, {7, "p3"}})},
        {2, 4, 3, Expected({{2, ""}, {3, "p2"}, {4, "p3"}, {5, "p4"}})}, // overlapping, downwards
        {4, 5, 3, Expected({{3, "p4"}, {4, "p5"}, {5, ""}})},            // overlapping, upwards
        {14, 15, 16, Expected({{14, ""}, {16, "p14"}})},                 // p15 finds no row: it stays
        {2, 3, 2, Expected({})},                                         // onto themselves
    };
    for (const auto& c : cases) {
        for (int phrase = 0; phrase < CD482Data::kPhraseCount; ++phrase)
            Fill(phrase, "p" + std::to_string(phrase));
        doc().SetModified(false);
        // Phrase 9 is copied before the drag, so the last check can tell whether the drag wrote to
        // the clipboard.
        SelectPhrases(9, 9);
        dialog.OnEditCopy(false);
        SelectPhrases(c.first, c.last);
        int allowed = 3;
        grid().events.startDrag(allowed);
        DropOn(c.dropOn);
        EXPECT_EQ(Names(), c.names) << c.first << ".." << c.last << " on " << c.dropOn;
        // Dropping the rows where they already start changes nothing, so the document must not
        // count as modified.
        EXPECT_EQ(doc().IsModified(), c.first != c.dropOn);
        EXPECT_EQ(ClipboardText(), "9,") << "a drag leaves the clipboard";
    }
}

TEST_F(VomakGrid, ADragNeverChangesWhatPasteGives)
{
    SelectPhrases(3, 3);
    dialog.OnEditCopy(false);
    // The phrase changes after it was copied, yet the paste must give "p3": a copy keeps the
    // phrase as it was at that moment.
    Fill(3, "changed");
    SelectPhrases(2, 3);
    int allowed = 3;
    grid().events.startDrag(allowed);
    int effect = 0;
    // Ends the drag with no drop in between. Had the drag replaced the copied phrases with its
    // own, the paste below would bring p2, the first row dragged.
    grid().events.completeDrag(effect); // the drag is cancelled

    SelectPhrases(12, 12);
    dialog.OnEditPaste();
    DrainPostedCalls();
    EXPECT_EQ(Names()[12], "p3");
}

// A press on the path of a selected phrase is a click unless the mouse moves on with the button down: the
// path cell becomes current and its row the selection, and no phrase moves. A drag that ran would drop the
// phrases where the mouse came up.
TEST_F(VomakGrid, AClickOnThePathOfASelectedPhraseMakesItCurrentAndMovesNoPhrase)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    SelectPhrases(1, 2);
    // Moves the current column off the path, so the later check of the column proves that the
    // click set it.
    grid().SetCol(kColPlay);
    ScopedGridDrop drop;
    const QPoint at = CellCentre(2, kColPath);
    // Prepares a drop at the very point clicked. Were a drag to start, phrases 1 and 2 would land
    // on row 2 and the names would show it.
    drop.DropOn(grid().viewport(), at);
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    DrainPostedCalls();
    EXPECT_EQ(drop.drags, 0);
    EXPECT_EQ(Names(), Expected({}));
    EXPECT_EQ(grid().Row(), 3);
    EXPECT_EQ(grid().Col(), kColPath);
    EXPECT_EQ(grid().SelectedRows(), 1);
    EXPECT_TRUE(grid().IsSelected(3));
    EXPECT_EQ(doc().GetCurrentPhrase(), 2);

    // Moved on past the drag distance, the press drags the selection to the row the mouse comes up on.
    SelectPhrases(2, 4);
    const QPoint from = CellCentre(3, kColPath);
    const QPoint to = CellCentre(6, kColPath);
    // Finding the second point may have scrolled the grid. If the first cell is no longer where it
    // was, the press would hit another row, so the test stops here.
    ASSERT_EQ(CellCentre(3, kColPath), from) << "both rows in view";
    drop.DropOn(grid().viewport(), to);
    QTest::mousePress(grid().viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(grid().viewport(), to);
    QTest::mouseRelease(grid().viewport(), Qt::LeftButton, Qt::NoModifier, to);
    DrainPostedCalls();
    EXPECT_EQ(drop.drags, 1);
    // The mouse took hold of phrase 3, the middle of the selection, but the first selected phrase
    // is the one that lands on the drop row: 2 goes to 6, 3 to 7 and 4 to 8.
    EXPECT_EQ(Names(), Expected({{2, ""}, {3, ""}, {4, ""}, {6, "p2"}, {7, "p3"}, {8, "p4"}}));
}

} // namespace vomak_grid_test
