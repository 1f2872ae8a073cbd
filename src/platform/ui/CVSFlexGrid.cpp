/*
 * Shows a spreadsheet-like grid on a QTableView: GridModel holds texts, line settings and cell
 * styles, the view draws the body, and two header bands with a corner draw the fixed cells. Row
 * and column numbers in the grid's own methods count the fixed lines, while Qt's indexes count the
 * body from 0, so the code keeps converting by FixedRows() and FixedCols(). A change of shape goes
 * to the model first and then through SyncSections to Qt's sections, the fixed parts and the
 * merged spans. Mouse events of the four parts, and events of the in-cell editor, pass through
 * eventFilter before Qt handles them. An edit runs from OpenEditor through HandleEditorKey to
 * FinishEditing, with the callbacks in events able to refuse, change or hold it.
 */
#include "platform/ui/CVSFlexGrid.h"

#include "platform/ui/FittingComboBox.h"
#include "platform/ui/GridColour.h"
#include "platform/ui/GridHeaderBand.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/LinePaste.h"
#include "platform/ui/ModalRun.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Column widths are stored in twips, 1440 to the inch, so at 96 dpi one pixel is 15 twips.
constexpr int kTwipsPerInch = 1440;
constexpr int kDefaultColPixels = 64;
// QLineEdit's own default limit; it is put back when the page sets no maximum, because the editors
// are reused from one edit to the next.
constexpr int kNoLengthLimit = 32767;
// Pixels kept free at the left and right of a cell's text. AutoSizeColumns counts on this margin
// too, so the two have to change together.
constexpr int kTextMargin = 2;
// Drop effects as the drag events carry them.
constexpr int kDropEffectCopy = 1;
constexpr int kDropEffectMove = 2;

// Colours in the grid's own number form, not QColor values: they pass through FromGridColour
// before anything is painted with them.
constexpr int kBodyBackColor = 0xFFFFFF;
constexpr int kFixedBackColor = 0xF0F0F0;
constexpr int kFixedForeColor = 0x000000;
constexpr int kBodyForeColor = 0x000000;
constexpr int kEditorBackColor = 0xFFFFFF;
const QColor kFixedLineColor(0x80, 0x80, 0x80);

// Buttons other than left, right and middle give 0, so the page still hears of such a press but
// without a button code.
int MouseButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return kGridButtonLeft;
    case Qt::RightButton:
        return kGridButtonRight;
    case Qt::MiddleButton:
        return kGridButtonMiddle;
    default:
        return 0;
    }
}

// The codes are bits joined with OR: Shift and Ctrl held together give kGridShift | kGridCtrl, and
// no modifier gives 0.
int ShiftStateCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers.testFlag(Qt::ShiftModifier) ? kGridShift : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? kGridCtrl : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? kGridAlt : 0);
}

// Numbers stand right under the general alignment, as in a spreadsheet.
bool LooksNumeric(const std::string& text)
{
    if (text.empty())
        return false;
    // A test of characters, not a parse: "-12.5" and "1 000" pass, and so do "1-2" and a lone
    // space, while "1e5" or "12%" do not.
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == ' ';
    });
}

// Codes run down the columns of a three by three table: code / 3 picks left, centre or right and
// code % 3 picks top, middle or bottom. Code 5, for example, gives 5 / 3 = 1 and 5 % 3 = 2, so
// centre bottom. A code outside the table, such as the general alignment, is replaced first, which
// also keeps both array indexes within 0 to 2.
Qt::Alignment AlignmentFlags(int code, const std::string& text)
{
    if (code < kGridAlignLeftTop || code > kGridAlignRightBottom)
        code = LooksNumeric(text) ? kGridAlignRightCenter : kGridAlignLeftCenter;
    static constexpr Qt::AlignmentFlag kHorizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::AlignmentFlag kVertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return kHorizontal[code / 3] | kVertical[code % 3];
}

// The key code the editor's key event gives: a character, or one of the control keys it reports; 0 for
// keys it does not report (arrows, shortcuts), which the editor handles as they are.
int EditorKeyCode(const QKeyEvent& event)
{
    // Shift is left out of this test on purpose of the result: a shifted letter must still come
    // through as its capital character.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    switch (event.key()) {
    case Qt::Key_Backspace:
        return kGridKeyBackspace;
    case Qt::Key_Tab:
        return kGridKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kGridKeyEnter;
    case Qt::Key_Escape:
        return kGridKeyEscape;
    default:
        break;
    }
    // The character comes from the event's text, not from its key, so it follows the keyboard
    // layout and Shift. Texts that are empty or start below 0x20 carry no printable character and
    // count as not reported.
    const QString text = event.text();
    if (text.isEmpty() || text.at(0).unicode() < 0x20)
        return 0;
    return text.at(0).unicode();
}

