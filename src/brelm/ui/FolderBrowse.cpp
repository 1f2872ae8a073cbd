/*
 * Runs a folder picker through RunModal with two routes to one result: Exec shows the directory
 * dialog, while Answer takes a button and reads the folder from the controls pane. Both leave the
 * path in chosen_, which RunFolderBrowser returns only when the run ended with OK.
 */
#include "brelm/ui/FolderBrowse.h"

#include "core/CoreHooks.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"

#include <QApplication>
#include <QFileDialog>

#include <memory>

namespace {

constexpr ControlRow kFolderBrowseControls[] = {
    {kIdcBrowseFolder, ControlKind::Edit, "", 0, 0, kNoGroup},
};

class FolderBrowseRun : public ModalSubject {
public:
    FolderBrowseRun(std::string prompt, std::string startFolder)
        : prompt_(std::move(prompt)), startFolder_(std::move(startFolder))
    {
    }

    ModalRequest Begin() override
    {
        // The run owns the pane because the request carries just a raw pointer to it.
        controls_ = std::make_unique<ControlPane>(kFolderBrowseControls);
        return {ModalKind::Dialog, kFolderBrowseDialogId, controls_.get(), prompt_, 0};
    }

    int Exec() override
    {
        const QString folder =
            QFileDialog::getExistingDirectory(QApplication::activeWindow(), QString::fromStdString(prompt_),
                                              QString::fromStdString(startFolder_));
        chosen_ = folder.toStdString();
        // QFileDialog returns a null string on cancel, which arrives here as an empty one, so
        // emptiness is the cancel signal.
        return chosen_.empty() ? kIdCancel : kIdOk;
    }

    std::optional<int> Answer(int button) override
    {
        if (button == kIdOk)
            chosen_ = controls_->GetDlgItemText(kIdcBrowseFolder);
        // OK with an empty folder edit counts as Cancel, so both routes give the same answer for
        // no folder.
        return button == kIdOk && chosen_.empty() ? kIdCancel : button;
    }

    const std::string& Chosen() const { return chosen_; }

private:
    std::string prompt_;
    std::string startFolder_;
    std::unique_ptr<ControlPane> controls_;
    std::string chosen_;
};

} // namespace

std::span<const ControlRow> FolderBrowseTable()
{
    return kFolderBrowseControls;
}

std::optional<std::string> RunFolderBrowser(const std::string& prompt, const std::string& startFolder)
{
    FolderBrowseRun run(prompt, startFolder);
    if (RunModal(run) != kIdOk || run.Chosen().empty())
        return std::nullopt;
    return run.Chosen();
}
