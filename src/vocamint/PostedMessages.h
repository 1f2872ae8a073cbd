#pragma once
// Vocamint's user messages. The phrases and the document tell their owner about changes by posting, never by
// calling it directly: the owner acts once the current handler has returned, in the order the messages were
// posted. The program posts through its event loop; without a hook the calls wait in a queue that
// DrainPostedCalls runs (tests drain it where the event loop would). UI thread only.

#include <cstdint>
#include <functional>
#include <memory>

enum VocamintMessage : unsigned {
    kPhraseChanged = 0x8101,       // playback or recording started or progressed, samples changed
    kPlaybackStopped = 0x8102,     // playback stopped or ended
    kRecordingClosed = 0x8103,     // the recording device closed
    kPlayNext = 0x8104,            // a played buffer came back (to the phrase itself)
    kRecordedData = 0x8105,        // a recorded buffer came back (to the phrase itself)
    kDocumentNotification = 0x8201 // wParam: kDocumentChanged, kDocumentRenewed, kPhrasesPasted
};

enum DocumentNotification : std::intptr_t { kDocumentChanged = 0, kDocumentRenewed = 1, kPhrasesPasted = 2 };

// A receiver of posted messages. A message posted to a target that is destroyed before it runs is dropped.
class MessageTarget {
public:
    MessageTarget();
    virtual ~MessageTarget();
    MessageTarget(const MessageTarget&) = delete;
    MessageTarget& operator=(const MessageTarget&) = delete;

    virtual void OnUserMessage(unsigned message, std::intptr_t wParam) = 0;

private:
    friend void PostUserMessage(MessageTarget* target, unsigned message, std::intptr_t wParam);
    std::shared_ptr<MessageTarget*> m_self;
};

// Posts to `target`; nothing happens for a null target.
void PostUserMessage(MessageTarget* target, unsigned message, std::intptr_t wParam = 0);

using PostedCall = std::function<void()>;
using PostHook = std::function<void(PostedCall)>;
// Installing an empty hook makes posted calls wait in the built-in queue.
void SetPostHook(PostHook hook);
// Runs the calls of the built-in queue, including those they post, until it is empty; returns how many ran.
int DrainPostedCalls();
