#include "tools/mkhelp/ConditionFinder.h"

#include <algorithm>
#include <tuple>

namespace {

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

// The findings of one window, by the cause, gate and control they concern.
class FindingRecorder {
public:
    explicit FindingRecorder(std::size_t context) : context_(context) {}

    void Record(const Move& move)
    {
        if (move.closedAlike) {
            for (const StateKey& key : move.differing)
                if (const auto closing = closings_.find({move.gate->cause.lever, key});
                    closing != closings_.end())
                    closing->second.held.insert(move.gate->position);
            return;
        }
        if (move.leftSetting) {
            for (const StateKey& key : move.differing)
                if (const auto found = findings_.find({move.cause, move.gate, key}); found != findings_.end())
                    found->second.notSetFrom[move.position].insert(move.reference);
            return;
        }
        positions_[{move.cause, move.gate}].push_back(move.position);
        order_.try_emplace({move.cause, move.gate}, *move.positions);
        references_.try_emplace({move.cause, move.gate}, move.reference);
        if (!move.gate && base_.empty())
            for (const auto& [key, state] : *move.before)
                base_[key] = {state.shown, state.enabled};
        if (move.after == nullptr)
            return;
        for (const StateKey& key : Noted(move)) {
            auto [entry, added] = findings_.try_emplace({move.cause, move.gate, key});
            Finding& finding = entry->second;
            if (move.setsFromElsewhere && !added) {
                finding.setFromElsewhere[move.position] = move.after->at(key).position;
                continue;
            }
            if (added)
                finding = {.context = context_,
                           .cause = move.cause,
                           .gate = move.gate,
                           .affected = key,
                           .rows = RowsRead(*move.after, key),
                           .reference = move.reference,
                           .atReference = move.before->at(key)};
            finding.moved[move.position] = move.after->at(key);
            NoteSince(finding, SinceOf(move, key));
            if (move.closesAfter != nullptr) {
                Closing& closing = closings_[{move.gate->cause.lever, key}];
                closing.leverPositions = *move.closesAfter;
                closing.held.insert(move.gate->position);
                closingFindings_.insert(&finding);
            }
        }
    }

    // What was moved without a gate, and how the window stood as it opened.
    MovedInWindow Moved(int window)
    {
        MovedInWindow moved{context_, window, {}, std::move(base_)};
        for (const auto& [key, order] : order_)
            if (!key.second)
                moved.causes.push_back({key.first, PositionsRead(key), references_[key]});
        return moved;
    }

    std::vector<Finding> Take(const WindowExplorer& explorer)
    {
        std::vector<Finding> findings;
        for (auto& [key, finding] : findings_) {
            finding.positions = PositionsRead({finding.cause, finding.gate});
            if (closingFindings_.count(&finding) != 0) {
                // What the gate's own move found says it without the lever's position.
                if (findings_.count({finding.cause, std::nullopt, finding.affected}) != 0)
                    continue;
                const Closing& closing = closings_.at({finding.gate->cause.lever, finding.affected});
                for (const std::string& position : closing.leverPositions)
                    if (closing.held.count(position) != 0)
                        finding.gateOpening.push_back(position);
                finding.gatePositions = closing.leverPositions;
            } else if (finding.gate && finding.cause.item != nullptr) {
                const WindowExplorer::Gated moves = explorer.GateMovesOf(finding.gate->cause.lever);
                finding.gateOpening = moves.opening;
                finding.gatePositions = moves.all;
            } else if (const WindowExplorer::Gated* gated = explorer.GateOf(finding.cause.lever);
                       finding.gate && gated) {
                finding.gateOpening = gated->opening;
                finding.gatePositions = gated->all;
            }
            findings.push_back(std::move(finding));
        }
        return findings;
    }

private:
    // The version from which the move changes the control: a grid cell noted in every row goes by the row
    // the move changed.
    static std::optional<FirmwareParts> SinceOf(const Move& move, const StateKey& key)
    {
        for (const auto& [changed, version] : move.sinceFirmware)
            if (changed == key || (changed.row >= 0 && changed.Offer() == key.Offer()))
                return version;
        return std::nullopt;
    }

    // A finding holds from a version on only where each move that changed it does; the latest version.
    void NoteSince(Finding& finding, const std::optional<FirmwareParts>& since)
    {
        if (unbounded_.count(&finding) != 0)
            return;
        if (!since) {
            finding.sinceFirmware.reset();
            unbounded_.insert(&finding);
            return;
        }
        finding.sinceFirmware = std::max(finding.sinceFirmware.value_or(*since), *since);
    }

    using MoveKey = std::pair<Cause, std::optional<CauseAt>>;

    // The positions read, the reference among them, in the order the cause's control lists them.
    std::vector<std::string> PositionsRead(const MoveKey& key)
    {
        const std::vector<std::string>& read = positions_[key];
        std::vector<std::string> positions;
        for (const std::string& position : order_[key])
            if (position == references_[key] || std::find(read.begin(), read.end(), position) != read.end())
                positions.push_back(position);
        return positions;
    }

    // A grid column that differs in one row is noted in every row read, so that its words can name the rows
    // it differs in among those it does not.
    static std::set<StateKey> Noted(const Move& move)
    {
        std::set<StateKey> noted;
        for (const StateKey& key : move.differing) {
            if (key.row < 0) {
                noted.insert(key);
                continue;
            }
            for (auto it = move.after->lower_bound({key.form, key.control, key.column, 0});
                 it != move.after->end() && it->first.Offer() == key.Offer(); ++it)
                if (move.before->count(it->first) != 0)
                    noted.insert(it->first);
        }
        return noted;
    }

    std::size_t context_;
    std::map<std::tuple<Cause, std::optional<CauseAt>, StateKey>, Finding> findings_;
    std::map<MoveKey, std::vector<std::string>> positions_;
    std::map<MoveKey, std::vector<std::string>> order_;
    std::map<MoveKey, std::string> references_;
    std::map<StateKey, std::pair<bool, bool>> base_;
    std::set<const Finding*> unbounded_; // changed by a move at an earlier firmware too
    // A gate closed again after a lever it made available was moved: by the lever and the control closing
    // changed, the lever's positions, and those it held where closing changed the control.
    struct Closing {
        std::vector<std::string> leverPositions;
        std::set<std::string> held;
    };
    std::map<std::pair<StateKey, StateKey>, Closing> closings_;
    std::set<const Finding*> closingFindings_;
};

} // namespace

FinderResult FindConditions(const Byte* image, std::size_t context,
                            const std::map<int, std::set<int>>& topicControls)
{
    static const std::set<int> none;
    FinderResult result;
    for (const ReadableWindow& window : ReadableWindows()) {
        const auto topics = topicControls.find(window.form);
        WindowExplorer explorer(window, image, topics != topicControls.end() ? topics->second : none);
        explorer.ReadFirmwareBounds();
        FindingRecorder recorder(context);
        explorer.Run([&](const Move& move) { recorder.Record(move); });
        std::vector<Finding> found = recorder.Take(explorer);
        result.findings.insert(result.findings.end(), std::make_move_iterator(found.begin()),
                               std::make_move_iterator(found.end()));
        result.windows.push_back(recorder.Moved(window.form));
    }
    return result;
}
