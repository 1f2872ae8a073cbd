#pragma once
// "5-Tone Encode": the second pane of the 5-Tone System editor. The 32 encode entries, one row each: the
// code, its TAG, the mute mode, six option flags and the eight input-digit flags. Rows dragged out of it by
// their number drop onto the system pane's code columns.

#include "frame/ui/SystemGridView.h"
#include "signal/fivetone/FiveToneSystemColumns.h"

#include <span>

class C5ToneSystemView2 : public SystemGridViewOf<C5ToneSystemView2> {
public:
    static constexpr int kFormId = 626;
    static constexpr int kGridId = 1014;

    // Built for print-all on the image, or by the editor host on its image (host given).
    explicit C5ToneSystemView2(Byte* image = nullptr, CDialogDmy* host = nullptr);

    // A drag of the selected rows begins: their entry numbers go into the shared drag record.
    void BeginRowDrag();

protected:
    void BuildGridForm(CVSFlexGrid& grid) override;
    std::string GridSection() const override;
    void OnGridStartDrag(int& allowedEffects) override;
    void OnGridCompleteDrag() override;
};

QWidget* CreateFiveToneSystemView2(CDialogDmy& host);

// Shared by the encode and decode panes: fills the drag record with the numbers of the selected rows.
void BeginFiveToneRowDrag(CVSFlexGrid& grid, int source);
// Shared by the three panes: the three heading rows (banner, two heading rows) and the rows.
void BuildFiveToneGridForm(CVSFlexGrid& grid, const char* banner,
                           std::span<const FiveToneColumnHeading> headings, int records);
