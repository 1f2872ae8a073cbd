/*
 * Drives the optimize rules pane as a person would, by clicks, typed keys, spin steps and list
 * choices, and checks what ends up in the controls, in the current phrase's optimizer chain and in
 * saved files. Chains are compared through their serialized records, and optimized sound through a
 * second chain built from the expected rules. Most tests use a fixture holding a document and a
 * pane bound to it; the last one runs the whole main dialog. A phrase has to be made current
 * before changes in the pane can be looked for in its chain.
 */
#include "vocamint/ui/OptimizeRulesDlg.h"

#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/HEditBase.h"
#include "shareui/FakeProfileStore.h"
#include "vocamint/D482Data.h"
#include "vocamint/ui/VomakDlg.h"
#include "vocamint/PhraseGrid.h"
#include "vocamintui/SilentAudio.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace optimize_rules_dlg_test {

using Dlg = COptimizeRulesDlg;

// Control ids of one cut line (check box, threshold list, reduction edit and its spin), so the
// same checks can run on the top and the end line. The name only labels failures.
struct CutIds {
    const char* name;
    int box;
    int list;
    int edit;
    int spin;
};
constexpr CutIds kTopCutIds{"top", Dlg::kIdcTopCut, Dlg::kIdcTopThreshold, Dlg::kIdcTopReduction,
                            Dlg::kIdcTopSpin};
constexpr CutIds kEndCutIds{"end", Dlg::kIdcEndCut, Dlg::kIdcEndThreshold, Dlg::kIdcEndReduction,
                            Dlg::kIdcEndSpin};

// Serializes a chain so that two chains can be compared by kind, switch, threshold and percentage
// instead of by address. A null chain gives an empty vector. The const_cast is there because
// phrases hand out const chains while WriteRecord is called on a non-const one.
std::vector<std::uint8_t> RulesRecordsOf(const COptimizer* chain)
{
    std::array<std::uint8_t, CPhrase::kRecordBufferSize> buffer{};
    if (chain == nullptr)
        return {};
    const int written = const_cast<COptimizer*>(chain)->WriteRecord(buffer);
    return {buffer.begin(), buffer.begin() + written};
}

// The chain built here is a temporary that lives until the end of the return statement, long
// enough for its bytes to be copied out.
std::vector<std::uint8_t> RulesRecordsOf(const OptimizeRules& rules)
{
    return RulesRecordsOf(BuildOptimizerChain(rules).get());
}

// The person's keys: characters as typed, '\b' as Backspace.
void TypeInto(QWidget& widget, const std::string& keys)
{
    // Each character travels as the text of a key press with an unknown key code, so the edit sees
    // only what was typed; Backspace has a key code and no text. Only presses are sent, no
    // releases.
    for (char ch : keys) {
        const bool back = ch == '\b';
        QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backspace : Qt::Key_unknown, Qt::NoModifier,
                        back ? QString() : QString(QChar(ch)));
        QApplication::sendEvent(&widget, &press);
    }
}

void LeaveEdit(QWidget& edit)
{
    // The focus-out event is sent straight to the edit, so its handling of being left runs even
    // though no window is shown or active.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &out);
}

// Gives each test its own document and a pane on it, with helpers that fetch the controls of a cut
// line by id. Nothing is shown on screen unless a test calls show().
class OptimizeRulesDlgTest : public ::testing::Test {
protected:
    void SetUp() override { SetPostHook({}); }
    // Drained here because TearDown runs before the members are destroyed, so a posted call that
    // refers to the pane or the document still finds it alive.
    void TearDown() override { DrainPostedCalls(); }

    HEditBase& Edit(const CutIds& cut) { return *pane->GetCustom<HEditBase>(cut.edit); }
    QSpinBox& Spin(const CutIds& cut) { return *pane->GetCustom<QSpinBox>(cut.spin); }
    QComboBox& List(const CutIds& cut) { return *pane->GetCustom<QComboBox>(cut.list); }

