// A page states only what its window shows: a field the form carries hidden, or that its restriction row or
// its rule never shows, is not listed and is named only on a page of its own that says so; a rule-decided
// field names its rule's gate; choices a rule picks are given with their conditions; and the build names
// every rule-decided field whose window gives no gate. The pages the build wrote say so of the real windows.

#include "app/ui/PageTable.h"
#include "frame/ui/MenuBuilder.h"
#include "tools/mkhelp/HelpPages.h"

#include "support/HelpPageFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace help_window_shows {

// This number is both the key the sample index files the window under and the upper part of its
// topic ids, so the index and the ids must take it from here.
constexpr int kShowsForm = 779;
// The ids are plain ints, so they go into the tables and into ShowsPage without a cast. The last
// sample test spells three of them out as digits ("Ungated 2104" to "Ungated 2106"), so a
// renumbering has to change those texts too.
enum : int {
    kShown = 2101,       // always there
    kFormHidden = 2102,  // carried hidden by the form
    kCodeHidden = 2103,  // hidden by its codes everywhere
    kRuleHidden = 2104,  // its show rule never shows it
    kRuleShown = 2105,   // its show rule shows it under a condition
    kRuleEnabled = 2106, // its enable rule enables it under a condition, in Engineer Mode only
    kMobileOnly = 2107,  // hidden on the portables
};

// A field is a pair here: a label with id -1 and a combo with the same fourth value. The combos
// have no text of their own, so the names the tests look for, such as "Rule Shown", can come from
// the labels alone. The field the form hides has both its label and its combo wrapped in Hidden.
const ControlRow kShowsControls[] = {
    {-1, ControlKind::Label, "Shown", 0, kLabelColumn, kNoGroup},
    {kShown, ControlKind::Combo, "", 0, kFieldColumn, kNoGroup},
    Hidden({-1, ControlKind::Label, "Form Hidden", 1, kLabelColumn, kNoGroup}),
    Hidden({kFormHidden, ControlKind::Combo, "", 1, kFieldColumn, kNoGroup}),
    {-1, ControlKind::Label, "Code Hidden", 2, kLabelColumn, kNoGroup},
    {kCodeHidden, ControlKind::Combo, "", 2, kFieldColumn, kNoGroup},
    {-1, ControlKind::Label, "Rule Hidden", 3, kLabelColumn, kNoGroup},
    {kRuleHidden, ControlKind::Combo, "", 3, kFieldColumn, kNoGroup},
    {-1, ControlKind::Label, "Rule Shown", 4, kLabelColumn, kNoGroup},
    {kRuleShown, ControlKind::Combo, "", 4, kFieldColumn, kNoGroup},
    {-1, ControlKind::Label, "Rule Enabled", 5, kLabelColumn, kNoGroup},
    {kRuleEnabled, ControlKind::Combo, "", 5, kFieldColumn, kNoGroup},
    {-1, ControlKind::Label, "Mobile Only", 6, kLabelColumn, kNoGroup},
    {kMobileOnly, ControlKind::Combo, "", 6, kFieldColumn, kNoGroup},
};

// Off and On are kept apart from the A, B and C of ShowsVariants, so a test can tell which of the
// two sources a page took its choices from.
ST_DISPDATA kShowsOptions[] = {{0, "Off", ""}, {1, "On", ""}, {kOptionTableEnd, "", ""}};
const ControlBinding kShowsBindings[] = {{.controlId = kRuleShown, .options = kShowsOptions}};

// A code's place in these arrays gives a radio kind and an access level: five groups of three,
// each in the order normal, Engineer Mode, Manufacture Mode. Were kRestrictionCodeCount to grow,
// the places left unwritten would become 0, the code that leaves a field alone.
constexpr std::uint8_t kEveryHide[kRestrictionCodeCount] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
constexpr std::uint8_t kEveryShowRule[kRestrictionCodeCount] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
// Repeats 1, 2, 0 for each radio kind: disabled at normal, left to the enable rule in Engineer
// Mode, untouched in Manufacture Mode.
constexpr std::uint8_t kRuleAtEngineer[kRestrictionCodeCount] = {1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0};
// The first nine places, three radio kinds at three levels, hide the field; the last six leave it
// alone. The page sums the nine up as "a portable or repeater".
constexpr std::uint8_t kPortablesHide[kRestrictionCodeCount] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0};
// kShown and kFormHidden have no row, so what a page says of them rests on the form alone.
// kRuleHidden and kRuleShown share the same codes and differ only in their gates. The row with
// kRestrictionTableEnd closes the table and has no codes.
const RestrictionEntry kShowsRestrictions[] = {
    {kCodeHidden, 1, kEveryHide},       {kRuleHidden, 1, kEveryShowRule}, {kRuleShown, 1, kEveryShowRule},
    {kRuleEnabled, 1, kRuleAtEngineer}, {kMobileOnly, 1, kPortablesHide}, {kRestrictionTableEnd, 0, nullptr}};

