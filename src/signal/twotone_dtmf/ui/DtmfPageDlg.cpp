/*
 * Runs a settings page where each page code drives its own type combo and the type drives the
 * action combo. Static tables describe the controls, bindings and rules, and the base dialog is
 * built from them. Once the loaded values are shown, RunDependentHandlers lets edits through and
 * brings every row into agreement. After that an edit or a choice marks its row as touched, and
 * SaveToImage passes the mark on with the row. For printing, renderCounter tells the settings
 * table from the code table.
 */
#include "signal/twotone_dtmf/ui/DtmfPageDlg.h"

#include "core/CoreHooks.h"
#include "platform/ui/HEditBase.h"
#include "share/ui/PageSupport.h"
#include "signal/twotone_dtmf/DtmfPage.h"
#include "signal/twotone_dtmf/ui/DtmfPrintSections.h"

#include <QLineEdit>

#include <algorithm>

namespace {

using enum ControlKind;

// Lines are counted downwards: 0 to 13 hold the settings, then come the headings, one line for
// each code, and the buttons. A setting or code added to the table needs its count raised too, or
// rows would share a line.
constexpr int kDtmfPageDlgHeadingLine = kDtmfPageSettings;
constexpr int kFirstCodeLine = kDtmfPageDlgHeadingLine + 1;
constexpr int kDtmfPageDlgButtonLine = kFirstCodeLine + kDtmfPageCodes;
constexpr int kTypeColumn = 2;
constexpr int kActionColumn = 3;
// A list row, not a stored value: it goes to SetDlgItemCurSel.
constexpr int kEncodeRow = 1; // "Encode" in the type list

// The label's id lies 100 below its field's, so a new setting needs both ids free.
#define RD_DTMF_PAGE_SETTING_LINE(id, line, text)                                                            \
    {(id)-100, Label, text, line, kLabelColumn, kNoGroup}, {id, Combo, "", line, kFieldColumn, kNoGroup},
// A code takes four controls on one line. Since n is added to each first id, the ids of one kind
// must run on without gaps; RowOf relies on that to turn an id back into a row.
#define RD_DTMF_PAGE_CODE_LINE(n, text)                                                                      \
    {kIdcDtmfPageFirstCodeLabel + (n), Label, text, kFirstCodeLine + (n), kLabelColumn, kNoGroup},           \
        {kIdcDtmfPageFirstCode + (n), EditDtmf, "", kFirstCodeLine + (n), kFieldColumn, kNoGroup},           \
        {kIdcDtmfPageFirstType + (n), Combo, "", kFirstCodeLine + (n), kTypeColumn, kNoGroup},               \
        {kIdcDtmfPageFirstAction + (n), Combo, "", kFirstCodeLine + (n), kActionColumn, kNoGroup},

const ControlRow kDtmfPageControls[] = {
    RD_DTMF_PAGE_SETTING_LINE(kIdcDtmfPageDecodeLed, 0, "Page Decode &LED") RD_DTMF_PAGE_SETTING_LINE(
        kIdcDtmfPageLedColor, 1, "Decode LED &Color") RD_DTMF_PAGE_SETTING_LINE(kIdcDtmfPageAlertType, 2,
                                                                                "Decode &Alert Type")
        RD_DTMF_PAGE_SETTING_LINE(kIdcDtmfPageAlertMode, 3, "Decode Alert &Mode") RD_DTMF_PAGE_SETTING_LINE(
            kIdcDtmfPageAlertRepeat, 4,
            "Decode Alert Repeat &Time") RD_DTMF_PAGE_SETTING_LINE(kIdcDtmfPageBeepTone, 5, "&Beep Tone Type")
            RD_DTMF_PAGE_SETTING_LINE(kIdcDtmfPageAnswerBack, 6, "Answer Bac&k") RD_DTMF_PAGE_SETTING_LINE(
                kIdcDtmfPageAutoResetBeep, 7, "DTMF Auto Reset Bee&p")
                RD_DTMF_PAGE_SETTING_LINE(kIdcDtmfPageAutoResetTime, 8, "DTMF Auto Reset T&ime")
                    RD_DTMF_PAGE_SETTING_LINE(kIdcDtmfPageReviveCodeType, 9, "DTMF R&evive Code Type")
                        RD_DTMF_PAGE_SETTING_LINE(kIdcDtmfPageReviveCode, 10, "DTMF Re&vive Code")
                            RD_DTMF_PAGE_SETTING_LINE(kIdcDtmfPageSeparateCode, 11, "DTMF &Separate Code")
                                RD_DTMF_PAGE_SETTING_LINE(kIdcDtmfPageGroupCode, 12, "DTMF &Group Code")
                                    RD_DTMF_PAGE_SETTING_LINE(kIdcDtmfPageResetCode, 13, "DTMF &Reset Code"){
                                        kIdcDtmfPageCodeHeading, Label, "Code", kDtmfPageDlgHeadingLine,
                                        kFieldColumn, kNoGroup},
    {kIdcDtmfPageTypeHeading, Label, "Type", kDtmfPageDlgHeadingLine, kTypeColumn, kNoGroup},
    {kIdcDtmfPageActionHeading, Label, "Action", kDtmfPageDlgHeadingLine, kActionColumn, kNoGroup},
    RD_DTMF_PAGE_CODE_LINE(0, "Page Code &1") RD_DTMF_PAGE_CODE_LINE(1, "Page Code &2")
        RD_DTMF_PAGE_CODE_LINE(2, "Page Code &3") RD_DTMF_PAGE_CODE_LINE(3, "Page Code &4")
            RD_DTMF_PAGE_CODE_LINE(4, "Page Code &5") RD_DTMF_PAGE_CODE_LINE(5, "Page Code &6")
                RD_DTMF_PAGE_CODE_LINE(6, "Page Code &7") RD_DTMF_PAGE_CODE_LINE(7, "Page Code &8")
                    RD_DTMF_PAGE_CODE_LINE(8, "Page Code &9") RD_DTMF_PAGE_CODE_LINE(9, "Page Code 1&0"){
                        kHelpButtonId, PushButton, "Help", kDtmfPageDlgButtonLine, 0, kNoGroup},
    {kIdOk, PushButton, "OK", kDtmfPageDlgButtonLine, 1, kNoGroup},
    {kIdcCancelButton, PushButton, "Cancel", kDtmfPageDlgButtonLine, 2, kNoGroup},
};
#undef RD_DTMF_PAGE_SETTING_LINE
#undef RD_DTMF_PAGE_CODE_LINE

// A code's Type follows its code, its Action its Type (OnCodeChange, OnComboSelChange).
bool IsDecodedType(int type)
{
    return type != -1 && type != kDtmfPageTypeNone && type != kDtmfPageTypeEncode;
}

// Puts into words what OnCodeChange and OnComboSelChange enforce, so a change to their conditions
// belongs here too. Each code yields two gates, one for its type and one for its action.
std::vector<RuleGate> DtmfPageRuleGates()
{
    // A code typed into the row's edit enables its type, and a decoded type the action: the help changes no
    // edit, so it cannot find them.
    std::vector<int> decoded;
    for (const ST_DISPDATA* row = DtmfPageTypeOptions; row->value != kOptionTableEnd; ++row)
        if (IsDecodedType(row->value))
            decoded.push_back(row->value);
    const std::string hasCode = "while the row's code holds a digit";
    const std::string decodes = hasCode + " and its Type is " + ChoiceWords(DtmfPageTypeOptions, decoded);
    std::vector<RuleGate> gates;
    for (int code = 0; code < kDtmfPageCodes; ++code) {
        gates.push_back(RuleGate{
            .controlId = kIdcDtmfPageFirstType + code, .kind = GateKind::While, .condition = hasCode});
        gates.push_back(RuleGate{
            .controlId = kIdcDtmfPageFirstAction + code, .kind = GateKind::While, .condition = decodes});
    }
    return gates;
}

const SettingsPageForm kDtmfPageForm{
    .tables = {.name = "DtmfPage",
               .formId = kDtmfPageFormId,
               .controls = kDtmfPageControls,
               .bindings = DtmfPageBindings(),
               .edits = DtmfPageEditFields,
               .restrictions = DtmfPageRestrictionTable,
               .fieldRefusals = &DtmfPageRefusals,
               .ruleGates = &DtmfPageRuleGates},
    .placementSection = kDtmfPageSection,
    .caption = "DTMF Page",
};

// Gives the row a control belongs to, or -1 for a control of another kind. With ten codes, firstId
// + 9 gives 9 and firstId + 10 gives -1.
int RowOf(int controlId, int firstId)
{
    const int row = controlId - firstId;
    return row >= 0 && row < kDtmfPageCodes ? row : -1;
}

std::string WithoutAccessKeys(std::string text)
{
    std::erase(text, '&');
    return text;
}

} // namespace

