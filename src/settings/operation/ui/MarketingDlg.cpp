/*
 * Shows the radio's serial number, custom code and programming stamps, and writes the editable
 * ones back on OK. Loading keeps the serial and version texts as first shown, so that OK can tell
 * a changed field from an untouched one. OK first looks for a field that cannot be stored, then
 * writes the image, then hands over the Serial Write Check state, which is kept apart from the
 * image. The two custom code helpers take any dialog with the same run of edit ids.
 */
#include "settings/operation/ui/MarketingDlg.h"

#include "core/CoreHooks.h"
#include "settings/operation/ui/CustomCodeEditDlg.h"
#include "share/ui/PageSupport.h"

namespace {

using enum ControlKind;

constexpr int kMarketingDlgButtonLine = 9;
const ControlRow kMarketingControls[] = {
    {kIdcSerialNumberLabel, Label, "&Serial Number", 0, kLabelColumn, kNoGroup},
    {kIdcSerialPrefix, Edit, "", 0, kFieldColumn, kNoGroup},
    {kIdcSerialNumber, EditSerialNumber, "", 0, kFieldColumn + 1, kNoGroup},
    {kIdcSerialWriteCheckLabel, Label, "Serial &Write Check", 1, kLabelColumn, kNoGroup},
    {kIdcSerialWriteCheck, CheckBox, "", 1, kFieldColumn, kNoGroup},
    {kIdcCustomCodeLabel, Label, "&Custom Type Code", 2, kLabelColumn, kNoGroup},
    {kIdcCustomCodeEdit, PushButton, "&Edit", 2, kFieldColumn, kNoGroup},
    {2302, Edit, "", 3, kFieldColumn, kNoGroup},
    {2303, Edit, "", 3, kFieldColumn + 1, kNoGroup},
    {2304, Edit, "", 4, kFieldColumn, kNoGroup},
    {2305, Edit, "", 4, kFieldColumn + 1, kNoGroup},
    {2306, Edit, "", 5, kFieldColumn, kNoGroup},
    {2307, Edit, "", 5, kFieldColumn + 1, kNoGroup},
    {2308, Edit, "", 6, kFieldColumn, kNoGroup},
    {2309, Edit, "", 6, kFieldColumn + 1, kNoGroup},
    {kIdcProgrammedDateLabel, Label, "&Programmed Date", 7, kLabelColumn, kNoGroup},
    {kIdcProgrammedDate, Edit, "", 7, kFieldColumn, kNoGroup},
    {kIdcProgrammedVersionLabel, Label, "Programmed RD &Version", 8, kLabelColumn, kNoGroup},
    {kIdcProgrammedVersion, EditDouble, "", 8, kFieldColumn, kNoGroup},
    {kHelpButtonId, PushButton, "Help", kMarketingDlgButtonLine, 0, kNoGroup},
    {kIdOk, PushButton, "OK", kMarketingDlgButtonLine, 1, kNoGroup},
    {kIdcCancelButton, PushButton, "Cancel", kMarketingDlgButtonLine, 2, kNoGroup},
};

// The lengths match the ranges where there is one: six digits reach 999999, and 99.99 takes five
// characters. The serial number alone asks for its whole length of 8.
const EditFieldDescriptor kMarketingEdits[] = {
    {.controlId = kIdcSerialNumber,
     .maxLength = 8,
     .minValue = 0,
     .maxValue = 0,
     .mode = kEditModeSerialNumber,
     .wholeLength = true},
    {2302, 8, 0, 0, kEditModeHex, 0},
    {2303, 8, 0, 0, kEditModeHex, 0},
    {2304, 8, 0, 0, kEditModeHex, 0},
    {2305, 8, 0, 0, kEditModeHex, 0},
    {2306, 8, 0, 0, kEditModeHex, 0},
    {2307, 8, 0, 0, kEditModeHex, 0},
    {2308, 8, 0, 0, kEditModeHex, 0},
    {2309, 8, 0, 0, kEditModeHex, 0},
    {kIdcProgrammedDate, 6, 0, 999999, kEditModeDecimal, 0},
    {kIdcProgrammedVersion, 5, 0, 99.99, kEditModeDouble, 0},
};

// The serial prefix is the radio's own; the download stamps the date and the version of the programming
// software into the radio: this window only shows them (SerialPrefixText, ProgrammedDateText,
// ProgrammedVersionText).
constexpr FieldShows kMarketingFieldShows[] = {
    {kIdcSerialPrefix, "the letters the radio's serial number starts with; they are not set here"},
    {kIdcProgrammedDate, "the date the radio was last written, as 20YY/MM/DD; it is not set here"},
    {kIdcProgrammedVersion,
     "the version of the programming software that last wrote the radio, as N.NN; it is not set here"},
};

const SettingsPageForm kMarketingForm{
    .tables = {.name = "Marketing",
               .formId = kMarketingFormId,
               .controls = kMarketingControls,
               .edits = kMarketingEdits,
               .restrictions = MarketingRestrictionTable,
               .fieldShows = kMarketingFieldShows,
               .ruleGates = &MarketingRuleGates},
    .placementSection = kMarketingSection,
    .caption = "Marketing",
};

} // namespace

