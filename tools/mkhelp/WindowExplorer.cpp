/*
 * Opens a window repeatedly on copies of a radio image, moves its controls, and reports to a
 * visitor what each move changed against a reading taken before it. The base reading comes first,
 * as the later comparisons and the set of movable levers rest on it. Moving every lever then fills
 * shared lists (moves that opened controls, gates closed again, settings set by a move), and the
 * later passes replay those from other starting positions. Image items the window reads but does
 * not write itself are set directly in a copy, after the lever passes have recorded them.
 * ReadableWindows supplies the dialogs and panes, each wrapped in a function that builds the
 * window, hands it to a reader and takes it down again.
 */
#include "tools/mkhelp/WindowExplorer.h"

#include "app/ui/PageTable.h"
#include "app/ui/PaneSetTable.h"
#include "image/ModelIdentification.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "share/ui/HPainBaseDlg.h"
#include "share/ui/QuietPaneHost.h"
#include "tools/mkhelp/HelpContexts.h"

#include <QWidget>

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace {

// An item whose values are more than this many (a channel of a list) decides nothing the help can list.
constexpr std::size_t kMostItemValues = 64;
// A lever of more positions than this (a channel of a list) is moved to its first few and its last only.
constexpr std::size_t kMostLeverPositions = 100;
// Used by both position pickers below. With the last position added, a list of 200 gives 0, 1, 2
// and 199.
constexpr std::size_t kFirstPositionsTried = 3;
// A setting more levers than this set, from a choice a person gave it, is one the window puts back.
constexpr std::size_t kMostSetters = 3;

// The grid rows a reading after the lever's move needs: a cell lever changes its own row.
int GridRowsFor(const Lever& lever)
{
    // Readings of different row counts can still be compared, because Differing goes by the later
    // reading and ignores what that one lacks.
    return lever.kind == LeverKind::Cell ? 1 : kReadGridRows;
}

// The positions of a lever a person is shown moving it to; or, between those, the middle of a long list.
std::vector<std::size_t> PositionsTried(const Lever& lever, bool between = false)
{
    std::vector<std::size_t> tried;
    const std::size_t count = lever.values.size();
    // A list of 101 positions gives 50. A list short enough to be tried whole gives nothing, so
    // the run between positions skips its lever.
    if (between)
        return count > kMostLeverPositions ? std::vector<std::size_t>{count / 2} : tried;
    // A list of 100 is tried whole, one of 101 at 0, 1, 2 and 100. The indexes come out ascending,
    // which the upper_bound in MoveFromElsewhere relies on.
    for (std::size_t value = 0; value < count; ++value)
        if (count <= kMostLeverPositions || value < kFirstPositionsTried || value + 1 == count)
            tried.push_back(value);
    return tried;
}

// Copies as many bytes as a RadioImage holds, so the pointer must lead to at least that many.
// Windows write into the image they are opened on; the copy keeps those writes out of the source.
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
    // findChildren does not return the widget it is called on, so the window's own form has to be
    // added separately.
    if (const auto* self = dynamic_cast<const ControlPane*>(&window))
        forms.insert(self->DialogId());
    for (const QWidget* child : window.findChildren<QWidget*>())
        if (const auto* pane = dynamic_cast<const ControlPane*>(child))
            forms.insert(pane->DialogId());
    return forms;
}

// Tells the move itself from its effects: a change in the lever's own control is not something the
// lever decided. With no lever, as when an item is set in the image, nothing is exempt.
bool IsLeversOwn(const StateKey& key, const Lever* lever)
{
    if (lever == nullptr)
        return false;
    if (key == lever->key)
        return true;
    if (lever->kind == LeverKind::Cell)
        return key.Offer() == lever->key.Offer();
    // A radio lever spans several buttons with a key each, so moving it also changes its sibling
    // buttons. Keys that name a column are left out of this match.
    return lever->kind == LeverKind::Radio && key.column < 0 && key.form == lever->key.form &&
           std::find(lever->radios.begin(), lever->radios.end(), key.control) != lever->radios.end();
}

// The controls a move changed; after a lever's, also the settings it set (an item of the document shows
// in its settings as the document holds it: that is no setting of theirs).
std::vector<StateKey> Differing(const WindowState& before, const WindowState& after, const Lever* lever)
{
    // Walks the later reading, so a control that has vanished from it is not reported. That lets a
    // one-row reading be held against a base reading of more rows.
    std::vector<StateKey> keys;
    for (const auto& [key, state] : after) {
        // A control with no entry in the earlier reading is skipped too. Callers count on this
        // when they look up each returned key in both readings with at().
        const auto was = before.find(key);
        if (!IsLeversOwn(key, lever) && was != before.end() &&
            (was->second.Differs(state) || (lever != nullptr && state.WasSet(was->second))))
            keys.push_back(key);
    }
    return keys;
}

// The bits of the image an item's records hold: byte offset -> mask.
std::map<int, std::uint32_t> BitsOf(const ImageItem& item, const std::set<int>& records)
{
    // Masks are joined with OR, so records that share a byte add up to one mask for it.
    std::map<int, std::uint32_t> bits;
    for (int record : records) {
        if (item.stride == kBitRecords) {
            // Marks the bit counted from either end of the byte, so the match holds whichever way
            // an accessor numbers its bits. Record 10 lands in the byte after the offset with 0x20
            // and 0x04, together 0x24.
            bits[item.offset + record / 8] |= 1u << (7 - record % 8) | 1u << (record % 8);
            continue;
        }
        // The mask is spread with its high byte first: for a length of 2 and a mask of 0x0FFF, the
        // first byte gets 0x0F and the second 0xFF.
        const int first = item.offset + record * item.stride;
        for (int byte = 0; byte < item.length; ++byte)
            bits[first + byte] |= (item.mask >> (8 * (item.length - 1 - byte))) & 0xFF;
    }
    return bits;
}

