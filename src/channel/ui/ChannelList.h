#pragma once
// The conventional channel grid pane: one row per channel slot of the document's image, 36 columns of
// channel fields. Every edit - a typed or picked cell, a cycled value, a pasted text, a whole-row command -
// lands in the image at once. Column groups can be hidden from the View menu, columns the radio lacks are
// hidden by the restriction table, and the column widths are kept in the settings. Printed, the pane is its
// caption line over its grid of present channels without the hidden columns.

#include "channel/ChannelRowSet.h"
#include "channel/ui/ChannelGridPane.h"

class ChannelList : public ChannelGridPane {
public:
    static constexpr int kTemplateId = 134;

    // The image is the document's, edited in place; the host may be null (a pane on its own).
    explicit ChannelList(Byte* image, PaneHost* host = nullptr, QWidget* parent = nullptr);

    ChannelRowSet& Rows();
    const ChannelRowSet& Rows() const;
    int ChannelCount() const { return RowCount(); }
    // Repaints the row of the Pri-1 channel (and the one that held the mark before).
    void RefreshZoneMarks() override;
    // The column groups the View menu shows and hides.
    void AppendItemMenu(QMenu* menu) override;

    // Printed as one fragment: the caption line on the first call, then the present channels.
    std::string GetHtml(const Byte* image, bool* more, bool createWindow) override;

protected:
    std::unique_ptr<ChannelCellModel> BuildModel() override;
    bool IsConditionallyHidden(int column) const override;
    std::vector<int> PictureColumns() const override;
    bool IsRowInUse(int row) const override;
    void PaintRowState(int row) override;
    void PaintCell(int row, int column, const std::string& text) override;
    bool OpenCellPopup(int row, int column) override;
    void WriteEditedText(int row, int column, const std::string& text) override;
    void PrepareTextEdit(int row, int column) override;
    std::vector<ST_DISPDATA> DropDownList(int row, int column) const override;
    int FilterTypedKey(int column, int key) override;
    bool HandleCellKey(int row, int column, int key) override;
    bool PasteValue(int row, int column, const std::string& text, std::string& value) override;
    bool IsPri1CommandEnabled(int commandId) const override;
    void RunPri1Command(int commandId) override;

    std::string& GetHtmlCache() override;
    bool& GetHtmlCacheValid() override;
    std::string BuildHtml(const Byte* image) override;
    // The two header rows merged as on screen: equal neighbouring upper texts share one cell, and a
    // column whose two texts are equal spans both rows.
    std::string RenderHeaderRow(const PrintGridView& grid) override;

private:
    bool OpenSubAudioPopup(int channel, int side);
    bool OpenListPopup(int channel, int column);
    bool OpenAniPopup(int channel);
    bool PickTrax(int channel);
    // A TRAX mode newly chosen asks at once for what it needs.
    void OpenTraxFollowUp(int channel, int traxBefore);
    bool PickFromList(int channel, int column, const std::string& title, std::vector<ST_DISPDATA> list);

    int markedPri1_ = -1;
};
