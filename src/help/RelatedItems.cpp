#include "help/RelatedItems.h"

#include <map>

namespace {

// Columns 0 to 27 of the conventional channel grid: six named, then the empty name up to the last one.
constexpr std::string_view kChannelGridElements[] = {"CH", "WN", "TAG", "INFO", "FREQ_RX", "FREQ_TX"};
constexpr int kChannelGridLastColumn = 27;
constexpr std::string_view kChannelGridLastElement = "LAST";
constexpr std::string_view kZoneListElements[] = {"", "Z_CH"};

template <std::size_t N> std::string_view ElementOf(const std::string_view (&names)[N], int column)
{
    return column >= 0 && column < static_cast<int>(N) ? names[column] : std::string_view{};
}

} // namespace

std::string_view RelatedElementName(int formId, int column)
{
    if (formId == kConventionalChannelGridForm)
        return column == kChannelGridLastColumn ? kChannelGridLastElement
                                                : ElementOf(kChannelGridElements, column);
    if (formId == kZoneListForm)
        return ElementOf(kZoneListElements, column);
    return {};
}

int MakeRelatedControlId(int windowControlId, int base, int index)
{
    return base + windowControlId % 10 * 100 + index;
}

RelatedItemColumn SplitRelatedItemText(std::string_view text)
{
    RelatedItemColumn rows;
    if (text.find(',') == std::string_view::npos) {
        rows[0] = std::string(text);
        return rows;
    }
    std::size_t row = 0;
    std::size_t start = 0;
    while (row < rows.size()) {
        const std::size_t comma = text.find(',', start);
        rows[row++] = std::string(text.substr(start, comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return rows;
}

const RelatedItem& RelatedItemCache::LookUp(int key, std::string_view element,
                                            const RelatedItemFieldReader& reader)
{
    if (const auto found = items_.find(key); found != items_.end())
        return found->second;
    RelatedItem item{reader(element, "NAME"), reader(element, "VALUE")};
    return items_.emplace(key, std::move(item)).first->second;
}

RelatedItemCache& GetRelatedItemCache()
{
    static RelatedItemCache cache;
    return cache;
}

namespace {

struct RelatedColumnListening {
    const void* owner = nullptr;
    RelatedColumnListener listener;
    std::map<int, int> lastColumnOfForm;
};

RelatedColumnListening& Listening()
{
    static RelatedColumnListening listening;
    return listening;
}

} // namespace

void SetRelatedColumnListener(const void* owner, RelatedColumnListener listener)
{
    Listening() = {owner, std::move(listener), {}};
}

void ClearRelatedColumnListener(const void* owner)
{
    if (Listening().owner == owner)
        Listening() = {};
}

void ReportCurrentColumn(int formId, int column)
{
    RelatedColumnListening& listening = Listening();
    if (!listening.listener || column < 0)
        return;
    const auto [last, added] = listening.lastColumnOfForm.try_emplace(formId, column);
    if (!added && last->second == column)
        return;
    last->second = column;
    listening.listener(formId, column);
}
