// Every tag column of every grid the window tour shows, found from the column rows its grid controller runs
// (a column whose entry holds a tag), typed as a person types in the shown, active window: a short tag
// stored, the cell opened again with Enter, the caret put after the tag's name by End, by a click after its
// last character or by Home and Right, and one more character typed. The editor opens on the name without
// its padding, the character goes in where the caret is, and the cell, read again from the image, holds
// it. The windows show tags: their radio has a display that shows them and a channel in its first group,
// and the main window's zone list shows the layout that edits them. A tag column that no window lets the
// sweep reach (hidden, or without a cell that opens its editor) fails the sweep, so a new one joins it by its
// column row alone; so does a grid that takes edits without a controller to run its column rows.

#include "WindowTour.h"

#include "app/ui/MainFrame.h"
#include "common/ui/FileDialogRun.h"
#include "core/ProgramGlobals.h"
#include "frame/CommandIds.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/ProjectFile.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "share/ui/GridController.h"
#include "share/ui/HPainBaseDlg.h"
#include "support/ActiveWindow.h"
#include "support/GridSweep.h"
#include "support/TagTyping.h"
#include "zone/ZoneImageFixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <cctype>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tag_column_sweep {
namespace {

using grid_sweep::Cell;
using grid_sweep::GridKey;

// A display that shows tags, for the radio of every window.
constexpr int kTagDisplay = 2;
// The main window's document: a radio with several groups, opened from a file.
constexpr const char* kMainWindowFile = "default6200ua.R482";

constexpr char kShortTag[] = "ab";
constexpr char kShortName[] = "AB"; // as the cell holds it

// How the caret gets after the name, and the character typed there.
enum class Caret { End, ClickAfterName, HomeAndRight };
struct Gesture {
    const char* name;
    Caret caret;
    char typed;
};
constexpr Gesture kGestures[] = {
    {"End", Caret::End, 'c'},
    {"a click after the last character", Caret::ClickAfterName, 'd'},
    {"Home and Right", Caret::HomeAndRight, 'e'},
};

std::string NameAfter(const Gesture& gesture)
{
    return kShortName + std::string(1, static_cast<char>(std::toupper(gesture.typed)));
}

// The radio of a window shows tags on its display, and its first group holds its first channel, whose tag
// the zone lists edit.
void ShowTags(RadioImage& image)
{
    SetDisplayType(image.data(), kTagDisplay);
    zone_test::UseChannel(image, 0);
    zone_test::UseGroup(image, 0);
    zone_test::SetMember(image, 0, 0, 0);
}

// A tag column of a grid, wherever the grid shows.
struct TagColumn {
    GridKey grid;
    int column = -1;
    auto operator<=>(const TagColumn&) const = default;
};

std::string Describe(const TagColumn& tag)
{
    return grid_sweep::Describe(tag.grid) + ", column " + std::to_string(tag.column);
}

// The controller that runs the grid's column rows; null for a grid that stands on none.
const GridController* ControllerOf(const CVSFlexGrid& grid)
{
    for (QObject* child : grid.children())
        if (const auto* controller = dynamic_cast<const GridController*>(child))
            return controller;
    return nullptr;
}

// The columns whose column row holds a tag.
std::vector<int> TagColumnsOf(const GridController& controller)
{
    std::vector<int> columns;
    const std::span<const GridColumn> rows = controller.Columns();
    for (std::size_t column = 0; column < rows.size(); ++column)
        if (HoldsTag(rows[column].entry))
            columns.push_back(static_cast<int>(column));
    return columns;
}

// A cell as a click on it makes it current: the first of the cells merged with it.
Cell ClickedCell(const CVSFlexGrid& grid, int row, int column)
{
    const GridCellRange merged = grid.GetMergedRange(row, column);
    return {merged.row1, merged.col1};
}

// The first and the last shown cell of the column that a person can edit (the heading row of a group and a
// member's row, where a grid has both); none where there is none.
std::vector<Cell> ReachableCells(const CVSFlexGrid& grid, const GridController& controller, int column)
{
    std::vector<Cell> cells;
    if (grid.ColHidden(column))
        return cells;
    for (int row = controller.FirstDataRow(); row < grid.Rows(); ++row)
        if (controller.IsDataRow(row) && !grid.RowHidden(row) && controller.IsCellEditable(row, column)) {
            const Cell cell = ClickedCell(grid, row, column);
            if (cells.size() == 2)
                cells.back() = cell;
            else if (cells.empty() || cells.front() != cell)
                cells.push_back(cell);
        }
    return cells;
}

// Enter on the cell; the text editor it opened, null when none opened.
QLineEdit* OpenWithEnter(CVSFlexGrid& grid, Cell cell)
{
    grid_sweep::GoTo(grid, cell);
    PressKeyOnFocus(Qt::Key_Return);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (grid.EditWindow() == 0 || editor == nullptr || !grid.isAncestorOf(editor)) {
        ADD_FAILURE() << "Enter opened no text editor on " << grid_sweep::Describe(cell);
        return nullptr;
    }
    return editor;
}

void PlaceCaretAfterName(QLineEdit& editor, Caret caret)
{
    const int nameLength = static_cast<int>(std::string(kShortName).size());
    switch (caret) {
    case Caret::End:
        PressKeyOnFocus(Qt::Key_End);
        break;
    case Caret::ClickAfterName:
        QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier,
                          tag_typing::PointOfCaretPosition(editor, nameLength));
        QApplication::processEvents();
        break;
    case Caret::HomeAndRight:
        PressKeyOnFocus(Qt::Key_Home);
        for (int step = 0; step < nameLength; ++step)
            PressKeyOnFocus(Qt::Key_Right);
        break;
    }
}

