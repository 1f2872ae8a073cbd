#include "tools/mkhelp/ConditionFinder.h"

#include "app/ui/PageTable.h"
#include "app/ui/PaneSetTable.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "share/ui/HPainBaseDlg.h"
#include "share/ui/QuietPaneHost.h"

#include <QWidget>

#include <algorithm>
#include <tuple>
#include <chrono>
#include <cstdio>

namespace {

// An item whose values are more than this many (a channel of a list) decides nothing the help can list.
constexpr std::size_t kMostItemValues = 64;
// A lever of more positions than this (a channel of a list) is moved to its first few and its last only.
constexpr std::size_t kMostLeverPositions = 100;
constexpr std::size_t kFirstPositionsTried = 3;

// The positions of a lever the finder moves it to.
std::vector<std::size_t> PositionsTried(const Lever& lever)
{
    std::vector<std::size_t> tried;
    const std::size_t count = lever.values.size();
    for (std::size_t value = 0; value < count; ++value)
        if (count <= kMostLeverPositions || value < kFirstPositionsTried || value + 1 == count)
            tried.push_back(value);
    return tried;
}

RadioImage CopyOf(const Byte* image)
{
    RadioImage copy;
    std::copy_n(image, copy.size(), copy.begin());
    return copy;
}

// The forms of the control panes a window holds (a tabbed window's pages among them).
std::set<int> FormsOf(const QWidget& window)
{
    std::set<int> forms;
    if (const auto* self = dynamic_cast<const ControlPane*>(&window))
        forms.insert(self->DialogId());
    for (const QWidget* child : window.findChildren<QWidget*>())
        if (const auto* pane = dynamic_cast<const ControlPane*>(child))
            forms.insert(pane->DialogId());
    return forms;
}

// The controls whose state differs between two readings, the moved lever's own (and a cell lever's
// column) aside; only those both readings hold.
std::vector<StateKey> Differing(const WindowState& before, const WindowState& after, const Lever* lever)
{
    std::vector<StateKey> keys;
    for (const auto& [key, state] : after) {
        if (lever != nullptr && (key == lever->key || (lever->kind == LeverKind::Cell &&
                                                       key.control == lever->key.control &&
                                                       key.column == lever->key.column)))
            continue;
        if (lever != nullptr && lever->kind == LeverKind::Radio &&
            std::find(lever->radios.begin(), lever->radios.end(), key.control) != lever->radios.end())
            continue;
        const auto was = before.find(key);
        if (was != before.end() && was->second.Differs(state))
            keys.push_back(key);
    }
    return keys;
}

// The data rows a reading holds of a grid cell's column; 0 for a control.
int RowsRead(const WindowState& state, const StateKey& key)
{
    if (key.row < 0)
        return 0;
    int rows = 0;
    for (auto it = state.lower_bound({key.form, key.control, key.column, 0});
         it != state.end() && it->first.Offer() == key.Offer(); ++it)
        ++rows;
    return rows;
}

// Whether a move made a control available that was not: shown and taking input now, not before.
bool OpensControls(const WindowState& before, const WindowState& after)
{
    for (const auto& [key, state] : after) {
        const auto was = before.find(key);
        if (was != before.end() && state.shown && state.enabled && !(was->second.shown && was->second.enabled))
            return true;
    }
    return false;
}

// The findings of one window in one context, by the cause, gate and control they concern.
class WindowFinder {
public:
    WindowFinder(const ReadableWindow& window, const Byte* image, std::size_t context,
                 const std::set<int>& topicGrids)
        : window_(window), image_(image), context_(context), topicGrids_(topicGrids)
    {
    }

    void Run()
    {
        std::vector<Lever> levers;
        RadioImage copy = CopyOf(image_);
        {
            ScopedItemAccess recording(copy.data(), access_);
            window_.open(copy.data(), [&](QWidget& window) {
                base_ = Read(window, kReadGridRows);
                levers = LeversOf(window, base_);
                ownForms_ = FormsOf(window);
            });
        }
        std::set<StateKey> offered;
        for (const Lever& lever : levers)
            offered.insert(lever.key);
        const auto t0 = std::chrono::steady_clock::now();
        for (const Lever& lever : levers)
            MoveEach(lever, std::nullopt, base_, offered);
        const auto t1 = std::chrono::steady_clock::now();
        if (getenv("FINDER_TIMES"))
            std::fprintf(stderr, "  levers %lld ms\n", (long long)std::chrono::duration_cast<std::chrono::milliseconds>(t1 - t0).count());
        for (const auto& [item, records] : SettableItems(access_.read))
            if (ownForms_.count(item->tables->formId) == 0 && access_.written.count(item->item) == 0 &&
                item->values.size() <= kMostItemValues)
                SetEach(*item, records);
    }

