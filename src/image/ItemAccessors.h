/*
 * Turns each row of an item table into declarations, function bodies and a table entry. A
 * generated body builds a constexpr descriptor from the row's fields and passes it, with index and
 * stride, to the flash or EEPROM primitives, which reach the image bytes; an item without records
 * passes 0 for both. Values spread over several one-byte items go through GetJoinedItem and
 * SetJoinedItem instead, which pick the right primitive by descriptor type through ReadItemAt and
 * WriteItemAt. DEFINE and ROW macros match a row's fields by position, so a change to the fields
 * of one row kind has to be made in both.
 */
#pragma once
// Accessor pairs generated from item tables.
//
// Every data item X has a get function and a set function: GetX(image) -> int and SetX(image, value) -> 1,
// or GetX(image, index) and SetX(image, index, value) for an item repeated in records. Pages and binding
// tables hold pointers to them. An item table is a list macro with one row per item; each row names both
// accessors in full (so that grep finds every accessor at its row) followed by the descriptor fields.
// The header expands the list with the DECLARE macros, the source file with the DEFINE macros, and the
// same list gives a table of {name, get, set} rows that tests and benchmarks walk.

#include "image/RadioImage.h"

#include <array>
#include <cstddef>

using ItemGetter = int (*)(const Byte* image);
using ItemSetter = int (*)(Byte* image, int value);
using IndexedItemGetter = int (*)(const Byte* image, int index);
using IndexedItemSetter = int (*)(Byte* image, int index, int value);

// The bytes and bits an item occupies in the image (for an indexed item: record 0).
struct ItemFootprint {
    // Flash rows compute this with FlashOffset(page, offset); EEPROM rows store their offset field
    // unchanged.
    int imageOffset;
    // Bytes spanned. A bit array row stores bits / 8, so 16 bits give 2; a joined row stores the
    // number of bytes joined.
    int length;
    // Taken from the row's mask field, except in joined and bit array rows, which set one low bit
    // for each bit they cover: a joined length of 2 gives 0xFFFFFFFF >> 16 = 0xFFFF.
    std::uint32_t mask;
    // Taken from the row's valueMask field; 0 in joined and bit array rows, which have no such
    // field.
    std::uint32_t valueMask;
};

// One accessor pair as a row of data.
struct ItemAccessorRow {
    // Made from the function name in the row by the # operator, so it is a string literal with
    // static lifetime and copies of the row can share it.
    const char* name; // the getter's name (the setter's when the item has no getter)
    ItemGetter get;   // null for a set-only item
    // Code that walks a table must test get and set before calling them; the row macros below fill
    // at least one of the two.
    ItemSetter set;   // null for a read-only item
    ItemFootprint footprint;
};

// An accessor pair of an item repeated in records. Setters of the (value, image, index) shape are
// adapted to (image, index, value) here; the functions themselves keep their shape.
struct IndexedItemAccessorRow {
    const char* name;
    // Null in the rows of set-only items, as in ItemAccessorRow.
    IndexedItemGetter get;
    // Holds the setter itself or, for value-first setters, a lambda without captures, which
    // converts to this plain function pointer type.
    IndexedItemSetter set;
    // Places record 0 only. Record i begins i * stride bytes further on: with imageOffset 100 and
    // stride 16, record 3 begins at 148.
    ItemFootprint footprint;
    // 0 in bit array rows, where the index picks a bit inside the footprint, so code that works
    // out record addresses from a row must treat those rows apart.
    int stride;
    // In bit array rows this is the number of bits. The generated accessors do not use this limit,
    // so their callers have to keep to it.
    int count; // records served: index 0 to count - 1
};

// ---- Declarations ----
#define RD_DECLARE_PAIR(get, set, ...)                                                                       \
    int get(const Byte* image);                                                                              \
    int set(Byte* image, int value);
// The ellipsis takes the descriptor fields and drops them, so a full table row can be given to a
// declaration unchanged.
#define RD_DECLARE_GETTER(get, ...) int get(const Byte* image);
#define RD_DECLARE_SETTER(set, ...) int set(Byte* image, int value);
#define RD_DECLARE_INDEXED_PAIR(get, set, ...)                                                               \
    int get(const Byte* image, int index);                                                                   \
    int set(Byte* image, int index, int value);
