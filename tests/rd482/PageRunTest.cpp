// Pages run on a copy of the document's image through the main frame: OK writes the copy back as the
// page's protocol says (panes refreshed, file given up, or neither); Cancel leaves the document as it was.
// The registered settings pages run the same way from their menu commands.

#include "ShellFixture.h"

#include "app/ui/MainInfoDlg.h"
#include "app/ui/PageTable.h"
#include "app/ui/RD482View.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage1Items.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/TableDialog.h"
#include "settings/PageTestSupport.h"
#include "settings/hardware/MobileDSubRules.h"
#include "settings/hardware/ui/KeyFunctionDlg.h"
#include "settings/hardware/ui/MobileDSubDlg.h"
#include "settings/operation/LtrCommonSettings.h"
#include "settings/operation/PowerSavingSettings.h"
#include "settings/operation/ui/LTRPassportSettingDlg.h"
#include "settings/operation/ui/PowerSavingDlg.h"
#include "zone/ui/ZoneAllocationDlg.h"

#include <memory>

namespace {

constexpr int kFakePageId = 9001;
constexpr Byte kEditedVersion[] = {0x07, 0x08, 0, 0, 0x09, 0x10}; // shows as 7.08.09.10

// A page that edits the firmware version of the image it was given as soon as it opens.
class VersionPage : public TableDialog {
public:
    VersionPage(Byte* image, QWidget* parent)
        : TableDialog(kFakePageId, {}, EnterKey::NeverCloses, parent), image_(image)
    {
    }

protected:
    void OnInitDialog() override
    {
        for (int offset : {0, 1, 4, 5})
            image_[offset] = kEditedVersion[offset];
    }

private:
    Byte* image_;
};

std::unique_ptr<TableDialog> MakeVersionPage(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<VersionPage>(image, parent);
}

class PageRunTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(Start());
    }
    void TearDown() override
    {
        Answer(kMsgSaveChangesTo, kIdNo);
        ShellTest::TearDown();
    }

    // Runs the page with the protocol, answering it with the button.
    int Run(PageProtocol protocol, int button)
    {
        ScopedModalResponder page(ModalKind::Dialog, kFakePageId,
                                  [button](const ModalRequest&) { return button; });
        return Frame().RunPageOnCopy({.commandId = PageCommandOf(&PowerSavingTables),
                                      .factory = MakeVersionPage,
                                      .protocol = protocol});
    }

    std::string ShownVersion()
    {
        return Frame().MainView()->m_pMainInfo->Controls().GetDlgItemText(kIdcMainInfoVersionText);
    }
    std::string DocumentVersion() { return MainInfoVersionText(Document().Image()); }
};

TEST_F(PageRunTest, OkWritesTheCopyBackAsTheProtocolSays)
{
    struct Case {
        PageProtocol protocol;
        bool refreshed;
        bool untitled;
    };
    for (const Case& c : {Case{PageProtocol::A, true, false}, Case{PageProtocol::B, true, true},
                          Case{PageProtocol::C, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.protocol));
        OpenProjectCopy();
        const std::string path = Document().GetPathName();
        const std::string before = ShownVersion();
        ASSERT_NE(before, "7.08.09.10");

        EXPECT_EQ(Run(c.protocol, kIdOk), kIdOk);
        EXPECT_EQ(DocumentVersion(), "7.08.09.10");
        EXPECT_EQ(ShownVersion(), c.refreshed ? "7.08.09.10" : before);
        EXPECT_EQ(Document().GetPathName(), c.untitled ? std::string() : path);
        EXPECT_EQ(Document().GetTitle(), c.untitled ? kNoDocumentTitle : path);
        EXPECT_TRUE(Document().IsModified());
        Answer(kMsgSaveChangesTo, kIdNo);
    }
}

TEST_F(PageRunTest, CancelLeavesTheDocumentByteForByte)
{
    const RadioImage before = *Document().m_pImage;
    const std::string path = Document().GetPathName();
    for (PageProtocol protocol : {PageProtocol::A, PageProtocol::B, PageProtocol::C}) {
        EXPECT_EQ(Run(protocol, kIdCancel), kIdCancel);
        EXPECT_TRUE(*Document().m_pImage == before);
        EXPECT_EQ(Document().GetPathName(), path);
        EXPECT_FALSE(Document().IsModified());
    }
}

// A menu page and one of its Disable/Enable combos: the item behind it, and the value of its "Disable" row.
struct MenuPageCase {
    const PageTables& (*page)();
    int formId;
    int comboId;
    ItemGetter get;
    int disableValue;
};
constexpr MenuPageCase kMenuPageCases[] = {
    {&PowerSavingTables, kPowerSavingFormId, kIdcLighting, &GetEeprom224Bit0, 1},
    {&LtrCommonTables, kLtrCommonFormId, kIdcLtrPttInterlock, &GetPttInterlock, 0},
};

// Runs the page's command, flipping the combo to its other row and ending with the button.
void RunFlipping(CMainFrame& frame, const MenuPageCase& c, bool flipToDisable, int button)
{
    ScopedModalResponder page(ModalKind::Dialog, c.formId, [&](const ModalRequest& request) {
        page_test::Choose(*request.controls, c.comboId, flipToDisable ? "Disable" : "Enable");
        return button;
    });
    frame.OnCommand(PageCommandOf(c.page));
}

