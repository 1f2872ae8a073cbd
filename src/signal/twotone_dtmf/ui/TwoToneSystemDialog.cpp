/*
 * Builds the 2-Tone System editor by handing the shared split host four pane descriptions and the
 * mode that selects this editor. One table describes the panes, and both the public accessor and
 * the dialog factory read it, so the two cannot disagree. The page table is a separate object that
 * borrows the button pane's controls.
 */
#include "signal/twotone_dtmf/ui/TwoToneSystemDialog.h"

#include "frame/ui/C5ToneSystemView4.h"
#include "signal/twotone_dtmf/Tone2SystemOptions.h"
#include "signal/twotone_dtmf/ui/C2ToneSystemView1.h"
#include "signal/twotone_dtmf/ui/C2ToneSystemView2.h"
#include "signal/twotone_dtmf/ui/C2ToneSystemView3.h"

#include <vector>

namespace {

// {form, dialog, view factory, outer row, row, column, minimum height, ideal height, grid section}
const std::vector<PaneInfo>& PaneRows()
{
    // A row's position is the index it is passed to SetPane with, so the rows must keep the order
    // of Tone2EditorPane. The table is built on the first call and reused afterwards, which keeps
    // the span handed out valid.
    static const std::vector<PaneInfo> rows = {
        {C2ToneSystemView1::kFormId, nullptr, &C2ToneSystemView1::Create, 0, 0, 0, 140, 300,
         Tone2ViewSections[0].text.c_str()},
        {C2ToneSystemView2::kFormId, nullptr, &C2ToneSystemView2::Create, 1, 0, 0, 100, 200,
         Tone2ViewSections[1].text.c_str()},
        {C2ToneSystemView3::kFormId, nullptr, &C2ToneSystemView3::Create, 1, 0, 1, 100, 200,
         Tone2ViewSections[2].text.c_str()},
        {C5ToneSystemView4::kFormId, nullptr, &C5ToneSystemView4::Create, 2, 2, 0, 40, 40},
    };
    return rows;
}

} // namespace

std::span<const PaneInfo> TwoToneEditorPanes()
{
    return PaneRows();
}

std::unique_ptr<TableDialog> CreateTwoToneSystemDialog(std::uint8_t* image, QWidget* parent)
{
    auto dialog = std::make_unique<CDialogDmy>(image, parent);
    dialog->editorMode = CDialogDmy::kTwoToneSystemMode;
    const std::span<const PaneInfo> panes = TwoToneEditorPanes();
    for (std::size_t index = 0; index < panes.size(); ++index)
        dialog->helpFrame().SetPane(static_cast<int>(index), panes[index]);
    return dialog;
}

const PageTables& TwoToneSystemTables()
{
    // Help topics of the editor come under its mode; its own controls are the button pane's.
    static const PageTables tables{.name = "TwoToneSystem",
                                   .formId = CDialogDmy::kTwoToneSystemMode,
                                   .controls = C5ToneSystemView4::ControlTable()};
    return tables;
}