    // Picks a threshold as the person does; false when the list lacks the text.
    bool ChooseThreshold(const CutIds& cut, const char* text)
    {
        QComboBox& list = List(cut);
        const int row = list.findText(QString::fromUtf8(text));
        if (row < 0)
            return false;
        // Setting the index in code does not raise Qt's activated signal, which is reserved for
        // choices made by the person, so the signal is emitted by hand after the row is set.
        list.setCurrentIndex(row);
        emit list.activated(row);
        return true;
    }

    // Checks one cut line as a whole: the box, the threshold text, the percentage in both edit and
    // spin, and that the three controls behind the box are enabled exactly when it is ticked. The
    // percentage text must be a number, since std::stoi reads it.
    void ExpectCutShown(const CutIds& cut, int box, const char* threshold, const char* percent)
    {
        EXPECT_EQ(pane->IsDlgButtonChecked(cut.box), box) << cut.name;
        EXPECT_EQ(pane->GetDlgItemText(cut.list), threshold) << cut.name;
        EXPECT_EQ(pane->GetDlgItemText(cut.edit), percent) << cut.name;
        EXPECT_EQ(Spin(cut).value(), std::stoi(percent)) << cut.name;
        for (int id : {cut.list, cut.edit, cut.spin})
            EXPECT_EQ(pane->IsDlgItemEnabled(id), box != 0) << cut.name << " control " << id;
    }

    CPhrase& Phrase(int index) { return *document.GetPhrase(index); }

    // Order matters: the pane is built from the document, so it is declared after it and destroyed
    // before it.
    FakeProfileStore store;
    CD482Data document;
    std::unique_ptr<Dlg> pane = std::make_unique<Dlg>(document);
};

TEST_F(OptimizeRulesDlgTest, StartsAtTheDefaultsWithTheListsTexts)
{
    EXPECT_EQ(pane->IsDlgButtonChecked(Dlg::kIdcSoundLevel), 0);
    // "Standard" stands for a threshold of 15, as the records expected by the later tests show.
    // The two lines differ only in their reduction, 80 for the top and 40 for the end.
    ExpectCutShown(kTopCutIds, 0, "Standard", "80");
    ExpectCutShown(kEndCutIds, 0, "Standard", "40");
    for (const CutIds& cut : {kTopCutIds, kEndCutIds}) {
        QStringList texts;
        for (int row = 0; row < List(cut).count(); ++row)
            texts << List(cut).itemText(row);
        EXPECT_EQ(texts, QStringList({"±5", "±10", "Standard", "±20", "±25", "±30"})) << cut.name;
        // The edit's limit counts characters, while the spin's bounds below are percentages. Text
        // may therefore go out of range while it is typed and is corrected only when the edit is
        // left.
        EXPECT_EQ(Edit(cut).maxLength(), 90);
        EXPECT_EQ(Spin(cut).minimum(), 10);
        EXPECT_EQ(Spin(cut).maximum(), 90);
    }
    EXPECT_EQ(pane->GetDlgItemText(Dlg::kIdcSoundLevelLabel), "&Sound Level Optimization");
    EXPECT_EQ(pane->GetDlgItemText(Dlg::kIdcThresholdHead), "Silence Threshold");
    EXPECT_EQ(pane->GetDlgItemText(Dlg::kIdcReductionHead), "Reduction Level");
}

struct ReductionCase {
    const char* keys; // typed over the selected text
    const char* shown;
};

