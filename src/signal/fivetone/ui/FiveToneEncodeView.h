#pragma once
// "5-Tone Encode": the second pane of the 5-Tone System editor. The 32 encode entries, one row each: the
// code, its TAG, the mute mode, six option flags and the eight input-digit flags. Rows dragged out of it by
// their number drop onto the system pane's code columns.

#include "signal/fivetone/FiveToneEncodeModel.h"
#include "signal/fivetone/ui/FiveToneSystemPane.h"

class C5ToneSystemView2 : public FiveToneSystemPane {
public:
    static constexpr int kFormId = 626;
    static constexpr int kGridId = 1014;

    explicit C5ToneSystemView2(Byte* image, QWidget* parent = nullptr);

    // A drag of the selected rows begins: their entry numbers go into the shared drag record.
    void BeginRowDrag();
    std::string GetHtml(const Byte* image, bool* more, bool createWindow) override;

protected:
    FiveToneCellKind CellKind(int column) const override;
    std::string CellText(int column, int record, bool* unlisted) const override;
    bool StoreText(int column, int record, const std::string& text, bool userEdit) override;
    bool StepOption(int column, int record) override { return model_.StepOption(column, record); }
    bool ToggleFlag(int column, int record) override { return model_.ToggleFlag(column, record); }
    bool IsColumnShown(int column) const override { return model_.IsColumnShown(column); }
    void StartEdit(int gridRow, int column, bool& cancel) override;
    int FilterEditKey(int column, int key) const override;
    std::string RefusePaste(int column, const std::string& text) const override;
    const ST_DISPDATA* FlagTable(int column) const override;
    const ST_DISPDATA* FlagClipboardTable(int column) const override;
    std::string& GetHtmlCache() override;
    bool& GetHtmlCacheValid() override;

private:
    tone5enc::FiveToneEncodeModel model_;
};

QWidget* CreateFiveToneSystemView2(CDialogDmy& host);

// Shared by the encode and decode panes: the refusal of a pasted code text naming the column, or empty.
std::string FiveToneCodePasteRefusal(const std::string& columnName, const std::string& text);
// Shared by the encode and decode panes: fills the drag record with the numbers of the selected rows.
void BeginFiveToneRowDrag(CVSFlexGrid& grid, int source);