// Up, Down, Page Up and Page Down, which the text editor has no use for: on the grid they move the current
// cell to another row.
bool IsRowMoveKey(const QKeyEvent& event)
{
    // Ctrl and Shift do not stop a key from counting, so Ctrl+Down or Shift+Page Up in the text
    // editor leaves it as well.
    if (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// Empty parts are kept as choices: "a||b" gives "a", "" and "b", and an empty list gives one empty
// choice. A leading bar would add an empty choice too, which is why PrepareEditor strips it when
// it marks a list that can be typed into.
std::vector<QString> SplitChoices(const std::string& list)
{
    std::vector<QString> choices;
    for (const QString& part : QString::fromStdString(list).split(QLatin1Char('|')))
        choices.push_back(part);
    return choices;
}

} // namespace

// Paints the body cells from the grid's own storage.
class CVSFlexGrid::CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(CVSFlexGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The index counts body cells only; with 2 fixed rows, index row 3 is grid row 5.
        const int row = index.row() + grid_.FixedRows();
        const int col = index.column() + grid_.FixedCols();
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        grid_.PaintCell(*painter, option.rect, row, col, selected);
        // The current cell's dotted frame is black on a light ground and white on a dark one, so it stands
        // out whichever colours the cell is painted in: a page's own row colours, a selected row, or the pale
        // text of a cell that takes no edit, which the text colour itself would barely mark.
        if (option.state.testFlag(QStyle::State_HasFocus)) {
            // The ground is judged by the colour the cell was really painted in, selection
            // included. qGray runs from 0 to 255, so 128 splits it in the middle: white (255) gets
            // the black frame.
            const bool lightGround = qGray(grid_.CellBackColor(row, col, selected).rgb()) >= 128;
            painter->save();
            painter->setPen(QPen(lightGround ? Qt::black : Qt::white, 1, Qt::DotLine));
            // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and
            // height, so the frame is drawn one smaller to stay inside the cell.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }

private:
    CVSFlexGrid& grid_;
};

// The in-cell list. A key or the wheel on the closed list steps its choice without taking it, so a person
// can step through the choices; the choice is taken by Enter, by a pick from the open list, or when the
// editor closes. In a column narrower than its choices it reaches over the next cells (the cells before it
// at the view's right edge), so the choice it shows and its open list read whole.
class CVSFlexGrid::ListEditor : public FittingComboBox {
public:
    using FittingComboBox::FittingComboBox;
    bool Stepping() const { return stepping_; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // QComboBox emits activated from inside its key handling. While this flag is up, the slot
        // connected in PrepareEditor does not end the edit; the earlier value returns when the
        // handler is left.
        const QScopedValueRollback stepping(stepping_, true);
        QComboBox::keyPressEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override
    {
        const QScopedValueRollback stepping(stepping_, true);
        QComboBox::wheelEvent(event);
    }

private:
    bool stepping_ = false;
};

// The order matters here. The bands must be in place before the model is set, so that the model's
// sections land in them, and the selection model connected further down exists only after
// setModel.
CVSFlexGrid::CVSFlexGrid(QWidget* parent)
    : QTableView(parent), model_(new GridModel(this)), backColor_(kBodyBackColor),
      backColorFixed_(kFixedBackColor), foreColorFixed_(kFixedForeColor)
{
    topBand_ = new GridHeaderBand(Qt::Horizontal, *this, this);
    leftBand_ = new GridHeaderBand(Qt::Vertical, *this, this);
    setHorizontalHeader(topBand_);
    setVerticalHeader(leftBand_);
    setModel(model_);
    setItemDelegate(new CellDelegate(*this));
    corner_ = new GridCorner(*this, this);
    setCornerButtonEnabled(false);
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    setEditTriggers(NoEditTriggers);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerItem);
    setWordWrap(false);

    topBand_->setSectionsClickable(false);
    topBand_->setSectionResizeMode(QHeaderView::Interactive);
    // A minimum of zero lets a column be as narrow as its stored width says, without being held at
    // the style's smallest header size.
    topBand_->setMinimumSectionSize(0);
    topBand_->setDefaultSectionSize(DefaultColPixels());
    leftBand_->setSectionsClickable(true);
    leftBand_->setSectionResizeMode(QHeaderView::Fixed);
    leftBand_->setMinimumSectionSize(0);
    leftBand_->setDefaultSectionSize(DefaultRowPixels());

    // A width the person drags becomes the column's width in twips; one the grid set itself stays exact.
    connect(topBand_, &QHeaderView::sectionResized, this, [this](int section, int, int newSize) {
        const int col = section + FixedCols();
        // Hiding a column or applying a stored width also resizes its section, and neither may be
        // written back. Twips do not survive the trip through pixels: at 96 dpi a width of 1000
        // twips is shown as 67 pixels, which would come back as 1005.
        if (!applyingSections_ && col < Cols() && !model_->Col(col).hidden && newSize != ColPixels(col))
            model_->Col(col).widthTwips = PixelsToTwips(newSize);
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // The cached row list is dropped before the page is told, so a handler that asks for
        // SelectedRows gets the new selection.
        selectedRowsValid_ = false;
        if (events.selChange)
            events.selChange();
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (events.rowColChange)
            events.rowColChange();
    });
    // Added or removed rows shift the row numbers held in the cache, and a model reset clears the
    // selection without a selectionChanged signal, so these model signals must drop the cache as
    // well.
    const auto forgetSelection = [this] { selectedRowsValid_ = false; };
    connect(model_, &QAbstractItemModel::modelReset, this, forgetSelection);
    connect(model_, &QAbstractItemModel::rowsInserted, this, forgetSelection);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, forgetSelection);

    // Mouse events arrive at these inner widgets and not at the grid itself, so the filter sits on
    // each of them. Tracking makes moves arrive with no button held, which keeps lastMouse_
    // current for MouseRow and MouseCol.
    for (QWidget* part :
         {viewport(), topBand_->viewport(), leftBand_->viewport(), static_cast<QWidget*>(corner_)}) {
        part->setMouseTracking(true);
        part->installEventFilter(this);
    }
    FixedLayoutChanged();
}

CVSFlexGrid::~CVSFlexGrid() = default;

// --- Shape ----------------------------------------------------------------------------------------------

int CVSFlexGrid::Rows() const
{
    return model_->Rows();
}

int CVSFlexGrid::Cols() const
{
    return model_->Cols();
}

int CVSFlexGrid::FixedRows() const
{
    return model_->FixedRows();
}

int CVSFlexGrid::FixedCols() const
{
    return model_->FixedCols();
}

void CVSFlexGrid::SetRows(int rows)
{
    // An open edit is cancelled before the shape changes, because editRow_ and editCol_ could
    // otherwise point at a cell that is gone or has moved between the fixed part and the body. The
    // page hears of this as cancelEdit.
    FinishEditing(true);
    model_->Resize(rows, Cols());
    SyncSections();
}

void CVSFlexGrid::SetCols(int cols)
{
    FinishEditing(true);
    model_->Resize(Rows(), cols);
    SyncSections();
}

void CVSFlexGrid::SetFixedRows(int rows)
{
    FinishEditing(true);
    // The grid grows when it has fewer rows than are to be fixed: asking for 3 fixed rows on a
    // grid of 1 row makes it 3 rows first. Cells already present keep their place.
    if (rows > Rows())
        model_->Resize(rows, Cols());
    model_->SetFixed(rows, FixedCols());
    SyncSections();
}

void CVSFlexGrid::SetFixedCols(int cols)
{
    FinishEditing(true);
    if (cols > Cols())
        model_->Resize(Rows(), cols);
    model_->SetFixed(FixedRows(), cols);
    SyncSections();
}

bool CVSFlexGrid::IsBodyRow(int row) const
{
    // With 2 fixed rows out of 10, rows 2 to 9 are body rows. -1, the answer for "no row"
    // elsewhere, fails the first test, so it can be passed in directly.
    return row >= FixedRows() && row < Rows();
}

bool CVSFlexGrid::IsBodyCol(int col) const
{
    return col >= FixedCols() && col < Cols();
}

QModelIndex CVSFlexGrid::BodyIndex(int row, int col) const
{
    // Expects a body cell: a fixed row or column would come out as a negative index.
    return model_->index(row - FixedRows(), col - FixedCols());
}

// The sections of Qt's view follow the model; widths and hidden flags are ours and are put back after
// every change of shape.
void CVSFlexGrid::SyncSections()
{
    for (int col = FixedCols(); col < Cols(); ++col)
        ApplyBodyColumn(col);
    // Rows whose hidden state already agrees are left alone, so a change of shape in a long grid
    // does not touch every section.
    for (int row = FixedRows(); row < Rows(); ++row)
        if (model_->Row(row).hidden != isRowHidden(row - FixedRows()))
            setRowHidden(row - FixedRows(), model_->Row(row).hidden);
    FixedLayoutChanged();
    UpdateBodySpans();
}

void CVSFlexGrid::ApplyBodyColumn(int col)
{
    const int section = col - FixedCols();
    const bool hidden = model_->Col(col).hidden;
    // Tells the sectionResized slot that the grid itself is resizing. The old value is put back
    // rather than false, so a nested call does not lower the flag too early for the outer one.
    const bool wasApplying = std::exchange(applyingSections_, true);
    // Visibility is settled before the width: showing a section brings back the size Qt remembered
    // for it, and the comparison below then corrects it to the stored width. A hidden column is
    // not resized; its width waits in the model until it is shown.
    if (isColumnHidden(section) != hidden)
        setColumnHidden(section, hidden);
    if (!hidden && topBand_->sectionSize(section) != ColPixels(col))
        topBand_->resizeSection(section, ColPixels(col));
    applyingSections_ = wasApplying;
}

void CVSFlexGrid::FixedLayoutChanged()
{
    // The band above exists for the fixed rows and the one at the left for the fixed columns.
    // Visibility is set before updateGeometries, which works out the corner from whichever bands
    // are visible.
    topBand_->setVisible(FixedRows() > 0);
    leftBand_->setVisible(FixedCols() > 0);
    updateGeometries();
    topBand_->viewport()->update();
    leftBand_->viewport()->update();
    corner_->update();
}

void CVSFlexGrid::updateGeometries()
{
    // The base class places the viewport and the bands, and the corner is measured from them, so
    // it has to run first.
    QTableView::updateGeometries();
    if (corner_ == nullptr)
        return; // still being built
    const int width = leftBand_->isVisible() ? leftBand_->width() : 0;
    const int height = topBand_->isVisible() ? topBand_->height() : 0;
    // The corner ends where the viewport begins. With the viewport at (50, 22), a left band 50
    // wide and a top band 22 high, it covers (0, 0) to the viewport's top left point; without one
    // of the bands it has no area and is hidden.
    corner_->setGeometry(viewport()->x() - width, viewport()->y() - height, width, height);
    corner_->setVisible(width > 0 && height > 0);
    corner_->raise();
}

// --- Scrolling and the current cell ---------------------------------------------------------------------

int CVSFlexGrid::TopRow() const
{
    // Viewport offset 0 lies on the first row in view. With no row there the answer is the first
    // body row number, which on a grid without body rows equals Rows().
    const int row = rowAt(0);
    return row < 0 ? FixedRows() : row + FixedRows();
}

void CVSFlexGrid::SetTopRow(int row)
{
    if (IsBodyRow(row))
        ScrollToVisualIndex(Qt::Vertical, row - FixedRows());
}

int CVSFlexGrid::LeftCol() const
{
    // Works as TopRow does, along the columns.
    const int col = columnAt(0);
    return col < 0 ? FixedCols() : col + FixedCols();
}

void CVSFlexGrid::SetLeftCol(int col)
{
    if (IsBodyCol(col))
        ScrollToVisualIndex(Qt::Horizontal, col - FixedCols());
}

// Scrolling goes by whole rows and columns: the scroll bar counts the shown ones before the first in view.
void CVSFlexGrid::ScrollToVisualIndex(Qt::Orientation orientation, int bodyIndex)
{
    // The bar's maximum is out of date while a layout is still pending after rows were added or
    // hidden, and the value set below would then be cut to the old range.
    executeDelayedItemsLayout();
    updateGeometries();
    const QHeaderView* band = orientation == Qt::Vertical ? leftBand_ : topBand_;
    // Hidden lines take no step of the scroll bar. To bring body row 5 to the top with rows 1 and
    // 3 hidden, the bar goes to 3, not 5. Near the end the bar's maximum wins, and the row appears
    // lower than the top.
    int shownBefore = 0;
    for (int index = 0; index < bodyIndex; ++index)
        shownBefore += band->isSectionHidden(index) ? 0 : 1;
    QScrollBar* bar = orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
    bar->setValue(std::min(shownBefore, bar->maximum()));
}

int CVSFlexGrid::Row() const
{
    const QModelIndex current = currentIndex();
    // Without a current cell the first body row stands in for it, so SetCol, EditCell and the
    // typing keys have a row to work with; -1 means there is no body row at all.
    if (current.isValid())
        return current.row() + FixedRows();
    return model_->BodyRows() > 0 ? FixedRows() : -1;
}

int CVSFlexGrid::Col() const
{
    const QModelIndex current = currentIndex();
    if (current.isValid())
        return current.column() + FixedCols();
    return model_->BodyCols() > 0 ? FixedCols() : -1;
}

// Moving the current cell leaves the selection as it is; pages select rows themselves. A cell of a merged
// range makes the range's first cell current, as a click or an arrow key into the range does.
void CVSFlexGrid::SetRow(int row)
{
    // The other coordinate comes from Col(), which falls back to the first body column. On a grid
    // without body columns it is -1 and the call does nothing.
    const int col = Col();
    if (IsBodyRow(row) && IsBodyCol(col))
        SetCurrentCell(row, col);
}

void CVSFlexGrid::SetCol(int col)
{
    const int row = Row();
    if (IsBodyRow(row) && IsBodyCol(col))
        SetCurrentCell(row, col);
}

// The view's own current-cell setter moves the anchor Shift extends the selection from along; the selection
// itself stays as it is.
void CVSFlexGrid::SetCurrentCell(int row, int col)
{
    const GridCellRange range = GetMergedRange(row, col);
    // setCurrentIndex asks selectionCommand what to do with the selection. While this flag is set
    // the answer is NoUpdate; without it, making a cell current would also select its row and drop
    // the others.
    const QScopedValueRollback setting(settingCurrentCell_, true);
    setCurrentIndex(BodyIndex(range.row1, range.col1));
}

QItemSelectionModel::SelectionFlags CVSFlexGrid::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const
{
    if (settingCurrentCell_)
        return QItemSelectionModel::NoUpdate;
    return QTableView::selectionCommand(index, event);
}

void CVSFlexGrid::ShowCell(int row, int col)
{
    if (model_->BodyRows() == 0 || model_->BodyCols() == 0)
        return;
    executeDelayedItemsLayout();
    updateGeometries();
    // A row or column outside the body is replaced by the one already at the edge of the view, so
    // ShowCell(-1, col) scrolls sideways and leaves the vertical position alone.
    const int bodyRow = IsBodyRow(row) ? row : TopRow();
    const int bodyCol = IsBodyCol(col) ? col : LeftCol();
    scrollTo(BodyIndex(bodyRow, bodyCol), EnsureVisible);
}

bool CVSFlexGrid::RowIsVisible(int row) const
{
    if (row < 0 || row >= Rows() || model_->Row(row).hidden)
        return false;
    if (row < FixedRows())
        return true;
    // A row that is partly in view counts: one 20 pixels high at position -15 still shows 5
    // pixels, since -15 + 20 > 0. Fixed rows do not scroll, so they were answered above by their
    // hidden flag alone.
    const int top = rowViewportPosition(row - FixedRows());
    return top + rowHeight(row - FixedRows()) > 0 && top < viewport()->height();
}

bool CVSFlexGrid::ColIsVisible(int col) const
{
    if (col < 0 || col >= Cols() || model_->Col(col).hidden)
        return false;
    if (col < FixedCols())
        return true;
    const int left = columnViewportPosition(col - FixedCols());
    return left + columnWidth(col - FixedCols()) > 0 && left < viewport()->width();
}

int CVSFlexGrid::MouseRow() const
{
    // The cell is worked out at the time of the call from the last noted mouse position. After a
    // scroll the same position can therefore give another row. Moves, presses, double clicks and
    // drops note a position; a release does not.
    return CellAt(lastMouse_).row;
}

int CVSFlexGrid::MouseCol() const
{
    return CellAt(lastMouse_).col;
}

// The fixed row (or column) at an offset inside a band; -1 past them.
int CVSFlexGrid::FixedIndexAt(Qt::Orientation orientation, int offset) const
{
    const int count = orientation == Qt::Vertical ? FixedRows() : FixedCols();
    int start = 0;
    for (int index = 0; index < count; ++index) {
        // A hidden line has size 0, so no offset falls on it. With sizes 20, 0 and 20, offset 25
        // gives index 2.
        const int size = LineSize(orientation, index);
        if (offset >= start && offset < start + size)
            return index;
        start += size;
    }
    return -1;
}

// Takes a point in the grid widget's own coordinates and finds which part it lies in. Body lines
// come from Qt's lookup and fixed lines from FixedIndexAt, so a point on the top band gives a
// fixed row and a body column. Either half may be -1 on its own where the point is past the last
// line.
CVSFlexGrid::GridCell CVSFlexGrid::CellAt(QPoint gridPoint) const
{
    // Keeps "no line" apart from the conversion: with 1 fixed row, adding it to -1 would give 0, a
    // real fixed row.
    const auto bodyOr = [](int index, int fixed) { return index < 0 ? -1 : index + fixed; };
    if (viewport()->geometry().contains(gridPoint)) {
        const QPoint local = viewport()->mapFrom(this, gridPoint);
        return {bodyOr(rowAt(local.y()), FixedRows()), bodyOr(columnAt(local.x()), FixedCols())};
    }
    if (topBand_->isVisible() && topBand_->geometry().contains(gridPoint)) {
        const QPoint local = topBand_->viewport()->mapFrom(this, gridPoint);
        return {FixedIndexAt(Qt::Vertical, local.y()),
                bodyOr(topBand_->logicalIndexAt(local.x()), FixedCols())};
    }
    if (leftBand_->isVisible() && leftBand_->geometry().contains(gridPoint)) {
        const QPoint local = leftBand_->viewport()->mapFrom(this, gridPoint);
        return {bodyOr(leftBand_->logicalIndexAt(local.y()), FixedRows()),
                FixedIndexAt(Qt::Horizontal, local.x())};
    }
    if (corner_->isVisible() && corner_->geometry().contains(gridPoint)) {
        const QPoint local = corner_->mapFrom(this, gridPoint);
        return {FixedIndexAt(Qt::Vertical, local.y()), FixedIndexAt(Qt::Horizontal, local.x())};
    }
    return {};
}

// --- Texts and looks ------------------------------------------------------------------------------------

std::string CVSFlexGrid::TextMatrix(int row, int col) const
{
    return model_->IsCell(row, col) ? model_->Text(row, col) : std::string();
}

void CVSFlexGrid::SetTextMatrix(int row, int col, const std::string& text)
{
    if (!model_->IsCell(row, col))
        return;
    // The text goes in first and the spans follow it, because equal neighbouring texts decide what
    // is merged. Only then is the cell's area repainted, which for a merged cell depends on its
    // span.
    model_->SetText(row, col, text);
    if (MergesBody() && !model_->IsFixed(row, col) && (model_->Row(row).merge || model_->Col(col).merge))
        UpdateBodySpans();
    UpdateCell(row, col);
}

void CVSFlexGrid::UpdateCell(int row, int col)
{
    if (!redraw_)
        return;
    // Fixed cells have no index in the view, so visualRect cannot find them; the bands and the
    // corner are repainted whole.
    if (model_->IsFixed(row, col)) {
        topBand_->viewport()->update();
        leftBand_->viewport()->update();
        corner_->update();
        return;
    }
    viewport()->update(visualRect(BodyIndex(row, col)));
}

// Redraw off holds back every repaint of the grid until it is switched on, which repaints it once.
void CVSFlexGrid::SetRedraw(bool on)
{
    // A switch and not a counter: after two calls with false, one call with true turns painting on
    // again.
    if (on == redraw_)
        return;
    redraw_ = on;
    setUpdatesEnabled(on);
}

int CVSFlexGrid::ColAlignment(int col) const
{
    // A negative stored alignment means none was set, and so does a column number outside the
    // grid; both answer general, which lets the text decide between left and right.
    return col >= 0 && col < Cols() && model_->Col(col).alignment >= 0 ? model_->Col(col).alignment
                                                                       : kGridAlignGeneral;
}

void CVSFlexGrid::SetColAlignment(int col, int alignment)
{
    if (col < 0 || col >= Cols())
        return;
    model_->Col(col).alignment = alignment;
    viewport()->update();
}

int CVSFlexGrid::FixedAlignment(int col) const
{
    if (col < 0 || col >= Cols())
        return kGridAlignGeneral;
    // Headings look first at their own alignment, then at the column's, and end at general when
    // neither was set.
    const GridLine& line = model_->Col(col);
    return line.fixedAlignment >= 0 ? line.fixedAlignment : ColAlignment(col);
}

void CVSFlexGrid::SetFixedAlignment(int col, int alignment)
{
    if (col < 0 || col >= Cols())
        return;
    model_->Col(col).fixedAlignment = alignment;
    FixedLayoutChanged();
}

namespace {

// A range with its corners put in order and clipped to the grid; empty (row2 < row1) when nothing is left.
GridCellRange ClipRange(int row1, int col1, int row2, int col2, int rows, int cols)
{
    // For rows 5 to 2 on a grid of 4 rows this gives 2 to 3. Rows 6 to 9 on the same grid give 6
    // to 3, so a loop from row1 to row2 runs no step.
    return {std::max(std::min(row1, row2), 0), std::max(std::min(col1, col2), 0),
            std::min(std::max(row1, row2), rows - 1), std::min(std::max(col1, col2), cols - 1)};
}

} // namespace

void CVSFlexGrid::SetCellRangeProperty(int setting, int row1, int col1, int row2, int col2, int value)
{
    // A pointer to member lets one loop serve every number setting. Pictures are not numbers and
    // go through SetCellRangePicture, so that setting ends in the default branch and changes
    // nothing.
    int GridCellStyle::*field = nullptr;
    switch (setting) {
    case kGridCellAlignment:
        field = &GridCellStyle::alignment;
        break;
    case kGridCellPictureAlignment:
        field = &GridCellStyle::pictureAlignment;
        break;
    case kGridCellBackColor:
        field = &GridCellStyle::backColor;
        break;
    case kGridCellForeColor:
        field = &GridCellStyle::foreColor;
        break;
    default:
        return;
    }
    const GridCellRange range = ClipRange(row1, col1, row2, col2, Rows(), Cols());
    // A negative value puts a cell back to the column's or grid's default, since reading treats it
    // as not set.
    for (int row = range.row1; row <= range.row2; ++row)
        for (int col = range.col1; col <= range.col2; ++col)
            model_->EditStyle(row, col).*field = value;
    CellStylesChanged(range);
}

void CVSFlexGrid::SetCellRangePicture(int row1, int col1, int row2, int col2, const QPixmap& picture)
{
    const GridCellRange range = ClipRange(row1, col1, row2, col2, Rows(), Cols());
    // Clearing a picture skips cells that have no style, so emptying a wide range does not ask the
    // model for a style on each plain cell.
    for (int row = range.row1; row <= range.row2; ++row)
        for (int col = range.col1; col <= range.col2; ++col)
            if (!picture.isNull() || model_->Style(row, col) != nullptr)
                model_->EditStyle(row, col).picture = picture;
    CellStylesChanged(range);
}

// Styles change no geometry: the body is repainted, and the fixed bands only where the range reaches them
// (a step through a column of pictures stays cheap).
void CVSFlexGrid::CellStylesChanged(const GridCellRange& range)
{
    if (!redraw_)
        return;
    viewport()->update();
    if (range.row1 < FixedRows() || range.col1 < FixedCols())
        FixedLayoutChanged();
}

namespace {

int Or(int value, int fallback)
{
    // Zero is a value in its own right, black among the colours for example, so only negative
    // numbers fall back.
    return value >= 0 ? value : fallback;
}

} // namespace

int CVSFlexGrid::CellRangeProperty(int setting, int row1, int col1, int row2, int col2) const
{
    // The answer is that of the range's first cell, whichever corner the caller named first; the
    // other cells are not compared.
    const int row = std::min(row1, row2);
    const int col = std::min(col1, col2);
    if (!model_->IsCell(row, col))
        return 0;
    // A cell without a style reads as an untouched default one, so it takes the same fallbacks as
    // a cell that has a style with nothing set in the field asked for.
    const GridCellStyle none;
    const GridCellStyle* found = model_->Style(row, col);
    const GridCellStyle& style = found != nullptr ? *found : none;
    const bool fixed = model_->IsFixed(row, col);
    switch (setting) {
    case kGridCellAlignment:
        return Or(style.alignment, fixed ? FixedAlignment(col) : ColAlignment(col));
    case kGridCellPicture:
        return style.picture.isNull() ? 0 : 1;
    case kGridCellPictureAlignment:
        return Or(style.pictureAlignment, kGridAlignLeftCenter);
    case kGridCellBackColor:
        return Or(style.backColor, fixed ? backColorFixed_ : backColor_);
    case kGridCellForeColor:
        return Or(style.foreColor, fixed ? foreColorFixed_ : kBodyForeColor);
    default:
        return 0;
    }
}

QPixmap CVSFlexGrid::CellRangePicture(int row1, int col1, int row2, int col2) const
{
    const GridCellStyle* style = model_->Style(std::min(row1, row2), std::min(col1, col2));
    return style != nullptr ? style->picture : QPixmap();
}

// --- Sizes ----------------------------------------------------------------------------------------------

int CVSFlexGrid::TwipsToPixels(int twips) const
{
    const int dpi = logicalDpiX();
    // Half an inch's worth of twips is added before the division, which rounds to the nearest
    // pixel: at 96 dpi, 1000 twips give 96720 / 1440 = 67 instead of 66.
    return (twips * dpi + kTwipsPerInch / 2) / kTwipsPerInch;
}

int CVSFlexGrid::PixelsToTwips(int pixels) const
{
    // Rounds down. At 96 dpi the division is exact, 67 pixels giving 1005 twips, so the value
    // leads back to the same pixel width.
    return pixels * kTwipsPerInch / logicalDpiX();
}

int CVSFlexGrid::DefaultColPixels() const
{
    return kDefaultColPixels;
}

int CVSFlexGrid::DefaultRowPixels() const
{
    return fontMetrics().height() + 4;
}

int CVSFlexGrid::ColPixels(int col) const
{
    const int twips = model_->Col(col).widthTwips;
    return twips < 0 ? DefaultColPixels() : TwipsToPixels(twips);
}

int CVSFlexGrid::RowPixels(int row) const
{
    // Fixed rows have no section in the left band, so they take the default height; body rows are
    // as high as their section, which is 0 when hidden.
    return row < FixedRows() ? DefaultRowPixels() : leftBand_->sectionSize(row - FixedRows());
}

int CVSFlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= Cols())
        return 0;
    // A column on the default width reports that width in twips, 64 * 15 = 960 at 96 dpi, and not
    // the stored negative mark. A hidden column still reports the width it will have when shown.
    const int twips = model_->Col(col).widthTwips;
    return twips >= 0 ? twips : PixelsToTwips(DefaultColPixels());
}

