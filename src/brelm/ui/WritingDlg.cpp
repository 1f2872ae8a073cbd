/*
 * Shows a notice while a write waits for the radio; its Cancel button only sets WriteAbortFlag,
 * and CloseFromWriter is what ends the run.
 */
#include "brelm/ui/WritingDlg.h"

#include "brelm/FirmwareWrite.h"

namespace {

const ControlRow kWritingControls[] = {
    {kIdcWritingText, ControlKind::Label, "Swith Radio ON, then start downloading", 0, 0, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 1, 0, kNoGroup},
};

} // namespace

std::span<const ControlRow> CWritingDlg::ControlTable()
{
    return kWritingControls;
}

CWritingDlg::CWritingDlg(QWidget* parent)
    : TableDialog(kDialogId, kWritingControls, EnterKey::NeverCloses, parent)
{
    setWindowTitle(QStringLiteral("Writing"));
}

void CWritingDlg::CloseFromWriter()
{
    // The run may already be over when the writer calls, so it is ended only once.
    if (!HasEnded())
        EndDialog(kIdCancel);
}

void CWritingDlg::OnCancel()
{
    WriteAbortFlag = kWriteAbortCancel;
}