// Stride and count fall into the ellipsis too, so the declaration shows that there is an index but
// not its range.
#define RD_DECLARE_INDEXED_SETTER(set, ...) int set(Byte* image, int index, int value);
#define RD_DECLARE_INDEXED_GETTER(get, ...) int get(const Byte* image, int index);
// Grid-column setters that take (value, image, index).
#define RD_DECLARE_VALUE_FIRST_PAIR(get, set, ...)                                                           \
    int get(const Byte* image, int index);                                                                   \
    int set(int value, Byte* image, int index);
// The image pointer stands second, so a call in the usual (image, index, value) order does not
// compile. Value and index are both int, however, and the compiler does not notice when those two
// are swapped.
#define RD_DECLARE_VALUE_FIRST_SETTER(set, ...) int set(int value, Byte* image, int index);

// ---- Flash item definitions: (accessors..., page, offset, length, mask, valueMask[, stride, count]) ----
#define RD_DEFINE_FLASH_PAIR(get, set, page, offset, length, mask, valueMask)                                \
    int get(const Byte* image)                                                                               \
    {                                                                                                        \
        constexpr FlashItemDescriptor d{page, offset, length, mask, valueMask};                              \
        return GetFlashItem(0, d, image, 0);                                                                 \
    }                                                                                                        \
    int set(Byte* image, int value)                                                                          \
    {                                                                                                        \
        constexpr FlashItemDescriptor d{page, offset, length, mask, valueMask};                              \
        return SetFlashItem(d, image, 0, 0, value);                                                          \
    }
// GetFlashItem takes the index first and the stride last, while SetFlashItem takes the stride
// before the index; all are int, so the compiler does not catch a mix-up. The body leaves count
// unused and passes the index on unchecked; the argument is there so that the same row also fits
// RD_FLASH_INDEXED_PAIR_ROW.
#define RD_DEFINE_FLASH_INDEXED_PAIR(get, set, page, offset, length, mask, valueMask, stride, count)         \
    int get(const Byte* image, int index)                                                                    \
    {                                                                                                        \
        constexpr FlashItemDescriptor d{page, offset, length, mask, valueMask};                              \
        return GetFlashItem(index, d, image, stride);                                                        \
    }                                                                                                        \
    int set(Byte* image, int index, int value)                                                               \
    {                                                                                                        \
        constexpr FlashItemDescriptor d{page, offset, length, mask, valueMask};                              \
        return SetFlashItem(d, image, stride, index, value);                                                 \
    }

// Index 0 and stride 0 address the item as a single record. The descriptor is a brace-initialised
// constant, so a field too large for its member is a compile error instead of being cut short.
#define RD_DEFINE_FLASH_GETTER(get, page, offset, length, mask, valueMask)                                   \
    int get(const Byte* image)                                                                               \
    {                                                                                                        \
        constexpr FlashItemDescriptor d{page, offset, length, mask, valueMask};                              \
        return GetFlashItem(0, d, image, 0);                                                                 \
    }
// The result is whatever SetFlashItem returns, so the 1 that setters promise has to come from
// there.
#define RD_DEFINE_FLASH_SETTER(set, page, offset, length, mask, valueMask)                                   \
    int set(Byte* image, int value)                                                                          \
    {                                                                                                        \
        constexpr FlashItemDescriptor d{page, offset, length, mask, valueMask};                              \
        return SetFlashItem(d, image, 0, 0, value);                                                          \
    }
// Makes no setter, so the matching table row is RD_FLASH_INDEXED_GETTER_ROW; the pair row would
// take the address of a function that this macro does not define.
#define RD_DEFINE_FLASH_INDEXED_GETTER(get, page, offset, length, mask, valueMask, stride, count)            \
    int get(const Byte* image, int index)                                                                    \
    {                                                                                                        \
        constexpr FlashItemDescriptor d{page, offset, length, mask, valueMask};                              \
        return GetFlashItem(index, d, image, stride);                                                        \
    }
// The counterpart for set-only records: its table row is RD_FLASH_INDEXED_SETTER_ROW, which leaves
// get null.
#define RD_DEFINE_FLASH_INDEXED_SETTER(set, page, offset, length, mask, valueMask, stride, count)            \
    int set(Byte* image, int index, int value)                                                               \
    {                                                                                                        \
        constexpr FlashItemDescriptor d{page, offset, length, mask, valueMask};                              \
        return SetFlashItem(d, image, stride, index, value);                                                 \
    }
