#pragma once
// The conditions the finder found (ConditionFinder.h), in the help's words, by the control or grid column
// they concern: when it is disabled or hidden, what it offers besides or withholds, each under the setting
// that brings it ("while Decode LED Mode is Light, Flash(S) or User"); and on the page of each setting,
// what it changes. A condition that holds only on some radios names them; one that holds only in some rows
// of a grid names the rows.

#include "tools/mkhelp/ConditionFinder.h"
#include "tools/mkhelp/ShownWindows.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// What a control offers at each value of a setting: an item of the document a model's file holds (Display
// Type, Keypad, Max Group), or a lever of the window that opens where the model's file puts it (File
// Convert's New Model Product Type). A choice that differs between models follows the setting, not the
// model, where the setting's value in each model's file says which models offer it.
struct SettingOffers {
    const DocumentItem* item;       // null for a lever
    OfferKey lever;                 // the lever's control, where `item` is null
    std::string name;               // as the pages call the setting: "Display Type (Hardware)"
    std::vector<std::string> known; // the values the control was read at, in the setting's order
    std::map<std::string, std::set<std::string>> offering; // by choice: the values that offer it
    // Read on each model's own file: the values read, and by choice the values that offer it there. A
    // choice the setting decides on some models only (the portables' CH Position follows the display
    // type; the mobiles never offer it) is explained model by model.
    std::map<ModelCode, std::set<std::string>> knownOn = {};
    std::map<std::string, std::map<ModelCode, std::set<std::string>>> offeringOn = {};
    // The models on whose own file the window never read the item: it changes nothing of the control there
    // (a mobile's key lists never read the keypad).
    std::set<ModelCode> unreadOn = {};
    // By choice, where the access level decides it beside the setting (File Convert's DTMF Key, a head's
    // keypad only in Engineer and Manufacture Mode): the levels it is offered at, at the values `offering`
    // names there. A choice not listed follows the setting at every level.
    std::map<std::string, std::set<int>> levelsOffering = {};
};

struct FoundLines {
    std::vector<std::string> disabled; // "while Scan Type is Vote"
    std::vector<std::string> hidden;
    std::vector<std::string> offered; // "Also offered while X is a: c, d", "Not offered while X is b: e"
    std::vector<std::string> set;     // "when Spr imp is set to clear: clear"
    std::vector<std::string> changes; // on a setting: "Decode LED Color: its choices"
    std::vector<SettingOffers> settingOffers;
};

struct FoundConditionIndex {
    std::map<OfferKey, FoundLines> controls; // by control or grid column
    // By grid part (a kind of column of every group): the grid's form and control, the part's topic group
    // in `column`.
    std::map<OfferKey, FoundLines> parts;
};

// The words of every finding; the windows name the settings and controls.
FoundConditionIndex WordFindings(const FinderResult& found, const std::vector<HelpContext>& contexts,
                                 const HelpWindowIndex& windows);

// What a page calls a setting in its conditions: a field of the window by its label, a cell of the same
// row as the row's ("the row's Call Type"), an item set in another window with that window ("Max Group
// (Hardware)").
std::string CauseName(const HelpWindowIndex& windows, const Cause& cause);

// A position that shows a number, with its unit: "12", "0.5 min".
struct ShownNumber {
    double value;
    std::string unit;
};
std::optional<ShownNumber> NumberOf(const std::string& text);
// A number as a page writes it, and with its unit as a position shows it: "80 sec".
std::string NumberText(double value);
std::string NumberText(const ShownNumber& number);

// "while X is a, b or c": the positions of a setting among all it has, in the fewest words: a run of
// numbers from the first or to the last, the few it is not, or the list.
std::string PositionWords(const std::vector<std::string>& positions, const std::vector<std::string>& all);
