/*
 * Converts the phrases to and from the announcement file. Saving lays the waves out in the memory
 * image and appends names and records in the same phrase order; loading walks the address table
 * and the trailer side by side, because the trailer carries no phrase numbers. A save rebuilds the
 * image buffer and a load leaves it alone, while the phrases are replaced as a whole set once
 * parsing has succeeded.
 */
#include "vocamint/D482Data.h"

#include "core/FileSafety.h"
#include "vocamint/LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kMaxNameLength = 255;

std::uint32_t TableEntry(std::span<const std::uint8_t> bytes, std::size_t index)
{
    return GetLe32(bytes.data() + 4 * index);
}

} // namespace

// Each slot holds an object from here on; an absent phrase is an empty CPhrase, not a null
// pointer, so the loops need no check.
CD482Data::CD482Data() : m_image(kCapacity, 0xFF)
{
    for (auto& phrase : m_phrases)
        phrase = std::make_unique<CPhrase>();
}

void CD482Data::ClearPhrases()
{
    for (auto& phrase : m_phrases)
        phrase->Clear(false);
}

void CD482Data::SetOwner(MessageTarget* owner)
{
    CDData::SetOwner(owner);
    for (auto& phrase : m_phrases)
        phrase->SetOwner(owner);
}

CPhrase* CD482Data::GetPhrase(int index)
{
    return index >= 0 && index < kPhraseCount ? m_phrases[index].get() : nullptr;
}

const CPhrase* CD482Data::GetPhrase(int index) const
{
    return index >= 0 && index < kPhraseCount ? m_phrases[index].get() : nullptr;
}

std::size_t CD482Data::GetDataSize() const
{
    std::size_t size = kHeaderSize;
    for (const auto& phrase : m_phrases)
        size += phrase->GetWaveSize();
    return size;
}

// A phrase without sound does not move the write position and so gets the same address as its
// successor. With a 1000-byte wave in phrase 0, nothing in phrase 1 and a wave in phrase 2, the
// table starts 0x6B080, 0x6B468, 0x6B468.
bool CD482Data::BuildImage()
{
    if (GetDataSize() > kCapacity)
        return false;
    std::fill(m_image.begin(), m_image.end(), 0xFF);
    const auto present = std::count_if(m_phrases.begin(), m_phrases.end(),
                                       [](const auto& phrase) { return !phrase->IsEmpty(); });
    auto left = present;
    std::size_t writeAt = kHeaderSize;
    std::size_t entry = 0;
    for (const auto& phrase : m_phrases) {
        PutLe32(m_image.data() + 4 * entry, kRadioBase + static_cast<std::uint32_t>(writeAt));
        if (!phrase->IsEmpty()) {
            writeAt += phrase->BuildWave(std::span(m_image).subspan(writeAt));
            --left;
        }
        ++entry;
        // With no phrase present the loop still writes entry 0, which then equals the end address
        // in entry 1 and reads back as absent.
        if (left == 0)
            break;
    }
    PutLe32(m_image.data() + 4 * entry, kRadioBase + static_cast<std::uint32_t>(writeAt));
    return true;
}

std::vector<std::uint8_t> CD482Data::BuildTrailer() const
{
    std::vector<std::uint8_t> trailer;
    for (const auto& phrase : m_phrases) {
        if (phrase->IsEmpty())
            continue;
        // An empty name would end the trailer for every later phrase, so it is stored as a sound only.
        const std::string name = phrase->GetName().empty() ? CPhrase::kSoundOnlyName : phrase->GetName();
        trailer.insert(trailer.end(), name.begin(), name.end());
        trailer.push_back(0x00);
        const auto records = phrase->GetRecords();
        trailer.insert(trailer.end(), records.begin(), records.end());
    }
    trailer.push_back(0x00);
    return trailer;
}

