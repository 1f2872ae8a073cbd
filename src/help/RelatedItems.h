#pragma once
// The Related Items pane's rules: which element of the related-items file a grid column looks up, the key a
// lookup is cached under, and how a comma-separated list fills the pane's rows. The file itself is read by
// the pane (help/ui/RelatedItem.h); these rules need no window.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// The element names of the grid columns: the conventional channel grid (form 134) and the zone list (form
// 140) name some of their columns; every other form and column has the empty name (nothing is looked up).
inline constexpr int kConventionalChannelGridForm = 134;
inline constexpr int kZoneListForm = 140;
std::string_view RelatedElementName(int formId, int column);

// The key control of a column: base + (the window's control id mod 10) x 100 + index. For the pane's grid
// (control 1013) and base 4000 it is 4300 + column.
int MakeRelatedControlId(int windowControlId, int base, int index);

// The texts read from the file for one key, unchanged: comma-separated lists of names and values.
struct RelatedItem {
    std::string name;
    std::string value;
};

// The pane's data rows below its header.
inline constexpr int kRelatedItemRows = 9;
using RelatedItemColumn = std::array<std::string, kRelatedItemRows>;

// How a text fills a column's nine rows: a text with a comma is split there (spaces around an item stay
// part of it), item i going into row i; the items after the ninth have no row and are not shown. Any
// other text, empty or not, goes whole into the first row.
RelatedItemColumn SplitRelatedItemText(std::string_view text);

// Reads a field ("NAME" or "VALUE") of an element of the related-items file; empty when there is none.
using RelatedItemFieldReader = std::function<std::string(std::string_view element, std::string_view field)>;

// Every key looked up once, with what the file gave then (empty texts too): a file changed or added later
// is not seen again for a key already shown. Process-wide; UI thread only.
class RelatedItemCache {
public:
    // The cached record of the key, else the file's (read through reader and kept).
    const RelatedItem& LookUp(int key, std::string_view element, const RelatedItemFieldReader& reader);
    bool Has(int key) const { return items_.count(key) != 0; }
    void Clear() { items_.clear(); }

private:
    std::unordered_map<int, RelatedItem> items_;
};

RelatedItemCache& GetRelatedItemCache();

// The main window's channel grids and zone lists report their current column here; the Related Items pane
// listens while it exists. A column is passed on only when it differs from the last one reported for the
// form, and never when negative (no current cell). UI thread only.
using RelatedColumnListener = std::function<void(int formId, int column)>;
// The owner names who listens, so that only it can stop listening.
void SetRelatedColumnListener(const void* owner, RelatedColumnListener listener);
void ClearRelatedColumnListener(const void* owner);
void ReportCurrentColumn(int formId, int column);
