#pragma once
// The connection-place question (184): where the cable meets a portable radio. It starts on the place last
// chosen (Brelm.ini [Initialize] CONNECTTYPE) and stores the choice on OK. The warning not to switch the
// radio off shows while the MIC/SP Jack is chosen.

#include "platform/ui/TableDialog.h"

#include <string>
#include <vector>

enum ConnectTypeControls : int {
    kIdcConnectTypeLabel = 1021,
    kIdcConnectTypeCombo = 1022,
    kIdcConnectTypeWarning = 1018,
};

class CConnectTypeDlg : public TableDialog {
public:
    static constexpr int kDialogId = 184;
    static std::span<const ControlRow> ControlTable();

    CConnectTypeDlg(std::string settingsPath, QWidget* parent = nullptr);

    int m_place = -1; // the place chosen after IDOK

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int controlId, ControlEvent event) override;

private:
    void ShowWarningFor(int position);
    int PlaceAt(int position) const;

    std::string settingsPath_;
    std::vector<int> places_; // the place of each combo item
};

// Adds every place with a text to the combo and selects `place` (the first when it is not listed); returns
// the places in item order.
std::vector<int> FillConnectTypeCombo(ControlPane& controls, int comboId, int place);

// Asks for the connection place: kIdOk with `place` set, or kIdCancel with `place` -1.
int RunConnectTypeDialog(const std::string& settingsPath, int& place, QWidget* parent);
