/*
 * Holds the encode pane and two helpers that the decode pane uses as well: one lays out the grid
 * headings, the other records a row drag. The pane itself adds little, since SystemGridViewOf is
 * given the pane description and a FiveToneEncodeCellModel for the cells. A drag fills
 * Tone5DragData when it starts, and its source is cleared when it completes, so a drop has to read
 * the record in between.
 */
#include "signal/fivetone/ui/FiveToneEncodeView.h"

#include "image/FiveToneItems.h"
#include "platform/ui/CVSFlexGrid.h"
#include "signal/fivetone/FiveToneEncodeCellModel.h"
#include "signal/fivetone/FiveToneOptionTables.h"
#include "signal/fivetone/FiveToneSystemDrag.h"

#include <cstdlib>

namespace {

constexpr char kEncodeBanner[] = "5-Tone Encode";
// Up to 50 rows a printed table: the 32 entries print in one. The entries are dragged by their numbers.
constexpr SystemPane kFiveToneEncodePane{C5ToneSystemView2::kFormId, C5ToneSystemView2::kGridId,
                                         kEncodeBanner, 50, tone5enc::kEntryNumber};
constexpr int kFiveToneEncodeViewHeadingRows = 3;

} // namespace

void BeginFiveToneRowDrag(CVSFlexGrid& grid, int source)
{
    // Begin comes first, as the loop fills only the slots of selected rows and leaves the others
    // as Begin left them.
    Tone5DragData.Begin(source);
    for (int n = 0; n < grid.SelectedRows(); ++n) {
        const int row = grid.SelectedRow(n);
        // Slots follow the place in the grid, not the number: with three heading rows, grid row 7
        // showing 5 goes to entries[4] as 5.
        const int place = row - grid.FixedRows();
        const std::string number = grid.TextMatrix(row, 0);
        if (place < 0 || place >= static_cast<int>(Tone5DragData.entries.size()) || number.empty())
            continue;
        // The group row's "Grp" holds no number and goes as 0, which no drop takes.
        Tone5DragData.entries[static_cast<std::size_t>(place)] =
            static_cast<std::uint8_t>(std::strtol(number.c_str(), nullptr, 10));
    }
}

void BuildFiveToneGridForm(CVSFlexGrid& grid, const char* banner,
                           std::span<const FiveToneColumnHeading> headings, int records)
{
    const int columns = static_cast<int>(headings.size());
    // The row and column counts are set first, since the texts below need their cells to exist.
    grid.SetRows(kFiveToneEncodeViewHeadingRows + records);
    grid.SetCols(columns);
    grid.SetFixedRows(kFiveToneEncodeViewHeadingRows);
    grid.SetFixedCols(0);
    grid.SetEditable(2);
    for (int column = 0; column < columns; ++column) {
        const FiveToneColumnHeading& heading = headings[static_cast<std::size_t>(column)];
        grid.SetTextMatrix(0, column, column == 0 ? "" : banner);
        grid.SetTextMatrix(1, column, heading.top);
        grid.SetTextMatrix(2, column, heading.bottom);
    }
}

C5ToneSystemView2::C5ToneSystemView2(Byte* image, CDialogDmy* host)
    : SystemGridViewOf(kFiveToneEncodePane, std::make_unique<FiveToneEncodeCellModel>(), image, host)
{
}

QWidget* CreateFiveToneSystemView2(CDialogDmy& host)
{
    auto* view = new C5ToneSystemView2(nullptr, &host);
    // Called after construction, when the virtual BuildGridForm of this class can be reached.
    view->OnInitialUpdate();
    return view;
}

void C5ToneSystemView2::BuildGridForm(CVSFlexGrid& grid)
{
    BuildFiveToneGridForm(grid, kEncodeBanner, FiveToneEncodeHeadings(), kFiveToneEncodeEntryCount);
    const auto& model = static_cast<const FiveToneEncodeCellModel&>(Model());
    if (model.Image() != nullptr)
        for (int column = 0; column < grid.Cols(); ++column)
            grid.SetColHidden(column, !model.IsColumnShown(column));
}

std::string C5ToneSystemView2::GridSection() const
{
    return Tone5ViewSection(kTone5EncodeView);
}

void C5ToneSystemView2::BeginRowDrag()
{
    BeginFiveToneRowDrag(*grid_, kTone5DragEncode);
}

void C5ToneSystemView2::OnGridStartDrag(int& /*allowedEffects*/)
{
    BeginRowDrag();
}

void C5ToneSystemView2::OnGridCompleteDrag()
{
    Tone5DragData.source = kTone5DragNone;
}
