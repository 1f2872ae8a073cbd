#pragma once
// Every move a person can make of one setting of a window, made on the window as it opens in a context (a
// model's default file at an access level), and what each move changes of its other controls. A move is a
// lever of the window moved to one of its positions the way a person moves it (WindowStates.h), or an
// item of the document it reads that another window sets given one of that window's values
// (DocumentItems.h), the window then opened anew. A position that enables or shows levers the window did
// not offer as it opened is a gate: those levers are moved too, after the gate's move.
//
// The help's finder records what the moves change (ConditionFinder.h); the help sweep checks the pages
// against them.

#include "image/FirmwareAsked.h"
#include "tools/mkhelp/DocumentItems.h"
#include "tools/mkhelp/WindowStates.h"

#include <array>
#include <compare>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QWidget;

// Firmware 1.a.b.c as {a, b, c}.
using FirmwareParts = std::array<int, 3>;

// What a person sets: a lever of the window read, or an item of the document set in another window.
struct Cause {
    int window;                         // the form of the window or pane read
    const DocumentItem* item = nullptr; // an item set elsewhere; null for a lever of the window
    StateKey lever = {};                // the lever's control (a grid cell's on the first data row)
    auto operator<=>(const Cause&) const = default;
};

// A cause at a position, by the text the position shows.
struct CauseAt {
    Cause cause;
    std::string position;
    auto operator<=>(const CauseAt&) const = default;
};

// A window or pane as a sweep reads it: opened on an image it may change, read while it runs, and closed.
struct ReadableWindow {
    int form;
    const char* name;
    std::function<void(Byte* image, const std::function<void(QWidget&)>& read)> open;
};

// The page registry's windows that open to be shown, and the main window's panes (each template once).
std::vector<ReadableWindow> ReadableWindows();

// One move, as read.
struct Move {
    Cause cause;
    std::string position;
    const std::vector<std::string>* positions; // all the cause's, in the order its control lists them
    std::optional<CauseAt> gate;               // made first: it made the lever available
    std::string reference;     // the cause's position before the move ("" where it showed none)
    const WindowState* before; // the window before the move (after the gate)
    // The window after the move; null where the move changed nothing a person sees (then it is not open).
    const WindowState* after;
    const QWidget* window; // open while the move is visited, where `after` is given
    const Byte* image;     // the image the window stands on then
    // The controls whose state differs, or that the lever's move set to another choice (ControlState::
    // WasSet), the moved lever's own (a cell lever's column, a radio group's buttons) aside.
    std::vector<StateKey> differing;
    // Of those, the ones the move changes only with firmware at or after a version the window's rules
    // compare the radio's with: each with the latest such version (where the explorer reads them).
    std::map<StateKey, FirmwareParts> sinceFirmware = {};
    // Where the move closes a gate again after a lever it made available was moved (`gate` is then that
    // lever's move): all the lever's positions. Null for any other move.
    const std::vector<std::string>* closesAfter = nullptr;
    // The setting the move changed stood elsewhere first (moved or stored there): what the move set it to is
    // all the move says of it.
    bool setsFromElsewhere = false;
    // The move, made from `reference` (another position than the window opened at) to a position whose move
    // from there set the setting (`differing`'s one), left the setting where it stood.
    bool leftSetting = false;
    // A gate closed again at another position of the lever than the one `closesAfter`'s move closed it at
    // (`gate`'s): the controls in `differing` stand there as they stood there.
    bool closedAlike = false;
};

class WindowExplorer {
public:
    WindowExplorer(const ReadableWindow& window, const Byte* image, const std::set<int>& topicGrids);

    // Reads each move that changes a control again with the firmware just before each version the
    // window's rules compared the radio's with, and notes what the move changes only from that version on
    // (Move::sinceFirmware).
    void ReadFirmwareBounds() { readsFirmware_ = true; }

    // Makes every move and visits each, its window open where it changed anything. A lever of a long list
    // (a channel of a list) is moved to its first few positions and its last only.
    void Run(const std::function<void(const Move&)>& visit);
    // Moves each lever of a long list to the middle of its list, between the positions Run tries: what a
    // page states of such a lever holds there too.
    void RunBetween(const std::function<void(const Move&)>& visit);

