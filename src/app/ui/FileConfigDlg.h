#pragma once
// File > Configure: the serial port through which the radio is reached (the ports of this machine with the
// cable recognised on each, or a device path typed into the port box, such as a simulator's
// pseudo-terminal) and the baud rate. A QIC-20 cable runs at 9600 or 38400 only; a plain port at a high
// rate works but is warned about. OK makes the choice the program's port and rate and stores it; a typed
// path that is no serial port is refused with the reason.

#include "common/ComPortList.h"
#include "image/OptionTable.h"
#include "platform/ui/TableDialog.h"

#include <vector>

struct PageTables;

enum FileConfigControls : int {
    kIdcConfigPort = 2101,
    kIdcConfigBaudRate = 2102,
    // The combos' labels: each combo's id minus 100.
    kIdcConfigPortLabel = 2001,
    kIdcConfigBaudRateLabel = 2002,
};

// The dialog's tables, for the page registry.
const PageTables& FileConfigTables();

class CFileConfigDlg : public TableDialog {
public:
    static constexpr int kDialogId = 602;

    explicit CFileConfigDlg(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int controlId, ControlEvent event) override;
    bool PreTranslateMessage(QKeyEvent* event) override;

private:
    void FillPortCombo();
    // The port the box names: its selected row, or the port typed into it. False when the typed text names
    // no serial port (the person was told why); true with `port` null when the box is empty.
    bool ChosenPort(const ComPortEntry*& port, ComPortEntry& typed);
    // The rates the selected port's cable allows, the chosen rate kept when it is among them.
    void RestrictBaudRates();
    // The entry of the port combo's selected row; null when none is selected.
    const ComPortEntry* SelectedPort();
    const ST_DISPDATA* ShownBaudTable() const;

    ComPortList ports_;
    std::vector<int> rowEntries_; // list index of each port combo row
    std::vector<ST_DISPDATA> shownRates_;
};

// Runs the dialog; IDOK when the choice was stored.
int RunFileConfigDlg(QWidget* parent = nullptr);
