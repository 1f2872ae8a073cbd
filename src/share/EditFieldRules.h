#pragma once
// The rules of the filtering edit fields, without a window: which typed characters each kind of edit
// accepts, and how its text is forced into range or into its display form when it loses the focus. The
// edit widgets are thin shells over these functions, and the download preparation and tests call them
// directly.
//
// Texts are UTF-8; positions count characters as the widget shows them. Numbers are read and written in
// the C locale, whatever the user's locale, because the radio's values always use a decimal point.

#include <cstdint>
#include <string>
#include <string_view>

// One static row of a page's edit table, copied into the edit that shows the control.
struct EditFieldDescriptor {
    std::int32_t controlId;
    std::int32_t maxLength; // text limit in characters; for the tag mode the limit in radio bytes
    double minValue;
    double maxValue; // minValue = maxValue = 0: no range check
    std::int32_t mode;
    std::int32_t spare = 0; // read by no edit
    // The field turns every typed small letter into its capital before the mode's filter sees it.
    bool upperCase = false;
    // Leaving the field keeps its whole number a multiple of this (the radio counts the value in these
    // units); 0: any number in the range.
    std::int32_t step = 0;
    // 0, or the field left empty, stands for "not used": it is kept as typed, outside the range.
    bool zeroMeansUnused = false;
    // A minus sign may be typed (in the modes 1, 4 and 10), for a range below 0.
    bool allowNegative = false;
    // The field takes exactly maxLength characters: OK refuses a shorter text (a password, a serial number).
    bool wholeLength = false;
    // With wholeLength: an empty field is taken too (a DTMF page code not in use).
    bool orEmpty = false;
};

// Input modes of an edit.
enum EditMode : std::int32_t {
    kEditModeText = 0,
    kEditModeDecimal = 1,
    kEditModeHex = 2,
    kEditModeAscii = 3,
    kEditModeFrequency = 4,
    kEditModeDouble = 5,
    kEditModeDtmf = 6,
    kEditModeSubAudio = 7,
    kEditModeFirmwareVersion = 8,
    kEditModeTag = 9,
    kEditModeSerialNumber = 10,
    kEditModeMdc1200Id = 14,
};

// The edit class of a control: it decides what the modes 4 to 14 accept and what leaving the field does.
enum class EditClass {
    Base,            // HEditBase
    Double,          // HEditDouble
    Frequency,       // HEditFrequency
    Dtmf,            // HEditDtmf
    FirmwareVersion, // HEditFirmwareVersion
    Page,            // HEditPage
    SerialNumber,    // HEditSrialNumber
    SubAudio,        // HEditSubAudio
    NVTag,           // HEditNVTag
    Mdc1200Id,       // HEditMDC1200ID
};

// The class a page creates for an edit-table row of this mode (HEditBase for the modes it implements
// itself and for unknown modes).
EditClass EditClassForMode(int mode);

constexpr char32_t kCharBackspace = 8;
constexpr char32_t kCharTab = 9;

// The field as a typed character finds it.
struct EditCharState {
    std::string text;
    int selectionStart = 0;
    bool hasSelection = false;
    bool allowNegative = false;
    bool dcsWithoutB = false; // sub-audio edits whose DCS codes have no "B"
    bool controlHeld = false;
};

enum class EditCharAction {
    Reject,      // the character is swallowed
    Insert,      // the character is inserted as typed
    ReplaceText, // the field's text and caret become `text` and `caret`; the character is not inserted
};

struct EditCharResult {
    EditCharAction action = EditCharAction::Reject;
    std::string text;
    int caret = 0;
    // ReplaceText: the text after the caret ends selected, so that typing goes on over it (the code after a
    // sub-audio prefix).
    bool selectsRest = false;
};

// The filter of one class for the modes it implements: Insert to accept, Reject to refuse,
// ReplaceText for a sub-audio prefix. Modes the class does not implement accept every character.
EditCharResult TranslateEditChar(EditClass editClass, int mode, const EditCharState& state, char32_t ch);

