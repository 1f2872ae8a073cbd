#pragma once
// The filtering edit fields of every page: a line edit that filters the characters typed into it by the
// input mode of its edit-table row and, when the page asks or when it loses the focus, forces its text into
// range or into its display form. The rules themselves are window-free (share/EditFieldRules.h); these
// classes only feed them the field's state and apply their answers. UI thread only.
//
// Typed characters go through OnChar. A paste (the keys, the context menu, the middle button) is typed
// character by character, so it gives what typing the text gives. A field goes further: a paste that typing
// would not keep whole (within the length typing allows) changes nothing, so a pasted number is never cut
// down to other digits ("1e10" to "110", "123" to "12") and a refused paste never eats the selected text; a
// tag edit keeps the characters typing keeps. A subclass may refuse pasting altogether: its context menu
// then offers no Paste. Opening the context menu does not leave the field. Return, Escape and the editing
// keys are never filtered, so the dialog keeps its keyboard handling.

#include "platform/ui/EditText.h"
#include "share/EditFieldRules.h"

#include <QClipboard>
#include <QLineEdit>

#include <cstdint>
#include <functional>
#include <span>
#include <string>

class HEditBase : public QLineEdit {
public:
    explicit HEditBase(QWidget* parent = nullptr);

    // Copies the row and limits the text to maxLength characters.
    virtual void SetFieldDescriptor(const EditFieldDescriptor& row);
    // Range check of the text; true when the text was left unchanged. Pages call it when the edit loses
    // the focus.
    virtual bool ClampValue();
    // A typed character: true when it goes to the line edit to be inserted as typed.
    virtual bool OnChar(char32_t ch);
    // Leaving the field: the page's kill-focus handling (the base has nothing else to do).
    virtual void OnKillFocus();

    // The page's reaction to the edit losing the focus (the dialog's kill-focus notification).
    void SetKillFocusHandler(std::function<void()> handler) { killFocusHandler_ = std::move(handler); }

    std::string Text() const { return text().toStdString(); }
    void SetText(const std::string& value) { SetEditTextWhole(*this, QString::fromStdString(value)); }

    EditFieldDescriptor descriptor{};
    bool allowNegative = false; // a minus sign may be typed in the modes 1, 4 and 10

protected:
    explicit HEditBase(EditClass editClass, QWidget* parent = nullptr);

    // The field as the filters see it.
    virtual EditCharState CharState(bool controlHeld) const;
    // A serial number refuses pasting.
    virtual bool AllowsPaste() const { return true; }
    // Whether a paste keeps the characters typing keeps (a tag), rather than going in whole or not at all.
    virtual bool PasteKeepsWhatTypingKeeps() const { return false; }

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // A whole text selected as the focus arrives by a click stays selected through that click's press.
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FilterChar(char32_t ch, bool controlHeld);
    // The clipboard's text (or the selection's) pasted into the field.
    void PasteFrom(QClipboard::Mode mode);
    // Each typed character as the field takes it, inserted when its filter accepts it.
    void InsertTyped(const std::u32string& typed);
    bool TypingKeepsEveryChar(const std::u32string& typed) const;
    void ApplyReplacement(const EditCharResult& result);

    EditClass editClass_;
    std::function<void()> killFocusHandler_;
    bool keepSelectionOnPress_ = false;
    bool ownMenuOpen_ = false; // while the field's own context menu runs
};

class HEditDouble : public HEditBase {
public:
    explicit HEditDouble(QWidget* parent = nullptr) : HEditBase(EditClass::Double, parent) {}
    void SetDescriptorAndFormat(const EditFieldDescriptor& row, const std::string& valueFormat);
    bool ClampValue() override;

    std::string format; // printf format of one double
};

class HEditFrequency : public HEditBase {
public:
    explicit HEditFrequency(QWidget* parent = nullptr) : HEditBase(EditClass::Frequency, parent) {}
    bool ClampValue() override;
    void OnKillFocus() override;
    // Shows the value through the edit's format.
    void SetValueText(double value);

    std::string format; // printf format of one double, set by the owning page
};

class HEditDtmf : public HEditBase {
public:
    explicit HEditDtmf(QWidget* parent = nullptr) : HEditBase(EditClass::Dtmf, parent) {}
    void OnKillFocus() override;
    // Packs the text into the radio's DTMF code form; the first (maxLength + 2) / 2 bytes of the buffer
    // (at most its size) are written.
    void GetPackedCode(std::span<std::uint8_t> buffer) const;
    void SetPackedCode(std::span<const std::uint8_t> buffer);
};

class HEditFirmwareVersion : public HEditBase {
public:
    explicit HEditFirmwareVersion(QWidget* parent = nullptr) : HEditBase(EditClass::FirmwareVersion, parent)
    {
    }
    bool ClampValue() override;
};

// A page code: hexadecimal digits and the pause "P", whatever the mode.
class HEditPage : public HEditBase {
public:
    explicit HEditPage(QWidget* parent = nullptr) : HEditBase(EditClass::Page, parent) {}
};

class HEditSrialNumber : public HEditBase {
public:
    explicit HEditSrialNumber(QWidget* parent = nullptr) : HEditBase(EditClass::SerialNumber, parent) {}

protected:
    bool AllowsPaste() const override { return descriptor.mode != kEditModeSerialNumber; }
};

class HEditSubAudio : public HEditBase {
public:
    explicit HEditSubAudio(QWidget* parent = nullptr) : HEditBase(EditClass::SubAudio, parent) {}

    bool dcsWithoutB = false; // the DCS codes of this field have no "B"

protected:
    EditCharState CharState(bool controlHeld) const override;
};

class HEditNVTag : public HEditBase {
public:
    explicit HEditNVTag(QWidget* parent = nullptr) : HEditBase(EditClass::NVTag, parent) {}
    // The text limit is twice the byte limit: a shown character may stand for two radio bytes; typing
    // stops at the byte limit.
    void SetFieldDescriptor(const EditFieldDescriptor& row) override;
    void OnKillFocus() override;
    // Rewrites the text as the radio will hold it.
    void NormalizeText();

protected:
    // A pasted tag keeps the characters typing it keeps, so pasting and typing store the same.
    bool PasteKeepsWhatTypingKeeps() const override { return true; }
};

class HEditMDC1200ID : public HEditBase {
public:
    explicit HEditMDC1200ID(QWidget* parent = nullptr) : HEditBase(EditClass::Mdc1200Id, parent) {}
    void OnKillFocus() override;
    // Upper case, an ID with an "F" becomes 0, then the hexadecimal range check.
    void ValidateText();
};

// Prefixes "0" to the edit's text until it reaches the edit's text limit; writes only when it was shorter.
void PadEditWithZeros(QLineEdit& edit);

// A new edit of the class that an edit-table row of this mode calls for.
HEditBase* CreateEditForMode(int mode, QWidget* parent = nullptr);