// Only the setter's parameter order differs from RD_DEFINE_FLASH_INDEXED_PAIR; the call inside is
// the same. Such a setter does not fit IndexedItemSetter, so table rows reach it through the
// lambda in RD_FLASH_VALUE_FIRST_PAIR_ROW.
#define RD_DEFINE_FLASH_VALUE_FIRST_PAIR(get, set, page, offset, length, mask, valueMask, stride, count)     \
    int get(const Byte* image, int index)                                                                    \
    {                                                                                                        \
        constexpr FlashItemDescriptor d{page, offset, length, mask, valueMask};                              \
        return GetFlashItem(index, d, image, stride);                                                        \
    }                                                                                                        \
    int set(int value, Byte* image, int index)                                                               \
    {                                                                                                        \
        constexpr FlashItemDescriptor d{page, offset, length, mask, valueMask};                              \
        return SetFlashItem(d, image, stride, index, value);                                                 \
    }
// Has to go with RD_DECLARE_VALUE_FIRST_SETTER. Declared with RD_DECLARE_INDEXED_SETTER, the name
// would stand for another overload that this macro does not define, and calls to that one would
// fail at link time.
#define RD_DEFINE_FLASH_VALUE_FIRST_SETTER(set, page, offset, length, mask, valueMask, stride, count)        \
    int set(int value, Byte* image, int index)                                                               \
    {                                                                                                        \
        constexpr FlashItemDescriptor d{page, offset, length, mask, valueMask};                              \
        return SetFlashItem(d, image, stride, index, value);                                                 \
    }

// Bit arrays from the byte at (page, offset): get(image, bit) and set(image, bit, value), only bit 0 of the
// value counting; most significant bit first (MSB) or least significant first (LSB). Rows: (getter, setter,
// page, offset, bits).
#define RD_DEFINE_FLASH_BIT_ARRAY_PAIR_(get, set, page, offset, readBit, writeBit)                           \
    int get(const Byte* image, int bit)                                                                      \
    {                                                                                                        \
        constexpr FlashItemDescriptor d{page, offset, 1, 0x01, 0};                                           \
        return readBit(bit, d, image);                                                                       \
    }                                                                                                        \
    int set(Byte* image, int bit, int value)                                                                 \
    {                                                                                                        \
        constexpr FlashItemDescriptor d{page, offset, 1, 0x01, 0};                                           \
        return writeBit(bit, d, image, value);                                                               \
    }
// The bits argument is dropped here and matters only in the table row, where it gives the
// footprint and the count. The bit number goes to the primitive unchecked.
#define RD_DEFINE_FLASH_BIT_MSB_PAIR(get, set, page, offset, bits)                                           \
    RD_DEFINE_FLASH_BIT_ARRAY_PAIR_(get, set, page, offset, GetFlashBitMsb, SetFlashBitMsb)
// Takes the same arguments as the MSB macro, so choosing the wrong one still compiles but numbers
// the bits of a byte from the other end: bit 0 is 0x01 here and 0x80 there.
#define RD_DEFINE_FLASH_BIT_LSB_PAIR(get, set, page, offset, bits)                                           \
    RD_DEFINE_FLASH_BIT_ARRAY_PAIR_(get, set, page, offset, GetFlashBitLsb, SetFlashBitLsb)

// ---- EEPROM item definitions: (accessors..., offset, length, mask, valueMask[, stride, count]) ----
#define RD_DEFINE_EEPROM_PAIR(get, set, offset, length, mask, valueMask)                                     \
    int get(const Byte* image)                                                                               \
    {                                                                                                        \
        constexpr EepromItemDescriptor d{offset, length, mask, valueMask};                                   \
        return GetEepromItem(d, 0, image, 0);                                                                \
    }                                                                                                        \
    int set(Byte* image, int value)                                                                          \
    {                                                                                                        \
        constexpr EepromItemDescriptor d{offset, length, mask, valueMask};                                   \
        return SetEepromItem(d, image, 0, 0, value);                                                         \
    }
// EEPROM rows have no page field, so offset comes first after the names. GetEepromItem also takes
// the descriptor before the index, the reverse of GetFlashItem.
#define RD_DEFINE_EEPROM_GETTER(get, offset, length, mask, valueMask)                                        \
    int get(const Byte* image)                                                                               \
    {                                                                                                        \
        constexpr EepromItemDescriptor d{offset, length, mask, valueMask};                                   \
        return GetEepromItem(d, 0, image, 0);                                                                \
    }
