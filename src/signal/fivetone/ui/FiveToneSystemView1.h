#pragma once
// "5-Tone System": the first pane of the 5-Tone System editor. The 32 systems, one row each, in 74 columns;
// two radio buttons switch the radio's 5-Tone Setup mode between Standard (Simple) and Advanced and with it
// show or hide the per-system copies of the common settings. Encode entries and decode rows dragged from
// the other two panes drop onto it. Prints in up to three tables of column groups.

#include "signal/fivetone/FiveToneSystemModel.h"
#include "signal/fivetone/ui/FiveToneSystemPane.h"

class QRadioButton;

class C5ToneSystemView1 : public FiveToneSystemPane {
public:
    static constexpr int kFormId = 625;
    static constexpr int kGridId = 1013;
    static constexpr int kStandardButtonId = 1070;
    static constexpr int kAdvancedButtonId = 1071;

    explicit C5ToneSystemView1(Byte* image, QWidget* parent = nullptr);
    ~C5ToneSystemView1() override;

    tone5sys::FiveToneSystemModel& Model() { return model_; }
    QRadioButton* SetupButton(int id) const;

    void ShowSetupMode();
    void OnSetupModeButton(int id);
    void ApplyColumnSet();
    // Rows dragged from the other panes, dropped on (grid row, column).
    void DropRows(int gridRow, int column);

    std::string GetHtml(const Byte* image, bool* more, bool createWindow) override;

protected:
    FiveToneCellKind CellKind(int column) const override;
    std::string CellText(int column, int record, bool* unlisted) const override;
    bool StoreText(int column, int record, const std::string& text, bool userEdit) override;
    bool StepOption(int column, int record) override { return model_.StepOption(column, record); }
    bool ToggleFlag(int column, int record) override { return model_.ToggleFlag(column, record); }
    bool OpenPopup(int column, int record) override;
    bool IsColumnShown(int column) const override { return model_.IsColumnShown(column); }
    void StartEdit(int gridRow, int column, bool& cancel) override;
    int FilterEditKey(int column, int key) const override;
    const ST_DISPDATA* FlagTable(int column) const override;
    const ST_DISPDATA* FlagClipboardTable(int column) const override;

    std::string& GetHtmlCache() override;
    bool& GetHtmlCacheValid() override;

private:
    tone5sys::FiveToneSystemModel model_;
    QRadioButton* standard_;
    QRadioButton* advanced_;
    int printPass_ = 0;
};

QWidget* CreateFiveToneSystemView1(CDialogDmy& host);