CDtmfPageDlg::CDtmfPageDlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kDtmfPageForm, image, ControlWidgetFactory(), parent)
{
    // Each handler keeps its row number by value, because the loop variable is gone by the time it
    // runs.
    for (int code = 0; code < kDtmfPageCodes; ++code)
        if (auto* edit = qobject_cast<QLineEdit*>(Controls().GetWidget(kIdcDtmfPageFirstCode + code)))
            connect(edit, &QLineEdit::textChanged, this, [this, code] {
                // Text that changes before RunDependentHandlers has run is being loaded, not
                // edited, and must not mark the row.
                if (!handlersLive_)
                    return;
                // Edited, even back to the loaded text: the row is stored as it now shows.
                touchedRows_.insert(code);
                OnCodeChange(code);
            });
}

void CDtmfPageDlg::RunDependentHandlers()
{
    handlersLive_ = true;
    // Calls OnCodeChange directly and not through the edit's handler, which would mark each row as
    // touched.
    for (int code = 0; code < kDtmfPageCodes; ++code)
        OnCodeChange(code);
}

// Works from the text now in the edit, so it serves the first pass and later edits alike. Typing
// "1" into an empty row selects Encode and enables the type, while the action stays normal and
// disabled; deleting it clears the type again. A type already chosen is kept while the code
// changes.
void CDtmfPageDlg::OnCodeChange(int code)
{
    const int type = kIdcDtmfPageFirstType + code;
    const bool hasCode = !Controls().GetDlgItemText(kIdcDtmfPageFirstCode + code).empty();
    if (!hasCode)
        Controls().SetDlgItemCurSel(type, -1);
    else if (Controls().GetDlgItemCurSel(type) < 0)
        Controls().SetDlgItemCurSel(type, kEncodeRow);
    Controls().EnableDlgItem(type, hasCode);
    OnComboSelChange(code);
}