// Whether the window wrote any bit of the item's records (through an accessor of its own, maybe of another
// shape): the item is then a setting of the window itself, not one made elsewhere.
bool WritesAny(const ItemRecords& written, const ImageItem& item, const std::set<int>& records)
{
    // Both sides are broken down to bytes and masks, since two accessors of the same data may
    // differ in offset, stride and length. Sharing a byte is not enough: masks 0x0F and 0xF0 there
    // do not meet.
    const std::map<int, std::uint32_t> read = BitsOf(item, records);
    for (const auto& [other, otherRecords] : written)
        for (const auto& [byte, mask] : BitsOf(other, otherRecords))
            if (const auto shared = read.find(byte); shared != read.end() && (shared->second & mask) != 0)
                return true;
    return false;
}

// The record a control that only shows its item reads.
std::set<int> StoredRecords(const DocumentItem& item)
{
    // An empty set stands for an item without an indexed getter; StoredIndex then reads it through
    // its plain getter and needs no record.
    return item.binding->getIndexed != nullptr ? std::set<int>{item.binding->index} : std::set<int>{};
}

// Whether a control takes input after a move and did not before.
bool Opened(const WindowState& before, const WindowState& after, const StateKey& key)
{
    // The control must be in both readings. One that turns up only after the move does not count
    // as opened.
    const auto was = before.find(key);
    const auto now = after.find(key);
    return was != before.end() && now != after.end() && !was->second.TakesInput() && now->second.TakesInput();
}

// Whether a move made a control available that was not.
bool OpensControls(const WindowState& before, const WindowState& after)
{
    return std::any_of(after.begin(), after.end(),
                       [&](const auto& entry) { return Opened(before, after, entry.first); });
}

// The positions a move that set a setting is made from again: those of a long list (an output of many
// functions) its first few and its last only.
constexpr std::size_t kMostFromPositions = 8;

// The limit is lower than in PositionsTried because each position returned here costs an opening
// of its own in MoveToSetFrom. Eight positions are all tried, nine only at 0, 1, 2 and 8.
std::vector<std::size_t> FromPositionsTried(const Lever& lever)
{
    std::vector<std::size_t> tried;
    const std::size_t count = lever.values.size();
    for (std::size_t value = 0; value < count; ++value)
        if (count <= kMostFromPositions || value < kFirstPositionsTried || value + 1 == count)
            tried.push_back(value);
    return tried;
}

// The pointer leads into the vector passed in, so it holds only while that vector lives and is not
// changed. Null means the control is not a lever there.
const Lever* FindLever(const std::vector<Lever>& levers, const StateKey& key)
{
    const auto found =
        std::find_if(levers.begin(), levers.end(), [&](const Lever& lever) { return lever.key == key; });
    return found != levers.end() ? &*found : nullptr;
}

// Gives -1 for a text the lever does not list; where two positions share a text, the first one
// wins. Callers must test for -1 before they turn the result into an index.
int PositionOf(const Lever& lever, const std::string& shown)
{
    const auto at = std::find(lever.values.begin(), lever.values.end(), shown);
    return at != lever.values.end() ? static_cast<int>(at - lever.values.begin()) : -1;
}

} // namespace

// Opens nothing yet. The base reading and the window's own forms are there only once Run or
// RunBetween has called OpenBase.
WindowExplorer::WindowExplorer(const ReadableWindow& window, const Byte* image,
                               const std::set<int>& topicGrids)
    : window_(window), image_(image), topicGrids_(topicGrids)
{
}

// Readings are comparable because form and topic grids are the same for each of them; only the
// number of grid rows varies by caller.
WindowState WindowExplorer::Read(const QWidget& window, int gridRows) const
{
    return ReadWindowState(window, window_.form, topicGrids_, gridRows);
}

// The order of the passes matters, as each one lives on what earlier ones left in the members.
// Moving a pass forward would not fail, it would just find its list empty or incomplete.
void WindowExplorer::Run(const std::function<void(const Move&)>& visit)
{
    const std::vector<Lever> levers = OpenBase();
    MoveEveryLever(levers, visit);
    // Works from the closed gates that CloseGate noted while the levers were moved.
    CloseGateAtOtherPositions(visit);
    MoveFromElsewhere(levers, visit);
    // Must follow both places that add to setMoves_: NoteSettingsSet during the lever moves, and
    // MoveFromElsewhere just before.
    MoveToSetFromOtherPositions(visit);
    // Needs the pairs of lever and control collected in changed_, and the items that access_ has
    // seen read in the openings so far.
    SetDisabledFromElsewhere(levers, visit);
    // The items the window's own levers write are its own settings, not another window's.
    for (const auto& [item, records] : SettableItems(access_.read))
        if (ownForms_.count(item->tables->formId) == 0 && !WritesAny(access_.written, item->item, records) &&
            item->values.size() <= kMostItemValues)
            SetEach(*item, records, visit);
    // A control that only shows its item, at each stored value its list lacks.
    for (const DocumentItem& item : DocumentItems())
        if (item.shownOnly && ownForms_.count(item.tables->formId) != 0)
            SetEach(item, StoredRecords(item), visit);
}

// Repeats the lever moves with one middle position for each long list. None of the follow-up
// passes of Run is made here.
void WindowExplorer::RunBetween(const std::function<void(const Move&)>& visit)
{
    between_ = true;
    MoveEveryLever(OpenBase(), visit);
    between_ = false;
}

void WindowExplorer::MoveEveryLever(const std::vector<Lever>& levers,
                                    const std::function<void(const Move&)>& visit)
{
    // These three belong to one run and start empty. gated_ and changed_ are not cleared, so what
    // Run and RunBetween find adds up in them.
    gateMoves_.clear();
    setMoves_.clear();
    closedGates_.clear();
    // The levers a person can already move as the window opens. MoveEach uses the set to tell
    // which levers a gate has newly made available.
    std::set<StateKey> offered;
    for (const Lever& lever : levers)
        offered.insert(lever.key);
    for (const Lever& lever : levers)
        MoveEach(lever, std::nullopt, base_, offered, visit);
}

