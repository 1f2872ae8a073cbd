// Every control of every window of the three programs, in its shown and active window, driven with real
// keys and mouse against one table of expectations: what a person may count on of any combo box, edit and
// control (the defaults), and per window only what that window does otherwise, each with its reason. The
// windows are the window tour's (tools/grab): a stop of the tour without a row here fails, so a new window
// joins the sweep with its row.
//
// In the tour's own windows: every enabled combo box takes a choice made with the mouse from its open list,
// by opening the list and pressing Return, with Up or Down on the closed box and, where it is editable, by
// typing, and shows it; every edit stores the same for a text typed and for the text pasted, and a paste
// that typing would cut (too long, or a number with a letter) changes nothing, but in a tag; F1 on every
// control opens its window's topic; Return on a combo does what the window's rule says. A window that opens
// on an image is run again on its own: what it shows at OK is what it shows when opened again; and a page of
// a menu command, cancelled after the same choices, leaves the document as it was. A window that does not
// open and a control that takes no focus fail the check, unless the row declares it an exception. A popup
// picker a window opens from a cell answers F1 under the group its owner gives it.

#include "WindowTour.h"

#include "app/ui/FileConfigDlg.h"
#include "help/HelpTopicTable.h"
#include "platform/ui/ContextHelp.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/EditText.h"
#include "platform/ui/HEditBase.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "share/ui/HPainBaseDlg.h"
#include "share/ui/PopupDlg.h"
#include "support/ActiveWindow.h"
#include "support/ComboChoice.h"
#include "support/GridSweep.h"
#include "support/TabPages.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace control_sweep_test {

using combo_choice::FocusBox;
using combo_choice::ListOpen;

// What the sweep tries on every control the tour shows.
enum class Check {
    MouseChoice,       // a click on the box, a click on an entry of its list: the box shows it
    ReturnChoice,      // Alt+Down, Down or Up to an entry, Return: the box shows it
    StepChoice,        // Up or Down on the closed box: it shows the entry before or after
    TypedChoice,       // typed into an editable box: it shows the text
    PasteIsTyping,     // a pasted sample shows what typing it shows; a paste typing cuts changes nothing
    F1OpensTopic,      // F1 on a control opens its window's topic
    ReturnOnCombo,     // Return on a combo does what the window's rule says
    ReturnOnEdit,      // Return in an edit presses nothing, unless the control's rule says otherwise
    OkStoresWhatShows, // the window opened again after OK shows what it showed at OK
    CancelKeepsImage,  // Cancel after choices and typing leaves every byte of the document
    Reached,           // a control enabled as the window opens is enabled for one check it meets at least
};

const char* NameOf(Check check)
{
    switch (check) {
    case Check::MouseChoice:
        return "MouseChoice";
    case Check::ReturnChoice:
        return "ReturnChoice";
    case Check::StepChoice:
        return "StepChoice";
    case Check::TypedChoice:
        return "TypedChoice";
    case Check::PasteIsTyping:
        return "PasteIsTyping";
    case Check::F1OpensTopic:
        return "F1OpensTopic";
    case Check::ReturnOnCombo:
        return "ReturnOnCombo";
    case Check::ReturnOnEdit:
        return "ReturnOnEdit";
    case Check::OkStoresWhatShows:
        return "OkStoresWhatShows";
    case Check::CancelKeepsImage:
        return "CancelKeepsImage";
    case Check::Reached:
        return "Reached";
    }
    return "?";
}

// What Return on a combo box does.
enum class ReturnRule {
    OpensList,      // the box's list opens; the window stays
    Nothing,        // nothing happens: the list stays closed and the window open
    PressesDefault, // the window's default button is pressed: the window ends
};

// Where F1 goes.
enum class HelpRule {
    WindowsTopic, // the focused control's topic where the help has one, else its window's form topic
    Skipped,      // the window answers F1 its own way (see the row's reason); checked in its own tests
};

// A control, a run of controls, or every control of a form (control 0), that the window's rules take out of
// a set of checks. A control out of OkStoresWhatShows is not chosen or typed in the runs that end with OK.
struct Exception {
    int form; // the control pane's dialog id; 0: any pane of the stop
    int control;
    std::set<Check> checks;
    const char* why;
    int through = 0; // the last control of a run of ids; 0: the control alone
};

// The checks of a choice in a box's list.
const std::set<Check> kListChoices = {Check::MouseChoice, Check::ReturnChoice, Check::StepChoice};

struct SweptStop {
    const char* stop;
    ReturnRule enter = ReturnRule::OpensList;
    HelpRule help = HelpRule::WindowsTopic;
    const char* why = nullptr; // for a rule other than the default
    std::vector<Exception> exceptions = {};
    int helpForm = 0; // the form whose topics F1 opens where it is not that of the control's own window
    std::map<int, ReturnRule> enterOfForm = {};    // a pane of the window whose Return rule is its own
    std::vector<int> messages = {};                // messages the person's typing meets, answered OK
    std::map<int, ReturnRule> enterOfControl = {}; // a combo or edit whose Return rule is its own
};

void PrintTo(const SweptStop& row, std::ostream* out)
{
    *out << row.stop;
}

