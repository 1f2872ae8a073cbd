#pragma once
// A dialog's or pane's control table: every control with its id, its kind, its text and where it sits (line
// and column inside its group box). It stands in for a dialog resource template; the platform builds the
// widgets from it, so pages, the restriction engine, localisation, printing and tests all address the
// controls by the same ids. Labels and units are rows of their own, so they too are localised, restricted
// and printed under their ids.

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
    Grid,         // a CVSFlexGrid; its line grows with the window
    Custom,       // a widget only the page's ControlWidgetFactory makes
    TabPages,     // where a tabbed dialog shows the page of its current tab; its line grows with the window
    UpDown,       // up-down arrows (a QSpinBox) that step the field on their left, drawn against it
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

// A control that shows a text of its own (its table text), which localisation replaces. The text of any
// other control is the person's content or a list, never localised under the control's id.
constexpr bool HasOwnText(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::CheckBox || kind == ControlKind::RadioButton ||
           kind == ControlKind::PushButton || kind == ControlKind::GroupBox;
}

// Labels that nothing addresses may share this id.
constexpr int kStaticControlId = -1;
// A control outside any group box.
constexpr int kNoGroup = 0;

// Columns of a line: a field's label, the field, then its unit or a second field, and so on.
constexpr int kLabelColumn = 0;
constexpr int kFieldColumn = 1;
constexpr int kUnitColumn = 2;

struct ControlRow {
    int id;
    ControlKind kind;
    // The control's own text (a label, a button, a group box's title); "" for fields, lists and grids.
    const char* text;
    // The line of the dialog, or of its group box, that the control sits on; counted from 0.
    int line;
    // The column of the line (kLabelColumn, kFieldColumn, kUnitColumn, ...). A control alone on its line
    // spans the whole width.
    int column;
    // The id of a group box listed earlier in the table, or kNoGroup.
    int group;
    // The control holds a secret: shown on screen, never printed or exported.
    bool secret = false;
    // The form carries the control hidden and disabled, and nothing ever shows it (a setting the radio
    // keeps that this window leaves alone): the help does not name it either.
    bool hidden = false;
    // The control picks the record the window shows (a channel's List No.): it sets nothing itself, and
    // every other control then shows that record.
    bool picksRecord = false;
};

// The row of a control that picks the record the window shows.
constexpr ControlRow PicksRecord(ControlRow row)
{
    row.picksRecord = true;
    return row;
}

// The row of a control the form carries but never shows.
constexpr ControlRow Hidden(ControlRow row)
{
    row.hidden = true;
    return row;
}