TEST_F(OptimizeRulesDlgTest, ReductionEditsTakeDigitsAndComeIntoRangeWhenLeft)
{
    // In order: an emptied edit shows the level in force before it.
    const ReductionCase cases[] = {
        {"45", "45"}, {"5", "10"},  {"95", "90"}, {"4x-5", "45"}, {"090", "90"},
        {"0", "10"},  {"\b", "10"}, {"10", "10"}, {"90", "90"},   {"99999999999999999999999999", "90"},
    };
    // The levels are read back from phrase 2 below, so it has to be the current phrase before the
    // first change.
    document.SetCurrentPhrase(2);
    for (const CutIds& cut : {kTopCutIds, kEndCutIds}) {
        // Both cuts start switched off with their edits disabled; one click turns the line on for
        // all its cases.
        pane->ClickDlgButton(cut.box);
        for (const ReductionCase& c : cases) {
            // Selecting everything first makes the keys replace the old level. In "4x-5" the x and
            // the minus are dropped, leaving 45; 5 is raised to 10 and 95 lowered to 90. The lone
            // Backspace deletes the selection, and the 10 left by the case before it returns. The
            // long run of nines is too big for an int and still ends at 90.
            HEditBase& edit = Edit(cut);
            edit.selectAll();
            TypeInto(edit, c.keys);
            LeaveEdit(edit);
            EXPECT_EQ(edit.Text(), c.shown) << cut.name << " typed " << c.keys;
            EXPECT_EQ(Spin(cut).value(), std::stoi(c.shown)) << cut.name << " typed " << c.keys;
            // The phrase's chain is turned back into rules, which proves that the corrected level
            // reached the phrase and not just the controls.
            const OptimizeRules held = RulesOfChain(Phrase(2).GetChain(), {});
            EXPECT_EQ((cut.box == Dlg::kIdcTopCut ? held.topCut : held.endCut).reductionPercent,
                      std::stoi(c.shown))
                << cut.name << " typed " << c.keys;
        }
    }
}

TEST_F(OptimizeRulesDlgTest, SpinsStepByFiveWithinTheRangeAndMoveTheEdit)
{
    document.SetCurrentPhrase(0);
    pane->ClickDlgButton(Dlg::kIdcTopCut);
    pane->ClickDlgButton(Dlg::kIdcEndCut);
    struct StepCase {
        const CutIds* cut;
        int steps;
        const char* shown;
    };
    // The cases build on each other. The top goes 80, 85, 90 and then stays at 90; the end goes
    // 40, 35, then five single steps down to 10, where it stays.
    const StepCase cases[] = {
        {&kTopCutIds, 1, "85"},  {&kTopCutIds, 1, "90"},  {&kTopCutIds, 1, "90"},
        {&kEndCutIds, -1, "35"}, {&kEndCutIds, -5, "10"}, {&kEndCutIds, -1, "10"},
    };
    for (const StepCase& c : cases) {
        for (int step = 0; step < std::abs(c.steps); ++step)
            Spin(*c.cut).stepBy(c.steps > 0 ? 1 : -1);
        EXPECT_EQ(Edit(*c.cut).Text(), c.shown) << c.cut->name;
    }
    // A typed level off the five-step grid steps from where it is.
    Edit(kTopCutIds).selectAll();
    // 83 steps to 88, that is 83 + 5, and is not pulled to 85 or 90.
    TypeInto(Edit(kTopCutIds), "83");
    LeaveEdit(Edit(kTopCutIds));
    Spin(kTopCutIds).stepBy(1);
    EXPECT_EQ(Edit(kTopCutIds).Text(), "88");
    // The phrase holds the last state of both lines: top 88 after the typed level and its step,
    // end 10, and both thresholds at their starting 15.
    EXPECT_EQ(RulesRecordsOf(Phrase(0).GetChain()),
              RulesRecordsOf(OptimizeRules{false, {true, 15, 88}, {true, 15, 10}}));
}

