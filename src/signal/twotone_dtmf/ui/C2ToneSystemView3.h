#pragma once
// The 2-Tone Decode pane of the 2-Tone System editor: the 16 decode entries, one grid row each, with their
// TAG, two tones, call display, AF mute, LED and alert. Its rows dragged onto the System pane switch Decode
// Codes on.

#include "signal/twotone_dtmf/ui/Tone2EntryGridView.h"

class C2ToneSystemView3 : public Tone2EntryGridView<C2ToneSystemView3> {
public:
    static constexpr int kFormId = 169;
    static constexpr int kGridId = 1015;

    // Built for print-all on the image, or by the editor host on its image (host given).
    explicit C2ToneSystemView3(Byte* image = nullptr, CDialogDmy* host = nullptr);
    // The editor host's factory: the view on the host's image, set up.
    static QWidget* Create(CDialogDmy& host);

protected:
    void BuildGridForm(CVSFlexGrid& grid) override;
    void LocalizeOptionTables() override;
    std::string GridSection() const override;
    bool RunCellPopup(int dataRow, int column, Byte* imageCopy) override;
};

// Print-all's factory.
std::unique_ptr<PrintableScreen> CreateTwoToneDecodePrintView(Byte* image);