void CVSFlexGrid::SetColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols())
        return;
    // Any negative width is stored as -1, the mark for the default width; 0 is kept as a real
    // width of nothing. A fixed column has no section to resize, so there the bands are laid out
    // anew instead.
    model_->Col(col).widthTwips = std::max(twips, -1);
    if (col < FixedCols())
        FixedLayoutChanged();
    else
        ApplyBodyColumn(col);
}

int CVSFlexGrid::RowHeight(int row) const
{
    return row >= 0 && row < Rows() ? PixelsToTwips(RowPixels(row)) : 0;
}

void CVSFlexGrid::AutoSizeColumns()
{
    const QFontMetrics metrics = fontMetrics();
    for (int col = 0; col < Cols(); ++col) {
        int widest = 0;
        // Headings and hidden rows are measured too, so a column does not turn out too narrow when
        // a row is shown later.
        for (int row = 0; row < Rows(); ++row)
            widest =
                std::max(widest, metrics.horizontalAdvance(QString::fromStdString(model_->Text(row, col))));
        // Four margins are added, two for the sides PaintCell keeps free and two to spare. A
        // widest text of 50 pixels gives 58 pixels, stored as 870 twips at 96 dpi, and a column
        // without text ends at 8 pixels.
        SetColWidth(col, PixelsToTwips(widest + 4 * kTextMargin));
    }
}

