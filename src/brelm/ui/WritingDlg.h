#pragma once
// "Writing" (185): shown during a MIC/SP Jack write until the radio's loader answers. Cancel asks the write
// thread to stop and leaves the dialog open; the thread closes it.

#include "platform/ui/TableDialog.h"

constexpr int kIdcWritingText = 1023;

class CWritingDlg : public TableDialog {
public:
    static constexpr int kDialogId = 185;
    static std::span<const ControlRow> ControlTable();

    explicit CWritingDlg(QWidget* parent = nullptr);

    // The write thread ends the dialog; it never waits for a person.
    bool EndsByItself() const override { return true; }
    // Closes it as WM_CLOSE would: the run ends with IDCANCEL.
    void CloseFromWriter();

protected:
    void OnOK() override {}
    void OnCancel() override;
};
