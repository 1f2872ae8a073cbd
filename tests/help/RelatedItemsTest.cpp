// The Related Items rules: the element a grid column looks up, its key control, how a list fills the nine
// rows, and the cache that reads a key once.

#include "help/RelatedItems.h"

#include <gtest/gtest.h>

namespace {

// Exercises the pieces behind Related Items: a form and column give an element name, a key control
// id is computed, comma-separated text is split into nine rows, and a cache keeps what a reader
// returned for a key. A last test covers the listener that hears of column changes. Columns
// without an element, -1 included, give an empty name.
TEST(RelatedItems, ColumnElementNames)
{
    struct Case {
        int form;
        int column;
        std::string_view element;
    } const cases[] = {
        {134, 0, "CH"},      {134, 1, "WN"}, {134, 2, "TAG"},  {134, 3, "INFO"},  {134, 4, "FREQ_RX"},
        {134, 5, "FREQ_TX"}, {134, 6, ""},   {134, 26, ""},    {134, 27, "LAST"}, {134, 28, ""},
        {134, -1, ""},       {140, 0, ""},   {140, 1, "Z_CH"}, {140, 2, ""},      {172, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RelatedElementName(c.form, c.column), c.element) << c.form << " column " << c.column;
}

TEST(RelatedItems, KeyControlOfThePaneGrid)
{
    // The last argument is added as it is, and the step from 1013 to 1017 adds 400: 4000 + 300 +
    // 5, then 4000 + 700 + 0.
    EXPECT_EQ(MakeRelatedControlId(1013, 4000, 5), 4305);
    EXPECT_EQ(MakeRelatedControlId(1017, 4000, 0), 4700);
}

TEST(RelatedItems, ListsFillTheRows)
{
    using Rows = RelatedItemColumn;
    // Only the comma splits: blanks stay part of an item, a trailing comma adds an empty one, and
    // of eleven items the last two are dropped. Rows beyond the text stay empty.
    struct Case {
        std::string_view text;
        Rows rows;
    } const cases[] = {
        {"", Rows{}},
        {"Alone", Rows{"Alone"}},
        {"A,B", Rows{"A", "B"}},
        {" A , B,", Rows{" A ", " B", ""}},
        {"1,2,3,4,5,6,7,8,9,10,11", Rows{"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitRelatedItemText(c.text), c.rows) << c.text;
}

TEST(RelatedItems, TheCacheReadsEachKeyOnceAndKeepsEmptyTexts)
{
    RelatedItemCache cache;
    int reads = 0;
    // Captured by reference, so changing it later stands for a file that changes after the first
    // read.
    std::string fileName = "A,B";
    const RelatedItemFieldReader reader = [&](std::string_view element, std::string_view field) {
        ++reads;
        return element == "WN" ? (field == "NAME" ? fileName : std::string("1,2")) : std::string();
    };
    EXPECT_EQ(cache.LookUp(1344301, "WN", reader).name, "A,B");
    fileName = "changed";
    EXPECT_EQ(cache.LookUp(1344301, "WN", reader).name, "A,B");
    EXPECT_EQ(cache.LookUp(1344301, "WN", reader).value, "1,2");
    // The first lookup calls the reader twice, once for each field; the next two are served from
    // the cache, so "changed" is not seen.
    EXPECT_EQ(reads, 2);

    EXPECT_TRUE(cache.LookUp(1344306, "", reader).name.empty());
    EXPECT_TRUE(cache.Has(1344306));
    // This repeat adds no read although the texts are empty, so the count is 2 + 2 = 4.
    cache.LookUp(1344306, "", reader);
    EXPECT_EQ(reads, 4);
}

} // namespace

namespace {

TEST(RelatedItems, ColumnReportsReachTheListenerOncePerChangeUntilItStops)
{
    std::vector<std::pair<int, int>> heard;
    // The owner is known by its address, so two objects of equal value still count as different.
    const int owner = 0;
    const int stranger = 0;
    SetRelatedColumnListener(&owner, [&](int form, int column) { heard.emplace_back(form, column); });
    for (const auto& [form, column] : {std::pair{134, 1}, {134, 1}, {140, 1}, {134, 2}, {134, -1}, {134, 1}})
        ReportCurrentColumn(form, column);
    // The repeated 134, 1 and the negative column are not passed on, so six reports give four
    // calls.
    const std::vector<std::pair<int, int>> expected = {{134, 1}, {140, 1}, {134, 2}, {134, 1}};
    EXPECT_EQ(heard, expected);

    ClearRelatedColumnListener(&stranger);
    ReportCurrentColumn(134, 5);
    EXPECT_EQ(heard.size(), 5U) << "only the owner stops its listening";
    // The listener refers to the local vector, so it must be gone before the test returns.
    ClearRelatedColumnListener(&owner);
    // A new column, so the silence comes from the clearing and not from a repeated value.
    ReportCurrentColumn(134, 6);
    EXPECT_EQ(heard.size(), 5U);
}

} // namespace
