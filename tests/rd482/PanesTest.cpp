// The main information pane's texts from crafted images, its firmware version edit, the pane set table,
// the pane selector's tabs and the pane sets it asks the main window for, and the command states the
// frame's bars show.

#include "ShellFixture.h"

#include "app/ui/ConvertBandOptions.h"
#include "app/ui/MainInfoDlg.h"
#include "app/ui/PaneSelector.h"
#include "app/ui/PaneSetTable.h"
#include "app/ui/RD482View.h"
#include "channel/ChannelRowSet.h"
#include "channel/MainItems.h"
#include "channel/RecordListOperations.h"
#include "channel/ui/CHInfoSub.h"
#include "channel/ui/ChannelList.h"
#include "channel/ui/ChannelSetting_LTRGrp.h"
#include "channel/ui/LTRSystemInfo.h"
#include "core/ProgramGlobals.h"
#include "frame/CommandIds.h"
#include "frame/ui/MenuBuilder.h"
#include "help/ui/RelatedItem.h"
#include "image/BandCodes.h"
#include "image/ChannelRecordItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/HighlightedTabCtrl.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/LanguageFile.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PaneInterfaces.h"
#include "zone/ui/ZoneList_LTRGrp.h"
#include "zone/ui/ZoneList_LTRRF.h"

#include "share/ui/QuietPaneHost.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QToolBar>

#include <fstream>
#include <set>

