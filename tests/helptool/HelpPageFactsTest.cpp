// Facts a page states of a field, read from the pages the build wrote: each field's section says what its
// window does with it (the field that enables it, the characters and length it takes, what its list
// offers), as a person meets it in any radio, and the overview pages say what their windows hold.

#include "alignment/AlignmentRun.h"
#include "alignment/ui/AlignmentWindows.h"
#include "app/ui/FileConfigDlg.h"
#include "app/ui/FileConvDlg.h"
#include "channel/ChannelRowSet.h"
#include "channel/ChannelTones.h"
#include "channel/LtrRfCells.h"
#include "channel/LtrSystemInfo.h"
#include "channel/ui/CHInfoSub.h"
#include "channel/ui/CHSetupTOT.h"
#include "channel/ui/ChannelList.h"
#include "channel/ui/ChannelSetting_LTRRF.h"
#include "frame/ui/DialogDmy.h"
#include "help/HelpPageFile.h"
#include "help/HelpTopicTable.h"
#include "image/ChannelOptionTables.h"
#include "image/RadioImage.h"
#include "platform/ui/HEditBase.h"
#include "platform/ui/TableDialog.h"
#include "settings/hardware/FrontPanelSettings.h"
#include "settings/hardware/MobileDSubRules.h"
#include "settings/operation/DirectChSettings.h"
#include "settings/operation/EmergencySettings.h"
#include "settings/operation/MarketingSettings.h"
#include "settings/operation/MiscSettings.h"
#include "settings/operation/OptionSettings.h"
#include "settings/operation/PasswordSettings.h"
#include "settings/operation/PowerSavingSettings.h"
#include "share/TextIds.h"
#include "share/ui/PopupDlg.h"
#include "signal/fivetone/FiveToneDecodeModel.h"
#include "signal/fivetone/ui/FiveToneDecodeView.h"
#include "signal/mdc1200/ui/Mdc1200SystemDlg.h"
#include "signal/twotone_dtmf/DtmfDialing.h"
#include "signal/twotone_dtmf/Tone2SystemCells.h"
#include "signal/twotone_dtmf/TwoToneSetting.h"
#include "signal/twotone_dtmf/ui/C2ToneSystemView1.h"
#include "support/HelpPageFiles.h"
#include "tools/mkhelp/HelpPages.h"
#include "zone/ScanGridPainter.h"
#include "zone/ui/ScanSettingDlg.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <span>
#include <string>
#include <vector>

