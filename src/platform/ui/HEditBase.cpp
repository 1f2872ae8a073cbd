#include "platform/ui/HEditBase.h"

#include "platform/ui/LinePaste.h"
#include "share/DtmfCode.h"
#include "share/TextNormalizers.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace {

// A line edit's text limit when its row sets none.
constexpr int kNoTextLimit = 32767;

// Keys whose characters the dialog or the line edit handles, never the filter: Return and Escape reach
// the dialog, Delete edits. Backspace and Tab are characters the filter knows.
bool IsUnfilteredControlChar(char32_t ch)
{
    return (ch < 32 && ch != kCharBackspace && ch != kCharTab) || ch == 127;
}

} // namespace

HEditBase::HEditBase(QWidget* parent) : HEditBase(EditClass::Base, parent) {}

HEditBase::HEditBase(EditClass editClass, QWidget* parent) : QLineEdit(parent), editClass_(editClass) {}

void HEditBase::SetFieldDescriptor(const EditFieldDescriptor& row)
{
    descriptor = row;
    setMaxLength(row.maxLength > 0 ? row.maxLength : kNoTextLimit);
}

bool HEditBase::ClampValue()
{
    const ClampResult result = ClampEditValue(descriptor, Text());
    if (!result.unchanged)
        SetText(result.text);
    return result.unchanged;
}

EditCharState HEditBase::CharState(bool controlHeld) const
{
    EditCharState state;
    state.text = Text();
    state.hasSelection = hasSelectedText();
    state.selectionStart = state.hasSelection ? selectionStart() : cursorPosition();
    state.allowNegative = allowNegative || descriptor.allowNegative;
    state.controlHeld = controlHeld;
    return state;
}

bool HEditBase::OnChar(char32_t ch)
{
    return FilterChar(ch, false);
}

bool HEditBase::FilterChar(char32_t ch, bool controlHeld)
{
    const EditCharResult result = FilterEditChar(editClass_, descriptor, CharState(controlHeld), ch);
    ApplyReplacement(result);
    return result.action == EditCharAction::Insert;
}

void HEditBase::ApplyReplacement(const EditCharResult& result)
{
    if (result.action != EditCharAction::ReplaceText)
        return;
    SetText(result.text);
    if (result.selectsRest)
        setSelection(result.caret, static_cast<int>(text().size()) - result.caret);
    else
        setCursorPosition(result.caret);
}

void HEditBase::OnKillFocus()
{
    if (killFocusHandler_)
        killFocusHandler_();
}

