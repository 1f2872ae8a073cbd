// Every grid TAG cell that follows the common tag rule, in one table: the same text typed key by key into
// the cell's editor of the shown, active window, pasted into the cell and pasted into the open editor (keys,
// menu) shows the same and stores the same bytes. A character a tag cannot hold becomes a blank and a small
// letter its capital, either way.
#include "channel/ui/ChannelList.h"
#include "channel/ui/ChannelSetting_LTRGrp.h"
#include "frame/CommandIds.h"
#include "image/ChannelRecordItems.h"
#include "image/LtrItems.h"
#include "image/TagFields.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "settings/operation/UniversalIdList.h"
#include "settings/operation/ui/LTRUniversalIDList.h"
#include "share/ui/PageSupport.h"
#include "share/ui/QuietPaneHost.h"
#include "signal/mdc1200/ui/Mdc1200CallDlg.h"
#include "zone/ui/ZoneAllocationDlg.h"
#include "zone/ui/ZoneList.h"

#include "channel/ChannelRuleImage.h"
#include "channel/SetupType.h"
#include "core/ProgramGlobals.h"
#include "settings/PageTestSupport.h"
#include "shareui/FakeProfileStore.h"
#include "signal_mdc1200/Mdc1200GridFixture.h"
#include "support/ActiveWindow.h"
#include "support/EditMenu.h"
#include "support/TestHooks.h"
#include "zone/ZoneGridDriver.h"
#include "zone/ZoneImageFixture.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace tag_cell_test {
namespace {

// Typed or pasted, the text stores and shows as the radio holds it.
constexpr char kOddTag[] = "x!y?z.w";
constexpr char kRadioTag[] = "X Y Z W ";

// The tag cell of a window that is open, shown and active, its grid focused and the cell current.
struct OpenCell {
    CVSFlexGrid& grid;
    int row;
    int col;
    std::function<void()> paste; // the window's Paste command
};
using Person = std::function<void(OpenCell&)>;

struct TagCellRow {
    const char* name;
    std::function<std::unique_ptr<RadioImage>()> image;
    int (*field)(const RadioImage& image); // offset of the cell's 8-byte tag
    // Opens the window on the image, lets the person act on the cell, and ends it keeping what it holds.
    std::function<void(RadioImage& image, const Person& person)> run;
};

// Opens a modal dialog that answers OK once the person is done.
template <typename Dialog>
void RunDialog(RadioImage& image, int dialogId, int row, int col, const Person& person)
{
    Dialog dialog(image.data());
    ScopedModalResponder responder(ModalKind::Dialog, dialogId, [&](const ModalRequest&) {
        EXPECT_TRUE(ShowActive(dialog));
        CVSFlexGrid& grid = dialog.Grid();
        grid.setFocus();
        zone_test::GoToCell(grid, row, col);
        OpenCell cell{grid, row, col, [&dialog] { dialog.OnEditPaste(); }};
        person(cell);
        return kIdOk;
    });
    dialog.DoModal();
}

// Shows a docked pane alone as the active window; it stores every edit at once.
template <typename Pane> void RunPane(std::unique_ptr<Pane> pane, int row, int col, const Person& person)
{
    pane->Create(Pane::kTemplateId, nullptr);
    pane->resize(1200, 600);
    ASSERT_TRUE(ShowActive(*pane));
    CVSFlexGrid& grid = pane->Grid();
    grid.setFocus();
    zone_test::GoToCell(grid, row, col);
    OpenCell cell{grid, row, col, [&pane] { pane->RunPaneCommand(kCmdEditPaste); }};
    person(cell);
}

constexpr int kGroup = 1;
constexpr int kSlot = 2;
constexpr int kRecord = 3;
constexpr int kUniversalIdRow = 4; // the Pri ID of entry 3
constexpr int kCall = 5;

std::unique_ptr<RadioImage> ChannelGridImage()
{
    auto image = rule_test::MakeRuleImage();
    image->at(rule_test::kPage0 + 0x1F) = 2; // a display: the TAG shows
    return image;
}

std::unique_ptr<RadioImage> UniversalIdImage()
{
    auto image = page_test::ReadDefaultFile("default6200ua.R482");
    SetDisplayType(image->data(), 2);
    return image;
}

std::unique_ptr<RadioImage> CallImage()
{
    auto image = MakeBlankImage(0x00);
    mdc_test::SetRadio(*image, kProductMobile, true);
    for (int call = 0; call < kMdc1200CallCount; ++call)
        (*image)[mdc_test::CallRecordAt(call, 1)] = static_cast<Byte>(call + 1);
    return image;
}

// The zone list's group 0 holds channel 1 in its first slot.
std::unique_ptr<RadioImage> ZoneListImage()
{
    auto image = zone_test::MakeZoneImage(4, 8, 2);
    zone_test::UseChannel(*image, 0);
    zone_test::UseGroup(*image, 0);
    for (int slot = 0; slot < kGroupSlotCount; ++slot)
        zone_test::SetMember(*image, 0, slot, slot == 0 ? 0 : kEmptyGroupSlot);
    return image;
}

const TagCellRow kTagCells[] = {
    {"Group Allocation group TAG", zone_test::MakeFullImage,
     [](const RadioImage&) { return TagFieldOffset(kGroupTag, kGroup, kGroupTagRecordSize); },
     [](RadioImage& image, const Person& person) {
         RunDialog<CZoneAllocationDlg>(image, CZoneAllocationDlg::kDialogId, kAllocationGroupTagRow,
                                       AllocationColumn(kGroup, AllocationPart::List), person);
     }},
    {"Group Allocation channel TAG", zone_test::MakeFullImage,
     [](const RadioImage& image) {
         return TagFieldOffset(kChannelTagField, zone_test::Member(image, kGroup, kSlot), kChannelRecordSize);
     },
     [](RadioImage& image, const Person& person) {
         RunDialog<CZoneAllocationDlg>(image, CZoneAllocationDlg::kDialogId, kAllocationFirstSlotRow + kSlot,
                                       AllocationColumn(kGroup, AllocationPart::Tag), person);
     }},
    {"conventional channel grid", ChannelGridImage,
     [](const RadioImage&) { return TagFieldOffset(kChannelTagField, kRecord, kChannelRecordSize); },
     [](RadioImage& image, const Person& person) {
         RunPane(std::make_unique<ChannelList>(image.data()), kRecord + ChannelGridPane::kFixedRows, kColTag,
                 person);
     }},
    {"LTR group channel grid", ChannelGridImage,
     [](const RadioImage&) { return TagFieldOffset(kLtrGroupTagField, kRecord, kLtrGroupRecordSize); },
     [](RadioImage& image, const Person& person) {
         RunPane(std::make_unique<CChannelSetting_LTRGrp>(image.data()),
                 kRecord + ChannelGridPane::kFixedRows, kLtrColTag, person);
     }},
    {"conventional zone list", ZoneListImage,
     [](const RadioImage&) { return TagFieldOffset(kChannelTagField, 0, kChannelRecordSize); },
     [](RadioImage& image, const Person& person) {
         static QuietPaneHost host;
         g_displayMode = kZoneListLayout; // the layout that edits the TAG
         RunPane(std::make_unique<CZoneList>(image.data(), &host, 0), ZoneListBase::kFixedRows,
                 CZoneList::kColTag, person);
         g_displayMode = 0;
     }},
    {"LTR universal ID list", UniversalIdImage,
     [](const RadioImage&) {
         return TagFieldOffset(kLtrUniversalIdTag1Field, kUniversalIdRow / 2, kLtrUniversalIdRecordSize);
     },
     [](RadioImage& image, const Person& person) {
         RunDialog<LTRUniversalIDList>(image, kUnivIdFormId, kUniversalIdRow + 2, kUnivIdColTag, person);
     }},
    {"MDC1200 call list", CallImage, [](const RadioImage&) { return mdc_test::CallRecordAt(kCall, 0x10); },
     [](RadioImage& image, const Person& person) {
         RunDialog<CMDC1200CallDlg>(image, CMDC1200CallDlg::kDialogId, Mdc1200CallRow(kCall), kCallColTag,
                                    person);
     }},
};

void PrintTo(const TagCellRow& row, std::ostream* out)
{
    *out << row.name;
}

// How the text goes in: typed into the cell's editor, pasted into the cell by the window's Paste, or pasted
// into the open editor by each of its paste gestures.
enum class Entry { Typed, PastedIntoCell, CtrlVInEditor, ShiftInsertInEditor, MenuPasteInEditor };

const char* NameOf(Entry entry)
{
    switch (entry) {
    case Entry::Typed:
        return "typed";
    case Entry::PastedIntoCell:
        return "pasted into the cell";
    case Entry::CtrlVInEditor:
        return "Ctrl+V in the editor";
    case Entry::ShiftInsertInEditor:
        return "Shift+Insert in the editor";
    case Entry::MenuPasteInEditor:
        return "the editor's menu Paste";
    }
    return "";
}

QLineEdit* FocusedEditor()
{
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

// Enters the text; what the open editor showed just before the edit ended (nothing without an editor).
std::string Enter(OpenCell& cell, Entry entry)
{
    if (entry == Entry::PastedIntoCell) {
        EXPECT_TRUE(CopyTextToClipboard(kOddTag));
        cell.paste();
        return {};
    }
    PressKeyOnFocus(Qt::Key_Return);
    QLineEdit* editor = FocusedEditor();
    if (cell.grid.EditWindow() == 0 || editor == nullptr) {
        ADD_FAILURE() << "Enter opened no editor";
        return {};
    }
    if (entry != Entry::Typed) {
        EXPECT_TRUE(CopyTextToClipboard(kOddTag));
    }
    switch (entry) {
    case Entry::Typed:
        TypeOnFocus(kOddTag);
        break;
    case Entry::CtrlVInEditor:
        PressKeyOnFocus(Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::ShiftInsertInEditor:
        PressKeyOnFocus(Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Entry::MenuPasteInEditor:
        EXPECT_EQ(edit_menu::ChooseFromMenu(*editor, QStringLiteral("Paste")), true);
        break;
    case Entry::PastedIntoCell:
        break;
    }
    const std::string shown = editor->text().toStdString();
    PressKeyOnFocus(Qt::Key_Return);
    return shown;
}

std::string TrimmedRight(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class TagCellTest : public ::testing::TestWithParam<TagCellRow> {
protected:
    TagCellTest() { settings.values[{kSetupTypeSection, kMdc1200SetupTypeEntry}] = "1"; }

    ScopedTestHooks hooks;
    FakeProfileStore settings;
};

// A paste into the open editor shows there what typing the text shows, before the edit ends.
TEST_P(TagCellTest, TypedAndPastedTextsShowAndStoreWhatTheRadioHolds)
{
    const TagCellRow& row = GetParam();
    std::string typedInEditor;
    for (const Entry entry : {Entry::Typed, Entry::PastedIntoCell, Entry::CtrlVInEditor,
                              Entry::ShiftInsertInEditor, Entry::MenuPasteInEditor}) {
        SCOPED_TRACE(NameOf(entry));
        auto image = row.image();
        std::string shown;
        std::string inEditor;
        row.run(*image, [&](OpenCell& cell) {
            inEditor = Enter(cell, entry);
            shown = cell.grid.TextMatrix(cell.row, cell.col);
        });
        if (entry == Entry::Typed) {
            typedInEditor = inEditor;
        } else if (entry != Entry::PastedIntoCell) {
            EXPECT_EQ(inEditor, typedInEditor) << "the open editor shows what typing shows";
        }
        EXPECT_EQ(TrimmedRight(shown), TrimmedRight(kRadioTag));
        const Byte* field = image->data() + row.field(*image);
        EXPECT_EQ(std::string(field, field + 8), kRadioTag);
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, TagCellTest, ::testing::ValuesIn(kTagCells),
                         [](const ::testing::TestParamInfo<TagCellRow>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace tag_cell_test