std::vector<Lever> WindowExplorer::OpenBase()
{
    std::vector<Lever> levers;
    RadioImage copy = CopyOf(image_);
    {
        // Notes the items the window reads and writes while it is open. The item passes of Run
        // later choose what to set from this record.
        ScopedItemAccess recording(copy.data(), access_);
        window_.open(copy.data(), [&](QWidget& window) {
            // The reading comes before LeversOf, which works from it.
            base_ = Read(window, kReadGridRows);
            levers = LeversOf(window, base_);
            ownForms_ = FormsOf(window);
        });
    }
    return levers;
}

// Answers for the lever that was opened: the positions of other levers that made it available, or
// null if it needed none. Meaningful only after a run.
const WindowExplorer::Gated* WindowExplorer::GateOf(const StateKey& lever) const
{
    const auto gated = gated_.find(lever);
    return gated != gated_.end() ? &gated->second : nullptr;
}

// Answers for the lever that does the opening, the other way round from GateOf. The result is
// empty when none of its moves in the latest run made a control available.
WindowExplorer::Gated WindowExplorer::GateMovesOf(const StateKey& gateLever) const
{
    Gated moves;
    for (const GateMove& move : gateMoves_)
        if (move.lever.key == gateLever) {
            moves.opening.push_back(move.lever.values[move.position]);
            moves.all = move.lever.values;
        }
    return moves;
}

void WindowExplorer::OpenAfter(const std::optional<std::pair<Lever, std::size_t>>& gate,
                               const std::function<void(QWidget&, Byte*)>& read)
{
    // A fresh copy for each call, so what one move writes is gone at the next opening. The
    // accesses are recorded here and not in OpenOn, so openings on an image with an item or
    // firmware version put into it do not add to the record.
    RadioImage copy = CopyOf(image_);
    ScopedItemAccess recording(copy.data(), access_);
    OpenOn(copy.data(), gate, read);
}

// If the gate lever cannot be moved to its position, the reader is not called at all. Callers
// therefore start with values that mean no reading, such as -1 for the position in MoveEach or
// false for opened in SetAfter.
void WindowExplorer::OpenOn(Byte* image, const std::optional<std::pair<Lever, std::size_t>>& gate,
                            const std::function<void(QWidget&, Byte*)>& read)
{
    window_.open(image, [&](QWidget& window) {
        if (gate && !MoveLever(window, gate->first, gate->second))
            return;
        read(window, image);
    });
}

// True when the image's firmware reaches at least one version the rules asked about, for only then
// can an older firmware give another answer. With an image at 1.5.0, a question about 1.3.0 counts
// and one about 2.0.0 does not.
bool WindowExplorer::AskedEarlier(const FirmwareAsked& asked) const
{
    return readsFirmware_ && std::any_of(asked.versions.begin(), asked.versions.end(), [&](const auto& v) {
               return CompareFirmwareVersion(image_, v[0], v[1], v[2]) >= 0;
           });
}

WindowExplorer::EarlierReadings
WindowExplorer::ReadEarlier(const FirmwareAsked& asked,
                            const std::function<std::optional<std::set<StateKey>>(Byte*)>& moveOn)
{
    // A version for which the move could not be made gets no entry. That differs from an entry
    // with an empty set, which says the move was made and changed nothing.
    EarlierReadings earlier;
    if (!AskedEarlier(asked))
        return earlier;
    for (const FirmwareParts& version : asked.versions) {
        // The image does not reach this version, so the reading at hand already shows the window
        // without it.
        if (CompareFirmwareVersion(image_, version[0], version[1], version[2]) < 0)
            continue;
        RadioImage image = CopyOf(image_);
        // The version just before the one asked about is enough to turn that one answer round.
        PutFirmwareVersion(image.data(), VersionBefore(version));
        if (std::optional<std::set<StateKey>> changed = moveOn(image.data()))
            earlier.emplace(version, std::move(*changed));
    }
    return earlier;
}

// A control that a move changes now, but not under the firmware just before a version, needs that
// version. With readings for 1.2.0 and 1.5.0, a control missing from both ends up with 1.5.0, one
// missing only from the first with 1.2.0, and one present in both gets no entry.
std::map<StateKey, FirmwareParts> WindowExplorer::SinceFirmware(const std::vector<StateKey>& changed,
                                                                const EarlierReadings& earlier)
{
    // The versions in ascending order: the latest one a control needs stays.
    std::map<StateKey, FirmwareParts> since;
    for (const auto& [version, changedThen] : earlier)
        for (const StateKey& key : changed)
            if (changedThen.count(key) == 0)
                since[key] = version;
    return since;
}