CD482Data::SaveResult CD482Data::SaveFile(const std::string& path)
{
    if (!BuildImage())
        return SaveResult::OverCapacity;
    const std::vector<std::uint8_t> trailer = BuildTrailer();
    const ByteRun runs[] = {{m_image.data(), m_image.size()}, {trailer.data(), trailer.size()}};
    switch (WriteFileAtomically(path, runs).status) {
    case FileWriteStatus::Written:
        return SaveResult::Saved;
    case FileWriteStatus::ReadOnly:
        return SaveResult::ReadOnly;
    case FileWriteStatus::Failed:
        break;
    }
    return SaveResult::WriteFailed;
}

bool CD482Data::LoadFile(const std::string& path)
{
    const auto bytes = ReadRegularFile(path, kMaxFileSize);
    return bytes && ParseImage(*bytes);
}

bool CD482Data::ParseImage(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kCapacity)
        return false;
    Phrases scratch;
    for (auto& phrase : scratch)
        phrase = std::make_unique<CPhrase>(GetOwner());
    TrailerCursor trailer{bytes.subspan(kCapacity)};
    trailer.ended = trailer.bytes.empty();
    const std::span<const std::uint8_t> image = bytes.first(kCapacity);

    int taken = 0;
    int fill = 0;
    std::uint64_t consumedWaveBytes = 0;
    for (int i = 0; i < kPhraseCount && consumedWaveBytes < kCapacity; ++i) {
        const std::uint32_t start = TableEntry(image, i);
        const std::uint32_t next = TableEntry(image, i + 1);
        CPhrase& phrase = *scratch[fill];
        // Equal entries keep an empty slot in place and count as taken, so an image without
        // phrases still loads.
        if (start == next) {
            phrase.Clear(false);
            ++fill;
            ++taken;
            continue;
        }
        // Name and records are consumed before the wave is checked, so an entry refused below
        // still uses up its share of the trailer and the next phrase gets its own name. A refused
        // entry does not advance fill, so later phrases move down one slot.
        std::string name = ReadPhraseName(trailer);
        const std::size_t used = ReadOptimizerChunks(phrase, trailer.Rest());
        if (!trailer.ended)
            trailer.offset += used;
        // A wave image must lie wholly inside the memory image.
        if (start < kRadioBase + kHeaderSize || start >= kRadioBase + kCapacity)
            continue;
        const std::size_t offset = start - kRadioBase;
        if (kCapacity - offset < 8)
            continue;
        // The sum needs 64 bits. The end address entry can point at 0xFF fill, where the length
        // reads 0xFFFFFFFF and gives 0x100000007, which is refused; in 32 bits it would wrap to 7
        // and pass the length test.
        const std::uint64_t waveLength = std::uint64_t(GetLe32(image.data() + offset + 4)) + 8;
        if (waveLength > kCapacity - offset || !phrase.ParseWave(image.subspan(offset, waveLength)))
            continue;
        phrase.SetName(std::move(name));
        phrase.CommitRawSamples();
        consumedWaveBytes += waveLength;
        ++taken;
        ++fill;
    }
    if (taken == 0)
        return false;
    for (int i = fill; i < kPhraseCount; ++i)
        scratch[i]->Clear(false);
    // The old phrase objects are destroyed with scratch on return, so pointers obtained from
    // GetPhrase before a load are no longer valid.
    m_phrases.swap(scratch);
    return true;
}

std::string ReadPhraseName(TrailerCursor& cursor)
{
    std::string name = CPhrase::kSoundOnlyName;
    if (cursor.ended)
        return name;
    const std::span<const std::uint8_t> rest = cursor.Rest();
    // The file's end counts as the name's terminator.
    const auto terminator = std::find(rest.begin(), rest.end(), std::uint8_t{0});
    const auto length = static_cast<std::size_t>(terminator - rest.begin());
    if (length == 0 || length > kMaxNameLength) {
        cursor.ended = true;
        return name;
    }
    name.assign(rest.begin(), terminator);
    // A 3-byte name moves the offset by 4, past its zero; when the file ends without that zero,
    // the minimum limits the move to 3.
    cursor.offset += std::min(length + 1, rest.size());
    if (cursor.offset >= cursor.bytes.size() || cursor.bytes[cursor.offset] == 0x00)
        cursor.ended = true;
    return name;
}
