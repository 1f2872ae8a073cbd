// The edit widgets as a person uses them: typed keys, pasting, and leaving the field.
#include "platform/ui/ControlPane.h"
#include "platform/ui/HEditBase.h"
#include "share/ActiveTagCharRuleGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Types into the widget one character at a time. The key code is 0, so an edit can judge a press
// only by its text. sendEvent delivers at once, so no window or focus is needed.
void TypeText(QWidget* widget, const QString& text)
{
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(widget, &press);
    }
}

void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
}

void Paste(QWidget* widget, const QString& text)
{
    QApplication::clipboard()->setText(text);
    PressKey(widget, Qt::Key_V, Qt::ControlModifier);
}

// The event alone is sent: the edit need not have had the focus, and no other widget gets it. That
// is enough to start the checks an edit makes on being left.
void LeaveField(QWidget* widget)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &out);
}

EditFieldDescriptor Row(int mode, int maxLength, double minValue = 0, double maxValue = 0)
{
    return {2001, maxLength, minValue, maxValue, mode, 0};
}

TEST(EditWidgets, TypingIsFilteredAndLimited)
{
    HEditBase edit;
    edit.SetFieldDescriptor(Row(kEditModeDecimal, 3));
    // The letter, the minus and the point are dropped, which leaves 1, 2, 3 and 4; the 4 then
    // meets the limit of three.
    TypeText(&edit, "1a-2.34");
    EXPECT_EQ(edit.Text(), "123");

    edit.setText("12");
    PressKey(&edit, Qt::Key_Backspace, Qt::NoModifier, "\b");
    EXPECT_EQ(edit.Text(), "1");
    edit.allowNegative = true;
    edit.setText("");
    TypeText(&edit, "-5");
    EXPECT_EQ(edit.Text(), "-5");
}

// The limit binds typing only: a wider text the program sets shows whole, and the limit is back once the
// person's edits bring the text within it.
TEST(EditWidgets, AWiderStoredTextShowsWholeAndTypingStaysLimited)
{
    HEditBase edit;
    edit.SetFieldDescriptor(Row(kEditModeDecimal, 3));
    edit.SetText("146.52000");
    EXPECT_EQ(edit.Text(), "146.52000");
    edit.end(false);
    TypeText(&edit, "9");
    EXPECT_EQ(edit.Text(), "146.52000");
    edit.selectAll();
    TypeText(&edit, "1234");
    EXPECT_EQ(edit.Text(), "123");
    EXPECT_EQ(EditTypingLimit(edit), 3);
    // QLineEdit cuts a text longer than maxLength(), so nine characters can show only while that
    // value is raised; a text that fits must find it back at 3.
    edit.SetText("12");
    EXPECT_EQ(edit.maxLength(), 3);
}

TEST(EditWidgets, APasteGoesInAsTypingGivesItOrNotAtAll)
{
    HEditDtmf dtmf;
    dtmf.SetFieldDescriptor(Row(kEditModeDtmf, 16));
    Paste(&dtmf, "12a");
    EXPECT_EQ(dtmf.Text(), "12a");
    // Typing 3x would leave just the 3, since x is no key of this field, so the 3 is not taken
    // either.
    Paste(&dtmf, "3x");
    EXPECT_EQ(dtmf.Text(), "12a") << "a paste typing would not keep whole changes nothing";
    LeaveField(&dtmf);
    EXPECT_EQ(dtmf.Text(), "12A");
    // setText goes past the typing filter, so a character the field does not take can still be
    // there when it is left; the whole text is then cleared, not just the x.
    dtmf.setText("12x");
    LeaveField(&dtmf);
    EXPECT_EQ(dtmf.Text(), "");

    HEditMDC1200ID id;
    id.SetFieldDescriptor(Row(kEditModeMdc1200Id, 4, 0, 0xFFFF));
    // F is refused while a is taken further down, though the range reaches 0xFFFF; that is why the
    // paste of 12F4 fails.
    TypeText(&id, "f");
    EXPECT_EQ(id.Text(), "");
    id.setText("0123");
    id.selectAll();
    Paste(&id, "12F4");
    EXPECT_EQ(id.Text(), "0123") << "a refused paste keeps the selected text";
    id.setText("");
    TypeText(&id, "a1");
    LeaveField(&id);
    EXPECT_EQ(id.Text(), "00A1");
}

