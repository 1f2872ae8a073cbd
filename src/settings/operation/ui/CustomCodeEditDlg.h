#pragma once
// "Custom Code Edit": the 256 function flags of the radio's custom type code as ticks in a grid, opened
// from the Marketing dialog on its 64 code digits. The editor changes only the digits it is given, and
// only on OK; the Marketing dialog stores them in the image on its own OK.

#include "frame/ui/GridDialog.h"
#include "frame/ui/PageTables.h"
#include "settings/operation/CustomCodeCells.h"
#include "share/ui/GridCellHelper.h"

enum CustomCodeEditControls : int {
    kIdcCustomCodeGrid = 1013,
};

constexpr int kCustomCodeEditFormId = 370;

class CCustomCodeEditDlg : public GridDialogOf<CCustomCodeEditDlg>, private GridCellRules {
public:
    static constexpr int kDialogId = kCustomCodeEditFormId;

    explicit CCustomCodeEditDlg(QWidget* parent = nullptr);

    // The caller's digits (0-15 each); set before the dialog runs. OK writes the flags back into them.
    CustomCodeDigits* buffer = nullptr;

    // Flag n (0-255, "function-" n + 1) sits in row n mod 32 of column 2 x (n / 32) + 1, its label on its
    // left. Other n do nothing.
    void SetFlagCell(int bit, bool set);
    void ToggleFlag(int bit);
    bool IsFlagSet(int bit) const;

    // The editor has no Edit commands: the copy and paste keys do nothing here.
    void OnEditCopy() override {}
    void OnEditPaste() override {}

protected:
    const char* SettingsSection() const override { return "CustomCodeEdit"; }
    unsigned PlacementFlags() const override { return kPlacementPosition; }
    QSize MinimumSize() const override { return {1070, 660}; }
    void OnInitControls() override;
    void OnInitGrid() override;
    int GridHelpTopic() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnOK() override;

private:
    // The cells' rules: Enter, Space or a double click toggles the flag of the current cell, or the one
    // beside its label. No cell opens an editor, and the dialog has no clipboard commands.
    bool IsCellEditable(int /*row*/, int /*column*/) const override { return true; }
    void CommitEdit(int /*row*/, int /*column*/) override {}
    bool StepCell(int row, int column) override;
    std::string CopyText(int row, int column) override;
    void PasteText(int /*row*/, int /*column*/, const std::string& /*text*/) override {}

    void InitGrid();
    void ShowFlags();
    void ReadFlags();

    GridCellHelper painter_;
};

const PageTables& CustomCodeEditTables();
