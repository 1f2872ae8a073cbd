/*
 * Runs the 2-tone settings page: general settings, the codes of the call keys and a table of
 * sixteen tone frequencies. Static tables describe the page to the base dialog, and the
 * constructor puts an event filter on each tone edit. That filter opens the standard-tone picker,
 * which changes only the texts shown. Leaving a tone edit tidies its text or brings back the
 * stored tone. SaveToImage stores the fields first and then derives the tone words and decode
 * windows from the image.
 */
#include "signal/twotone_dtmf/ui/TwoToneSettingDlg.h"

#include "core/CoreHooks.h"
#include "download/DecoderWindows.h"
#include "platform/ui/HEditBase.h"
#include "share/EditFieldRules.h"
#include "share/HtmlText.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PopupDlg.h"
#include "signal/twotone_dtmf/Tone2StandardTones.h"
#include "signal/twotone_dtmf/TwoToneSetting.h"

#include <QEvent>
#include <QKeyEvent>

#include <array>

namespace {

using enum ControlKind;

// Each group box takes one line of the page, whatever it holds; the controls inside count their
// lines from 0 again.
constexpr int kCallKeyLine = 7;
constexpr int kToneTableLine = 8;
constexpr int kTwoToneSettingDlgButtonLine = 9;
const QSize kPickerSize(375, 425);

#define RD_TONE2_CALL_KEY(k, text)                                                                           \
    {kIdcTone2Call1EncodeCodeLabel + (k), Label, text, k, kLabelColumn, kIdcTone2CallKeyGroup},              \
        {kIdcTone2Call1EncodeCode + (k), Combo, "", k, kFieldColumn, kIdcTone2CallKeyGroup},
#define RD_TONE2_TONE(i, text)                                                                               \
    {kIdcTone2FirstToneLabel + (i), Label, text, (i) + 1, kLabelColumn, kIdcTone2TableGroup},                \
        {kIdcTone2FirstTone + (i), EditDouble, "", (i) + 1, kFieldColumn, kIdcTone2TableGroup},

const ControlRow kTwoToneSettingControls[] = {
    {kIdcTone2DecodePrecisionLabel, Label, "2-Tone Decode &Precision", 0, kLabelColumn, kNoGroup},
    {kIdcTone2DecodePrecision, Combo, "", 0, kFieldColumn, kNoGroup},
    {kIdcTone2GroupToneLabel, Label, "&Group Tone", 1, kLabelColumn, kNoGroup},
    {kIdcTone2GroupTone, Combo, "", 1, kFieldColumn, kNoGroup},
    {kIdcTone2GroupToneCodeLabel, Label, "G&roup Tone Code", 2, kLabelColumn, kNoGroup},
    {kIdcTone2GroupToneCode, Combo, "", 2, kFieldColumn, kNoGroup},
    {kIdcTone2LeadInDelayLabel, Label, "Lead &In Delay Time", 3, kLabelColumn, kNoGroup},
    {kIdcTone2LeadInDelay, Edit, "", 3, kFieldColumn, kNoGroup},
    {kIdcTone2LeadInDelayUnit, Label, "msec", 3, kUnitColumn, kNoGroup},
    {kIdcTone2LeadOutDelayLabel, Label, "Lead &Out Delay Time", 4, kLabelColumn, kNoGroup},
    {kIdcTone2LeadOutDelay, Edit, "", 4, kFieldColumn, kNoGroup},
    {kIdcTone2LeadOutDelayUnit, Label, "msec", 4, kUnitColumn, kNoGroup},
    {kIdcTone2BeepRepeatIntervalLabel, Label, "Beep Repeat In&terval", 5, kLabelColumn, kNoGroup},
    {kIdcTone2BeepRepeatInterval, Combo, "", 5, kFieldColumn, kNoGroup},
    {kIdcTone2CallBeepLevelLabel, Label, "Call Beep Le&vel", 6, kLabelColumn, kNoGroup},
    {kIdcTone2CallBeepLevel, Combo, "", 6, kFieldColumn, kNoGroup},
    {kIdcTone2CallKeyGroup, GroupBox, "Call Key Code", kCallKeyLine, 0, kNoGroup},
    RD_TONE2_CALL_KEY(0, "&Call 1 Encode Code") RD_TONE2_CALL_KEY(1, "C&all 2 Encode Code")
        RD_TONE2_CALL_KEY(2, "Ca&ll 3 Encode Code") RD_TONE2_CALL_KEY(3, "Call 4 Encode Co&de")
            RD_TONE2_CALL_KEY(4, "Call 5 Encode Cod&e"){kIdcTone2TableGroup, GroupBox, "2-Tone Table",
                                                        kToneTableLine, 0, kNoGroup},
    {kIdcTone2ToneHeading, Label, "Tone", 0, kLabelColumn, kIdcTone2TableGroup},
    {kIdcTone2FrequencyHeading, Label, "Freq.(Hz)", 0, kFieldColumn, kIdcTone2TableGroup},
    RD_TONE2_TONE(0, "&0") RD_TONE2_TONE(1, "&1") RD_TONE2_TONE(2, "&2") RD_TONE2_TONE(3, "&3")
        RD_TONE2_TONE(4, "&4") RD_TONE2_TONE(5, "&5") RD_TONE2_TONE(6, "&6") RD_TONE2_TONE(7, "&7")
            RD_TONE2_TONE(8, "&8") RD_TONE2_TONE(9, "&9") RD_TONE2_TONE(10, "&A") RD_TONE2_TONE(11, "&B")
                RD_TONE2_TONE(12, "&C") RD_TONE2_TONE(13, "&D") RD_TONE2_TONE(14, "&E") RD_TONE2_TONE(
                    15, "&F"){kHelpButtonId, PushButton, "Help", kTwoToneSettingDlgButtonLine, 0, kNoGroup},
    {kIdOk, PushButton, "OK", kTwoToneSettingDlgButtonLine, 1, kNoGroup},
    {kIdcCancelButton, PushButton, "Cancel", kTwoToneSettingDlgButtonLine, 2, kNoGroup},
};
#undef RD_TONE2_CALL_KEY
#undef RD_TONE2_TONE

// Enter and a double click in a tone edit open the standard-tone picker (eventFilter).
const std::array<FieldKeys, kTwoToneUserTones> kToneEditKeys = [] {
    // Built by a lambda that runs once, so the rows follow the number of tones. This table and the
    // next stand above the form because objects in one file are initialized in the order they are
    // written, and the form refers to both.
    std::array<FieldKeys, kTwoToneUserTones> rows{};
    for (int tone = 0; tone < kTwoToneUserTones; ++tone)
        rows[tone] = {kIdcTone2FirstTone + tone,
                      "Enter and a double click: pick a standard tone from a list"};
    return rows;
}();

// What a typed tone becomes, beyond its range and step.
const std::array<FieldEntry, kTwoToneUserTones> kToneEditEntries = [] {
    std::array<FieldEntry, kTwoToneUserTones> rows{};
    for (int tone = 0; tone < kTwoToneUserTones; ++tone)
        rows[tone] = {kIdcTone2FirstTone + tone, &kTwoToneUserToneEntry};
    return rows;
}();

const SettingsPageForm kTwoToneSettingForm{
    .tables = {.name = "TwoToneSetting",
               .formId = kTwoToneSettingFormId,
               .controls = kTwoToneSettingControls,
               .bindings = Tone2SettingBindings(),
               .edits = Tone2SettingEditFields(),
               .restrictions = Tone2SettingRestrictionTable,
               .fieldEntries = kToneEditEntries,
               .fieldKeys = kToneEditKeys},
    .placementSection = kTwoToneSettingSection,
    .caption = "2-Tone Setting",
};

// The upper bound is excluded: with sixteen tones, the first id + 15 is a tone edit and the first
// id + 16 is not.
bool IsToneEdit(int controlId)
{
    return controlId >= kIdcTone2FirstTone && controlId < kIdcTone2FirstTone + kTwoToneUserTones;
}

// Tones are counted in tenths of a hertz, so 3302 is shown as 330.2.
std::string ToneText(int tenthsHz)
{
    return FormatEditDouble("%4.1f", tenthsHz / 10.0);
}

} // namespace