void HEditBase::keyPressEvent(QKeyEvent* event)
{
    if (IsPasteKey(*event)) {
        PasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    const std::u32string typed = event->text().toStdU32String();
    const bool controlHeld = (event->modifiers() & Qt::ControlModifier) != 0;
    if (typed.empty() || controlHeld || IsUnfilteredControlChar(typed.front())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (typed.size() == 1 && TypedEditChar(descriptor, typed.front()) == typed.front()) {
        if (OnChar(typed.front()))
            QLineEdit::keyPressEvent(event);
        else
            event->accept();
        update();
        return;
    }
    // Several characters at once (a repeated or composed key), or one the field converts: each on its own.
    InsertTyped(typed);
    event->accept();
    update();
}

void HEditBase::InsertTyped(const std::u32string& typed)
{
    for (char32_t ch : typed)
        if (const char32_t taken = TypedEditChar(descriptor, ch); OnChar(taken))
            insert(QString::fromStdU32String(std::u32string(1, taken)));
}

void HEditBase::PasteFrom(QClipboard::Mode mode)
{
    if (!AllowsPaste() || isReadOnly())
        return;
    const std::u32string typed = PastedChars(mode);
    if (!PasteKeepsWhatTypingKeeps() && !TypingKeepsEveryChar(typed))
        return;
    InsertTyped(typed);
    update();
}

// Typing `typed` at the caret, played on a copy of the field's text: whether the filter takes every
// character (a sub-audio prefix it writes in a character's place counts as taken) within the length typing
// allows. A wider text the program set holds the field's limit back only until typing brings the text
// within it (platform/ui/EditText.h).
bool HEditBase::TypingKeepsEveryChar(const std::u32string& typed) const
{
    EditCharState state = CharState(false);
    std::u32string shown = text().toStdU32String();
    std::size_t caret = static_cast<std::size_t>(state.selectionStart);
    std::size_t selected = hasSelectedText() ? static_cast<std::size_t>(selectedText().size()) : 0;
    const auto typingLimit = static_cast<std::size_t>(EditTypingLimit(*this));
    std::size_t limit = static_cast<std::size_t>(maxLength());
    for (char32_t ch : typed) {
        state.text = QString::fromStdU32String(shown).toStdString();
        state.selectionStart = static_cast<int>(caret);
        state.hasSelection = selected > 0;
        const char32_t taken = TypedEditChar(descriptor, ch);
        const EditCharResult result = FilterEditChar(editClass_, descriptor, state, taken);
        if (result.action == EditCharAction::Reject)
            return false;
        if (result.action == EditCharAction::ReplaceText) {
            shown = QString::fromStdString(result.text).toStdU32String();
            caret = static_cast<std::size_t>(result.caret);
            selected = result.selectsRest ? shown.size() - caret : 0;
            limit = std::max(typingLimit, shown.size());
            continue;
        }
        shown.replace(caret, selected, 1, taken);
        ++caret;
        selected = 0;
        if (shown.size() > limit)
            return false;
        if (shown.size() <= typingLimit)
            limit = typingLimit;
    }
    return true;
}

void HEditBase::inputMethodEvent(QInputMethodEvent* event)
{
    const std::u32string committed = event->commitString().toStdU32String();
    if (committed.empty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    InsertTyped(committed);
    event->accept();
}

// A window may select the whole text as the focus arrives, for typing over it; it hears of the arrival
// before the edit does. Qt hands the focus over before the click that brought it reaches the edit, whose
// press would then put the caret in place of that selection: that one press keeps it, as Tab does.
void HEditBase::focusInEvent(QFocusEvent* event)
{
    keepSelectionOnPress_ =
        event->reason() == Qt::MouseFocusReason && hasSelectedText() && selectedText() == text();
    QLineEdit::focusInEvent(event);
}

void HEditBase::mousePressEvent(QMouseEvent* event)
{
    if (std::exchange(keepSelectionOnPress_, false) && event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void HEditBase::focusOutEvent(QFocusEvent* event)
{
    keepSelectionOnPress_ = false;
    QLineEdit::focusOutEvent(event);
    // The field's own context menu holds the focus only while it is open: the person has not left the
    // field, whose text and selection stay for the menu's command. Any other popup (the menu bar's) is a
    // command elsewhere, which must find the field's value stored.
    if (!ownMenuOpen_)
        OnKillFocus();
}

void HEditBase::contextMenuEvent(QContextMenuEvent* event)
{
    const QScopedValueRollback menuOpen(ownMenuOpen_, true);
    ExecLineEditContextMenu(*this, event->globalPos(), AllowsPaste(),
                            [this] { PasteFrom(QClipboard::Clipboard); });
}

void HEditBase::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection clipboard.
    if (IsSelectionPasteRelease(*event)) {
        if (AllowsPaste()) {
            deselect();
            PasteFrom(QClipboard::Selection);
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void HEditDouble::SetDescriptorAndFormat(const EditFieldDescriptor& row, const std::string& valueFormat)
{
    format = valueFormat;
    SetFieldDescriptor(row);
}

bool HEditDouble::ClampValue()
{
    const ClampResult result = ClampDoubleValue(descriptor, format, Text());
    if (!result.unchanged)
        SetText(result.text);
    return result.unchanged;
}

bool HEditFrequency::ClampValue()
{
    const ClampResult result = ClampFrequencyValue(descriptor, format, Text());
    if (!result.unchanged)
        SetText(result.text);
    return result.unchanged;
}

void HEditFrequency::OnKillFocus()
{
    HEditBase::OnKillFocus();
    SetText(FrequencyFocusOutText(format, Text()));
}

void HEditFrequency::SetValueText(double value)
{
    SetText(FormatEditDouble(format, value));
}

void HEditDtmf::OnKillFocus()
{
    SetText(NormalizeDtmfString(Text()));
    HEditBase::OnKillFocus();
}

void HEditDtmf::GetPackedCode(std::span<std::uint8_t> buffer) const
{
    const auto size =
        std::min<std::size_t>(buffer.size(), static_cast<std::size_t>(DtmfPackedSize(descriptor.maxLength)));
    PackDtmfCode(Text(), buffer.first(size));
}

void HEditDtmf::SetPackedCode(std::span<const std::uint8_t> buffer)
{
    SetText(UnpackDtmfCode(buffer));
}

bool HEditFirmwareVersion::ClampValue()
{
    const ClampResult result = ClampFirmwareVersionValue(descriptor, Text());
    if (!result.unchanged)
        SetText(result.text);
    return result.unchanged;
}

EditCharState HEditSubAudio::CharState(bool controlHeld) const
{
    EditCharState state = HEditBase::CharState(controlHeld);
    state.dcsWithoutB = dcsWithoutB;
    return state;
}

void HEditNVTag::SetFieldDescriptor(const EditFieldDescriptor& row)
{
    HEditBase::SetFieldDescriptor(row);
    setMaxLength(row.maxLength > 0 ? 2 * row.maxLength : kNoTextLimit);
}

void HEditNVTag::OnKillFocus()
{
    NormalizeText();
    HEditBase::OnKillFocus();
}

void HEditNVTag::NormalizeText()
{
    SetText(TagFocusOutText(descriptor.maxLength, Text()));
}

void HEditMDC1200ID::OnKillFocus()
{
    ValidateText();
    HEditBase::OnKillFocus();
}

void HEditMDC1200ID::ValidateText()
{
    SetText(Mdc1200IdFocusOutText(descriptor, Text()));
}

void PadEditWithZeros(QLineEdit& edit)
{
    const std::string text = edit.text().toStdString();
    const std::string padded = PadWithZeros(text, EditTypingLimit(edit));
    if (padded != text)
        SetEditTextWhole(edit, QString::fromStdString(padded));
}

HEditBase* CreateEditForMode(int mode, QWidget* parent)
{
    switch (EditClassForMode(mode)) {
    case EditClass::Double:
        return new HEditDouble(parent);
    case EditClass::Frequency:
        return new HEditFrequency(parent);
    case EditClass::Dtmf:
        return new HEditDtmf(parent);
    case EditClass::FirmwareVersion:
        return new HEditFirmwareVersion(parent);
    case EditClass::SerialNumber:
        return new HEditSrialNumber(parent);
    case EditClass::SubAudio:
        return new HEditSubAudio(parent);
    case EditClass::NVTag:
        return new HEditNVTag(parent);
    case EditClass::Mdc1200Id:
        return new HEditMDC1200ID(parent);
    case EditClass::Base:
    case EditClass::Page:
        break;
    }
    return new HEditBase(parent);
}