    std::vector<Finding> Take()
    {
        std::vector<Finding> findings;
        for (auto& [key, finding] : findings_)
            findings.push_back(std::move(finding));
        return findings;
    }

private:
    using FindingKey = std::tuple<Cause, std::optional<CauseAt>, StateKey>;

    WindowState Read(const QWidget& window, int gridRows) const
    {
        return ReadWindowState(window, window_.form, topicGrids_, gridRows);
    }

    // Opens the window on a copy of the image, makes the gate's move (where given), and reads it.
    void OpenAfter(const std::optional<std::pair<Lever, std::size_t>>& gate,
                   const std::function<void(QWidget&)>& read)
    {
        RadioImage copy = CopyOf(image_);
        ScopedItemAccess recording(copy.data(), access_);
        window_.open(copy.data(), [&](QWidget& window) {
            if (gate && !MoveLever(window, gate->first, gate->second))
                return;
            read(window);
        });
    }

    void Note(const Cause& cause, const std::optional<CauseAt>& gate, const std::string& reference,
              const WindowState& before, const std::string& position, const WindowState& after,
              const std::vector<StateKey>& differing)
    {
        // A grid column that differs in one row is noted in every row read, so that its words can name
        // the rows it differs in among those it does not.
        std::set<StateKey> noted;
        for (const StateKey& key : differing) {
            if (key.row < 0) {
                noted.insert(key);
                continue;
            }
            for (auto it = after.lower_bound({key.form, key.control, key.column, 0});
                 it != after.end() && it->first.Offer() == key.Offer(); ++it)
                if (before.count(it->first) != 0)
                    noted.insert(it->first);
        }
        for (const StateKey& key : noted) {
            auto [entry, added] = findings_.try_emplace({cause, gate, key});
            Finding& finding = entry->second;
            if (added)
                finding = {.context = context_,
                           .cause = cause,
                           .gate = gate,
                           .affected = key,
                           .rows = RowsRead(after, key),
                           .reference = reference,
                           .atReference = before.at(key)};
            finding.moved[position] = after.at(key);
        }
        positions_[{cause, gate}].push_back(position);
    }

    // Moves the lever to each position it offers, after the gate's move where given.
    void MoveEach(const Lever& lever, const std::optional<std::pair<Lever, std::size_t>>& gate,
                  const WindowState& reference, const std::set<StateKey>& offered)
    {
        const Cause cause{window_.form, nullptr, lever.key};
        const std::optional<CauseAt> gateAt =
            gate ? std::optional(CauseAt{{window_.form, nullptr, gate->first.key}, gate->first.values[gate->second]})
                 : std::nullopt;
        const int gridRows = lever.kind == LeverKind::Cell ? 1 : kReadGridRows;
        // All positions in one window first; a position whose reading differs is read again alone, as a
        // move may leave a trace the next one keeps.
        std::vector<std::size_t> differing;
        int at = -1;
        OpenAfter(gate, [&](QWidget& window) {
            at = LeverPosition(lever, window);
            for (std::size_t value : PositionsTried(lever))
                if (static_cast<int>(value) != at && MoveLever(window, lever, value) &&
                    !Differing(reference, Read(window, gridRows), &lever).empty())
                    differing.push_back(value);
        });
        const std::string referencePosition = at >= 0 ? lever.values[static_cast<std::size_t>(at)] : "";
        for (std::size_t value : PositionsTried(lever)) {
            if (static_cast<int>(value) == at)
                continue;
            if (std::find(differing.begin(), differing.end(), value) == differing.end()) {
                positions_[{cause, gateAt}].push_back(lever.values[value]);
                continue;
            }
            OpenAfter(gate, [&](QWidget& window) {
                if (!MoveLever(window, lever, value))
                    return;
                const WindowState after = Read(window, gridRows);
                Note(cause, gateAt, referencePosition, reference, lever.values[value], after,
                     Differing(reference, after, &lever));
                // A gate: the levers it makes available are moved after it, once (no gate within a gate).
                if (!gate && OpensControls(reference, after))
                    for (const Lever& opened : LeversOf(window, after)) {
                        if (offered.count(opened.key) != 0)
                            continue;
                        Gated& gated = gated_[opened.key];
                        if (gated.opening.empty())
                            gates_.push_back({opened, {lever, value}, after});
                        gated.opening.push_back(lever.values[value]);
                        gated.all = lever.values;
                    }
            });
        }
        if (!gate) {
            std::vector<GateRun> runs = std::move(gates_);
            gates_.clear();
            for (const GateRun& run : runs)
                MoveEach(run.lever, run.gate, run.after, offered);
        }
    }

