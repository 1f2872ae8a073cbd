/*
 * Runs one Open or Save As dialog as a modal run and returns the chosen path, or nothing. The run
 * can be answered in two ways: Exec shows the Qt dialog, while Answer takes a button together with
 * the name typed into a small control pane. Both leave their result in the same string, which
 * RunFileDialog reads once the run is over. Begin has to come before Answer, because it creates
 * the pane that Answer reads.
 */
#include "common/ui/FileDialogRun.h"

#include "core/CoreHooks.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "share/ui/PageSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include <filesystem>

namespace {

constexpr int kIdcFileNameLabel = 1090;

constexpr ControlRow kFileDialogControls[] = {
    {kIdcFileNameLabel, ControlKind::Label, "File &name:", 0, kLabelColumn, kNoGroup},
    {kIdcFileName, ControlKind::Edit, "", 0, kFieldColumn, kNoGroup},
};

// A save dialog that hands back a file its caller refuses before asking whether to replace it.
class RefusingFileDialog : public QFileDialog {
public:
    RefusingFileDialog(QWidget* owner, std::function<bool(const std::string&)> refuses)
        : QFileDialog(owner), refuses_(std::move(refuses))
    {
    }

    // QFileDialog::accept is the step that asks whether to replace an existing file. A name the
    // caller refuses therefore goes straight to QDialog::accept, which closes the dialog as
    // accepted without that question; the caller still gets the name and can show its own message.
    // Open dialogs, and runs without a refuses function, take the normal way.
    void accept() override
    {
        const QStringList files = selectedFiles(); // with the default suffix a save dialog adds
        if (acceptMode() == AcceptSave && refuses_ && !files.isEmpty() &&
            refuses_(files.front().toStdString()))
            QDialog::accept();
        else
            QFileDialog::accept();
    }

private:
    std::function<bool(const std::string&)> refuses_;
};

class FileDialogRun : public ModalSubject {
public:
    explicit FileDialogRun(const FileDialogOptions& options) : options_(options) {}

    ModalRequest Begin() override
    {
        controls_ = std::make_unique<ControlPane>(kFileDialogControls);
        controls_->SetDlgItemText(kIdcFileName, options_.proposedName);
        // The request carries a bare pointer to the pane, which this object owns, so the run
        // object must outlive the modal run.
        return {ModalKind::Dialog, options_.dialogId, controls_.get(), StartFolder(), 0};
    }

    int Exec() override
    {
        RefusingFileDialog dialog(QApplication::activeWindow(), options_.refuses); // centred on its owner
        dialog.setAcceptMode(options_.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(options_.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setNameFilter(QString::fromStdString(options_.filter));
        dialog.setDefaultSuffix(QString::fromStdString(options_.defaultExtension));
        if (const std::string folder = StartFolder(); !folder.empty())
            dialog.setDirectory(QString::fromStdString(folder));
        if (!options_.proposedName.empty())
            dialog.selectFile(QString::fromStdString(options_.proposedName));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return kIdCancel;
        chosen_ = dialog.selectedFiles().front().toStdString();
        return kIdOk;
    }

    std::optional<int> Answer(int button) override
    {
        // Only OK reads the edit. The Qt dialog adds the default suffix by itself; on this path
        // WithExtension does it. An OK with an empty name is turned into Cancel.
        if (button == kIdOk)
            chosen_ = WithExtension(controls_->GetDlgItemText(kIdcFileName));
        return button == kIdOk && chosen_.empty() ? kIdCancel : button;
    }

    const std::string& Chosen() const { return chosen_; }

private:
    // The folder the dialog opens in: the start path's, or the home folder without one.
    std::string StartFolder() const
    {
        return options_.startPath.empty() ? QDir::homePath().toStdString() + "/"
                                          : FileDialogFolder(options_.startPath);
    }

    std::string WithExtension(const std::string& name) const
    {
        // Only a save name without an extension is completed. With the default extension "R482",
        // "plan" becomes "plan.R482", while "plan.v2" already counts as having one and stays as it
        // is.
        if (name.empty() || !options_.save || options_.defaultExtension.empty() ||
            std::filesystem::path(name).has_extension())
            return name;
        return name + "." + options_.defaultExtension;
    }

    FileDialogOptions options_;
    std::unique_ptr<ControlPane> controls_;
    std::string chosen_;
};

} // namespace

std::span<const ControlRow> FileDialogControls()
{
    return kFileDialogControls;
}

std::optional<std::string> RunFileDialog(const FileDialogOptions& options)
{
    FileDialogRun run(options);
    if (RunModal(run) != kIdOk || run.Chosen().empty())
        return std::nullopt;
    return run.Chosen();
}
