/*
 * Decides whether a modal run waits for a person or is answered by a registered function. RunModal
 * looks up the run's kind and id in one shared registry, which ScopedModalResponder fills and
 * restores. A registered responder answers even with test mode off; that mode matters only when
 * none is found.
 */
#include "platform/ui/ModalRun.h"

#include "core/CoreHooks.h"

#include <cstdio>
#include <map>
#include <utility>

namespace {

// A responder that keeps answering while its dialog stays open is stuck; give up after this many answers.
constexpr int kMaxAnswers = 8;

using ResponderKey = std::pair<ModalKind, int>;

// Touched on the UI thread only, like every modal run.
struct ResponderRegistry {
    std::map<ResponderKey, ModalResponder> responders;
    std::vector<std::string> unanswered;
    bool testMode = false;
};

ResponderRegistry& Registry()
{
    static ResponderRegistry registry;
    return registry;
}

std::string Describe(const ModalRequest& request)
{
    if (request.kind == ModalKind::Message)
        return "message " + std::to_string(request.id) + ": " + request.text;
    if (request.kind == ModalKind::Menu)
        return "menu " + std::to_string(request.id);
    return "dialog " + std::to_string(request.id);
}

int RecordUnanswered(const ModalRequest& request, const char* why)
{
    const std::string description = Describe(request);
    std::fprintf(stderr, "unanswered modal run (%s): %s\n", why, description.c_str());
    Registry().unanswered.push_back(description);
    return kIdCancel;
}

} // namespace

int RunModal(ModalSubject& subject)
{
    // Begin comes first because its request supplies the lookup key and the controls a responder
    // sets.
    const ModalRequest request = subject.Begin();
    ResponderRegistry& registry = Registry();
    const auto found = registry.responders.find({request.kind, request.id});
    if (found == registry.responders.end()) {
        if (registry.testMode && !subject.EndsByItself())
            return RecordUnanswered(request, "no responder");
        return subject.Exec();
    }
    // A copy, so that a responder may replace itself while it answers.
    const ModalResponder responder = found->second;
    // An empty result means the run is still open, so the responder is asked again with the same
    // request; after the eighth such answer the run counts as cancelled.
    for (int answer = 0; answer < kMaxAnswers; ++answer)
        if (const std::optional<int> result = subject.Answer(responder(request)))
            return *result;
    return RecordUnanswered(request, "it never ended");
}

ScopedModalResponder::ScopedModalResponder(ModalKind kind, int id, ModalResponder responder)
    : kind_(kind), id_(id)
{
    ModalResponder& slot = Registry().responders[{kind, id}];
    // A key not seen before gets an empty slot, so previous_ stays empty and the destructor erases
    // the entry. Responders for the same key must therefore be destroyed in reverse order of
    // creation, or an older one's end would remove or replace a newer one.
    previous_ = std::exchange(slot, std::move(responder));
}

ScopedModalResponder::~ScopedModalResponder()
{
    auto& responders = Registry().responders;
    if (previous_)
        responders[{kind_, id_}] = std::move(previous_);
    else
        responders.erase({kind_, id_});
}

void SetModalTestMode(bool on)
{
    Registry().testMode = on;
}

bool IsModalTestMode()
{
    return Registry().testMode;
}

std::vector<std::string> TakeUnansweredModalRuns()
{
    return std::exchange(Registry().unanswered, {});
}