TEST_F(OptimizeRulesDlgTest, EveryChangeOptimisesTheCurrentPhraseWithANewChainAtOnce)
{
    CPhrase& current = Phrase(4);
    // 300 silent samples, 600 that swing 72 to either side of 128, and 300 silent ones again, so a
    // cut at either end has silence to work on.
    Samples raw(300, 128);
    for (int i = 0; i < 600; ++i)
        raw.push_back(i % 2 ? 200 : 56);
    raw.resize(raw.size() + 300, 128);
    current.SetRawSamples(raw);
    // One stored record: the tag, a little-endian length of 1, and one byte for the kind. The
    // phrase thus starts with a chain of its own, which the first change has to replace.
    const auto records = std::vector<std::uint8_t>{'O', 'P', 'T', ' ', 1, 0, 0, 0, kSoundLevelKind};
    ReadOptimizerChunks(current, records);
    current.ApplyOptimizers();
    document.SetCurrentPhrase(4);

    struct ChangeCase {
        const char* what;
        std::function<bool()> change;
        OptimizeRules expected;
    };
    // Each case starts from the state left by the one before it, so they must stay in this order.
    // The expected rules list sound level, top cut and end cut, each cut as switch, threshold and
    // percentage. The comma in the click cases makes the lambda return true, while ChooseThreshold
    // reports whether the text was found.
    const ChangeCase cases[] = {
        {"sound level on",
         [&] { return pane->ClickDlgButton(Dlg::kIdcSoundLevel), true; },
         {true, {false, 15, 80}, {false, 15, 40}}},
        {"top cut on",
         [&] { return pane->ClickDlgButton(Dlg::kIdcTopCut), true; },
         {true, {true, 15, 80}, {false, 15, 40}}},
        {"top threshold ±20",
         [&] { return ChooseThreshold(kTopCutIds, "±20"); },
         {true, {true, 20, 80}, {false, 15, 40}}},
        {"end cut on",
         [&] { return pane->ClickDlgButton(Dlg::kIdcEndCut), true; },
         {true, {true, 20, 80}, {true, 15, 40}}},
        {"end threshold ±5",
         [&] { return ChooseThreshold(kEndCutIds, "±5"); },
         {true, {true, 20, 80}, {true, 5, 40}}},
        {"top cut off keeps its line's values",
         [&] { return pane->ClickDlgButton(Dlg::kIdcTopCut), true; },
         {true, {false, 20, 80}, {true, 5, 40}}},
        {"sound level off",
         [&] { return pane->ClickDlgButton(Dlg::kIdcSoundLevel), true; },
         {false, {false, 20, 80}, {true, 5, 40}}},
    };
    for (const ChangeCase& c : cases) {
        // A change that could not be made ends the test, as the later cases would compare against
        // the wrong state.
        ASSERT_TRUE(c.change()) << c.what;
        EXPECT_EQ(RulesRecordsOf(current.GetChain()), RulesRecordsOf(c.expected)) << c.what;
        EXPECT_EQ(pane->IsDlgItemEnabled(Dlg::kIdcTopThreshold), c.expected.topCut.on) << c.what;
        EXPECT_EQ(pane->IsDlgItemEnabled(Dlg::kIdcEndReduction), c.expected.endCut.on) << c.what;
        // The raw samples must survive each change, because the next optimization starts from them
        // again. Working on the previous result would cut the sound a second time.
        EXPECT_EQ(current.GetRawSamples(), raw) << c.what;
        Samples optimised = raw;
        BuildOptimizerChain(c.expected)->Optimize(optimised);
        EXPECT_EQ(current.GetFinalSamples(), optimised) << c.what;
        // The phrase keeps serialized records besides its chain, and the two have to agree after
        // each change.
        EXPECT_TRUE(std::ranges::equal(current.GetRecords(), RulesRecordsOf(c.expected))) << c.what;
        EXPECT_TRUE(document.IsModified()) << c.what;
        // The neighbouring phrase, which is not current, must get no chain.
        EXPECT_EQ(Phrase(3).GetChain(), nullptr) << c.what;
    }
    // The lists hold the sign as UTF-8 only.
    EXPECT_FALSE(ChooseThreshold(kTopCutIds, "\x81\x7D"
                                             "20"));
}