// SetEepromItem has the same argument order as SetFlashItem; it is the two getters that differ.
#define RD_DEFINE_EEPROM_SETTER(set, offset, length, mask, valueMask)                                        \
    int set(Byte* image, int value)                                                                          \
    {                                                                                                        \
        constexpr EepromItemDescriptor d{offset, length, mask, valueMask};                                   \
        return SetEepromItem(d, image, 0, 0, value);                                                         \
    }
// The index is the second argument of GetEepromItem but follows the stride in SetEepromItem. As in
// the flash macros, count is not used in the body: with a count of 16, index 16 would still be
// passed on.
#define RD_DEFINE_EEPROM_INDEXED_PAIR(get, set, offset, length, mask, valueMask, stride, count)              \
    int get(const Byte* image, int index)                                                                    \
    {                                                                                                        \
        constexpr EepromItemDescriptor d{offset, length, mask, valueMask};                                   \
        return GetEepromItem(d, index, image, stride);                                                       \
    }                                                                                                        \
    int set(Byte* image, int index, int value)                                                               \
    {                                                                                                        \
        constexpr EepromItemDescriptor d{offset, length, mask, valueMask};                                   \
        return SetEepromItem(d, image, stride, index, value);                                                \
    }
// The parameters are already in the order of IndexedItemSetter, so the table row can take the
// setter's address without a lambda.
#define RD_DEFINE_EEPROM_INDEXED_SETTER(set, offset, length, mask, valueMask, stride, count)                 \
    int set(Byte* image, int index, int value)                                                               \
    {                                                                                                        \
        constexpr EepromItemDescriptor d{offset, length, mask, valueMask};                                   \
        return SetEepromItem(d, image, stride, index, value);                                                \
    }

// ---- Helpers for list macros ----
// Expands to nothing: the row kinds of a list that one expansion does not use.
#define RD_IGNORE(...)
// A named descriptor from a row's flash fields; record rows carry stride and count after them. The
// forwarding step spreads a field macro's arguments before they are matched.
#define RD_DECLARE_FLASH_DIRECT(name, ...) RD_DECLARE_FLASH_DIRECT_(name, __VA_ARGS__)
// The last ellipsis takes the stride and count of a record row and drops them, so whoever uses the
// descriptor must supply the stride separately. inline constexpr lets the definition stand in a
// header that several source files include.
#define RD_DECLARE_FLASH_DIRECT_(name, page, offset, length, mask, valueMask, ...)                           \
    inline constexpr FlashItemDescriptor name{page, offset, length, mask, valueMask};
// Eight reserved one-byte fields from `first`, each shaped by FIELD(offset, length, mask, valueMask).
#define RD_RESERVED_BYTES(TABLE, FIELD, first)                                                               \
    TABLE(FIELD(first + 0, 1, 0xFF, 0))                                                                      \
    TABLE(FIELD(first + 1, 1, 0xFF, 0))                                                                      \
    TABLE(FIELD(first + 2, 1, 0xFF, 0))                                                                      \
    TABLE(FIELD(first + 3, 1, 0xFF, 0))                                                                      \
    TABLE(FIELD(first + 4, 1, 0xFF, 0))                                                                      \
    TABLE(FIELD(first + 5, 1, 0xFF, 0))                                                                      \
    TABLE(FIELD(first + 6, 1, 0xFF, 0))                                                                      \
    TABLE(FIELD(first + 7, 1, 0xFF, 0))

// ---- Rows of accessor tables (same arguments as the DEFINE macros) ----
#define RD_FLASH_FOOTPRINT(page, offset, length, mask, valueMask)                                            \
    ItemFootprint                                                                                            \
    {                                                                                                        \
        FlashOffset(page, offset), length, mask, valueMask                                                   \
    }
