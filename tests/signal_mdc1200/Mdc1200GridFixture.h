#pragma once
// A grid without a window for the MDC1200 grid models (texts, back and text colours, tick pictures in
// memory), and images with MDC1200 records and the radio's product, display and firmware set.

#include "image/FlashPage0Items.h"
#include "image/Mdc1200Items.h"
#include "image/ModelIdentification.h"
#include "signal/mdc1200/Mdc1200SystemGrid.h"
#include "support/BlankImage.h"
#include "support/FirmwareVersion.h"

#include <string>
#include <vector>

namespace mdc_test {

class MemoryMdcGrid : public GridCellSurface {
public:
    MemoryMdcGrid(int rows, int cols, int fixedRows)
        : rows_(rows), cols_(cols), fixedRows_(fixedRows), text(Size()), back(Size(), 0xC0C0C0), fore(Size()),
          picture(Size()), hidden(static_cast<std::size_t>(cols))
    {
    }
    int Rows() const override { return rows_; }
    int Cols() const override { return cols_; }
    int FixedRows() const override { return fixedRows_; }
    bool ColHidden(int column) const override { return hidden[static_cast<std::size_t>(column)]; }
    std::string CellText(int row, int column) const override { return text[At(row, column)]; }
    void SetCellText(int row, int column, const std::string& value) override
    {
        text[At(row, column)] = value;
    }
    int CellBackColor(int row, int column) const override { return back[At(row, column)]; }
    void SetRangeBackColor(int row1, int column1, int row2, int column2, int color) override
    {
        for (int row = row1; row <= row2; ++row)
            for (int column = column1; column <= column2; ++column)
                back[At(row, column)] = color;
    }
    void SetCellTickPicture(int row, int column, bool on) override { picture[At(row, column)] = on; }
    void SetCellForeColor(int row, int column, int color) override { fore[At(row, column)] = color; }
    int CellForeColor(int row, int column) const override { return fore[At(row, column)]; }

    std::size_t At(int row, int column) const { return static_cast<std::size_t>(row * cols_ + column); }

private:
    std::size_t Size() const { return static_cast<std::size_t>(rows_ * cols_); }
    int rows_;
    int cols_;
    int fixedRows_;

public:
    std::vector<std::string> text;
    std::vector<int> back;
    std::vector<int> fore;
    std::vector<bool> picture;
    std::vector<bool> hidden;
};

// A mobile or portable radio with a display (type 2) or without (type 0).
inline void SetRadio(RadioImage& image, int productType, bool display)
{
    SetProductType(image.data(), productType);
    SetDisplayType(image.data(), display ? 2 : 0);
}

inline int SystemRecordAt(int system, int offset)
{
    return FlashOffset(kMdc1200Page, 0) + (system + 1) * kMdc1200RecordStride + offset;
}

inline int CallRecordAt(int call, int offset)
{
    return FlashOffset(kMdc1200Page, 0x600) + call * kMdc1200RecordStride + offset;
}

} // namespace mdc_test