// Optimising needs no sound device: on a machine without one, a change in the pane still reaches the phrase
// opened from a file, and the announcement file saved holds the settings the pane shows.
TEST_F(OptimizeRulesDlgTest, WithoutASoundDeviceAChangeReachesTheSavedFile)
{
    // The backend is set through a plain pointer to this local, so it is set back to null before
    // the test ends.
    silent_audio::NoSoundDevice none;
    SetAudioBackend(&none);
    const QTemporaryDir folder;
    const std::string wave = QDir(folder.path()).filePath("phrase.wav").toStdString();
    const std::string saved = QDir(folder.path()).filePath("voice.D482").toStdString();
    CPhrase source;
    // 1000 silent samples come first, which gives the top cut something to remove; the 800 after
    // them swing 82 to either side of 128.
    Samples raw(1000, 128);
    for (int i = 0; i < 800; ++i)
        raw.push_back(i % 2 ? 210 : 46);
    source.SetRawSamples(raw);
    source.ApplyOptimizers();
    // The sound goes through a real wave file, so phrase 1 is filled by loading and not by
    // SetRawSamples.
    ASSERT_EQ(source.SaveWaveFile(wave), CPhrase::WaveSaveResult::Saved);
    ASSERT_TRUE(Phrase(1).LoadWaveFile(wave, false));
    Phrase(1).ApplyOptimizers();
    document.SetCurrentPhrase(1);

    pane->ClickDlgButton(Dlg::kIdcTopCut);
    ASSERT_TRUE(ChooseThreshold(kTopCutIds, "±20"));
    // What the two changes above should leave: top cut on at ±20 with its default 80 percent, and
    // the end line untouched.
    const OptimizeRules shown{false, {true, 20, 80}, {false, 15, 40}};
    EXPECT_TRUE(document.IsModified());
    ASSERT_EQ(document.SaveFile(saved), CDData::SaveResult::Saved);
    SetAudioBackend(nullptr);

    // A second document reads the file back, so the checks below depend on the saved bytes and not
    // on what the first document holds in memory.
    CD482Data reopened;
    ASSERT_TRUE(reopened.LoadFile(saved));
    EXPECT_TRUE(std::ranges::equal(reopened.GetPhrase(1)->GetRecords(), RulesRecordsOf(shown)));
    Samples optimised = raw;
    BuildOptimizerChain(shown)->Optimize(optimised);
    // Guards the next check: if the chain cut nothing, the comparison would also pass for sound
    // that had never been optimized.
    EXPECT_LT(optimised.size(), raw.size());
    EXPECT_EQ(reopened.GetPhrase(1)->GetFinalSamples(), optimised);
}

