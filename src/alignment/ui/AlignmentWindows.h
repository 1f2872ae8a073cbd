#pragma once
// The windows of the alignment run (the menu, the generator question, the page of each page button and the
// steps the pages open), by name and as rows of RD482's page registry.

#include "frame/ui/PageTables.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TableDialog;

// A window of the alignment run: the menu, the generator question, the page of each page button and the
// steps the pages open. A page has the factory that opens it on an image as its button does (on the
// session link the run holds; OK stores into that image).
struct AlignmentWindow {
    std::string name;
    std::function<std::unique_ptr<TableDialog>(std::uint8_t* image)> build;
    PageFactory openOnImage = nullptr;
    // A step whose form goes by the squelch level it measures: the same window as each level opens it
    // (its caption and its form are the level's), so each level's help describes it.
    std::vector<std::function<std::unique_ptr<TableDialog>(std::uint8_t* image)>> eachLevel = {};
    // The menu's restriction table, its rule in words and the question some of its buttons ask.
    const RestrictionEntry* restrictions = nullptr;
    std::vector<RuleGate> (*ruleGates)() = nullptr;
    FieldRefusals (*fieldRefusals)() = nullptr;
};
std::vector<AlignmentWindow> AlignmentWindows();

// The same windows in the rows of RD482's page registry, so the registry checks walk them too. A window's
// tables are the ones it is built from, so its row cannot drift from it; describing them builds each
// window once, which needs the application object.
std::vector<RegisteredWindow> AlignmentRegistry();