// Resets the action as well as disabling it, so a row that is no longer decoded does not keep an
// action picked earlier.
void CDtmfPageDlg::OnComboSelChange(int code)
{
    const int type = Frame().SelectedValue(kIdcDtmfPageFirstType + code);
    const int action = kIdcDtmfPageFirstAction + code;
    const bool decoded = IsDecodedType(type);
    if (!decoded)
        Controls().SetDlgItemCurSel(action, kDtmfPageActionNormal);
    Controls().EnableDlgItem(action, decoded);
}

void CDtmfPageDlg::OnCommand(int controlId, ControlEvent event)
{
    SettingsPageDlg::OnCommand(controlId, event);
    if (event != ControlEvent::SelChange)
        return;
    // A new type can change what the action may be; nothing depends on a new action, so its row is
    // only marked.
    if (const int code = RowOf(controlId, kIdcDtmfPageFirstType); code >= 0) {
        touchedRows_.insert(code);
        OnComboSelChange(code);
    } else if (const int row = RowOf(controlId, kIdcDtmfPageFirstAction); row >= 0) {
        touchedRows_.insert(row);
    }
}

void CDtmfPageDlg::OnEditKillFocus(int controlId)
{
    // An empty code is left as it is: it is allowed and means the row has no code.
    if (RowOf(controlId, kIdcDtmfPageFirstCode) >= 0 && !Controls().GetDlgItemText(controlId).empty())
        if (auto* edit = dynamic_cast<HEditBase*>(Controls().GetWidget(controlId)))
            edit->ClampValue();
}