TEST_F(OptimizeRulesDlgTest, SavedSettingsAndStoredChainsAreShownWithoutApplying)
{
    // 17 is not a threshold in the list and 95 is above the top of the range, so both top values
    // fall back to the defaults, Standard and 80. The end line's 25 and 55 are valid and are taken
    // as stored, although that cut is off.
    for (const auto& [entry, value] : std::vector<std::pair<const char*, const char*>>{{"SoundLevel", "1"},
                                                                                       {"TopCut", "1"},
                                                                                       {"TopLevel", "17"},
                                                                                       {"TopRec", "95"},
                                                                                       {"EndCut", "0"},
                                                                                       {"EndLevel", "25"},
                                                                                       {"EndRec", "55"}})
        store.values[{"Vomak", entry}] = value;
    // Copied before loading, to show that reading the settings writes nothing back, not even the
    // two values that were replaced.
    const auto saved = store.values;
    pane->LoadSettings();
    EXPECT_EQ(pane->IsDlgButtonChecked(Dlg::kIdcSoundLevel), 1);
    ExpectCutShown(kTopCutIds, 1, "Standard", "80");
    ExpectCutShown(kEndCutIds, 0, "±25", "55");
    EXPECT_EQ(store.values, saved);
    EXPECT_EQ(Phrase(0).GetChain(), nullptr);

    // A stored top cut whose threshold the list lacks leaves the list as it is.
    CPhrase stored;
    // Two records with four bytes of content each: kind, switch, threshold and percentage. The top
    // cut is on with 7 and 35, the end cut on with 10 and 60.
    const std::vector<std::uint8_t> records = {'O', 'P', 'T', ' ', 4, 0, 0, 0, kTopCutKind, 1, 7,  35,
                                               'O', 'P', 'T', ' ', 4, 0, 0, 0, kEndCutKind, 1, 10, 60};
    ReadOptimizerChunks(stored, records);
    pane->ShowChain(stored.GetChain());
    EXPECT_EQ(pane->IsDlgButtonChecked(Dlg::kIdcSoundLevel), 0);
    ExpectCutShown(kTopCutIds, 1, "Standard", "35");
    ExpectCutShown(kEndCutIds, 1, "±10", "60");
    EXPECT_EQ(Phrase(0).GetChain(), nullptr);

    // A phrase without a chain clears the boxes, while thresholds and percentages keep what was
    // shown last.
    pane->ShowChain(nullptr);
    ExpectCutShown(kTopCutIds, 0, "Standard", "35");
    ExpectCutShown(kEndCutIds, 0, "±10", "60");

    pane->ResetToDefaults();
    // ExpectCutShown also checks which controls are enabled, so the enabled states are brought up
    // to date after the reset.
    pane->UpdateEnables();
    ExpectCutShown(kTopCutIds, 0, "Standard", "80");
    ExpectCutShown(kEndCutIds, 0, "Standard", "40");
}

TEST_F(OptimizeRulesDlgTest, ATypedLevelSurvivesARefreshAndADroppedListIsSeen)
{
    // This test needs true focus changes: Qt gives a widget focus events only while its window is
    // active, so the pane is shown and activated first.
    pane->show();
    QApplication::setActiveWindow(pane.get());
    document.SetCurrentPhrase(1);
    pane->ClickDlgButton(Dlg::kIdcTopCut);
    HEditBase& edit = Edit(kTopCutIds);
    edit.setFocus();
    edit.selectAll();
    TypeInto(edit, "65");

    // The view refreshes (a phrase plays) while the person types.
    pane->ShowChain(BuildOptimizerChain({false, {true, 30, 20}, {}}).get());
    // The chain shown says 20, but the edit being typed in keeps its 65; the threshold list, which
    // has no focus, follows the chain to ±30.
    EXPECT_EQ(edit.Text(), "65");
    EXPECT_EQ(pane->GetDlgItemText(Dlg::kIdcTopThreshold), "±30");

    QComboBox& list = List(kTopCutIds);
    // Moving the focus to the list leaves the edit, which applies the typed 65 together with the
    // refreshed threshold of 30.
    list.setFocus();
    EXPECT_EQ(edit.Text(), "65");
    EXPECT_EQ(RulesRecordsOf(Phrase(1).GetChain()), RulesRecordsOf(OptimizeRules{false, {true, 30, 65}, {}}));

    EXPECT_FALSE(pane->IsComboDropped());
    list.showPopup();
    EXPECT_TRUE(pane->IsComboDropped());
    list.hidePopup();
    EXPECT_FALSE(pane->IsComboDropped());
}

