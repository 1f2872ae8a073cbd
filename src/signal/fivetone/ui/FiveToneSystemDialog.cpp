/*
 * Assembles the editor from CDialogDmy and four panes, and offers the three grid panes alone for
 * printing. Each pane is registered in the host's frame by form number and creator function rather
 * than as a finished widget. For printing, the same view classes are built directly on an image,
 * without a host.
 */
#include "signal/fivetone/ui/FiveToneSystemDialog.h"

#include "core/CoreHooks.h"
#include "frame/ui/C5ToneSystemView4.h"
#include "frame/ui/DialogDmy.h"
#include "frame/ui/PageTables.h"
#include "signal/fivetone/FiveToneOptionTables.h"
#include "signal/fivetone/ui/FiveToneDecodeView.h"
#include "signal/fivetone/ui/FiveToneEncodeView.h"
#include "signal/fivetone/ui/FiveToneSystemView1.h"

std::unique_ptr<TableDialog> CreateFiveToneSystemDialog(Byte* image, QWidget* parent)
{
    auto host = std::make_unique<CDialogDmy>(image, parent);
    // The same number is the form id in FiveToneSystemTables, so the two must stay equal.
    host->editorMode = CDialogDmy::kFiveToneSystemMode;
    CHelpFrameWnd& frame = host->helpFrame();
    frame.SetPane(0, {C5ToneSystemView1::kFormId, nullptr, &C5ToneSystemView1::Create, 0, 0, 0, 140, 300,
                      Tone5ViewSection(kTone5SystemView)});
    frame.SetPane(1, {C5ToneSystemView2::kFormId, nullptr, &CreateFiveToneSystemView2, 1, 0, 0, 100, 250,
                      Tone5ViewSection(kTone5EncodeView)});
    frame.SetPane(2, {C5ToneSystemView3::kFormId, nullptr, &CreateFiveToneSystemView3, 1, 0, 1, 100, 250,
                      Tone5ViewSection(kTone5DecodeView)});
    // The button pane is registered without a view section, unlike the three grid panes.
    frame.SetPane(3, {C5ToneSystemView4::kFormId, nullptr, &C5ToneSystemView4::Create, 2, 2, 0, 40, 40});
    return host;
}

const PageTables& FiveToneSystemTables()
{
    // Help topics of the editor come under its mode; its own controls are the button pane's.
    static const PageTables tables{.name = "FiveToneSystem",
                                   .formId = CDialogDmy::kFiveToneSystemMode,
                                   .controls = C5ToneSystemView4::ControlTable()};
    // Built on the first call and kept, so the reference stays valid.
    return tables;
}

std::unique_ptr<PrintableScreen> MakeFiveToneSystemPrint(Byte* image)
{
    return std::make_unique<C5ToneSystemView1>(image);
}

std::unique_ptr<PrintableScreen> MakeFiveToneEncodePrint(Byte* image)
{
    return std::make_unique<C5ToneSystemView2>(image);
}

std::unique_ptr<PrintableScreen> MakeFiveToneDecodePrint(Byte* image)
{
    return std::make_unique<C5ToneSystemView3>(image);
}