    // The gate's positions that make a lever available, and all the gate's positions; none for a lever
    // the window offered as it opened.
    struct Gated {
        std::vector<std::string> opening;
        std::vector<std::string> all;
    };
    const Gated* GateOf(const StateKey& lever) const;
    // The positions of a gate's lever that made levers available, and all its positions.
    Gated GateMovesOf(const StateKey& gateLever) const;

private:
    // A move that made levers available, and the window after it.
    struct GateMove {
        Lever lever;
        std::size_t position;
        WindowState after;
    };
    // A lever a gate made available, moved after the gate's move.
    struct GateRun {
        Lever lever;
        std::pair<Lever, std::size_t> gate;
        int gateFrom; // the gate's position as the window opened; -1 where it showed none
        WindowState after;
    };
    // A lever's move after a gate's.
    struct GatedMove {
        const std::pair<Lever, std::size_t>& gate;
        int gateFrom;
        const Lever& lever;
        std::size_t position;
        int gridRows;
    };
    WindowState Read(const QWidget& window, int gridRows) const;
    // Reads the window as it opens; its levers.
    std::vector<Lever> OpenBase();
    void MoveEveryLever(const std::vector<Lever>& levers, const std::function<void(const Move&)>& visit);
    // Opens the window on a copy of the image, the gate's lever moved first where one is given, noting
    // the items its rules read and write.
    void OpenAfter(const std::optional<std::pair<Lever, std::size_t>>& gate,
                   const std::function<void(QWidget&, Byte*)>& read);
    // Opens the window on the image itself, the gate's lever moved first where one is given.
    void OpenOn(Byte* image, const std::optional<std::pair<Lever, std::size_t>>& gate,
                const std::function<void(QWidget&, Byte*)>& read);
    // What a move changes with an earlier firmware: the controls, by the version it was read before.
    using EarlierReadings = std::map<FirmwareParts, std::set<StateKey>>;
    // Whether the rules asked a version at or before the image's firmware (where firmware bounds are read).
    bool AskedEarlier(const FirmwareAsked& asked) const;
    // The move made again by `moveOn` on the image with the firmware just before each such version; a
    // version where the move cannot be made (a person cannot make it there) is left out.
    EarlierReadings ReadEarlier(const FirmwareAsked& asked,
                                const std::function<std::optional<std::set<StateKey>>(Byte*)>& moveOn);
    // Of the controls a move changed, those it changes only from a version on: each with the latest.
    static std::map<StateKey, FirmwareParts> SinceFirmware(const std::vector<StateKey>& changed,
                                                           const EarlierReadings& earlier);
    void MoveEach(const Lever& lever, const std::optional<std::pair<Lever, std::size_t>>& gate,
                  const WindowState& reference, const std::set<StateKey>& offered,
                  const std::function<void(const Move&)>& visit, int gateFrom = -1);
    // After a gated lever's move that changed other controls, the gate moved back to where it stood as the
    // window opened: what closing it changes of those controls while the lever holds its position (Decode
    // LED Color, chosen by Decode LED Mode, disabled again with Phone Interconnect).
    void CloseGate(const GatedMove& move, QWidget& window, const Byte* image, const WindowState& opened,
                   const std::vector<StateKey>& changed, const std::map<StateKey, FirmwareParts>& since,
                   const std::function<void(const Move&)>& visit);
    // Where closing a gate changed controls, the gate is closed again at each other position of the lever:
    // a control that stands there as it stood where closing changed it holds so whatever the lever holds
    // (Decode LED Color disabled with Phone Interconnect Disable at every Decode LED Mode), visited as
    // Move::closedAlike.
    void CloseGateAtOtherPositions(const std::function<void(const Move&)>& visit);
    // A gate closed (moved back to `gateFrom` from `gate`'s position) while the lever stood at `position`.
    struct GateClosed {
        const std::pair<Lever, std::size_t>& gate;
        std::size_t gateFrom;
        const Lever& lever;
        std::size_t position;
    };
    // The move that closed it, as visited: what it changed of `keys`.
    Move ClosingMove(const GateClosed& at, const WindowState& opened, const WindowState& closed,
                     const QWidget& window, const Byte* image, std::vector<StateKey> keys) const;
    // A setting another one sets shows only where it stood elsewhere first (Spr imp turning C/D Comp off,
    // an output resetting its port's input): each setting is moved to its next choice first, then every
    // other lever, and a move that set the setting to another choice is visited.
    void MoveFromElsewhere(const std::vector<Lever>& levers, const std::function<void(const Move&)>& visit);
    // A move that set another setting (from where the window opens, or from elsewhere), made again from
    // each other position with the setting put back first: where it leaves the setting there, the setting
    // follows the move only from some positions (W/N setting TX SPL to Upper only as it leaves N), visited
    // as Move::leftSetting.
    void MoveToSetFromOtherPositions(const std::function<void(const Move&)>& visit);
    struct SetMove;
    void MoveToSetFrom(const SetMove& set, std::size_t from, const std::function<void(const Move&)>& visit);
    // Notes each setting the lever's move from `from` set to another choice (SetMove).
    void NoteSettingsSet(const QWidget& window, const std::optional<std::pair<Lever, std::size_t>>& gate,
                         const Lever& lever, int from, std::size_t to, const WindowState& before,
                         const WindowState& after, const std::vector<StateKey>& changed);
    // A setting a person cannot move as the window opens (disabled there) that a lever forces to what the
    // document holds already (the Option Unit forcing Encryption Path Select to Internal): each lever that
    // changed the setting is moved while the setting stands elsewhere (MoveWhileElsewhere).
    void SetDisabledFromElsewhere(const std::vector<Lever>& levers,
                                  const std::function<void(const Move&)>& visit);
    // Reads the window at each other value of the item, as it opens and after each gate.
    void SetEach(const DocumentItem& item, const std::set<int>& records,
                 const std::function<void(const Move&)>& visit);
    // The item at one value, read after the gate (as the window opens where there is none).
    struct ItemValue {
        const DocumentItem& item;
        std::size_t value;
        const std::set<int>& records;
        std::string reference; // the item's value in the image read
        // The image with the item's value, from `image` (the explorer's where none is given).
        RadioImage On(const Byte* image) const;
    };
    // The lever moved on to `to` in the open window: whether that set the setting to another choice; the
    // move visited where it did, when a visit is given.
    bool StepSets(QWidget& window, Byte* image, const Lever& lever, std::size_t to, const StateKey& setting,
                  const std::function<void(const Move&)>* visit);
    // Each move of the lever that sets the setting where it stood elsewhere: with its item stored at
    // `placed`, from where the window opens to each position and back; with none, from each position whose
    // move set it to every other position (OPB-15 setting External, then OPV-8 setting Internal).
    void MoveWhileElsewhere(const Lever& lever, const StateKey& setting, const ItemValue* placed,
                            const std::function<void(const Move&)>& visit);
    void SetAfter(const ItemValue& setting, const GateMove* gate, const std::function<void(const Move&)>& visit);
    // What the item's value changes against the window as it stood without it. After a gate, what the item
    // decides of the lists the gate made available: the choices of those that still take input.
    std::vector<StateKey> ItemChanges(const GateMove* gate, const WindowState& from,
                                      const WindowState& after) const;
    // Where the rules asked an earlier firmware: the item's value set again with the firmware before each
    // version asked, and what it changed there.
    EarlierReadings ReadItemEarlier(const ItemValue& setting, const GateMove* gate, const FirmwareAsked& asked);