int CVSFlexGrid::FixedRowsHeight() const
{
    int height = 0;
    // Hidden fixed rows add nothing, since LineSize gives 0 for them.
    for (int row = 0; row < FixedRows(); ++row)
        height += LineSize(Qt::Vertical, row);
    return height;
}

int CVSFlexGrid::FixedColsWidth() const
{
    int width = 0;
    for (int col = 0; col < FixedCols(); ++col)
        width += LineSize(Qt::Horizontal, col);
    return width;
}

// --- Hidden rows and columns, merging -------------------------------------------------------------------

bool CVSFlexGrid::RowHidden(int row) const
{
    return row >= 0 && row < Rows() && model_->Row(row).hidden;
}

void CVSFlexGrid::SetRowHidden(int row, bool hidden)
{
    if (row < 0 || row >= Rows())
        return;
    model_->Row(row).hidden = hidden;
    // The flag is already in the model; a fixed row has no section in the view to hide, so the
    // bands are laid out anew and the work ends here.
    if (row < FixedRows()) {
        FixedLayoutChanged();
        return;
    }
    setRowHidden(row - FixedRows(), hidden);
    // A merged range starts at a shown cell and reaches across hidden ones, so hiding or showing a
    // line can move its first cell or change its extent.
    if (MergesBody())
        UpdateBodySpans();
}

bool CVSFlexGrid::ColHidden(int col) const
{
    return col >= 0 && col < Cols() && model_->Col(col).hidden;
}

void CVSFlexGrid::SetColHidden(int col, bool hidden)
{
    if (col < 0 || col >= Cols())
        return;
    model_->Col(col).hidden = hidden;
    if (col < FixedCols()) {
        FixedLayoutChanged();
        return;
    }
    ApplyBodyColumn(col);
    if (MergesBody())
        UpdateBodySpans();
}

void CVSFlexGrid::SetMergeCells(int mode)
{
    // Zero turns merging off, and kGridMergeFixedOnly limits it to the fixed cells. A row or
    // column still needs its own merge flag before its cells join.
    mergeCells_ = mode;
    FixedLayoutChanged();
    UpdateBodySpans();
}

void CVSFlexGrid::SetMergeRow(int row, bool merge)
{
    if (row < 0 || row >= Rows())
        return;
    model_->Row(row).merge = merge;
    FixedLayoutChanged();
    UpdateBodySpans();
}

void CVSFlexGrid::SetMergeCol(int col, bool merge)
{
    if (col < 0 || col >= Cols())
        return;
    model_->Col(col).merge = merge;
    FixedLayoutChanged();
    UpdateBodySpans();
}

GridCellRange CVSFlexGrid::BodyBounds() const
{
    // With no body rows or columns the last index lies before the first, so loops over these
    // bounds do nothing.
    return {FixedRows(), FixedCols(), Rows() - 1, Cols() - 1};
}

bool CVSFlexGrid::MergesBody() const
{
    return mergeCells_ != 0 && mergeCells_ != kGridMergeFixedOnly;
}

// Each merged body range becomes one span of the view, from its first shown cell: Qt then paints it as one
// cell, takes a click anywhere in it to that cell and lays the editor over all of it.
void CVSFlexGrid::UpdateBodySpans()
{
    // The spans are built again from nothing on each call. The flag records whether there are any,
    // so a grid that merges nothing skips clearing and repainting.
    if (hasBodySpans_) {
        clearSpans();
        viewport()->update();
    }
    hasBodySpans_ = false;
    if (!MergesBody())
        return;
    const GridCellRange body = BodyBounds();
    const auto spanFrom = [&](int row, int col) {
        if (model_->Row(row).hidden || model_->Col(col).hidden)
            return;
        const GridCellRange range = MergedRangeIn(row, col, body);
        // Each cell of a range finds the same range, so it is set only from its first cell. A
        // range of one cell needs no span.
        if (range.row1 != row || range.col1 != col || (range.row2 == row && range.col2 == col))
            return;
        // The bounds are inclusive and count hidden lines inside the range: rows 2 to 5 with row 4
        // hidden make a span of 4 rows.
        setSpan(row - FixedRows(), col - FixedCols(), range.row2 - row + 1, range.col2 - col + 1);
        hasBodySpans_ = true;
    };
    // Without a merge flag on its row or its column a cell cannot join a neighbour, so the costly
    // search is skipped for it.
    for (int row = body.row1; row <= body.row2; ++row)
        for (int col = body.col1; col <= body.col2; ++col)
            if (model_->Row(row).merge || model_->Col(col).merge)
                spanFrom(row, col);
    if (hasBodySpans_)
        viewport()->update();
}

// The fixed cells merge only among themselves, each part (top band, left band, corner) on its own.
GridCellRange CVSFlexGrid::RegionBounds(GridRegion region) const
{
    switch (region) {
    case GridRegion::Top:
        return {0, FixedCols(), FixedRows() - 1, Cols() - 1};
    case GridRegion::Left:
        return {FixedRows(), 0, Rows() - 1, FixedCols() - 1};
    case GridRegion::Corner:
        break;
    }
    return {0, 0, FixedRows() - 1, FixedCols() - 1};
}

// The next row (vertical) or column from `from` in steps of `step` that is not hidden, up to the limit;
// -1 when there is none.
int CVSFlexGrid::FindVisible(Qt::Orientation orientation, int from, int step, int limit) const
{
    // The limit is tested before the model is read, so a start already past it is allowed and
    // gives -1. MergedRangeIn relies on this when it looks beyond the first or last line of its
    // bounds.
    for (int index = from; step > 0 ? index <= limit : index >= limit; index += step) {
        const GridLine& line = orientation == Qt::Vertical ? model_->Row(index) : model_->Col(index);
        if (!line.hidden)
            return index;
    }
    return -1;
}