// The reference is what each move is compared with: the base reading for a lever available from
// the start, the reading after the gate's move for one that a gate opened. Called without a gate,
// it ends by calling itself once for each lever newly opened; called with one it does not, so the
// nesting stops at one gate.
void WindowExplorer::MoveEach(const Lever& lever, const std::optional<std::pair<Lever, std::size_t>>& gate,
                              const WindowState& reference, const std::set<StateKey>& offered,
                              const std::function<void(const Move&)>& visit, int gateFrom)
{
    const Cause cause{window_.form, nullptr, lever.key};
    const std::optional<CauseAt> gateAt =
        gate ? std::optional(
                   CauseAt{{window_.form, nullptr, gate->first.key}, gate->first.values[gate->second]})
             : std::nullopt;
    const int gridRows = GridRowsFor(lever);
    // All positions in one window first; a position whose reading differs is read again alone, as a move
    // may leave a trace the next one keeps.
    std::vector<std::size_t> differing;
    // Positions that changed nothing are reported from the shared window alone, with no later
    // reading and no window, which spares an opening for each.
    std::vector<std::size_t> alike;
    int at = -1;
    FirmwareAsked asked;
    {
        // Recording ends with this block, before ReadEarlier walks the collected versions and
        // opens further windows.
        ScopedFirmwareAsked recording(asked);
        OpenAfter(gate, [&](QWidget& window, Byte*) {
            // Taken before the first move, so it is where the lever stands as the window opens.
            // That position is not tried, since going there would be no move.
            at = LeverPosition(lever, window);
            for (std::size_t value : PositionsTried(lever, between_))
                if (static_cast<int>(value) != at && MoveLever(window, lever, value))
                    (Differing(reference, Read(window, gridRows), &lever).empty() ? alike : differing)
                        .push_back(value);
        });
    }
    // Stays empty if the window could not be read or the lever showed none of its values.
    const std::string referencePosition = at >= 0 ? lever.values[static_cast<std::size_t>(at)] : "";
    for (std::size_t value : alike)
        visit({cause,
               lever.values[value],
               &lever.values,
               gateAt,
               referencePosition,
               &reference,
               nullptr,
               nullptr,
               image_,
               {}});
    for (std::size_t value : differing) {
        const EarlierReadings earlier = ReadEarlier(asked, [&](Byte* image) {
            std::optional<std::set<StateKey>> changed;
            OpenOn(image, gate, [&](QWidget& window, Byte*) {
                // The older firmware may already change how the window opens, so this run takes
                // its own reading before the move. Compared with the reference, those differences
                // would be put down to the lever.
                const WindowState from = Read(window, gridRows);
                // Where the lever already stands at the value there is no move to judge, and the
                // missing result keeps SinceFirmware from drawing a conclusion.
                if (LeverPosition(lever, window) == static_cast<int>(value) || !MoveLever(window, lever, value))
                    return;
                const std::vector<StateKey> keys = Differing(from, Read(window, gridRows), &lever);
                changed.emplace(keys.begin(), keys.end());
            });
            return changed;
        });
        OpenAfter(gate, [&](QWidget& window, Byte* image) {
            if (!MoveLever(window, lever, value))
                return;
            const WindowState after = Read(window, gridRows);
            // May come out empty although the shared window showed a difference, when that was a
            // trace of an earlier move. The move is visited all the same.
            std::vector<StateKey> changed = Differing(reference, after, &lever);
            // SetDisabledFromElsewhere later picks from these pairs the levers worth trying on a
            // disabled setting.
            for (const StateKey& key : changed)
                changed_.insert({lever.key, key});
            NoteSettingsSet(window, gate, lever, at, value, reference, after, changed);
            std::map<StateKey, FirmwareParts> since = SinceFirmware(changed, earlier);
            // Readings, window and image are lent for the length of the call; a visitor must copy
            // what it wants to keep.
            visit({cause, lever.values[value], &lever.values, gateAt, referencePosition, &reference, &after,
                   &window, image, changed, since});
            if (gate) {
                // Comes after the visit because it moves the gate lever back in this same window,
                // which alters what the visitor was shown.
                CloseGate({*gate, gateFrom, lever, value, gridRows}, window, image, after, changed, since,
                          visit);
                return;
            }
            // A gate: the levers it makes available are moved after it, once (no gate within a gate).
            if (!OpensControls(reference, after))
                return;
            // Kept even if no new lever came up, since SetEach repeats its items after each of
            // these moves.
            gateMoves_.push_back({lever, value, after});
            for (const Lever& opened : LeversOf(window, after)) {
                if (offered.count(opened.key) != 0)
                    continue;
                Gated& gated = gated_[opened.key];
                // The first position that opens a lever queues it; later ones only add to the list
                // of opening positions. If a gate's positions 1 and 2 both open it, the lever is
                // moved after 1 and both are listed.
                if (gated.opening.empty())
                    gates_.push_back({opened, {lever, value}, at, after});
                gated.opening.push_back(lever.values[value]);
                gated.all = lever.values;
            }
        });
    }
    if (gate)
        return;
    // Taken into a local first, because the calls below receive references to the lever and
    // reading of each run, and these must stay put while the calls last.
    std::vector<GateRun> runs = std::move(gates_);
    gates_.clear();
    for (const GateRun& run : runs)
        MoveEach(run.lever, run.gate, run.after, offered, visit, run.gateFrom);
}

// Puts the gate lever back while the lever it opened stays moved, to see which of that lever's
// effects hold only with the gate open. Example: gate from Off to On, lever to 3 changes a
// control, gate back to Off; if the control changes again, its state depends on both.
void WindowExplorer::CloseGate(const GatedMove& move, QWidget& window, const Byte* image,
                               const WindowState& opened, const std::vector<StateKey>& changed,
                               const std::map<StateKey, FirmwareParts>& since,
                               const std::function<void(const Move&)>& visit)
{
    const Lever& gateLever = move.gate.first;
    // A negative gateFrom means the gate's starting position is unknown, so there is nowhere to
    // put it back. Without any change by the lever there is nothing to undo.
    if (move.gateFrom < 0 || changed.empty() ||
        !MoveLever(window, gateLever, static_cast<std::size_t>(move.gateFrom)))
        return;
    const WindowState closed = Read(window, move.gridRows);
    // Only what the lever's move changed: what the gate alone decides, its own move found.
    std::vector<StateKey> differing;
    std::map<StateKey, FirmwareParts> closedSince;
    for (const StateKey& key : Differing(opened, closed, &gateLever)) {
        // The gate lever's move may also alter the opened lever itself, which is not an effect to
        // report here.
        if (IsLeversOwn(key, &move.lever) || std::find(changed.begin(), changed.end(), key) == changed.end())
            continue;
        differing.push_back(key);
        if (const auto version = since.find(key); version != since.end())
            closedSince.insert(*version);
    }
    if (differing.empty())
        return;
    WindowState closedControls;
    // Holds just the controls that reacted, as the yardstick CloseGateAtOtherPositions compares
    // with.
    for (const StateKey& key : differing)
        closedControls[key] = closed.at(key);
    closedGates_.push_back({move.gate, static_cast<std::size_t>(move.gateFrom), move.lever, move.position,
                            move.gridRows, std::move(closedControls)});
    Move closing =
        ClosingMove({move.gate, static_cast<std::size_t>(move.gateFrom), move.lever, move.position}, opened,
                    closed, window, image, std::move(differing));
    // The versions found for the lever's own move are carried over to the controls that closing
    // affects; no older firmware is tried for the closing itself.
    closing.sinceFirmware = std::move(closedSince);
    visit(closing);
}

