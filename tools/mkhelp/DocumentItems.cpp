/*
 * Builds one list of the document items that bindings set or show, each with the stored values and
 * texts to try, and writes such a value into an image. An item is identified by running its
 * binding's getter under access recording, not by a declared link. DocumentItems scans the page
 * registry twice, settable bindings first, and keeps the result for later calls. SettableItems
 * then picks from that list by what a window was seen to read, and DocumentItem::Set writes a
 * chosen value before the window is read again.
 */
#include "tools/mkhelp/DocumentItems.h"

#include "app/ui/PageTable.h"

#include <algorithm>
#include <bit>
#include <map>

namespace {

// An edit offers its whole numbers as values where they are this few (a group count, a period in steps).
constexpr int kMostEditValues = 48;

// What the binding's getter reads, where it reads one item.
std::optional<ImageItem> ItemOf(const ControlBinding& binding)
{
    // The getter's result is dropped; the image only gives it something to read while the accesses
    // are recorded.
    static RadioImage scratch{};
    ItemAccess access;
    {
        ScopedItemAccess recording(scratch.data(), access);
        if (binding.get != nullptr)
            binding.get(scratch.data());
        else if (binding.getIndexed != nullptr)
            binding.getIndexed(scratch.data(), binding.index);
    }
    // A getter that reads two items, or a binding with no getter, names no single item to vary.
    if (access.read.size() != 1)
        return std::nullopt;
    return access.read.begin()->first;
}

// The values a person can give the item through the binding's control, and their texts.
bool AddValues(DocumentItem& item)
{
    const ControlBinding& binding = *item.binding;
    // The first source present decides: the option list, then the check box pair, then the edit's
    // range. Rows with blank text are skipped, and a repeated value keeps its first text.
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
        // The range counts both ends: 0 to 47 gives 48 values and is listed, 0 to 48 is not.
        for (int value = static_cast<int>(edit->minValue); value <= static_cast<int>(edit->maxValue);
             ++value) {
            item.values.push_back(value);
            item.texts.push_back(std::to_string(value));
        }
    }
    // With a single value there is nothing to change, so the caller drops the item.
    return item.values.size() > 1;
}

// The option row of the value, where the binding's list has one.
const ST_DISPDATA* OptionRow(const ControlBinding& binding, int value)
{
    if (binding.options == nullptr)
        return nullptr;
    for (const ST_DISPDATA* row = binding.options; row->value != kOptionTableEnd; ++row)
        if (row->value == value && !row->text.empty())
            return row;
    return nullptr;
}

// Every value of a byte item a control only shows, by its list's text or its number; none where the list
// holds them all.
bool AddStoredValues(DocumentItem& item)
{
    // A zero mask must be turned away here, since the shift below would be as wide as the mask.
    if (item.item.length != 1 || item.item.mask == 0 || item.item.stride == kBitRecords)
        return false;
    // Mask 0x30 has four trailing zeros, so last is 3 and the values run from 0 to 3.
    const int last = static_cast<int>(item.item.mask >> std::countr_zero(item.item.mask));
    bool unlisted = false;
    for (int value = 0; value <= last; ++value) {
        const ST_DISPDATA* row = OptionRow(*item.binding, value);
        item.values.push_back(value);
        item.texts.push_back(row != nullptr ? row->text : std::to_string(value));
        unlisted = unlisted || row == nullptr;
    }
    return unlisted;
}

bool IsShownOnly(const ControlBinding& binding)
{
    return (binding.get != nullptr || binding.getIndexed != nullptr) && binding.set == nullptr &&
           binding.setIndexed == nullptr && binding.override == nullptr;
}

} // namespace

bool DocumentItem::Listed(int value) const
{
    return OptionRow(*binding, value) != nullptr;
}

void DocumentItem::Set(Byte* image, int value, const std::set<int>& records) const
{
    if (shownOnly) {
        // No setter: the byte as another program could have stored it.
        const int shift = std::countr_zero(item.mask);
        for (int record : records.empty() ? std::set<int>{0} : records) {
            Byte& byte = image[item.offset + record * item.stride];
            // Bits outside the mask are kept: with mask 0x30, value 2 turns 0xFF into 0xEF.
            byte = static_cast<Byte>((byte & ~item.mask) |
                                     ((static_cast<unsigned>(value) << shift) & item.mask));
        }
        return;
    }
    if (binding->set != nullptr) {
        binding->set(image, value);
        return;
    }
    // Unlike the shown-only branch, an empty set of records writes nothing here.
    for (int record : records)
        binding->setIndexed(image, record, value);
}

const std::vector<DocumentItem>& DocumentItems()
{
    static const std::vector<DocumentItem> items = [] {
        std::vector<DocumentItem> found;
        // Shared by both passes, so an item some window sets is not added again as shown only. It
        // is marked only once a row is accepted, which leaves a later binding free to supply the
        // values an earlier one lacked.
        std::set<ImageItem> seen;
        static const std::vector<RegisteredWindow> registry = PageRegistry();
        for (const RegisteredWindow& window : registry)
            for (const ControlBinding& binding : window.tables->bindings) {
                const bool settable = binding.set != nullptr || binding.setIndexed != nullptr;
                const std::optional<ImageItem> item = settable ? ItemOf(binding) : std::nullopt;
                if (!item || seen.count(*item) != 0)
                    continue;
                // The row points at the table and binding, which must outlive this list.
                DocumentItem row{window.tables, &binding, *item, {}, {}};
                if (AddValues(row)) {
                    seen.insert(*item);
                    found.push_back(std::move(row));
                }
            }
        for (const RegisteredWindow& window : registry)
            for (const ControlBinding& binding : window.tables->bindings) {
                const std::optional<ImageItem> item = IsShownOnly(binding) ? ItemOf(binding) : std::nullopt;
                if (!item || seen.count(*item) != 0)
                    continue;
                // The final true sets shownOnly, which makes Set write the byte itself.
                DocumentItem row{window.tables, &binding, *item, {}, {}, true};
                if (AddStoredValues(row)) {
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
    // An indexed binding with index 3 matches only when record 3 alone was read, not 3 and 4. The
    // returned pointers stay valid because the list is static.
    for (const DocumentItem& item : DocumentItems())
        if (const auto records = read.find(item.item);
            !item.shownOnly && records != read.end() &&
            (item.binding->getIndexed == nullptr || records->second == std::set<int>{item.binding->index}))
            settable.emplace_back(&item, records->second);
    return settable;
}