namespace {

RadioImage BlankImage()
{
    RadioImage image{};
    return image;
}

struct SerialCase {
    int letter;
    int serialByte;
    unsigned hardwareCode;
    const char* text;
};

TEST(MainInfoTexts, SerialNumberPrefixAndLetter)
{
    const SerialCase cases[] = {
        {0, 0, 0x10931000, "3B000012"},    // no prefix for index 0 with byte 0
        {0, 5, 0x10931000, "4G3B050012"},  // index 0 with a byte: the family's prefix
        {12, 0, 0x10941000, "3N000012"},   // 1-12: no prefix
        {14, 1, 0x10952000, "1T3R010012"}, // 13-15 skip two letters
        {15, 1, 0x12345000, "**3S010012"}, // an unknown family
    };
    for (const SerialCase& c : cases) {
        RadioImage image = BlankImage();
        SetSerialNumberHead(image.data(), 3);
        SetSerialNumberLetter(image.data(), c.letter);
        SetSerialNumberByte(image.data(), c.serialByte);
        SetSerialNumberWord(image.data(), 0x12);
        SetHardwareCode(image.data(), static_cast<int>(c.hardwareCode));
        EXPECT_EQ(MainInfoSerialText(image.data()), c.text) << c.letter;
    }
}

TEST(MainInfoTexts, ProductBandVersionVariantAndChannels)
{
    RadioImage image = BlankImage();
    SetHardwareCode(image.data(), 0x10931234);
    SetDisplayType(image.data(), 2);
    EXPECT_EQ(MainInfoProductText(image.data()), "KR-6200 (Mobile)");
    SetDisplayType(image.data(), 3);
    EXPECT_EQ(MainInfoProductText(image.data()), "KR-6100 (Mobile)");
    SetHardwareCode(image.data(), 0x10951234);
    SetProductType(image.data(), 2);
    EXPECT_EQ(MainInfoProductText(image.data()), "KR-610 (Portable)");
    SetProductType(image.data(), 0);
    EXPECT_EQ(MainInfoProductText(image.data()), "Other");

    SetBandType(image.data(), 4);
    SetFrequencyType(image.data(), 3);
    SetMinFrequency(image.data(), 4500);
    SetMaxFrequency(image.data(), 5200);
    EXPECT_EQ(MainInfoBandText(image.data()), "UHF D (450-520)");

    image[0] = 0x01;
    image[1] = 0x09;
    image[4] = 0x12;
    image[5] = 0x00;
    EXPECT_EQ(MainInfoVersionText(image.data()), "1.09.12.00");
    for (auto [variant, text] : {std::pair{0, ""}, {1, "LTR"}, {2, "AUS"}, {3, ""}, {9, ""}}) {
        image[3] = static_cast<Byte>(variant);
        EXPECT_EQ(MainInfoVariantText(image.data()), text) << variant;
    }
    for (auto [capacity, channels] : {std::pair{1, 8}, {80, 640}, {200, 640}}) {
        SetMaxChannel(image.data(), capacity);
        EXPECT_EQ(MainInfoChannelCount(image.data()), channels);
    }
}

TEST(MainInfoTexts, BandNamesAreTheBandCodeTablesRows)
{
    const ST_DISPDATA* names = ConvertBandOptions();
    ASSERT_EQ(CountOptionRows(names), kNewFileBandCodeCount);
    for (const NewFileBandCode& band : NewFileBandCodes)
        EXPECT_EQ(GetOptionText(names, band.code), band.text);
    EXPECT_EQ(names, ConvertBandOptions()); // one table for the run, localised in place
}

TEST(MainInfoTexts, TypedVersionIsStoredAsBcd)
{
    RadioImage image = BlankImage();
    StoreFirmwareVersionText(image.data(), "1.2.3");
    EXPECT_EQ((std::array<int, 4>{image[0], image[1], image[4], image[5]}), (std::array<int, 4>{1, 2, 3, 0}));
    StoreFirmwareVersionText(image.data(), "150.07.99.45");
    EXPECT_EQ((std::array<int, 4>{image[0], image[1], image[4], image[5]}),
              (std::array<int, 4>{0x99, 7, 0x99, 0x45}));
}

TEST(MainInfoPane, ManufactureModeEditsTheVersionAndVariantZeroHidesCustomVersion)
{
    const int level = g_accessLevel;
    g_accessLevel = kAccessManufacture;
    RadioImage image = BlankImage();
    CMainInfoDlg pane(image.data());
    pane.Create(CMainInfoDlg::kTemplateId, nullptr);
    ControlPane& controls = pane.Controls();
    EXPECT_FALSE(controls.IsDlgItemVisible(kIdcMainInfoVersionText));
    EXPECT_FALSE(controls.IsDlgItemVisible(kIdcMainInfoVariantLabel));
    EXPECT_FALSE(controls.IsDlgItemVisible(kIdcMainInfoVariant));
    controls.SetDlgItemText(kIdcMainInfoVersionEdit, "1.10.2.3");
    pane.OnVersionChange();
    EXPECT_EQ((std::array<int, 4>{image[0], image[1], image[4], image[5]}),
              (std::array<int, 4>{1, 0x10, 2, 3}));

    image[3] = 1;
    pane.RefreshFromImage();
    EXPECT_TRUE(controls.IsDlgItemVisible(kIdcMainInfoVariant));
    EXPECT_EQ(controls.GetDlgItemText(kIdcMainInfoVariant), "LTR");
    g_accessLevel = level;
}

// A language file that translates the main information pane's "Serial No." label.
std::string WriteSerialLabelLanguage(const ScopedTestHooks& hooks, const std::string& name,
                                     const std::string& text)
{
    const std::string path = hooks.PathOf(name);
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                        << "<Language screenfont=\"Sans\" printfont=\"Sans\" xml:lang=\"xx\"><Form>"
                        << "<RID_" << MakeTextId(0, CMainInfoDlg::kTemplateId, kIdcMainInfoSerialLabel)
                        << "><base>Serial No.</base><string>" << text << "</string></RID_"
                        << MakeTextId(0, CMainInfoDlg::kTemplateId, kIdcMainInfoSerialLabel) << ">"
                        << "</Form></Language>\n";
    return path;
}

bool ShowsLabel(const QWidget& pane, const std::string& text)
{
    for (const QLabel* label : pane.findChildren<QLabel*>())
        if (label->text().toStdString() == text)
            return true;
    return false;
}

TEST(MainInfoPane, LabelsFollowEachNewLanguage)
{
    ScopedTestHooks hooks;
    RadioImage image = BlankImage();
    CMainInfoDlg pane(image.data());
    pane.Create(CMainInfoDlg::kTemplateId, nullptr);
    ASSERT_TRUE(ShowsLabel(pane, "Serial No."));
    // A language change drops the old texts before it reads the new file.
    const auto switchTo = [](const std::string& path) {
        ClearLanguageTables();
        return ParseLanguageFile(path);
    };

    ASSERT_TRUE(switchTo(WriteSerialLabelLanguage(hooks, "de.xml", "Seriennummer")));
    pane.LocalizeMainInfo();
    EXPECT_TRUE(ShowsLabel(pane, "Seriennummer"));
    ASSERT_TRUE(switchTo(WriteSerialLabelLanguage(hooks, "fr.xml", "Numero de serie")));
    pane.LocalizeMainInfo();
    EXPECT_TRUE(ShowsLabel(pane, "Numero de serie"));
    EXPECT_FALSE(ShowsLabel(pane, "Seriennummer"));
    ASSERT_TRUE(switchTo(""));
    pane.LocalizeMainInfo();
    EXPECT_TRUE(ShowsLabel(pane, "Serial No."));
    ClearLanguageTables();
}

// --- Pane set table ----------------------------------------------------------------------------------

TEST(PaneSetTable, EachSetFillsItsRowsViewsOnce)
{
    const std::set<int> fixedViews{kViewTopLeft, kViewTopRight, kViewBottomLeft, kViewBottomRight};
    const std::set<int> middleViews{kViewMiddleLeft, kViewMiddleRight};
    for (const PaneSetRow& row : PaneSetTable()) {
        std::set<int> views;
        for (const PaneSlot& slot : row.panes)
            EXPECT_TRUE(views.insert(slot.view).second) << static_cast<int>(row.set);
        EXPECT_EQ(views, row.set == PaneSet::None ? fixedViews : middleViews) << static_cast<int>(row.set);
        EXPECT_EQ(row.layoutSection == nullptr, row.set == PaneSet::None);
        EXPECT_EQ(FindPaneSet(row.set), &row);
    }
    EXPECT_EQ(FindPaneSet(PaneSet::Passport), nullptr); // it keeps the panes it has
}

// A pane that counts itself, as a later pane's factory would build it.
class CountedPane : public HPainBaseDlg {
public:
    CountedPane() { ++alive; }
    ~CountedPane() override { --alive; }
    static inline int alive = 0;
};

std::unique_ptr<HPainBaseDlg> MakeCountedPane(const PaneContext&)
{
    return std::make_unique<CountedPane>();
}

TEST(PaneSetTable, PlacingASetReplacesThePanesAndTheMainViewsPointers)
{
    CRD482View mainView;
    HPainBaseView middleLeft;
    HPainBaseView middleRight;
    PaneViews views{&mainView, nullptr, &middleLeft, &middleRight, nullptr, nullptr};
    RadioImage image{};
    QuietPaneHost host;
    const PaneContext context{image.data(), host};

    const PaneSlot built[] = {
        {kViewMiddleLeft, PaneRole::ListPane, 134, false, MakeCountedPane},
        {kViewMiddleRight, PaneRole::SecondListPane, 140, false, MakeCountedPane},
    };
    PlacePanes({PaneSet::Conventional, kListLayout, "Spl3A", built}, views, mainView, context);
    EXPECT_EQ(CountedPane::alive, 2);
    EXPECT_EQ(mainView.m_pListPane, middleLeft.GetPaneDialog());
    EXPECT_EQ(mainView.m_pSecondListPane, middleRight.GetPaneDialog());
    EXPECT_EQ(middleLeft.GetPaneDialog()->TemplateId(), 134);

    // The zone list moves to the left and the channel detail takes the right; the list pane is gone.
    const PaneSlot zoneList[] = {
        {kViewMiddleLeft, PaneRole::SecondListPane, 140, false, MakeCountedPane},
        {kViewMiddleRight, PaneRole::ChannelDetail, 143, true, MakeCountedPane},
    };
    PlacePanes({PaneSet::ZoneList, kZoneListLayout, "Spl3B", zoneList}, views, mainView, context);
    EXPECT_EQ(CountedPane::alive, 2);
    EXPECT_EQ(mainView.m_pListPane, nullptr);
    EXPECT_EQ(mainView.m_pSecondListPane, middleLeft.GetPaneDialog());
    EXPECT_EQ(mainView.m_pChannelDetail, middleRight.GetPaneDialog());
    EXPECT_EQ(middleRight.GetPaneDialog()->TemplateId(), 143);
}

class FrameTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(Start());
    }
};

