#pragma once
// Checksums of the alignment data. Each is the 16-bit sum of the 62 bytes after a two-byte field that
// holds it, low byte first; the radio rejects alignment data whose sum does not match.

#include "image/RadioImage.h"

constexpr int kEepromAlignArea = 0x040;      // EEPROM copy of the alignment data
constexpr int kFlashAlignPage = 0x4F;        // current alignment data
constexpr int kFlashDefaultAlignPage = 0x50; // factory (default) alignment data
constexpr int kAlignChecksumSpan = 62;       // bytes summed after the checksum field

// Sum of EEPROM 0x042-0x07F into EEPROM 0x040 (low) and 0x041 (high).
void UpdateEepromAlignChecksum(Byte* image);
// Sum of flash page 0x4F offsets 0x02-0x3F into offsets 0x00 and 0x01.
void UpdateFlashAlignChecksum(Byte* image);
// Sum of flash page 0x50 offsets 0x02-0x3F into offsets 0x00 and 0x01.
void UpdateAdjBackupChecksum(Byte* image);

// The sum each function stores, for checks that compare before they write.
int AlignChecksumAt(const Byte* image, int areaOffset);
