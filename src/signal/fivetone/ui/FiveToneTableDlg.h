#pragma once
// "5-Tone Table": the frequency of the sixteen tone digits, the tone period and the gap period of each of the
// fifteen 5-Tone formats, in one grid. Each edit is stored in the image copy at once, limited and converted,
// and its cell shows the stored result; a tone period edit derives the format's gap period. Cells the radio
// type and access level lock are tinted and refuse edits. OK recomputes the decoder windows from the tones.

#include "frame/ui/GridDialog.h"
#include "image/RadioImage.h"
#include "signal/fivetone/FiveToneTable.h"

#include <cstdint>
#include <memory>

struct PageTables;

constexpr int kIdcFiveToneTableGrid = 1013;
// Locked cells' back colour (RGB 224, 255, 255).
constexpr unsigned kTone5LockedCellColor = 0xFFFFE0;

class C5ToneTableDlg : public GridDialogOf<C5ToneTableDlg>, private GridCellRules {
public:
    static constexpr int kDialogId = kFiveToneTableFormId;

    explicit C5ToneTableDlg(Byte* image, QWidget* parent = nullptr);

    // Stores the cell's text and shows what was stored; warns when a tone could not be stored.
    void CommitCell(int gridRow, int column);
    void FillGrid();

protected:
    const char* SettingsSection() const override { return kFiveToneTableSection; }
    unsigned PlacementFlags() const override { return kPlacementPosition; }
    QSize MinimumSize() const override { return {900, 520}; }
    void OnInitControls() override;
    void OnInitGrid() override;
    int GridHelpTopic() const override;
    void InitEditMenu(QMenu* menu) override { OnInitMenuPopup(menu); }
    // The Edit popup and the context menu: cell-wise Copy and Paste only.
    static void OnInitMenuPopup(QMenu* menu);
    void OnOK() override;
    std::string GetHtml(const Byte* image, bool* more, bool createWindow) override;
    // The grid's HTML: the "[caption]" table on the first call, then the data rows under the header row,
    // 30 rows to a call (the table's 18 rows print in one).
    std::string GetGridHtml(bool* more, bool firstCall);

private:
    // The cells' rules: the radio type and access level lock cells; the editor takes digits, as many as
    // the row's values have.
    bool IsCellEditable(int gridRow, int column) const override;
    int PrepareEdit(int gridRow, int column, int maxLength) override;
    int FilterEditKey(int gridRow, int column, int key) override;
    void CommitEdit(int gridRow, int column) override { CommitCell(gridRow, column); }
    std::string CopyText(int gridRow, int column) override;
    void PasteText(int gridRow, int column, const std::string& text) override;

    void InitGrid();
    void ShowCell(int gridRow, int column);

    Byte* image_;
    int printPage_ = 0;
};

const PageTables& FiveToneTableTables();
std::unique_ptr<TableDialog> CreateFiveToneTableDlg(std::uint8_t* image, QWidget* parent);
