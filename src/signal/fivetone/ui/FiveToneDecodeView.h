#pragma once
// "5-Tone Decode": the third pane of the 5-Tone System editor. The 31 decode codes and the group entry, one
// row each, with their display, mute, scan, stun, flag, LED, alert and accessory settings. Rows dragged out
// of it by their number switch those codes on in the system they are dropped on.

#include "signal/fivetone/FiveToneDecodeModel.h"
#include "signal/fivetone/ui/FiveToneSystemPane.h"

class C5ToneSystemView3 : public FiveToneSystemPane {
public:
    static constexpr int kFormId = 627;
    static constexpr int kGridId = 1015;

    explicit C5ToneSystemView3(Byte* image, QWidget* parent = nullptr);

    tone5dec::FiveToneDecodeModel& Model() { return model_; }
    bool extendedBeeps() const { return model_.ExtendedBeeps(); }
    void BeginRowDrag();
    // The drop-down list of the cell (the beep list ends at "G" without the extended beeps).
    std::string SetCellComboList(int column);
    std::string GetHtml(const Byte* image, bool* more, bool createWindow) override;

protected:
    FiveToneCellKind CellKind(int column) const override;
    std::string CellText(int column, int record, bool* unlisted) const override;
    bool StoreText(int column, int record, const std::string& text, bool userEdit) override;
    bool StepOption(int column, int record) override { return model_.StepOption(column, record); }
    bool ToggleFlag(int column, int record) override { return model_.ToggleFlag(column, record); }
    bool OpenPopup(int column, int record) override;
    bool IsColumnShown(int column) const override { return model_.IsColumnShown(column); }
    bool IsCellEditable(int column, int record) const override;
    void StartEdit(int gridRow, int column, bool& cancel) override;
    int FilterEditKey(int column, int key) const override;
    std::string RefusePaste(int column, const std::string& text) const override;
    const ST_DISPDATA* FlagTable(int column) const override;
    const ST_DISPDATA* FlagClipboardTable(int column) const override;
    std::string& GetHtmlCache() override;
    bool& GetHtmlCacheValid() override;

private:
    tone5dec::FiveToneDecodeModel model_;
};

QWidget* CreateFiveToneSystemView3(CDialogDmy& host);
