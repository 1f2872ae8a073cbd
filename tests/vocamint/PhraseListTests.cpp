#include "vocamint/PhraseList.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>

namespace phrase_list_tests {

constexpr int kPhrases = 17;
constexpr int kFixedRows = 1;

// Seventeen phrases, phrase i holding i + 1 samples of value i (so a phrase shows where it came from),
// and the clipboard slots filled from them as Copy or Cut does.
struct PhraseRows {
    PhraseRows()
    {
        for (int i = 0; i < kPhrases; ++i) {
            phrases[i].SetRawSamples(Samples(i + 1, std::uint8_t(i)));
            phrases[i].CommitRawSamples();
            documentList[i] = &phrases[i];
            clipboardList[i] = &clipboard[i];
        }
    }
    void Take(const std::vector<int>& numbers)
    {
        for (const int n : numbers)
            clipboard[n].CopyFrom(phrases[n]);
    }
    // Where each phrase's samples came from, -1 for an empty phrase.
    std::vector<int> Origins() const
    {
        std::vector<int> origins;
        for (const auto& phrase : phrases)
            origins.push_back(phrase.IsEmpty() ? -1 : phrase.GetFinalSamples().front());
        return origins;
    }

    std::array<CPhrase, kPhrases> phrases;
    std::array<CPhrase, kPhrases> clipboard;
    std::array<CPhrase*, kPhrases> documentList{};
    std::array<CPhrase*, kPhrases> clipboardList{};
};

std::vector<int> Identity()
{
    std::vector<int> origins(kPhrases);
    std::iota(origins.begin(), origins.end(), 0);
    return origins;
}

std::vector<int> With(std::vector<int> origins, std::initializer_list<std::pair<int, int>> changes)
{
    for (const auto& [index, origin] : changes)
        origins[index] = origin;
    return origins;
}

TEST(PhraseClipboardText, NumbersRoundTripAndOddTextReadsAsTheGridDid)
{
    const std::vector<int> numbers = {2, 3, 16};
    EXPECT_EQ(MakePhraseClipboardText(numbers), "2,3,16,");
    EXPECT_EQ(ParsePhraseClipboardText("2,3,16,"), numbers);
    EXPECT_EQ(ParsePhraseClipboardText("7"), std::vector<int>{7});
    EXPECT_EQ(ParsePhraseClipboardText("x,5,"), (std::vector<int>{0, 5}));
    EXPECT_TRUE(ParsePhraseClipboardText("").empty());
}

TEST(PhraseGridSelection, RowsTakenByCopy)
{
    EXPECT_EQ(SelectedPhraseNumbers({3, 1, 4, 5}, kFixedRows, 18), (std::vector<int>{2, 3}));
    EXPECT_EQ(SelectedPhraseNumbers({0, 0, 0, 5}, kFixedRows, 18), Identity()) << "the corner selects all";
    EXPECT_TRUE(SelectedPhraseNumbers({0, 2, 0, 5}, kFixedRows, 18).empty());
}

TEST(PhrasePaste, CopiesAndMoves)
{
    struct Case {
        const char* what;
        std::vector<int> sources;
        int target;
        bool move;
        bool done;
        std::vector<int> origins;
    };
    const std::vector<Case> cases = {
        {"copy 2,3 to 5", {2, 3}, 5, false, true, With(Identity(), {{5, 2}, {6, 3}})},
        {"move 0-2 down by one",
         {0, 1, 2},
         1,
         true,
         true,
         With(Identity(), {{0, -1}, {1, 0}, {2, 1}, {3, 2}})},
        {"move 3-5 up by two",
         {3, 4, 5},
         1,
         true,
         true,
         With(Identity(), {{1, 3}, {2, 4}, {3, 5}, {4, -1}, {5, -1}})},
        {"move onto themselves", {4, 5}, 4, true, false, Identity()},
        {"move past the last phrase keeps what is not placed",
         {0, 1, 2},
         15,
         true,
         true,
         With(Identity(), {{0, -1}, {1, -1}, {15, 0}, {16, 1}})},
        {"non-adjacent move over its own source", {0, 2}, 1, true, true, With(Identity(), {{0, -1}, {1, 0}})},
        {"unknown numbers are skipped", {40, 3}, 0, false, true, With(Identity(), {{1, 3}})},
        {"no sources", {}, 3, false, false, Identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhraseRows rows;
        for (const int n : c.sources)
            if (n < kPhrases)
                rows.Take({n});
        EXPECT_EQ(PastePhrases(rows.documentList, rows.clipboardList, c.sources, c.target, c.move), c.done);
        EXPECT_EQ(rows.Origins(), c.origins);
    }
}

TEST(PhraseDelete, ClearsTheSelectedRowsUnlessTheSelectionSpansTheNumberColumn)
{
    PhraseRows rows;
    EXPECT_FALSE(DeleteSelectedPhrases(rows.documentList, {2, 0, 3, 2}, 2, kFixedRows));
    EXPECT_EQ(rows.Origins(), Identity());
    EXPECT_TRUE(DeleteSelectedPhrases(rows.documentList, {2, 1, 3, 1}, 2, kFixedRows));
    EXPECT_EQ(rows.Origins(), With(Identity(), {{1, -1}, {2, -1}}));
    EXPECT_TRUE(DeleteSelectedPhrases(rows.documentList, {17, 1, 19, 1}, 3, kFixedRows)) << "stops at 16";
}

} // namespace phrase_list_tests
