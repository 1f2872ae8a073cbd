#pragma once
// The contexts the help reads the windows in, and what each control offers in each: every model's default
// file at every access level; the firmware versions a window's rules compare with (at each, and just
// before it) and the firmware variants; and, in a window whose own combos decide together what its others
// offer (the New dialog's Product Type and LCD Type), each sequence of choices a person can pick in them.
// Each context changes one thing of a model's default file, so what a choice depends on reads off the
// contexts that offer it. What the settings of the document and the window's own controls change one at
// a time is found by changing them (ConditionFinder.h).

#include "frame/ui/PageTables.h"
#include "image/ModelIdentification.h"

#include <array>
#include <compare>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QComboBox;
class QWidget;

// Choices picked in a window's own gating combos (PageTables::gatingCombos), in their order.
struct WindowPicks {
    int form;
    std::vector<std::string> texts;
};

// The group the help builds the main window's panes for, on their own: the first, as the zone information
// pane selects it (a zone list reads its slot rules only for a group shown).
constexpr int kHelpPaneGroup = 0;

struct HelpContext {
    ModelCode model;
    int accessLevel = 0;
    std::optional<std::array<int, 3>> firmware = {}; // 1.a.b.c in place of the default file's
    std::optional<int> variant = {};                 // a firmware variant in place of the default file's
    std::optional<WindowPicks> picks = {};           // read only in that window, after these picks
    // The file holds 32 groups and channels in use in them, as a document a person has
    // programmed does: what only lists of channels let a person choose shows there.
    bool channelsInGroups = false;

    // The model's default file at the normal access level.
    bool IsBase() const { return accessLevel == 0 && !firmware && !variant && !picks && !channelsInGroups; }
};

// A control that offers choices: a combo (column -1) or a list column of a grid, by the form of the pane
// that holds it.
struct OfferKey {
    int form;
    int control;
    int column = -1;
    auto operator<=>(const OfferKey&) const = default;
};

// What the control offered in one context, and the help group its window was opened for there.
struct ContextOffer {
    std::size_t context;
    int helpGroup;
    std::vector<std::string> choices;
    std::string shown = {}; // a combo's choice as the window opened
};

struct HelpContextOffers {
    std::vector<HelpContext> contexts;
    // The model's default file read as it comes, by model: what a context keeps of it.
    std::map<ModelCode, std::array<int, 3>> baseFirmware;
    // Each model's default file as it comes: what the items of the document hold there.
    std::map<ModelCode, RadioImage> baseImages;
    std::map<OfferKey, std::vector<ContextOffer>> offers;
};

// The default file of each model in the program folder, each window of the page registry that opens to
// be shown and the main window's panes, read in every context; needs a QApplication.
HelpContextOffers ReadOffersInContexts(const std::filesystem::path& programFolder);

// A channel in use in a group's member slot.
struct GroupMember {
    int group;
    int slot;
    int channel;
};

// Puts the members into the image with 32 groups, their channels in use.
void PutGroupMembers(Byte* image, std::span<const GroupMember> members);

// The version just before 1.a.b.c, as the radio counts its parts (two decimal digits each).
std::array<int, 3> VersionBefore(std::array<int, 3> version);
// Stores firmware 1.a.b.c in the image.
void PutFirmwareVersion(Byte* image, std::array<int, 3> version);

// The image of a context: its model's default file with what the context changes.
bool ReadContextImage(const std::filesystem::path& programFolder, const HelpContext& context, Byte* image);

// The combo of that id in any of the window's control panes; null when it has none.
QComboBox* FindCombo(const QWidget& window, int controlId);

// Picks the choices in the window's gating combos as a person would, each by its text; false when one of
// them does not offer its choice.
bool PickInWindow(const QWidget& window, std::span<const int> gatingCombos,
                  const std::vector<std::string>& texts);

// Every sequence of picks a person can make in the window's gating combos, shortest first, opened on a copy
// of the image.
std::vector<std::vector<std::string>> PickSequences(const RegisteredWindow& registered, const Byte* image);

// What the control a context with picks reads: each gating combo after the picks of those before it, the
// window's other controls after all of them.
bool ReadsAfterPicks(std::span<const int> gatingCombos, std::size_t picked, int controlId);

// In a window with gating combos, a combo its picks disable with nothing chosen offers nothing: its list is
// what it last held.
bool OffersNothing(const QComboBox& combo);
