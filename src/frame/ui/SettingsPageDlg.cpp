#include "frame/ui/SettingsPageDlg.h"

#include "core/ProgramGlobals.h"
#include "image/ModelIdentification.h"
#include "platform/ui/HEditBase.h"
#include "share/DecimalText.h"
#include "share/WindowPlacement.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PrintWindows.h"
#include "share/ui/SettingsDialogKeys.h"

#include <QKeyEvent>

#include <algorithm>
#include <optional>
#include <string>

namespace {

// The field's number when its whole text is one (padding aside); nothing otherwise.
std::optional<double> ReadFieldNumber(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    const auto last = text.find_last_not_of(' ') + 1;
    const std::optional<std::int64_t> millionths =
        ParseDecimal(std::string_view(text).substr(first, last - first), 6, DecimalSign::Allowed);
    if (!millionths)
        return std::nullopt;
    return static_cast<double>(*millionths) / 1000000.0;
}

} // namespace

SettingsPageDlg::SettingsPageDlg(const SettingsPageForm& form, Byte* image,
                                 const ControlWidgetFactory& factory, QWidget* parent, int record)
    : TableDialog(form.tables.formId, form.tables.controls, EnterKey::NeverCloses, factory, parent),
      PrintableScreen(form.tables.formId, form.tables.restrictions, nullptr), form_(form), image_(image),
      frame_(Controls(), image, form.tables.formId, form.tables.bindings, record)
{
    setWindowTitle(QString::fromUtf8(form.caption));
}

SettingsPageDlg::~SettingsPageDlg()
{
    // The window goes away here: its position is kept whether or not it was moved there. A page built for
    // printing was never where the person put it.
    if (initialised_ && !tabPage_ && !builtForPrint_ && form_.placementSection != nullptr)
        SaveWindowPosition();
}

void SettingsPageDlg::MakeTabPage()
{
    tabPage_ = true;
    setWindowFlags(Qt::Widget);
}

void SettingsPageDlg::OnInitDialog()
{
    PrepareControls();
    if (!tabPage_)
        LoadAndRestrict();
}

void SettingsPageDlg::PrepareControls()
{
    LocalizeDialog(*this, form_.tables.controls, form_.tables.formId, 0);
    BuildRunTimeTables();
    frame_.FillCombos();
    ApplyEditDescriptors();
    ApplyLevelMaxima();
    AttachSpecialControls();
}

void SettingsPageDlg::LoadAndRestrict()
{
    frame_.LoadFromImage();
    RunDependentHandlers();
    if (!tabPage_)
        ApplyStoredPlacement();
    // Restrictions come after the handlers so that they win; blanking comes last so that a stored value
    // without a row shows nothing even where a handler selected a row.
    std::unique_ptr<CRestraction> restraction = CreateRestraction();
    frame_.ApplyRestrictions(GetRadioType(image_), form_.tables.restrictions, *restraction);
    if (form_.keepsRestraction)
        restriction = std::move(restraction);
    frame_.BlankControls();
    FinishLoading();
    // A Help button that could open nothing would look like it works.
    if (Controls().HasControl(kHelpButtonId))
        Controls().EnableDlgItem(kHelpButtonId, IsHelpInstalled());
    initialised_ = true;
}

void SettingsPageDlg::CreateWindowForPrint()
{
    if (tabPage_)
        return; // its dialog made it
    builtForPrint_ = true;
    setParent(PrintParentWindow(), windowFlags());
    OnInitDialog();
}

std::string SettingsPageDlg::PrintCaption()
{
    return windowTitle().toStdString();
}

int SettingsPageDlg::PrintLineOf(int controlId)
{
    // Lines are counted inside their group box; a page has far fewer than this many lines in one.
    constexpr int kLinesPerGroup = 10000;
    for (const ControlRow& row : form_.tables.controls)
        if (row.id == controlId)
            return row.group * kLinesPerGroup + row.line;
    return -1;
}

std::unique_ptr<CRestraction> SettingsPageDlg::CreateRestraction()
{
    return std::make_unique<CRestraction>(&Controls());
}

