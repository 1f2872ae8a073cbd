#include "signal/fivetone/ui/FiveToneSystemDialog.h"

#include "app/ui/DialogDmy.h"
#include "core/CoreHooks.h"
#include "settings/hardware/ui/PageTables.h"
#include "signal/fivetone/FiveToneOptionTables.h"
#include "signal/fivetone/ui/FiveToneDecodeView.h"
#include "signal/fivetone/ui/FiveToneEncodeView.h"
#include "signal/fivetone/ui/FiveToneSystemView1.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

constexpr int kButtonPaneForm = 628;
constexpr int kHelpButtonId = 2450;
constexpr int kCancelButtonId = 1096;

// The editor's OK, Cancel and Help: OK and Cancel end the host its own way, Help opens and closes the host's
// help pane.
class FiveToneEditorButtons : public QWidget {
public:
    explicit FiveToneEditorButtons(CDialogDmy& host)
    {
        auto* layout = new QHBoxLayout(this);
        auto* help = AddButton(layout, "Help", kHelpButtonId);
        layout->addStretch();
        auto* ok = AddButton(layout, "OK", kIdOk);
        auto* cancel = AddButton(layout, "Cancel", kCancelButtonId);
        connect(ok, &QPushButton::clicked, &host, [&host] { host.PressButton(kIdOk); });
        connect(cancel, &QPushButton::clicked, &host, [&host] { host.PressButton(kIdCancel); });
        connect(help, &QPushButton::clicked, &host, [&host] { host.ShowHelpPane(!host.helpShown, false); });
    }

private:
    static QPushButton* AddButton(QHBoxLayout* layout, const char* text, int id)
    {
        auto* button = new QPushButton(QString::fromLatin1(text));
        button->setObjectName(QString::number(id));
        layout->addWidget(button);
        return button;
    }
};

QWidget* CreateButtons(CDialogDmy& host)
{
    return new FiveToneEditorButtons(host);
}

} // namespace

std::unique_ptr<TableDialog> CreateFiveToneSystemDialog(Byte* image, QWidget* parent)
{
    auto host = std::make_unique<CDialogDmy>(image, parent);
    host->editorMode = CDialogDmy::kFiveToneSystemMode;
    DmySplitFrame& frame = host->helpFrame();
    frame.SetPane(0, {C5ToneSystemView1::kFormId, nullptr, &CreateFiveToneSystemView1, 0, 0, 0, 140, 300,
                      Tone5ViewSection(kTone5SystemView)});
    frame.SetPane(1, {C5ToneSystemView2::kFormId, nullptr, &CreateFiveToneSystemView2, 1, 0, 0, 100, 250,
                      Tone5ViewSection(kTone5EncodeView)});
    frame.SetPane(2, {C5ToneSystemView3::kFormId, nullptr, &CreateFiveToneSystemView3, 1, 0, 1, 100, 250,
                      Tone5ViewSection(kTone5DecodeView)});
    frame.SetPane(3, {kButtonPaneForm, nullptr, &CreateButtons, 2, 0, 0, 40, 40});
    return host;
}

int RunFiveToneSystemDialog(Byte* image)
{
    return CreateFiveToneSystemDialog(image, nullptr)->DoModal();
}

const PageTables& FiveToneSystemTables()
{
    static const PageTables tables{
        .name = "FiveToneSystem", .formId = CDialogDmy::kFiveToneSystemMode, .controls = {}};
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