// The short tag typed and stored, the cell opened again, the caret put after the name and the gesture's
// character typed there and stored.
void TypeAfterShortTag(CVSFlexGrid& grid, Cell cell, const Gesture& gesture)
{
    SCOPED_TRACE(gesture.name);
    if (OpenWithEnter(grid, cell) == nullptr)
        return;
    TypeOnFocus(kShortTag);
    PressKeyOnFocus(Qt::Key_Return);
    ASSERT_EQ(grid.EditWindow(), 0) << "Enter left the editor open";
    EXPECT_EQ(std::string(TagName(grid.TextMatrix(cell.row, cell.column))), kShortName)
        << "the short tag stored";
    QLineEdit* editor = OpenWithEnter(grid, cell);
    if (editor == nullptr)
        return;
    EXPECT_EQ(editor->text().toStdString(), kShortName) << "the editor opened on the tag's name";
    PlaceCaretAfterName(*editor, gesture.caret);
    TypeOnFocus(std::string(1, gesture.typed));
    EXPECT_EQ(editor->text().toStdString(), NameAfter(gesture)) << "the editor after the typed character";
    PressKeyOnFocus(Qt::Key_Return);
    EXPECT_EQ(grid.EditWindow(), 0) << "Enter left the editor open";
}

// The cell as the window read it again from the image holds the name the gesture typed.
void ExpectStored(const CVSFlexGrid& grid, Cell cell, const Gesture& gesture)
{
    EXPECT_EQ(std::string(TagName(grid.TextMatrix(cell.row, cell.column))), NameAfter(gesture))
        << "the tag stored by typing after " << gesture.name;
}

// A text longer than any tag typed over the cell's: what its editor took, which the cell must keep.
std::string TypeLongTag(CVSFlexGrid& grid, Cell cell)
{
    QLineEdit* editor = OpenWithEnter(grid, cell);
    if (editor == nullptr)
        return {};
    PressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
    TypeOnFocus("ABCDEFGHIJKLMNOP");
    const std::string taken = editor->text().toStdString();
    PressKeyOnFocus(Qt::Key_Return);
    return taken;
}

void ExpectKept(const CVSFlexGrid& grid, Cell cell, const std::string& taken)
{
    EXPECT_EQ(std::string(TagName(grid.TextMatrix(cell.row, cell.column))), taken)
        << "the editor took more than the cell keeps";
}

// A tag column and the cells the sweep reaches it at in a window.
struct TagCells {
    TagColumn tag;
    std::vector<Cell> cells;
};

// What the sweep found: each tag column seen, with the window it was first reached in (else first seen
// in) and the cells it was reached at there.
class Findings {
public:
    // The tag columns of the grid, each with the cells a person reaches it at now.
    std::vector<TagCells> Find(const std::string& window, CVSFlexGrid& grid)
    {
        std::vector<TagCells> found;
        const GridController* controller = ControllerOf(grid);
        if (controller == nullptr) {
            EXPECT_EQ(grid.Editable(), 0)
                << window << ": " << grid_sweep::Describe(grid_sweep::KeyOf(grid))
                << " takes edits but runs no column rows: its tag columns are unknown";
            return found;
        }
        for (const int column : TagColumnsOf(*controller)) {
            const TagColumn tag{grid_sweep::KeyOf(grid), column};
            seen_.try_emplace(tag, Seen{window, grid.TextMatrix(grid.FixedRows() - 1, column)});
            found.push_back({tag, ReachableCells(grid, *controller, column)});
        }
        return found;
    }
    void Reached(const TagCells& found, const std::string& window)
    {
        Seen& seen = seen_.at(found.tag);
        if (seen.cells.empty())
            seen = {window, seen.header, found.cells};
    }
    bool WasReached(const TagColumn& tag) const { return !seen_.at(tag).cells.empty(); }

    // Each tag column seen was reached; what was found is written out.
    void Report() const
    {
        EXPECT_FALSE(seen_.empty()) << "no grid of the tour has a tag column";
        for (const auto& [tag, seen] : seen_) {
            std::cout << "[tag column] " << seen.window << ": " << Describe(tag) << " \"" << seen.header
                      << "\"";
            for (const Cell cell : seen.cells)
                std::cout << " " << grid_sweep::Describe(cell);
            std::cout << (seen.cells.empty() ? " not reached\n" : "\n");
            EXPECT_FALSE(seen.cells.empty()) << "the tag column " << Describe(tag) << " of " << seen.window
                                             << " is shown in no window with a cell that a person can edit";
        }
    }

private:
    struct Seen {
        std::string window;
        std::string header; // as the grid's last heading row shows it
        std::vector<Cell> cells = {};
    };
    std::map<TagColumn, Seen> seen_;
};