void SettingsPageDlg::ApplyEditDescriptors()
{
    for (const EditFieldDescriptor& row : form_.tables.edits)
        if (auto* edit = dynamic_cast<HEditBase*>(Controls().GetWidget(row.controlId)))
            edit->SetFieldDescriptor(row);
    // A frequency edit shows its value in the format of its binding.
    for (const ControlBinding& row : form_.tables.bindings)
        if (auto* edit = dynamic_cast<HEditFrequency*>(Controls().GetWidget(row.controlId)))
            edit->format = row.format != nullptr ? row.format : "%d";
}

void SettingsPageDlg::ClampEditToStep(int controlId)
{
    auto* edit = dynamic_cast<HEditBase*>(Controls().GetWidget(controlId));
    if (edit == nullptr || edit->descriptor.step <= 0)
        return;
    const int step = edit->descriptor.step;
    edit->ClampValue();
    if (const std::optional<std::int64_t> value = ParseDecimal(edit->Text(), 0, DecimalSign::Allowed))
        edit->SetText(std::to_string(*value / step * step));
}

void SettingsPageDlg::ApplyLevelMaxima()
{
    for (const FieldLimit& row : form_.tables.fieldLimits)
        if (auto* edit = dynamic_cast<HEditBase*>(Controls().GetWidget(row.controlId));
            edit != nullptr && row.levelMaximum != nullptr)
            edit->descriptor.maxValue = row.levelMaximum(g_accessLevel);
}

void SettingsPageDlg::ApplyFieldBounds(int controlId)
{
    const auto& limits = form_.tables.fieldLimits;
    const bool named = std::any_of(limits.begin(), limits.end(), [controlId](const FieldLimit& row) {
        return row.controlId == controlId || row.boundBy == controlId;
    });
    auto* edit = dynamic_cast<HEditBase*>(Controls().GetWidget(controlId));
    if (!named || edit == nullptr)
        return;
    edit->ClampValue();
    const std::optional<double> value = ReadFieldNumber(edit->Text());
    if (!value)
        return;
    for (const FieldLimit& row : limits)
        if (row.boundBy == controlId)
            if (auto* bounded = dynamic_cast<HEditBase*>(Controls().GetWidget(row.controlId)))
                (row.boundIsUpper ? bounded->descriptor.maxValue : bounded->descriptor.minValue) = *value;
}

void SettingsPageDlg::ApplyStoredPlacement()
{
    if (!form_.sizable || form_.placementSection == nullptr)
        return;
    RestoreWindowPlacement(form_.placementSection, this, kPlacementPosition, 0, 0);
}

void SettingsPageDlg::SaveWindowPosition()
{
    SaveWindowPlacement(form_.placementSection, this, kPlacementPosition);
}

void SettingsPageDlg::SaveToImage()
{
    // A value typed and never left is stored as leaving the edit would give it.
    for (const EditFieldDescriptor& row : form_.tables.edits)
        if (frame_.IsEditChanged(row.controlId))
            if (auto* edit = dynamic_cast<HEditBase*>(Controls().GetWidget(row.controlId)))
                edit->OnKillFocus();
    frame_.SaveToImage();
}

void SettingsPageDlg::OnOK()
{
    if (tabPage_)
        return;
    SaveToImage();
    EndDialog(kIdOk);
}

void SettingsPageDlg::OnCancel()
{
    if (tabPage_)
        CancelParentDialog(this);
    else
        EndDialog(kIdCancel);
}

void SettingsPageDlg::OnCommand(int controlId, ControlEvent event)
{
    if (controlId == kHelpButtonId && event == ControlEvent::Clicked)
        ShowFormHelp(this, Controls(), form_.tables.formId, HelpGroup());
    if (event == ControlEvent::KillFocus) {
        ClampEditToStep(controlId);
        ApplyFieldBounds(controlId);
        OnEditKillFocus(controlId);
    }
}

bool SettingsPageDlg::PreTranslateMessage(QKeyEvent* event)
{
    return PreTranslateEnterInCombo(event, focusWidget());
}
