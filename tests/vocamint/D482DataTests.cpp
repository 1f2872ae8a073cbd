/*
 * Checks how a CD482Data document turns its phrases into a file image and reads one back, and how
 * a CPhrase builds and parses a single wave. The layout expected here is a table of 32
 * little-endian addresses at 0x6B000, waves with 44-byte headers from 0x6B080, 0xFF fill up to
 * kCapacity, then a trailer of zero-ended names with optimizer records. MakePhrase supplies
 * phrases, Saved writes them into a temporary folder and returns the bytes, and Entry and PutEntry
 * read or forge table addresses. The crafted-file tests damage a good image and check that the
 * document either stays as it was or takes what is readable.
 */
#include "TestSound.h"
#include "vocamint/D482Data.h"

#include "core/FileSafety.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace d482_tests {

namespace fs = std::filesystem;
using namespace test_sound;
using Bytes = std::vector<std::uint8_t>;

// Table entries are memory addresses, not file offsets: the image starts at 0x6B000 and the
// 128-byte table (0x80) comes first. File offset 0x80 is therefore address 0x6B080.
constexpr std::uint32_t kFirstWave = 0x6B080;

std::uint32_t Entry(const Bytes& file, int index)
{
    const std::uint8_t* p = file.data() + 4 * index;
    // The bytes 80 B0 06 00 give 0x6B080. The top byte is widened to unsigned before its shift,
    // because a uint8_t promotes to int and a value of 0x80 or more shifted by 24 would not fit
    // there.
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}