// Answers what the codes leave open: when a rule lets its field through. The words continue a
// sentence on the page, so "while Shown is On" is read after "enabled".
std::vector<RuleGate> ShowsGates()
{
    return {{kRuleHidden, GateKind::Never},
            {kRuleShown, GateKind::When, "with firmware 1.16.1.0 or later"},
            {kRuleEnabled, GateKind::When, "while Shown is On"}};
}

// Two rows for the same control, one per condition. A page gives each row as one list item, the
// condition first and then the texts of its choices: "while Shown is On: A, B".
std::vector<ChoiceVariant> ShowsVariants()
{
    return {{kRuleShown, "while Shown is On", {{1, "A", ""}, {2, "B", ""}}},
            {kRuleShown, "while Shown is Off", {{3, "C", ""}}}};
}

// The index keeps a pointer to these tables, which is why they live at namespace scope and not
// inside a helper.
const PageTables kShowsTables = {.name = "ShowsSample",
                                 .formId = kShowsForm,
                                 .controls = kShowsControls,
                                 .bindings = kShowsBindings,
                                 .restrictions = kShowsRestrictions,
                                 .ruleGates = &ShowsGates,
                                 .choiceVariants = &ShowsVariants};

// Builds an index that holds the one sample window under its form id. The entry stores the address
// of the tables, so tables passed in must outlive the index.
HelpWindowIndex ShowsIndex(const PageTables& tables = kShowsTables)
{
    HelpWindowIndex index;
    index.emplace(tables.formId, HelpWindow{&tables, "Sample", {}});
    return index;
}

// Form and control share one number: 779 and 2105 give 7792105. Control 0 gives 7790000, the topic
// of the window itself. A control id has to stay below 10'000, or it would run into the form's
// digits.
int ShowsTopic(int control)
{
    return kShowsForm * 10'000 + control;
}

// Composes one page from the given controls of the sample window, with 0 standing for the window.
// If no page comes back the result is an empty text, so a test that looks for wanted words fails
// on it instead of throwing.
std::string ShowsPage(std::initializer_list<int> controls)
{
    std::vector<int> ids;
    for (int control : controls)
        ids.push_back(ShowsTopic(control));
    return WithoutTopicAnchors(ComposeHelpPage("rd482\\Test\\SHOWS.htm", ids, ShowsIndex()).value_or(""));
}

// A field some radios do not show is listed with where it is not shown.
TEST(HelpWindowShows, TheWindowListsOnlyTheFieldsItShows)
{
    const std::string window = ShowsPage({0});
    // The closing tag right after a name matters: it shows that a field decided by a rule gets no
    // "hidden" note, while the one hidden on some radios does.
    for (const char* shown : {"<li>Shown</li>", "<li>Rule Shown</li>", "<li>Rule Enabled</li>",
                              "<li>Mobile Only (hidden on a portable or repeater)</li>"})
        EXPECT_NE(window.find(shown), std::string::npos) << shown << "\n" << window;
    // These names are sought without tags, so they would be found anywhere on the page, also with
    // a note behind them.
    for (const char* hidden : {"Form Hidden", "Code Hidden", "Rule Hidden"})
        EXPECT_EQ(window.find(hidden), std::string::npos) << hidden << "\n" << window;
}

// Follows the codes to the page's lines: places with the same outcome are joined into one line,
// and the gate's words are added where the code hands the field to its rule.
TEST(HelpWindowShows, ARuleDecidedFieldNamesTheGateWhereItApplies)
{
    const std::string shown = ShowsPage({kRuleShown});
    // All fifteen codes are 5, so radios and levels fold into a single line.
    EXPECT_NE(shown.find("every radio, every access level: shown with firmware 1.16.1.0 or later"),
              std::string::npos)
        << shown;
    const std::string enabled = ShowsPage({kRuleEnabled});
    EXPECT_NE(enabled.find("every radio, normal: disabled"), std::string::npos) << enabled;
    EXPECT_NE(enabled.find("every radio, Engineer Mode: enabled while Shown is On"), std::string::npos)
        << enabled;
    // A level with code 0 gets no line at all, so its name must not turn up.
    EXPECT_EQ(enabled.find("Manufacture Mode"), std::string::npos) << "code 0 leaves the field alone";
    EXPECT_NE(ShowsPage({kMobileOnly}).find("a portable or repeater, every access level: not shown"),
              std::string::npos);
}

