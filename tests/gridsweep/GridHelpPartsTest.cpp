// The help's grid parts the other way round: the Keys and Typed words of each part of the Group Allocation
// grid (the group TAG row, each group's List, TAG, SC and P2 columns) held against a cell of the part in its
// shown, active window, opened on the document the words need: channels 1, 2 and the last one in use, 3 not.

#include "GridHelpWords.h"
#include "WindowTour.h"

#include "channel/ChannelDATA.h"
#include "core/ProgramGlobals.h"
#include "image/FlashPage1Items.h"
#include "platform/ui/ModalRun.h"
#include "share/TextIds.h"
#include "support/ActiveWindow.h"
#include "zone/ZoneAllocation.h"
#include "zone/ZoneImageFixture.h"
#include "zone/ZoneSlots.h"
#include "zone/ui/ZoneAllocationDlg.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <vector>

namespace grid_help_parts {

using grid_help_words::Section;
using grid_help_words::SectionOf;
using grid_sweep::Cell;

const TourStop& AllocationStop(const std::vector<TourStop>& stops)
{
    const auto stop = std::find_if(stops.begin(), stops.end(), [](const TourStop& candidate) {
        return candidate.name == "ZoneAllocation";
    });
    EXPECT_NE(stop, stops.end());
    return *stop;
}

// Channels 1, 2 and the last one in use, 3 not; the first group holds 1 and 2 in its first two slots, so
// its PRI-2 channel can move between them.
void UseChannels(RadioImage& image)
{
    const int last = ConventionalZoneChannelCount(image.data());
    for (int channel = 0; channel < last; ++channel)
        ChannelDATA(image.data(), channel).SetPresent(channel < 2 || channel == last - 1);
    zone_test::UseGroup(image, 0);
    zone_test::SetMember(image, 0, 0, 0);
    zone_test::SetMember(image, 0, 1, 1);
}

// The first group's cell of each part: the group TAG row, then the first slot of each column.
Cell CellOfPart(int part)
{
    constexpr AllocationPart kColumns[] = {AllocationPart::List, AllocationPart::Tag, AllocationPart::Scan,
                                           AllocationPart::Pri2};
    if (part == 1)
        return {kAllocationGroupTagRow, AllocationColumn(0, AllocationPart::List)};
    return {kAllocationFirstSlotRow, AllocationColumn(0, kColumns[part - 2])};
}

CVSFlexGrid* GridOf(QWidget& window)
{
    const std::vector<CVSFlexGrid*> grids = grid_sweep::ShownGrids(window);
    return grids.empty() ? nullptr : grids.front();
}

// Runs the window on the image and hands it to `drive` while it is shown and active.
void RunOnImage(RadioImage& image, const std::function<void(TableDialog& window, CVSFlexGrid& grid)>& drive)
{
    const std::vector<TourStop> stops = TourStops();
    const TourStop& stop = AllocationStop(stops);
    ASSERT_NE(stop.openOnImage, nullptr);
    const std::unique_ptr<TableDialog> window = stop.openOnImage(image.data(), nullptr);
    ScopedModalResponder run(ModalKind::Dialog, window->DialogId(), [&](const ModalRequest&) {
        if (ShowActive(*window))
            if (CVSFlexGrid* grid = GridOf(*window))
                drive(*window, *grid);
        return static_cast<int>(kIdCancel);
    });
    window->DoModal();
}

TEST(GridHelpParts, GroupAllocationCellsTakeWhatTheirPartsState)
{
    TourWorld world;
    const std::vector<TourStop> stops = TourStops();
    std::unique_ptr<RadioImage> image = AllocationStop(stops).image();
    UseChannels(*image);
    int answered = 0;
    grid_help_words::WindowCount windows(answered);
    int parts = 0;
    RunOnImage(*image, [&](TableDialog&, CVSFlexGrid& grid) {
        for (const GridHelpPart& part : ZoneAllocationTables().gridHelpParts) {
            const Section section =
                SectionOf(MakeTextId(part.group, ZoneAllocationTables().formId, part.gridId));
            SCOPED_TRACE(part.title);
            ASSERT_FALSE(section.empty()) << "the part has no section";
            ++parts;
            grid_help_words::WordsDriver words(grid, CellOfPart(part.group), section, windows, image->data());
            words.DriveKeys();
            words.DriveTyped();
        }
    });
    EXPECT_EQ(parts, 5);
}

// In 1 Group Mode, with the firmware the P2 part's Keys row names, no slot takes the PRI-2 channel.
TEST(GridHelpParts, GroupAllocationGivesNoPri2InOneGroupMode)
{
    TourWorld world;
    const std::vector<TourStop> stops = TourStops();
    std::unique_ptr<RadioImage> image = AllocationStop(stops).image();
    UseChannels(*image);
    const Section section = SectionOf(MakeTextId(5, ZoneAllocationTables().formId, kIdcZoneAllocationGrid));
    static const std::regex firmware(
        R"re(not while 1 Group Mode \(Front Panel\) is on, with firmware 1\.([0-9]+)\.([0-9]+)\.([0-9]+) or later)re");
    std::smatch named;
    const std::string keys = UnescapedHtml(section.count("Keys") != 0 ? section.at("Keys") : "");
    ASSERT_TRUE(std::regex_search(keys, named, firmware)) << keys;
    const auto bcd = [](const std::string& value) {
        const int number = std::stoi(value);
        return static_cast<Byte>((number / 10) << 4 | number % 10);
    };
    (*image)[0] = 0x01;
    (*image)[1] = bcd(named[1].str());
    (*image)[4] = bcd(named[2].str());
    (*image)[5] = bcd(named[3].str());
    SetOneGroupMode(image->data(), 1);
    RunOnImage(*image, [&](TableDialog&, CVSFlexGrid& grid) {
        const Cell cell = CellOfPart(5);
        grid_sweep::GoTo(grid, cell);
        PressKeyOnFocus(Qt::Key_Space);
        PressKeyOnFocus(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "-");
    });
}

} // namespace grid_help_parts
