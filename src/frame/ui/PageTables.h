#pragma once
// What a page, pane or dialog is made of, as data: its form id, its control table and the tables that name
// its controls (bindings, combos filled from option tables, edit rows, restrictions). Each window exports
// its description beside its code; the page registry (app/ui/PageTable.h) lists them all, so one check can
// walk every window's tables and prove that the ids they name agree. Each program keeps a registry of its
// windows in rows of one shape (RegisteredWindow), so the same checks walk RD482's, the alignment run's,
// Brelm's and Vocamint's windows.

#include "frame/SettingsFrame.h"
#include "image/FieldRefusal.h"
#include "image/OptionTable.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"
#include "platform/ui/ControlTable.h"
#include "share/EditFieldRules.h"
#include "share/GridColumn.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QWidget;
class TableDialog;

// A help topic of a grid that names a part of the grid (a row, one kind of column of every group) rather
// than one column: the topic's group, the part's title and where it lies.
struct GridHelpPart {
    int gridId;
    int group;
    const char* title;
    const char* place;
    const GridCellEntry* entry = nullptr; // what the part's typed cells take
    // Where the grid's rule lets the part's cells be edited, in words, by the part's group; "": everywhere.
    std::string (*availability)(int group) = nullptr;
    // The column row of the part's cells, where they lie in one kind of column: their keys, their length.
    const GridColumn* column = nullptr;
};

// The caption of a window that is captioned by what it was opened for (the value popup): the one it shows
// when opened for a help group.
struct GroupCaption {
    int group;
    std::string caption;
    // What its list offers for the group; empty where the owner's row names it.
    std::vector<std::string> choices = {};
};

// What limits a field beyond its edit row's range (the Hardware page's band edges, each bounded by the
// other, and lower outside the service modes): the settings frame applies the rows and the help states
// them beside the range.
struct FieldLimit {
    int controlId;
    int boundBy = 0;           // the field whose value bounds this one when it is left; 0: none
    bool boundIsUpper = false; // that value is this field's maximum, else its minimum
    // The field's maximum at an access level; null: its edit row's.
    double (*levelMaximum)(int accessLevel) = nullptr;
};

// A field its line's label does not name alone (an ID block's start and stop edits share the line of the
// block's check box): the name the help gives it.
struct FieldName {
    int controlId;
    std::string name;
};

// A field whose typed text is read as a grid cell of the entry reads it (the channel detail's frequencies
// keep to the radio's band as the channel grid's cells do, whatever their edit rows let through): the help
// states the entry in place of the edit row's kind of text and range.
struct FieldEntry {
    int controlId;
    const GridCellEntry* entry;
};

// A field in which keys or clicks do more than type (a tone edit's picker): what each does, as
// "Enter and a double click: pick a standard tone from a list".
struct FieldKeys {
    int controlId;
    const char* keys;
};

// A field no person edits (disabled for every radio and access level) and what it shows, as the help says it
// in place of an entry: "the date the radio was last written, as 20YY/MM/DD; it is not set here".
struct FieldShows {
    int controlId;
    const char* shows;
};

struct PageTables {
    const char* name; // one word, for messages and test names
    int formId;       // template id: text ids and help topics
    std::span<const ControlRow> controls;
    // One row per bound control; a bound combo's option table is named here.
    std::span<const ControlBinding> bindings = {};
    // Combos the window fills from an option table of its own, outside any binding.
    std::span<const ComboTableRow> combos = {};
    std::span<const EditFieldDescriptor> edits = {};
    // Ended by the kRestrictionTableEnd row; null when the window has none (also the print layout).
    const RestrictionEntry* restrictions = nullptr;
    // The grids whose help topics name parts of them; the topics of every other grid name its columns.
    std::span<const GridHelpPart> gridHelpParts = {};
    // Limits of fields beyond their edit rows' ranges.
    std::span<const FieldLimit> fieldLimits = {};
    // Fields named otherwise than by their line's label.
    std::span<const FieldName> fieldNames = {};
    // Fields read by a grid cell's entry.
    std::span<const FieldEntry> fieldEntries = {};
    // Fields with keys of their own.
    std::span<const FieldKeys> fieldKeys = {};
    // Fields that only show a value.
    std::span<const FieldShows> fieldShows = {};
    // What the window refuses with a message, read when asked (the words are built from the rules' own
    // option rows).
    FieldRefusals (*fieldRefusals)() = nullptr;
    // What the restriction rules decide for the controls their rows hand them (codes 2 and 5), in words,
    // read when asked (the words are built from the constants and option rows the rules test).
    std::vector<RuleGate> (*ruleGates)() = nullptr;
    // Controls whose choices a rule picks: each set of choices with the condition the rule offers it under.
    std::vector<ChoiceVariant> (*choiceVariants)() = nullptr;
    // Combos whose choices decide together what the window's other combos offer, in the order a person
    // picks them (the New dialog's Product Type, then LCD Type): the help reads the window after each
    // sequence of picks. What one setting changes alone the help finds by changing it.
    std::span<const int> gatingCombos = {};
    // A tab dialog that offers a tab only to some radios: each tab's condition in words, in tab order ("" for
    // a tab every radio gets).
    std::vector<std::string> (*tabConditions)() = nullptr;
    // A window captioned by what it was opened for: its caption for each help group, read when asked (the
    // captions live in option tables that other files' statics fill).
    std::vector<GroupCaption> (*groupCaptions)() = nullptr;
};

// Builds the window on the image it edits (the caller's copy, which outlives the window).
using PageFactory = std::unique_ptr<TableDialog> (*)(std::uint8_t* image, QWidget* parent);

// A window of a program's registry.
struct RegisteredWindow {
    const PageTables* tables;
    PageFactory openOnImage; // null: the window opens on no image, or has no OK
    // Builds the window only to read what it shows (its caption, its tabs, its grids' titles), ended as
    // Cancel; null for a window built only inside another (a tab page, a pane) or not at all.
    PageFactory openToShow = nullptr;
};