// A window that runs on an image of its own is opened on a radio that shows tags, once for each gesture
// and once more: each run finds the tags the run before stored, then types after a short tag again.
void SweepImageStop(const TourStop& stop, Findings& findings)
{
    std::unique_ptr<RadioImage> image = stop.image();
    ShowTags(*image);
    std::map<TagColumn, std::vector<Cell>> driven;
    const std::size_t runs = std::size(kGestures) + 1;
    for (std::size_t run = 0; run < runs && (run == 0 || !driven.empty()); ++run) {
        std::unique_ptr<TableDialog> window = stop.openOnImage(image->data(), nullptr);
        const ScopedModalResponder answer(ModalKind::Dialog, window->DialogId(), [&](const ModalRequest&) {
            EXPECT_TRUE(ShowActive(*window));
            for (CVSFlexGrid* grid : grid_sweep::ShownGrids(*window))
                for (const TagCells& found : findings.Find(stop.name, *grid)) {
                    SCOPED_TRACE(Describe(found.tag));
                    if (run == 0 && !found.cells.empty()) {
                        driven[found.tag] = found.cells;
                        findings.Reached(found, stop.name);
                    }
                    for (const Cell cell : driven[found.tag]) {
                        if (run > 0)
                            ExpectStored(*grid, cell, kGestures[run - 1]);
                        if (run < std::size(kGestures))
                            TypeAfterShortTag(*grid, cell, kGestures[run]);
                        else
                            ExpectKept(*grid, cell, TypeLongTag(*grid, cell));
                    }
                }
            return int(kIdOk);
        });
        window->DoModal();
    }
}

// The main window's document becomes a radio that shows tags, opened as a person opens a file.
void OpenTaggedDocument(CMainFrame& frame)
{
    const std::string path = GetProgramFolder() + "TagColumnSweep.R482";
    auto image = std::make_unique<RadioImage>();
    image->fill(0xFF);
    ASSERT_TRUE(ReadProjectFile(GetProgramFolder() + kMainWindowFile, image->data()));
    SetOneGroupMode(image->data(), 0);
    ShowTags(*image);
    ASSERT_TRUE(SaveProjectFile(path, image->data()));
    const ScopedModalResponder open(ModalKind::Dialog, kFileOpenDialogId,
                                    [&path](const ModalRequest& request) {
                                        request.controls->SetDlgItemText(kIdcFileName, path);
                                        return int(kIdOk);
                                    });
    frame.OnCommand(kCmdFileOpen);
}

// The docked pane the grid stands in; null for a grid of another window.
HPainBaseDlg* PaneOf(const CVSFlexGrid& grid)
{
    for (QWidget* parent = grid.parentWidget(); parent != nullptr; parent = parent->parentWidget())
        if (auto* pane = dynamic_cast<HPainBaseDlg*>(parent))
            return pane;
    return nullptr;
}

// A window shown by the tour itself: each tag column not reached before is typed after a short tag with
// each gesture; the grid's pane reads the document's image again after each.
void SweepShownWindow(const std::string& name, QWidget& window, Findings& findings, bool& documentOpened)
{
    if (auto* frame = dynamic_cast<CMainFrame*>(&window);
        frame != nullptr && !std::exchange(documentOpened, true))
        OpenTaggedDocument(*frame);
    ASSERT_TRUE(ShowActive(window)) << name;
    for (CVSFlexGrid* grid : grid_sweep::ShownGrids(window))
        for (const TagCells& found : findings.Find(name, *grid)) {
            if (found.cells.empty() || findings.WasReached(found.tag))
                continue;
            SCOPED_TRACE(name + ": " + Describe(found.tag));
            HPainBaseDlg* pane = PaneOf(*grid);
            ASSERT_NE(pane, nullptr) << "a grid whose window the sweep cannot have read its image again";
            findings.Reached(found, name);
            for (const Cell cell : found.cells) {
                for (const Gesture& gesture : kGestures) {
                    TypeAfterShortTag(*grid, cell, gesture);
                    pane->RefreshFromImage();
                    QApplication::processEvents();
                    ExpectStored(*grid, cell, gesture);
                }
                const std::string taken = TypeLongTag(*grid, cell);
                pane->RefreshFromImage();
                QApplication::processEvents();
                ExpectKept(*grid, cell, taken);
            }
        }
}

TEST(TagColumnSweep, TypingAfterAShortTagGoesWhereTheCaretIsAndIsStored)
{
    TourWorld world;
    Findings findings;
    for (const TourStop& stop : TourStops()) {
        SCOPED_TRACE(stop.name);
        if (stop.openOnImage != nullptr && stop.image) {
            SweepImageStop(stop, findings);
            continue;
        }
        bool documentOpened = false;
        stop.run([&](const std::string& name, QWidget& window) {
            SweepShownWindow(name, window, findings, documentOpened);
        });
    }
    findings.Report();
}

} // namespace
} // namespace tag_column_sweep
