#pragma once
// What the zone lists share about a slot's cells: the List cell shows the slot's member (channel or LTR group
// record) as its 1-based number, and typing, pasting, inserting and dropping all hand that text back to the
// list to store. One reading of the text serves every list, and so does one text of a member's frequencies
// and tick cells.

#include "image/RadioImage.h"

#include <optional>
#include <string>

// The 0-based member a List text names. An empty text names none (-1), and so does 0 or a number too long
// to name any member. A text holding anything but decimal digits gives nothing: such a text is no entry
// at all and leaves the slot alone.
std::optional<int> ListTextEntry(const std::string& text);

// What a typed List text takes, in the help's words: a list of channels the List No. of a channel in use,
// refusing the others; the LTR group list the number of any LTR group record, refusing numbers beyond.
std::string ChannelListTypedWords();
std::string LtrRecordListTypedWords();

// The List cell of a member: its 1-based number, empty for none (a negative member).
std::string ListTextOf(int member);

// What storing a List text did.
enum class ZoneSlotStore {
    NotAnEntry, // the text held something other than digits: nothing happened
    Kept,       // the slot keeps its member (an invalid number in the open editor, a channel out of use)
    Written,    // the slot was written
};

// The member channel's frequency cell for the direction (kRx, kTx): its MHz to five places; the TX cell of
// a channel that does not transmit shows the blank frequency.
std::string MemberFrequencyText(const Byte* image, int channel, int direction);

// The slots of one LTR system's view, as both LTR lists read them: a group outside 0-31 (or no image) has no
// slots, so nothing is shown and nothing written. The slot number column shows the 1-based slot.
class LtrSystemSlots {
public:
    int SlotCount() const { return hasGroup_ ? slotCount_ : 0; }

protected:
    LtrSystemSlots(Byte* image, int group, int slotCount);
    bool IsSlot(int slot) const { return hasGroup_ && slot >= 0 && slot < slotCount_; }
    static std::string SlotNumberText(int slot) { return std::to_string(slot + 1); }

    Byte* image_;
    int group_;
    bool hasGroup_;

private:
    int slotCount_;
};

// Tick cells show " " when on and "-" when off (the table's first row is off).
std::string TickText(bool on);
// The state a pasted tick text asks for; nothing when the text is neither.
std::optional<bool> TickFromText(const std::string& text);
