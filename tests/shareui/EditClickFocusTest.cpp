// A click into an edit field, in a shown and active window: where the window selects the whole text as
// the focus arrives, the click that brought the focus leaves it selected, as Tab does; a click into a field
// that has the focus, or into one whose window selects nothing, puts the caret where it was clicked. A blank
// tag takes what is typed however the focus came into it, and a partly filled one takes it in place of its
// padding.
#include "platform/ui/HEditBase.h"
#include "share/ActiveTagCharRuleGuard.h"

#include "support/ActiveWindow.h"
#include "support/TagTyping.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Selects the whole text of the edit it watches when the focus arrives there, before the edit hears of it.
struct SelectOnArrival : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            static_cast<QLineEdit*>(watched)->selectAll();
        return false;
    }
};

void ClickNearTheStart(QLineEdit& edit)
{
    QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, QPoint(4, edit.height() / 2));
    QApplication::processEvents();
}

TEST(EditClickFocus, AClickKeepsTheWholeTextTheWindowSelectedAsTheFocusArrived)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* selecting = new HEditBase;
    auto* plain = new HEditBase;
    for (HEditBase* edit : {selecting, plain}) {
        edit->setText("145.12500");
        layout->addWidget(edit);
    }
    SelectOnArrival selector;
    selecting->installEventFilter(&selector);
    ASSERT_TRUE(ShowActive(window));
    plain->setFocus();

    ClickNearTheStart(*selecting);
    ASSERT_EQ(QApplication::focusWidget(), selecting);
    EXPECT_EQ(selecting->selectedText(), selecting->text()) << "the arriving click";
    ClickNearTheStart(*selecting);
    EXPECT_FALSE(selecting->hasSelectedText()) << "a click in the focused field";
    EXPECT_LT(selecting->cursorPosition(), 2);

    ClickNearTheStart(*plain);
    ASSERT_EQ(QApplication::focusWidget(), plain);
    EXPECT_FALSE(plain->hasSelectedText());
    EXPECT_LT(plain->cursorPosition(), 2);
}

// A blank tag is its whole width of blanks, the caret after them; typing replaces the blanks whether the
// field took the focus as its window opened, by a click or by Tab. A tag holding a name takes no more.
TEST(EditClickFocus, TypingIntoABlankTagTypesTheTagHoweverTheFocusArrived)
{
    ActiveTagCharRuleGuard rule(GetDefaultTagCharRule());
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* before = new HEditBase;
    auto* tag = new HEditNVTag;
    tag->SetFieldDescriptor({2301, 8, 0, 0, kEditModeTag, 0});
    layout->addWidget(before);
    layout->addWidget(tag);
    ASSERT_TRUE(ShowActive(window));
    const struct {
        const char* arrival;
        std::function<void()> arrive;
    } arrivals[] = {
        {"as the window opens", [tag] { tag->setFocus(Qt::ActiveWindowFocusReason); }},
        {"by a click",
         [tag] { QTest::mouseClick(tag, Qt::LeftButton, Qt::NoModifier, tag->rect().center()); }},
        {"by Tab", [] { PressKeyOnFocus(Qt::Key_Tab); }},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.arrival);
        tag->SetText("        ");
        tag->end(false);
        before->setFocus();
        a.arrive();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), tag);
        TypeOnFocus("acme");
        EXPECT_EQ(tag->Text(), "acme");
        before->setFocus();
        EXPECT_EQ(tag->Text(), "ACME    ");
    }
    tag->SetText("ABCDEFGH");
    tag->setFocus();
    tag->end(false);
    TypeOnFocus("x");
    EXPECT_EQ(tag->Text(), "ABCDEFGH");
}

// A tag left with Tab shows its name and the padding blanks the radio stores after it. Those blanks are not
// text the person typed: a character typed after the name (End, a click right after it or anywhere in the
// padding) takes a blank's place, and one typed within the name goes in there.
TEST(EditClickFocus, TypingAtTheEndOfAPartlyFilledTagTypes)
{
    ActiveTagCharRuleGuard rule(GetDefaultTagCharRule());
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* tag = new HEditNVTag;
    tag->SetFieldDescriptor({2301, 8, 0, 0, kEditModeTag, 0});
    tag->setMinimumWidth(200);
    layout->addWidget(tag);
    layout->addWidget(new HEditBase);
    ASSERT_TRUE(ShowActive(window));
    const struct {
        const char* way;
        std::function<void()> reach;
        const char* stored;
    } ways[] = {
        {"End",
         [tag] {
             PressKeyOnFocus(Qt::Key_Tab, Qt::ShiftModifier);
             PressKeyOnFocus(Qt::Key_End);
         },
         "ABC     "},
        {"a click right after the name", [tag] { tag_typing::ClickAtCaretPosition(*tag, 2); }, "ABC     "},
        {"a click in the padding", [tag] { tag_typing::ClickAtCaretPosition(*tag, 5); }, "ABC     "},
        {"a click within the name", [tag] { tag_typing::ClickAtCaretPosition(*tag, 1); }, "ACB     "},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        ASSERT_NO_FATAL_FAILURE(tag_typing::TypeAndTabAway(*tag, "ab"));
        ASSERT_EQ(tag->Text(), "AB      ");
        ASSERT_NO_FATAL_FAILURE(w.reach());
        ASSERT_EQ(QApplication::focusWidget(), tag);
        TypeOnFocus("c");
        PressKeyOnFocus(Qt::Key_Tab);
        EXPECT_EQ(tag->Text(), w.stored);
    }
    // Typing goes on after the character, up to the tag's width.
    ASSERT_NO_FATAL_FAILURE(tag_typing::TypeAndTabAway(*tag, "abcdef"));
    ASSERT_NO_FATAL_FAILURE(tag_typing::ClickAtCaretPosition(*tag, 7));
    TypeOnFocus("ghi");
    PressKeyOnFocus(Qt::Key_Tab);
    EXPECT_EQ(tag->Text(), "ABCDEFGH");
}

} // namespace
