/*
 * Lists the windows of the alignment run as a name with a builder, and describes the same windows
 * as rows for the page registry. AlignmentWindows joins a hand-written list of the menu and the
 * step windows with one entry per row of the page table. AlignmentRegistry builds each window once
 * on a scratch image, reads the form and the controls off the built dialog and keeps the result
 * until the program ends. The rows it returns point into that store, so they stay valid after the
 * call.
 */
#include "alignment/ui/AlignmentWindows.h"

#include "alignment/ui/AlignmentPageTable.h"
#include "alignment/ui/CHBaselineADJ.h"
#include "alignment/ui/LevelPages.h"
#include "alignment/ui/RxTunePages.h"
#include "image/RadioImage.h"
#include "platform/ui/TableDialog.h"

#include <cctype>
#include <deque>
#include <map>

namespace {

// A page's name: "Alignment", its button's group and its button's text, joined by "_", of letters and
// digits otherwise.
std::string PageName(int buttonId)
{
    // The table is walked once, so a group box has to stand before its buttons; otherwise the
    // group part of the name comes out empty.
    std::map<int, std::string> groups;
    std::string text = "Alignment";
    for (const ControlRow& row : CCHBaselineADJ::ControlTable()) {
        if (row.kind == ControlKind::GroupBox)
            groups[row.id] = row.text;
        if (row.id == buttonId)
            text += "_" + groups[row.group] + "_" + row.text;
    }
    // The L3 power button gives "Alignment_TX Power_TX Pwr(L3)", which becomes
    // "Alignment_TXPower_TXPwrL3" here.
    std::erase_if(text, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)) && ch != '_'; });
    return text;
}

using LevelStep = std::unique_ptr<TableDialog> (*)(std::uint8_t* image, int level);

// A squelch step as each level opens it.
std::vector<std::function<std::unique_ptr<TableDialog>(std::uint8_t*)>> EachSquelchLevel(LevelStep build)
{
    std::vector<std::function<std::unique_ptr<TableDialog>(std::uint8_t*)>> steps;
    // Each closure holds its own copy of level, so the builders still differ after the loop has
    // ended.
    for (int level = 0; level < kSquelchLevelCount; ++level)
        steps.push_back([build, level](std::uint8_t* image) { return build(image, level); });
    return steps;
}

} // namespace

std::vector<AlignmentWindow> AlignmentWindows()
{
    // Static because the builders below name it without a capture and run after this function has
    // returned; the tuning window and the result window share this one object.
    static AutoTuneResult tuneResult{};
    using Image = std::uint8_t*;
    std::vector<AlignmentWindow> windows = {
        {.name = "AlignmentMenu",
         .build = [](Image image) { return std::make_unique<CCHBaselineADJ>(image, std::string()); },
         .restrictions = AlignmentMenuRestrictionTable,
         .ruleGates = &AlignmentMenuRuleGates,
         .fieldRefusals = &AlignmentMenuQuestions},
        {"AlignmentGenerator",
         [](Image image) { return std::make_unique<CCHBaseSelect>(image, kSelectKindModBal); }},
        {"AlignmentSqlMeasuring", [](Image image) { return std::make_unique<CCHBaseSQL2>(7, 1, image); },
         nullptr, EachSquelchLevel([](Image image, int level) -> std::unique_ptr<TableDialog> {
             return std::make_unique<CCHBaseSQL2>(7, level, image);
         })},
        {"AlignmentSqlResult", [](Image image) { return std::make_unique<CCHBaseSQL3>(1, image, 0); },
         nullptr, EachSquelchLevel([](Image image, int level) -> std::unique_ptr<TableDialog> {
             return std::make_unique<CCHBaseSQL3>(level, image, 0);
         })},
        {"AlignmentBatteryConfirmation", [](Image) { return std::make_unique<CCHBaseBattery2>(); }},
        {"AlignmentAutoTuning",
         [](Image image) { return std::make_unique<CCHBaseRXTune2>(image, 3, tuneResult); }},
        {"AlignmentAutoTuneResult", [](Image) { return std::make_unique<CCHBaseRXTune3>(tuneResult); }},
    };
    const std::span<const AlignmentPageRow> rows = AlignmentPageRows();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // Opener and name are taken with the same index, which is what keeps them on the same
        // page.
        const PageFactory open = AlignmentPageOpener(index);
        // A page that several buttons open (wide and narrow, power levels) is one window per button.
        windows.push_back({PageName(rows[index].buttonId),
                           [open](std::uint8_t* image) { return open(image, nullptr); }, open});
    }
    return windows;
}

std::vector<RegisteredWindow> AlignmentRegistry()
{
    struct Entry {
        std::string name;
        PageTables tables;
        PageFactory openOnImage;
    };
    // Built once, from the windows themselves on a blank image; a deque keeps each name where its tables
    // point.
    static const std::deque<Entry> entries = [] {
        std::deque<Entry> described;
        const auto scratch = std::make_unique<RadioImage>();
        for (const AlignmentWindow& window : AlignmentWindows()) {
            // The dialog is gone at the end of each pass, so nothing the entry keeps may depend on
            // the dialog object itself.
            const std::unique_ptr<TableDialog> dialog = window.build(scratch->data());
            Entry& entry = described.emplace_back(Entry{window.name, {}, window.openOnImage});
            // The pointer is taken from the name already in the deque; one into window.name would
            // dangle once the list of windows is destroyed.
            entry.tables = {.name = entry.name.c_str(),
                            .formId = dialog->HelpForm(),
                            .controls = dialog->Table(),
                            .restrictions = window.restrictions,
                            .fieldRefusals = window.fieldRefusals,
                            .ruleGates = window.ruleGates};
        }
        return described;
    }();
    std::vector<RegisteredWindow> registry;
    // Has to be a reference: the address of a copy's tables would be invalid after the pass.
    for (const Entry& entry : entries)
        registry.push_back({&entry.tables, entry.openOnImage});
    return registry;
}