// The trailing comma belongs to the row, so a list expands straight into the braces of an array;
// C++ allows the comma left after the last element.
#define RD_FLASH_PAIR_ROW(get, set, page, offset, length, mask, valueMask)                                   \
    ItemAccessorRow{#get, &get, &set, RD_FLASH_FOOTPRINT(page, offset, length, mask, valueMask)},
// The setter's place is filled with nullptr, so a loop that writes to each item must skip this
// row.
#define RD_FLASH_GETTER_ROW(get, page, offset, length, mask, valueMask)                                      \
    ItemAccessorRow{#get, &get, nullptr, RD_FLASH_FOOTPRINT(page, offset, length, mask, valueMask)},
// The braces follow the member order of ItemAccessorRow. Getter and setter pointers have different
// types, so putting them in each other's place does not compile.
#define RD_FLASH_SETTER_ROW(set, page, offset, length, mask, valueMask)                                      \
    ItemAccessorRow{#set, nullptr, &set, RD_FLASH_FOOTPRINT(page, offset, length, mask, valueMask)},
// Taking the addresses needs both functions declared beforehand, so the DECLARE expansion of the
// list has to come before its table.
#define RD_FLASH_INDEXED_PAIR_ROW(get, set, page, offset, length, mask, valueMask, stride, count)            \
    IndexedItemAccessorRow{#get,   &get, &set, RD_FLASH_FOOTPRINT(page, offset, length, mask, valueMask),    \
                           stride, count},
// ItemFootprint describes record 0 only, so stride and count follow it as members of the row
// itself.
#define RD_FLASH_INDEXED_GETTER_ROW(get, page, offset, length, mask, valueMask, stride, count)               \
    IndexedItemAccessorRow{#get,   &get, nullptr, RD_FLASH_FOOTPRINT(page, offset, length, mask, valueMask), \
                           stride, count},
// With get null, what the setter wrote can be checked only in the image bytes, which footprint and
// stride locate.
#define RD_FLASH_INDEXED_SETTER_ROW(set, page, offset, length, mask, valueMask, stride, count)               \
    IndexedItemAccessorRow{#set,   nullptr, &set, RD_FLASH_FOOTPRINT(page, offset, length, mask, valueMask), \
                           stride, count},
// The setter takes (value, image, index), so its address does not convert to IndexedItemSetter.
// The lambda reorders the arguments: a table call with (image, 3, 7) becomes set(7, image, 3). It
// must stay without captures, or it would no longer convert to a function pointer.
#define RD_FLASH_VALUE_FIRST_PAIR_ROW(get, set, page, offset, length, mask, valueMask, stride, count)        \
    IndexedItemAccessorRow{#get,                                                                             \
                           &get,                                                                             \
                           [](Byte* image, int index, int value) { return set(value, image, index); },       \
                           RD_FLASH_FOOTPRINT(page, offset, length, mask, valueMask),                        \
                           stride,                                                                           \
                           count},
// The row's set points to the lambda and not to the named setter, so such a row has to be found by
// its name, not by the setter's address.
#define RD_FLASH_VALUE_FIRST_SETTER_ROW(set, page, offset, length, mask, valueMask, stride, count)           \
    IndexedItemAccessorRow{#set,                                                                             \
                           nullptr,                                                                          \
                           [](Byte* image, int index, int value) { return set(value, image, index); },       \
                           RD_FLASH_FOOTPRINT(page, offset, length, mask, valueMask),                        \
                           stride,                                                                           \
                           count},
// A bit array's footprint is all of its bytes; each index addresses a bit of them, not a record.
#define RD_FLASH_BIT_ARRAY_ROW(get, set, page, offset, bits)                                                 \
    IndexedItemAccessorRow{                                                                                  \
        #get, &get,                                                                                          \
        &set, ItemFootprint{FlashOffset(page, offset), (bits) / 8, 0xFFFFFFFFu >> (32 - (bits)), 0},         \
        0,    bits},

// There is no FlashOffset step here: the offset written in the row becomes imageOffset directly.
#define RD_EEPROM_PAIR_ROW(get, set, offset, length, mask, valueMask)                                        \
    ItemAccessorRow{#get, &get, &set, ItemFootprint{offset, length, mask, valueMask}},
// Takes the same arguments as RD_DEFINE_EEPROM_GETTER, so one list row serves for both the
// definition and the table.
#define RD_EEPROM_GETTER_ROW(get, offset, length, mask, valueMask)                                           \
    ItemAccessorRow{#get, &get, nullptr, ItemFootprint{offset, length, mask, valueMask}},
// The null getter stands before the setter, as the member order of ItemAccessorRow requires.
#define RD_EEPROM_SETTER_ROW(set, offset, length, mask, valueMask)                                           \
    ItemAccessorRow{#set, nullptr, &set, ItemFootprint{offset, length, mask, valueMask}},
// Here stride and count both reach the table, while the DEFINE macro with the same arguments uses
// only the stride.
#define RD_EEPROM_INDEXED_PAIR_ROW(get, set, offset, length, mask, valueMask, stride, count)                 \
    IndexedItemAccessorRow{#get, &get, &set, ItemFootprint{offset, length, mask, valueMask}, stride, count},
// Value-first setters have no EEPROM row kind; the setter named here must take (image, index,
// value).
#define RD_EEPROM_INDEXED_SETTER_ROW(set, offset, length, mask, valueMask, stride, count)                    \
    IndexedItemAccessorRow{#set,   nullptr, &set, ItemFootprint{offset, length, mask, valueMask},            \
                           stride, count},

// A pair joined from consecutive one-byte items, by hand: (getter, setter, image offset, length).
#define RD_JOINED_PAIR_ROW(get, set, imageOffset, length)                                                    \
    ItemAccessorRow{#get, &get, &set,                                                                        \
                    ItemFootprint{imageOffset, length, 0xFFFFFFFFu >> (32 - 8 * (length)), 0}},
// The length must be 1 to 4: 0 would shift by 32 and 5 by a negative amount, both undefined. A
// length of 3 gives 0xFFFFFFFF >> 8 = 0xFFFFFF. The stride is the distance between records, not
// between the joined bytes, which the footprint takes as consecutive. Offset and length are
// written by hand, so they must be kept in step with the descriptors that the accessors join.
#define RD_JOINED_INDEXED_PAIR_ROW(get, set, imageOffset, length, stride, count)                             \
    IndexedItemAccessorRow{                                                                                  \
        #get,   &get, &set, ItemFootprint{imageOffset, length, 0xFFFFFFFFu >> (32 - 8 * (length)), 0},       \
        stride, count},

// ---- Items joined from one-byte items (little-endian values and split fields) ----

inline int ReadItemAt(const EepromItemDescriptor& d, const Byte* image, int index, int stride)
{
    // The overloads take their arguments in one order for both memories, so the joining templates
    // need not know that the two primitives differ.
    return GetEepromItem(d, index, image, stride);
}
inline int ReadItemAt(const FlashItemDescriptor& d, const Byte* image, int index, int stride)
{
    // Here the index goes first and the descriptor second, the other way round from the EEPROM
    // overload.
    return GetFlashItem(index, d, image, stride);
}
inline void WriteItemAt(const EepromItemDescriptor& d, Byte* image, int index, int stride, int value)
{
    // The primitive's result is dropped, so SetJoinedItem has nothing from the single writes to
    // pass on.
    SetEepromItem(d, image, stride, index, value);
}
inline void WriteItemAt(const FlashItemDescriptor& d, Byte* image, int index, int stride, int value)
{
    // The stride goes before the index, although this function receives them the other way round;
    // both are int, so the compiler would accept either order.
    SetFlashItem(d, image, stride, index, value);
}

// A value assembled from one-byte items, given most significant byte first.
template <typename Descriptor, std::size_t N>
int GetJoinedItem(const std::array<Descriptor, N>& bytes, const Byte* image, int index = 0, int stride = 0)
{
    // Unsigned, so that shifting a byte into the top bit is well defined. It holds four bytes;
    // with a longer array the first ones would be shifted out.
    std::uint32_t value = 0;
    // Each step moves the bytes gathered so far up by eight bits and puts the next one below them:
    // items reading 0x12 and 0x34 give 0x12, then 0x1234. The mask keeps higher bits of an item's
    // int out of the bytes already gathered.
    for (const Descriptor& d : bytes)
        value = (value << 8) | static_cast<std::uint32_t>(ReadItemAt(d, image, index, stride) & 0xFF);
    // Four bytes with the top bit set come back negative, so four times 0xFF gives -1. Up to three
    // bytes cannot give a negative result: -1 stored in two bytes reads back as 65535.
    return static_cast<int>(value);
}

// Stores the value's bytes, least significant first; returns 1.
template <typename Descriptor, std::size_t N>
int SetJoinedItem(const std::array<Descriptor, N>& bytes, Byte* image, int value, int index = 0,
                  int stride = 0)
{
    // The conversion keeps the low 32 bits of a negative value as they are, and the unsigned shift
    // below then brings in zeros from the top.
    auto v = static_cast<std::uint32_t>(value);
    // The array is in the order GetJoinedItem reads, so the loop runs from its end: 0x1234 in two
    // bytes puts 0x34 into bytes[1], then 0x12 into bytes[0]. Testing i before the decrement lets
    // the unsigned index reach 0 without wrapping inside the body. Bits beyond the N bytes are
    // lost without notice: 0x12345 in two bytes stores 0x2345.
    for (std::size_t i = N; i-- > 0; v >>= 8)
        WriteItemAt(bytes[i], image, index, stride, static_cast<int>(v & 0xFF));
    // The fixed 1 is the result SetX functions give, so a setter written by hand can return this
    // call directly.
    return 1;
}
