/*
 * Shows the progress of a radio operation and carries the worker's calls over to the UI thread.
 * The OnComm calls go through OnUiThread, so the widgets and the plain members are touched on the
 * UI thread alone, while the atomics are what the worker may read directly. Reported units collect
 * in pending_, and OnTimer feeds them to the bar in small steps. A result code is stored first and
 * shown when OnClose ends the dialog.
 */
#include "serial/ui/UploadDownload.h"

#include "platform/ui/PlatformMessageBox.h"

#include "common/ui/PassInputDlg.h"
#include "platform/ui/ModalRun.h"
#include "serial/CommResultTable.h"
#include "share/LanguageText.h"
#include "share/SecretWipe.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QProgressBar>
#include <QThread>

#include <algorithm>
#include <type_traits>

namespace {

constexpr int kTimerPeriodMs = 50;
constexpr int kStepsPerUnit = 10;
// With 10 steps a unit, 6553 units still fit (65530); 6554 would give 65540 and are held at 65535.
constexpr int kBarLimit = 0xFFFF; // the bar's upper bound stays within 16 bits
constexpr int kSlowStep = 4;
constexpr int kSlowPendingLimit = 30;
constexpr int kFastFinishStep = 999;
constexpr int kUploadDownloadTitleTableControlId = 3901;
constexpr int kWorkerPollMs = 5;

const ControlRow kUploadDownloadControls[] = {
    {kIdcProgressMessage, ControlKind::Label, "message", 0, 0, kNoGroup},
    {kIdcProgressBar, ControlKind::Custom, "", 1, 0, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 2, 0, kNoGroup},
    {kIdcDummyFocus, ControlKind::PushButton, "Dummy Focus", 3, 0, kNoGroup},
};

// Called for the control rows; a null answer leaves the row to the dialog, and the id test keeps
// the bar to its own row.
QWidget* MakeProgressBar(const ControlRow& row)
{
    if (row.id != kIdcProgressBar)
        return nullptr;
    auto* bar = new QProgressBar;
    bar->setTextVisible(false);
    return bar;
}

int ResultTextId(int code)
{
    for (const CommResultRow& row : CommResultTable())
        if (row.code == code)
            return row.textId;
    return 0;
}

} // namespace

std::span<const ControlRow> CUploadDownload::ControlTable()
{
    return kUploadDownloadControls;
}

CUploadDownload::CUploadDownload(std::atomic<bool>& abortFlag, QWidget* parent)
    : TableDialog(kDialogId, kUploadDownloadControls, EnterKey::Ignored, &MakeProgressBar, parent),
      abort_(abortFlag), bar_(Controls().GetCustom<QProgressBar>(kIdcProgressBar))
{
    // Without the close button and the system menu, Cancel is the way offered to stop the
    // operation.
    setWindowFlags(windowFlags() & ~(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint));
    setFont(QFont(QStringLiteral("Courier New"), 8));
    timer_.setInterval(kTimerPeriodMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { OnTimer(); });
}

CUploadDownload::~CUploadDownload() = default;

template <typename Call> auto CUploadDownload::OnUiThread(Call call)
{
    using Result = decltype(call());
    // A blocking queued call to the thread's own queue would deadlock, so calls already on the UI
    // thread run directly. From the worker, the call returns after the lambda has run, which is
    // why callers may capture their arguments by reference. The UI thread must be running an event
    // loop meanwhile, or the worker hangs.
    if (QThread::currentThread() == thread())
        return call();
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(this, call, Qt::BlockingQueuedConnection);
    } else {
        Result result{};
        QMetaObject::invokeMethod(this, call, Qt::BlockingQueuedConnection, &result);
        return result;
    }
}

int CUploadDownload::DoModal()
{
    const int result = TableDialog::DoModal();
    // Set only after the modal loop has returned; from then on WaitForWorker's loop has to serve
    // the worker's calls.
    ended_.store(true);
    return result;
}

// The worker may still ask for a message box after the dialog has ended: keep receiving until it is done.
void CUploadDownload::WaitForWorker(const std::function<bool()>& finished)
{
    if (finished())
        return;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished())
            loop.quit();
    });
    poll.start(kWorkerPollMs);
    loop.exec();
}

void CUploadDownload::OnInitDialog()
{
    // A Cancel left over from an earlier run must not stop this one.
    abort_.store(false);
    LocalizeDialog(*this, kUploadDownloadControls, kDialogId, 0);
    SaveOriginalTexts(OperationTitleTable);
    LocalizeTable(OperationTitleTable, MakeTextId(0, kDialogId, kUploadDownloadTitleTableControlId));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    setWindowTitle(QString());
    Controls().SetDlgItemText(kIdcProgressMessage, std::string());
    OnCommCancelButton(true);
    OnCommProgressBar(false);
    Controls().ShowDlgItem(kIdcDummyFocus, false);
    // Closing before a result arrives shows no message, since ShowResultMessage ignores codes of 0
    // and below.
    resultCode_ = -1;
    pending_.store(0);
    fastFinish_ = false;
    lastTextKey_ = -777;
    timer_.start();
}

void CUploadDownload::showEvent(QShowEvent* event)
{
    TableDialog::showEvent(event);
    shown_.store(true);
}

void CUploadDownload::OnTimer()
{
    // Up to 30 pending steps the bar moves 4 a tick; above that, a third of the backlog plus 4, so
    // it catches up fast and settles slowly. With 90 pending the ticks take 34, 22 and 15, then 4
    // at a time. The load and the later store lose no reported units because OnCommStep adds on
    // this same thread.
    const int pending = pending_.load();
    int step = pending <= kSlowPendingLimit ? kSlowStep : pending / 3 + kSlowStep;
    if (fastFinish_)
        step += kFastFinishStep;
    if (pending <= 0)
        return;
    step = std::min(step, pending);
    pending_.store(pending - step);
    bar_->setValue(std::min(bar_->value() + step, bar_->maximum()));
}