TEST(EditWidgets, SerialNumberRefusesPasting)
{
    HEditSrialNumber serial;
    serial.SetFieldDescriptor(Row(kEditModeSerialNumber, 8));
    // The refusal is of the paste, not of its characters: typed digits and a b go in below, where
    // only O and P drop out.
    Paste(&serial, "1B2345");
    EXPECT_EQ(serial.Text(), "");
    TypeText(&serial, "1bOP2");
    EXPECT_EQ(serial.Text(), "1b2");
}

TEST(EditWidgets, FrequencyLeavesFiveDecimalsAfterThePagesCheck)
{
    HEditFrequency frequency;
    frequency.SetFieldDescriptor(Row(kEditModeFrequency, 10, 136, 174));
    frequency.format = "%.5f";
    std::string seenByPage;
    // The handler runs while the typed text still stands, so the page reads all six decimals
    // before 146.123456 is rounded to 146.12346. Its ClampValue call also brings 200 down to the
    // maximum of 174.
    frequency.SetKillFocusHandler([&] {
        seenByPage = frequency.Text();
        frequency.ClampValue();
    });
    TypeText(&frequency, "146.123456");
    LeaveField(&frequency);
    EXPECT_EQ(seenByPage, "146.123456");
    EXPECT_EQ(frequency.Text(), "146.12346");
    frequency.setText("200");
    LeaveField(&frequency);
    EXPECT_EQ(frequency.Text(), "174.00000");
    frequency.SetValueText(151.2);
    EXPECT_EQ(frequency.Text(), "151.20000");
}

TEST(EditWidgets, DoubleAndVersionChecks)
{
    HEditDouble value;
    value.SetDescriptorAndFormat(Row(kEditModeDouble, 6, 0.5, 9.5), "%.1f");
    TypeText(&value, "1,2,a");
    EXPECT_EQ(value.Text(), "1,2,");
    // The result is false both here, where the text is no number and the minimum 0.5 replaces it,
    // and for 2,5 below, which is within range but gets rewritten as 2.5.
    EXPECT_FALSE(value.ClampValue());
    EXPECT_EQ(value.Text(), "0.5");
    value.setText("2,5"); // a comma is the decimal point
    EXPECT_FALSE(value.ClampValue());
    EXPECT_EQ(value.Text(), "2.5");

    HEditFirmwareVersion version;
    version.SetFieldDescriptor(Row(kEditModeFirmwareVersion, 11));
    TypeText(&version, "1.2x.3");
    EXPECT_EQ(version.Text(), "1.2.3");
    // A missing part counts as zero and the parts after the first get two digits, so 1.2.3 grows
    // to four parts.
    EXPECT_FALSE(version.ClampValue());
    EXPECT_EQ(version.Text(), "1.02.03.00");
}

TEST(EditWidgets, SubAudioPrefixAndDigits)
{
    HEditSubAudio tone;
    tone.SetFieldDescriptor(Row(kEditModeSubAudio, 8));
    TypeText(&tone, "d");
    EXPECT_EQ(tone.Text(), "D-");
    EXPECT_EQ(tone.cursorPosition(), 2);
    // The 8 after 023 is dropped, and the N still goes in as the closing letter.
    TypeText(&tone, "0238N");
    EXPECT_EQ(tone.Text(), "D-023N");
}

TEST(EditWidgets, TagStopsAtItsBytesAndShowsTheRadioText)
{
    ActiveTagCharRuleGuard rule(GetDefaultTagCharRule());
    HEditNVTag tag;
    tag.SetFieldDescriptor(Row(kEditModeTag, 8));
    // Qt's own limit is twice the eight bytes, so it is not what stops the typing below at h; the
    // tag's byte count does.
    EXPECT_EQ(tag.maxLength(), 16);
    TypeText(&tag, "abcdefghi");
    EXPECT_EQ(tag.Text(), "abcdefgh");
    tag.setText("ab");
    LeaveField(&tag);
    EXPECT_EQ(tag.Text(), "AB      ");
}