// Widens the cell along its row first, then up and down from there. Rows join only when they have
// the same text over exactly the same columns, which keeps the result a rectangle. With every flag
// set, a row "A A B" above a row "A A A" stays apart: the first spans columns 0 to 1 and the
// second 0 to 2. Empty texts match each other like any other text.
GridCellRange CVSFlexGrid::MergedRangeIn(int row, int col, const GridCellRange& bounds) const
{
    GridCellRange range{row, col, row, col};
    if (mergeCells_ == 0)
        return range;
    const std::string& text = model_->Text(row, col);
    // The columns around (r, c) that share its text, when row r merges. FindVisible steps over
    // hidden columns, so equal texts on both sides of one still join, with the hidden column
    // inside the range.
    const auto horizontal = [&](int r, int c) {
        std::pair<int, int> span{c, c};
        if (!model_->Row(r).merge)
            return span;
        for (int next; (next = FindVisible(Qt::Horizontal, span.first - 1, -1, bounds.col1)) >= 0 &&
                       model_->Text(r, next) == model_->Text(r, c);)
            span.first = next;
        for (int next; (next = FindVisible(Qt::Horizontal, span.second + 1, 1, bounds.col2)) >= 0 &&
                       model_->Text(r, next) == model_->Text(r, c);)
            span.second = next;
        return span;
    };
    const std::pair<int, int> columns = horizontal(row, col);
    range.col1 = columns.first;
    range.col2 = columns.second;
    // The flag of the range's first column decides whether it may grow down, not that of the
    // column asked about.
    if (!model_->Col(range.col1).merge)
        return range;
    const auto sameCell = [&](int r) {
        return model_->Text(r, range.col1) == text && horizontal(r, range.col1) == columns;
    };
    for (int next;
         (next = FindVisible(Qt::Vertical, range.row1 - 1, -1, bounds.row1)) >= 0 && sameCell(next);)
        range.row1 = next;
    for (int next; (next = FindVisible(Qt::Vertical, range.row2 + 1, 1, bounds.row2)) >= 0 && sameCell(next);)
        range.row2 = next;
    return range;
}

GridCellRange CVSFlexGrid::GetMergedRange(int row, int col) const
{
    // A position outside the grid comes back as a range of itself, so callers need no check of
    // their own.
    if (!model_->IsCell(row, col))
        return {row, col, row, col};
    if (!model_->IsFixed(row, col))
        return MergesBody() ? MergedRangeIn(row, col, BodyBounds()) : GridCellRange{row, col, row, col};
    // The bounds of the part the cell is in stop the search, so a heading does not join a body
    // cell with the same text.
    const GridRegion region =
        row < FixedRows() ? (col < FixedCols() ? GridRegion::Corner : GridRegion::Top) : GridRegion::Left;
    return MergedRangeIn(row, col, RegionBounds(region));
}

// --- Painting -------------------------------------------------------------------------------------------

// Where the shown lines first..last lie along a band: fixed lines from the band's start, body lines where
// the view has scrolled them. {0, 0} when all of them are hidden.
std::pair<int, int> CVSFlexGrid::Span(Qt::Orientation orientation, int first, int last) const
{
    // When one shown line is found from the front, the search from the back finds one as well, so
    // testing firstShown is enough. The second number is the end just past the last line: two
    // fixed rows of 20 pixels give {0, 40}.
    const int firstShown = FindVisible(orientation, first, 1, last);
    const int lastShown = FindVisible(orientation, last, -1, first);
    if (firstShown < 0)
        return {0, 0};
    return {LineStart(orientation, firstShown),
            LineStart(orientation, lastShown) + LineSize(orientation, lastShown)};
}

int CVSFlexGrid::LineSize(Qt::Orientation orientation, int index) const
{
    const bool rows = orientation == Qt::Vertical;
    if ((rows ? model_->Row(index) : model_->Col(index)).hidden)
        return 0;
    return rows ? RowPixels(index) : ColPixels(index);
}

int CVSFlexGrid::LineStart(Qt::Orientation orientation, int index) const
{
    const int fixed = orientation == Qt::Vertical ? FixedRows() : FixedCols();
    // Body positions already contain the scrolling and are negative for lines scrolled out before
    // the view. Fixed lines do not move, so their start is the sum of the shown ones before them.
    if (index >= fixed) {
        const QHeaderView* band =
            orientation == Qt::Vertical ? static_cast<QHeaderView*>(leftBand_) : topBand_;
        return band->sectionViewportPosition(index - fixed);
    }
    int start = 0;
    for (int before = 0; before < index; ++before)
        start += LineSize(orientation, before);
    return start;
}

QRect CVSFlexGrid::RectOf(const GridCellRange& range) const
{
    // Both spans are measured from the start of the part that is painted, so the rectangle fits
    // the band, corner or viewport holding the range. A range with all its rows or columns hidden
    // gets no height or width.
    const auto [left, right] = Span(Qt::Horizontal, range.col1, range.col2);
    const auto [top, bottom] = Span(Qt::Vertical, range.row1, range.row2);
    return {left, top, right - left, bottom - top};
}

void CVSFlexGrid::SetHighLight(bool on)
{
    highLight_ = on;
    viewport()->update();
}

QColor CVSFlexGrid::CellBackColor(int row, int col, bool selected) const
{
    // The selection colour wins over the cell's own colour, but only while highlighting is on;
    // with it off, a selected cell keeps its usual look.
    return selected && highLight_ ? palette().color(QPalette::Highlight)
                                  : FromGridColour(CellRangeProperty(kGridCellBackColor, row, col, row, col));
}

QColor CVSFlexGrid::CellForeColor(int row, int col, bool selected) const
{
    return selected && highLight_ ? palette().color(QPalette::HighlightedText)
                                  : FromGridColour(CellRangeProperty(kGridCellForeColor, row, col, row, col));
}

bool CVSFlexGrid::CellIsSelected(int row, int col) const
{
    // Fixed cells have no index in the selection model, so the range tests must come first; those
    // cells count as not selected.
    return IsBodyRow(row) && IsBodyCol(col) && selectionModel()->isSelected(BodyIndex(row, col));
}

int CVSFlexGrid::ShownBackColor(int row, int col) const
{
    // What is on screen now, selection included, in the grid's number form; CellRangeProperty in
    // contrast gives the colour set for the cell.
    return ToGridColour(CellBackColor(row, col, CellIsSelected(row, col)));
}

int CVSFlexGrid::ShownForeColor(int row, int col) const
{
    return ToGridColour(CellForeColor(row, col, CellIsSelected(row, col)));
}