TEST_F(FrameTest, TheFixedSetShowsTheMainInformationAndTheListSetsTheirPanes)
{
    CRD482View* view = Frame().MainView();
    ASSERT_NE(view->m_pMainInfo, nullptr);
    EXPECT_EQ(Frame().PaneView(kViewTopLeft)->GetPaneDialog(), view->m_pMainInfo.data());
    EXPECT_EQ(view->m_pMainInfo->TemplateId(), CMainInfoDlg::kTemplateId);
    ASSERT_NE(view->m_pHelpTopics, nullptr);
    EXPECT_EQ(Frame().PaneView(kViewBottomLeft)->GetPaneDialog(), view->m_pHelpTopics.data());
    ASSERT_NE(view->m_pRelatedItems, nullptr);
    EXPECT_EQ(Frame().PaneView(kViewBottomRight)->GetPaneDialog(), view->m_pRelatedItems.data());
    EXPECT_EQ(view->m_pRelatedItems->TemplateId(), CRelatedItem::kTemplateId);
    ASSERT_NE(view->m_pZoneInfo, nullptr);
    EXPECT_EQ(Frame().PaneView(kViewTopRight)->GetPaneDialog(), view->m_pZoneInfo.data());

    Frame().ShowPaneSet(PaneSet::Conventional);
    ASSERT_NE(view->m_pListPane, nullptr);
    EXPECT_EQ(view->m_pListPane->GetPaneKind(), 1);
    // The conventional zone list stands beside the channel grid, and is the main list of the zone-list
    // layout, beside the channel detail.
    ASSERT_NE(view->m_pSecondListPane, nullptr);
    EXPECT_EQ(Frame().PaneView(kViewMiddleRight)->GetPaneDialog(), view->m_pSecondListPane.data());
    EXPECT_EQ(view->m_pSecondListPane->TemplateId(), 140);
    Frame().ShowPaneSet(PaneSet::ZoneList);
    ASSERT_NE(view->m_pSecondListPane, nullptr);
    EXPECT_EQ(Frame().PaneView(kViewMiddleLeft)->GetPaneDialog(), view->m_pSecondListPane.data());
    ASSERT_NE(view->m_pChannelDetail, nullptr);
    EXPECT_EQ(Frame().PaneView(kViewMiddleRight)->GetPaneDialog(), view->m_pChannelDetail.data());
    EXPECT_EQ(view->m_pListPane, nullptr);
    EXPECT_EQ(view->GetMainItemTable(), nullptr);
    EXPECT_EQ(Frame().PaneView(kViewTopLeft)->GetPaneDialog(), view->m_pMainInfo.data());
}

