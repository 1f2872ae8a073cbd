/*
 * Holds the whole grid but reports only the body to Qt, offsetting by the fixed counts. Resize
 * lowers the fixed counts first, then changes rows, then columns, each step between Qt's begin and
 * end calls so the view's sections follow. Texts are found through the column count, so changing
 * it moves them, while styles are keyed by row and column and only need trimming.
 */
#include "platform/ui/GridModel.h"

#include <algorithm>

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

void GridModel::Resize(int rows, int cols)
{
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    // Keeps the body counts from going negative. Going from 5 rows with 2 fixed to 1 row, the
    // fixed count drops to 1 first, then body rows 0 to 3 are removed.
    if (rows < fixedRows_ || cols < fixedCols_)
        SetFixed(std::min(rows, fixedRows_), std::min(cols, fixedCols_));
    if (rows != rows_)
        ResizeRows(rows);
    if (cols != cols_)
        ResizeCols(cols);
}

void GridModel::SetFixed(int fixedRows, int fixedCols)
{
    // Clamped to the present size, so the grid must be sized before its fixed cells are set.
    fixedRows = std::clamp(fixedRows, 0, rows_);
    fixedCols = std::clamp(fixedCols, 0, cols_);
    if (fixedRows == fixedRows_ && fixedCols == fixedCols_)
        return;
    // The body's shape changes as a whole; the view rebuilds its sections.
    beginResetModel();
    fixedRows_ = fixedRows;
    fixedCols_ = fixedCols;
    endResetModel();
}

// Row-major storage keeps every text when rows come or go at the end.
void GridModel::ResizeRows(int rows)
{
    // Qt is told body positions, not grid rows: with 1 fixed row, growing from 10 to 12 rows
    // announces 9 to 10. The count must differ from rows_, as Resize checks, or the removal range
    // would be empty.
    const int oldBody = BodyRows();
    const int newBody = rows - fixedRows_;
    if (newBody > oldBody)
        beginInsertRows(QModelIndex(), oldBody, newBody - 1);
    else
        beginRemoveRows(QModelIndex(), newBody, oldBody - 1);
    rows_ = rows;
    texts_.resize(static_cast<size_t>(rows_) * static_cast<size_t>(cols_));
    rowLines_.resize(static_cast<size_t>(rows_));
    DropStylesOutside(rows_, cols_);
    if (newBody > oldBody)
        endInsertRows();
    else
        endRemoveRows();
}

void GridModel::ResizeCols(int cols)
{
    const int oldBody = BodyCols();
    const int newBody = cols - fixedCols_;
    if (newBody > oldBody)
        beginInsertColumns(QModelIndex(), oldBody, newBody - 1);
    else
        beginRemoveColumns(QModelIndex(), newBody, oldBody - 1);
    // A new width shifts every row after the first: going from 3 to 4 columns, cell (1, 0) moves
    // from index 3 to 4. Index() still needs the old cols_ here, so that is updated only after the
    // move.
    std::vector<std::string> texts(static_cast<size_t>(rows_) * static_cast<size_t>(cols));
    const int kept = std::min(cols, cols_);
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < kept; ++col)
            texts[static_cast<size_t>(row) * static_cast<size_t>(cols) + static_cast<size_t>(col)] =
                std::move(texts_[Index(row, col)]);
    texts_ = std::move(texts);
    cols_ = cols;
    colLines_.resize(static_cast<size_t>(cols_));
    DropStylesOutside(rows_, cols_);
    if (newBody > oldBody)
        endInsertColumns();
    else
        endRemoveColumns();
}

void GridModel::DropStylesOutside(int rows, int cols)
{
    // The key holds the row in its upper 32 bits and the column in the lower. Without this, a grid
    // shrunk and grown again would show old styles on new cells.
    std::erase_if(styles_, [rows, cols](const auto& entry) {
        const int row = static_cast<int>(entry.first >> 32);
        const int col = static_cast<int>(entry.first & 0xFFFFFFFFu);
        return row >= rows || col >= cols;
    });
}

const GridCellStyle* GridModel::Style(int row, int col) const
{
    if (styles_.empty())
        return nullptr;
    // A lookup that adds no entry, unlike EditStyle. The pointer holds until a resize drops the
    // cell.
    const auto found = styles_.find(Key(row, col));
    return found != styles_.end() ? &found->second : nullptr;
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : BodyRows();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : BodyCols();
}

// The grid paints from the storage itself; the text is offered for what else reads a model (accessibility).
QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // With 1 fixed row and 2 fixed columns, body cell (0, 0) reads grid cell (1, 2).
    return QString::fromStdString(Text(index.row() + fixedRows_, index.column() + fixedCols_));
}
