#pragma once
// A progress dialog for the runner's tests: it records every call the worker makes, answers the password
// prompt from a script and ends its modal run when the worker closes it, as the real dialog does. A test
// may press Cancel when a given number of progress units has been reported.

#include "core/CoreHooks.h"
#include "serial/CommProgressDialog.h"
#include "serial/CommResultTable.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// What the dialogs of a test saw; outlives each dialog.
struct ProgressRecord {
    std::mutex lock;
    std::vector<int> texts; // every text key, in order
    std::vector<int> titles;
    int range = -1;
    int stepUnits = 0;
    int resultCode = -1; // the code stored for closing
    int shownResult = 0; // the code whose message closing showed (0: none)
    int closes = 0;
    std::vector<std::string> boxCaptions;
    std::vector<std::string> boxTexts;
    std::vector<int> questions; // result codes asked through the dialog
    int questionAnswer = kIdOk; // the button each of them gets
    int passwordPrompts = 0;
    std::deque<std::optional<std::string>> passwordAnswers; // nothing: Cancel
    int cancelAtUnits = -1;                                 // Cancel once this many units were reported
    std::function<void()> beforeShowing; // UI thread, while the worker waits for the dialog to show
};

class FakeProgressDialog : public CommProgressDialog {
public:
    FakeProgressDialog(std::shared_ptr<ProgressRecord> record, std::atomic<bool>& abortFlag)
        : record_(std::move(record)), abort_(abortFlag)
    {
    }

    int DoModal() override
    {
        abort_.store(false);
        if (record_->beforeShowing)
            record_->beforeShowing();
        std::unique_lock guard(modalLock_);
        window_.store(true);
        closedSignal_.wait(guard, [this] { return closed_; });
        ended_.store(true);
        return kIdCancel;
    }
    void WaitForWorker(const std::function<bool()>& finished) override
    {
        while (!finished())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bool HasWindow() const override { return window_.load(); }
    bool HasModalRunEnded() const override { return ended_.load(); }
    int PendingUnits() const override { return 0; }

    void OnCommText(int key) override
    {
        Record([&](ProgressRecord& r) { r.texts.push_back(key); });
    }
    void OnCommResult(int code) override
    {
        Record([&](ProgressRecord& r) { r.resultCode = code; });
    }
    void OnCommCancelButton(bool) override {}
    void OnCommProgressBar(bool) override {}
    void OnCommRange(int units) override
    {
        Record([&](ProgressRecord& r) { r.range = units; });
    }
    void OnCommPosition(int) override {}
    void OnCommStep(int units) override
    {
        bool cancel = false;
        Record([&](ProgressRecord& r) {
            r.stepUnits += units;
            cancel = r.cancelAtUnits >= 0 && r.stepUnits >= r.cancelAtUnits;
        });
        if (cancel)
            abort_.store(true);
    }
    void OnCommTitle(int key) override
    {
        Record([&](ProgressRecord& r) { r.titles.push_back(key); });
    }
    int OnCommMessageBox(int code) override
    {
        int answer = 0;
        Record([&](ProgressRecord& r) {
            r.questions.push_back(code);
            answer = code > 0 ? r.questionAnswer : 0;
        });
        return answer;
    }
    int OnCommPassword(std::string& typed) override
    {
        std::optional<std::string> answer;
        Record([&](ProgressRecord& r) {
            ++r.passwordPrompts;
            if (!r.passwordAnswers.empty()) {
                answer = r.passwordAnswers.front();
                r.passwordAnswers.pop_front();
            }
        });
        if (!answer)
            return kIdCancel;
        typed = *answer;
        return kIdOk;
    }
    void OnCommFinish() override {}
    void OnCommReset() override {}
    int MessageBoxOnDialog(const std::string& text, const std::string& caption, unsigned) override
    {
        Record([&](ProgressRecord& r) {
            r.boxTexts.push_back(text);
            r.boxCaptions.push_back(caption);
        });
        return kIdOk;
    }
    void OnClose() override
    {
        Record([&](ProgressRecord& r) {
            ++r.closes;
            if (!abort_.load() && !GetCommResultText(r.resultCode).empty())
                r.shownResult = r.resultCode;
        });
        std::lock_guard guard(modalLock_);
        closed_ = true;
        closedSignal_.notify_all();
    }

private:
    template <typename Change> void Record(Change change)
    {
        std::lock_guard guard(record_->lock);
        change(*record_);
    }

    std::shared_ptr<ProgressRecord> record_;
    std::atomic<bool>& abort_;
    std::atomic<bool> window_{false};
    std::atomic<bool> ended_{false};
    std::mutex modalLock_;
    std::condition_variable closedSignal_;
    bool closed_ = false;
};

// Installs the fake as the program's progress dialog while it lives.
class ScopedFakeProgress {
public:
    ScopedFakeProgress() : record(std::make_shared<ProgressRecord>())
    {
        SetCommProgressDialogFactory([record = record](std::atomic<bool>& abortFlag) {
            return std::make_unique<FakeProgressDialog>(record, abortFlag);
        });
    }
    ~ScopedFakeProgress() { SetCommProgressDialogFactory(nullptr); }
    ScopedFakeProgress(const ScopedFakeProgress&) = delete;
    ScopedFakeProgress& operator=(const ScopedFakeProgress&) = delete;

    std::shared_ptr<ProgressRecord> record;
};
