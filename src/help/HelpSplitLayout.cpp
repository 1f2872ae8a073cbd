/*
 * Works out the sizes of a window split into rows and two columns by movable bars. Each SplitAxis
 * holds an ideal, a minimum and a current size per cell, and its Layout derives the current sizes
 * from the other two and the extent. HelpSplitLayout answers resizing, bar drags and the showing
 * or hiding of a pane by changing ideals and then laying out again. Its methods read current sizes
 * left by the previous layout, so the order of reading, SetInfo and Relayout matters.
 */
#include "help/HelpSplitLayout.h"

#include <algorithm>
#include <climits>

// --- SplitAxis -------------------------------------------------------------------------------------------

void SplitAxis::SetInfo(int index, int ideal, int minimum)
{
    // Current stays as it was until the next Layout; GrowRows and TrackRowSize rely on this when
    // they read it after setting an ideal.
    cells_[index].ideal = ideal;
    cells_[index].minimum = minimum;
}

void SplitAxis::Layout(int extent)
{
    // Deals the extent out from the first cell on, with a bar after each cell but the last. With
    // extent 100, bars of 5, ideals 40 and 30 and small minimums, the cells get 40 and 30, and the
    // last gets the remaining 20.
    int left = std::max(extent, 0);
    const int last = Count() - 1;
    for (int i = 0; i <= last; ++i) {
        SplitCellInfo& cell = cells_[i];
        // The last cell asks for INT_MAX so that it is cut down to whatever is left. An ideal
        // below the minimum means the cell is collapsed to 0.
        cell.current = i == last ? INT_MAX : (cell.ideal < cell.minimum ? 0 : cell.ideal);
        if (left == 0) {
            cell.current = 0;
            continue;
        }
        // The first cell is exempt because it has no cell before it to take the room.
        if (left < cell.minimum && i != 0) {
            // A cell that cannot get its minimum is not shown; the one above takes the room.
            cell.current = 0;
            cells_[i - 1].current += left;
            left = 0;
            continue;
        }
        if (left < cell.current) {
            cell.current = left;
            left = 0;
        } else {
            left -= cell.current;
        }
        if (i != last) {
            if (left >= barSize_) {
                left -= barSize_;
            } else {
                // Too little is left for a bar, so this cell absorbs the remainder and all later
                // cells become 0.
                cell.current += left;
                left = 0;
            }
        }
    }
}

std::vector<int> SplitAxis::CurrentSizes() const
{
    std::vector<int> sizes;
    for (const SplitCellInfo& cell : cells_)
        sizes.push_back(cell.current);
    return sizes;
}

int SplitAxis::Start(int index) const
{
    int start = 0;
    // A bar is counted after every earlier cell, even a collapsed one: sizes 40 and 30 with bars
    // of 5 put cell 2 at 80.
    for (int i = 0; i < index; ++i)
        start += cells_[i].current + barSize_;
    return start;
}

// --- HelpSplitLayout -------------------------------------------------------------------------------------

HelpSplitLayout::HelpSplitLayout(int barSize) : rows_(kRows, barSize), columns_(2, barSize)
{
    // The bar between the buttons and the help pane never moves.
    lockedBars_[kButtonRow] = kButtonRow;
}

void HelpSplitLayout::SetClientSize(int width, int height)
{
    width_ = width;
    height_ = height;
    Relayout();
}

void HelpSplitLayout::Relayout()
{
    rows_.Layout(height_);
    columns_.Layout(width_);
}

void HelpSplitLayout::OnSize(int width, int height, bool scaleColumns)
{
    // The first call has no earlier size to compare with, so it only lays out the ideals already
    // set.
    if (sized_) {
        const int change = height - lastHeight_;
        // Growing lays out first, so that GrowRows finds the added height in the rows. Shrinking
        // adjusts the ideals first, while the current sizes still describe the old height.
        if (change >= 0) {
            SetClientSize(width, height);
            GrowRows(change);
        } else {
            ShrinkRows(-change);
            SetClientSize(width, height);
        }
        const SplitCellInfo& first = columns_.Cell(0);
        // Scaling keeps the first column's share of the width: 200 of 800 becomes 250 of 1000. The
        // second SetClientSize below is needed to apply this ideal.
        const int firstWidth =
            scaleColumns && lastWidth_ > 0 ? first.current * width / lastWidth_ : first.current;
        columns_.SetInfo(0, firstWidth, first.minimum);
    }
    SetClientSize(width, height);
    lastWidth_ = width;
    lastHeight_ = height;
    sized_ = true;
}

