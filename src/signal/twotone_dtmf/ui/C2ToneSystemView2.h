#pragma once
// The 2-Tone Encode pane of the 2-Tone System editor: the 16 encode entries, one grid row each, with their
// TAG, two tones and SEL flag. Its rows can be dragged onto the System pane's Call Code column.

#include "signal/twotone_dtmf/ui/Tone2EntryGridView.h"

class C2ToneSystemView2 : public Tone2EntryGridView<C2ToneSystemView2> {
public:
    static constexpr int kFormId = 168;
    static constexpr int kGridId = 1014;

    // Built for print-all on the image, or by the editor host on its image (host given).
    explicit C2ToneSystemView2(Byte* image = nullptr, CDialogDmy* host = nullptr);
    // The editor host's factory: the view on the host's image, set up.
    static QWidget* Create(CDialogDmy& host);

protected:
    void BuildGridForm(CVSFlexGrid& grid) override;
    void LocalizeOptionTables() override;
    std::string GridSection() const override;
    bool RunCellPopup(int dataRow, int column, Byte* imageCopy) override;
};

// Print-all's factory.
std::unique_ptr<PrintableScreen> CreateTwoToneEncodePrintView(Byte* image);