    // Gives the item each of its values and reads the window.
    void SetEach(const DocumentItem& item, const std::set<int>& records)
    {
        const Cause cause{window_.form, &item, {}};
        const int stored = item.binding->get != nullptr
                               ? item.binding->get(image_)
                               : item.binding->getIndexed(image_, records.empty() ? 0 : *records.begin());
        const auto at = std::find(item.values.begin(), item.values.end(), stored);
        const std::string reference = at != item.values.end() ? item.texts[at - item.values.begin()] : "";
        for (std::size_t value = 0; value < item.values.size(); ++value) {
            if (item.texts[value] == reference)
                continue;
            RadioImage copy = CopyOf(image_);
            item.Set(copy.data(), item.values[value], records);
            window_.open(copy.data(), [&](QWidget& window) {
                const WindowState after = Read(window, kReadGridRows);
                Note(cause, std::nullopt, reference, base_, item.texts[value], after,
                     Differing(base_, after, nullptr));
            });
        }
    }

    struct GateRun {
        Lever lever;
        std::pair<Lever, std::size_t> gate;
        WindowState after;
    };

    const ReadableWindow& window_;
    const Byte* image_;
    std::size_t context_;
    const std::set<int>& topicGrids_;
    ItemAccess access_;
    WindowState base_;
    std::set<int> ownForms_;
    std::vector<GateRun> gates_;
    // The levers a gate made available, each moved after the first position of the gate that did, with
    // every position of the gate that does.
    struct Gated {
        std::vector<std::string> opening;
        std::vector<std::string> all;
    };
    std::map<StateKey, Gated> gated_;
    std::map<FindingKey, Finding> findings_;
    std::map<std::pair<Cause, std::optional<CauseAt>>, std::vector<std::string>> positions_;

public:
    // Every position read of each cause, on each of its findings.
    void FillPositions()
    {
        for (auto& [key, finding] : findings_) {
            finding.positions = positions_[{finding.cause, finding.gate}];
            if (const auto gated = gated_.find(finding.cause.lever); finding.gate && gated != gated_.end()) {
                finding.gateOpening = gated->second.opening;
                finding.gatePositions = gated->second.all;
            }
        }
    }
};

} // namespace

std::vector<ReadableWindow> ReadableWindows()
{
    std::vector<ReadableWindow> windows;
    static const std::vector<RegisteredWindow> registry = PageRegistry();
    for (const RegisteredWindow& registered : registry) {
        if (registered.openToShow == nullptr)
            continue;
        windows.push_back({registered.tables->formId, registered.tables->name,
                           [&registered](Byte* image, const std::function<void(QWidget&)>& read) {
                               std::unique_ptr<TableDialog> window = registered.openToShow(image, nullptr);
                               ScopedModalResponder responder(ModalKind::Dialog, window->DialogId(),
                                                              [&](const ModalRequest&) {
                                                                  read(*window);
                                                                  return static_cast<int>(kIdCancel);
                                                              });
                               window->DoModal();
                               TakeUnansweredModalRuns();
                           }});
    }
    std::set<int> seen;
    for (const PaneSetRow& row : PaneSetTable())
        for (const PaneSlot& slot : row.panes) {
            if (slot.factory == nullptr || !seen.insert(slot.templateId).second)
                continue;
            windows.push_back({slot.templateId, "pane", [slot](Byte* image, const std::function<void(QWidget&)>& read) {
                                   QuietPaneHost host;
                                   std::unique_ptr<HPainBaseDlg> pane = slot.factory(PaneContext{image, host, 0});
                                   pane->Create(slot.templateId, nullptr);
                                   read(*pane);
                                   TakeUnansweredModalRuns();
                               }});
        }
    return windows;
}

std::vector<Finding> FindConditions(const Byte* image, std::size_t context,
                                    const std::map<int, std::set<int>>& topicControls)
{
    static const std::set<int> none;
    std::vector<Finding> findings;
    for (const ReadableWindow& window : ReadableWindows()) {
        const auto topics = topicControls.find(window.form);
        WindowFinder finder(window, image, context, topics != topicControls.end() ? topics->second : none);
        const auto t0 = std::chrono::steady_clock::now();
        finder.Run();
        if (getenv("FINDER_TIMES"))
            std::fprintf(stderr, "%d %s %lld ms\n", window.form, window.name, (long long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count());
        finder.FillPositions();
        std::vector<Finding> found = finder.Take();
        findings.insert(findings.end(), std::make_move_iterator(found.begin()),
                        std::make_move_iterator(found.end()));
    }
    return findings;
}