void HelpSplitLayout::GrowRows(int amount)
{
    const int last = rows_.Count() - 1;
    int left = amount;
    // The layout before this call has normally put the added height into the last row. The loop
    // takes it back from the bottom up, no row going below its minimum, and row 0 receives it:
    // after growing by 50, a last row that went from 100 to 150 returns to 100.
    for (int row = last; row >= 0 && left > 0; --row) {
        const SplitCellInfo& cell = rows_.Cell(row);
        const int slack = cell.current - cell.minimum;
        if (slack <= 0)
            continue;
        const int given = std::min(slack, left);
        left -= given;
        if (row != last) // the last row's size follows from the others
            rows_.SetInfo(row, cell.current - given, cell.minimum);
    }
    rows_.SetInfo(0, rows_.Cell(0).current + amount, rows_.Cell(0).minimum);
    Relayout();
}

void HelpSplitLayout::ShrinkRows(int amount)
{
    std::array<int, kRows> sizes{};
    for (int row = 0; row < kRows; ++row) {
        const SplitCellInfo& cell = rows_.Cell(row);
        sizes[row] = cell.current;
        // A row below its minimum is planned at the minimum, and the shortfall is added to what
        // the other rows must give up.
        if (cell.current < cell.minimum) {
            sizes[row] = cell.minimum;
            amount += cell.minimum - cell.current;
        }
    }
    // Takes the amount from the bottom row upwards. To lose 90, a last row of 100 with minimum 30
    // gives 70 and the row above gives 20. What is left once every row is at its minimum is
    // dropped, and Layout settles the sizes.
    for (int row = kRows - 1; row >= 0 && amount > 0; --row) {
        const int minimum = rows_.Cell(row).minimum;
        const int slack = sizes[row] - minimum;
        if (amount <= slack) {
            sizes[row] -= amount;
            amount = 0;
        } else {
            sizes[row] = minimum;
            amount -= slack;
        }
        rows_.SetInfo(row, sizes[row], minimum);
    }
    Relayout();
}

void HelpSplitLayout::ShowPaneRow(int state, bool show, int row, int paneIdealHeight)
{
    if (show) {
        ShrinkRows(paneIdealHeight);
        UnlockRowBar(row);
    } else {
        const SplitCellInfo& editors = rows_.Cell(kEditorRow);
        // The editor row asks for the hidden row's height on top of its own; both are current
        // sizes, so they must be read before the Relayout below.
        rows_.SetInfo(kEditorRow, rows_.Cell(row).current + editors.current, editors.minimum);
        // HitTest reads the stored value as a bar number, while the key is the row.
        lockedBars_[row] = state;
    }
    Relayout();
}

int HelpSplitLayout::HitTest(int baseHit) const
{
    if (baseHit < kRowBarHit || baseHit >= kRowBarHit + rows_.Count())
        return baseHit;
    // A locked bar reports 0 instead of its hit code; codes outside the row bars were already
    // passed through unchanged.
    for (const auto& [row, bar] : lockedBars_)
        if (baseHit == kRowBarHit + bar)
            return 0;
    return baseHit;
}

void HelpSplitLayout::TrackRowSize(int newSize, int row)
{
    const int minimum = rows_.Cell(row).minimum;
    const int ideal = std::max(newSize, minimum);
    int diff = ideal - rows_.Cell(row).current;
    rows_.SetInfo(row, ideal, minimum);
    const int last = rows_.Count() - 1;
    if (diff <= 0) {
        // The row got smaller, so diff is negative and subtracting it enlarges the lowest row that
        // has no locked bar. Dragging from 100 to 70 adds 30 there.
        for (int below = last; below >= row; --below)
            if (!lockedBars_.contains(below)) {
                const SplitCellInfo& cell = rows_.Cell(below);
                rows_.SetInfo(below, cell.current - diff, cell.minimum);
                break;
            }
    } else {
        for (int below = last; below >= row && diff > 0; --below) {
            const SplitCellInfo& cell = rows_.Cell(below);
            // The dragged row's current size is still the old one, so its new ideal is used. If
            // the rows below cannot supply the whole difference, the dragged row gives back the
            // rest.
            const int size = below == row ? cell.ideal : cell.current;
            const int room = size - cell.minimum;
            if (room >= diff) {
                rows_.SetInfo(below, size - diff, cell.minimum);
                break;
            }
            rows_.SetInfo(below, cell.minimum, cell.minimum);
            // A row already below its minimum has negative room, which must not increase the
            // amount still to be found.
            diff -= std::max(room, 0);
        }
    }
    Relayout();
}

void HelpSplitLayout::TrackColumnSize(int x)
{
    // The bar's own width counts on the right, so the second column keeps its minimum too.
    const int widest = width_ - columns_.BarSize() - kMinColumnWidth;
    // The inner max keeps the upper bound from falling below the lower one in a narrow window,
    // which std::clamp requires.
    const int ideal = std::clamp(x, kMinColumnWidth, std::max(kMinColumnWidth, widest));
    columns_.SetInfo(0, ideal, columns_.Cell(0).minimum);
    Relayout();
}