TEST(HelpWindowShows, ChoicesARulePicksComeWithTheirConditions)
{
    const std::string html = ShowsPage({kRuleShown});
    // Both items are sought as one text, which also fixes their order and that nothing stands
    // between them.
    EXPECT_NE(html.find("<li>while Shown is On: A, B</li><li>while Shown is Off: C</li>"), std::string::npos)
        << html;
    EXPECT_EQ(html.find("<li>Off</li>"), std::string::npos) << "the option table's rows are not the choices";
}

// A setting the window never shows is named only on a page that names nothing else, which says so.
TEST(HelpWindowShows, ASettingNeverShownIsNamedOnlyOnAPageOfItsOwn)
{
    // The three ways to be never shown: by the form, by the codes, and by a gate of kind Never.
    for (int hidden : {kFormHidden, kCodeHidden, kRuleHidden}) {
        const std::string alone = ShowsPage({hidden});
        EXPECT_NE(alone.find("never shown: this window keeps the setting as the radio holds it"), std::string::npos)
            << alone;
        const std::string shared = ShowsPage({hidden, kShown});
        EXPECT_EQ(shared.find("never shown"), std::string::npos) << shared;
        // Proves that the shared page was composed, since an empty text would pass the check
        // before it as well.
        EXPECT_NE(shared.find("<h2>Shown</h2>"), std::string::npos) << shared;
    }
}

TEST(HelpWindowShows, TheBuildNamesEveryRuleDecidedFieldWithoutAGate)
{
    EXPECT_TRUE(ControlsWithoutGates(ShowsIndex()).empty());
    // The same controls and codes without ruleGates. It has to be a named variable, because the
    // index made from it points back to it.
    const PageTables ungated = {.name = "Ungated",
                                .formId = kShowsForm,
                                .controls = kShowsControls,
                                .restrictions = kShowsRestrictions};
    // These are the fields with a code 5 or 2 somewhere, the codes that ask a rule. 2103 and 2107
    // are missing because 4, 3 and 0 settle the matter themselves.
    EXPECT_EQ(ControlsWithoutGates(ShowsIndex(ungated)),
              (std::vector<std::string>{"Ungated 2104", "Ungated 2105", "Ungated 2106"}));
}

// ---- The pages the build wrote -------------------------------------------------------------------------

// The window's list on its page, from "This window holds:" to the end of the list.
std::string WindowList(const std::string& html, const std::string& heading)
{
    // The heading is sought together with the sentence below it, because a page can also use
    // headings for single fields, which are followed by a table.
    const std::size_t section = html.find("<h2>" + heading + "</h2>\n<p>This window holds:</p>");
    if (section == std::string::npos)
        return "";
    // The search for the end starts at the section, so a list further up cannot end it. The
    // closing tag is left out. Without one, substr would stop at the end of the page.
    return html.substr(section, html.find("</ul>", section) - section);
}

// One window on one built page. The texts are matched as parts of the list's HTML: a bare name
// also matches inside a longer one, while a name with its tags matches that item alone.
struct ListCase {
    const char* page;
    const char* heading;
    std::vector<const char*> listed;
    std::vector<const char*> notListed;
};