// A paste into a tag is typed: it shows what typing the text shows, before and after the field is left;
// a pasted line break or tab is dropped, never a key. Other edits take a paste whole or not at all (above).
TEST(EditWidgets, APastedTagGivesWhatTypingItGives)
{
    ActiveTagCharRuleGuard rule(GetDefaultTagCharRule());
    const struct {
        const char* text;
        const char* shown; // typed or pasted, before the field is left
    } cases[] = {{"x!y?z.w", "xyzw"}, {"abcdefghi", "abcdefgh"}, {"a\tb\nc\r\n", "abc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        HEditNVTag typed;
        HEditNVTag pasted;
        typed.SetFieldDescriptor(Row(kEditModeTag, 8));
        pasted.SetFieldDescriptor(Row(kEditModeTag, 8));
        // Control characters are left out here because the paste drops them: both edits then get
        // the same input, and a tab or line break is not sent as a key.
        for (const char ch : std::string(c.text))
            if (ch >= ' ')
                TypeText(&typed, QString(QChar(ch)));
        Paste(&pasted, QString::fromLatin1(c.text));
        EXPECT_EQ(pasted.Text(), c.shown);
        EXPECT_EQ(typed.Text(), c.shown);
        LeaveField(&typed);
        LeaveField(&pasted);
        EXPECT_EQ(pasted.Text(), typed.Text());
    }
}

TEST(EditWidgets, DtmfPackedCodes)
{
    HEditDtmf dtmf;
    dtmf.SetFieldDescriptor(Row(kEditModeDtmf, 4));
    dtmf.setText("12*#");
    std::array<std::uint8_t, 8> packed;
    packed.fill(0xEE);
    // High half first, the bytes hold 4, the number of characters, then 1, 2, E for * and F for #,
    // and a 0 to fill the last half.
    dtmf.GetPackedCode(packed);
    // Only (4 + 2) / 2 bytes belong to the field.
    EXPECT_EQ(packed, (std::array<std::uint8_t, 8>{0x41, 0x2E, 0xF0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
    // The text is emptied so that it can only come back from the bytes. The 0xEE filler goes in
    // too and must add no characters.
    dtmf.setText("");
    dtmf.SetPackedCode(packed);
    EXPECT_EQ(dtmf.Text(), "12*#");
}

TEST(EditWidgets, PageEditAndZeroPadding)
{
    HEditPage page;
    TypeText(&page, "1p2G*f");
    EXPECT_EQ(page.Text(), "1p2f");

    HEditBase address;
    address.SetFieldDescriptor(Row(kEditModeHex, 5));
    address.setText("1A");
    PadEditWithZeros(address);
    EXPECT_EQ(address.Text(), "0001A");
}

const ControlRow kEditKinds[] = {
    {kStaticControlId, ControlKind::Label, "Plain", 0, kLabelColumn, kNoGroup},
    {1, ControlKind::Edit, "", 0, kFieldColumn, kNoGroup},
    {kStaticControlId, ControlKind::Label, "Frequency", 1, kLabelColumn, kNoGroup},
    {2, ControlKind::EditFrequency, "", 1, kFieldColumn, kNoGroup},
    {kStaticControlId, ControlKind::Label, "Tag", 2, kLabelColumn, kNoGroup},
    {3, ControlKind::EditNVTag, "", 2, kFieldColumn, kNoGroup},
    {kStaticControlId, ControlKind::Label, "Page", 3, kLabelColumn, kNoGroup},
    {4, ControlKind::EditPage, "", 3, kFieldColumn, kNoGroup},
    {kStaticControlId, ControlKind::Label, "ID", 4, kLabelColumn, kNoGroup},
    {5, ControlKind::EditMdc1200Id, "", 4, kFieldColumn, kNoGroup},
};

TEST(EditWidgets, TheTableBuilderCreatesTheEditOfEachKind)
{
    ControlPane pane(kEditKinds);
    EXPECT_NE(dynamic_cast<HEditBase*>(pane.GetWidget(1)), nullptr);
    EXPECT_NE(dynamic_cast<HEditFrequency*>(pane.GetWidget(2)), nullptr);
    EXPECT_NE(dynamic_cast<HEditNVTag*>(pane.GetWidget(3)), nullptr);
    EXPECT_NE(dynamic_cast<HEditPage*>(pane.GetWidget(4)), nullptr);
    EXPECT_NE(dynamic_cast<HEditMDC1200ID*>(pane.GetWidget(5)), nullptr);
    EXPECT_EQ(pane.GetDlgItem(3)->GetClassName(), "Edit");

    std::vector<int> leftFields;
    // Other events are left out, so that the final comparison shows exactly one KillFocus, from
    // control 5.
    pane.SetCommandHandler([&](int id, ControlEvent event) {
        if (event == ControlEvent::KillFocus)
            leftFields.push_back(id);
    });
    pane.SetDlgItemText(5, "a1");
    // Set before the field is left, because padding a1 to 00A1 needs the width of four.
    static_cast<HEditBase*>(pane.GetWidget(5))->SetFieldDescriptor(Row(kEditModeMdc1200Id, 4, 0, 0xFFFF));
    LeaveField(pane.GetWidget(5));
    EXPECT_EQ(pane.GetDlgItemText(5), "00A1");
    EXPECT_EQ(leftFields, std::vector<int>{5});
}

} // namespace
