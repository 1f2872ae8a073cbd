/*
 * Runs the dialog for the MDC1200 ANI settings and also renders the same controls as a printed
 * table. The control table and form feed the shared SettingsPageDlg, and OnInitDialog fills the
 * widgets from the image. For printing, CreateWindowForPrint makes sure that has happened, then
 * BuildHtml walks the print restriction table, asks GetControlText for each shown entry and lets
 * PrintLines join the texts into caption and value pairs. That walk depends on order, because a
 * counter decides which of its two texts a check box gives.
 */
#include "channel/ui/MDC1200ANISettingDlg.h"

#include "channel/Mdc1200AniSettings.h"
#include "image/Mdc1200Items.h"
#include "image/ModelIdentification.h"
#include "share/CodePage.h"
#include "share/HtmlText.h"
#include "share/LanguageText.h"
#include "share/ui/PageSupport.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

// One below the last settings line, 10, which the hidden Alert Repeat row occupies; a further
// settings line has to move it down.
constexpr int kMDC1200ANISettingDlgButtonLine = 11;
const ControlRow kMdc1200AniControls[] = {
    {kIdcMdc1200AniCallLabel, ControlKind::Label, "Call &ID", 0, kLabelColumn, kNoGroup},
    {kIdcMdc1200AniCall, ControlKind::Edit, "", 0, kFieldColumn, kNoGroup},
    {kIdcMdc1200AniTagLabel, ControlKind::Label, "&TAG", 1, kLabelColumn, kNoGroup},
    {kIdcMdc1200AniTag, ControlKind::Edit, "", 1, kFieldColumn, kNoGroup},
    {kIdcMdc1200AniTransTypeLabel, ControlKind::Label, "&ANI Trans Type", 2, kLabelColumn, kNoGroup},
    {kIdcMdc1200AniTransType, ControlKind::Combo, "", 2, kFieldColumn, kNoGroup},
    {kIdcMdc1200AniPttSideToneLabel, ControlKind::Label, "P&TT Side Tone", 3, kLabelColumn, kNoGroup},
    {kIdcMdc1200AniPttSideTone, ControlKind::Combo, "", 3, kFieldColumn, kNoGroup},
    {kIdcMdc1200AniCourtesyToneLabel, ControlKind::Label, "&Courtesy Tone", 4, kLabelColumn, kNoGroup},
    {kIdcMdc1200AniCourtesyTone, ControlKind::Combo, "", 4, kFieldColumn, kNoGroup},
    {kIdcMdc1200AniSubAudioTransmit, ControlKind::CheckBox, "S&ub-Audio Transmit", 5, kLabelColumn, kNoGroup},
    {kIdcMdc1200AniPreambleLabel, ControlKind::Label, "Preamble Bit S&ync", 6, kLabelColumn, kNoGroup},
    {kIdcMdc1200AniPreamble, ControlKind::Edit, "", 6, kFieldColumn, kNoGroup},
    {kIdcMdc1200AniLeadInDelayLabel, ControlKind::Label, "Lead &In Delay Time", 7, kLabelColumn, kNoGroup},
    {kIdcMdc1200AniLeadInDelay, ControlKind::Edit, "", 7, kFieldColumn, kNoGroup},
    {kIdcMdc1200AniLeadInDelayUnit, ControlKind::Label, "msec", 7, kUnitColumn, kNoGroup},
    {kIdcMdc1200AniDosAutoMuteLabel, ControlKind::Label, "D&OS Auto Mute Duration", 8, kLabelColumn,
     kNoGroup},
    {kIdcMdc1200AniDosAutoMute, ControlKind::Edit, "", 8, kFieldColumn, kNoGroup},
    {kIdcMdc1200AniDosAutoMuteUnit, ControlKind::Label, "msec", 8, kUnitColumn, kNoGroup},
    {kIdcMdc1200AniDosCoastLabel, ControlKind::Label, "DOS Coast Duratio&n", 9, kLabelColumn, kNoGroup},
    {kIdcMdc1200AniDosCoast, ControlKind::Edit, "", 9, kFieldColumn, kNoGroup},
    {kIdcMdc1200AniDosCoastUnit, ControlKind::Label, "msec", 9, kUnitColumn, kNoGroup},
    Hidden({kIdcMdc1200AniAlertRepeatLabel, ControlKind::Label, "Alert Repeat Times", 10, kLabelColumn,
            kNoGroup}),
    Hidden({kIdcMdc1200AniAlertRepeat, ControlKind::Combo, "", 10, kFieldColumn, kNoGroup}),
    {kHelpButtonId, ControlKind::PushButton, "Help", kMDC1200ANISettingDlgButtonLine, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", kMDC1200ANISettingDlgButtonLine, 1, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", kMDC1200ANISettingDlgButtonLine, 2, kNoGroup},
};

