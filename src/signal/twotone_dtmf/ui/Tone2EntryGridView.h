#pragma once
// What the 2-Tone Encode and Decode panes share: their rows can be dragged onto the System pane (the drag
// record names the dragged entries), their tone cells open the tone popup, and the columns a model without
// a display does not use are hidden.

#include "frame/ui/SystemGridView.h"
#include "signal/twotone_dtmf/Tone2SystemCells.h"

// The grid's form: three heading rows (the banner over every column but the number, then the headings) over
// the sixteen entry rows, a column per heading.
void BuildEntryGridForm(CVSFlexGrid& grid, const char* banner, std::span<const Tone2SystemHeading> headings);

// The drag record for the selected rows of an entry grid: the entry number of each selected row at the
// place of its entry, 255 elsewhere.
void FillEntryDrag(Tone2DragRecord& drag, Tone2DragRecord::Source source, const CVSFlexGrid& grid);

// Hides the grid's columns the model says are not shown.
void HideUnusedColumns(CVSFlexGrid& grid, const std::function<bool(int column)>& shown);

template <class View> class Tone2EntryGridView : public SystemGridViewOf<View> {
protected:
    Tone2EntryGridView(const SystemPane& pane, std::unique_ptr<SystemCellModel> model, Byte* image,
                       CDialogDmy* host, Tone2DragRecord::Source dragSource)
        : SystemGridViewOf<View>(pane, std::move(model), image, host), dragSource_(dragSource)
    {
    }

    void OnGridStartDrag(int& /*allowedEffects*/) override
    {
        FillEntryDrag(Tone2DragData, dragSource_, *this->grid_);
    }
    void OnGridCompleteDrag() override { Tone2DragData.source = Tone2DragRecord::kNothing; }

private:
    Tone2DragRecord::Source dragSource_;
};
