/*
 * Reads and writes fixed-width text fields in the flash image. The record functions only work out
 * an image offset from page, offset, record number and record size, then pass it to ReadTagFieldAt
 * or WriteTagFieldAt, directly or through another wrapper. Those two do the conversion through
 * NVTagString, so a change there reaches every kind of tag. Record numbers are not checked on the
 * way.
 */
#include "image/TagFields.h"

#include "core/NVTagString.h"

#include <algorithm>

namespace {

constexpr int kRecord64 = 64;
constexpr int kRecord32 = 32;
// Only the page matters here: the text starts at offset 0 of each record, and length and masks are
// not used for tags.
constexpr FlashItemDescriptor kStatusTextTag{kStatusTextPage, 0, 0, 0, 0};
constexpr FlashItemDescriptor kPowerOnTag{kPowerOnTextPage, 0, 0, 0, 0};

} // namespace

std::string PadTextToWidth(int width, const std::string& text)
{
    std::string padded = text;
    // The test for a positive width comes first, since a negative width cast to size_t would
    // become a huge length.
    if (width > 0 && padded.size() < static_cast<std::size_t>(width))
        padded.resize(static_cast<std::size_t>(width), ' ');
    return padded;
}

std::string ReadTagFieldAt(const Byte* image, int imageOffset, int width)
{
    return NVTagString::FromBytes(width, image + imageOffset).GetText();
}

int WriteTagFieldAt(Byte* image, int imageOffset, int width, const std::string& text)
{
    // Padding before the conversion makes a short text overwrite what is left of a longer old one:
    // "AB" in an 8-byte field is passed on with six blanks. A longer text arrives here uncut, and
    // the width given to FromText is its limit.
    const NVTagString tag = NVTagString::FromText(PadTextToWidth(width, text), width);
    // The smaller of the two lengths bounds the copy, so bytes after the field are not overwritten
    // and the source is not read past its end.
    std::copy_n(tag.GetBytes(), std::min(tag.GetLength(), width), image + imageOffset);
    // The result is constant and tells nothing about whether the text was cut.
    return 1;
}

std::string ReadTagField(const FlashItemDescriptor& tag, const Byte* image)
{
    return ReadTagFieldAt(image, TagFieldOffset(tag), kTagFieldWidth);
}
int WriteTagField(const FlashItemDescriptor& tag, Byte* image, const std::string& text)
{
    return WriteTagFieldAt(image, TagFieldOffset(tag), kTagFieldWidth, text);
}

std::string ReadRecordTag64(int record, const FlashItemDescriptor& tag, const Byte* image)
{
    // Record 3 lies 3 * 64 = 192 bytes after the field of record 0.
    return ReadTagFieldAt(image, TagFieldOffset(tag, record, kRecord64), kTagFieldWidth);
}
int WriteRecordTag64(int record, const FlashItemDescriptor& tag, Byte* image, const std::string& text)
{
    return WriteTagFieldAt(image, TagFieldOffset(tag, record, kRecord64), kTagFieldWidth, text);
}

std::string ReadRecordTag32(int record, const FlashItemDescriptor& tag, const Byte* image)
{
    return ReadTagFieldAt(image, TagFieldOffset(tag, record, kRecord32), kTagFieldWidth);
}
int WriteRecordTag32(int record, const FlashItemDescriptor& tag, Byte* image, const std::string& text)
{
    return WriteTagFieldAt(image, TagFieldOffset(tag, record, kRecord32), kTagFieldWidth, text);
}

std::string ReadLongRecordTag32(int record, const FlashItemDescriptor& tag, const Byte* image)
{
    // Same calculation as for the shorter tables; the permitted record count is not enforced in
    // either.
    return ReadRecordTag32(record, tag, image);
}
int WriteLongRecordTag32(int record, const FlashItemDescriptor& tag, Byte* image, const std::string& text)
{
    return WriteRecordTag32(record, tag, image, text);
}

std::string ReadStatusTextTag(int record, const Byte* image)
{
    // The step is the 16-byte record but the width is 8, so record 99 is read from bytes 1584 to
    // 1591 of the page.
    return ReadTagFieldAt(image, TagFieldOffset(kStatusTextTag, record, kStatusTextRecordSize),
                          kTagFieldWidth);
}
int WriteStatusTextTag(int record, Byte* image, const std::string& text)
{
    return WriteTagFieldAt(image, TagFieldOffset(kStatusTextTag, record, kStatusTextRecordSize),
                           kTagFieldWidth, text);
}

std::string ReadPowerOnTagField(const Byte* image)
{
    // The one field here that is 16 bytes wide; it has no record number, so the offset is that of
    // the page start.
    return ReadTagFieldAt(image, TagFieldOffset(kPowerOnTag), kPowerOnTagWidth);
}
int WritePowerOnTagField(Byte* image, const std::string& text)
{
    return WriteTagFieldAt(image, TagFieldOffset(kPowerOnTag), kPowerOnTagWidth, text);
}

std::string ReadRecordTag16(int record, const FlashItemDescriptor& tag, const Byte* image)
{
    return ReadSizedRecordTag(record, 16, tag, image);
}

int WriteRecordTag16(int record, const FlashItemDescriptor& tag, Byte* image, const std::string& text)
{
    return WriteSizedRecordTag(record, 16, tag, image, text);
}

std::string ReadShortRecordTag32(int record, const FlashItemDescriptor& tag, const Byte* image)
{
    return ReadRecordTag32(record, tag, image);
}

int WriteShortRecordTag32(int record, const FlashItemDescriptor& tag, Byte* image, const std::string& text)
{
    return WriteRecordTag32(record, tag, image, text);
}

std::string ReadSizedRecordTag(int record, int recordSize, const FlashItemDescriptor& tag, const Byte* image)
{
    // The record size is only the step between fields. A size below 8 would make neighbouring tags
    // overlap.
    return ReadTagFieldAt(image, TagFieldOffset(tag, record, recordSize), kTagFieldWidth);
}

int WriteSizedRecordTag(int record, int recordSize, const FlashItemDescriptor& tag, Byte* image,
                        const std::string& text)
{
    return WriteTagFieldAt(image, TagFieldOffset(tag, record, recordSize), kTagFieldWidth, text);
}
