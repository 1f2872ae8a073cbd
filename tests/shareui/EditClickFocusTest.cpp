// A click into an edit field, in a shown and active window: where the window selects the whole text as
// the focus arrives, the click that brought the focus leaves it selected, as Tab does; a click into a field
// that has the focus, or into one whose window selects nothing, puts the caret where it was clicked.
#include "platform/ui/HEditBase.h"

#include "support/ActiveWindow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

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

} // namespace