// The call the window was opened for and its TAG (ShowCall): set elsewhere, shown here.
constexpr FieldShows kMdc1200AniFieldShows[] = {
    {kIdcMdc1200AniCall, "the MDC1200 call the ANI sends, as Call N; it is not set here"},
    {kIdcMdc1200AniTag, "that call's TAG, which the MDC1200 Call window sets; it is not set here"},
};

// One constant form serves each dialog instance, and its tables are also what
// Mdc1200AniSettingTables returns.
const SettingsPageForm kMdc1200AniForm{
    .tables = {.name = "Mdc1200AniSetting",
               .formId = kMdc1200AniFormId,
               .controls = kMdc1200AniControls,
               .bindings = Mdc1200AniBindingTable(),
               .edits = Mdc1200AniEditTable,
               .restrictions = Mdc1200AniRestrictionTable,
               .fieldShows = kMdc1200AniFieldShows},
    .placementSection = kMdc1200AniSection,
    .keepsRestraction = false, // the printable side keeps its own
};

// The words a check box prints for its state, in the loaded language.
std::string PrintCheckWord(bool checked)
{
    return TranslateFixedText(checked ? "Enable" : "Disable");
}

// The printed lines: a caption cell ending in ":" and a value cell that takes the line's further texts.
class PrintLines : public PrintGridView {
public:
    // Entries belong to one printed line when they carry the same codes pointer as the entry
    // before; the address is compared, not the content, so such entries must be adjacent and share
    // one array. Texts "Lead In Delay Time", "100" and "msec" added with one pointer give the
    // cells "Lead In Delay Time:" and "100 msec".
    void Add(const std::uint8_t* codes, const std::string& text)
    {
        // The test for no lines comes first because lastCodes_ starts as null: a first entry with
        // null codes would otherwise match it and reach back() on an empty vector.
        if (lines_.empty() || codes != lastCodes_) {
            lines_.push_back({text + ":", ""});
            lastCodes_ = codes;
            return;
        }
        std::string& value = lines_.back()[1];
        // The blank goes only between texts, so the first one starts the value without a leading
        // blank.
        value += value.empty() ? text : " " + text;
    }
    int Rows() const override { return static_cast<int>(lines_.size()); }
    int Cols() const override { return 2; }
    int FixedRows() const override { return 0; }
    std::string CellText(int row, int column) const override { return lines_.at(row).at(column); }
    bool ColHidden(int) const override { return false; }

private:
    std::vector<std::array<std::string, 2>> lines_;
    // Used only for comparison and never dereferenced.
    const std::uint8_t* lastCodes_ = nullptr;
};

} // namespace

// The dialog works directly on the caller's image, which therefore has to outlive it.
CMDC1200ANISettingDlg::CMDC1200ANISettingDlg(RadioImage& image, int callIndex, QWidget* parent)
    : CMDC1200ANISettingDlg(image.data(), callIndex, parent)
{
}

CMDC1200ANISettingDlg::CMDC1200ANISettingDlg(Byte* image, int callIndex, QWidget* parent)
    : SettingsPageDlg(kMdc1200AniForm, image, ControlWidgetFactory(), parent), callIndex_(callIndex)
{
    // It prints a table of its own, not the restriction table its page frame applies.
    controlTable = Mdc1200AniPrintControls();
    // Points at the dialog's controls, which the base constructor has already created. BuildHtml
    // passes this object to the test that decides which entries are printed.
    restriction = std::make_unique<CMDC1200ANISettingDlg_Restraction>(&Controls());
    setWindowTitle(QStringLiteral("MDC1200 ANI Setting"));
}

// ShowCall runs before LoadAndRestrict, so the restrictions and blanking have the last word on the
// call and TAG fields too. The prepared_ flag is set at the end, once the widgets hold their
// values, and keeps CreateWindowForPrint from repeating all this.
void CMDC1200ANISettingDlg::OnInitDialog()
{
    PrepareControls();
    ShowCall();
    LoadAndRestrict(); // the shared settings through the binding rows, then restrictions and blanking
    prepared_ = true;
}