// The whole handling of a typed character by an edit of the class (OnChar): backspace and Control
// combinations always pass, a tab is always swallowed, modes 0 to 3 filter by themselves and the other
// modes through TranslateEditChar; the page edit and the tag edit's byte limit come first (a blank tag's
// first character replaces the whole text).
EditCharResult FilterEditChar(EditClass editClass, const EditFieldDescriptor& descriptor,
                              const EditCharState& state, char32_t ch);

// A typed character as the field takes it: its capital when the row asks for upper case.
char32_t TypedEditChar(const EditFieldDescriptor& descriptor, char32_t ch);

// The modes 0 to 3 as the base edit filters them: Insert or Reject; nothing for the modes a subclass
// filters.
bool IsBaseFilteredMode(int mode);
bool BaseModeAcceptsChar(int mode, bool allowNegative, char32_t ch);

// True when a tag edit takes the typed character: the active tag rule holds it in the display code page.
bool AcceptsTagChar(char32_t ch);
// A tag cell's key filter, the tag rule's normalisation of a typed character: for a key (a character code)
// that AcceptsTagChar takes, the character the tag will hold (a small letter gives its capital); a blank for
// any other character, as the radio holds one; 0 for a control key.
int FilterTagKey(int key);

// The text a tag cell holds once the text is typed into it key by key: each character through FilterTagKey,
// control characters dropped. A paste into a tag cell stores this, so pasting and typing agree.
std::string TypedTagText(std::string_view text);

// A tag as the radio holds it is its name padded with blanks to the tag's width; the padding holds nothing.
// The name: the text without the blanks after its last other character.
std::string_view TagName(std::string_view text);

// True when the tag text already takes maxLength radio bytes or more, so that one more typed character
// cannot simply be inserted: it takes the place of a blank of the padding after the name, and a name that
// fills the tag takes none.
bool IsTagFieldFull(const std::string& text, int maxLength);

// The result of a range check: the text to show and whether it was left unchanged.
struct ClampResult {
    std::string text;
    bool unchanged;
};

// HEditBase::ClampValue: hexadecimal in mode 2 (always rewritten, zero-padded to maxLength digits),
// otherwise a decimal integer limited to the range.
ClampResult ClampEditValue(const EditFieldDescriptor& descriptor, const std::string& text);
// HEditDouble::ClampValue: in mode 5 a double limited to the range, always rewritten with the format.
ClampResult ClampDoubleValue(const EditFieldDescriptor& descriptor, const std::string& format,
                             const std::string& text);
// HEditFrequency::ClampValue: in mode 4 a double limited to the range, rewritten only when outside it.
ClampResult ClampFrequencyValue(const EditFieldDescriptor& descriptor, const std::string& format,
                                const std::string& text);
// HEditFirmwareVersion::ClampValue: in mode 8 up to four numbers 0-99 as "%d.%02d.%02d.%02d".
ClampResult ClampFirmwareVersionValue(const EditFieldDescriptor& descriptor, const std::string& text);

// Leaving a frequency field: five decimals at most, |value| at most 999.99999, 0 for unreadable text.
std::string FrequencyFocusOutText(const std::string& format, const std::string& text);
// Leaving an MDC1200 ID field: upper case, any "F" turns the text into "0", then the hexadecimal range
// check of the base edit.
std::string Mdc1200IdFocusOutText(const EditFieldDescriptor& descriptor, const std::string& text);
// Leaving a tag field: the text as the radio will hold it, normalised and cut or padded to maxLength bytes.
std::string TagFocusOutText(int maxLength, const std::string& text);
// The text with "0" prefixed until it is `limit` characters long; longer texts stay as they are.
std::string PadWithZeros(const std::string& text, int limit);

// The value written through a printf format of one double, in the C locale. A format that is not exactly
// one floating-point conversion (an edit whose page never set one) writes "%g".
std::string FormatEditDouble(const std::string& format, double value);