// The roles swap: the gate lever becomes the cause, and the lever it had opened becomes the
// condition. The move therefore runs from the gate's open position to gateFrom. The result points
// at both levers' value lists and both readings, which must outlive it.
Move WindowExplorer::ClosingMove(const GateClosed& at, const WindowState& opened, const WindowState& closed,
                                 const QWidget& window, const Byte* image, std::vector<StateKey> keys) const
{
    const Lever& gateLever = at.gate.first;
    return {{window_.form, nullptr, gateLever.key},
            gateLever.values[at.gateFrom],
            &gateLever.values,
            CauseAt{{window_.form, nullptr, at.lever.key}, at.lever.values[at.position]},
            gateLever.values[at.gate.second],
            &opened,
            &closed,
            &window,
            image,
            std::move(keys),
            {},
            &at.lever.values};
}

void WindowExplorer::CloseGateAtOtherPositions(const std::function<void(const Move&)>& visit)
{
    // Starts with the positions CloseGate has already dealt with, and the insert in the loop
    // doubles as the test for a new one. If a lever of four positions was closed at 0, then 1, 2
    // and 3 are left to try.
    std::set<std::tuple<StateKey, StateKey, std::size_t>> closedAt; // gate lever, lever, its position
    for (const ClosedGate& gate : closedGates_)
        closedAt.insert({gate.gate.first.key, gate.lever.key, gate.position});
    for (const ClosedGate& gate : closedGates_) {
        const Lever& gateLever = gate.gate.first;
        for (std::size_t position : PositionsTried(gate.lever)) {
            if (!closedAt.insert({gateLever.key, gate.lever.key, position}).second)
                continue;
            OpenAfter(gate.gate, [&](QWidget& window, Byte* image) {
                // Moved only if it does not already stand there, as the gate may open with the
                // lever at this very position.
                if (LeverPosition(gate.lever, window) != static_cast<int>(position) &&
                    !MoveLever(window, gate.lever, position))
                    return;
                const WindowState opened = Read(window, gate.gridRows);
                if (!MoveLever(window, gateLever, gate.gateFrom))
                    return;
                const WindowState closed = Read(window, gate.gridRows);
                // Collects the controls that end up as they did at the first closing, which shows
                // that the lever's position makes no difference to them.
                std::vector<StateKey> alike;
                for (const auto& [key, state] : gate.closed)
                    if (const auto here = closed.find(key);
                        here != closed.end() && !here->second.Differs(state))
                        alike.push_back(key);
                if (alike.empty())
                    return;
                Move move = ClosingMove({gate.gate, gate.gateFrom, gate.lever, position}, opened, closed,
                                        window, image, std::move(alike));
                // The keys of this move list what agreed with the earlier closing, where other
                // moves list what changed. The flag tells the two apart.
                move.closedAlike = true;
                visit(move);
            });
        }
    }
}

// Remembers each move that set another setting, so that MoveToSetFromOtherPositions can check
// whether the starting position matters. It visits nothing itself.
void WindowExplorer::NoteSettingsSet(const QWidget& window,
                                     const std::optional<std::pair<Lever, std::size_t>>& gate,
                                     const Lever& lever, int from, std::size_t to, const WindowState& before,
                                     const WindowState& after, const std::vector<StateKey>& changed)
{
    if (from < 0)
        return;
    std::optional<std::vector<Lever>> settings; // read once, where the move set any
    for (const StateKey& key : changed) {
        const ControlState& now = after.at(key);
        if (!now.WasSet(before.at(key)))
            continue;
        if (!settings)
            settings = LeversOf(window, after);
        // A setting can be replayed only if it is a lever after the move and still lists the
        // choice it had before; otherwise it could not be put back, and the move is not noted.
        const Lever* setting = FindLever(*settings, key);
        const int settingFrom = setting != nullptr ? PositionOf(*setting, before.at(key).position) : -1;
        if (settingFrom >= 0)
            setMoves_.push_back({gate, lever, static_cast<std::size_t>(from), to, *setting,
                                 static_cast<std::size_t>(settingFrom), now.position});
    }
}

void WindowExplorer::MoveToSetFromOtherPositions(const std::function<void(const Move&)>& visit)
{
    // The same effect may be noted more than once from different starting positions. Gate, lever,
    // target and setting identify it, and the first note is the one replayed.
    std::set<std::tuple<std::optional<std::pair<StateKey, std::size_t>>, StateKey, std::size_t, StateKey>>
        made;
    for (const SetMove& set : setMoves_) {
        const auto gateKey =
            set.gate ? std::optional(std::pair(set.gate->first.key, set.gate->second)) : std::nullopt;
        if (!made.insert({gateKey, set.lever.key, set.to, set.setting.key}).second)
            continue;
        // For a move noted from 0 to 2 on a lever of four positions, this tries 1 to 2 and 3 to 2.
        // Starting at the target would be no move, and the noted start is already known.
        for (std::size_t from : FromPositionsTried(set.lever))
            if (from != set.to && from != set.from)
                MoveToSetFrom(set, from, visit);
    }
}