// Moving through the columns of the channel grid and the zone list shows each column's related items.
TEST_F(FrameTest, TheListsCurrentColumnReachesTheRelatedItemsPane)
{
    GetRelatedItemCache().Clear();
    std::ofstream(hooks.PathOf("RD482_USA.xml"))
        << "<R><" << RelatedElementName(ChannelList::kTemplateId, 4) << "><NAME>Grid item</NAME></"
        << RelatedElementName(ChannelList::kTemplateId, 4) << "><Z_CH><NAME>Zone item</NAME></Z_CH></R>";
    Frame().ShowPaneSet(PaneSet::Conventional);
    CRD482View* view = Frame().MainView();
    auto* related = dynamic_cast<CRelatedItem*>(view->m_pRelatedItems.data());
    ASSERT_NE(related, nullptr);
    const auto moveTo = [](QWidget* pane, int column) {
        CVSFlexGrid* grid = dynamic_cast<ListPane&>(*pane).ListGrid();
        grid->SetRow(grid->FixedRows());
        grid->SetCol(column);
    };
    moveTo(view->m_pListPane, 4);
    EXPECT_EQ(related->Grid().TextMatrix(1, 0), "Grid item");
    moveTo(view->m_pSecondListPane, 7); // from the List column, where the list stands once placed
    moveTo(view->m_pSecondListPane, 1);
    EXPECT_EQ(related->Grid().TextMatrix(1, 0), "Zone item");
    GetRelatedItemCache().Clear();
}

// The LTR group set shows the LTR group grid on the document's image, and the frame's row commands reach it.
TEST_F(FrameTest, TheLtrGroupSetShowsItsGridOnTheDocumentsImage)
{
    CRD482View* view = Frame().MainView();
    Frame().ShowPaneSet(PaneSet::LtrGroup);
    auto* grid = dynamic_cast<CChannelSetting_LTRGrp*>(view->m_pListPane.data());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetPaneKind(), 3);
    EXPECT_EQ(view->GetMainItemTable(), LtrGroupMainItems);

    Byte* record = Document().Image() + 0x17000 + 32 * 4;
    record[16] = 'Q';
    grid->RefreshFromImage();
    grid->Grid().setFocus();
    grid->Grid().SetRow(ChannelGridPane::kFixedRows + 3);
    grid->Grid().SetCol(kLtrColListNo);
    grid->Grid().SetIsSelected(ChannelGridPane::kFixedRows + 3, true); // row commands act on the selection
    ASSERT_TRUE(Frame().IsCommandEnabled(kCmdChannelNew));
    Frame().OnCommand(kCmdChannelNew); // record 3 moves up to 4, and record 4 to 5
    EXPECT_EQ(record[32 + 16], 'Q');
}

