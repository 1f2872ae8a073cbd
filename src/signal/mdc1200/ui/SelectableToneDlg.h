#pragma once
// "Selectable Tone": the two selectable tone lists A and B in one grid, edited on the caller's copy of the
// image. TAGs and tones are typed; Space steps a tone's kind, F3 its DCS polarity, Enter and a double click
// open the sub-audio picker. Each edit is stored at once, so OK only ends a cell editor still open.

#include "frame/ui/GridDialog.h"
#include "image/RadioImage.h"
#include "share/ui/PopupDlg.h"

#include <cstdint>
#include <memory>
#include <vector>

struct PageTables;

constexpr int kSelectableToneFormId = 413;
constexpr int kIdcSelectableToneGrid = 1013;

class CSelectableToneDlg : public GridDialogOf<CSelectableToneDlg>, private GridCellRules {
public:
    static constexpr int kDialogId = kSelectableToneFormId;
    explicit CSelectableToneDlg(Byte* image, QWidget* parent = nullptr);

    void FillToneGrid();
    bool OpenTonePicker(int column, int entry, int row);

protected:
    const char* SettingsSection() const override { return "SelectableTone"; }
    unsigned PlacementFlags() const override { return kPlacementPosition; }
    QSize MinimumSize() const override { return {560, 360}; }
    void OnInitGrid() override;
    void OnOK() override;
    std::string GetHtml(const Byte* image, bool* more, bool createWindow) override;
    std::string RenderHeaderRow(const PrintGridView& grid) override;

private:
    // The cells' rules, by grid row: every entry cell takes edits.
    bool IsCellEditable(int /*row*/, int /*column*/) const override { return true; }
    int FilterEditKey(int row, int column, int key) override;
    void CommitEdit(int row, int column) override;
    bool StepCell(int row, int column) override;
    bool OpenPopup(int row, int column) override;
    bool OnCellKey(int row, int column, int key) override;
    std::string CopyText(int row, int column) override;
    void PasteText(int row, int column, const std::string& text) override;

    void SetupToneGrid();
    // Shows the entry's cells again (a decode edit changes the encode cell too).
    void RedrawEntry(int entry);

    Byte* image_;
};

// The sub-audio picker of one tone cell: the CTCSS tones or DCS codes of the cell's kind, opened on the
// stored code. OK stores the chosen code (a decode code with its kind on the encode side as well).
class CSelectableTone_SubAudioDlg : public CPopupDlg {
public:
    CSelectableTone_SubAudioDlg(Byte* image, int list, int entry, int column, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    Byte* image_;
    int list_; // 0 A, 1 B
    int entry_;
    int column_; // a Decode or Encode column of the list
    std::vector<ST_DISPDATA> rows_;
};

const PageTables& SelectableToneTables();
std::unique_ptr<TableDialog> CreateSelectableToneDlg(std::uint8_t* image, QWidget* parent);
