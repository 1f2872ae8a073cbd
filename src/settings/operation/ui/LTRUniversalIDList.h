#pragma once
// "LTR Universal ID List" (LTR > Universal ID List): the 32 universal ID records, two rows each, in one
// resizable grid with an Edit menu. Every edit goes into the image copy at once; OK stores every cell again
// from its shown value (so values without a choice become the column's first choice) and Cancel drops the
// copy. Printed, the 64 rows stand in two tables side by side.

#include "frame/ui/ChannelGridPainter.h"
#include "frame/ui/GridDialog.h"
#include "image/RadioImage.h"
#include "settings/operation/UniversalIdList.h"
#include "share/ui/GridController.h"

#include <cstdint>
#include <memory>

struct PageTables;

constexpr int kIdcUnivIdGrid = 1013;

class LTRUniversalIDList : public GridDialogOf<LTRUniversalIDList>, private GridCellRules {
public:
    static constexpr int kDialogId = kUnivIdFormId;

    explicit LTRUniversalIDList(Byte* image, QWidget* parent = nullptr);
    ~LTRUniversalIDList() override;

    UniversalIdGridModel& Model() { return *model_; }

    void RefreshGrid();
    void LoadGridRow(int row);

protected:
    const char* SettingsSection() const override { return "LTR_UnivIDList"; }
    QSize MinimumSize() const override { return {465, 550}; }
    void OnInitControls() override;
    void OnInitGrid() override;
    bool IgnoresTableKey(Qt::KeyboardModifiers modifiers, int key) const override;
    void OnOK() override;

    std::string GetHtml(const Byte* image, bool* more, bool createWindow) override;
    std::string RenderTable(const PrintGridView& grid, int firstRow, int rowCount, bool withHeader) override;
    std::string RenderRow(const PrintGridView& grid, int row) override;
    std::string RenderHeaderRow(const PrintGridView& grid) override;

private:
    // The cells' rules, by grid row.
    bool IsCellEditable(int row, int column) const override;
    void CommitEdit(int row, int column) override;
    bool StepCell(int row, int column) override;
    std::string CopyText(int row, int column) override;
    void PasteText(int row, int column, const std::string& text) override;
    int FilterEditKey(int row, int column, int key) override;

    void SetupGrid();
    void ApplyColumnRestrictions();
    void CommitCell(int row, int column, const std::string& text);
    void ShowCheckCell(int row, int column, const std::string& text);
    ChannelGridPainter& Painter() const;

    Byte* image_;
    std::unique_ptr<UniversalIdGridModel> model_;
};

// The painter of the universal ID grid: 64 rows of 8 columns, every cell editable.
ChannelGridPainter& UnivIdGridPainter();

const PageTables& UniversalIdListTables();
std::unique_ptr<TableDialog> CreateUniversalIdListDlg(std::uint8_t* image, QWidget* parent);
