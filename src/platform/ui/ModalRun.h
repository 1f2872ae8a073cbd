#pragma once
// Every modal run of the programs (our dialogs, message boxes) goes through RunModal. In a running program
// it waits for the person; in a test a responder installed for the dialog id (or a message's string id)
// answers instead, on the calling thread and without an event loop, after setting controls by id. In test
// mode a run that no responder answers never waits: it gives IDCANCEL and is recorded as a failure; only a
// run that ends by itself still runs.

#include <functional>
#include <optional>
#include <string>
#include <vector>

class ControlPane;

enum class ModalKind { Dialog, Message, Menu };

// What a modal run shows, as a responder sees it.
struct ModalRequest {
    ModalKind kind;
    int id;                // the dialog id, the message's string id, or the popup menu's id
    ControlPane* controls; // a dialog's controls, to read and set by id; null for a message
    std::string text;      // a message's whole text; a menu's item texts, one a line; a file dialog's folder
    unsigned flags;        // a message's buttons and icon
    // A message box's caption, as shown.
    std::string caption = {};
};

// One modal run, implemented by each kind of window that runs modally.
class ModalSubject {
public:
    virtual ~ModalSubject() = default;
    // Gets ready (a dialog initialises its controls) and says what is shown.
    virtual ModalRequest Begin() = 0;
    // Runs until the person answers; returns the result.
    virtual int Exec() = 0;
    // Applies an answer given in the person's place (the id of the button pressed). Returns the result once
    // the run has ended; nothing while it goes on (a dialog whose OK handler kept it open).
    virtual std::optional<int> Answer(int button) = 0;
    // A run that ends without a person (a progress dialog closed by its worker) may run for real in a test.
    virtual bool EndsByItself() const { return false; }
};

// Runs the subject modally; returns its result (IDOK, IDCANCEL, IDYES, IDNO or a dialog's own code).
// UI thread only.
int RunModal(ModalSubject& subject);

// Answers a run in the person's place: sets controls through request.controls, returns the button pressed.
// A responder is asked again while the dialog stays open, up to a few times.
using ModalResponder = std::function<int(const ModalRequest& request)>;

// Installs a responder for one dialog id or message string id while it lives; the one it shadows comes
// back afterwards.
class ScopedModalResponder {
public:
    ScopedModalResponder(ModalKind kind, int id, ModalResponder responder);
    ~ScopedModalResponder();
    ScopedModalResponder(const ScopedModalResponder&) = delete;
    ScopedModalResponder& operator=(const ScopedModalResponder&) = delete;

private:
    ModalKind kind_;
    int id_;
    ModalResponder previous_;
};

// Test mode: no run ever waits for a person. A run without a responder, or one its responder never ends,
// gives IDCANCEL, is written to standard error and is kept for TakeUnansweredModalRuns.
void SetModalTestMode(bool on);
bool IsModalTestMode();
// The runs that went unanswered since the last call, described as "dialog 622" or "message 106: <text>".
std::vector<std::string> TakeUnansweredModalRuns();