// Each LTR set shows its zone list beside the grid, on the document's image and the selected group.
TEST_F(FrameTest, TheLtrSetsShowTheirZoneListsOfTheSelectedGroup)
{
    CRD482View* view = Frame().MainView();
    Byte* image = Document().Image();
    SetMaxChannel(image, 80);
    image[0x16800 + 4 * 32] = 6; // group 4's first LTR slot: record 7
    image[0x4E0 + 4 * 64] = 9;   // its first member slot: channel 10
    image[0x4E0 + 4 * 64 + 1] = 0;
    Frame().SetSelectedGroup(4);
    const struct {
        PaneSet set;
        int templateId;
        const char* firstMember;
    } cases[] = {
        {PaneSet::LtrGroup, CZoneList_LTRGrp::kTemplateId, "7"},
        {PaneSet::LtrSystem, CZoneList_LTRGrp::kTemplateId, "7"},
        {PaneSet::LtrRf, CZoneList_LTRRF::kTemplateId, "10"},
    };
    for (const auto& c : cases) {
        Frame().ShowPaneSet(c.set);
        auto* list = dynamic_cast<ZoneListBase*>(view->m_pSecondListPane.data());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Frame().PaneView(kViewMiddleRight)->GetPaneDialog(), list);
        EXPECT_EQ(list->TemplateId(), c.templateId);
        EXPECT_EQ(list->Grid().TextMatrix(ZoneListBase::kFixedRows, ZoneListBase::kListColumn),
                  c.firstMember);
    }
}

// Without a selected group the LTR system pane is the empty form; with one it edits that group's system.
TEST_F(FrameTest, TheLtrSystemSetShowsTheSelectedGroupsSystem)
{
    CRD482View* view = Frame().MainView();
    for (int group : {-1, 4}) {
        Frame().SetSelectedGroup(group);
        Frame().ShowPaneSet(PaneSet::LtrSystem);
        auto* pane = dynamic_cast<CLTRSystemInfo*>(view->m_pListPane.data());
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(Frame().PaneView(kViewMiddleLeft)->GetPaneDialog(), pane);
        EXPECT_EQ(pane->GetPaneKind(), 4);
        EXPECT_EQ(pane->System(), group);
        EXPECT_EQ(pane->Controls().IsDlgItemEnabled(kIdcLtrSysAreaCode), group >= 0) << group;
    }
    Frame().SetSelectedGroup(-1);
}

// At the first start (800 x 600) the pane selector is as high as its tabs, and the channel grid below it
// takes the rest of the middle row.
TEST_F(FrameTest, AtTheFirstStartTheChannelGridShowsTheMiddleRowsHeightOfRows)
{
    Frame().ShowPaneSet(PaneSet::Conventional);
    QApplication::processEvents();
    // The least size, as far as the screen holds it beside the frame.
    const QRect workArea = Frame().screen()->availableGeometry();
    ASSERT_EQ(Frame().size(), QSize(800, 600).boundedTo(InnerSizeOnWorkArea(&Frame(), workArea)));
    auto* list = dynamic_cast<ListPane*>(Frame().MainView()->m_pListPane.data());
    ASSERT_NE(list, nullptr);
    const CVSFlexGrid& grid = *list->ListGrid();
    // The selector's tabs and the grid fill the row, within two grid rows' height (the pane's own margins).
    EXPECT_GE(Frame().Selector()->height() + grid.height() + 2 * grid.rowHeight(0),
              Frame().MiddleSplitter()->height());
    EXPECT_GE(grid.viewport()->height() / grid.rowHeight(0), 5);
}