// What is typed and pasted: a text with letters, signs and a point, of which a text field keeps some; a
// number field, which refuses a pasted text with letters as a whole, gets a plain number. Pasted besides:
// the sample with a line break, which presses no key; a number with a letter in it; and a sample longer
// than the field takes. A paste typing would cut changes nothing (a number is never cut down to other
// digits), but in a tag, which keeps what typing keeps.
constexpr const char* kTextSample = "x!y?z.w";
constexpr const char* kNumberSample = "12";
constexpr const char* kNumberWithALetter = "3x4";
constexpr const char* kLongNumber = "3456789012";

const char* const kReturnGivesThePassword = "Return in the password field presses OK, the default button";

const char* const kNoPriorityChannel =
    "PRI-1 and PRI-2 need a priority channel, which the tour's radio has none of: the choice is refused with "
    "\"No Priority CH!\" and the box goes back";

// The channel detail's tone edits: the sweep's TRAX choice gives the channel DCS tones, and Return in a tone
// edit that holds a tone opens the sub-audio picker.
const Exception kToneEditOpensItsPicker = {
    143,
    1030,
    {Check::ReturnOnEdit},
    "Return in a tone edit holding a tone opens the sub-audio picker, as a double click does (the channel "
    "detail's own tests)",
    1031};

const char* const kVoteTakesTheScanControls = "the sweep's choices leave Scan Type at Vote, which takes Talk "
                                              "Back, Revert CH and the PRI and group scan "
                                              "boxes out of use";

const char* const kBasicSetupType =
    "the menu command opens the Basic page under the tour's setup type; the Expert page runs on the image "
    "on its own";