TEST_F(PageRunTest, MenuPagesEditTheDocumentOnOkOnly)
{
    for (const MenuPageCase& c : kMenuPageCases) {
        SCOPED_TRACE(c.page().name);
        OpenProjectCopy();
        EXPECT_TRUE(Frame().IsCommandEnabled(PageCommandOf(c.page)));
        const RadioImage before = *Document().m_pImage;
        const bool flipToDisable = c.get(before.data()) != c.disableValue;

        RunFlipping(Frame(), c, flipToDisable, kIdcCancelButton);
        EXPECT_EQ(ChangedOffsets(before, *Document().m_pImage), std::vector<int>());
        EXPECT_FALSE(Document().IsModified());

        RunFlipping(Frame(), c, flipToDisable, kIdOk);
        EXPECT_EQ(c.get(Document().Image()) == c.disableValue, flipToDisable);
        EXPECT_EQ(ChangedOffsets(before, *Document().m_pImage).size(), 1u);
        EXPECT_TRUE(Document().IsModified());
        Answer(kMsgSaveChangesTo, kIdNo);
    }
}

// Group Allocation through the Channel menu: a channel typed into group 1's first slot reaches the
// document on OK only.
TEST_F(PageRunTest, GroupAllocationEditsTheDocumentOnOkOnly)
{
    ASSERT_TRUE(Document().OnOpenDocument(hooks.PathOf(kStartupDefaultFile)));
    ASSERT_TRUE(Frame().IsCommandEnabled(PageCommandOf(&ZoneAllocationTables)));
    const int current = GetGroupMember(0, Document().Image(), 0);
    const int channel = current == 0 ? 1 : 0;
    SetFlashBitMsb(channel, kChannelAllocationBits, Document().m_pImage->data(), 0); // in use
    const RadioImage before = *Document().m_pImage;
    const std::string typed = std::to_string(channel + 1);
    for (const int button : {kIdcCancelButton, static_cast<int>(kIdOk)}) {
        ScopedModalResponder page(ModalKind::Dialog, kZoneAllocationFormId, [&](const ModalRequest& request) {
            CVSFlexGrid& grid = *request.controls->GetGrid(kIdcZoneAllocationGrid);
            grid.SetRow(kAllocationFirstSlotRow);
            grid.SetCol(AllocationColumn(0, AllocationPart::List));
            grid.EditCell();
            grid.SetEditText(typed);
            grid.FinishEditing();
            return button;
        });
        Frame().OnCommand(PageCommandOf(&ZoneAllocationTables));
        if (button == kIdcCancelButton) {
            EXPECT_EQ(ChangedOffsets(before, *Document().m_pImage), std::vector<int>());
        }
    }
    EXPECT_EQ(GetGroupMember(0, Document().Image(), 0), channel);
    EXPECT_TRUE(Document().IsModified());
    Answer(kMsgSaveChangesTo, kIdNo);
}

// Key Function and Mobile D-SUB 15 rewrite key bytes and port bytes of the copy as soon as they open (blank
// keys and ports out of range become "None"); Cancel and Esc drop all of it, OK brings it into the document.
// The document is a default file whose byte was erased, as a radio that never had it set holds it.
TEST_F(PageRunTest, KeyAndConnectorPagesChangeTheDocumentOnOkOnly)
{
    const struct {
        const char* file;
        const PageTables& (*page)();
        int dialogId;
        int changedAt; // a byte the page's OK normalises when it is erased
    } cases[] = {
        {"default611ua.R482", &KeyFunctionTables, 358, FlashOffset(kFlashPage1, 0x120 + 10)},
        {"default6100ua.R482", &KeyFunctionTables, 606, FlashOffset(kFlashPage1, 0x120 + 32)},
        {"default6200ua.R482", &MobileDSubTables, kMobileDSubFormId, FlashOffset(kFlashPage1, 0x18A)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto erased = page_test::ReadDefaultFile(c.file);
        (*erased)[c.changedAt] = 0xFF;
        const std::string path = hooks.PathOf("erased.R482");
        ASSERT_EQ(SaveProjectFile(path, erased->data()), 1);
        ASSERT_TRUE(Document().OnOpenDocument(path));
        const RadioImage before = *Document().m_pImage;
        ASSERT_EQ(before[c.changedAt], 0xFF);
        for (const int button : {kIdcCancelButton, static_cast<int>(kIdCancel), static_cast<int>(kIdOk)}) {
            ScopedModalResponder page(ModalKind::Dialog, c.dialogId,
                                      [&](const ModalRequest&) { return button; });
            Frame().OnCommand(PageCommandOf(c.page));
            if (button != kIdOk) {
                EXPECT_EQ(ChangedOffsets(before, *Document().m_pImage), std::vector<int>());
            }
        }
        EXPECT_EQ((*Document().m_pImage)[c.changedAt], 0);
        Answer(kMsgSaveChangesTo, kIdNo);
    }
}

} // namespace
