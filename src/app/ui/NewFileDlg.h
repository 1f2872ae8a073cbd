#pragma once
// File New: the user picks band, product type, display and keypad of a radio model (dialog 603, preselected
// from the current data, the four choices kept consistent) and the document loads that model's default file.
// Nothing is cleared by hand: a new file is always a default file.

#include "image/BandCodes.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "platform/ui/TableDialog.h"

#include <functional>
#include <optional>
#include <string>

struct PageTables;

enum NewFileControls : int {
    kIdcNewFileTitle = 3202,
    kIdcNewFileBand = 2101,
    kIdcNewFileProductType = 2102,
    kIdcNewFileLcdType = 2103,
    kIdcNewFileKeyType = 2104,
    // The combos' labels: each combo's id minus 100.
    kIdcNewFileBandLabel = 2001,
    kIdcNewFileProductTypeLabel = 2002,
    kIdcNewFileLcdTypeLabel = 2003,
    kIdcNewFileKeyTypeLabel = 2004,
};

// The combos' option tables (localised in place when the dialog opens), ended by value -1.
// The bands offered for a new file: rows of the one band code table.
ST_DISPDATA* NewFileBandOptions();
extern ST_DISPDATA NewFileProductTypeOptions[];
extern ST_DISPDATA NewFileLcdTypeOptions[];
extern ST_DISPDATA NewFileKeyTypeOptions[];

// The dialog's tables, for the page registry.
const PageTables& NewFileTables();

// Decides, once a model was chosen, whether the dialog may close: it gets the model's default file and
// answers true when the document took it. False keeps the dialog open.
using NewFileAccept = std::function<bool(const std::string& path)>;

class CFileNewDlg : public TableDialog {
public:
    static constexpr int kDialogId = 603;

    // The image describes the current radio (the caller's copy); it is only read.
    explicit CFileNewDlg(const Byte* image, NewFileAccept accept = {}, QWidget* parent = nullptr);

    std::string m_strPath; // the chosen model's default file after IDOK

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int controlId, ControlEvent event) override;
    bool PreTranslateMessage(QKeyEvent* event) override;

private:
    void FillCombo(int controlId, ST_DISPDATA* table, int value);
    void OnProductTypeChanged();
    void OnSelectionChanged(int controlId);
    void RebuildKeypad(int lcdValue, int keyValue);
    int SelectedValue(int controlId, const ST_DISPDATA* table);
    std::string ChosenModelPath();

    const Byte* image_;
    NewFileAccept accept_;
};

// Runs the dialog on the image; the chosen model's default file, or nothing when cancelled. With an accept
// function the dialog closes only once that took the file.
std::optional<std::string> RunNewFileDlg(const Byte* image, const NewFileAccept& accept = {},
                                         QWidget* parent = nullptr);