const std::vector<SweptStop>& Stops()
{
    static const std::vector<SweptStop> stops = {
        {"ViewSetup"},
        {"Hardware"},
        {"Option"},
        {"PowerSaving"},
        {"FrontPanel"},
        {"KeyFunction"},
        {"KeyFunctionM"},
        {"Emergency",
         ReturnRule::OpensList,
         HelpRule::WindowsTopic,
         nullptr,
         {{359, 2101, kListChoices, kNoPriorityChannel, 2102}}},
        {"Password",
         ReturnRule::OpensList,
         HelpRule::WindowsTopic,
         nullptr,
         {{362,
           2101,
           {Check::OkStoresWhatShows},
           "with the programming password on, OK wants six hexadecimal digits in it and is refused naming "
           "the "
           "field"}}},
        {"DirectCH"},
        {"MobileDSub"},
        {"Miscellaneous",
         ReturnRule::OpensList,
         HelpRule::WindowsTopic,
         nullptr,
         {{611, 2101, kListChoices,
           "a power-on condition whose channel the tour's radio lacks (a priority channel, a first group "
           "with members) falls back to \"Backup\""}}},
        {"ChAnnouncement"},
        {"Marketing"},
        {"VoteMenu"},
        {"LtrCommon"},
        {"UniversalIdList"},
        {"DtmfDialing"},
        {"DtmfAni"},
        {"DtmfPage",
         ReturnRule::OpensList,
         HelpRule::WindowsTopic,
         nullptr,
         {{402,
           2301,
           {Check::OkStoresWhatShows},
           "a page code is three digits, or OK is refused naming the field",
           2310}}},
        {"TwoToneSetting",
         ReturnRule::OpensList,
         HelpRule::WindowsTopic,
         nullptr,
         {{403,
           2303,
           {Check::ReturnOnEdit},
           "Return in a tone edit opens the standard tone picker, as a double click does (the page's own "
           "tests)",
           2318}}},
        {"TwoToneSystem",
         ReturnRule::OpensList,
         HelpRule::WindowsTopic,
         "the buttons answer F1 with the 2-Tone System editor's topics",
         {},
         404},
        {"FiveToneCommon"},
        {"FiveToneTable"},
        {"FiveToneSystem",
         ReturnRule::OpensList,
         HelpRule::WindowsTopic,
         "the buttons answer F1 with the 5-Tone System editor's topics",
         {},
         406},
        {"FiveToneStatus"},
        {"Mdc1200CommonExpert",
         ReturnRule::OpensList,
         HelpRule::WindowsTopic,
         nullptr,
         {{0, 0, {Check::CancelKeepsImage}, kBasicSetupType}}},
        {"Mdc1200Basic",
         ReturnRule::OpensList,
         HelpRule::WindowsTopic,
         nullptr,
         {{620,
           2107,
           {Check::Reached},
           "Alert Repeat Time is in use only while Alert Mode repeats, which the sweep's choices there end "
           "without"}}},
        {"MDC1200System"},
        {"MDC1200Call"},
        {"SelectableTone"},
        {"ScanSetting",
         ReturnRule::OpensList,
         HelpRule::WindowsTopic,
         nullptr,
         {{0, 0, {Check::CancelKeepsImage}, kBasicSetupType}}},
        {"ScanSettingBasic",
         ReturnRule::OpensList,
         HelpRule::WindowsTopic,
         nullptr,
         {
             {631, 2104, kListChoices, kNoPriorityChannel},
             {632, 2103, kListChoices, kNoPriorityChannel},
             {631, 2104, {Check::Reached}, kVoteTakesTheScanControls},
             {631, 2203, {Check::Reached}, kVoteTakesTheScanControls},
             {631, 2207, {Check::Reached}, kVoteTakesTheScanControls, 2209},
         }},
        {"ZoneAllocation"},
        {"FileData",
         ReturnRule::PressesDefault,
         HelpRule::WindowsTopic,
         "Jump's only combo is its block list; Return there presses OK, the jump",
         {{604,
           2301,
           {Check::OkStoresWhatShows},
           "the page number picks the part of the image the view shows"}}},
        {"ChannelInformation",
         ReturnRule::OpensList,
         HelpRule::WindowsTopic,
         nullptr,
         {{143,
           1021,
           {Check::OkStoresWhatShows},
           "List No. picks the channel the window shows, opened again on its own"},
          kToneEditOpensItsPicker}},
        {"ChSetupAni"},
        {"ChSetupAniLtr"},
        {"ChSetupTot"},
        {"Mdc1200AniSetting"},
        {"PassInput",
         ReturnRule::OpensList,
         HelpRule::WindowsTopic,
         kReturnGivesThePassword,
         {},
         0,
         {},
         {},
         {{2301, ReturnRule::PressesDefault}}},
        {"PassInput2",
         ReturnRule::OpensList,
         HelpRule::WindowsTopic,
         kReturnGivesThePassword,
         {},
         0,
         {},
         {},
         {{2301, ReturnRule::PressesDefault}}},
        {"Popup"},
        {"UploadDownload"},
        {"FileConfig",
         ReturnRule::OpensList,
         HelpRule::WindowsTopic,
         "Return presses nothing but OK: on the baud rate list it opens the list, as on every settings "
         "page's "
         "list; in the port box, where a device is typed, it does nothing",
         {},
         0,
         {},
         {},
         {{kIdcConfigPort, ReturnRule::Nothing}}},
        {"FileLanguage"},
        {"About"},
        {"MainWindow",
         ReturnRule::OpensList,
         HelpRule::WindowsTopic,
         "the zone information pane gives Return the dialog's own path, which presses nothing and opens no "
         "list; "
         "12 is no frequency of the radio's band, which the channel detail says",
         {kToneEditOpensItsPicker},
         0,
         {{637, ReturnRule::Nothing}},
         {109}},
        {"NewFile"},
        {"ItemVisible"},
        {"FileConvert"},
        {"AlignmentMenu", ReturnRule::Nothing, HelpRule::WindowsTopic,
         "Return on the combo does not end the window; only OK with the focus on it does"},
        {"AlignmentGenerator", ReturnRule::Nothing, HelpRule::WindowsTopic,
         "Return on the combo does not end the window; only OK with the focus on it does"},
        {"AlignmentSqlMeasuring"},
        {"AlignmentSqlResult"},
        {"AlignmentBatteryConfirmation"},
        {"AlignmentAutoTuning"},
        {"AlignmentAutoTuneResult"},
        {"Alignment_VCO_RXVCO"},
        {"Alignment_VCO_TXVCO"},
        {"Alignment_RX_RXTune"},
        {"Alignment_TXPower_TXPwrH"},
        {"Alignment_TXPower_TXPwrL3"},
        {"Alignment_TXPower_TXPwrL2"},
        {"Alignment_TXPower_TXPwrL1"},
        {"Alignment_Modulation_MaxDevW"},
        {"Alignment_Modulation_MaxDevN"},
        {"Alignment_Modulation_ModBalW"},
        {"Alignment_Modulation_ModBalN"},
        {"Alignment_SubAudio_CTCDevW"},
        {"Alignment_SubAudio_CTCDevN"},
        {"Alignment_SubAudio_DCSDevW"},
        {"Alignment_SubAudio_DCSDevN"},
        {"Alignment_RX_SQL"},
        {"Alignment_OtherItems_Battery"},
        {"Alignment_OtherItems_Frequency"},
        {"Alignment_OtherItems_SeqTone"},
        {"Alignment_OtherItems_DTMF"},
        {"Alignment_OtherItems_VOXONLevel"},
        {"Alignment_OtherItems_ExtAFOut"},
        {"Alignment_OtherItems_TXMSK"},
        {"Alignment_OtherItems_LTRDev"},
        {"AlignmentGenerator_2", ReturnRule::Nothing, HelpRule::WindowsTopic,
         "Return on the combo does not end the window; only OK with the focus on it does"},
        {"Brelm", ReturnRule::Nothing, HelpRule::WindowsTopic, "Enter and Esc do nothing in Brelm's window"},
        {"BrelmConnectType", ReturnRule::PressesDefault, HelpRule::WindowsTopic, "Return presses OK"},
        {"BrelmPassword",
         ReturnRule::OpensList,
         HelpRule::WindowsTopic,
         kReturnGivesThePassword,
         {},
         0,
         {},
         {},
         {{1006, ReturnRule::PressesDefault}}},
        {"BrelmWriting"},
        {"Vocamint", ReturnRule::OpensList, HelpRule::Skipped,
         "F1 opens Vocamint's own help page, not a topic of RD482's help (its own tests check it)"},
        {"VocamintAbout"},
    };
    return stops;
}

