/*
 * Sums each alignment area and stores the result in the two bytes in front of the summed data.
 */
#include "image/AlignmentChecksums.h"

namespace {

// The checksum field holds the sum low byte first.
void StoreChecksum(Byte* image, int areaOffset)
{
    const int sum = AlignChecksumAt(image, areaOffset);
    image[areaOffset] = static_cast<Byte>(sum & 0xFF);
    image[areaOffset + 1] = static_cast<Byte>(sum >> 8);
}

} // namespace

int AlignChecksumAt(const Byte* image, int areaOffset)
{
    unsigned sum = 0;
    for (int i = 2; i < 2 + kAlignChecksumSpan; ++i)
        sum += image[areaOffset + i];
    // The largest sum, 62 x 255 = 15810 (0x3DC2), fits in 16 bits; StoreChecksum writes it as
    // 0xC2, 0x3D.
    return static_cast<int>(sum & 0xFFFF);
}

void UpdateEepromAlignChecksum(Byte* image)
{
    StoreChecksum(image, kEepromAlignArea);
}
void UpdateFlashAlignChecksum(Byte* image)
{
    StoreChecksum(image, FlashOffset(kFlashAlignPage, 0));
}
void UpdateAdjBackupChecksum(Byte* image)
{
    StoreChecksum(image, FlashOffset(kFlashDefaultAlignPage, 0));
}
