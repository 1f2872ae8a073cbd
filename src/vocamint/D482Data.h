#pragma once
// The announcement data file (.D482): an exact image of the radio's announcement memory (radio addresses
// 0x6B000-0x86FFF) followed by a trailer only Vocamint reads, giving each stored phrase its name and the
// optimiser records that produced it.
//
// Image: a table of 32 little-endian radio addresses (entry i = start of phrase i's wave image, an absent
// phrase equal to the next entry, the entry after the last phrase = end address, the rest 0xFF), the wave
// images of the present phrases back to back from offset 0x80, 0xFF fill. Trailer, per present phrase:
// name, 0x00, its optimiser records; then one 0x00.

#include "vocamint/Document.h"
#include "vocamint/Phrase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CD482Data : public CDData {
public:
    static constexpr int kPhraseCount = 17;
    static constexpr std::size_t kCapacity = 0x1C000;
    static constexpr std::size_t kHeaderSize = 128;
    static constexpr std::uint32_t kRadioBase = 0x6B000;
    // A file is read whole; the trailer of 17 phrases with their names and records is far below this.
    static constexpr std::size_t kMaxFileSize = kCapacity + (1u << 20);

    static constexpr const char* kDefaultExtension = "D482";
    static constexpr const char* kFileFilter = "RD482 Announcement Files(*.D482)|*.D482||";

    CD482Data();

    // The table plus the wave size of every phrase.
    std::size_t GetDataSize() const override;
    std::size_t GetCapacity() const override { return kCapacity; }
    void ClearPhrases() override;
    // The phrases post their messages to the document's owner.
    void SetOwner(MessageTarget* owner) override;
    // Fills the image buffer; false (image untouched) when the data exceed the capacity.
    bool BuildImage();
    const std::vector<std::uint8_t>& GetImage() const { return m_image; }
    std::vector<std::uint8_t> BuildTrailer() const;

    // Writes image and trailer through a replace-on-success write; a read-only target or data beyond the
    // capacity write nothing. On failure the old file stays as it was.
    SaveResult SaveFile(const std::string& path) override;
    // Reads and parses the file; on any refusal the phrases stay as they were.
    bool LoadFile(const std::string& path) override;
    // Parses into scratch phrases and takes them only when at least one table entry yields a phrase.
    bool ParseImage(std::span<const std::uint8_t> bytes);

    CPhrase* GetPhrase(int index);
    const CPhrase* GetPhrase(int index) const;

private:
    using Phrases = std::array<std::unique_ptr<CPhrase>, kPhraseCount>;
    Phrases m_phrases;
    std::vector<std::uint8_t> m_image;
};

// Reading position in the trailer; `ended` once the trailer is used up.
struct TrailerCursor {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
    bool ended = false;

    std::span<const std::uint8_t> Rest() const
    {
        return ended ? std::span<const std::uint8_t>() : bytes.subspan(offset);
    }
};

// The next phrase name of the trailer, "<Sound Only>" when it has none; an empty name, one over 255
// bytes, or a name followed by the final 0x00 ends the trailer.
std::string ReadPhraseName(TrailerCursor& cursor);