bool Excepted(const SweptStop& row, int form, int control, Check check)
{
    return std::ranges::any_of(row.exceptions, [&](const Exception& e) {
        return e.checks.contains(check) && (e.form == 0 || e.form == form) &&
               (e.control == 0 || e.control == control || (control > e.control && control <= e.through));
    });
}

// One control of a window: the pane that addresses it, its id and its widget.
struct Control {
    ControlPane* pane;
    int id;
    QWidget* widget;
    int Form() const { return pane->DialogId(); }
};

std::string Describe(const Control& control)
{
    return "form " + std::to_string(control.Form()) + ", control " + std::to_string(control.id);
}

// Whether the controls listed are those a person reaches now, or the disabled ones too.
enum class Listed { Enabled, DisabledToo };

// The controls of the window that are shown (and enabled), in the order of their tables.
std::vector<Control> ShownControls(QWidget& window, Listed listed = Listed::Enabled)
{
    std::vector<Control> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        ControlPane* pane = nullptr;
        for (QWidget* parent = widget->parentWidget(); parent != nullptr && pane == nullptr;
             parent = parent->parentWidget())
            pane = dynamic_cast<ControlPane*>(parent);
        const int id = pane != nullptr ? pane->ControlIdOf(widget) : 0;
        if (id > 0 && pane->GetWidget(id) == widget && widget->isVisible() &&
            (listed == Listed::DisabledToo || widget->isEnabled()))
            controls.push_back({pane, id, widget});
    }
    return controls;
}

template <typename Widget>
std::vector<std::pair<Control, Widget*>> ShownOf(QWidget& window, Listed listed = Listed::Enabled)
{
    std::vector<std::pair<Control, Widget*>> found;
    for (const Control& control : ShownControls(window, listed))
        if (auto* widget = qobject_cast<Widget*>(control.widget))
            found.emplace_back(control, widget);
    return found;
}

// The entry a method aims at, a share of the way down the list: another than the one shown wherever the
// list has another, and away from the list's ends where it can be.
int OtherEntry(const QComboBox& combo, int share)
{
    const int count = combo.count();
    if (count < 2)
        return count - 1;
    const int target = count * share / 4;
    return target != combo.currentIndex() ? target : (target + 1) % count;
}

void ExpectShows(const QComboBox& combo, const std::string& text)
{
    EXPECT_EQ(combo.currentText().toStdString(), text) << "the box does not show the choice";
}

enum class Method { Mouse, Return, Step, Typed };

constexpr Check kCheckOf[] = {Check::MouseChoice, Check::ReturnChoice, Check::StepChoice, Check::TypedChoice};

// A choice in the box by the method; false when the box offers nothing to choose that way.
bool Choose(QComboBox& combo, Method method)
{
    switch (method) {
    case Method::Mouse: {
        combo_choice::ClickToOpen(combo);
        if (!ListOpen(combo)) {
            ADD_FAILURE() << "a click on the box opened no list";
            return true;
        }
        const int target = OtherEntry(combo, 2);
        const std::string text = combo.itemText(target).toStdString();
        combo_choice::ClickListEntry(combo, target);
        EXPECT_FALSE(ListOpen(combo)) << "the list stayed open after the click on an entry";
        ExpectShows(combo, text);
        return true;
    }
    case Method::Return: {
        if (combo.count() == 0)
            return false;
        // The list may be built again as it opens: the entry is read from the list the person sees.
        FocusBox(combo);
        PressKeyOnFocus(Qt::Key_Down, Qt::AltModifier);
        if (!ListOpen(combo)) {
            ADD_FAILURE() << "Alt+Down opened no list";
            return true;
        }
        const int target = OtherEntry(combo, 1);
        const std::string text = combo.itemText(target).toStdString();
        combo_choice::CloseList(combo);
        combo_choice::ChooseWithReturn(combo, target);
        ExpectShows(combo, text);
        return true;
    }
    case Method::Step: {
        // The box may list its entries again as the focus arrives: the step is read from the list it shows.
        FocusBox(combo);
        if (combo.count() < 2)
            return false;
        const int shown = combo.currentIndex();
        const bool down = shown + 1 < combo.count();
        const int target = down ? shown + 1 : shown - 1;
        const std::string text = combo.itemText(target).toStdString();
        combo_choice::StepClosedBox(combo, down ? Qt::Key_Down : Qt::Key_Up);
        ExpectShows(combo, text);
        return true;
    }
    case Method::Typed: {
        if (combo.lineEdit() == nullptr || combo.count() == 0)
            return false;
        FocusBox(combo);
        const std::string text = combo.itemText(OtherEntry(combo, 3)).toStdString();
        combo_choice::TypeIntoBox(combo, text);
        ExpectShows(combo, text);
        return true;
    }
    }
    return false;
}

// What every combo box and edit of the window shows, by form and control.
using Shown = std::map<std::pair<int, int>, std::string>;

void AddShown(QWidget& window, Shown& shown)
{
    for (const auto& [control, combo] : ShownOf<QComboBox>(window))
        shown[{control.Form(), control.id}] = combo->currentText().toStdString();
    for (const auto& [control, edit] : ShownOf<QLineEdit>(window))
        shown[{control.Form(), control.id}] = edit->text().toStdString();
}