// A code that cannot be stored as typed is named, and the page stays open with nothing stored.
void CDtmfPageDlg::OnOK()
{
    for (int code = 0; code < kDtmfPageCodes; ++code) {
        // The first code that fails ends the check, and the base OnOK is not reached.
        if (IsStorableDtmfPageCode(Controls().GetDlgItemText(kIdcDtmfPageFirstCode + code)))
            continue;
        ShowMessage(kStringDtmfPageCodeInvalid,
                    "\"" + WithoutAccessKeys(Controls().GetDlgItemText(kIdcDtmfPageFirstCodeLabel + code)) +
                        "\".",
                    kMbOk | kMbIconWarning);
        Controls().GetWidget(kIdcDtmfPageFirstCode + code)->setFocus();
        return;
    }
    SettingsPageDlg::OnOK();
}

void CDtmfPageDlg::SaveToImage()
{
    SettingsPageDlg::SaveToImage();
    for (int code = 0; code < kDtmfPageCodes; ++code) {
        const int edit = kIdcDtmfPageFirstCode + code;
        // IsEditChanged alone would miss a row where only the type or action was chosen, or whose
        // text was typed back to what it was; touchedRows_ adds those.
        const DtmfPageCodeRow row{Controls().GetDlgItemText(edit),
                                  Frame().SelectedValue(kIdcDtmfPageFirstType + code),
                                  Frame().SelectedValue(kIdcDtmfPageFirstAction + code),
                                  Frame().IsEditChanged(edit) || touchedRows_.contains(code)};
        StoreDtmfPageCodeRow(Image(), code, row);
    }
}

std::unique_ptr<CRestraction> CDtmfPageDlg::CreateRestraction()
{
    return std::make_unique<CDtmfPageDlg_Restraction>(&Controls());
}

std::string CDtmfPageDlg::BuildHtml(const Byte* image)
{
    // Back to zero for each print, or a second one would begin with the code table's headings.
    renderCounter = 0;
    return RenderControls(image, 2, DtmfPagePrintTable);
}

bool CDtmfPageDlg::IsFullWidthRow(int controlId)
{
    return IsExtraSectionRow(controlId);
}

std::string CDtmfPageDlg::RenderExtraSection(const Byte* image)
{
    // Raised before rendering, because RenderCaptionHeader reads it to choose the headings. The
    // four columns are label, code, type and action.
    ++renderCounter;
    return RenderControls(image, 4, DtmfPageCodeTable);
}

std::string CDtmfPageDlg::RenderCaptionHeader(const Byte* image, int columns)
{
    if (renderCounter == 0)
        return SettingsPageDlg::RenderCaptionHeader(image, columns);
    return DtmfColumnHeadings(columns, {Controls().GetDlgItemText(kIdcDtmfPageCodeHeading),
                                        Controls().GetDlgItemText(kIdcDtmfPageTypeHeading),
                                        Controls().GetDlgItemText(kIdcDtmfPageActionHeading)});
}

const PageTables& DtmfPageTables()
{
    return kDtmfPageForm.tables;
}

std::unique_ptr<TableDialog> CreateDtmfPageDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CDtmfPageDlg>(image, parent);
}