void PutEntry(Bytes& file, int index, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[4 * index + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A phrase of `count` tone samples taken from a wave image, named and with its chain's records.
void MakePhrase(CPhrase& phrase, std::size_t count, const std::string& name, bool withChain)
{
    // Starting from a cleared phrase lets a test call this again on the same phrase, as the
    // capacity test does.
    phrase.Clear(false);
    Samples samples;
    AppendTone(samples, count, 50);
    phrase.SetRawSamples(samples);
    // The end cut owns the sound level optimizer and is the head of the chain, so
    // GetChain()->GetKind() reports kEndCutKind. The chain has to be set before ApplyOptimizers,
    // which derives the final samples that get saved. Tests that compute addresses from `count`
    // rely on this chain leaving the tone's length alone.
    if (withChain)
        phrase.SetChain(
            std::make_unique<CEndCutOptimizer>(std::make_unique<CSoundLevelOptimizer>(nullptr), 0, 20, 0.3));
    phrase.ApplyOptimizers();
    phrase.SetName(name);
}

class D482File : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep the folders of tests running at the same time apart.
        m_folder =
            fs::temp_directory_path() / ("vocamint_d482_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        // Gives back the write access that the failed-save test takes away. This overload throws
        // when the path does not exist, so a test on this fixture has to save a.D482 at some
        // point.
        fs::permissions(m_folder / "a.D482", fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_folder);
    }
    std::string PathOf(const char* name) const { return (m_folder / name).string(); }
    Bytes Read(const std::string& path) const { return *ReadRegularFile(path, CD482Data::kMaxFileSize); }
    // The whole file of `data` as saved.
    Bytes Saved(CD482Data& data)
    {
        // A failed expectation does not stop the helper, so the read that follows still runs and
        // depends on the file being there.
        EXPECT_EQ(data.SaveFile(PathOf("a.D482")), CD482Data::SaveResult::Saved);
        return Read(PathOf("a.D482"));
    }

    fs::path m_folder;
};

TEST_F(D482File, AnEmptyDocumentSavesAsTwoEqualEntriesAndReadsBackClearingEveryPhrase)
{
    CD482Data data;
    const Bytes file = Saved(data);
    // The one byte beyond the image is the whole trailer: a single zero, meaning no names.
    ASSERT_EQ(file.size(), CD482Data::kCapacity + 1);
    // A phrase's wave runs from its own entry to the next one. Two equal entries therefore
    // describe a phrase of no bytes, which is how an absent phrase is stored.
    EXPECT_EQ(Entry(file, 0), kFirstWave);
    EXPECT_EQ(Entry(file, 1), kFirstWave);
    // Skips the two used entries (8 bytes) and the trailer's zero. What remains is the unused part
    // of the table and the empty wave space.
    EXPECT_TRUE(std::all_of(file.begin() + 8, file.end() - 1, [](auto b) { return b == 0xFF; }));
    EXPECT_EQ(file.back(), 0x00);

    CD482Data loaded;
    // A phrase with samples, a chain and a name is put in first, so the loop below shows that
    // loading clears old content and does not merely leave defaults.
    MakePhrase(*loaded.GetPhrase(3), 500, "/x/old.wav", true);
    ASSERT_TRUE(loaded.LoadFile(PathOf("a.D482")));
    for (int i = 0; i < CD482Data::kPhraseCount; ++i) {
        EXPECT_TRUE(loaded.GetPhrase(i)->IsEmpty()) << i;
        EXPECT_EQ(loaded.GetPhrase(i)->GetChain(), nullptr) << i;
        EXPECT_TRUE(loaded.GetPhrase(i)->GetName().empty()) << i;
    }
}

TEST_F(D482File, PhrasesWithGapsRoundTripWithNamesChainsAndEmptyPhrases)
{
    CD482Data data;
    MakePhrase(*data.GetPhrase(0), 801, "/sounds/zero.wav", true); // odd: no pad byte follows
    MakePhrase(*data.GetPhrase(2), 1200, "<Sound Only>", false);
    data.GetPhrase(5)->Clear(true); // present with no samples
    MakePhrase(*data.GetPhrase(16), 64, "/sounds/last.wav", true);
    const Bytes file = Saved(data);

    // With the numbers in: 0x6B080 is 438400, so phrase 2 starts at 438400 + 845 = 439245, phrase
    // 5 at 440489 and phrase 16 at 440533.
    const std::uint32_t phrase2 = kFirstWave + 44 + 801;
    const std::uint32_t phrase5 = phrase2 + 44 + 1200;
    const std::uint32_t phrase16 = phrase5 + 44;
    EXPECT_EQ(Entry(file, 0), kFirstWave);
    EXPECT_EQ(Entry(file, 1), phrase2);
    // Phrase 1 is absent, so its entry equals that of phrase 2, the next one present.
    EXPECT_EQ(Entry(file, 2), phrase2);
    for (int i = 3; i <= 5; ++i)
        EXPECT_EQ(Entry(file, i), phrase5) << i;
    // Phrase 5 is present without samples and still takes a 44-byte header, which is why entry 6
    // differs from entry 5. Phrases 6 to 15 are absent and share the address of phrase 16.
    for (int i = 6; i <= 16; ++i)
        EXPECT_EQ(Entry(file, i), phrase16) << i;
    // The entry after the last phrase marks where its wave ends; the entries behind it stay
    // 0xFFFFFFFF.
    EXPECT_EQ(Entry(file, 17), phrase16 + 44 + 64);
    EXPECT_EQ(Entry(file, 18), 0xFFFFFFFFu);
    // Table plus waves with their headers: 128 + 845 + 1244 + 44 + 108 = 2369, the distance from
    // 0x6B000 to the end address above.
    EXPECT_EQ(data.GetDataSize(), 128u + 845 + 1244 + 44 + 108);

    CD482Data loaded;
    ASSERT_TRUE(loaded.ParseImage(file));
    for (int i = 0; i < CD482Data::kPhraseCount; ++i) {
        const CPhrase& want = *data.GetPhrase(i);
        const CPhrase& got = *loaded.GetPhrase(i);
        EXPECT_EQ(got.GetFinalSamples(), want.GetFinalSamples()) << i;
        EXPECT_EQ(got.IsPresentButEmpty(), want.IsPresentButEmpty() && want.GetFinalSamples().empty()) << i;
        EXPECT_EQ(got.IsEmpty(), want.IsEmpty()) << i;
        const auto wantRecords = want.GetRecords();
        const auto gotRecords = got.GetRecords();
        EXPECT_TRUE(std::equal(gotRecords.begin(), gotRecords.end(), wantRecords.begin(), wantRecords.end()))
            << i;
        // The file holds only the final samples, so a phrase read from it has no raw ones.
        EXPECT_TRUE(got.GetRawSamples().empty()) << i;
    }
    EXPECT_EQ(loaded.GetPhrase(0)->GetName(), "/sounds/zero.wav");
    EXPECT_EQ(loaded.GetPhrase(2)->GetName(), "<Sound Only>");
    EXPECT_EQ(loaded.GetPhrase(5)->GetName(), "<Sound Only>"); // an unnamed phrase keeps later names readable
    EXPECT_EQ(loaded.GetPhrase(16)->GetName(), "/sounds/last.wav");
    ASSERT_NE(loaded.GetPhrase(16)->GetChain(), nullptr);
    EXPECT_EQ(loaded.GetPhrase(16)->GetChain()->GetKind(), kEndCutKind);
}

// A file opened and saved without a change keeps every byte, whatever reduction percent its records hold.
TEST_F(D482File, OpenedAndSavedUnchangedKeepsEveryByteForEveryPercent)
{
    // Stepping by the phrase count gives every percent from 10 to 90 a turn; the last document
    // repeats 90 in the phrases left over.
    for (int first = 10; first <= 90; first += CD482Data::kPhraseCount) {
        CD482Data data;
        for (int i = 0; i < CD482Data::kPhraseCount; ++i) {
            const auto percent = static_cast<std::uint8_t>(std::min(first + i, 90));
            // Two 12-byte records: the tag "OPT ", a little-endian length of 4 that counts only
            // what follows it, then the kind and three setting bytes ending in the percent.
            const std::vector<std::uint8_t> records = {
                'O', 'P', 'T', ' ', 4, 0, 0, 0, kTopCutKind, 0, 15, percent,
                'O', 'P', 'T', ' ', 4, 0, 0, 0, kEndCutKind, 0, 15, percent,
            };
            CPhrase& phrase = *data.GetPhrase(i);
            MakePhrase(phrase, 100, "/p" + std::to_string(percent) + ".wav", false);
            ReadOptimizerChunks(phrase, records);
            // Checks the records in memory before a file is involved, so a later mismatch points
            // to saving or loading.
            ASSERT_TRUE(std::ranges::equal(phrase.GetRecords(), records)) << int(percent);
        }
        const Bytes saved = Saved(data);
        CD482Data reopened;
        ASSERT_TRUE(reopened.LoadFile(PathOf("a.D482")));
        EXPECT_EQ(Saved(reopened), saved) << "percents from " << first;
    }
}

TEST_F(D482File, ExactlyFullSavesAndOneByteOverWritesNothing)
{
    CD482Data data;
    // What is left for phrase 1 after the 128-byte table, two 44-byte headers and the 1000 samples
    // of phrase 0. One sample takes one byte.
    const std::size_t fullSamples = CD482Data::kCapacity - 128 - 2 * 44 - 1000;
    MakePhrase(*data.GetPhrase(0), 1000, "/a.wav", false);
    MakePhrase(*data.GetPhrase(1), fullSamples, "/b.wav", false);
    ASSERT_EQ(data.GetDataSize(), CD482Data::kCapacity);
    const Bytes full = Saved(data);
    // The end address of a full image lies one past its last byte, and the reader must accept it
    // as the end of phrase 1.
    EXPECT_EQ(Entry(full, 2), 0x6B000u + CD482Data::kCapacity);

    // One more sample makes the data one byte too large. The save has to be refused before the
    // existing file is touched.
    MakePhrase(*data.GetPhrase(1), fullSamples + 1, "/b.wav", false);
    EXPECT_EQ(data.SaveFile(PathOf("a.D482")), CD482Data::SaveResult::OverCapacity);
    EXPECT_EQ(Read(PathOf("a.D482")), full);

    CD482Data loaded;
    ASSERT_TRUE(loaded.ParseImage(full));
    EXPECT_EQ(loaded.GetPhrase(1)->GetFinalSamples().size(), fullSamples);
}

TEST_F(D482File, AFailedSaveKeepsTheOldFile)
{
    CD482Data data;
    const Bytes old = Saved(data);
    MakePhrase(*data.GetPhrase(0), 100, "/a.wav", false);
    ::chmod(PathOf("a.D482").c_str(), 0444);
    EXPECT_EQ(data.SaveFile(PathOf("a.D482")), CD482Data::SaveResult::ReadOnly);
    EXPECT_EQ(Read(PathOf("a.D482")), old);
    // A folder standing at the target path cannot be replaced by a file, and the path after it has
    // no parent folder. Both report WriteFailed, not ReadOnly.
    fs::create_directory(m_folder / "folder.D482");
    EXPECT_EQ(data.SaveFile(PathOf("folder.D482")), CD482Data::SaveResult::WriteFailed);
    EXPECT_EQ(data.SaveFile(PathOf("missing/a.D482")), CD482Data::SaveResult::WriteFailed);
}

// A document of three named phrases, refilled from a crafted file: the file is refused (the document stays)
// or read without touching bytes outside it.
class CraftedFile : public D482File {
protected:
    void SetUp() override
    {
        // The base fixture goes first because Saved needs its folder.
        D482File::SetUp();
        MakePhrase(*m_source.GetPhrase(0), 300, "/one.wav", true);
        MakePhrase(*m_source.GetPhrase(1), 200, "/two.wav", false);
        MakePhrase(*m_source.GetPhrase(2), 100, "/three.wav", false);
        m_file = Saved(m_source);
        // Phrase 7 lies outside the three phrases of the crafted file, so a read that goes through
        // clears it and a refused one leaves it.
        MakePhrase(*m_document.GetPhrase(7), 400, "/kept.wav", true);
    }
    bool DocumentIsUntouched()
    {
        for (int i = 0; i < CD482Data::kPhraseCount; ++i) {
            // For phrase 7 IsEmpty must be false and for the others true; a difference in either
            // direction counts as a change.
            if (m_document.GetPhrase(i)->IsEmpty() != (i != 7))
                return false;
        }
        return m_document.GetPhrase(7)->GetName() == "/kept.wav" && m_document.GetPhrase(7)->GetChain();
    }
    // The phrase lengths of the document, in order, as read.
    std::vector<std::size_t> Lengths()
    {
        std::vector<std::size_t> lengths;
        for (int i = 0; i < CD482Data::kPhraseCount; ++i)
            lengths.push_back(m_document.GetPhrase(i)->GetFinalSamples().size());
        return lengths;
    }

    CD482Data m_source;
    CD482Data m_document;
    Bytes m_file;
};

TEST_F(CraftedFile, RefusedFilesLeaveTheDocument)
{
    struct Case {
        const char* what;
        std::function<void(Bytes&)> craft;
    };
    const std::vector<Case> cases = {
        {"one byte short", [](Bytes& f) { f.resize(CD482Data::kCapacity - 1); }},
        {"empty", [](Bytes& f) { f.clear(); }},
        {"every entry below the waves",
         [](Bytes& f) {
             // The highest of these is 0x6B000 + 4 * 31 = 0x6B07C, still inside the table and
             // below the first wave at 0x6B080.
             for (int i = 0; i < 32; ++i)
                 PutEntry(f, i, 0x6B000 + 4 * i);
         }},
        {"every entry past the memory",
         [](Bytes& f) {
             // The image ends at 0x86FFF, so the lowest of these addresses is already one past it.
             for (int i = 0; i < 32; ++i)
                 PutEntry(f, i, 0x87000 + i);
         }},
        {"wave sizes beyond the image",
         [](Bytes& f) {
             // Sets the RIFF size of the first wave to 0xFFFFFFFF. The other entries sit so close
             // to the end that no 44-byte header fits: entry 1 at 0x86FF8 has 8 bytes left, and
             // the lowest, entry 31 at 0x86FE0, has 32. With no readable wave at all, the file is
             // refused.
             f[0x80 + 4] = f[0x80 + 5] = f[0x80 + 6] = f[0x80 + 7] = 0xFF;
             PutEntry(f, 1, Entry(f, 0) + 0x1BFF8 - 0x80); // the last 8 bytes of the image
             PutEntry(f, 2, Entry(f, 1) + 1);
             PutEntry(f, 3, 0x86FFF); // the last byte
             for (int i = 4; i < 32; ++i)
                 PutEntry(f, i, 0x86FFF - i);
         }},
    };
    for (const auto& c : cases) {
        // Damage is done to a copy, so one case does not carry over into the next.
        Bytes file = m_file;
        c.craft(file);
        EXPECT_FALSE(m_document.ParseImage(file)) << c.what;
        EXPECT_TRUE(DocumentIsUntouched()) << c.what;
    }
    EXPECT_FALSE(m_document.LoadFile(PathOf("nothing.D482")));
    EXPECT_TRUE(DocumentIsUntouched());
}

TEST_F(CraftedFile, ABadEntryIsSkippedAndTheNextFillsTheSamePhrase)
{
    Bytes file = m_file;
    // Entry 0 points into the table; the names move up one place, so the skipped entry takes the first.
    for (int i = 4; i >= 1; --i)
        PutEntry(file, i, Entry(file, i - 1));
    // Waves fill phrases without a gap while names are counted by table entry. The 300-sample wave
    // now stands at entry 1, so it lands in phrase 0 with the second name, and the third wave
    // finds no name left.
    PutEntry(file, 0, 0x6B010);
    ASSERT_TRUE(m_document.ParseImage(file));
    EXPECT_EQ(Lengths()[0], 300u);
    EXPECT_EQ(Lengths()[1], 200u);
    EXPECT_EQ(Lengths()[2], 100u);
    EXPECT_EQ(m_document.GetPhrase(0)->GetName(), "/two.wav");
    EXPECT_EQ(m_document.GetPhrase(1)->GetName(), "/three.wav");
    EXPECT_EQ(m_document.GetPhrase(2)->GetName(), "<Sound Only>");
    EXPECT_TRUE(m_document.GetPhrase(7)->IsEmpty());
}

TEST_F(CraftedFile, TrailerDefectsGiveDefaultNamesAndKeepTheSamples)
{
    struct Case {
        const char* what;
        Bytes trailer;
        std::vector<std::string> names;
    };
    const std::string longName(256, 'n');
    // Even with its closing zero in place, a name of 256 bytes is too long and ends the reading of
    // names.
    Bytes longTrailer(longName.begin(), longName.end());
    longTrailer.push_back(0);
    // A zero where a name should start ends the list, so {'a', 0, 0, 'b', 0} yields "a" and never
    // reaches 'b'. In the last case the record claims 9 bytes but 1 is left, so reading resumes at
    // 'O' and stops at the length's first zero: "OPT " plus byte 9, a tab.
    const std::vector<Case> cases = {
        {"no trailer", {}, {"<Sound Only>", "<Sound Only>", "<Sound Only>"}},
        {"a name of 256 bytes", longTrailer, {"<Sound Only>", "<Sound Only>", "<Sound Only>"}},
        {"an empty first name", {0, 'b', 0, 0}, {"<Sound Only>", "<Sound Only>", "<Sound Only>"}},
        {"a name up to the file's end", {'a', 'b'}, {"ab", "<Sound Only>", "<Sound Only>"}},
        {"the final zero after the first name", {'a', 0, 0, 'b', 0}, {"a", "<Sound Only>", "<Sound Only>"}},
        // The record is not taken, so its bytes read as the next name.
        {"a record running past the end",
         {'a', 0, 'O', 'P', 'T', ' ', 9, 0, 0, 0, 1},
         {"a", "OPT \t", "<Sound Only>"}},
    };
    for (const auto& c : cases) {
        Bytes file(CD482Data::kCapacity + c.trailer.size());
        // Copies the image alone, leaving out the trailer m_file was saved with. With an empty
        // trailer the file is exactly kCapacity bytes, which is still accepted.
        std::copy_n(m_file.begin(), CD482Data::kCapacity, file.begin());
        std::copy(c.trailer.begin(), c.trailer.end(), file.begin() + CD482Data::kCapacity);
        ASSERT_TRUE(m_document.ParseImage(file)) << c.what;
        // Lengths come from the waves in the image, so a damaged trailer cannot change them.
        EXPECT_EQ(Lengths()[0], 300u) << c.what;
        EXPECT_EQ(Lengths()[2], 100u) << c.what;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(m_document.GetPhrase(i)->GetName(), c.names[i]) << c.what << " " << i;
    }
}

TEST(PhraseWave, ImagesOtherThanEightBitMonoAtEightKilohertzAreRefused)
{
    // A valid image: header, 3 samples.
    CPhrase source;
    source.SetRawSamples({10, 20, 30});
    source.CommitRawSamples();
    Bytes valid(47);
    ASSERT_EQ(source.BuildWave(valid), 47u);
    // One byte less than the 44-byte header and 3 samples need makes BuildWave return 0.
    EXPECT_EQ(source.BuildWave(std::span(valid).first(46)), 0u);

    struct Case {
        const char* what;
        std::function<void(Bytes&)> craft;
    };
    auto put16 = [](Bytes& b, std::size_t at, int v) {
        b[at] = std::uint8_t(v);
        b[at + 1] = std::uint8_t(v >> 8);
    };
    auto put32 = [](Bytes& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = std::uint8_t(v >> (8 * i));
    };
    // Offsets in the 47-byte image: RIFF size at 4 (39, being 47 - 8), fmt size at 16, format at
    // 20, channels at 22, rate at 24, bits at 34, data size at 40 (3). The huge sizes would wrap
    // in 32-bit sums: 44 + 0xFFFFFFFF becomes 43, which looks as if it fits.
    const std::vector<Case> cases = {
        {"stereo", [&](Bytes& b) { put16(b, 22, 2); }},
        {"16-bit", [&](Bytes& b) { put16(b, 34, 16); }},
        {"11025 per second", [&](Bytes& b) { put32(b, 24, 11025); }},
        {"not PCM", [&](Bytes& b) { put16(b, 20, 3); }},
        {"RIFF size one short", [&](Bytes& b) { put32(b, 4, 38); }},
        {"RIFF size one over", [&](Bytes& b) { put32(b, 4, 40); }},
        {"data larger than left", [&](Bytes& b) { put32(b, 40, 4); }},
        {"data size near 4 GB", [&](Bytes& b) { put32(b, 40, 0xFFFFFFFF); }},
        {"fmt shorter than 16", [&](Bytes& b) { put32(b, 16, 14); }},
        {"fmt size past the end", [&](Bytes& b) { put32(b, 16, 0xFFFFFFF0); }},
        {"data before fmt",
         [&](Bytes& b) { std::swap_ranges(b.begin() + 12, b.begin() + 16, b.begin() + 36); }},
        {"truncated chunk header",
         [&](Bytes& b) {
             // Leaves 3 bytes of the second chunk's header, which starts at 36. The RIFF size is
             // set to 39 - 8 = 31 to match, so the cut header is the only defect.
             b.resize(39);
             put32(b, 4, 31);
         }},
    };
    for (const auto& c : cases) {
        Bytes image = valid;
        c.craft(image);
        CPhrase phrase;
        // Known samples show that a refused image does not overwrite or clear the phrase.
        phrase.SetRawSamples({1, 2});
        EXPECT_FALSE(phrase.ParseWave(image)) << c.what;
        EXPECT_EQ(phrase.GetRawSamples(), Samples({1, 2})) << c.what;
    }
    CPhrase phrase;
    ASSERT_TRUE(phrase.ParseWave(valid));
    EXPECT_EQ(phrase.GetRawSamples(), Samples({10, 20, 30}));
}

} // namespace d482_tests
