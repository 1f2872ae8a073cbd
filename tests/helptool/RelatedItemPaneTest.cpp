// The Related Items pane on related-items files written by the test: a column's lists fill the rows, the
// texts of a key are read once (a file changed later is not seen), and a missing, malformed or hostile file
// gives empty rows. The shipped file names settings as their windows do.

#include "help/ui/RelatedItem.h"
#include "platform/ui/CVSFlexGrid.h"
#include "settings/hardware/ui/HardwareDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

namespace {

class RelatedItemPaneTest : public testing::Test {
protected:
    void SetUp() override
    {
        GetRelatedItemCache().Clear();
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override
    {
        GetRelatedItemCache().Clear();
        std::filesystem::remove_all(folder_);
    }

    void WriteFile(const std::string& xml) const { std::ofstream(path_, std::ios::trunc) << xml; }

    std::vector<std::string> Column(CRelatedItem& pane, int column) const
    {
        std::vector<std::string> rows;
        for (int row = 1; row <= CRelatedItem::kDataRows; ++row)
            rows.push_back(pane.Grid().TextMatrix(row, column));
        return rows;
    }

    // One folder per test: the tests may run in parallel processes.
    const std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() /
        ("helptool_related_items_" +
         std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    const std::string path_ = (folder_ / "RD482_USA.xml").string();
};

const std::vector<std::string> kNoRows(CRelatedItem::kDataRows);

TEST_F(RelatedItemPaneTest, AColumnListsItsNamesAndValuesIntoRows)
{
    WriteFile("<Root><Items><WN><NAME>A,B</NAME><VALUE>1,2</VALUE></WN></Items>"
              "<TAG><NAME>Tag alone</NAME></TAG></Root>");
    CRelatedItem pane(nullptr, path_);
    EXPECT_EQ(pane.Grid().TextMatrix(0, 0), "Name");
    EXPECT_EQ(pane.Grid().TextMatrix(0, 1), "Value");

    pane.ShowColumnRelatedItems(134, 1);
    std::vector<std::string> names = kNoRows, values = kNoRows;
    names[0] = "A", names[1] = "B", values[0] = "1", values[1] = "2";
    EXPECT_EQ(Column(pane, 0), names);
    EXPECT_EQ(Column(pane, 1), values);

    // The next column clears what the last one showed; a missing VALUE child gives an empty column.
    pane.ShowColumnRelatedItems(134, 2);
    names = kNoRows;
    names[0] = "Tag alone";
    EXPECT_EQ(Column(pane, 0), names);
    EXPECT_EQ(Column(pane, 1), kNoRows);

    // An LTR grid's columns have no element.
    pane.ShowColumnRelatedItems(172, 1);
    EXPECT_EQ(Column(pane, 0), kNoRows);
}

TEST_F(RelatedItemPaneTest, AColumnShownOnceKeepsItsTextsAfterTheFileChanges)
{
    WriteFile("<Root><WN><NAME>Old</NAME><VALUE>1</VALUE></WN></Root>");
    CRelatedItem pane(nullptr, path_);
    pane.ShowColumnRelatedItems(134, 1);
    pane.ShowColumnRelatedItems(134, 0); // no CH element yet: cached empty
    WriteFile("<Root><WN><NAME>New</NAME></WN><CH><NAME>Added</NAME></CH></Root>");
    pane.ShowColumnRelatedItems(134, 1);
    EXPECT_EQ(pane.Grid().TextMatrix(1, 0), "Old");
    pane.ShowColumnRelatedItems(134, 0);
    EXPECT_EQ(pane.Grid().TextMatrix(1, 0), "");
}

TEST_F(RelatedItemPaneTest, MissingMalformedOrHostileFilesGiveEmptyRows)
{
    const std::filesystem::path secret = folder_ / "secret.txt";
    std::ofstream(secret) << "SECRET-TEXT";
    const std::string hostile = "<?xml version=\"1.0\"?><!DOCTYPE Root [<!ENTITY leak SYSTEM \"file://" +
                                secret.string() + "\">]><Root><WN><NAME>&leak;</NAME></WN></Root>";
    for (const std::string& content : {std::string(), std::string("<Root><WN><NAME>A</NAME>"), hostile}) {
        GetRelatedItemCache().Clear();
        std::filesystem::remove(path_);
        if (!content.empty())
            WriteFile(content);
        CRelatedItem pane(nullptr, path_);
        pane.ShowColumnRelatedItems(134, 1);
        EXPECT_EQ(Column(pane, 0), kNoRows) << content;
        EXPECT_EQ(pane.ReadRelatedItemField("WN", "NAME", "dflt"), "dflt") << content;
    }
}

TEST_F(RelatedItemPaneTest, TheMainWindowsGridsReachThePaneWhileItLives)
{
    WriteFile("<Root><FREQ_RX><NAME>Min Frequency</NAME></FREQ_RX></Root>");
    {
        CRelatedItem pane(nullptr, path_);
        ReportCurrentColumn(134, 4);
        EXPECT_EQ(pane.Grid().TextMatrix(1, 0), "Min Frequency");
    }
    ReportCurrentColumn(134, 5); // no pane listens any more: nothing happens
}

TEST_F(RelatedItemPaneTest, OnlyTheTwoColumnsAreFilled)
{
    CRelatedItem pane(nullptr, path_);
    CRelatedItem::FillRelatedColumn(pane.Grid(), "X", 2);
    CRelatedItem::FillRelatedColumn(pane.Grid(), "X,Y", 1);
    EXPECT_EQ(pane.Grid().TextMatrix(2, 1), "Y");
    EXPECT_EQ(pane.Grid().Cols(), 2);
}

} // namespace

namespace {

// The Related Items of the shipped file name the Hardware window's settings as its labels do, so a person
// finds each by the name the pane gives.
TEST(ShippedRelatedItems, HardwareSettingsGoByTheirLabels)
{
    std::set<std::string> labels;
    for (const PageTables* tables : {&HardwarePage1Tables(), &HardwarePage2Tables()})
        for (const ControlRow& row : tables->controls)
            if (row.kind == ControlKind::Label) {
                std::string label = row.text;
                std::erase(label, '&');
                labels.insert(label);
            }
    std::ifstream file(std::filesystem::path(RD482_SOURCE_DIR) / "data" / "RD482_USA.xml");
    const std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto split = [](const std::string& list) {
        std::vector<std::string> items;
        std::stringstream in(list);
        for (std::string item; std::getline(in, item, ',');)
            items.push_back(item);
        return items;
    };
    static const std::regex pair(R"re(<NAME>([^<]*)</NAME>\s*<VALUE>([^<]*)</VALUE>)re");
    int named = 0;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), pair); it != std::sregex_iterator(); ++it) {
        const std::vector<std::string> names = split((*it)[1].str());
        const std::vector<std::string> places = split((*it)[2].str());
        for (std::size_t i = 0; i < names.size() && i < places.size(); ++i)
            if (places[i] == "Common &gt; Hardware") {
                ++named;
                EXPECT_TRUE(labels.count(names[i]) != 0) << names[i] << " is no label of the Hardware window";
            }
    }
    EXPECT_GT(named, 0);
}

} // namespace
