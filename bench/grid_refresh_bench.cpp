// Refreshing the hex view's grid: 7,168 body rows of an address and 16 byte cells below one header row,
// the grid's largest fill. Measured with redraw off (the pages' way) and on, each followed by the repaint
// the person sees.
#include "platform/ui/CVSFlexGrid.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kBodyRows = 119040 / 16;
constexpr int kByteCols = 16;

void Fill(CVSFlexGrid& grid, unsigned seed)
{
    char text[8];
    for (int row = 0; row < kBodyRows; ++row) {
        std::snprintf(text, sizeof text, "%05X", 0x50000 + 16 * row);
        grid.SetTextMatrix(row + 1, 0, text);
        for (int col = 0; col < kByteCols; ++col) {
            std::snprintf(text, sizeof text, "%02X", (row * 16 + col + seed) & 0xFF);
            grid.SetTextMatrix(row + 1, col + 1, text);
        }
    }
}

void MakeHexGrid(CVSFlexGrid& grid)
{
    grid.resize(900, 700);
    grid.SetCols(kByteCols + 1);
    grid.SetRows(1);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.show();
}

void BM_RefreshRedrawOff(benchmark::State& state)
{
    CVSFlexGrid grid;
    MakeHexGrid(grid);
    unsigned seed = 0;
    for (auto _ : state) {
        grid.SetRows(1 + kBodyRows);
        grid.SetRedraw(false);
        Fill(grid, ++seed);
        grid.SetRedraw(true);
        benchmark::DoNotOptimize(grid.grab());
    }
    state.SetItemsProcessed(state.iterations() * kBodyRows * (kByteCols + 1));
}
BENCHMARK(BM_RefreshRedrawOff)->Unit(benchmark::kMillisecond);

void BM_RefreshRedrawOn(benchmark::State& state)
{
    CVSFlexGrid grid;
    MakeHexGrid(grid);
    unsigned seed = 0;
    for (auto _ : state) {
        grid.SetRows(1 + kBodyRows);
        Fill(grid, ++seed);
        benchmark::DoNotOptimize(grid.grab());
    }
    state.SetItemsProcessed(state.iterations() * kBodyRows * (kByteCols + 1));
}
BENCHMARK(BM_RefreshRedrawOn)->Unit(benchmark::kMillisecond);

// A fresh grid growing from nothing to the full size, as the view does when it opens.
void BM_OpenFromEmpty(benchmark::State& state)
{
    for (auto _ : state) {
        CVSFlexGrid grid;
        MakeHexGrid(grid);
        grid.SetRows(1 + kBodyRows);
        grid.SetRedraw(false);
        Fill(grid, 1);
        grid.SetRedraw(true);
        benchmark::DoNotOptimize(grid.grab());
    }
}
BENCHMARK(BM_OpenFromEmpty)->Unit(benchmark::kMillisecond);

// Scrolling through the filled grid: one repaint per page of rows.
void BM_ScrollRepaint(benchmark::State& state)
{
    CVSFlexGrid grid;
    MakeHexGrid(grid);
    grid.SetRows(1 + kBodyRows);
    Fill(grid, 1);
    int top = 1;
    for (auto _ : state) {
        top = top + 40 < kBodyRows ? top + 40 : 1;
        grid.SetTopRow(top);
        benchmark::DoNotOptimize(grid.grab());
    }
}
BENCHMARK(BM_ScrollRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
