#pragma once
// Tag (name) fields of the flash pages: channel and group tags, signalling entry tags, status texts, the
// emergency and power-on texts. Each is a fixed-width byte field in the radio's character coding; reading
// converts it to display text under the active tag character rule, writing pads the text with blanks to the
// width, converts it and stores exactly the field's bytes.
//
// A field is located by the page and offset of a FlashItemDescriptor (its length and masks are not used) and,
// for records, by the record number and the record size. Like the item primitives these trust their
// arguments: callers keep record numbers within their tables.

#include "image/RadioImage.h"

#include <string>

constexpr int kTagFieldWidth = 8;
constexpr int kPowerOnTagWidth = 16;

constexpr int kStatusTextPage = 0x11; // 100 records of 16 bytes, the text in the first 8
constexpr int kStatusTextRecordSize = 16;
constexpr int kPowerOnTextPage = 0x51;

// Image offset of the tag field of a record.
constexpr int TagFieldOffset(const FlashItemDescriptor& tag, int record = 0, int recordSize = 0)
{
    return FlashOffset(tag.page, tag.offset) + record * recordSize;
}

// The text followed by blanks up to the width when it is shorter; otherwise the text unchanged (never cut).
std::string PadTextToWidth(int width, const std::string& text);

// The field of `width` bytes at the image offset, as display text; the image is not changed.
std::string ReadTagFieldAt(const Byte* image, int imageOffset, int width);
// Stores the text there, blank-padded or cut to the width; no other byte changes. Returns 1.
int WriteTagFieldAt(Byte* image, int imageOffset, int width, const std::string& text);

// A single 8-byte field.
std::string ReadTagField(const FlashItemDescriptor& tag, const Byte* image);
int WriteTagField(const FlashItemDescriptor& tag, Byte* image, const std::string& text);

// The 8-byte field of 64-byte record i (the channel records, 0 to 639).
std::string ReadRecordTag64(int record, const FlashItemDescriptor& tag, const Byte* image);
int WriteRecordTag64(int record, const FlashItemDescriptor& tag, Byte* image, const std::string& text);

// The 8-byte field of 32-byte record i, records 0 to 31.
std::string ReadRecordTag32(int record, const FlashItemDescriptor& tag, const Byte* image);
int WriteRecordTag32(int record, const FlashItemDescriptor& tag, Byte* image, const std::string& text);

// The same for tables of up to 128 records.
std::string ReadLongRecordTag32(int record, const FlashItemDescriptor& tag, const Byte* image);
int WriteLongRecordTag32(int record, const FlashItemDescriptor& tag, Byte* image, const std::string& text);

// Status text i (0 to 99): the first 8 bytes of the 16-byte record; the other 8 are not touched.
std::string ReadStatusTextTag(int record, const Byte* image);
int WriteStatusTextTag(int record, Byte* image, const std::string& text);

// The 8-byte field of 16-byte record i (group tags).
std::string ReadRecordTag16(int record, const FlashItemDescriptor& tag, const Byte* image);
int WriteRecordTag16(int record, const FlashItemDescriptor& tag, Byte* image, const std::string& text);

// The 8-byte field of 32-byte record i of a short table (the selectable tone lists).
std::string ReadShortRecordTag32(int record, const FlashItemDescriptor& tag, const Byte* image);
int WriteShortRecordTag32(int record, const FlashItemDescriptor& tag, Byte* image, const std::string& text);

// The 8-byte field of a record of any size (the LTR group and universal ID records).
std::string ReadSizedRecordTag(int record, int recordSize, const FlashItemDescriptor& tag, const Byte* image);
int WriteSizedRecordTag(int record, int recordSize, const FlashItemDescriptor& tag, Byte* image,
                        const std::string& text);

// The 16-byte power-on text.
std::string ReadPowerOnTagField(const Byte* image);
int WritePowerOnTagField(Byte* image, const std::string& text);
