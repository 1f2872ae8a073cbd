// The result codes' messages, the progress texts and the captions.

#include "serial/CommResultTable.h"

#include "core/CoreHooks.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(CommResultTable, HoldsTheThirtyEightCodesOnce)
{
    std::set<int> codes;
    for (const CommResultRow& row : CommResultTable())
        codes.insert(row.code);
    // The set drops repeats and sorts, so its size counts distinct codes. Thirty-eight different
    // integers with smallest 1 and largest 38 can only be 1 to 38 without a gap.
    EXPECT_EQ(codes.size(), 38u);
    EXPECT_EQ(*codes.begin(), 1);
    EXPECT_EQ(*codes.rbegin(), 38);
    // The lookups go by code, not by row, so this also shows that each code found in the table
    // leads to a text and a caption.
    for (int code : codes) {
        EXPECT_FALSE(GetCommResultText(code).empty()) << code;
        EXPECT_FALSE(GetCommResultCaption(code).empty()) << code;
    }
}

struct ResultCase {
    int code;
    const char* text;
    const char* caption;
    // One button choice joined with one icon by bitwise or, or -1 where the code has no message.
    int flags;
};

// Texts are compared character for character, line breaks and spelling included, so a reworded
// message has to change here too. The last two rows, 0 and 39, sit just outside the range 1 to 38
// and pin the answer for an unknown code: empty text, empty caption, flags -1.
const ResultCase kResultCases[] = {
    {1, "Port Open Error!", "Error", kMbOk | kMbIconWarning},
    {4, "Password is Mismatched!", "Error", kMbOk | kMbIconWarning},
    {7, "Upload is Completed!", "RD482", kMbOk | kMbIconInformation},
    {9, "Do you start downloading?", "RD482", kMbYesNo | kMbIconInformation},
    {15, "It starts to check the \"Error Code\".", "Radio Data Recovery", kMbOkCancel | kMbIconInformation},
    {29, "Sub-Audio Fileter Data is broken.\nIt is not able to recovery.\nPlease contact your dealer.",
     "Radio Data Recovery", kMbOk | kMbIconWarning},
    {37, "\"ADJ-Data Return to Default\" is complete.", "ADJ-Data Return to Default",
     kMbOk | kMbIconInformation},
    {38,
     "Alignment is completed!\n\nDisable CHs are displayed for default data.\nIf it needs to edit disable "
     "CHs,\nyou should upload data from the radio.",
     "RD482", kMbOk | kMbIconInformation},
    {0, "", "", -1},
    {39, "", "", -1},
};

TEST(CommResultTable, GivesEachCodesMessage)
{
    for (const ResultCase& row : kResultCases) {
        EXPECT_EQ(GetCommResultText(row.code), row.text) << row.code;
        EXPECT_EQ(GetCommResultCaption(row.code), row.caption) << row.code;
        EXPECT_EQ(GetCommResultFlags(row.code), row.flags) << row.code;
    }
}

TEST(CommResultTable, ProgressTextsAndCaptions)
{
    EXPECT_EQ(GetProgressText(kTextSwitchOnUpload), "Switch Radio ON, then start uploading");
    EXPECT_EQ(GetProgressText(kTextUploading), "Now, Uploading... Please Wait.");
    EXPECT_EQ(GetProgressText(kTextMobileOrPortableUpload),
              "(Mobile) Please wait...\n\n(Portable) Switch Radio ON, then start uploading.");
    EXPECT_EQ(GetProgressText(kTextSwitchOnAlignment),
              "Switch Radio ON,\nthen start preparing for Alignment");
    // A number without a text and the cleared state both give an empty string.
    EXPECT_EQ(GetProgressText(6), "");
    EXPECT_EQ(GetProgressText(kTextCleared), "");
    EXPECT_EQ(GetOptionText(OperationTitleTable, kTitleUpload), "Upload");
    EXPECT_EQ(GetOptionText(OperationTitleTable, kTitleAdjToDefault), "ADJ-Data Return To Default");
    // Titles follow the same rule: 5 yields an empty string, not a neighbouring title.
    EXPECT_EQ(GetOptionText(OperationTitleTable, 5), "");
}

} // namespace