std::optional<CustomCodeDigits> ReadCustomCodeDigits(DialogWindow& dialog)
{
    // The result is all or nothing: the first edit that does not parse ends the read, and no
    // partly filled code reaches the caller.
    CustomCodeDigits digits{};
    for (int edit = 0; edit < kCustomCodeEditCount; ++edit) {
        const auto part = ParseCustomCodeEdit(dialog.GetDlgItem(kIdcCustomCode1 + edit)->GetWindowText());
        if (!part)
            return std::nullopt;
        // Each edit owns a fixed slice of the array. The edit at index 3 starts at 3 *
        // kCustomCodeDigitsPerEdit, so the ids must stay consecutive and in digit order.
        std::copy(part->begin(), part->end(), digits.begin() + edit * kCustomCodeDigitsPerEdit);
    }
    return digits;
}

void ShowCustomCodeDigits(DialogWindow& dialog, const CustomCodeDigits& digits)
{
    // Uses the same id and index order as ReadCustomCodeDigits, so digits shown here read back
    // into the same places.
    for (int edit = 0; edit < kCustomCodeEditCount; ++edit)
        dialog.GetDlgItem(kIdcCustomCode1 + edit)->SetWindowText(CustomCodeEditText(digits, edit));
}

CMarketingDlg::CMarketingDlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kMarketingForm, image, ControlWidgetFactory(), parent)
{
}

void CMarketingDlg::RunDependentHandlers()
{
    // This state comes from a call that takes no image, unlike the other values loaded here.
    serialWriteChecked_ = SerialWriteCheck();
    // The remembered text must be the very string put into the control, since later comparisons
    // are between texts. Formatting either one differently would make an untouched field look
    // edited.
    loadedSerial_ = SerialNumberText(Image());
    loadedVersion_ = ProgrammedVersionText(Image());
    Controls().SetDlgItemText(kIdcSerialNumber, loadedSerial_);
    Controls().SetDlgItemText(kIdcSerialPrefix, SerialPrefixText(Image()));
    ShowCustomCodeDigits(Controls(), ReadCustomCode(Image()));
    Controls().SetDlgItemText(kIdcProgrammedDate, ProgrammedDateText(Image()));
    Controls().SetDlgItemText(kIdcProgrammedVersion, loadedVersion_);
    Controls().CheckDlgButton(kIdcSerialWriteCheck, serialWriteChecked_ ? 1 : 0);
}

void CMarketingDlg::FinishLoading()
{
    // The serial number is editable exactly while Serial Write Check is ticked.
    OnSerialWriteCheck();
}

void CMarketingDlg::OnCommand(int controlId, ControlEvent event)
{
    // The base class handles the event first, and only clicks go on to the two handlers below.
    SettingsPageDlg::OnCommand(controlId, event);
    if (event != ControlEvent::Clicked)
        return;
    if (controlId == kIdcSerialWriteCheck)
        OnSerialWriteCheck();
    else if (controlId == kIdcCustomCodeEdit)
        OnEditCustomCode();
}

