/*
 * Answers where a setting named in a help condition stands, as the text a person would read. A
 * name is looked up first among the document items, whose value comes straight from the image;
 * other names are sought among the settings of the window, if one was given. The name tables are
 * built on first use and kept, while the position itself is worked out at each call.
 */
#include "support/SettingPositions.h"

#include "image/ProjectFile.h"
#include "tools/mkhelp/DocumentItems.h"
#include "tools/mkhelp/FoundConditions.h"
#include "tools/mkhelp/WindowStates.h"

#include <algorithm>

namespace help_sweep {

namespace {

// The items of the document by the name the pages give them.
const std::map<std::string, const DocumentItem*>& ItemsByName()
{
    static const std::map<std::string, const DocumentItem*> items = [] {
        std::map<std::string, const DocumentItem*> byName;
        // emplace keeps the first item when two share a name, so the order of DocumentItems
        // decides.
        for (const DocumentItem& item : DocumentItems())
            byName.emplace(CauseName(GeneratedHelpWindows(), {0, &item}), &item);
        return byName;
    }();
    return items;
}

} // namespace

const HelpWindowIndex& GeneratedHelpWindows()
{
    static const HelpWindowIndex windows = [] {
        RadioImage image{};
        ReadProjectFile(std::string(RD482_BIN_DIR) + "/default6200ud.R482", image.data());
        return CollectHelpWindows(image.data());
    }();
    return windows;
}

// The settings cache is held by shared pointer, so copies made by Preferring and InRow fill and
// use the same one.
SettingPositions::SettingPositions(const Byte* image, const QWidget* window, int form)
    : image_(image), window_(window), form_(form),
      windowSettings_(std::make_shared<std::optional<Settings>>())
{
}

SettingPositions SettingPositions::Preferring(int form) const
{
    SettingPositions preferring = *this;
    preferring.preferredForm_ = form;
    return preferring;
}

SettingPositions SettingPositions::InRow(int row) const
{
    SettingPositions inRow = *this;
    inRow.row_ = row;
    return inRow;
}

std::optional<std::string> SettingPositions::operator()(const std::string& name) const
{
    if (const auto item = ItemsByName().find(name); item != ItemsByName().end()) {
        const DocumentItem& row = *item->second;
        const int stored = row.binding->get != nullptr ? row.binding->get(image_)
                                                       : row.binding->getIndexed(image_, row.binding->index);
        // values and texts run in parallel: a value found at index 2 gives texts[2]. A stored
        // value not listed gives none, without trying the window.
        const auto at = std::find(row.values.begin(), row.values.end(), stored);
        return at != row.values.end()
                   ? std::optional(row.texts[static_cast<std::size_t>(at - row.values.begin())])
                   : std::nullopt;
    }
    if (window_ == nullptr)
        return std::nullopt;
    if (!*windowSettings_) {
        static const std::map<int, std::set<int>> topics = TopicControlsByForm();
        const auto grids = topics.find(form_);
        const WindowState state =
            ReadWindowState(*window_, form_, grids != topics.end() ? grids->second : std::set<int>{}, 1);
        Settings settings;
        for (const Lever& setting : SettingsOf(*window_, state))
            settings.emplace(CauseName(GeneratedHelpWindows(), {form_, nullptr, setting.key}), setting);
        *windowSettings_ = std::move(settings);
    }
    const auto [first, last] = (*windowSettings_)->equal_range(name);
    if (first == last)
        return std::nullopt;
    // Several settings may share a name: the first stands unless one belongs to the preferred
    // form, and the last such one wins.
    auto named = first;
    for (auto it = first; it != last; ++it)
        if (it->second.key.form == preferredForm_)
            named = it;
    // Work on a copy, since changing the row in place would alter the shared cache.
    Lever setting = named->second;
    if (setting.kind == LeverKind::Cell && row_ >= 0)
        setting.key.row = row_;
    return ShownPosition(setting, *window_);
}

} // namespace help_sweep