// A right click on a channel grid opens the Edit menu there, with the whole-record commands while the List
// No. column is current, and the menu key opens it at the current cell; the chosen command acts on the grid.
TEST_F(FrameTest, ChannelGridsOpenTheEditMenuAsTheirContextMenu)
{
    Frame().show();
    QApplication::setActiveWindow(&Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    const std::string rowCommands = "CH &Copy\tCtrl+C\nCH Cut(&x)\tCtrl+X\nCH &Paste\tCtrl+V\n"
                                    "CH &Insert\tCtrl+I\nCH Ne&w\tCtrl+W\n&Assign to Current Group\n";
    const std::string cellCommands = "&Copy\tCtrl+C\n&Paste\tCtrl+V\n";
    for (PaneSet set : {PaneSet::Conventional, PaneSet::LtrRf, PaneSet::LtrGroup}) {
        Frame().ShowPaneSet(set);
        QApplication::processEvents();
        auto* list = dynamic_cast<ListPane*>(Frame().MainView()->m_pListPane.data());
        ASSERT_NE(list, nullptr);
        CVSFlexGrid& grid = *list->ListGrid();
        // Opens the menu on body row 1 of the column, by the mouse or the keyboard, and answers it.
        const auto menuOn = [&](int column, bool keyboard, int answer = 0) {
            std::string offered;
            ScopedModalResponder menu(ModalKind::Menu, kMainMenuId, [&](const ModalRequest& request) {
                offered = request.text;
                return answer;
            });
            const QModelIndex cell = grid.model()->index(1, column);
            grid.scrollTo(cell);
            if (keyboard) {
                grid.setFocus();
                grid.SetRow(grid.FixedRows() + 1);
                grid.SetCol(column);
                QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0),
                                        grid.mapToGlobal(QPoint(0, 0)));
                QCoreApplication::sendEvent(&grid, &event);
            } else {
                // A right click, and the menu request the window system sends the widget under the mouse.
                const QPoint where = grid.visualRect(cell).center();
                QTest::mouseClick(grid.viewport(), Qt::RightButton, Qt::NoModifier, where);
                QContextMenuEvent event(QContextMenuEvent::Mouse, where, grid.viewport()->mapToGlobal(where));
                QCoreApplication::sendEvent(grid.viewport(), &event);
            }
            return offered;
        };
        const int column = set == PaneSet::Conventional ? int{kColRxFrequency} : 2;
        for (bool keyboard : {false, true}) {
            EXPECT_EQ(menuOn(0, keyboard).substr(0, rowCommands.size()), rowCommands)
                << static_cast<int>(set) << keyboard;
            EXPECT_EQ(menuOn(column, keyboard), cellCommands) << static_cast<int>(set) << keyboard;
        }
        ASSERT_TRUE(CopyTextToClipboard("clip"));
        menuOn(column, false, kCmdEditCopy);
        EXPECT_EQ(GetClipboardText(), grid.TextMatrix(grid.FixedRows() + 1, column)) << static_cast<int>(set);
    }
}

TEST_F(FrameTest, TheChannelDetailFollowsShowChannelDetail)
{
    CRD482View* view = Frame().MainView();
    Frame().ShowPaneSet(PaneSet::ZoneList);
    auto* detail = dynamic_cast<CCHInfoSub*>(view->m_pChannelDetail.data());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetCurrentChannel(), -1);
    EXPECT_EQ(detail->Image(), app->Document()->Image());
    view->ShowChannelDetail(4);
    EXPECT_EQ(detail->GetCurrentChannel(), 4);
    EXPECT_EQ(detail->Controls().GetDlgItemText(kIdcChListNo), "5");
    EXPECT_NE(detail->Controls().GetDlgItemText(kIdcChStatus), "");
    // A channel beyond the list shows the first one; -1 clears the pane.
    view->ShowChannelDetail(5000);
    EXPECT_EQ(detail->GetCurrentChannel(), 0);
    view->ShowChannelDetail(-1);
    EXPECT_EQ(detail->GetCurrentChannel(), -1);
    EXPECT_EQ(detail->Controls().GetDlgItemText(kIdcChListNo), "");
    EXPECT_FALSE(detail->Controls().IsDlgItemEnabled(kIdcChRxFrequency));
}

QAction* FindCommandAction(QWidget* bar, int command)
{
    for (QAction* action : bar->actions()) {
        if (action->menu() != nullptr) {
            if (QAction* found = FindCommandAction(action->menu(), command))
                return found;
        } else if (action->data().isValid() && action->data().toInt() == command) {
            return action;
        }
    }
    return nullptr;
}