void WindowExplorer::MoveToSetFrom(const SetMove& set, std::size_t from,
                                   const std::function<void(const Move&)>& visit)
{
    const Lever& lever = set.lever;
    const Lever& setting = set.setting;
    const int gridRows = GridRowsFor(lever);
    OpenAfter(set.gate, [&](QWidget& window, Byte* image) {
        // The lever at `from`, then the setting where it stood before the move that set it. A reading steps
        // each step cell round, which may set the setting again (W/N stepped through N sets TX SPL): it is
        // put back after the reading, and read alone right after the move.
        if (!MoveLever(window, lever, from))
            return;
        WindowState before = Read(window, gridRows);
        // Placing the setting may drag the lever along, so both positions are checked again before
        // the move that counts. If either does not hold, this start proves nothing and is dropped.
        if ((LeverPosition(setting, window) != static_cast<int>(set.settingFrom) &&
             !MoveLever(window, setting, set.settingFrom)) ||
            LeverPosition(lever, window) != static_cast<int>(from) ||
            LeverPosition(setting, window) != static_cast<int>(set.settingFrom) ||
            !MoveLever(window, lever, set.to))
            return;
        const std::string left = ShownPosition(setting, window);
        // The setting went where the noted move had put it, so the start makes no difference and
        // there is nothing to report.
        if (left == set.choice)
            return;
        WindowState after = Read(window, gridRows);
        // The first reading was taken before the setting was placed, and the second may have
        // stepped cells. Both get the positions actually seen around the move.
        before[setting.key].position = setting.values[set.settingFrom];
        after[setting.key].position = left;
        const std::optional<CauseAt> gateAt =
            set.gate ? std::optional(CauseAt{{window_.form, nullptr, set.gate->first.key},
                                             set.gate->first.values[set.gate->second]})
                     : std::nullopt;
        Move moved{{window_.form, nullptr, lever.key},
                   lever.values[set.to],
                   &lever.values,
                   gateAt,
                   lever.values[from],
                   &before,
                   &after,
                   &window,
                   image,
                   {setting.key}};
        moved.leftSetting = true;
        visit(moved);
    });
}

// Finds moves that the base reading cannot show: a lever that sets a setting to the choice it
// already has changes nothing visible. So the setting is first moved away from its opening choice.
void WindowExplorer::MoveFromElsewhere(const std::vector<Lever>& levers,
                                       const std::function<void(const Move&)>& visit)
{
    // A lever's move from one position to another.
    struct Step {
        const Lever* lever;
        std::size_t from;
        std::size_t to;
    };
    for (const Lever& setting : levers) {
        if (setting.kind == LeverKind::Radio)
            continue;
        // The setting at its next choice, then each other lever moved round all its positions back to where
        // it stood, in that one window; a move that shows the setting elsewhere is read again alone.
        std::size_t elsewhere = 0;
        std::vector<Step> settingSteps;
        OpenAfter(std::nullopt, [&](QWidget& window, Byte*) {
            const int at = LeverPosition(setting, window);
            // The next choice, wrapping at the end: from 3 of four choices it goes to 0. The max
            // only keeps the sum in range when no position was found, and the line after gives up
            // in that case.
            elsewhere = (static_cast<std::size_t>(std::max(at, 0)) + 1) % setting.values.size();
            if (at < 0 || !MoveLever(window, setting, elsewhere))
                return;
            for (const Lever& lever : levers) {
                const int leverAt = LeverPosition(lever, window);
                if (lever.key == setting.key || leverAt < 0)
                    continue;
                std::vector<std::size_t> round = PositionsTried(lever);
                // Starts the round just behind the current position. At 1, the positions 0, 1, 2,
                // 3 become 2, 3, 0, 1, so the lever ends where it stood before the next one is
                // moved.
                std::rotate(round.begin(), std::upper_bound(round.begin(), round.end(), leverAt),
                            round.end());
                for (std::size_t value : round) {
                    // Read afresh at each step, because a move may have failed and putting the
                    // setting back may have shifted the lever.
                    const int from = LeverPosition(lever, window);
                    if (from < 0 || !MoveLever(window, lever, value))
                        continue;
                    if (ShownPosition(setting, window) != setting.values[elsewhere]) {
                        settingSteps.push_back({&lever, static_cast<std::size_t>(from), value});
                        // Puts the setting back away from home, so the next step is judged from
                        // the same start.
                        MoveLever(window, setting, elsewhere);
                    }
                }
            }
        });
        // A step read again alone, visited where it set the setting.
        const auto readAlone = [&](const Step& step, bool visiting) {
            bool set = false;
            OpenAfter(std::nullopt, [&](QWidget& window, Byte* image) {
                // The lever where it stood, then the setting elsewhere (which may move the lever back).
                if ((LeverPosition(*step.lever, window) != static_cast<int>(step.from) &&
                     !MoveLever(window, *step.lever, step.from)) ||
                    !MoveLever(window, setting, elsewhere))
                    return;
                // Without visiting, this only confirms the step. The visits have to wait until all
                // setters are counted, since too many of them drop the setting altogether.
                set = StepSets(window, image, *step.lever, step.to, setting.key, visiting ? &visit : nullptr);
                // No gate is stored, as these windows are opened without one.
                if (set && visiting)
                    setMoves_.push_back({std::nullopt, *step.lever, step.from, step.to, setting, elsewhere,
                                         ShownPosition(setting, window)});
            });
            return set;
        };
        std::vector<Step> setBy;
        std::set<StateKey> setters;
        for (const Step& step : settingSteps)
            if (readAlone(step, false)) {
                setBy.push_back(step);
                setters.insert(step.lever->key);
            }
        // Put back by whatever else moves, the setting stood where the window does not keep it: that is no
        // rule of any one lever.
        if (setters.size() > kMostSetters)
            continue;
        for (const Step& step : setBy)
            readAlone(step, true);
    }
}

namespace {

// Turns a pointer that may be null into the optional that OpenOn takes; none means the window is
// read just as it opens.
std::optional<std::pair<Lever, std::size_t>> GateLeverMove(const Lever* lever, std::size_t position)
{
    return lever != nullptr ? std::optional(std::pair(*lever, position)) : std::nullopt;
}

} // namespace

// Each call builds a new image with the value written into all the item's records, so the openings
// for different values do not affect one another.
RadioImage WindowExplorer::ItemValue::On(const Byte* image) const
{
    RadioImage copy = CopyOf(image);
    item.Set(copy.data(), item.values[value], records);
    return copy;
}

