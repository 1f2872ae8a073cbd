/*
 * Maps the name of each setting to the text of its current position, for checking help conditions.
 * The constructor reads document items from the image first, then, given a window, adds the
 * controls it shows. Both name their entries through the same window index, so lookups must use
 * those names too.
 */
#include "helpsweep/SettingPositions.h"

#include "image/ProjectFile.h"
#include "tools/mkhelp/DocumentItems.h"
#include "tools/mkhelp/FoundConditions.h"
#include "tools/mkhelp/WindowStates.h"

#include <algorithm>

namespace help_sweep {

const HelpWindowIndex& GeneratedHelpWindows()
{
    // Built on the first call and shared by every later one.
    static const HelpWindowIndex windows = [] {
        RadioImage image{};
        ReadProjectFile(std::string(RD482_BIN_DIR) + "/default6200ud.R482", image.data());
        return CollectHelpWindows(image.data());
    }();
    return windows;
}

SettingPositions::SettingPositions(const Byte* image, const QWidget* window, int form)
{
    const HelpWindowIndex& windows = GeneratedHelpWindows();
    for (const DocumentItem& item : DocumentItems()) {
        const int stored = item.binding->get != nullptr ? item.binding->get(image)
                                                        : item.binding->getIndexed(image, item.binding->index);
        const auto at = std::find(item.values.begin(), item.values.end(), stored);
        // A stored value outside the item's list leaves no entry, so looking it up gives nullopt.
        if (at != item.values.end())
            positions_[CauseName(windows, {form, &item})] =
                item.texts[static_cast<std::size_t>(at - item.values.begin())];
    }
    if (window == nullptr)
        return;
    static const std::map<int, std::set<int>> topics = TopicControlsByForm();
    const auto grids = topics.find(form);
    const WindowState state = ReadWindowState(*window, form, grids != topics.end() ? grids->second : std::set<int>{});
    // emplace keeps an entry already there: where names coincide, the image's value wins over the
    // control's.
    for (const Lever& setting : SettingsOf(*window, state))
        positions_.emplace(CauseName(windows, {form, nullptr, setting.key}), ShownPosition(setting, *window));
}

std::optional<std::string> SettingPositions::operator()(const std::string& name) const
{
    const auto found = positions_.find(name);
    return found != positions_.end() ? std::optional(found->second) : std::nullopt;
}

} // namespace help_sweep