// The focus given to the control as by Tab; a control that does not take it fails the check.
bool FocusOn(QWidget& widget)
{
    widget.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && (focus == &widget || widget.isAncestorOf(focus)))
        return true;
    ADD_FAILURE() << "the control takes no focus";
    return false;
}

// Typed over the edit's text, then the field left with Tab; what it shows then.
std::string TypeAndLeave(QLineEdit& edit, const std::string& text)
{
    if (!FocusOn(edit))
        return {};
    edit.selectAll();
    TypeOnFocus(text);
    PressKeyOnFocus(Qt::Key_Tab);
    return edit.text().toStdString();
}

// Pasted over the edit's whole text with Ctrl+V; the field keeps the focus.
void PasteOver(QLineEdit& edit, const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    if (!FocusOn(edit))
        return;
    edit.selectAll();
    PressKeyOnFocus(Qt::Key_V, Qt::ControlModifier);
}

std::string PasteAndLeave(QLineEdit& edit, const std::string& text)
{
    PasteOver(edit, text);
    PressKeyOnFocus(Qt::Key_Tab);
    return edit.text().toStdString();
}

// Whether the field keeps letters, found by typing the text sample into it.
bool TakesText(QLineEdit& edit)
{
    const std::string kept = TypeAndLeave(edit, kTextSample);
    return std::ranges::any_of(kept, [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); });
}

const char* SampleFor(QLineEdit& edit)
{
    return TakesText(edit) ? kTextSample : kNumberSample;
}

// The text repeated to one character more than the field lets a person type.
std::string LongerThanTheField(const QLineEdit& edit, const std::string& text)
{
    const auto length = static_cast<std::size_t>(EditTypingLimit(edit)) + 1;
    std::string longer;
    while (longer.size() < length)
        longer += text;
    return longer.substr(0, length);
}

// The field shows the same once left for each sample typed and pasted; a paste typing would cut changes
// nothing, or in a tag gives what typing gives.
void CheckPastes(QLineEdit& edit)
{
    const bool keepsWhatTypingKeeps = dynamic_cast<HEditNVTag*>(&edit) != nullptr;
    // First over the text the window loaded, which may be wider than typing allows.
    if (!keepsWhatTypingKeeps && FocusOn(edit)) {
        const QString loaded = edit.text();
        const std::string tooLong = LongerThanTheField(edit, kLongNumber);
        PasteOver(edit, tooLong);
        EXPECT_EQ(edit.text(), loaded) << "pasted \"" << tooLong << "\" over the loaded text";
    }
    const bool text = TakesText(edit);
    const std::string sample = text ? kTextSample : kNumberSample;
    const std::string tooLong = LongerThanTheField(edit, text ? kTextSample : kLongNumber);
    const std::string typedTooLong = TypeAndLeave(edit, tooLong);
    const std::string typed = TypeAndLeave(edit, sample);
    EXPECT_EQ(PasteAndLeave(edit, sample), typed) << "pasted \"" << sample << "\"";
    EXPECT_EQ(PasteAndLeave(edit, sample + "\n"), typed) << "pasted \"" << sample << "\" with a line break";
    if (!text) {
        EXPECT_EQ(PasteAndLeave(edit, kNumberWithALetter), typed)
            << "pasted \"" << kNumberWithALetter << "\", which typing cuts to other digits";
    }
    EXPECT_EQ(PasteAndLeave(edit, tooLong), keepsWhatTypingKeeps ? typedTooLong : typed)
        << "pasted \"" << tooLong << "\", longer than the field takes";
}

// A control a person cannot focus, by its kind: a text, a frame of other controls, a gauge.
bool ShowsOnly(const QWidget& widget)
{
    return widget.focusPolicy() == Qt::NoFocus && (qobject_cast<const QLabel*>(&widget) != nullptr ||
                                                   qobject_cast<const QGroupBox*>(&widget) != nullptr ||
                                                   qobject_cast<const QProgressBar*>(&widget) != nullptr ||
                                                   qobject_cast<const QStackedWidget*>(&widget) != nullptr);
}

// The form whose topics F1 on the widget opens: its dialog's or its pane's.
int OwnerForm(const QWidget& widget)
{
    for (const QWidget* parent = &widget; parent != nullptr; parent = parent->parentWidget()) {
        if (const auto* dialog = dynamic_cast<const TableDialog*>(parent))
            return dialog->HelpForm();
        if (const auto* pane = dynamic_cast<const HPainBaseDlg*>(parent))
            return pane->TemplateId();
    }
    return 0;
}

// The checks of one window of the tour, in its shown and active window.
class WindowSweep {
public:
    WindowSweep(const SweptStop& row, const std::string& name, QWidget& window)
        : row_(row), name_(name), window_(window)
    {
    }

