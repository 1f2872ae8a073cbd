// A paste into a filtering edit, as a person makes it in a shown, active window: Ctrl+V, or Paste chosen
// with the mouse from the field's context menu. Both give what typing the text gives, or change nothing.
#include "platform/ui/HEditBase.h"
#include "share/ActiveTagCharRuleGuard.h"
#include "support/ActiveWindow.h"
#include "support/EditMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

enum class PasteWay { Keys, ContextMenu };

const char* NameOf(PasteWay way)
{
    return way == PasteWay::Keys ? "Ctrl+V" : "the context menu's Paste";
}

// A window holding one edit of the mode's class, shown and active, the edit focused.
class EditWindow {
public:
    EditWindow(int mode, int maxLength)
    {
        auto* layout = new QVBoxLayout(&window_);
        edit_ = CreateEditForMode(mode, &window_);
        edit_->SetFieldDescriptor({2001, maxLength, 0, 0, mode, 0});
        layout->addWidget(edit_);
        EXPECT_TRUE(ShowActive(window_));
        edit_->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    HEditBase& Edit() { return *edit_; }

    // The clipboard pasted over the whole text; whether the way offered pasting.
    bool PasteOver(const std::string& clipboard, PasteWay way)
    {
        QApplication::clipboard()->setText(QString::fromStdString(clipboard));
        edit_->selectAll();
        if (way == PasteWay::Keys) {
            PressKeyOnFocus(Qt::Key_V, Qt::ControlModifier);
            return true;
        }
        const std::optional<bool> offered = edit_menu::ChooseFromMenu(*edit_, "Paste");
        EXPECT_TRUE(offered.has_value()) << "the right click opened no menu with Paste";
        return offered.value_or(false);
    }

private:
    QWidget window_;
    HEditBase* edit_;
};

// A number is never cut down to other digits: a paste that typing would cut or filter changes nothing and
// keeps the selected text; a pasted line's break presses no key.
TEST(EditPaste, APasteGivesWhatTypingGivesOrChangesNothing)
{
    ActiveTagCharRuleGuard rule(GetDefaultTagCharRule());
    const struct {
        const char* field;
        int mode;
        int maxLength;
        const char* before; // all of it selected
        const char* clipboard;
        const char* shown;
    } cases[] = {
        {"decimal of 3", kEditModeDecimal, 3, "7", "12", "12"},
        {"decimal of 3", kEditModeDecimal, 3, "7", "12\n", "12"},
        {"decimal of 3", kEditModeDecimal, 3, "7", "12\r\n", "12"},
        {"decimal of 3", kEditModeDecimal, 3, "7", "1e2", "7"},
        {"decimal of 3", kEditModeDecimal, 3, "7", "12345", "7"},
        {"decimal of 2", kEditModeDecimal, 2, "7", "123", "7"},
        // A stored value wider than the field shows whole; typing over it is limited all the same.
        {"decimal of 2 showing a wider value", kEditModeDecimal, 2, "255", "123", "255"},
        {"decimal of 2 showing a wider value", kEditModeDecimal, 2, "255", "12", "12"},
        {"frequency of 4 showing a wider value", kEditModeFrequency, 4, " 12.0", "34567", " 12.0"},
        {"hexadecimal of 4", kEditModeHex, 4, "7", "1aF", "1aF"},
        {"hexadecimal of 4", kEditModeHex, 4, "7", "1aF2b", "7"},
        {"frequency of 9", kEditModeFrequency, 9, "7", "146.52000", "146.52000"},
        {"frequency of 9", kEditModeFrequency, 9, "7", "146.520001", "7"},
        {"DTMF of 4", kEditModeDtmf, 4, "7", "12*#9", "7"},
        {"tag of 8", kEditModeTag, 8, "7", "x!y?z.w\n", "xyzw"},
        {"tag of 8", kEditModeTag, 8, "7", "abcdefghi", "abcdefgh"},
    };
    for (const PasteWay way : {PasteWay::Keys, PasteWay::ContextMenu})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(NameOf(way)) + ", " + c.field + ", \"" + c.clipboard + "\"");
            EditWindow window(c.mode, c.maxLength);
            window.Edit().SetText(c.before);
            EXPECT_TRUE(window.PasteOver(c.clipboard, way));
            EXPECT_EQ(window.Edit().Text(), c.shown);
            if (window.Edit().Text() == c.before) {
                EXPECT_EQ(window.Edit().selectedText().toStdString(), c.before)
                    << "a refused paste keeps the selection";
            }
        }
}

// The serial number takes typed digits only: neither way pastes, and its menu offers no Paste.
TEST(EditPaste, TheSerialNumberRefusesEveryPaste)
{
    for (const PasteWay way : {PasteWay::Keys, PasteWay::ContextMenu}) {
        SCOPED_TRACE(NameOf(way));
        EditWindow window(kEditModeSerialNumber, 8);
        window.Edit().SetText("7");
        const bool offered = window.PasteOver("1234", way);
        EXPECT_EQ(window.Edit().Text(), "7");
        if (way == PasteWay::ContextMenu) {
            EXPECT_FALSE(offered) << "the menu offers Paste";
        }
    }
}

} // namespace
