#pragma once
// What the rules read and write of an image through the item primitives, recorded while a
// ScopedItemAccess lives on this thread for that image: each item by its place in record 0 and its record
// stride, with the records touched. The help reads a window again with each item of the document it reads
// set to each of its values, and so finds what the window follows of settings made elsewhere; the items
// the window's own controls write are its own settings.

#include "image/RadioImage.h"

#include <compare>
#include <cstdint>
#include <map>
#include <set>

// An item of the image as the primitives reach it.
struct ImageItem {
    int offset; // image offset of record 0's first byte
    int length;
    std::uint32_t mask;
    int stride; // record stride; kBitRecords for a bit array
    auto operator<=>(const ImageItem&) const = default;
};

// Each item touched, with the records touched of it.
using ItemRecords = std::map<ImageItem, std::set<int>>;

struct ItemAccess {
    ItemRecords read;
    ItemRecords written;
};

namespace image_detail {
struct ItemAccessNotes {
    const Byte* image;
    ItemAccess* into;
};
} // namespace image_detail

class ScopedItemAccess {
public:
    // Records what is read and written of `image` (and of nothing else) into `into`.
    ScopedItemAccess(const Byte* image, ItemAccess& into);
    ~ScopedItemAccess();
    ScopedItemAccess(const ScopedItemAccess&) = delete;
    ScopedItemAccess& operator=(const ScopedItemAccess&) = delete;

private:
    image_detail::ItemAccessNotes notes_;
    image_detail::ItemAccessNotes* outer_;
};
