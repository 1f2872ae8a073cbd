#pragma once
// A dialog's or pane's control table: the controls in the order they appear, each with its id, its kind,
// its text and the group box it sits in. It stands in for a dialog resource template; the platform builds
// the widgets from it, so pages, the restriction engine, localisation, printing and tests all address the
// controls by the same ids.

enum class ControlKind {
    Label, // static text
    Edit,  // one-line edit field
    Combo, // drop-down list
    CheckBox,
    RadioButton, // exclusive with the other radio buttons of its group box
    PushButton,
    GroupBox, // holds the rows that name it as their group
    // Edits of the filtering edit family (Edit itself is the base edit, free text until a page gives it
    // its edit-table row).
    EditDouble,
    EditFrequency,
    EditDtmf,
    EditFirmwareVersion,
    EditPage,
    EditSerialNumber,
    EditSubAudio,
    EditNVTag,
    EditMdc1200Id,
    DynamicCombo, // a drop-down list that hides rows by value and rebuilds itself when it drops down
    ListBox,      // a list of items, several columns wide when they do not fit
    TabControl,   // a tab bar whose selected tab is highlighted
};

constexpr bool IsEditKind(ControlKind kind)
{
    return kind == ControlKind::Edit ||
           (kind >= ControlKind::EditDouble && kind <= ControlKind::EditMdc1200Id);
}

constexpr bool IsComboKind(ControlKind kind)
{
    return kind == ControlKind::Combo || kind == ControlKind::DynamicCombo;
}

// A control with a label beside it rather than a text of its own.
constexpr bool IsFieldKind(ControlKind kind)
{
    return IsEditKind(kind) || IsComboKind(kind) || kind == ControlKind::ListBox;
}

// Controls that nothing addresses (most labels) may share this id.
constexpr int kStaticControlId = -1;
// A control outside any group box.
constexpr int kNoGroup = 0;

struct ControlSpec {
    int id;
    ControlKind kind;
    // An edit or combo: the label beside it (none when empty). Any other control: its own text.
    const char* text;
    // The id of a group box listed earlier in the table, or kNoGroup.
    int group;
};