TEST(HelpWindowShows, TheWindowsListNoFieldTheyNeverShow)
{
    // The heading picks the window, as one page can hold several: "Common 1" and "Common 3" are on
    // the same page. Names are written as the HTML has them, so angle brackets appear as &lt; and
    // &gt;.
    const ListCase cases[] = {
        {"rd482/Main/Ch/CH_CHANNEL.htm",
         "Channel Detail",
         {"<li>System No.</li>", "<li>Announce</li>"},
         {"Selectable Tone", "Standard TX Power", "<li>Signaling</li>", "Surveil.&lt;Audio&gt;",
          "<li>Frequency</li>"}},
        {"rd482/Common/HARDWAREPARAMETERS.htm",
         "Radio Information",
         {"<li>Display Digit</li>"},
         {"Operation Mode"}},
        {"rd482/Signal/2T/2TONESETTINGPARAMETERS.htm",
         "2-Tone Setting",
         {"<li>Call Beep Level</li>"},
         {"<li>Group Tone</li>", "Group Tone Code"}},
        {"rd482/Signal/5T/5TONECOMMONPARAMETERS.htm",
         "Common 1",
         {"<li>Status Gap Time</li>"},
         {"Auto Reset Time", "5-Tone Setup"}},
        {"rd482/Signal/5T/5TONECOMMONPARAMETERS.htm",
         "Common 3",
         {"<li>Repeat Tone</li>"},
         {"5-Tone Signal Mute"}},
        {"rd482/Signal/DTMF/DTMFPAGEPARAMETERS.htm",
         "DTMF Page",
         {"<li>DTMF Group Code</li>"},
         {"Page Decode LED", "Decode LED Color", "Decode Alert Mode", "Beep Tone Type", "Revive Code"}},
        {"rd482/Signal/MDC/MDC1200COMMONPARAMETERS.htm",
         "Common-1",
         {"<li>PTT Side Tone</li>"},
         {"Short", "Remote Monitor", "Call Stack", "Alert Tone Auto Reset"}},
        {"rd482/Signal/MDC/MDC1200COMMONPARAMETERS.htm",
         "Common-2",
         {"<li>Duty</li>"},
         {"Alert Beep<", "DOS Criteria Type", "DOS Fixed Retry Wait", "Global Times Two Multiplier",
          "Emergency RX Time", "Emergency TX Time"}},
        {"rd482/Common/MOBILEDSUB15PARAMETERS.htm",
         "Port",
         {"<li>ACC Output Port 5 / Output</li>"},
         {"Data Conv", "Data CH", "ACC Output Port 5 / Input", "ACC Input Port 6 / Output",
          "AF Output Level / Input"}},
        {"rd482/Common/OPTIONPARAMETERS.htm",
         "Option",
         {"<li>Power ON Mandown</li>"},
         {"Remote Control Head", "ISD"}},
    };
    for (const ListCase& sample : cases) {
        const std::string list = WindowList(ReadHelpPage(kBuiltHelpFolder / sample.page), sample.heading);
        // Has to stop the test: in an empty list every unwanted name would count as absent.
        ASSERT_FALSE(list.empty()) << sample.page << " " << sample.heading;
        for (const char* name : sample.listed)
            EXPECT_NE(list.find(name), std::string::npos) << sample.heading << ": " << name << "\n" << list;
        for (const char* name : sample.notListed)
            EXPECT_EQ(list.find(name), std::string::npos) << sample.heading << ": " << name << "\n" << list;
    }
}

