#pragma once
// "MDC1200 Call": the 128 entries of the MDC1200 call list in one grid of two header rows and 23 columns.
// The cells and their rules are the window-free MDC1200CallGrid's; the dialog gives it the grid, the
// person's keys, edits, copies and pastes, and writes it back into the image copy on OK. Printed, the list
// runs in chunks of 50 calls, each under the merged header.

#include "signal/mdc1200/Mdc1200CallGrid.h"
#include "signal/mdc1200/ui/Mdc1200GridDialog.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct PageTables;

constexpr int kMdc1200CallFormId = 615;
constexpr int kIdcMdc1200CallGrid = 1013;

class CMDC1200CallDlg : public GridDialogOf<CMDC1200CallDlg, Mdc1200GridDialog> {
public:
    static constexpr int kDialogId = kMdc1200CallFormId;

    explicit CMDC1200CallDlg(Byte* image, QWidget* parent = nullptr);
    ~CMDC1200CallDlg() override;

    MDC1200CallGrid& Model() { return *model_; }

protected:
    const char* SettingsSection() const override { return "MDC1200_Call"; }
    QSize MinimumSize() const override { return {430, 600}; }
    Mdc1200GridCells& Cells() override { return *model_; }
    bool IsCellEditable(int row, int column) const override;
    int PrepareEdit(int row, int column, int maxLength) override;
    bool StepCell(int row, int column) override;

    std::string GetHtml(const Byte* image, bool* more, bool createWindow) override;
    std::string RenderHeaderRow(const PrintGridView& grid) override;

private:
    void SetUpGrid();

    std::unique_ptr<MDC1200CallGrid> model_;
};

const PageTables& Mdc1200CallTables();
std::unique_ptr<TableDialog> CreateMdc1200CallDlg(std::uint8_t* image, QWidget* parent);