    void Run()
    {
        ASSERT_TRUE(ShowActive(window_)) << name_;
        // A control that a choice in an earlier box disabled may be enabled again by the time its turn comes.
        constexpr Listed kAll = Listed::DisabledToo;
        const std::vector<Control> reachable = ShownControls(window_);
        for (const Method method : {Method::Mouse, Method::Return, Method::Step, Method::Typed})
            for (const auto& [control, combo] : ShownOf<QComboBox>(window_, kAll))
                Try(control, kCheckOf[static_cast<int>(method)], [&] { Choose(*combo, method); });
        for (const auto& [control, edit] : ShownOf<QLineEdit>(window_, kAll))
            if (!edit->isReadOnly())
                Try(control, Check::PasteIsTyping, [&] { CheckPastes(*edit); });
        if (row_.help != HelpRule::Skipped)
            for (const Control& control : ShownControls(window_, kAll))
                Try(control, Check::F1OpensTopic, [&] { PressF1(control); });
        for (const auto& [control, combo] : ShownOf<QComboBox>(window_, kAll))
            if (window_.isVisible())
                Try(control, Check::ReturnOnCombo, [&] { PressReturn(*combo, control); });
        for (const auto& [control, edit] : ShownOf<QLineEdit>(window_, kAll))
            if (window_.isVisible() && !edit->isReadOnly())
                Try(control, Check::ReturnOnEdit, [&] { PressReturn(*edit, control); });
        ExpectEachTried(reachable);
    }

private:
    // A control the window's rules disable or hide by the time of a check (after a choice in another box)
    // is left out of that check; one left out of every check it meets fails.
    void Try(const Control& control, Check check, const std::function<void()>& body)
    {
        if (Excepted(row_, control.Form(), control.id, check))
            return;
        met_.insert(control.widget);
        if (!control.widget->isVisible() || !control.widget->isEnabled())
            return;
        tried_.insert(control.widget);
        SCOPED_TRACE(name_ + ": " + Describe(control) + ": " + NameOf(check));
        body();
        if (auto* combo = qobject_cast<QComboBox*>(control.widget); combo != nullptr && ListOpen(*combo))
            combo->hidePopup();
        ExpectChoicesWhole();
    }

    // Every shown box shows its choice whole, a box the check refilled with other choices too.
    void ExpectChoicesWhole() const
    {
        QApplication::processEvents();
        for (const auto& [control, combo] : ShownOf<QComboBox>(window_, Listed::DisabledToo)) {
            EXPECT_TRUE(combo_choice::ShowsChoiceWhole(*combo))
                << Describe(control) << " clips \"" << combo->currentText().toStdString() << "\"";
        }
    }

    void PressF1(const Control& control)
    {
        if (ShowsOnly(*control.widget) || !FocusOn(*control.widget))
            return;
        QWidget* focus = QApplication::focusWidget();
        std::vector<int> opened;
        SetHelpHooks({.hasTopic = [](int topic) { return HasHelpTopic(topic); },
                      .showTopic = [&opened](QWidget*, int topic) { opened.push_back(topic); }});
        QTest::keyClick(focus, Qt::Key_F1);
        QApplication::processEvents();
        SetHelpHooks({});
        ASSERT_EQ(opened.size(), 1u) << "F1 opened " << opened.size() << " topics";
        const int form = row_.helpForm != 0 ? row_.helpForm : OwnerForm(*control.widget);
        EXPECT_EQ(opened.front() / 10000 % 1000, form) << "F1 opened " << opened.front();
        if (opened.front() % 10000 == 0) {
            EXPECT_FALSE(HasHelpTopic(opened.front() + control.id)) << "the control has a topic of its own";
        }
    }

    ReturnRule ReturnRuleOf(const Control& control) const
    {
        if (const auto own = row_.enterOfControl.find(control.id); own != row_.enterOfControl.end())
            return own->second;
        if (const auto own = row_.enterOfForm.find(control.Form()); own != row_.enterOfForm.end())
            return own->second;
        return row_.enter;
    }

    // Return in an edit keeps the window open and the focus where it was, but where the window's rule makes
    // it press the default button.
    void PressReturn(QLineEdit& edit, const Control& control)
    {
        const auto own = row_.enterOfControl.find(control.id);
        const ReturnRule rule = own != row_.enterOfControl.end() ? own->second : ReturnRule::Nothing;
        if (!FocusOn(edit))
            return;
        PressKeyOnFocus(Qt::Key_Return);
        if (rule == ReturnRule::PressesDefault) {
            EXPECT_FALSE(window_.isVisible()) << "Return did not press the default button";
            return;
        }
        EXPECT_TRUE(window_.isVisible()) << "Return closed the window";
        EXPECT_EQ(QApplication::focusWidget(), &edit) << "Return moved the focus";
    }

    void PressReturn(QComboBox& combo, const Control& control)
    {
        const ReturnRule rule = ReturnRuleOf(control);
        const std::string before = combo.currentText().toStdString();
        if (!FocusOn(combo))
            return;
        PressKeyOnFocus(Qt::Key_Return);
        if (rule == ReturnRule::PressesDefault) {
            EXPECT_FALSE(window_.isVisible()) << "Return did not press the default button";
            return;
        }
        EXPECT_TRUE(window_.isVisible()) << "Return closed the window";
        EXPECT_EQ(ListOpen(combo), rule == ReturnRule::OpensList) << "whether Return opened the list";
        if (ListOpen(combo))
            combo_choice::CloseList(combo);
        // A blank special combo lists its rows again as it drops down and takes the first: only a shown
        // choice is kept.
        if (!before.empty()) {
            EXPECT_EQ(combo.currentText().toStdString(), before) << "Return changed the choice";
        }
    }

