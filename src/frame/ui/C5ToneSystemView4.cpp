/*
 * Builds the button row from one control table, which also feeds the caption localisation, and
 * routes its clicks to the handlers. Create runs OnInitialUpdate straight after the constructor,
 * because that step needs the controls and the host pointer set there. Each use of the host tests
 * for null first, so a pane without one still shows its buttons but does nothing on a click.
 */
#include "frame/ui/C5ToneSystemView4.h"

#include "frame/ui/DialogDmy.h"
#include "frame/ui/SystemEditorHelp.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/TableDialog.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"

#include <QVBoxLayout>

namespace {

const ControlRow kC5ToneSystemView4Controls[] = {
    {C5ToneSystemView4::kIdcHelp, ControlKind::PushButton, "Help", 0, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 0, 2, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 0, 3, kNoGroup},
};

} // namespace

std::span<const ControlRow> C5ToneSystemView4::ControlTable()
{
    return kC5ToneSystemView4Controls;
}

C5ToneSystemView4::C5ToneSystemView4(CDialogDmy* host)
    : host_(host), controls_(new ControlPane(kC5ToneSystemView4Controls, this))
{
    controls_->SetDialogId(kFormId);
    // The editor gives this row 40 pixels: the buttons keep their full height only without the pane's own
    // margins.
    controls_->layout()->setContentsMargins(0, 0, 0, 0);
    SpreadButtonLine(*controls_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    // The stretch takes the spare height above the buttons, so they stay at the pane's bottom.
    layout->addStretch(1);
    layout->addWidget(controls_);
    controls_->SetCommandHandler([this](int controlId, ControlEvent event) {
        if (event != ControlEvent::Clicked)
            return;
        if (controlId == kIdOk)
            OnOK();
        else if (controlId == kIdcCancelButton)
            OnCancel();
        else if (controlId == kIdcHelp)
            OnHelp();
    });
}

QWidget* C5ToneSystemView4::Create(CDialogDmy& host)
{
    // Created without a Qt parent: the caller has to place the pane in a parent or delete it.
    auto* pane = new C5ToneSystemView4(&host);
    pane->OnInitialUpdate();
    return pane;
}

void C5ToneSystemView4::OnInitialUpdate()
{
    LocalizeDialog(this, *controls_, kC5ToneSystemView4Controls, kFormId, 0);
    controls_->EnableDlgItem(kIdcHelp, host_ != nullptr && HostHelpPane(*host_) != nullptr);
}

void C5ToneSystemView4::OnOK()
{
    // accept() is virtual, so the call through QDialog still reaches the host's own override.
    if (host_ != nullptr)
        static_cast<QDialog*>(host_)->accept(); // the host's OK: every grid pane stores itself
}

void C5ToneSystemView4::OnCancel()
{
    if (host_ != nullptr)
        static_cast<QDialog*>(host_)->reject();
}

// The first press opens the help pane on the editor's topic, the next one closes it.
void C5ToneSystemView4::OnHelp()
{
    SystemHelpPane* pane = host_ != nullptr ? HostHelpPane(*host_) : nullptr;
    if (pane == nullptr)
        return;
    const int topic = MakeTextId(0, host_->editorMode, 0);
    // helpShown is read again after this call, so the topic is loaded only when the press opened
    // the pane.
    host_->ShowHelpPane(!host_->helpShown, false);
    if (host_->helpShown)
        pane->ShowTopic(topic, kHelpFallbackFormId);
}