// The editor works on the digits shown; the edits change only on its OK, the image only on this OK.
void CMarketingDlg::OnEditCustomCode()
{
    // Unreadable text in any of the edits stops here with a message, because the editor needs a
    // complete set of digits to start from.
    std::optional<CustomCodeDigits> digits = ReadCustomCodeDigits(Controls());
    if (!digits) {
        ShowMessage(kStringCustomCodeInvalid, "", kMbOk | kMbIconWarning);
        return;
    }
    CCustomCodeEditDlg editor(this);
    // The editor works directly on this local copy, which outlives it. After anything but OK the
    // copy is dropped and the edits keep their text.
    editor.buffer = &*digits;
    if (editor.DoModal() == kIdOk)
        ShowCustomCodeDigits(Controls(), *digits);
}

void CMarketingDlg::OnSerialWriteCheck()
{
    // Only the value 1 counts as ticked. The member follows each click, but the setting itself
    // changes in OnOK, so Cancel leaves it alone.
    const bool checked = Controls().IsDlgButtonChecked(kIdcSerialWriteCheck) == 1;
    Controls().EnableDlgItem(kIdcSerialNumber, checked);
    serialWriteChecked_ = checked;
}

int CMarketingDlg::FindUnstorableField()
{
    // Returns the id of the message to show, or 0 when everything can be stored. A serial number
    // still equal to the loaded text passes without the check, so a radio whose stored number
    // would fail it does not block OK for the other fields.
    const std::string serial = Controls().GetDlgItemText(kIdcSerialNumber);
    if (serial != loadedSerial_ && !IsStorableSerialNumber(serial))
        return kStringSerialNumberInvalid;
    if (!ReadCustomCodeDigits(Controls()))
        return kStringCustomCodeInvalid;
    return 0;
}

void CMarketingDlg::SaveToImage()
{
    // An unchanged serial number is written back as shown, so the EEPROM copy follows the flash items.
    StoreSerialNumber(Image(), Controls().GetDlgItemText(kIdcSerialNumber));
    // The digits are read again from the edits. If they do not parse, the code in the image stays
    // as it was; after OnOK's check they do parse.
    if (const auto digits = ReadCustomCodeDigits(Controls()))
        StoreCustomCode(Image(), *digits);
    // A stored version the text cannot show exactly (a nibble above 9) is kept unless the text changed.
    const std::string version = Controls().GetDlgItemText(kIdcProgrammedVersion);
    if (version != loadedVersion_)
        StoreProgrammedVersion(Image(), version);
}

void CMarketingDlg::OnOK()
{
    // The check runs before anything is written, so a refused field leaves the image unchanged and
    // the dialog open for correction.
    if (const int message = FindUnstorableField(); message != 0) {
        ShowMessage(message, "", kMbOk | kMbIconWarning);
        return;
    }
    SaveToImage();
    // Handed over only once the image is written, with the state from the last click or from
    // loading.
    SetSerialWriteCheck(serialWriteChecked_);
    EndDialog(kIdOk);
}

std::unique_ptr<CRestraction> CMarketingDlg::CreateRestraction()
{
    return std::make_unique<CMarketingDlg_Restraction>(&Controls());
}

std::string CMarketingDlg::GetControlText(int controlId)
{
    // The eight code edits print in one cell, two to a line.
    const std::string text = SettingsPageDlg::GetControlText(controlId);
    // The break follows the right-hand edit of each pair, so 2302 and 2303 form the first line.
    // Edit 2309 gets none because it ends the last line.
    return controlId == 2303 || controlId == 2305 || controlId == 2307 ? text + "<BR>" : text;
}

const PageTables& MarketingTables()
{
    // Refers to the same static record the dialogs are built from, so it is usable before any
    // dialog exists.
    return kMarketingForm.tables;
}

std::unique_ptr<TableDialog> CreateMarketingDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CMarketingDlg>(image, parent);
}