namespace {

// A field's section: what it must say, and what it must not.
struct FieldFact {
    const char* what;
    int form;
    int control;
    const char* says;
    const char* never = nullptr;
    int group = -1; // the topics' help group; -1: any
};

const std::vector<FieldFact>& FieldFacts()
{
    static const std::vector<FieldFact> facts = {
        {"List No. counts the radio's channels", CCHInfoSub::kTemplateId, kIdcChListNo,
         "the channels 1 to Max CH (Hardware), at most 640", "8 x Max CH"},
        {"the hook settings follow Hook Function on every model", kMiscPage2FormId, kIdcOffHookScan,
         "<li>while Hook Function is Disable</li>", ": disabled</li>"},
        {"System No. follows Signaling Type on every radio, not only where the channel opens in use",
         CCHInfoSub::kTemplateId, kIdcChSystemNo, "<li>while Signaling Type is -------</li>",
         "at the normal access level while Signaling Type"},
        {"the option unit sets the encryption path it needs outside Manufacture Mode", kOptionFormId,
         kIdcOptionEncryptionPath,
         "<li>at the normal access level or in Engineer Mode when Option Unit is set to OPB-15, QT71GS, "
         "ANU-300 or OPB-19(ANU-330): External</li>"},
        {"the option unit sets the encryption path also where the document holds it already", kOptionFormId,
         kIdcOptionEncryptionPath,
         "<li>at the normal access level or in Engineer Mode when Option Unit is set to None, OPV-8, OPV-9, "
         "QT71G, "
         "MXE-500 or MXDE-600: Internal</li>"},
        {"a radio type is named by the keypad that makes it, not by a model", kOptionFormId,
         kIdcOptionBoardKey,
         "<li>a portable or repeater whose Keypad (Hardware) is not 4 Key or 16 Key, every access level: "
         "disabled "
         "and blank</li>",
         "KR-611"},
        {"OPB-19 sets the option board key it needs", kOptionFormId, kIdcOptionBoardKey,
         "when Option Unit is set to OPB-19(ANU-330): Disable</li>"},
        {"Default Split takes a minus sign", kMiscPage1FormId, kIdcDefaultSplit,
         "<th>Characters</th><td>, - . 0-9</td>"},
        {"a negative clock shift takes a minus sign", kMiscPage2FormId, kIdcClockShiftRxNegative,
         "<th>Characters</th><td>- 0-9</td>"},
        {"the password takes exactly six digits", kPasswordPage2FormId, kIdcProgrammingPassword,
         "exactly 6 characters", "up to"},
        {"the serial number takes exactly eight characters", kMarketingFormId, kIdcSerialNumber,
         "exactly 8 characters", "up to"},
        {"the port list is the computer's own", CFileConfigDlg::kDialogId, kIdcConfigPort,
         "the serial ports of the computer the program runs on", "<th>Choices</th>"},
        {"the rates follow the chosen port's cable", CFileConfigDlg::kDialogId, kIdcConfigBaudRate,
         "while COM Port shows a port with the QIC-20 or QIC-20/S cable: 9600, 38400"},
        {"a product type change picks the new type's first head anew", CFileConvModelDlg::kDialogId,
         kIdcConvLcdType, "when Product Type / New Model is set to Portable: None"},
        {"the product type states what each change picks", CFileConvModelDlg::kDialogId, kIdcConvProductType,
         "<th>Sets</th><td><ul><li>Each change picks anew in LCD Type / New Model, None for a Portable and "
         "LED for "
         "any other product type; in Key Type / New Model, No Key for a Portable and Simple Key for any "
         "other "
         "product type</li>"},
        {"the DTMF keypad follows the product type and the access level on every model",
         CFileConvModelDlg::kDialogId, kIdcConvKeyType,
         "<li>Offered in Engineer Mode or in Manufacture Mode while Product Type / New Model is not "
         "Portable: "
         "DTMF Key</li>",
         "on KR-"},
        {"1 Group Mode takes PRI-2 CH and Scan from the power-on conditions from firmware 1.10 on",
         kMiscPage1FormId, kIdcPowerOnCondition,
         "Not offered on KR-6100 with firmware 1.10.0.0 or later while 1 Group Mode (Front Panel) is Enable: "
         "PRI-2 CH, Scan"},
        {"CH Position follows the display type on the portables", kMiscPage1FormId, kIdcPowerOnCondition,
         "Also offered on a portable (Product Type Portable) while Display Type (Hardware) is None: CH "
         "Position"},
        {"the power-on password's keys follow the product type", kPasswordPage1FormId, kIdcPasswordKey1,
         "Also offered on a mobile (Product Type Mobile): P1, P2, P3, P4, UP, DOWN"},
        {"the power-on password's keys follow the keypad, not the model", kPasswordPage1FormId,
         kIdcPasswordKey1,
         "Also offered on a portable (Product Type Portable) while Keypad (Hardware) is 16 Key: 0 to 9, *, #",
         "KR-619"},
        {"the Standard row stands for the radio's standard reference", CCHInfoSub::kTemplateId,
         kIdcChRxPllRef,
         "Also offered while CH Status is Used and Standard RX PLL REF (Hardware) is not REF1: REF 1"},
        {"an ID block's start bounds its stop", kLtrSystemInfoFormId, kIdcLtrSysRxIdStart,
         "<th>Bounds</th><td>the lowest value of RX ID's Stop, from when this field is left</td>"},
        {"OK cautions of a high rate on a plain port", CFileConfigDlg::kDialogId, kIdcConfigBaudRate,
         "<th>Cautions</th><td><ul><li>&quot;This baud rate is not recommended."},
        {"an ID block's stop is no lower than its start", kLtrSystemInfoFormId, kIdcLtrSysTxInhStop,
         "<th>Limits</th><td>no lower than TX INH ID's Start</td>"},
        {"the alert interval follows Low Battery Alert", kPowerSavingFormId, kIdcLowBatteryAlertInterval,
         "<li>while Low Battery Alert is Disable</li>"},
        {"the backlight time is disabled at a stored time no list offers", kPowerSavingFormId,
         kIdcBacklightTime, "<li>while the stored LCD/Key BackLight Time is 0 or 127</li>"},
        {"the penalty timer follows Time Out Timer", CCHSetupTOT::kDialogId, kIdcTotPenalty,
         "<li>while Time Out Timer is Disable</li>"},
        {"the LED colours are offered at the LED settings where the colour takes input", kEmergencyFormId,
         kIdcEmergencyLedColor, "Also offered while Emergency LED is not ------ or OFF: Red, Green, Yellow",
         "is not OFF:"},
        {"Emergency AF follows Surveillance Mode", kEmergencyFormId, kIdcEmergencyAf,
         "<li>while Emergency Surveillance Mode is Enable</li>"},
        {"CH Selector CH Mode follows 1 Group Mode", kFrontPanelPage1FormId, kIdcFpChSelectorChMode,
         "<li>while 1 Group Mode is Enable</li>"},
        {"1 Group Mode pins CH Selector CH Mode to All Group", kFrontPanelPage1FormId, kIdcFpChSelectorChMode,
         "when 1 Group Mode is set to Enable: All Group</li>"},
        {"a trunking option unit pins CH Selector CH Mode to Group", kFrontPanelPage1FormId,
         kIdcFpChSelectorChMode, "when Option Unit (Option) is set to QT71G or QT71GS: Group</li>"},
        {"a typed user tone is kept at 0.1 Hz", kTwoToneSettingFormId, kIdcTone2FirstTone,
         "<th>Step</th><td>0.1: a number between two steps becomes the nearer one</td>"},
        {"a user tone beyond its range becomes the nearer bound", kTwoToneSettingFormId,
         kIdcTone2FirstTone + 15, "100 gives 288.5, 5000 gives 3000.0"},
        {"the scan group picker states its choices", kPopupDialogId, 0,
         "<li>CurrentGrp</li><li>Group-1 to Group-32, those up to Max Group (Hardware)</li>", "Group-32</td>",
         0},
        {"the power-on group under Group01 is the lowest group in use", kMiscPage1FormId, kIdcPowerOnGroup,
         "while Power ON Condition is Group01, it shows the lowest group up to Max Group (Hardware) that "
         "holds "
         "a channel in use, fixed"},
        {"the expert scan grid's Select CH group follows the row's Scan Revert CH", kScanSettingFormId,
         kIdcScanGrid, "while the row's Scan Revert CH is Select, it lists the groups up to Max Group",
         nullptr, kScanColSelectGroup},
        {"the expert scan grid's Select CH channel is blank under PRI-2", kScanSettingFormId, kIdcScanGrid,
         "while the row's Scan Revert CH is PRI-2, CH Posi, Last Busy or Vote, it shows nothing, fixed",
         "PRI-2 channel, fixed", kScanColSelectChannel},
        {"a Direct CH group list leads with Disable", kDirectChFormId, 2104,
         "<th>Choices</th><td><ul><li>Disable</li></ul>"},
        {"a Direct CH group list then names an LTR group by its system", kDirectChFormId, 2104,
         "Also offered for each of the groups up to Max Group (Hardware) that hold a channel in use, where "
         "it is "
         "an LTR group: System01"},
        {"a Direct CH channel list offers the group's channels no other row has chosen", kDirectChFormId,
         2108,
         "once a group is chosen beside it: the channels in use of that group that no other row has chosen"},
        {"a 5-Tone decode code's Scan, stepped with Space, skips Scan in 1 Group Mode",
         CDialogDmy::kFiveToneSystemMode, C5ToneSystemView3::kGridId,
         "Not offered with firmware 1.10.0.0 or later while 1 Group Mode (Front Panel) is Enable: Scan",
         nullptr, tone5dec::kScan},
        {"a channel's TX splatter filter goes to Lower as its W/N goes to N, on every radio",
         CCHInfoSub::kTemplateId, kIdcChTxSpl, "<li>when W/N is set to N: Lower</li>"},
        {"a channel's TX splatter filter goes to Upper only as its W/N leaves N", CCHInfoSub::kTemplateId,
         kIdcChTxSpl, "<li>when W/N is set from N to W5 or W4: Upper</li>", "set to other than N"},
        {"an LTR system's decode LED colour is disabled with Phone Interconnect at every mode",
         kLtrSystemInfoFormId, kIdcLtrSysDecodeLedColor, "<li>while Phone Interconnect is Disable</li>"},
        {"an LTR system's decode LED colour is disabled while the mode lights nothing", kLtrSystemInfoFormId,
         kIdcLtrSysDecodeLedColor,
         "<li>while Phone Interconnect is not Disable and Decode LED Mode is ------ or OFF</li>"},
        {"the LTR system pane is named in capitals, as its tab reads", kLtrSystemInfoFormId,
         kIdcLtrSysDecodeLedColor, "<tr><th>Pane</th><td>LTR System Info</td></tr>"},
        {"an MDC1200 system's LED colour, stepped with Space, takes input while its row's LED lights",
         CMDC1200AdvSysDlg::kDialogId, kIdcMdc1200SystemGrid,
         "<li>while the row's Decode LED / Mode is ------ or OFF</li>", nullptr, kSysColLedColor},
        {"turning a 2-Tone system's Spr imp off turns its C/D Comp off", CDialogDmy::kTwoToneSystemMode,
         C2ToneSystemView1::kGridId, "<li>when the row's Spr imp is set to clear: clear</li>", nullptr,
         kTone2SysCdComp},
        {"an output chosen on a D-SUB15 I/O port resets that port's input", kMobileDSubPortFormId,
         kIdcAccPort1Input, "<li>when ACC I/O Port 1 / Output is set to other than None: None</li>"},
        {"the alignment menu's Battery is a portable's", kAlignmentMenuDialogId, kIdcAlignmentBattery,
         "<li>a mobile, every access level: not shown</li>"},
        {"the alignment menu's LTR Dev needs the LTR firmware below Manufacture Mode", kAlignmentMenuDialogId,
         kIdcAlignmentLtrDev, "enabled in Manufacture Mode, or with the LTR firmware"},
        {"the alignment menu hides TX Pwr(L3) on an AUS UD mobile of variant 5", kAlignmentMenuDialogId,
         kIdcAlignmentTxPowerLow3, "shown unless on a UHF UD mobile of variant 5"},
        {"the alignment menu asks before the VCO pages", kAlignmentMenuDialogId, kIdcAlignmentRxVco,
         "<th>Asks first</th><td><ul><li>&quot;Normally it does not need to align this parameter."},
        {"CH DATA's W/N states the narrowband rule", ChannelList::kTemplateId, ChannelGridPane::kGridId,
         "takes N in place of W5 or W4", nullptr, kColBandwidth},
        {"the Channel Detail's W/N states when the narrowband rule keeps it", CCHInfoSub::kTemplateId,
         kIdcChWideNarrow,
         "except a channel holding N that the narrowband rule keeps so (at the normal access level"},
        {"LTR RF DATA's W/N states the narrowband rule", CChannelSetting_LTRRF::kTemplateId,
         ChannelGridPane::kGridId, "takes N in place of W5 or W4", nullptr, kLtrRfBandwidth},
        {"a 2-Tone system's Call Code opens its list on Space, Enter and a double click",
         CDialogDmy::kTwoToneSystemMode, C2ToneSystemView1::kGridId,
         "<th>Keys</th><td>Space, Enter and a double click: open its list</td>", nullptr, kTone2SysCallCode},
        {"the Channel Detail's fields follow no record picked in List No.", CCHInfoSub::kTemplateId,
         kIdcChWideNarrow, "<th>Choices</th>", "List No. is"},
    };
    return facts;
}

class HelpFieldFacts : public testing::TestWithParam<FieldFact> {};

TEST_P(HelpFieldFacts, TheFieldsSectionSaysWhatItsWindowDoes)
{
    const FieldFact& fact = GetParam();
    int sections = 0;
    ForEachGeneratedHelpSection([&](const GeneratedHelpSection& section) {
        for (int topic : section.topics) {
            if (TextIdForm(topic) != fact.form || topic % 10000 != fact.control ||
                (fact.group >= 0 && topic / 10000000 != fact.group))
                continue;
            ++sections;
            EXPECT_NE(section.rows.find(fact.says), std::string::npos)
                << section.file << " " << section.heading << ":\n"
                << section.rows;
            if (fact.never != nullptr) {
                EXPECT_EQ(section.rows.find(fact.never), std::string::npos)
                    << section.file << " " << section.heading << ":\n"
                    << section.rows;
            }
        }
    });
    EXPECT_GT(sections, 0) << "no section of the field";
}

INSTANTIATE_TEST_SUITE_P(Facts, HelpFieldFacts, testing::ValuesIn(FieldFacts()),
                         [](const testing::TestParamInfo<FieldFact>& info) {
                             return "Fact" + std::to_string(info.index);
                         });

// An alignment page's values take the range the page gives them as it is built, a whole number at a time:
// its page states that range and step.
TEST(HelpPageFacts, AlignmentValuesStateTheRangeTheirPageGivesThem)
{
    RadioImage image;
    int checked = 0;
    for (const AlignmentWindow& window : AlignmentWindows()) {
        if (window.openOnImage == nullptr)
            continue;
        const std::unique_ptr<TableDialog> page = window.build(image.data());
        std::string path;
        ASSERT_TRUE(FindHelpTopicPath(page->HelpForm() * kTextIdControlLimit, path)) << window.name;
        const std::string html = ReadHelpPage(kBuiltHelpFolder / HelpPagePath(path));
        for (const QLineEdit* line : page->findChildren<QLineEdit*>()) {
            const auto* edit = dynamic_cast<const HEditBase*>(line);
            if (edit == nullptr || edit->descriptor.controlId == 0)
                continue;
            const EditFieldDescriptor& row = edit->descriptor;
            ++checked;
            const std::string range = "<th>Range</th><td>" + std::to_string(static_cast<int>(row.minValue)) +
                                      " to " + std::to_string(static_cast<int>(row.maxValue)) +
                                      "</td></tr>\n<tr><th>Step</th><td>1</td>";
            EXPECT_NE(html.find(range), std::string::npos) << window.name << " " << path << ": " << range;
        }
    }
    EXPECT_GT(checked, 20);
}

// A table whose rows run under a label further left names each row by it: the LTR deviation page has a
// section for each of its six values, wide and narrow.
TEST(HelpPageFacts, TheLtrDeviationPageNamesEachOfItsSixValues)
{
    const std::string html =
        ReadHelpPage(kBuiltHelpFolder / "rd482/Radio/CHBaseLineAlignment/OtherItems/LTR_DEVIATION.htm");
    for (const char* band : {"Wide", "Narrow"})
        for (const char* level : {"(H)", "(M)", "(L)"})
            EXPECT_NE(html.find(std::string("<h2>") + band + " " + level + " / New</h2>"), std::string::npos)
                << band << " " << level;
}

// A help page: what it must say, and what it must not.
struct PageFact {
    const char* page;
    const char* says;
    const char* never;
};

// Each page says its text and never the other.
void ExpectPageFacts(std::span<const PageFact> facts)
{
    for (const PageFact& fact : facts) {
        const std::string html = ReadHelpPage(kBuiltHelpFolder / fact.page);
        EXPECT_NE(html.find(fact.says), std::string::npos) << fact.page;
        EXPECT_EQ(html.find(fact.never), std::string::npos) << fact.page;
    }
}

TEST(HelpPageFacts, OverviewPagesSayWhatTheirWindowsHold)
{
    const PageFact facts[] = {
        {"overview/channels.htm", "every conventional channel of the radio",
         "channels of the group selected"},
        {"overview/download.htm",
         "only while the port chosen in <b>File &gt; Configure</b> is a QIC-20/SPECIAL",
         "<b>Radio &gt; Maintenance</b> and <b>Radio &gt; ADJ-Data Return to Default</b> are service "
         "operations, "
         "and"},
    };
    ExpectPageFacts(facts);
}

// A window offered only on some radios hides all its fields elsewhere: its list names no place where the
// window itself is never offered, beside each field.
TEST(HelpPageFacts, AWindowForSomeRadiosNamesNoPlaceItIsNeverOfferedIn)
{
    const PageFact facts[] = {
        {"rd482/Common/MOBILEDSUB15PARAMETERS.htm", "<li>ACC CH 0 / CH No. :(TAG)</li>",
         "(hidden on a portable or repeater"},
        {"rd482/Common/DIRECTCHPARAMETERS.htm", "<li>Direct CH 1 / Conv Grp/LTR Sys</li>",
         "(hidden on a portable or repeater"},
    };
    ExpectPageFacts(facts);
}

// A window's list names where a field is hidden in a sentence's words, naming only what narrows it.
TEST(HelpPageFacts, AWindowsListSaysWhereAFieldIsHiddenInPlainWords)
{
    const PageFact facts[] = {
        {"rd482/Common/HARDWAREPARAMETERS.htm", "<li>RX DCS Data (hidden at the normal access level)</li>",
         "(not shown"},
        {"rd482/Main/Ch/CH_CHANNEL.htm", "<li>D-SUB AF Output (hidden on a portable or repeater)</li>",
         "(not shown"},
    };
    ExpectPageFacts(facts);
}

// A field whose list the document or another field fills states that list and what fills it, though a new
// document's list holds nothing to pick.
TEST(HelpPageFacts, AListTheDocumentOrAnotherFieldFillsIsStated)
{
    const PageFact facts[] = {
        {"rd482/Common/Misc/PRI1CH_PRIORITYCH1.htm",
         "CNV-001 to CNV-640 for each conventional channel in a group", "<th>Keys</th><td></td>"},
        {"rd482/Signal/DTMF/Dial/DTMFPAUSETIME.htm", "Offered while DTMF Pause Code is not Disable: 0.5 sec",
         "while DTMF Pause Code is #;"},
        {"rd482/Signal/2T/Sys/1STTONEENC.htm", "0 to 9 and A to F, each beside its frequency", "<td></td>"},
        {"rd482/Signal/5T/Sys/alertrepeat.htm", "<li>Endless</li><li>2 times</li>", "<td></td>"},
        {"rd482/Main/Ch/SUBAUDIODECODE.htm",
         "the list opens only on a tone or a code (not on ------); F3: a DCS code's polarity, N, I and B in "
         "turn",
         "open the list to pick from</td>"},
    };
    ExpectPageFacts(facts);
}

// A tone typed into a decode cell is also the tone the row sends: the decode cell's Typed line says so, and
// an encode cell's, which changes only itself, does not.
TEST(HelpPageFacts, ADecodeCellsTypedLineSaysTheEncodeToneTakesTheTone)
{
    const std::map<std::string, bool> encodeFollows = {{"SUBAUDIODECODE.htm", true},
                                                       {"DECODETONE.htm", true},
                                                       {"SUBAUDIOENCODE.htm", false},
                                                       {"ENCODETONE.htm", false}};
    std::map<std::string, int> typedLines;
    ForEachGeneratedHelpSection([&](const GeneratedHelpSection& section) {
        const auto page = encodeFollows.find(section.file.filename().string());
        const std::size_t typed = section.rows.find("<tr><th>Typed</th>");
        if (page == encodeFollows.end() || typed == std::string::npos)
            return;
        ++typedLines[page->first];
        const std::string line = section.rows.substr(typed, section.rows.find("</tr>", typed) - typed);
        EXPECT_EQ(line.find("the encode tone takes the typed tone too") != std::string::npos, page->second)
            << section.file << " " << section.heading << ": " << line;
    });
    for (const auto& [page, follows] : encodeFollows)
        EXPECT_GT(typedLines[page], 0) << page << " has no Typed line";
}

// A Typed line names the ends of the tone ranges as the cell shows them: each end typed as the page writes
// it is that end of the range the cell takes (a DCS code is octal, 000 to 777), and the cell shows it back
// as written.
TEST(HelpPageFacts, ATypedLineStatesTheTonesEndsAsTheCellTakesThem)
{
    static const std::regex ranges(
        R"re(any CTCSS tone of ([0-9.]+) to ([0-9.]+) Hz.*? any DCS code of ([0-9]+) to ([0-9]+) with)re");
    struct End {
        std::string typed;
        ChannelTone tone;
    };
    int lines = 0;
    ForEachGeneratedHelpSection([&](const GeneratedHelpSection& section) {
        for (auto it = std::sregex_iterator(section.rows.begin(), section.rows.end(), ranges);
             it != std::sregex_iterator(); ++it) {
            ++lines;
            const std::smatch& stated = *it;
            const End ends[] = {{"C-" + stated[1].str(), {kToneCtcss, kCtcssMin}},
                                {"C-" + stated[2].str(), {kToneCtcss, kCtcssMax}},
                                {"D-" + stated[3].str() + "N", {kToneDcsNormal, 0}},
                                {"D-" + stated[4].str() + "N", {kToneDcsNormal, kDcsMax}}};
            for (const End& end : ends) {
                const std::optional<ChannelTone> typed = ParseToneText(SubAudioTypeOptions, end.typed);
                EXPECT_TRUE(typed == end.tone) << section.file << " " << section.heading << ": " << end.typed
                                               << " is no end of the range";
                EXPECT_EQ(ToneText(SubAudioTypeOptions, end.tone), end.typed) << section.file;
            }
        }
    });
    EXPECT_GT(lines, 0) << "no page states the typed tone ranges";
}

// A column heading of blanks (over a number column) names nothing: no listed field starts with " / "; nor
// does the text an alignment page's hidden channel label holds before the page fills it in.
TEST(HelpPageFacts, NoListedFieldIsNamedByAPlaceholder)
{
    ForEachGeneratedHelpPage([](const std::filesystem::path& file, const std::string& html) {
        EXPECT_EQ(html.find("<li> / "), std::string::npos) << file;
        EXPECT_EQ(html.find("<li>/ "), std::string::npos) << file;
        EXPECT_EQ(html.find("CH 64"), std::string::npos) << file;
    });
}

} // namespace

namespace {

// The 2-Tone Setting's tone table is described in the order it shows its tones: 0-9, then A-F.
TEST(HelpPageFacts, TheToneTableRunsInTheOrderOfItsTones)
{
    const std::string html = ReadHelpPage(kBuiltHelpFolder / "rd482/Signal/2T/Set/2TONETABLE.htm");
    std::size_t previous = 0;
    for (char digit : std::string("0123456789ABCDEF")) {
        const std::size_t at = html.find(std::string("<h2>Tone ") + digit + " / ");
        ASSERT_NE(at, std::string::npos) << digit;
        EXPECT_GT(at, previous) << "Tone " << digit << " comes before the tone ahead of it";
        previous = at;
    }
}

} // namespace