// Paints in layers: ground, picture, text, then the lines of a fixed cell, so each lies over the
// one before. The text may be given a smaller area than the cell, which merged headings use to
// stay readable.
void CVSFlexGrid::PaintCell(QPainter& painter, const QRect& rect, int row, int col, bool selected,
                            const QRect& textRect) const
{
    const GridCellStyle* style = model_->Style(row, col);
    const bool fixed = model_->IsFixed(row, col);
    painter.fillRect(rect, CellBackColor(row, col, selected));
    if (style != nullptr && !style->picture.isNull()) {
        // The size in logical pixels, so that a picture made for a high-density screen is not
        // placed at double size.
        const QSize size = style->picture.deviceIndependentSize().toSize();
        const int code = CellRangeProperty(kGridCellPictureAlignment, row, col, row, col);
        // The empty text makes a code outside the table resolve to left centre, as there is no
        // number to set right.
        const QRect place = QStyle::alignedRect(layoutDirection(), AlignmentFlags(code, {}), size,
                                                rect.adjusted(1, 1, -1, -1));
        painter.drawPixmap(place, style->picture);
    }
    const std::string& text = model_->Text(row, col);
    if (!text.empty()) {
        painter.setPen(CellForeColor(row, col, selected));
        const int code = CellRangeProperty(kGridCellAlignment, row, col, row, col);
        const QRect textArea = textRect.isEmpty() ? rect : textRect;
        painter.drawText(textArea.adjusted(kTextMargin, 0, -kTextMargin, 0), AlignmentFlags(code, text),
                         QString::fromStdString(text));
    }
    if (fixed) {
        painter.setPen(kFixedLineColor);
        // Lines are drawn at the right and bottom edges only, so neighbouring fixed cells share
        // one line between them.
        painter.drawLine(rect.topRight(), rect.bottomRight());
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
}

void CVSFlexGrid::PaintFixedCells(QPainter& painter, GridRegion region, const QRect& area) const
{
    // The whole area is filled first, which covers the stretch past the last column or row where
    // no cell is painted.
    painter.fillRect(area, palette().color(QPalette::Window));
    const GridCellRange bounds = RegionBounds(region);
    if (bounds.row2 < bounds.row1 || bounds.col2 < bounds.col1)
        return;
    GridCellRange shown = bounds;
    if (region == GridRegion::Top) {
        // Narrows the loop to the columns in the area to repaint. An area that begins past the
        // last column sets col1 one beyond the end, so nothing is painted; one that only ends past
        // it goes up to the last column. With 1 fixed column, a first section of 2 means grid
        // column 3.
        const int first = topBand_->logicalIndexAt(area.left());
        const int last = topBand_->logicalIndexAt(area.right());
        shown.col1 = first < 0 ? bounds.col2 + 1 : first + FixedCols();
        shown.col2 = last < 0 ? bounds.col2 : last + FixedCols();
    } else if (region == GridRegion::Left) {
        const int first = leftBand_->logicalIndexAt(area.top());
        const int last = leftBand_->logicalIndexAt(area.bottom());
        shown.row1 = first < 0 ? bounds.row2 + 1 : first + FixedRows();
        shown.row2 = last < 0 ? bounds.row2 : last + FixedRows();
    }
    // A merged heading wider than the view (a banner over every column) keeps its text in the part in view,
    // so that it is never centred off screen.
    const QRect inView = region == GridRegion::Top    ? topBand_->viewport()->rect()
                         : region == GridRegion::Left ? leftBand_->viewport()->rect()
                                                      : QRect();
    // Several cells in view can belong to one merged range; the list makes sure it is painted
    // once.
    std::vector<GridCellRange> painted;
    for (int row = shown.row1; row <= shown.row2; ++row) {
        for (int col = shown.col1; col <= shown.col2; ++col) {
            if (model_->Row(row).hidden || model_->Col(col).hidden)
                continue;
            // The search uses the bounds of the whole part, not the columns in view, so a heading
            // that begins before the view is found with its full extent.
            const GridCellRange range = MergedRangeIn(row, col, bounds);
            if (std::find(painted.begin(), painted.end(), range) != painted.end())
                continue;
            painted.push_back(range);
            const QRect cell = RectOf(range);
            PaintCell(painter, cell, range.row1, range.col1, false,
                      inView.isNull() ? QRect() : cell & inView);
        }
    }
}

// --- Selection ------------------------------------------------------------------------------------------

namespace {

std::vector<int> RowsOf(const QItemSelection& selection, int firstRow)
{
    std::vector<int> rows;
    // Ranges can come in any order and may cover a row more than once. With firstRow 1, ranges 3
    // to 4 and 0 to 1 give 4, 5, 1, 2, then sorted 1, 2, 4, 5. IsSelected needs this order for its
    // binary search.
    for (const QItemSelectionRange& range : selection)
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row + firstRow);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

bool CVSFlexGrid::IsSelected(int row) const
{
    // Called for its effect: it fills the cached list when a selection or model change has dropped
    // it.
    if (!selectedRowsValid_)
        SelectedRows();
    return std::binary_search(selectedRows_.begin(), selectedRows_.end(), row);
}

void CVSFlexGrid::SetIsSelected(int row, bool selected)
{
    if (!IsBodyRow(row) || model_->BodyCols() == 0)
        return;
    const auto command =
        (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows;
    // The Rows flag widens the one index to its full row. The change goes through the selection
    // model, so the cache is dropped and the page hears selChange as for a selection by mouse.
    selectionModel()->select(BodyIndex(row, FixedCols()), command);
}

int CVSFlexGrid::SelectedRows() const
{
    if (!selectedRowsValid_) {
        selectedRows_ = RowsOf(selectionModel()->selection(), FixedRows());
        selectedRowsValid_ = true;
    }
    return static_cast<int>(selectedRows_.size());
}

int CVSFlexGrid::SelectedRow(int n) const
{
    // The call in the condition also brings the cache up to date, so it has to come before the
    // list is indexed. A number out of range gives -1.
    return n >= 0 && n < SelectedRows() ? selectedRows_[static_cast<size_t>(n)] : -1;
}

void CVSFlexGrid::SetOLEDropMode(int mode)
{
    oleDropMode_ = mode;
    // Drag events reach the viewport of a scroll area, so it has to accept drops as well as the
    // grid itself.
    setAcceptDrops(mode != 0);
    viewport()->setAcceptDrops(mode != 0);
    setDropIndicatorShown(false);
}

bool CVSFlexGrid::TakesDrop(const QDropEvent& event) const
{
    return oleDropMode_ != 0 && event.mimeData()->hasFormat(QString::fromLatin1(kGridRowsMimeType));
}

void CVSFlexGrid::dragEnterEvent(QDragEnterEvent* event)
{
    // Entering and moving are judged by the same rule; the base class is not called, so the view's
    // own drop handling stays out of it.
    dragMoveEvent(event);
}

void CVSFlexGrid::dragMoveEvent(QDragMoveEvent* event)
{
    if (TakesDrop(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CVSFlexGrid::dropEvent(QDropEvent* event)
{
    if (!TakesDrop(*event)) {
        event->ignore();
        return;
    }
    // The drop point is noted first, so the page's handler can ask MouseRow and MouseCol for the
    // target cell. The event counts from the viewport, lastMouse_ from the grid.
    lastMouse_ = viewport()->mapTo(this, event->position().toPoint());
    int effect = event->dropAction() == Qt::MoveAction ? kDropEffectMove : kDropEffectCopy;
    if (events.dragDrop)
        events.dragDrop(effect);
    // A handler refuses the drop by setting the effect to 0; the source then hears that nothing
    // was taken.
    if (effect == 0) {
        event->ignore();
        return;
    }
    // The handler may have turned a move into a copy, or the other way round. The action is set
    // before a plain accept(), because accepting the proposed action would undo that choice.
    event->setDropAction(effect == kDropEffectMove ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

namespace {

CVSFlexGrid::DragRunner& TestDragRunner()
{
    static CVSFlexGrid::DragRunner runner;
    return runner;
}

} // namespace

CVSFlexGrid::DragRunner CVSFlexGrid::SetTestDragRunner(DragRunner runner)
{
    // Gives back the runner set before, so a test can restore it when it is done.
    return std::exchange(TestDragRunner(), std::move(runner));
}

void CVSFlexGrid::StartDragRows()
{
    // The held press is dropped first: the drag runs its own event loop, and a mouse move seen
    // there must not start a second drag.
    armedDrag_ = {};
    int allowed = kDropEffectCopy | kDropEffectMove;
    // The page may narrow the allowed effects; leaving 0 stops the drag. completeDrag is still
    // raised at the end, with 0, so the page gets an end for each start.
    if (events.startDrag)
        events.startDrag(allowed);
    int effect = 0;
    // A drag waits for the person's drop, so a test runs it through its own runner, or not at all.
    const bool runs = !IsModalTestMode() || TestDragRunner();
    if (allowed != 0 && runs) {
        auto* data = new QMimeData;
        QByteArray rows;
        // The data is one grid row number per line: selected rows 3 and 7 travel as "3\n7\n".
        for (int n = 0; n < SelectedRows(); ++n)
            rows += QByteArray::number(SelectedRow(n)) + '\n';
        data->setData(QString::fromLatin1(kGridRowsMimeType), rows);
        Qt::DropActions actions;
        actions.setFlag(Qt::CopyAction, (allowed & kDropEffectCopy) != 0);
        actions.setFlag(Qt::MoveAction, (allowed & kDropEffectMove) != 0);
        Qt::DropAction done = Qt::IgnoreAction;
        if (IsModalTestMode()) {
            // QDrag takes ownership of the data in setMimeData. The test path has no QDrag, so a
            // unique_ptr frees it there.
            const std::unique_ptr<QMimeData> owned(data);
            done = TestDragRunner()(*this, *data, actions);
        } else {
            QDrag drag(this);
            drag.setMimeData(data);
            done = drag.exec(actions);
        }
        effect = done == Qt::CopyAction ? kDropEffectCopy : done == Qt::MoveAction ? kDropEffectMove : 0;
    }
    if (events.completeDrag)
        events.completeDrag(effect);
}

void CVSFlexGrid::SetDragHandles(GridDragHandles handles)
{
    dragHandles_ = std::move(handles);
    armedDrag_ = {};
}

bool CVSFlexGrid::IsDragHandle(int row, int col) const
{
    // A negative column means the grid has no handles. Rows that are not selected do not drag, so
    // a press on one selects as usual.
    return dragHandles_.column >= 0 && col == dragHandles_.column && IsBodyRow(row) && IsSelected(row);
}

bool CVSFlexGrid::ArmDrag(QWidget& part, const QMouseEvent& press)
{
    // Relies on eventFilter having noted the press position in lastMouse_ just before.
    const int row = MouseRow();
    const int col = MouseCol();
    if (press.button() != Qt::LeftButton || !IsDragHandle(row, col))
        return false;
    armedDrag_.part = &part;
    armedDrag_.start = lastMouse_;
    // The event belongs to Qt and ends with this call, so a copy is kept for FollowArmedDrag to
    // replay if the press turns out to be a click.
    armedDrag_.press.reset(static_cast<QMouseEvent*>(press.clone()));
    // In this mode the press is not passed on later either, so the current cell is moved here;
    // SetRow and SetCol leave the selected rows as they are.
    if (dragHandles_.clickKeepsSelection) {
        SetRow(row);
        SetCol(col);
    }
    return true;
}

// A held press drags once the mouse has moved far enough with the button down, and is a click when the
// button comes up first. The moves in between are the drag's, not a selection's.
CVSFlexGrid::ArmedAnswer CVSFlexGrid::FollowArmedDrag(QWidget& part, QMouseEvent& event)
{
    if (armedDrag_.press == nullptr || armedDrag_.part != &part)
        return ArmedAnswer::NotArmed;
    switch (event.type()) {
    case QEvent::MouseMove:
        // The button is up although its release did not arrive here, so the hold is over and the
        // move is treated as an ordinary one.
        if (!event.buttons().testFlag(Qt::LeftButton)) {
            armedDrag_ = {};
            return ArmedAnswer::NotArmed;
        }
        if ((part.mapTo(this, event.position().toPoint()) - armedDrag_.start).manhattanLength() >=
            QApplication::startDragDistance())
            StartDragRows();
        return ArmedAnswer::Taken;
    case QEvent::MouseButtonRelease: {
        if (event.button() != Qt::LeftButton)
            return ArmedAnswer::Taken;
        // The hold is taken out before anything is replayed or raised, so a handler that arms or
        // sets new handles starts from a clear state.
        const ArmedDrag armed = std::exchange(armedDrag_, {});
        const bool passPress = !dragHandles_.clickKeepsSelection;
        if (passPress) {
            // The flag lets the replayed press go straight through eventFilter; otherwise it would
            // be held again and the page would be asked about it twice.
            const QScopedValueRollback replaying(replayingPress_, true);
            QCoreApplication::sendEvent(&part, armed.press.get());
        }
        RaiseClick(part, event);
        // The function is copied because the handler may call SetDragHandles, which replaces the
        // very function that is running. It comes after the replay, so it sees the selection the
        // click made.
        if (const std::function<void()> clicked = dragHandles_.clicked)
            clicked();
        // The grid saw the press, so it sees the release; one it never saw a press for is not its own.
        return passPress ? ArmedAnswer::ClickPassed : ArmedAnswer::Taken;
    }
    default:
        return ArmedAnswer::NotArmed;
    }
}

// --- In-cell editing ------------------------------------------------------------------------------------

void CVSFlexGrid::EditCell()
{
    // Opens without looking at editable_, which governs only the keys and the double click;
    // beforeEdit and startEdit can still refuse.
    OpenEditor(Row(), Col());
}

int CVSFlexGrid::EditWindow() const
{
    // Still 1 while afterEdit runs, though the editor is already closed by then.
    return editor_ != nullptr || inAfterEdit_ ? 1 : 0;
}

// Returns true only when an editor is open on the cell. Refusals come from an earlier edit the
// page keeps open, from a cell outside the body, or from beforeEdit or startEdit.
bool CVSFlexGrid::OpenEditor(int row, int col)
{
    if (editor_ != nullptr && !FinishEditing(false))
        return false;
    if (!IsBodyRow(row) || !IsBodyCol(col))
        return false;
    // The settings of the last edit are cleared before the page is asked, because its handlers may
    // set the text, limit and selection for this one. No editor is open yet, so SetEditText holds
    // the text until PrepareEditor reads it.
    hasPendingEditText_ = false;
    editMaxLength_ = 0;
    editSelStart_ = editSelLength_ = -1;
    bool cancel = false;
    if (events.beforeEdit)
        events.beforeEdit(row, col, cancel);
    if (cancel)
        return false;
    if (events.startEdit)
        events.startEdit(row, col, cancel);
    if (cancel)
        return false;
    editRow_ = row;
    editCol_ = col;
    // The cell is scrolled into view before the editor is placed, since PlaceEditor uses the
    // cell's position on screen.
    ShowCell(row, col);
    editor_ = PrepareEditor();
    hasPendingEditText_ = false;
    PlaceEditor();
    editor_->show();
    editor_->setFocus();
    return true;
}

// The editor the page asked for, holding the cell's text (or the text the page gave it).
QWidget* CVSFlexGrid::PrepareEditor()
{
    const QString text =
        QString::fromStdString(hasPendingEditText_ ? pendingEditText_ : model_->Text(editRow_, editCol_));
    QWidget* editor = nullptr;
    // An empty list asks for the plain text editor. Both editors are made on first use and kept,
    // so their limits, choices and texts are set afresh on each opening.
    if (comboList_.empty()) {
        if (lineEditor_ == nullptr) {
            lineEditor_ = new QLineEdit(viewport());
            lineEditor_->setFrame(false);
            lineEditor_->installEventFilter(this);
        }
        lineEditor_->setMaxLength(editMaxLength_ > 0 ? editMaxLength_ : kNoLengthLimit);
        lineEditor_->setText(text);
        editor = lineEditor_;
    } else {
        if (comboEditor_ == nullptr) {
            comboEditor_ = new ListEditor(viewport());
            comboEditor_->installEventFilter(this);
            connect(comboEditor_, &QComboBox::activated, this, [this] {
                // A pick from the open list ends the edit; a choice stepped to by key or wheel
                // does not.
                if (!comboEditor_->Stepping())
                    ActivateCombo();
            });
        }
        // A leading bar makes a list that also takes typed text: "|a|b" offers a and b and lets
        // the person type, "a|b" offers the same two to pick from only.
        const bool typed = comboList_.front() == '|';
        comboEditor_->clear();
        comboEditor_->setEditable(typed);
        for (const QString& choice : SplitChoices(typed ? comboList_.substr(1) : comboList_))
            comboEditor_->addItem(choice);
        // A text that is not among the choices leaves the list without one; a list that can be
        // typed into gets the text itself below.
        comboEditor_->setCurrentIndex(comboEditor_->findText(text));
        if (typed) {
            // The line edit exists only while the list is editable and can be a new one each time,
            // so the filter is installed on every opening.
            comboEditor_->lineEdit()->installEventFilter(this);
            comboEditor_->lineEdit()->setMaxLength(editMaxLength_ > 0 ? editMaxLength_ : kNoLengthLimit);
            comboEditor_->setEditText(text);
        }
        editor = comboEditor_;
    }
    QPalette colours = editor->palette();
    colours.setColor(QPalette::Base, FromGridColour(kEditorBackColor));
    editor->setPalette(colours);
    // Set here already, before OpenEditor stores the result, because ApplyEditorSelection finds
    // the field through TextEditor(), which looks at editor_.
    editor_ = editor;
    ApplyEditorSelection();
    return editor;
}

void CVSFlexGrid::PlaceEditor()
{
    if (editor_ == nullptr)
        return;
    const QRect cell = visualRect(BodyIndex(editRow_, editCol_));
    QRect place = cell;
    if (editor_ == comboEditor_) {
        place.setWidth(std::max(cell.width(), comboEditor_->sizeHint().width()));
        // Where the view ends first, it reaches left over the cells before it instead, its arrow in view.
        const int beyond = place.right() - (viewport()->width() - 1);
        if (beyond > 0)
            place.translate(-std::min(beyond, place.width() - cell.width()), 0);
    }
    editor_->setGeometry(place);
}

void CVSFlexGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Merged headings place their text in the part in view, so a scrolled band is painted anew rather than
    // shifted.
    if (dx != 0)
        topBand_->viewport()->update();
    if (dy != 0)
        leftBand_->viewport()->update();
    // The editor is a child of the viewport with a position of its own, so it has to be put back
    // over its cell after a scroll.
    PlaceEditor();
}

QLineEdit* CVSFlexGrid::TextEditor() const
{
    // The text field of the open edit, or null when no edit is open or the list only takes picks.
    // Callers use null to tell those cases from typed text.
    if (editor_ != nullptr && editor_ == lineEditor_)
        return lineEditor_;
    if (editor_ != nullptr && editor_ == comboEditor_ && comboEditor_->isEditable())
        return comboEditor_->lineEdit();
    return nullptr;
}

void CVSFlexGrid::ApplyEditorSelection()
{
    QLineEdit* editor = TextEditor();
    if (editor == nullptr)
        return;
    // A negative start means the page asked for no selection, and all text is selected, so the
    // first typed character replaces it.
    if (editSelStart_ < 0) {
        editor->selectAll();
        return;
    }
    // Start and length are cut to the text: for "abc" a start of 5 becomes 3 and leaves a length
    // of 0.
    const int length = static_cast<int>(editor->text().size());
    const int start = std::min(editSelStart_, length);
    editor->setSelection(start, std::clamp(editSelLength_, 0, length - start));
}

std::string CVSFlexGrid::EditText() const
{
    if (QLineEdit* editor = TextEditor())
        return editor->text().toStdString();
    // Reached with an editor open only for a list that takes picks, so comboEditor_ exists here.
    // With no editor open, a text waiting for the next edit is given, or an empty one.
    if (editor_ != nullptr)
        return comboEditor_->currentText().toStdString();
    return hasPendingEditText_ ? pendingEditText_ : std::string();
}

void CVSFlexGrid::SetEditText(const std::string& text)
{
    if (QLineEdit* editor = TextEditor()) {
        // The text goes where the edit is: into the open field, as a choice of the open list, or
        // aside for the editor about to open. A text the open list does not hold leaves it without
        // a choice.
        editor->setText(QString::fromStdString(text));
    } else if (editor_ != nullptr) {
        comboEditor_->setCurrentIndex(comboEditor_->findText(QString::fromStdString(text)));
    } else {
        pendingEditText_ = text;
        hasPendingEditText_ = true;
    }
}

int CVSFlexGrid::EditSelStart() const
{
    const QLineEdit* editor = TextEditor();
    if (editor == nullptr)
        return std::max(editSelStart_, 0);
    // With nothing selected the start is the cursor's place, so the page can read the cursor
    // through the same value.
    return editor->hasSelectedText() ? editor->selectionStart() : editor->cursorPosition();
}

void CVSFlexGrid::SetEditSelStart(int start)
{
    editSelStart_ = std::max(start, 0);
    ApplyEditorSelection();
}

int CVSFlexGrid::EditSelLength() const
{
    const QLineEdit* editor = TextEditor();
    if (editor == nullptr)
        return std::max(editSelLength_, 0);
    return static_cast<int>(editor->selectedText().size());
}

void CVSFlexGrid::SetEditSelLength(int length)
{
    // A length given without a start counts from the beginning of the text; a negative start would
    // select everything instead.
    editSelStart_ = editSelStart_ < 0 ? 0 : editSelStart_;
    editSelLength_ = std::max(length, 0);
    ApplyEditorSelection();
}

void CVSFlexGrid::SetEditMaxLength(int length)
{
    editMaxLength_ = std::max(length, 0);
    if (QLineEdit* editor = TextEditor())
        editor->setMaxLength(editMaxLength_ > 0 ? editMaxLength_ : kNoLengthLimit);
}

// Ends the edit and tells whether the grid is free to go on: false means the page refused the text
// and the editor stays open. Callers that were about to do something else must stop on false.
bool CVSFlexGrid::FinishEditing(bool cancel)
{
    // No open editor counts as finished. So does a call made while validateEdit runs, such as the
    // one a focus change brings when the handler shows a message; without the flag the page would
    // be asked again from inside its own answer.
    if (editor_ == nullptr || finishing_)
        return true;
    const int row = editRow_;
    const int col = editCol_;
    if (cancel) {
        CloseEditor();
        if (events.cancelEdit)
            events.cancelEdit(row, col);
        return true;
    }
    bool keep = false;
    finishing_ = true;
    if (events.validateEdit)
        events.validateEdit(row, col, keep);
    finishing_ = false;
    if (keep) {
        editor_->setFocus();
        return false;
    }
    // The text is read before the editor closes, because EditText looks at the open one. It is in
    // the cell before afterEdit runs, so the handler can read it there.
    const std::string text = EditText();
    CloseEditor();
    SetTextMatrix(row, col, text);
    inAfterEdit_ = true;
    if (events.afterEdit)
        events.afterEdit(row, col);
    inAfterEdit_ = false;
    return true;
}

// The editor is hidden, not destroyed: it may be closing from inside its own key or focus event. The grid
// takes the focus first: a focused widget that hides hands the focus on through the view's Tab navigation,
// which would move the current cell.
void CVSFlexGrid::CloseEditor()
{
    // editor_ is emptied before the focus moves, so the focus-out event that follows finds no open
    // edit in eventFilter and does not finish it a second time.
    QWidget* editor = std::exchange(editor_, nullptr);
    editRow_ = editCol_ = -1;
    const QWidget* focused = window()->focusWidget();
    if (focused == editor || editor->isAncestorOf(focused))
        setFocus();
    editor->hide();
}

void CVSFlexGrid::ActivateCombo()
{
    if (editor_ != nullptr && editor_ == comboEditor_)
        FinishEditing(false);
}

// Returns true when the key is used up and false when the editor is to handle the event itself.
// The page may pass the key on, replace it, or set it to 0 to swallow it.
bool CVSFlexGrid::HandleEditorKey(QKeyEvent* event)
{
    // Applies to the plain text editor only; a list needs Up and Down for stepping through its
    // choices.
    if (editor_ == lineEditor_ && IsRowMoveKey(*event))
        return LeaveTextEditorByRowKey(*event);
    int key = EditorKeyCode(*event);
    if (key == 0)
        return false;
    const int typed = key;
    if (events.keyPressEdit)
        events.keyPressEdit(editRow_, editCol_, key);
    // The page's handler may have closed the editor, and then there is nothing left to type into.
    if (editor_ == nullptr || key == 0)
        return true;
    switch (key) {
    case kGridKeyEnter:
    case kGridKeyTab:
        FinishEditing(false);
        return true;
    case kGridKeyEscape:
        FinishEditing(true);
        return true;
    default:
        break;
    }
    // An unchanged key goes on as the original event. If the page turned "a" (97) into "A" (65),
    // the original is dropped and the new character is sent in its place.
    if (key == typed)
        return false;
    SendKeyToEditor(key);
    return true;
}

// A key that moves the current cell to another row ends a text edit as Enter does and then moves the cell
// as it does on the grid, so no editor stays open on a cell that is no longer current. An edit the page
// keeps open (it refused the text) keeps the key too.
bool CVSFlexGrid::LeaveTextEditorByRowKey(const QKeyEvent& event)
{
    if (!FinishEditing(false))
        return true;
    QKeyEvent onGrid(event.type(), event.key(), event.modifiers(), event.text());
    QCoreApplication::sendEvent(this, &onGrid);
    return true;
}

// A paste into the text editor types its characters one by one through the editor's key path, so the page's
// key filter sees each as it sees a typed key: the editor shows what typing the text shows.
void CVSFlexGrid::PasteIntoEditor(QClipboard::Mode mode)
{
    for (const char32_t ch : PastedChars(mode)) {
        // Looked up again for each character, since the page's key handler can close or change the
        // editor in the middle of a paste.
        QLineEdit* editor = TextEditor();
        if (editor == nullptr)
            return;
        const QString text = QString::fromUcs4(&ch, 1);
        QKeyEvent press(QEvent::KeyPress, text.toUpper().at(0).unicode(), Qt::NoModifier, text);
        if (HandleEditorKey(&press))
            continue;
        // The page has already seen this character through HandleEditorKey; the flag keeps
        // eventFilter from offering it a second time.
        const QScopedValueRollback sending(sendingKey_, true);
        QCoreApplication::sendEvent(editor, &press);
    }
}

// The paste keys, the context menu's Paste and the middle button, in the text editor; true when taken.
bool CVSFlexGrid::HandleEditorPaste(QLineEdit& editor, QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
        if (!IsPasteKey(static_cast<QKeyEvent&>(event)))
            return false;
        PasteIntoEditor(QClipboard::Clipboard);
        return true;
    case QEvent::ContextMenu:
        ExecLineEditContextMenu(editor, static_cast<QContextMenuEvent&>(event).globalPos(), true,
                                [this] { PasteIntoEditor(QClipboard::Clipboard); });
        return true;
    case QEvent::MouseButtonRelease:
        if (!IsSelectionPasteRelease(static_cast<QMouseEvent&>(event)))
            return false;
        // Without this, the pasted characters would replace the selected text instead of going in
        // at the cursor.
        editor.deselect();
        PasteIntoEditor(QClipboard::Selection);
        return true;
    default:
        return false;
    }
}

// Types the key the page chose in place of the one pressed.
void CVSFlexGrid::SendKeyToEditor(int key)
{
    // A list without a text field takes the key itself.
    QWidget* target = TextEditor() != nullptr ? static_cast<QWidget*>(TextEditor()) : editor_;
    const QChar character(static_cast<char16_t>(key));
    const int qtKey =
        key == kGridKeyBackspace ? static_cast<int>(Qt::Key_Backspace) : character.toUpper().unicode();
    // Backspace is sent without text, as it acts by its key; other keys carry their character,
    // which is what a line edit inserts.
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier,
                    key == kGridKeyBackspace ? QString() : QString(character));
    sendingKey_ = true;
    QCoreApplication::sendEvent(target, &press);
    sendingKey_ = false;
}

void CVSFlexGrid::keyPressEvent(QKeyEvent* event)
{
    // The keypad modifier is masked out, so it does not keep a key from matching its plain form.
    if (event->key() == Qt::Key_F10 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
        RequestKeyboardContextMenu();
        return;
    }
    if (editable_ != 0 && editor_ == nullptr) {
        // F2 and Enter open the current cell's editor; Enter on a cell that takes none goes on to the
        // window (its default button).
        const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if ((event->key() == Qt::Key_F2 || enter) && OpenEditor(Row(), Col()))
            return;
        // A character typed on a cell opens its editor and goes into it, replacing the selected text.
        if (EditorKeyCode(*event) >= 0x20 && OpenEditor(Row(), Col())) {
            // The key is sent with sendingKey_ down, so it passes eventFilter and the page's key
            // filter sees the first character as it sees the later ones.
            QWidget* target = TextEditor() != nullptr ? static_cast<QWidget*>(TextEditor()) : editor_;
            QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
            QCoreApplication::sendEvent(target, &copy);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// The same request the menu key makes: a keyboard context-menu event at the current cell (the grid's top
// left corner without one), which the pages answer at the current cell.
void CVSFlexGrid::RequestKeyboardContextMenu()
{
    const QModelIndex current = currentIndex();
    const QPoint local = current.isValid() ? viewport()->mapTo(this, visualRect(current).center()) : QPoint();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, local, mapToGlobal(local),
                              QApplication::keyboardModifiers());
    QCoreApplication::sendEvent(this, &request);
}

// A character typed on a cell that takes no editor leaves the current cell where it is: the grid has no
// search by typing, which would move the cell to the next one starting with that character.
void CVSFlexGrid::keyboardSearch(const QString& /*search*/) {}

void CVSFlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // On a merged range the view gives the range's first cell, so the editor opens there. A double
    // click below or beside the cells gives an invalid index and opens nothing.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (editable_ != 0 && editor_ == nullptr && index.isValid())
        OpenEditor(index.row() + FixedRows(), index.column() + FixedCols());
}

bool CVSFlexGrid::IsEditorPart(const QObject* object) const
{
    return object != nullptr && (object == lineEditor_ || object == comboEditor_ ||
                                 (comboEditor_ != nullptr && object == comboEditor_->lineEdit()));
}

// The in-cell list, opened, gives the focus to its own list: the edit goes on there.
bool CVSFlexGrid::FocusInOwnList() const
{
    // The open list is a window of its own, so the focused widget is compared by window and not by
    // parent.
    const QWidget* focused = QApplication::focusWidget();
    return comboEditor_ != nullptr && focused != nullptr &&
           focused->window() == comboEditor_->view()->window();
}

// Serves two kinds of widget. For an editor part it takes paste, keys and the loss of focus. For
// the viewport, bands and corner it runs mouse events through a held drag, an open edit and the
// page, in that order, before Qt gets them.
bool CVSFlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEditorPart(watched)) {
        // A closed editor is only hidden and can still receive events, which are then left to it.
        const bool open = editor_ != nullptr && (watched == editor_ || watched == TextEditor());
        // Paste is tested before the keys: a paste key with Ctrl has no key code for the page, so
        // HandleEditorKey would leave it to the editor's own paste, past the page's key filter.
        if (open && watched == TextEditor() && !sendingKey_ && HandleEditorPaste(*TextEditor(), *event))
            return true;
        if (open && event->type() == QEvent::KeyPress && !sendingKey_)
            return HandleEditorKey(static_cast<QKeyEvent*>(event));
        // A popup, such as a menu or the opened list, takes the focus only for a while, so it does
        // not end the edit.
        if (open && event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !FocusInOwnList())
            FinishEditing(false);
        return QTableView::eventFilter(watched, event);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseMove || type == QEvent::MouseButtonPress ||
                       type == QEvent::MouseButtonDblClick || type == QEvent::MouseButtonRelease;
    if (!mouse || widget == nullptr || !isAncestorOf(widget) || replayingPress_)
        return QTableView::eventFilter(watched, event);
    auto* mouseEvent = static_cast<QMouseEvent*>(event);
    // A held press is asked about first, because its moves and its release must not reach the view
    // as a selection's.
    switch (FollowArmedDrag(*widget, *mouseEvent)) {
    case ArmedAnswer::Taken:
        return true;
    case ArmedAnswer::ClickPassed:
        return QTableView::eventFilter(watched, event);
    case ArmedAnswer::NotArmed:
        break;
    }
    // The page's click is raised before the view handles the release; lastMouse_ keeps the place
    // of the press or last move.
    if (type == QEvent::MouseButtonRelease) {
        RaiseClick(*widget, *mouseEvent);
        return QTableView::eventFilter(watched, event);
    }
    // A new press or double click ends an earlier hold, whichever part it was on.
    if (type != QEvent::MouseMove)
        armedDrag_ = {};
    // Noted before beforeMouseDown runs and before ArmDrag, since both find the cell through
    // MouseRow and MouseCol.
    lastMouse_ = widget->mapTo(this, mouseEvent->position().toPoint());
    // A click elsewhere ends the edit first; an edit the page keeps open keeps the click too.
    if (type != QEvent::MouseMove && editor_ != nullptr && !FinishEditing(false))
        return true;
    // The page hears of the press first; a press it leaves to the grid may be held as a drag's.
    if (type == QEvent::MouseButtonPress) {
        bool cancel = false;
        if (events.beforeMouseDown)
            events.beforeMouseDown(MouseButtonCode(mouseEvent->button()),
                                   ShiftStateCode(mouseEvent->modifiers()), cancel);
        if (cancel || ArmDrag(*widget, *mouseEvent))
            return true;
    }
    return QTableView::eventFilter(watched, event);
}

// -600 for a release over a body cell while no editor is open.
void CVSFlexGrid::RaiseClick(const QWidget& part, const QMouseEvent& release)
{
    // The cell is looked up from the release's own position, as lastMouse_ is not updated by a
    // release. The row is -1 below the last one, so a click on empty ground there raises nothing,
    // and neither does one on the fixed cells.
    if (&part == viewport() && events.click && editor_ == nullptr &&
        CellAt(viewport()->mapTo(this, release.position().toPoint())).row >= 0)
        events.click();
}
