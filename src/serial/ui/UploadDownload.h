#pragma once
// The progress dialog of a radio operation (dialog 607). The UI thread runs it modally while the
// operation runs on its worker thread; the worker drives it only through the CommProgressDialog calls,
// each carried over to the UI thread while the worker waits. Cancel only asks the operation to stop (it
// sets the link's abort flag); the operation closes the dialog when it has ended, and closing shows the
// operation's result message unless Cancel was pressed.

#include "platform/ui/TableDialog.h"
#include "serial/CommProgressDialog.h"

#include <QTimer>

#include <atomic>
#include <string>

class QProgressBar;

enum UploadDownloadControls : int {
    kIdcProgressMessage = 2001,
    kIdcProgressBar = 1095,
    kIdcDummyFocus = 2401,
};

class CUploadDownload : public TableDialog, public CommProgressDialog {
public:
    static constexpr int kDialogId = 607;

    explicit CUploadDownload(std::atomic<bool>& abortFlag, QWidget* parent = nullptr);
    ~CUploadDownload() override;
    // The control table, for the page registry.
    static std::span<const ControlRow> ControlTable();

    int DoModal() override;
    void WaitForWorker(const std::function<bool()>& finished) override;
    bool HasWindow() const override { return shown_.load(); }
    bool HasModalRunEnded() const override { return ended_.load(); }
    int PendingUnits() const override { return pending_.load(); }

    void OnCommText(int textKey) override;
    void OnCommResult(int resultCode) override;
    void OnCommResultDetail(int resultCode, const std::string& detail) override;
    void OnCommCancelButton(bool show) override;
    void OnCommProgressBar(bool show) override;
    void OnCommRange(int units) override;
    void OnCommPosition(int units) override;
    void OnCommStep(int units) override;
    void OnCommTitle(int captionKey) override;
    int OnCommMessageBox(int resultCode) override;
    int OnCommPassword(std::string& typed) override;
    void OnCommFinish() override;
    void OnCommReset() override;
    int MessageBoxOnDialog(const std::string& text, const std::string& caption, unsigned flags) override;
    void OnClose() override;

    // The result message of the code, as closing shows it; the button pressed, 0 when nothing was shown.
    int ShowResultMessage(int code);
    // One tick of the 50 ms timer: moves the bar towards the reported amount of work.
    void OnTimer();

    QProgressBar* ProgressBar() const { return bar_; }
    bool IsEnded() const { return HasEnded(); }

    bool EndsByItself() const override { return true; }

protected:
    void OnInitDialog() override;
    void OnCancel() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    template <typename Call> auto OnUiThread(Call call);

    std::atomic<bool>& abort_;
    int resultCode_ = -1;
    int detailCode_ = -1;
    std::string resultDetail_;
    QTimer timer_;
    std::atomic<int> pending_{0}; // bar steps reported but not yet shown; the worker polls it
    bool fastFinish_ = false;
    int lastTextKey_ = -777;
    std::atomic<bool> shown_{false};
    std::atomic<bool> ended_{false};
    QProgressBar* bar_;
};

// Makes CUploadDownload the progress dialog of every radio operation. Called once at start-up.
void InstallUploadDownloadDialog();