TEST(HelpWindowShows, FieldPagesNameTheGatesAndChoicesTheWindowsApply)
{
    // A page may come up in several rows, and each row's text must be on it. Neighbouring string
    // literals join into one text, so the comma alone separates a path from its text.
    const std::pair<const char*, const char*> samples[] = {
        {"rd482/Common/Emg/EMERGENCYALERT.htm",
         "<li>with firmware 1.17.2.0 or later: Disable, Tone1, Tone2, Tone3, Tone4</li>"
         "<li>with earlier firmware: Enable, Disable</li>"},
        {"rd482/Common/Emg/EMERGENCYALERT.htm",
         "every radio, every access level: shown with firmware 1.16.1.0 or later"},
        {"rd482/Common/Market/CUSTOMTYPECODE.htm", "every radio, Engineer Mode: disabled"},
        {"rd482/Common/Market/CUSTOMTYPECODE.htm", "every radio, normal and Engineer Mode: disabled"},
        {"rd482/Main/Ch/SIGNALINGNO.htm",
         "<li>while Signaling Type is DTMF Page: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10</li>"},
        {"rd482/Main/Ch/SIGNALINGNO.htm",
         "<li>while Signaling Type is Option: 0:OFF, 1:GE-Star, 2:MDC1200, 3:DTMF</li>"},
        {"rd482/Common/Emg/EMERGENCYDISPLAY.htm",
         "enabled on a radio with a display (Display Type 13seg, Dot or Fulldot)"},
        {"rd482/Signal/2T/Set/GROUPTONE.htm", "never shown: this window keeps the setting as the radio holds it"},
        {"rd482/Channel/Scan/REVERTCH_SCAN.htm", "<li>on a portable radio with Display Type None, while Scan "
                                                 "Type is Scan: PRI-1, PRI-2, CH Position, "
                                                 "Last Busy CH, Select CH</li>"},
        {"rd482/Channel/Scan/REVERTCH_SCAN.htm", "<li>while Scan Type is Vote: Vote</li>"},
        {"rd482/Channel/Scan/REVERTCH_SCAN.htm",
         "<li>on any other radio, where 1 Group Mode (Front Panel) is on, with firmware 1.10.0.0 or later: "
         "PRI-1, Start CH, Last Busy CH, Select CH</li>"},
        {"rd482/Channel/Scan/SCANTYPE.htm", "<li>with older firmware: Scan</li>"},
        // The 5-Tone Table's standard formats keep their tones below Manufacture Mode.
        {"rd482/Signal/5T/Tbl/FREQUENCY.htm",
         "<tr><th>Availability</th><td>editable at the normal level and in Engineer Mode: USER1, USER2; in "
         "Manufacture Mode: every format; the TP40 column shows at the normal level only with the AUS "
         "firmware "
         "variant</td></tr>"},
        {"rd482/Signal/5T/Tbl/FREQUENCY.htm", "the frequency the radio's tone word makes of it, the nearest"},
        // A 2-Tone tone period that rounds to 0 leaves the tone without one.
        {"rd482/Signal/2T/Sys/1STTONEPERIODTIME.htm",
         "<tr><th>Not used</th><td>------ (0, or a number nearer 0 than 0.05)</td></tr>"},
        // Keys that do more in a field than type.
        {"rd482/Signal/2T/Set/2TONETABLE.htm",
         "<tr><th>Keys</th><td>Enter and a double click: pick a standard tone from a list</td></tr>"},
        {"rd482/Main/Ch/SUBAUDIODECODE.htm", "F3: the DCS code's polarity, N, I and B in turn"},
        {"rd482/Channel/SCANSETTINGPARAMETERS.htm",
         "<li>Common (offered unless 1 Group Mode (Front Panel) is on, with firmware 1.10.0.0 or later)</li>"
         "<li>Group Scan (offered with more than one group (Max Group, Hardware), or where 1 Group Mode "
         "(Front "
         "Panel) is on, with firmware 1.10.0.0 or later)</li>"},
    };
    for (const auto& [path, text] : samples)
        EXPECT_NE(ReadHelpPage(kBuiltHelpFolder / path).find(text), std::string::npos) << path << "\n"
                                                                                       << text;
    // No rule-decided field is left without its gate.
    for (const char* path : {"rd482/Common/OPTIONPARAMETERS.htm", "rd482/Main/Ch/SCANZONE.htm"})
        EXPECT_EQ(ReadHelpPage(kBuiltHelpFolder / path).find("as the other settings allow"),
                  std::string::npos)
            << path;
}

// The signalling overview says which of the Signaling menu's items depend on what, as the menu rows do.
TEST(HelpWindowShows, TheSignallingOverviewNamesTheMenusConditions)
{
    // Checks the page twice: against the conditions of the menu rows, so a changed row asks for a
    // changed page, and against three fixed texts.
    const std::string html = ReadHelpPage(kBuiltHelpFolder / "overview/signalling.htm");
    // The mark must be gone from the written page.
    EXPECT_EQ(html.find(kSignalingConditionsMark), std::string::npos);
    for (const MenuCommand& command : PageMenuCommands()) {
        const MenuPlace place = command.entry.place;
        const bool signaling = place == MenuPlace::Dtmf || place == MenuPlace::TwoTone ||
                               place == MenuPlace::FiveTone || place == MenuPlace::Mdc1200 ||
                               place == MenuPlace::Signaling;
        // An item that is always offered has no condition to state, so the page need not name it
        // here.
        if (!signaling || command.entry.when == MenuCondition::Always)
            continue;
        std::string item = command.entry.text;
        // Menu texts carry '&' before the shortcut letter; the page shows the name without it.
        std::erase(item, '&');
        EXPECT_NE(html.find("<b>" + item + "</b>: " + MenuConditionWords(command.entry.when)),
                  std::string::npos)
            << item << "\n"
            << html;
    }
    // Written out in full, so a change in the wording of MenuConditionWords shows up here, and so
    // the test still asks for something if the loop above skips every row.
    for (const char* words : {"5-Tone Status</b>: on a radio with a display",
                              "MDC1200 System</b>: while the MDC1200 setup type is Expert",
                              "Selectable Tone</b>: in Engineer Mode and Manufacture Mode"})
        EXPECT_NE(html.find(words), std::string::npos) << words;
}

} // namespace help_window_shows
