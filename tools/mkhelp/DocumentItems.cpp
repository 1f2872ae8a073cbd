#include "tools/mkhelp/DocumentItems.h"

#include "app/ui/PageTable.h"

#include <algorithm>
#include <map>

namespace {

// An edit offers its whole numbers as values where they are this few (a group count, a period in steps).
constexpr int kMostEditValues = 48;

// What the binding's getter reads, where it reads one item.
std::optional<ImageItem> ItemOf(const ControlBinding& binding)
{
    static RadioImage scratch{};
    ItemAccess access;
    {
        ScopedItemAccess recording(scratch.data(), access);
        if (binding.get != nullptr)
            binding.get(scratch.data());
        else if (binding.getIndexed != nullptr)
            binding.getIndexed(scratch.data(), binding.index);
    }
    if (access.read.size() != 1)
        return std::nullopt;
    return access.read.begin()->first;
}

// The values a person can give the item through the binding's control, and their texts.
bool AddValues(DocumentItem& item)
{
    const ControlBinding& binding = *item.binding;
    if (binding.options != nullptr) {
        for (const ST_DISPDATA* row = binding.options; row->value != kOptionTableEnd; ++row)
            if (!row->text.empty() &&
                std::find(item.values.begin(), item.values.end(), row->value) == item.values.end()) {
                item.values.push_back(row->value);
                item.texts.push_back(row->text);
            }
    } else if (binding.checkValues != nullptr) {
        item.values = {binding.checkValues[0].value, binding.checkValues[1].value};
        item.texts = {"clear", "ticked"};
    } else if (const EditFieldDescriptor* edit = binding.edit;
               edit != nullptr && edit->mode == kEditModeDecimal && binding.scale == 1.0 &&
               edit->maxValue - edit->minValue < kMostEditValues) {
        for (int value = static_cast<int>(edit->minValue); value <= static_cast<int>(edit->maxValue);
             ++value) {
            item.values.push_back(value);
            item.texts.push_back(std::to_string(value));
        }
    }
    return item.values.size() > 1;
}

} // namespace

void DocumentItem::Set(Byte* image, int value, const std::set<int>& records) const
{
    if (binding->set != nullptr) {
        binding->set(image, value);
        return;
    }
    for (int record : records)
        binding->setIndexed(image, record, value);
}

const std::vector<DocumentItem>& DocumentItems()
{
    static const std::vector<DocumentItem> items = [] {
        std::vector<DocumentItem> found;
        std::set<ImageItem> seen;
        static const std::vector<RegisteredWindow> registry = PageRegistry();
        for (const RegisteredWindow& window : registry)
            for (const ControlBinding& binding : window.tables->bindings) {
                const bool settable = binding.set != nullptr || binding.setIndexed != nullptr;
                const std::optional<ImageItem> item = settable ? ItemOf(binding) : std::nullopt;
                if (!item || seen.count(*item) != 0)
                    continue;
                DocumentItem row{window.tables, &binding, *item, {}, {}};
                if (AddValues(row)) {
                    seen.insert(*item);
                    found.push_back(std::move(row));
                }
            }
        return found;
    }();
    return items;
}

std::vector<std::pair<const DocumentItem*, std::set<int>>> SettableItems(const ItemRecords& read)
{
    // A window that reads other records of the item (each row's own, in a grid) follows no one setting.
    std::vector<std::pair<const DocumentItem*, std::set<int>>> settable;
    for (const DocumentItem& item : DocumentItems())
        if (const auto records = read.find(item.item);
            records != read.end() &&
            (item.binding->getIndexed == nullptr || records->second == std::set<int>{item.binding->index}))
            settable.emplace_back(&item, records->second);
    return settable;
}
