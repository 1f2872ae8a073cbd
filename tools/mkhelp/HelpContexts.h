#pragma once
// The contexts the help reads the windows in, and what each control offers in each: every model's default
// file at every access level; the firmware versions a window's rules compare with (at each, and just
// before it) and the firmware variants; the option units; 1 Group Mode, which the channel and scan rules
// read. Each context changes one thing of a model's
// default file, so what a choice depends on reads off the contexts that offer it.

#include "image/ModelIdentification.h"

#include <array>
#include <compare>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct HelpContext {
    ModelCode model;
    int accessLevel = 0;
    std::optional<std::array<int, 3>> firmware = {}; // 1.a.b.c in place of the default file's
    std::optional<int> variant = {};                 // a firmware variant in place of the default file's
    std::optional<int> optionUnit = {};              // an option unit in place of the default file's
    bool oneGroupMode = false;                       // 1 Group Mode turned on

    // The model's default file at the normal access level.
    bool IsBase() const { return accessLevel == 0 && !firmware && !variant && !optionUnit && !oneGroupMode; }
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
};

struct HelpContextOffers {
    std::vector<HelpContext> contexts;
    // The model's default file read as it comes, by model: what a context keeps of it.
    std::map<ModelCode, std::array<int, 3>> baseFirmware;
    std::map<ModelCode, int> baseOptionUnit;
    std::map<OfferKey, std::vector<ContextOffer>> offers;
};

// The default file of each model in the program folder, each window of the page registry that opens to
// be shown and the main window's panes, read in every context; needs a QApplication.
HelpContextOffers ReadOffersInContexts(const std::filesystem::path& programFolder);

// The image of a context: its model's default file with what the context changes.
bool ReadContextImage(const std::filesystem::path& programFolder, const HelpContext& context, Byte* image);