TEST_F(FrameTest, ToolBarButtonsAndMenuItemsFollowTheirCommandsPredicate)
{
    // The Help Topics button, its command registered again with a predicate the test controls.
    QAction* button = nullptr;
    for (QAction* action : Frame().ToolBar()->actions())
        if (action->data().isValid() && action->data().toInt() == kCmdHelpTopics) {
            button = action;
            break;
        }
    ASSERT_NE(button, nullptr);
    const int command = button->data().toInt();
    QAction* menuItem = FindCommandAction(Frame().menuBar(), command);
    ASSERT_NE(menuItem, nullptr);

    auto available = std::make_shared<bool>(true);
    Frame().Commands().Register(
        command, [] {}, [available] { return *available; });
    Frame().OnCommand(kCmdViewStatusBar); // after any command
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(menuItem->isEnabled());

    *available = false;
    Frame().OnCommand(kCmdViewStatusBar);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(menuItem->isEnabled());

    *available = true;
    app->Document()->SetTitle("renamed"); // after a change of the document
    EXPECT_TRUE(button->isEnabled());
}

// Copy, Paste, CH Copy and CH Paste, in the menus and on the tool bar, stay enabled wherever the focus is:
// the pane with the focus acts on them, and where nothing can act they change nothing.
TEST_F(FrameTest, CopyAndPasteCommandsStayEnabledAndActOnTheFocusedPane)
{
    Frame().ShowPaneSet(PaneSet::Conventional);
    CRD482View* view = Frame().MainView();
    auto* list = dynamic_cast<ChannelList*>(view->m_pListPane.data());
    ASSERT_NE(list, nullptr);
    Byte* image = Document().Image();
    SetChannelTag(image, 2, "TWO");
    SetChannelTag(image, 3, "THREE");
    list->RefreshFromImage();
    QApplication::setActiveWindow(&Frame());
    const auto toolButton = [this](int command) {
        for (QAction* action : Frame().ToolBar()->actions())
            if (action->data().isValid() && action->data().toInt() == command)
                return action;
        return static_cast<QAction*>(nullptr);
    };
    const auto expectEnabled = [&](const char* where) {
        for (int menu : {kMenuPosEdit, kMenuPosChannel})
            emit MainMenuAt(Frame().menuBar(), menu)->aboutToShow();
        for (int command : {kCmdEditCopy, kCmdEditPaste, kCmdChannelCopy, kCmdChannelPaste}) {
            const QAction* item = FindCommandAction(Frame().menuBar(), command);
            ASSERT_NE(item, nullptr) << command;
            EXPECT_TRUE(item->isEnabled()) << where << ": menu item " << command;
        }
        for (int command : {kCmdEditCopy, kCmdEditPaste})
            EXPECT_TRUE(toolButton(command)->isEnabled()) << where << ": tool bar button " << command;
    };

    // The zone information pane has nothing to copy or paste.
    ASSERT_TRUE(CopyTextToClipboard("clip"));
    const int nine = 9;
    CopyChannelRecords(1, &nine, image);
    auto* group = view->m_pZoneInfo->findChild<QComboBox*>();
    ASSERT_NE(group, nullptr);
    group->setFocus();
    expectEnabled("zone information pane");
    RadioImage before;
    std::copy_n(image, kImageSize, before.begin());
    toolButton(kCmdEditCopy)->trigger();
    toolButton(kCmdEditPaste)->trigger();
    QTest::keyClick(group, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(group, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), image));
    EXPECT_EQ(ChannelClipboard().indexes, std::vector<int>{nine});
    EXPECT_EQ(GetClipboardText(), "clip");

    // Rows selected in the TAG column: CH Copy takes their records, CH Paste puts them on other rows, and
    // Copy takes the current cell's text.
    CVSFlexGrid& grid = list->Grid();
    const auto selectRows = [&grid](int first) {
        const int top = first + ChannelList::kFixedRows;
        grid.setFocus();
        grid.SetRow(top);
        grid.SetCol(kColTag);
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
            grid.SetIsSelected(row, row == top || row == top + 1);
    };
    selectRows(2);
    expectEnabled("channel grid");
    QTest::keyClick(&grid, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ChannelClipboard().indexes, (std::vector<int>{2, 3}));
    selectRows(6);
    QTest::keyClick(&grid, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(GetChannelTag(image, 6), "TWO     ");
    EXPECT_EQ(GetChannelTag(image, 7), "THREE   ");
    toolButton(kCmdEditCopy)->trigger();
    EXPECT_EQ(GetClipboardText(), "TWO     ");
}