    void ExpectEachTried(const std::vector<Control>& reachable) const
    {
        for (const Control& control : reachable)
            if (met_.contains(control.widget) && !tried_.contains(control.widget) &&
                !Excepted(row_, control.Form(), control.id, Check::Reached)) {
                ADD_FAILURE() << name_ << ": " << Describe(control)
                              << " was disabled or hidden by the time of every check";
            }
    }

    const SweptStop& row_;
    std::string name_;
    QWidget& window_;
    std::set<const QWidget*> met_;   // the controls a check came to
    std::set<const QWidget*> tried_; // the controls a check was tried on
};

const TourStop* FindStop(const std::vector<TourStop>& stops, const std::string& name)
{
    for (const TourStop& stop : stops)
        if (stop.name == name)
            return &stop;
    return nullptr;
}

// The stop's window run on the image; `act` does what the person does in the shown window and answers. A
// window that refuses the answer is ended with Cancel; a window that does not open fails.
void RunOnImage(const TourStop& stop, RadioImage& image, const std::function<int(TableDialog&)>& act)
{
    std::unique_ptr<TableDialog> page = stop.openOnImage(image.data(), nullptr);
    TableDialog& dialog = *page;
    bool answered = false;
    ScopedModalResponder responder(ModalKind::Dialog, dialog.DialogId(), [&](const ModalRequest&) {
        if (std::exchange(answered, true))
            return int(kIdCancel);
        EXPECT_TRUE(ShowActive(dialog));
        return act(dialog);
    });
    dialog.DoModal();
    EXPECT_TRUE(answered) << "the window did not open on the image";
}

// Every enabled combo chosen by the method (and every edit typed over, with the mouse's run) on each tab.
void ChooseEverywhere(const SweptStop& row, TableDialog& dialog, Method method)
{
    ForEachTab(dialog, [&] {
        for (const auto& [control, combo] : ShownOf<QComboBox>(dialog))
            if (combo->isVisible() && combo->isEnabled() &&
                !Excepted(row, control.Form(), control.id, kCheckOf[static_cast<int>(method)]) &&
                !Excepted(row, control.Form(), control.id, Check::OkStoresWhatShows)) {
                SCOPED_TRACE(std::string(row.stop) + ": " + Describe(control));
                Choose(*combo, method);
                if (ListOpen(*combo))
                    combo->hidePopup();
            }
        if (method == Method::Mouse)
            for (const auto& [control, edit] : ShownOf<QLineEdit>(dialog))
                if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() &&
                    !Excepted(row, control.Form(), control.id, Check::OkStoresWhatShows))
                    TypeAndLeave(*edit, SampleFor(*edit));
    });
}

Shown ShownOnEachTab(TableDialog& dialog)
{
    Shown shown;
    ForEachTab(dialog, [&] { AddShown(dialog, shown); });
    return shown;
}

// OK stores what the window shows, and Cancel leaves the image, for each way of choosing.
void SweepOnImage(const SweptStop& row, const TourStop& stop)
{
    for (const Method method : {Method::Mouse, Method::Return, Method::Step}) {
        SCOPED_TRACE(std::string(row.stop) + ": OK after choices of " +
                     NameOf(kCheckOf[static_cast<int>(method)]));
        std::unique_ptr<RadioImage> image = stop.image();
        Shown atOk;
        bool ended = false;
        RunOnImage(stop, *image, [&](TableDialog& dialog) {
            ChooseEverywhere(row, dialog, method);
            atOk = ShownOnEachTab(dialog);
            dialog.PressButton(kIdOk);
            ended = dialog.HasEnded();
            return kIdOk;
        });
        EXPECT_TRUE(ended) << "OK was refused";
        Shown again;
        RunOnImage(stop, *image, [&](TableDialog& dialog) {
            again = ShownOnEachTab(dialog);
            return kIdCancel;
        });
        for (const auto& [key, text] : atOk)
            if (!Excepted(row, key.first, key.second, Check::OkStoresWhatShows)) {
                EXPECT_EQ(again[key], text) << "form " << key.first << ", control " << key.second
                                            << " shows otherwise when opened again";
            }
    }
    // The window works on a copy of the document's image: Cancel, after choices in every box and typing
    // in every edit, leaves the document as it was.
    if (!stop.runFromMenu || Excepted(row, 0, 0, Check::CancelKeepsImage))
        return;
    const std::unique_ptr<RadioImage> before = stop.image();
    const std::optional<RadioImage> after = stop.runFromMenu([&](QWidget& window) {
        auto& dialog = static_cast<TableDialog&>(window);
        EXPECT_TRUE(ShowActive(dialog));
        ChooseEverywhere(row, dialog, Method::Mouse);
        return kIdCancel;
    });
    ASSERT_TRUE(after.has_value()) << row.stop << ": the menu command opened no page on the document";
    EXPECT_TRUE(*after == *before) << row.stop << ": Cancel changed the document";
}

class ControlSweep : public testing::TestWithParam<SweptStop> {};

