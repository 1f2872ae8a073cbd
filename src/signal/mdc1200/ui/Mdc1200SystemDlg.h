#pragma once
// "MDC1200 System(Expert)": the sixteen MDC1200 systems in one grid of three header rows and 33 columns.
// The cells and their rules are the window-free MDC1200SystemGrid's; the dialog gives it the grid, the
// person's keys, edits, copies and pastes, and writes it back into the image copy on OK. Printed, the grid
// runs in two tables (columns 0-16, then 0 and 17-32) under a merged three-row header.

#include "signal/mdc1200/Mdc1200SystemGrid.h"
#include "signal/mdc1200/ui/Mdc1200GridDialog.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct PageTables;

constexpr int kMdc1200SystemFormId = 614;
constexpr int kIdcMdc1200SystemGrid = 1013;

class CMDC1200AdvSysDlg : public GridDialogOf<CMDC1200AdvSysDlg, Mdc1200GridDialog> {
public:
    static constexpr int kDialogId = kMdc1200SystemFormId;

    explicit CMDC1200AdvSysDlg(Byte* image, QWidget* parent = nullptr);
    ~CMDC1200AdvSysDlg() override;

    MDC1200SystemGrid& Model() { return *model_; }

protected:
    const char* SettingsSection() const override { return "MDC1200_ADV_System"; }
    QSize MinimumSize() const override { return {800, 455}; }
    Mdc1200GridCells& Cells() override { return *model_; }
    bool IsCellEditable(int row, int column) const override;
    int PrepareEdit(int row, int column, int maxLength) override;
    std::string EditList(int row, int column, const ST_DISPDATA* options) const override;
    bool StepCell(int row, int column) override;

    std::string GetHtml(const Byte* image, bool* more, bool createWindow) override;
    std::string RenderHeaderRow(const PrintGridView& grid) override;

private:
    void SetUpGrid();
    void LocalizeTables();

    std::unique_ptr<MDC1200SystemGrid> model_;
    int printHalf_ = 0;
    int printChunk_ = 0;
};

const PageTables& Mdc1200SystemTables();
std::unique_ptr<TableDialog> CreateMdc1200SystemDlg(std::uint8_t* image, QWidget* parent);
