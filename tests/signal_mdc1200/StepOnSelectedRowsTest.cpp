// The grid dialogs whose Space steps "every selected row": with no row selected Space changes nothing,
// wherever the current cell is; with the current row selected it steps that row. One table over the MDC1200
// call and system grids, the expert scan grid and the selectable tone list, each on a default file.

#include "frame/ui/GridDialog.h"
#include "image/ProjectFile.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "signal/mdc1200/Mdc1200CallGrid.h"
#include "signal/mdc1200/Mdc1200SystemGrid.h"
#include "signal/mdc1200/ui/Mdc1200CallDlg.h"
#include "signal/mdc1200/ui/Mdc1200SystemDlg.h"
#include "signal/mdc1200/ui/SelectableToneDlg.h"
#include "support/BlankImage.h"
#include "support/TestHooks.h"
#include "zone/ScanGridPainter.h"
#include "zone/ui/ScanSettingDlg.h"

#include "shareui/FakeProfileStore.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace step_on_selection {

struct SteppedGrid {
    const char* name;
    std::unique_ptr<TableDialog> (*create)(std::uint8_t* image, QWidget* parent);
    int dialogId;
    int row;
    int column; // a column whose Space steps or toggles the cell
};

constexpr int kSelectableToneADecode = 2;

const SteppedGrid kSteppedGrids[] = {
    {"MDC1200 call ID Status", &CreateMdc1200CallDlg, CMDC1200CallDlg::kDialogId, Mdc1200CallRow(0),
     kCallColIdStatus},
    {"MDC1200 system Selective Call menu", &CreateMdc1200SystemDlg, CMDC1200AdvSysDlg::kDialogId,
     Mdc1200SystemRow(0), kSysColMenuSelCall},
    {"expert scan Beep", &CreateScanSettingDlg, CScanSettingDlg::kDialogId, kScanGridGroupScanRow,
     kScanColBeep},
    {"selectable tone A Decode", &CreateSelectableToneDlg, CSelectableToneDlg::kDialogId, 2,
     kSelectableToneADecode},
};

// The cell's text after Space on it, with or without its row selected; the dialog ends with Cancel.
std::string TextAfterSpace(const SteppedGrid& grid, RadioImage& image, bool rowSelected)
{
    std::unique_ptr<TableDialog> dialog = grid.create(image.data(), nullptr);
    std::string text;
    ScopedModalResponder responder(ModalKind::Dialog, grid.dialogId, [&](const ModalRequest&) {
        CVSFlexGrid& cells = dynamic_cast<GridDialog&>(*dialog).Grid();
        cells.setFocus();
        cells.SetRow(grid.row);
        cells.SetCol(grid.column);
        for (int row = cells.FixedRows(); row < cells.Rows(); ++row)
            cells.SetIsSelected(row, rowSelected && row == grid.row);
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(&cells, &space);
        text = cells.TextMatrix(grid.row, grid.column);
        return kIdCancel;
    });
    dialog->DoModal();
    return text;
}

std::string TextAsOpened(const SteppedGrid& grid, RadioImage& image)
{
    std::unique_ptr<TableDialog> dialog = grid.create(image.data(), nullptr);
    std::string text;
    ScopedModalResponder responder(ModalKind::Dialog, grid.dialogId, [&](const ModalRequest&) {
        text = dynamic_cast<GridDialog&>(*dialog).Grid().TextMatrix(grid.row, grid.column);
        return kIdCancel;
    });
    dialog->DoModal();
    return text;
}

TEST(StepOnSelectedRows, SpaceWithNoRowSelectedChangesNothing)
{
    ScopedTestHooks hooks;
    FakeProfileStore settings;
    auto image = MakeBlankImage();
    const DefaultTemplateRow& file = DefaultTemplateTable().front();
    ASSERT_EQ(ReadProjectFile(std::string(RD482_BIN_DIR) + "/" + file.fileName, image->data()), 1);
    for (const SteppedGrid& grid : kSteppedGrids) {
        SCOPED_TRACE(grid.name);
        const std::string opened = TextAsOpened(grid, *image);
        EXPECT_EQ(TextAfterSpace(grid, *image, false), opened);
        EXPECT_NE(TextAfterSpace(grid, *image, true), opened);
    }
}

} // namespace step_on_selection
