/*
 * Asks where the cable meets the radio, and keeps a vector beside the combo that maps each item
 * position back to its place number. Opening fills both from the stored setting, a selection
 * change only toggles the warning label, and OK turns the position into a place, stores it and
 * ends the run. RunConnectTypeDialog wraps one such run for callers.
 */
#include "brelm/ui/ConnectTypeDlg.h"

#include "brelm/BrelmSettings.h"
#include "brelm/WriteChoices.h"

namespace {

const ControlRow kConnectTypeControls[] = {
    {kIdcConnectTypeLabel, ControlKind::Label, "Select Connect Type", 0, 0, kNoGroup},
    {kIdcConnectTypeCombo, ControlKind::Combo, "", 1, 0, kNoGroup},
    {kIdcConnectTypeWarning, ControlKind::Label, "Don't turn power OFF \nwhile updating the firmware.", 2, 0,
     kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 3, 0, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 3, 1, kNoGroup},
};

} // namespace

std::vector<int> FillConnectTypeCombo(ControlPane& controls, int comboId, int place)
{
    ComboControl* combo = controls.GetComboBox(comboId);
    std::vector<int> places;
    if (combo == nullptr)
        return places;
    combo->ResetContent();
    for (const ConnectPlaceEntry* row = ConnectPlaceTable; row->place != -1; ++row) {
        // A place without text gets no item, so combo positions can differ from table rows; adding
        // to both lists together keeps places[i] the place of item i.
        if (*row->text == '\0')
            continue;
        combo->AddString(row->text);
        places.push_back(row->place);
    }
    const auto found = std::ranges::find(places, place);
    // With places {0, 2, 3} and place 2 the selection becomes position 1; a place that is not
    // listed selects position 0.
    combo->SetCurSel(found != places.end() ? static_cast<int>(found - places.begin()) : 0);
    return places;
}

std::span<const ControlRow> CConnectTypeDlg::ControlTable()
{
    return kConnectTypeControls;
}

CConnectTypeDlg::CConnectTypeDlg(std::string settingsPath, QWidget* parent)
    : TableDialog(kDialogId, kConnectTypeControls, EnterKey::IsOk, parent),
      settingsPath_(std::move(settingsPath))
{
    setWindowTitle(QStringLiteral("Select Connect Type"));
}

void CConnectTypeDlg::OnInitDialog()
{
    m_place = kConnectPlaceNotAsked;
    places_ = FillConnectTypeCombo(Controls(), kIdcConnectTypeCombo, ReadConnectType(settingsPath_));
    // Called directly so that the label fits the restored choice from the start, without relying
    // on a SelChange event.
    ShowWarningFor(Controls().GetDlgItemCurSel(kIdcConnectTypeCombo));
}

void CConnectTypeDlg::OnCommand(int controlId, ControlEvent event)
{
    if (controlId == kIdcConnectTypeCombo && event == ControlEvent::SelChange)
        ShowWarningFor(Controls().GetDlgItemCurSel(kIdcConnectTypeCombo));
}

void CConnectTypeDlg::OnOK()
{
    m_place = PlaceAt(Controls().GetDlgItemCurSel(kIdcConnectTypeCombo));
    WriteConnectType(settingsPath_, m_place);
    EndDialog(kIdOk);
}

void CConnectTypeDlg::ShowWarningFor(int position)
{
    Controls().ShowDlgItem(kIdcConnectTypeWarning, PlaceAt(position) == kConnectPlaceMicSpJack);
}

int CConnectTypeDlg::PlaceAt(int position) const
{
    // A missing selection or an empty list gives kConnectPlaceNotAsked instead of an index outside
    // places_.
    return position >= 0 && position < static_cast<int>(places_.size()) ? places_[position]
                                                                        : kConnectPlaceNotAsked;
}

int RunConnectTypeDialog(const std::string& settingsPath, int& place, QWidget* parent)
{
    CConnectTypeDlg dialog(settingsPath, parent);
    const int result = dialog.DoModal();
    place = result == kIdOk ? dialog.m_place : kConnectPlaceNotAsked;
    return result;
}