    const ReadableWindow& window_;
    const Byte* image_;
    const std::set<int>& topicGrids_;
    ItemAccess access_;
    WindowState base_;
    std::set<int> ownForms_;
    std::vector<GateRun> gates_;
    std::vector<GateMove> gateMoves_;
    std::map<StateKey, Gated> gated_;
    std::set<std::pair<StateKey, StateKey>> changed_; // (lever, control) the base moves changed
    // A move that set another setting to another choice: from where the window opened (after its gate), or
    // from elsewhere (MoveFromElsewhere).
    struct SetMove {
        std::optional<std::pair<Lever, std::size_t>> gate;
        Lever lever;
        std::size_t from;
        std::size_t to;
        Lever setting;
        std::size_t settingFrom;
        std::string choice; // what the move set it to
    };
    std::vector<SetMove> setMoves_;
    // A gate closed again after a gated lever's move: the move, and how the controls closing changed stood.
    struct ClosedGate {
        std::pair<Lever, std::size_t> gate;
        std::size_t gateFrom;
        Lever lever;
        std::size_t position;
        int gridRows;
        WindowState closed; // of the controls closing changed
    };
    std::vector<ClosedGate> closedGates_;
    bool between_ = false;                            // moving long lists between the positions Run tries
    bool readsFirmware_ = false;
};