TEST(VomakDlgRules, ThePaneFollowsTheDocumentAndGivesPlayedPhrasesItsChain)
{
    SetPostHook({});
    FakeProfileStore store;
    // The settings go into the store before the dialog is built, because its pane already shows
    // them once construction is done.
    store.values[{"Vomak", "SoundLevel"}] = "1";
    store.values[{"Vomak", "TopCut"}] = "1";
    CVomakDlg dialog;
    COptimizeRulesDlg& rules = dialog.Rules();
    EXPECT_EQ(rules.IsDlgButtonChecked(Dlg::kIdcSoundLevel), 1);
    EXPECT_EQ(rules.IsDlgButtonChecked(Dlg::kIdcTopCut), 1);

    // Played, a phrase (not the current one) takes the pane's chain and is optimised by it.
    CPhrase& played = *dialog.Document().GetPhrase(2);
    Samples raw(1000, 128);
    for (int i = 0; i < 800; ++i)
        raw.push_back(i % 2 ? 200 : 56);
    played.SetRawSamples(raw);
    played.ApplyOptimizers();
    const QTemporaryDir folder;
    ASSERT_EQ(played.SaveWaveFile(QDir(folder.path()).filePath("two.wav").toStdString()),
              CPhrase::WaveSaveResult::Saved);
    silent_audio::SilentBackend backend;
    SetAudioBackend(&backend);
    EXPECT_TRUE(dialog.RunPhraseButton(2, kPhraseColPlay));
    // Playback is stopped while the backend it runs on is still set; the backend is a local and is
    // removed right after.
    played.StopPlayback();
    SetAudioBackend(nullptr);
    EXPECT_EQ(RulesRecordsOf(played.GetChain()), RulesRecordsOf(OptimizeRules{true, {true, 15, 80}, {}}));
    EXPECT_TRUE(std::ranges::equal(played.GetRecords(), RulesRecordsOf(played.GetChain())));
    Samples optimised = raw;
    BuildOptimizerChain({true, {true, 15, 80}, {}})->Optimize(optimised);
    // Makes sure this chain really shortens the sound, so that the equality below proves the
    // played phrase was optimized.
    EXPECT_LT(optimised.size(), raw.size());
    EXPECT_EQ(played.GetFinalSamples(), optimised);
    EXPECT_EQ(dialog.Document().GetPhrase(0)->GetChain(), nullptr);

    // A present current phrase shows its chain.
    CPhrase& stored = *dialog.Document().GetPhrase(5);
    Samples loud;
    for (int i = 0; i < 200; ++i)
        loud.push_back(i % 2 ? 200 : 56);
    stored.SetRawSamples(loud);
    // This chain differs from the pane's in all its switches: sound level and top cut off, end cut
    // on with 45 percent.
    stored.SetChainAndRecords(BuildOptimizerChain({false, {false, 15, 80}, {true, 25, 45}}));
    stored.ApplyOptimizers();
    // The address is kept on purpose. A new chain with equal contents would pass a comparison of
    // records, but not this one.
    const COptimizer* storedChain = stored.GetChain();
    // Grid rows run one ahead of phrase indexes, so row 6 selects phrase 5. The posted calls are
    // run before the pane is checked.
    dialog.Grid().SetRow(5 + 1);
    DrainPostedCalls();
    EXPECT_EQ(stored.GetChain(), storedChain) << "showing a chain gives the phrase none";
    EXPECT_EQ(rules.IsDlgButtonChecked(Dlg::kIdcSoundLevel), 0);
    EXPECT_EQ(rules.IsDlgButtonChecked(Dlg::kIdcEndCut), 1);
    EXPECT_EQ(rules.GetDlgItemText(Dlg::kIdcEndReduction), "45");

    // New brings the saved settings back.
    dialog.Document().SetModified(false);
    // The pane goes back to the stored settings, not to the phrase shown last: sound level on
    // again, end cut off, and its reduction at 40 instead of 45.
    dialog.OnNew();
    DrainPostedCalls();
    EXPECT_EQ(rules.IsDlgButtonChecked(Dlg::kIdcSoundLevel), 1);
    EXPECT_EQ(rules.IsDlgButtonChecked(Dlg::kIdcEndCut), 0);
    EXPECT_EQ(rules.GetDlgItemText(Dlg::kIdcEndReduction), "40");
}

} // namespace optimize_rules_dlg_test