C2ToneSettingDlg::C2ToneSettingDlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kTwoToneSettingForm, image, ControlWidgetFactory(), parent)
{
    // The filter lets the dialog see keys and double clicks before the edit handles them.
    for (int tone = 0; tone < kTwoToneUserTones; ++tone)
        Controls().GetWidget(kIdcTone2FirstTone + tone)->installEventFilter(this);
}

void C2ToneSettingDlg::AttachSpecialControls()
{
    // Edits are found by the control id in each row; every one gets its limits and the common tone
    // format.
    for (const EditFieldDescriptor& row : Tone2ToneEditFields)
        if (auto* edit = dynamic_cast<HEditDouble*>(Controls().GetWidget(row.controlId)))
            edit->SetDescriptorAndFormat(row, kTwoToneToneFormat);
}

void C2ToneSettingDlg::OnEditKillFocus(int controlId)
{
    if (IsToneEdit(controlId))
        ShowLeftToneText(controlId);
}

// A text that no typed tone holds is refused: the edit shows the tone as stored again.
void C2ToneSettingDlg::ShowLeftToneText(int controlId)
{
    // The field table is indexed by tone number here, so its rows must stay in the order of the
    // control ids.
    const std::optional<std::string> left = TwoToneLeaveText(
        Tone2ToneEditFields[controlId - kIdcTone2FirstTone], Controls().GetDlgItemText(controlId));
    Controls().SetDlgItemText(controlId,
                              left.value_or(TwoToneStoredToneText(Image(), controlId - kIdcTone2FirstTone)));
}