namespace {

// The index of the item's value in the image among its values; -1 for a value it does not list.
int StoredIndex(const DocumentItem& item, const std::set<int>& records, const Byte* image)
{
    // An item needs at least one of the two getters. With the indexed one, the lowest record
    // speaks for all of them, or record 0 if none is named.
    const int stored = item.binding->get != nullptr
                           ? item.binding->get(image)
                           : item.binding->getIndexed(image, records.empty() ? 0 : *records.begin());
    const auto at = std::find(item.values.begin(), item.values.end(), stored);
    return at != item.values.end() ? static_cast<int>(at - item.values.begin()) : -1;
}

} // namespace

void WindowExplorer::SetEach(const DocumentItem& item, const std::set<int>& records,
                             const std::function<void(const Move&)>& visit)
{
    const int at = StoredIndex(item, records, image_);
    const std::string reference = at >= 0 ? item.texts[static_cast<std::size_t>(at)] : "";
    // As the window opens, then after each gate: what the item decides of the controls a gate makes
    // available (the power-on password's keys by the keypad) shows only there.
    std::vector<const GateMove*> gates{nullptr};
    // The pointers lead into gateMoves_, so nothing called from the loop below may add to that
    // list.
    for (const GateMove& move : gateMoves_)
        gates.push_back(&move);
    // Texts are compared rather than values, so a value that reads the same as the stored one is
    // passed over. An item that is only shown skips the values its list already offers.
    for (const GateMove* gate : gates)
        for (std::size_t value = 0; value < item.values.size(); ++value)
            if (item.texts[value] != reference && !(item.shownOnly && item.Listed(item.values[value])))
                SetAfter({item, value, records, reference}, gate, visit);
}

// Expects the window to be arranged already, with the lever at its start and the setting away from
// home. It answers whether the lever's step set the setting; a null visitor makes it a plain
// question, and a step to the present position counts as no.
bool WindowExplorer::StepSets(QWidget& window, Byte* image, const Lever& lever, std::size_t to,
                              const StateKey& setting, const std::function<void(const Move&)>* visit)
{
    const int at = LeverPosition(lever, window);
    if (at < 0 || at == static_cast<int>(to))
        return false;
    const int gridRows = GridRowsFor(lever);
    const WindowState before = Read(window, gridRows);
    if (!MoveLever(window, lever, to))
        return false;
    const WindowState after = Read(window, gridRows);
    const auto was = before.find(setting);
    const auto now = after.find(setting);
    const bool set = was != before.end() && now != after.end() && now->second.WasSet(was->second);
    if (set && visit != nullptr)
        (*visit)({{window_.form, nullptr, lever.key},
                  lever.values[to],
                  &lever.values,
                  std::nullopt,
                  lever.values[static_cast<std::size_t>(at)],
                  &before,
                  &after,
                  &window,
                  image,
                  {setting},
                  {},
                  nullptr,
                  true});
    return set;
}

// Covers settings that are no levers as the window opens, so they cannot be moved away by hand as
// in MoveFromElsewhere. They are brought elsewhere by storing another value in the image, or by a
// first move of the lever itself.
void WindowExplorer::SetDisabledFromElsewhere(const std::vector<Lever>& levers,
                                              const std::function<void(const Move&)>& visit)
{
    std::set<StateKey> moved;
    for (const Lever& lever : levers)
        moved.insert(lever.key);
    for (const auto& [item, records] : SettableItems(access_.read)) {
        const StateKey setting{item->tables->formId, item->binding->controlId};
        // Leaves the window's own settings that show in the base reading but are no levers. With
        // fewer than two values there is no elsewhere to put them.
        if (ownForms_.count(setting.form) == 0 || moved.count(setting) != 0 || base_.count(setting) == 0 ||
            item->values.size() < 2 || item->values.size() > kMostItemValues)
            continue;
        const int at = StoredIndex(*item, records, image_);
        // The value after the stored one, wrapping: of three values, index 2 goes to 0. A stored
        // value that is not listed gives -1 and so also ends at 0.
        const ItemValue placed{*item, static_cast<std::size_t>(at + 1) % item->values.size(), records, ""};
        for (const Lever& lever : levers)
            if (changed_.count({lever.key, setting}) != 0) {
                MoveWhileElsewhere(lever, setting, &placed, visit);
                MoveWhileElsewhere(lever, setting, nullptr, visit);
            }
    }
}

void WindowExplorer::MoveWhileElsewhere(const Lever& lever, const StateKey& setting, const ItemValue* placed,
                                        const std::function<void(const Move&)>& visit)
{
    const auto base = base_.find(lever.key);
    if (base == base_.end())
        return;
    // The lever's position at opening, found by its text in the base reading. Without it neither
    // leg of the steps below could be set up.
    const auto home = std::find(lever.values.begin(), lever.values.end(), base->second.position);
    if (home == lever.values.end())
        return;
    const std::size_t homePosition = static_cast<std::size_t>(home - lever.values.begin());
    // The lever moved from where the window opens to `from`, then to `to`: whether that set the setting.
    const auto step = [&](std::size_t from, std::size_t to, bool visiting) {
        bool set = false;
        RadioImage image = placed != nullptr ? placed->On(image_) : CopyOf(image_);
        OpenOn(image.data(), std::nullopt, [&](QWidget& window, Byte* shown) {
            // Checks where the lever really stands, since the value placed in the image may make
            // the window open with it elsewhere.
            if ((from != homePosition && !MoveLever(window, lever, from)) ||
                LeverPosition(lever, window) != static_cast<int>(from))
                return;
            set = StepSets(window, shown, lever, to, setting, visiting ? &visit : nullptr);
        });
        return set;
    };
    const std::vector<std::size_t> tried = PositionsTried(lever);
    // With a placed value, each position is tried from home and back again. Without one, a first
    // move has to set the setting; with home at 0 and three positions, if 0 to 1 does so, then 1
    // to 0 and 1 to 2 are visited.
    for (std::size_t position : tried) {
        if (position == homePosition)
            continue;
        if (placed != nullptr) {
            step(homePosition, position, true);
            step(position, homePosition, true);
        } else if (step(homePosition, position, false)) {
            for (std::size_t to : tried)
                if (to != position)
                    step(position, to, true);
        }
    }
}