TEST_P(ControlSweep, EveryControlTakesWhatThePersonDoes)
{
    const SweptStop& row = GetParam();
    const std::vector<TourStop> stops = TourStops();
    const TourStop* stop = FindStop(stops, row.stop);
    ASSERT_NE(stop, nullptr) << row.stop << " is no stop of the tour";
    TourWorld world;
    std::vector<std::unique_ptr<ScopedModalResponder>> messages;
    for (const int id : row.messages)
        messages.push_back(std::make_unique<ScopedModalResponder>(ModalKind::Message, id,
                                                                  [](const ModalRequest&) { return kIdOk; }));
    int windows = 0;
    stop->run([&](const std::string& name, QWidget& window) {
        ++windows;
        WindowSweep(row, name, window).Run();
    });
    EXPECT_GT(windows, 0) << row.stop << " opened no window";
    if (stop->openOnImage != nullptr)
        SweepOnImage(row, *stop);
}

std::string StopName(const testing::TestParamInfo<SweptStop>& info)
{
    std::string name = info.param.stop;
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Stops, ControlSweep, testing::ValuesIn(Stops()), &StopName);

// A popup picker a window opens from a cell of its grid. F1 in it opens the popups' topics under the group
// its owner gives it (the channel popups' own: VOX 1, Encryption 2), never the first group's, which is
// another popup's page.
struct SweptPopup {
    const char* name;
    const char* stop;
    grid_sweep::GridKey grid;
    grid_sweep::Cell cell;  // Enter there opens the popup
    grid_sweep::Cell inUse; // Space there first takes the row into use
    int group;              // of the topics F1 opens
};

void PrintTo(const SweptPopup& popup, std::ostream* out)
{
    *out << popup.name;
}

// The tour's document has no channel in use: Space on List No. takes one.
const std::vector<SweptPopup>& Popups()
{
    static const std::vector<SweptPopup> popups = {
        {"CH_DATA_VOX", "MainWindow", {134, 1063}, {2, 20}, {2, 0}, 1},
        {"CH_DATA_Encryption", "MainWindow", {134, 1063}, {2, 21}, {2, 0}, 2},
    };
    return popups;
}

class PopupHelp : public testing::TestWithParam<SweptPopup> {};

TEST_P(PopupHelp, F1InThePopupOpensItsTopicUnderItsOwnersGroup)
{
    const SweptPopup& popup = GetParam();
    const std::vector<TourStop> stops = TourStops();
    const TourStop* stop = FindStop(stops, popup.stop);
    ASSERT_NE(stop, nullptr);
    TourWorld world;
    bool opened = false;
    std::vector<int> topics;
    const ScopedModalResponder answer(ModalKind::Dialog, kPopupDialogId, [&](const ModalRequest& request) {
        opened = true;
        QWidget& dialog = *request.controls->window();
        EXPECT_TRUE(ShowActive(dialog));
        SetHelpHooks({.hasTopic = [](int topic) { return HasHelpTopic(topic); },
                      .showTopic = [&topics](QWidget*, int topic) { topics.push_back(topic); }});
        PressKeyOnFocus(Qt::Key_F1);
        SetHelpHooks({});
        return int(kIdCancel);
    });
    bool shown = false;
    stop->run([&](const std::string&, QWidget& window) {
        for (CVSFlexGrid* grid : grid_sweep::ShownGrids(window))
            if (!shown && grid_sweep::KeyOf(*grid) == popup.grid) {
                shown = true;
                ASSERT_TRUE(ShowActive(*grid->window()));
                ASSERT_FALSE(grid->ColHidden(popup.cell.column)) << "the popup's column is hidden";
                grid_sweep::GoTo(*grid, popup.inUse);
                PressKeyOnFocus(Qt::Key_Space);
                grid_sweep::GoTo(*grid, popup.cell);
                PressKeyOnFocus(Qt::Key_Return);
            }
    });
    ASSERT_TRUE(shown) << grid_sweep::Describe(popup.grid) << " was not shown by " << popup.stop;
    ASSERT_TRUE(opened) << "Enter on " << grid_sweep::Describe(popup.cell) << " opened no popup";
    ASSERT_EQ(topics.size(), 1u) << "F1 in the popup opened " << topics.size() << " topics";
    constexpr int kTopicsPerGroup = 10000000;
    EXPECT_EQ(topics.front() / 10000 % 1000, kPopupDialogId) << "F1 in the popup opened " << topics.front();
    EXPECT_EQ(topics.front() / kTopicsPerGroup, popup.group) << "F1 in the popup opened " << topics.front();
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupHelp, testing::ValuesIn(Popups()),
                         [](const testing::TestParamInfo<SweptPopup>& info) {
                             return std::string(info.param.name);
                         });

// Every stop of the tour has its row, and every row is a stop.
TEST(ControlSweepTable, EveryStopOfTheTourHasARow)
{
    std::set<std::string> rows;
    for (const SweptStop& row : Stops())
        EXPECT_TRUE(rows.insert(row.stop).second) << row.stop << " twice";
    std::set<std::string> toured;
    for (const TourStop& stop : TourStops()) {
        toured.insert(stop.name);
        EXPECT_EQ(rows.count(stop.name), 1u) << "the stop " << stop.name << " has no row in the sweep";
    }
    for (const std::string& row : rows)
        EXPECT_EQ(toured.count(row), 1u) << row << " is no stop of the tour";
}

} // namespace control_sweep_test
