#pragma once
// "5-Tone System": the first pane of the 5-Tone System editor. The 32 systems, one row each, in 74 columns;
// two radio buttons switch the radio's 5-Tone Setup mode between Standard (Simple) and Advanced and with it
// show or hide the per-system copies of the common settings. Encode entries and decode rows dragged from
// the other two panes drop onto it. Prints in up to three passes of column groups.

#include "frame/ui/SystemGridView.h"
#include "image/FiveToneItems.h"
#include "signal/fivetone/FiveToneSystemCellModel.h"
#include "signal/fivetone/FiveToneSystemPrint.h"

class QRadioButton;

class C5ToneSystemView1 : public SystemGridViewOf<C5ToneSystemView1> {
public:
    static constexpr int kFormId = 625;
    static constexpr int kGridId = 1013;
    static constexpr int kStandardButtonId = 1070;
    static constexpr int kAdvancedButtonId = 1071;

    // Built for print-all on the image, or by the editor host on its image (host given).
    explicit C5ToneSystemView1(Byte* image = nullptr, CDialogDmy* host = nullptr);
    // The editor host's factory: the view on the host's image, set up.
    static QWidget* Create(CDialogDmy& host);

    FiveToneSystemCellModel& Cells() { return static_cast<FiveToneSystemCellModel&>(Model()); }
    const FiveToneSystemCellModel& Cells() const
    {
        return static_cast<const FiveToneSystemCellModel&>(Model());
    }
    QRadioButton* SetupButton(int id) const;

    // The buttons from the image's Setup mode, then the column set.
    void ShowSetupMode();
    // A click on either button: the Setup mode goes into the image at once.
    void OnSetupModeButton(int id);
    // Shows the Advanced columns in Advanced setup only, and makes the set's first column current.
    void ApplyColumnSet();

protected:
    void BuildGridForm(CVSFlexGrid& grid) override;
    void LocalizeOptionTables() override;
    std::string GridSection() const override;
    void OnGridStartDrag(int& allowedEffects) override;
    void OnGridCompleteDrag() override;
    bool RunCellPopup(int dataRow, int column, Byte* imageCopy) override;

    int FirstPrintPass() const override;
    int PrintPassCount() const override { return tone5sys::kPrintPassCount; }
    bool PrintsInPass(int pass, int column) const override { return tone5sys::IsPrintedInPass(pass, column); }
    bool BorderlessHeaderCells() const override { return true; }

private:
    QRadioButton* standard_;
    QRadioButton* advanced_;
};
