/*
 * Wraps each message in a call that runs later, either through the installed hook or from a queue
 * that DrainPostedCalls empties. The call holds only a weak pointer to a cell the target sets to
 * null when destroyed, so it neither keeps the target alive nor reaches a dead one.
 */
#include "vocamint/PostedMessages.h"

#include <deque>

namespace {

PostHook& InstalledPostHook()
{
    static PostHook hook;
    return hook;
}

std::deque<PostedCall>& WaitingCalls()
{
    static std::deque<PostedCall> calls;
    return calls;
}

} // namespace

MessageTarget::MessageTarget() : m_self(std::make_shared<MessageTarget*>(this)) {}

MessageTarget::~MessageTarget()
{
    *m_self = nullptr;
}

void PostUserMessage(MessageTarget* target, unsigned message, std::intptr_t wParam)
{
    if (!target)
        return;
    std::weak_ptr<MessageTarget*> alive = target->m_self;
    PostedCall call = [alive, message, wParam] {
        if (const auto self = alive.lock(); self && *self)
            (*self)->OnUserMessage(message, wParam);
    };
    if (InstalledPostHook())
        InstalledPostHook()(std::move(call));
    else
        WaitingCalls().push_back(std::move(call));
}

void SetPostHook(PostHook hook)
{
    InstalledPostHook() = std::move(hook);
}

int DrainPostedCalls()
{
    int ran = 0;
    while (!WaitingCalls().empty()) {
        PostedCall call = std::move(WaitingCalls().front());
        // Removed before it runs, so a handler that drains the queue itself does not run it twice.
        WaitingCalls().pop_front();
        call();
        ++ran;
    }
    return ran;
}
