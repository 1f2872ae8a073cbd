#pragma once
// The 2-Tone System pane of the 2-Tone System editor: the 16 2-Tone systems, one grid row each. Encode
// entries dragged from the Encode pane become Call Codes, decode entries switch Decode Codes on; the Auto
// Reset Time opens its popup.

#include "frame/ui/SystemGridView.h"

class C2ToneSystemView1 : public SystemGridViewOf<C2ToneSystemView1> {
public:
    static constexpr int kFormId = 167;
    static constexpr int kGridId = 1013;

    // Built for print-all on the image, or by the editor host on its image (host given).
    explicit C2ToneSystemView1(Byte* image = nullptr, CDialogDmy* host = nullptr);
    // The editor host's factory: the view on the host's image, set up.
    static QWidget* Create(CDialogDmy& host);

protected:
    void BuildGridForm(CVSFlexGrid& grid) override;
    void LocalizeOptionTables() override;
    std::string GridSection() const override;
    void OnGridStartDrag(int& allowedEffects) override;
    void OnGridCompleteDrag() override;
    bool RunCellPopup(int dataRow, int column, Byte* imageCopy) override;
};

// Print-all's factory.
std::unique_ptr<PrintableScreen> CreateTwoToneSystemPrintView(Byte* image);
