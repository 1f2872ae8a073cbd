#pragma once
// The popup value picker: a small modal window listing the texts of an option table, in several columns,
// from which the person picks one with a double click or OK. It works by list position: it is given the
// position to select first and returns the position chosen; callers map positions to values through the
// same table.

#include "image/OptionTable.h"
#include "platform/ui/TableDialog.h"

#include <QSize>

#include <optional>
#include <string>
#include <vector>

constexpr int kPopupDialogId = 227;
constexpr int kIdcPopupList = 1153;

class CPopupDlg : public TableDialog {
public:
    CPopupDlg(const std::string& caption, const ST_DISPDATA* options, int initialIndex,
              QWidget* parent = nullptr);
    // The control table, for the page registry.
    static std::span<const ControlRow> ControlTable();

    void SetWindowSize(const QSize& size) { windowSize = size; }
    // The selected item can be chosen: it exists and its row is no separator (value -1).
    bool IsSelectionValid();

    std::string caption;
    const ST_DISPDATA* options; // not copied
    int initialIndex;
    int selectedValue = 0; // the chosen list position, after OK
    // F1 answers with the owner's topic, never the popup form's own: the topic the owner gives (the grid
    // column or page control it was opened from; its form's topic when the help has none), else the
    // popup form's topics under the owner's group, (helpGroup, 227, focused control).
    int helpTopicId = 0;
    int helpGroup = 0;
    int languageGroup = 0;           // the text group its controls are localised under
    std::optional<QSize> windowSize; // in pixels

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int controlId, ControlEvent event) override;
    void OnHelpInfo() override;
    int HelpGroup() const override { return helpGroup; }

private:
    void FillList();
    void EnableOk();

    std::vector<int> itemValues_; // the row value of each list position
};

// Shows the picker; on OK the result is the chosen position, otherwise it stays 0. Returns how the window
// ended (IDOK or IDCANCEL). helpTopicId is the owner's topic F1 opens in the picker.
int RunPopupDlg(int& result, const std::string& caption, const ST_DISPDATA* options, int initialIndex,
                int helpTopicId, const std::optional<QSize>& size = std::nullopt);
