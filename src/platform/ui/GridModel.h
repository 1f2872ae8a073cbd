#pragma once
// The cells of a CVSFlexGrid: one text per cell in a flat row-major vector, a style only for the cells a
// page styled, and the per-row and per-column flags. Rows and columns count from 0, fixed (header) ones
// first, as the pages address them. Qt's view sees only the body (the cells right of the fixed columns
// and below the fixed rows); the grid paints the fixed cells itself, so they never scroll away.

#include <QAbstractTableModel>
#include <QPixmap>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// What a page set on one cell; a field of -1 (or a null picture) is not set and follows the column or grid.
struct GridCellStyle {
    int alignment = -1;
    int pictureAlignment = -1;
    int backColor = -1; // 0x00BBGGRR, the colour form the pages use
    int foreColor = -1;
    QPixmap picture;
};

// Flags of one row or one column.
struct GridLine {
    bool hidden = false;
    bool merge = false;
    int alignment = -1;      // columns: alignment of the body cells; -1 for the grid's general rule
    int fixedAlignment = -1; // columns: alignment of the fixed cells; -1 to follow `alignment`
    int widthTwips = -1;     // columns: width as set in twips; -1 for the default width
};

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(QObject* parent = nullptr);

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    int BodyRows() const { return rows_ - fixedRows_; }
    int BodyCols() const { return cols_ - fixedCols_; }
    bool IsCell(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
    bool IsFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }

    // Texts, styles and flags inside the new size are kept. Fewer rows or columns than fixed ones lower
    // the fixed count with them.
    void Resize(int rows, int cols);
    void SetFixed(int fixedRows, int fixedCols);

    const std::string& Text(int row, int col) const { return texts_[Index(row, col)]; }
    void SetText(int row, int col, std::string text) { texts_[Index(row, col)] = std::move(text); }

    // The cell's style, or null when the page never styled it.
    const GridCellStyle* Style(int row, int col) const;
    GridCellStyle& EditStyle(int row, int col) { return styles_[Key(row, col)]; }

    GridLine& Row(int row) { return rowLines_[static_cast<size_t>(row)]; }
    const GridLine& Row(int row) const { return rowLines_[static_cast<size_t>(row)]; }
    GridLine& Col(int col) { return colLines_[static_cast<size_t>(col)]; }
    const GridLine& Col(int col) const { return colLines_[static_cast<size_t>(col)]; }

    // The view's body model.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    size_t Index(int row, int col) const
    {
        return static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col);
    }
    static std::uint64_t Key(int row, int col)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) |
               static_cast<std::uint32_t>(col);
    }
    void ResizeRows(int rows);
    void ResizeCols(int cols);
    void DropStylesOutside(int rows, int cols);

    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    std::vector<std::string> texts_;
    std::unordered_map<std::uint64_t, GridCellStyle> styles_;
    std::vector<GridLine> rowLines_;
    std::vector<GridLine> colLines_;
};