void CUploadDownload::OnCommText(int textKey)
{
    OnUiThread([this, textKey] {
        // Repeated reports of the same text skip the lookup and the redraw.
        if (textKey == lastTextKey_)
            return;
        lastTextKey_ = textKey;
        Controls().SetDlgItemText(kIdcProgressMessage, GetProgressText(textKey));
    });
}

void CUploadDownload::OnCommResult(int resultCode)
{
    OnUiThread([this, resultCode] { resultCode_ = resultCode; });
}

void CUploadDownload::OnCommResultDetail(int resultCode, const std::string& detail)
{
    OnUiThread([this, resultCode, detail] {
        detailCode_ = resultCode;
        resultDetail_ = detail;
    });
}

void CUploadDownload::OnCommCancelButton(bool show)
{
    OnUiThread([this, show] {
        Controls().ShowDlgItem(kIdCancel, show);
        Controls().EnableDlgItem(kIdCancel, show);
    });
}

void CUploadDownload::OnCommProgressBar(bool show)
{
    OnUiThread([this, show] {
        Controls().ShowDlgItem(kIdcProgressBar, show);
        Controls().EnableDlgItem(kIdcProgressBar, show);
    });
}

void CUploadDownload::OnCommRange(int units)
{
    OnUiThread([this, units] {
        // Steps still pending were scaled to the old range, so they are dropped. The bar's value
        // is not set here; OnCommPosition does that.
        bar_->setRange(0, std::clamp(units * kStepsPerUnit, 0, kBarLimit));
        pending_.store(0);
        fastFinish_ = false;
    });
}

void CUploadDownload::OnCommPosition(int units)
{
    OnUiThread([this, units] {
        bar_->setValue(std::clamp(units * kStepsPerUnit, bar_->minimum(), bar_->maximum()));
        pending_.store(0);
        fastFinish_ = false;
    });
}

void CUploadDownload::OnCommStep(int units)
{
    OnUiThread([this, units] { pending_.fetch_add(units * kStepsPerUnit); });
}

void CUploadDownload::OnCommTitle(int captionKey)
{
    OnUiThread([this, captionKey] {
        setWindowTitle(QString::fromStdString(GetOptionText(OperationTitleTable, captionKey)));
    });
}

int CUploadDownload::OnCommMessageBox(int resultCode)
{
    return OnUiThread([this, resultCode] { return ShowResultMessage(resultCode); });
}

int CUploadDownload::OnCommPassword(std::string& typed)
{
    return OnUiThread([this, &typed] {
        CPassInput2Dlg password(this);
        password.m_nKind = 0;
        const int result = password.DoModal();
        // On any other button the caller's string stays as it was. The copy has to be made before
        // the wipe below.
        if (result == kIdOk)
            typed = password.m_strPassword;
        // The typed text lives no longer than the check needs it: not in the dialog, not in its edit.
        WipeSecret(password.m_strPassword);
        password.Controls().SetDlgItemText(kIdcPassInputEdit, std::string());
        return result;
    });
}

void CUploadDownload::OnCommFinish()
{
    // Adds 999 to each tick's step instead of jumping: 3000 pending steps take two ticks, 2003 and
    // then 997.
    OnUiThread([this] { fastFinish_ = true; });
}

void CUploadDownload::OnCommReset()
{
    OnUiThread([this] {
        // Drops the backlog, so the bar stays where it is and the worker's wait on pending_ can
        // end.
        pending_.store(0);
        fastFinish_ = false;
    });
}

int CUploadDownload::MessageBoxOnDialog(const std::string& text, const std::string& caption, unsigned flags)
{
    return OnUiThread([&, this] { return RunMessageBox(this, 0, text, caption, flags); });
}

void CUploadDownload::OnClose()
{
    OnUiThread([this] {
        // The message comes before EndDialog so that the dialog is still there as its parent. The
        // worker stays blocked until the user answers it.
        if (!abort_.load())
            ShowResultMessage(resultCode_);
        timer_.stop();
        EndDialog(kIdCancel);
    });
}

int CUploadDownload::ShowResultMessage(int code)
{
    if (code <= 0)
        return 0;
    std::string text = GetCommResultText(code);
    // Brought to the front before the text test, so a positive code without a text still raises
    // the window.
    raise();
    activateWindow();
    if (text.empty())
        return 0;
    // The detail belongs to one code; a different final result is shown without it.
    if (code == detailCode_ && !resultDetail_.empty())
        text += "\n" + resultDetail_;
    return RunMessageBox(this, ResultTextId(code), text, GetCommResultCaption(code),
                         static_cast<unsigned>(GetCommResultFlags(code)));
}

// Cancel is a request: the operation sees the flag at its next test and closes the dialog itself.
void CUploadDownload::OnCancel()
{
    // The base class's OnCancel is deliberately not called, so the dialog stays open and the
    // worker keeps its UI.
    abort_.store(true);
}

// Neither Enter nor Escape closes the dialog, and Enter presses no button (the dialog ignores it): a running
// operation stops only on a click on Cancel, or Space while it has the focus.
void CUploadDownload::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        event->accept();
        return;
    }
    TableDialog::keyPressEvent(event);
}

// Only the operation closes the dialog.
void CUploadDownload::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void InstallUploadDownloadDialog()
{
    SetCommProgressDialogFactory([](std::atomic<bool>& abortFlag) -> std::unique_ptr<CommProgressDialog> {
        // The parent is looked up when an operation starts, not at installation, so it is the
        // window active at that moment.
        return std::make_unique<CUploadDownload>(abortFlag, QApplication::activeWindow());
    });
}
