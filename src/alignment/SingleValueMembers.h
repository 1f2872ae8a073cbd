#pragma once
// The pages that tune one value of the alignment data while the radio transmits on one test channel (the
// menu's choice): the DTMF deviation, the reference frequency value and the sequential-tone deviation. One
// table row per page says where its value lives, what it sends while keyed and how OK writes it; everything
// here is window-free, the page widget asks it what to show and what to send.

#include "alignment/AlignmentFormIds.h"
#include "alignment/ChannelRowModel.h"

#include <vector>

enum class SingleValueKind { Dtmf, Frequency, SeqTone };

struct SingleValueMember {
    SingleValueKind kind;
    AlignmentPageClass pageClass; // selects the form id: language texts and help
    const char* caption;
    int editLength; // digits the edit takes
    RowRange range;
    EepromItemDescriptor item; // in the EEPROM alignment area; its default lies on flash page 0x50
    bool hasPartner;           // the DTMF and sequential-tone levels travel together in one register
    EepromItemDescriptor partner;
    // The power level sent when keying.
    int (*powerLevel)(const Byte* image, int channel);
    std::span<const LiveStepRow> steps;
    LiveEventFlags events; // select and value flags as the steps name them; stop is also PTT off
    // Copies the EEPROM alignment area to flash page 0x4F before the checksums (the reference value is
    // read from the flash copy).
    bool copiesToFlashPage;
    AlignmentWriteFunction write; // operation 20 or 21
};

const SingleValueMember& GetSingleValueMember(SingleValueKind kind);

// The stored value, its factory default (flash page 0x50) and the partner page's stored level (0 without).
int ReadSingleValue(const SingleValueMember& member, const Byte* image);
int ReadSingleValueDefault(const SingleValueMember& member, const Byte* image);
int ReadPartnerLevel(const SingleValueMember& member, const Byte* image);

// The commands the flags select for the value and partner level on the test channel.
std::vector<LiveCommand> SingleValueCommands(const SingleValueMember& member, const Byte* image, int channel,
                                             int flags, int value, int partnerLevel);

// OK's store into the image: the value (its unused bits cleared), the flash copy where the page keeps one,
// and the checksums. The caller then runs member.write.
void StoreSingleValue(const SingleValueMember& member, Byte* image, int value);
