#pragma once
// "5-Tone Decode": the third pane of the 5-Tone System editor. The 31 decode codes and the group entry, one
// row each, with their display, mute, scan, stun, flag, LED, alert and accessory settings. Rows dragged out
// of it by their number switch those codes on in the system they are dropped on.

#include "frame/ui/SystemGridView.h"

class C5ToneSystemView3 : public SystemGridViewOf<C5ToneSystemView3> {
public:
    static constexpr int kFormId = 627;
    static constexpr int kGridId = 1015;

    // Built for print-all on the image, or by the editor host on its image (host given).
    explicit C5ToneSystemView3(Byte* image = nullptr, CDialogDmy* host = nullptr);

    // Whether the radio's firmware plays the beeps "H" to "J".
    bool extendedBeeps() const;
    void BeginRowDrag();
    // The drop-down list text of the column (the beep list ends at "G" without the extended beeps).
    std::string SetCellComboList(int column);

protected:
    void BuildGridForm(CVSFlexGrid& grid) override;
    std::string GridSection() const override;
    void OnGridStartDrag(int& allowedEffects) override;
    void OnGridCompleteDrag() override;
    bool RunCellPopup(int dataRow, int column, Byte* imageCopy) override;
};

QWidget* CreateFiveToneSystemView3(CDialogDmy& host);