bool C2ToneSettingDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first because the cast holds only for key events. Qt reports the main
    // Enter key and the one on the keypad as different keys, so both are checked.
    const bool enter =
        event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                              static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if (enter || doubleClick)
        for (int tone = 0; tone < kTwoToneUserTones; ++tone)
            if (watched == Controls().GetWidget(kIdcTone2FirstTone + tone))
                return PickStandardTone(kIdcTone2FirstTone + tone);
    return SettingsPageDlg::eventFilter(watched, event);
}

// Opens the picker at the row found for the text now in the edit, under the title of the tone
// group. A cancelled picker changes nothing. The picked row either sets this one tone or replaces
// the whole table.
bool C2ToneSettingDlg::PickStandardTone(int controlId)
{
    const int tone = controlId - kIdcTone2FirstTone;
    const int startRow = Tone2StandardStartRow(TwoToneTextToTenths(Controls().GetDlgItemText(controlId)));
    int row = 0;
    if (RunPopupDlg(row, Controls().GetDlgItemText(kIdcTone2TableGroup), Tone2StandardToneTable, startRow,
                    MakeTextId(0, kTwoToneSettingFormId, controlId), kPickerSize) != kIdOk)
        return true;
    // The set starts as zeros and not from the edits, so only the entries the chosen row fills in
    // mean anything.
    std::array<int, kTwoToneUserTones> tones{};
    tones = Tone2ApplyStandardRow(row, tone, tones);
    // A row value of 0 or more is a single tone: picked in the edit of tone 10, it changes only
    // that edit. A negative value marks a row that stands for a whole set, and the loop below
    // writes every edit.
    if (Tone2StandardToneTable[row].value >= 0) {
        Controls().SetDlgItemText(controlId, ToneText(tones[static_cast<std::size_t>(tone)]));
        return true;
    }
    for (int i = 0; i < kTwoToneUserTones; ++i)
        Controls().SetDlgItemText(kIdcTone2FirstTone + i, ToneText(tones[static_cast<std::size_t>(i)]));
    return true;
}

void C2ToneSettingDlg::SaveToImage()
{
    // The base call must come first, since the two steps after it work on the tones now in the
    // image.
    SettingsPageDlg::SaveToImage();
    const std::vector<int> unfit = DeriveTwoToneToneWords(Image());
    // Done before the early return, so the decode windows are brought up to date whether or not
    // some tones did not fit.
    Calc2ToneDecodeWindows(Image());
    if (unfit.empty())
        return;
    std::string codes;
    // The comma goes before each code but the first, so two tones give one comma and none trails.
    for (int tone : unfit)
        codes += std::string(codes.empty() ? "" : ", ") + TwoToneCodeChar(tone);
    // The values are in the image by now: the message tells which tones did not fit but does not
    // undo the save.
    ShowMessage(kStringTwoToneWordOverflow, codes, kMbOk | kMbIconWarning);
}

std::unique_ptr<CRestraction> C2ToneSettingDlg::CreateRestraction()
{
    return std::make_unique<C2ToneSettingDlg_Restraction>(&Controls());
}

// Printed: the settings, then the call keys and the tones as tables of their own under their group's title.
std::string C2ToneSettingDlg::BuildHtml(const Byte* image)
{
    // Starting from zero makes the first table the settings and lets each print count its extra
    // sections anew.
    renderCounter = 0;
    return RenderControls(image, 2, Tone2SettingPrintTable);
}

bool C2ToneSettingDlg::IsFullWidthRow(int controlId)
{
    return IsExtraSectionRow(controlId);
}

std::string C2ToneSettingDlg::RenderExtraSection(const Byte* image)
{
    // The first extra section gives 1 and prints the call keys, the next gives 2 and prints the
    // tones. This relies on the sections being asked for in that order.
    ++renderCounter;
    return RenderControls(image, 2, renderCounter == 1 ? Tone2SettingCallKeyTable : Tone2SettingToneTable);
}

// Uses the same counter as RenderExtraSection, so title and rows belong to the same table. The
// titles come from the controls, so the print shows the texts the dialog shows.
std::string C2ToneSettingDlg::RenderCaptionHeader(const Byte* image, int columns)
{
    if (renderCounter == 0)
        return SettingsPageDlg::RenderCaptionHeader(image, columns);
    const std::string span = std::to_string(columns);
    const int title = renderCounter == 1 ? kIdcTone2CallKeyGroup : kIdcTone2TableGroup;
    std::string out = "<colgroup span=\"" + span + "\"></colgroup>\n<tr><th colspan=\"" + span + "\">" +
                      TextToHtml(Controls().GetDlgItemText(title)) + "</th></tr>\n";
    // The tone table alone has column headings; the call keys carry a label on each row.
    if (renderCounter != 1)
        out += "<tr><th>" + TextToHtml(Controls().GetDlgItemText(kIdcTone2ToneHeading)) + "</th><th>" +
               TextToHtml(Controls().GetDlgItemText(kIdcTone2FrequencyHeading)) + "</th></tr>\n";
    return out;
}

const PageTables& TwoToneSettingTables()
{
    return kTwoToneSettingForm.tables;
}

std::unique_ptr<TableDialog> CreateTwoToneSettingDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<C2ToneSettingDlg>(image, parent);
}