// After a gate, keeps only the controls that the gate opened, that still take input and whose
// choices the item altered. Everything else an item decides is left to the pass without a gate.
std::vector<StateKey> WindowExplorer::ItemChanges(const GateMove* gate, const WindowState& from,
                                                  const WindowState& after) const
{
    std::vector<StateKey> differing = Differing(from, after, nullptr);
    if (gate != nullptr)
        std::erase_if(differing, [&](const StateKey& key) {
            const ControlState& now = after.at(key);
            return !Opened(base_, gate->after, key) || !now.TakesInput() || now.choices == from.at(key).choices;
        });
    return differing;
}

void WindowExplorer::SetAfter(const ItemValue& setting, const GateMove* gate,
                              const std::function<void(const Move&)>& visit)
{
    const Cause cause{window_.form, &setting.item, {}};
    const std::vector<std::string>& texts = setting.item.texts;
    const std::string& position = texts[setting.value];
    // The reading after the gate's move was stored by MoveEach, so no further opening is needed to
    // learn the state before.
    const WindowState& before = gate != nullptr ? gate->after : base_;
    const auto gateMove = gate != nullptr ? GateLeverMove(&gate->lever, gate->position) : std::nullopt;
    const std::optional<CauseAt> gateAt =
        gate != nullptr
            ? std::optional(CauseAt{{window_.form, nullptr, gate->lever.key}, gate->lever.values[gate->position]})
            : std::nullopt;
    const auto visitAfter = [&](QWidget& window, Byte* image, const WindowState& after,
                                std::vector<StateKey> changed, const EarlierReadings& earlier) {
        std::map<StateKey, FirmwareParts> since = SinceFirmware(changed, earlier);
        visit({cause, position, &texts, gateAt, setting.reference, &before, &after, &window, image,
               std::move(changed), std::move(since)});
    };
    // Read once; where the move changes a control and the rules asked an earlier firmware, read again there
    // first, then once more to visit.
    bool opened = false;
    bool readAgain = false;
    FirmwareAsked asked;
    {
        RadioImage image = setting.On(image_);
        ScopedFirmwareAsked recording(asked);
        // The usual case ends inside this one opening: a value that changes nothing is visited
        // without a later reading, and a change that asked no earlier firmware is visited at once
        // in the open window.
        OpenOn(image.data(), gateMove, [&](QWidget& window, Byte* shown) {
            opened = true;
            const WindowState after = Read(window, kReadGridRows);
            std::vector<StateKey> changed = ItemChanges(gate, before, after);
            if (changed.empty())
                visit({cause, position, &texts, gateAt, setting.reference, &before, nullptr, nullptr, shown, {}});
            else if (!(readAgain = AskedEarlier(asked)))
                visitAfter(window, shown, after, std::move(changed), {});
        });
    }
    // Ends here if the gate could not be moved or the visit has already taken place; going on
    // would visit the same value twice.
    if (!opened || !readAgain)
        return;
    const EarlierReadings earlier = ReadItemEarlier(setting, gate, asked);
    RadioImage image = setting.On(image_);
    OpenOn(image.data(), gateMove, [&](QWidget& window, Byte* shown) {
        const WindowState after = Read(window, kReadGridRows);
        visitAfter(window, shown, after, ItemChanges(gate, before, after), earlier);
    });
}

// Opens twice for each version, first without the item's value and then with it, both under the
// older firmware. The difference is then the item's doing and not the firmware's.
WindowExplorer::EarlierReadings WindowExplorer::ReadItemEarlier(const ItemValue& setting, const GateMove* gate,
                                                                const FirmwareAsked& asked)
{
    const auto gateMove = gate != nullptr ? GateLeverMove(&gate->lever, gate->position) : std::nullopt;
    return ReadEarlier(asked, [&](Byte* image) {
        std::optional<WindowState> from;
        OpenOn(image, gateMove, [&](QWidget& window, Byte*) { from = Read(window, kReadGridRows); });
        std::optional<std::set<StateKey>> changed;
        RadioImage set = setting.On(image);
        OpenOn(set.data(), gateMove, [&](QWidget& window, Byte*) {
            if (!from)
                return;
            const std::vector<StateKey> keys = ItemChanges(gate, *from, Read(window, kReadGridRows));
            changed.emplace(keys.begin(), keys.end());
        });
        return changed;
    });
}

std::vector<ReadableWindow> ReadableWindows()
{
    std::vector<ReadableWindow> windows;
    // Static because the functions returned below refer to its entries, and they are called long
    // after this function has ended.
    static const std::vector<RegisteredWindow> registry = PageRegistry();
    for (const RegisteredWindow& registered : registry) {
        if (registered.openToShow == nullptr)
            continue;
        windows.push_back({registered.tables->formId, registered.tables->name,
                           [&registered](Byte* image, const std::function<void(QWidget&)>& read) {
                               std::unique_ptr<TableDialog> window = registered.openToShow(image, nullptr);
                               // Must be in place before DoModal: the reading happens inside the
                               // modal run, when the responder is asked, and its Cancel then ends
                               // the run.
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
            // The factory is tested first, so a slot without one does not mark its template as
            // seen and hide a later slot that has one. A template used in several sets is listed
            // once.
            if (slot.factory == nullptr || !seen.insert(slot.templateId).second)
                continue;
            windows.push_back(
                {slot.templateId, "pane", [slot](Byte* image, const std::function<void(QWidget&)>& read) {
                     // Declared before the pane so that it is destroyed after it, as the pane is
                     // built on this host. The slot is captured by value and does not depend on
                     // the loop.
                     QuietPaneHost host(kHelpPaneGroup);
                     std::unique_ptr<HPainBaseDlg> pane =
                         slot.factory(PaneContext{image, host, kHelpPaneGroup});
                     pane->Create(slot.templateId, nullptr);
                     read(*pane);
                     TakeUnansweredModalRuns();
                 }});
        }
    return windows;
}