void CMDC1200ANISettingDlg::ShowCall()
{
    // The index counts from 0 and the display from 1, so index 0 is shown as "Call 1".
    SetControlText(Controls(), kIdcMdc1200AniCall,
                   TranslateFixedText("Call") + " " + std::to_string(callIndex_ + 1));
    // A row may name a call beyond the list; its TAG would be read from other data.
    const bool listed = callIndex_ >= 0 && callIndex_ < kMdc1200CallCount;
    SetControlText(Controls(), kIdcMdc1200AniTag,
                   listed ? TagTextToUtf8(GetMdc1200CallTag(Image(), callIndex_)) : "");
}

// The protected SaveToImage forwards here, so a save through the base class and a direct call take
// the same path.
void CMDC1200ANISettingDlg::StoreToImage()
{
    Frame().SaveToImage();
}

void CMDC1200ANISettingDlg::OnEditKillFocus(int controlId)
{
    const std::string typed = Controls().GetDlgItemText(controlId);
    // No value means the text is left alone. The edit is also not rewritten when the result equals
    // what was typed.
    const std::optional<std::string> left = Mdc1200AniLeaveEditText(controlId, typed);
    if (left && *left != typed)
        Controls().SetDlgItemText(controlId, *left);
}

void CMDC1200ANISettingDlg::OnCommand(int controlId, ControlEvent event)
{
    // The base class handles the event first and so sees the text as typed, before any correction.
    // The id is not filtered afterwards: a combo or button losing the focus also reaches
    // OnEditKillFocus, where Mdc1200AniLeaveEditText decides by id.
    SettingsPageDlg::OnCommand(controlId, event);
    if (event == ControlEvent::KillFocus)
        OnEditKillFocus(controlId);
}

// Hands the caller a new object each time; the one held in restriction is not shared.
std::unique_ptr<CRestraction> CMDC1200ANISettingDlg::CreateRestraction()
{
    return std::make_unique<CMDC1200ANISettingDlg_Restraction>(&Controls());
}

std::string CMDC1200ANISettingDlg::GetControlText(int controlId)
{
    ControlWindow* control = Controls().GetDlgItem(controlId);
    if (control == nullptr)
        return {};
    // The counter advances only for check boxes, since the left test is evaluated first. At 0 the
    // caption is returned and the counter becomes 1; the next check box text is then the state
    // word, and the one after that a caption again. All check boxes share the counter, so both
    // entries of one must follow each other with no other check box between them.
    if (IsCheckBox(control) && checkBoxPrintTexts_++ % 2 == 1)
        return PrintCheckWord(control->GetCheck() == kBstChecked);
    // Captions carry access-key marks; what a person typed or picked is printed as it stands.
    const std::string text = control->GetWindowText();
    // "Lead &In Delay Time" is printed as "Lead In Delay Time", while an ampersand typed into an
    // edit is kept.
    return IsEditControl(control) || IsComboBox(control) ? text : StripMnemonic(text);
}

// The static string outlives the dialog that filled it and is shared by all instances of this
// class, as is the flag below.
std::string& CMDC1200ANISettingDlg::GetHtmlCache()
{
    static std::string cache;
    return cache;
}

bool& CMDC1200ANISettingDlg::GetHtmlCacheValid()
{
    static bool valid = false;
    return CacheValidFlag(valid);
}

// A dialog that was already initialised keeps its present control texts instead of loading them
// again.
void CMDC1200ANISettingDlg::CreateWindowForPrint()
{
    if (!prepared_)
        OnInitDialog();
}

std::string CMDC1200ANISettingDlg::BuildHtml(const Byte* image)
{
    // Starts the caption and state word alternation afresh; an odd count left from before would
    // swap the two.
    checkBoxPrintTexts_ = 0;
    PrintLines lines;
    // The image supplies only the radio type here. The printed values come from the widgets, so
    // these must have been filled first.
    const int radioType = GetRadioType(image);
    // The table ends at its marker entry, not at a known length. Entries not shown on this radio
    // are skipped, so the first shown entry of a line becomes its caption.
    for (const RestrictionEntry* entry = controlTable; entry->controlId != kRestrictionTableEnd; ++entry)
        if (IsRestrictedControlShown(radioType, *entry, restriction.get()))
            lines.Add(entry->codes, GetControlText(entry->controlId));
    return RenderTable(lines, 0, lines.Rows(), false);
}

const PageTables& Mdc1200AniSettingTables()
{
    return kMdc1200AniForm.tables;
}

// The caller owns the dialog through the returned pointer. A parent widget would also delete its
// children, so with a parent given the pointer has to be released or destroyed before the parent
// goes.
std::unique_ptr<TableDialog> CreateMdc1200AniSettingDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CMDC1200ANISettingDlg>(image, 0, parent);
}