// Records what a selector asks of its host.
struct RecordingPaneHost : PaneHost {
    void RequestPaneSet(PaneSet set) override { sets.push_back(set); }
    void SelectGroup(int) override {}
    void SelectNextZone() override { ++zoneSteps; }
    void SelectPreviousZone() override { --zoneSteps; }
    void ShowGroupPanes(int, int) override {}
    void RefreshAllPanes() override {}
    void OnPaneLayoutReady() override {}
    std::vector<PaneSet> sets;
    int zoneSteps = 0;
};

TEST(PaneSelector, AsksItsHostForTheTabsSetAndStepsZonesWithF2AndF4)
{
    g_lastSelectorTab = 0;
    RecordingPaneHost host;
    inner_LtrDlg selector(host);
    selector.Create(PaneSelectorDialog::kTemplateId, nullptr);
    EXPECT_EQ(host.sets, std::vector<PaneSet>{PaneSet::LtrRf}); // tab 0 is not among the LTR tabs
    for (int key : {Qt::Key_F2, Qt::Key_F2, Qt::Key_F4}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&selector, &press);
    }
    EXPECT_EQ(host.zoneSteps, 1);
    g_lastSelectorTab = 0;
}

class SelectorTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        g_lastSelectorTab = 0;
        ASSERT_TRUE(Start());
        QApplication::processEvents(); // the pane set that group 0 asked for at start-up lands
    }
    void TearDown() override
    {
        g_lastSelectorTab = 0;
        ShellTest::TearDown();
    }
    std::vector<int> Tabs() { return static_cast<PaneSelectorDialog*>(Frame().Selector())->TabNumbers(); }
    void Choose(int tab)
    {
        auto* selector = static_cast<PaneSelectorDialog*>(Frame().Selector());
        const std::vector<int> tabs = selector->TabNumbers();
        selector->Tabs().setCurrentIndex(
            static_cast<int>(std::find(tabs.begin(), tabs.end(), tab) - tabs.begin()));
        QApplication::processEvents();
    }
};

TEST_F(SelectorTest, ShowsTheTabsOfTheSystemTypeAndRemembersTheLastOne)
{
    Frame().ShowSystemPanes(1); // the first LTR group after start
    QApplication::processEvents();
    EXPECT_EQ(Tabs(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(static_cast<PaneSelectorDialog*>(Frame().Selector())->Tabs().currentIndex(), 0);
    EXPECT_EQ(Frame().CurrentPaneSet(), PaneSet::LtrRf);

    Choose(3);
    EXPECT_EQ(Frame().CurrentPaneSet(), PaneSet::LtrSystem);
    Frame().ShowSystemPanes(0);
    QApplication::processEvents();
    EXPECT_EQ(Tabs(), std::vector<int>{0});
    EXPECT_EQ(Frame().CurrentPaneSet(), PaneSet::Conventional);
    Frame().ShowSystemPanes(1);
    QApplication::processEvents();
    EXPECT_EQ(g_lastSelectorTab, 3);
    EXPECT_EQ(Frame().CurrentPaneSet(), PaneSet::LtrSystem);

    Frame().ShowSystemPanes(2); // Passport keeps the panes it has
    QApplication::processEvents();
    EXPECT_EQ(Tabs(), (std::vector<int>{4, 5}));
    EXPECT_EQ(g_lastSelectorTab, 3);
    EXPECT_EQ(Frame().CurrentPaneSet(), PaneSet::LtrSystem);
    EXPECT_EQ(g_displayMode, 0);
}

TEST_F(SelectorTest, TheDisplayModeToggleSwitchesAConventionalGroupToTheZoneList)
{
    Frame().SetDisplayModeToggle();
    Frame().ShowSystemPanes(0);
    QApplication::processEvents();
    EXPECT_EQ(Frame().CurrentPaneSet(), PaneSet::ZoneList);
    EXPECT_EQ(g_displayMode, 1);
    // The conventional tab in the zone-list layout brings the list layout back.
    Frame().ShowPaneSet(PaneSet::Conventional);
    EXPECT_EQ(g_displayMode, 0);
}

TEST_F(SelectorTest, NarrowStoredListColumnsAreRepaired)
{
    Frame().ShowPaneSet(PaneSet::LtrSystem); // leaving the conventional set stores its columns first
    ASSERT_TRUE(app->WriteProfileString("Spl3A", "SplitterPosition", "100,100,"));
    Frame().ShowSystemPanes(0);
    QApplication::processEvents();
    const QList<int> sizes = Frame().MiddleSplitter()->sizes();
    EXPECT_EQ(sizes[0], 331); // 506 - (275 - 100)
}

} // namespace
