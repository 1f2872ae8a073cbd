#include "tools/mkhelp/FieldFacts.h"

#include "channel/ChannelDATA.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "platform/ui/ContextHelp.h"
#include "platform/ui/TableDialog.h"
#include "settings/hardware/HardwareSettings.h"
#include "settings/hardware/ui/HardwareDlg.h"
#include "share/CodePage.h"
#include "share/HtmlText.h"
#include "share/LanguageText.h"
#include "tools/mkhelp/ChoiceConditions.h"
#include "tools/mkhelp/FoundConditions.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <set>
#include <utility>

namespace {

// "FiveToneCommonPage1" -> "Five Tone Common Page 1": what a pane, or a window that is never built, is

// The label on the control's line in exactly the given column; "" when none.
std::string LabelAt(const PageTables& tables, const ControlRow& control, int column)
{
    for (const ControlRow& row : tables.controls)
        if (row.kind == ControlKind::Label && row.group == control.group && row.line == control.line &&
            row.column == column && &row != &control)
            return row.text;
    return "";
}

bool HasControlAt(const PageTables& tables, const ControlRow& control, int column)
{
    return std::any_of(tables.controls.begin(), tables.controls.end(), [&](const ControlRow& row) {
        return row.group == control.group && row.line == control.line && row.column == column;
    });
}

// The label that names the control: the nearest label before it on its line (a line may hold several
// label-field pairs, or one label over two fields).
// A label's text that only holds the place of the number it will show ("000.00000", an alignment page's
// channel frequency).
bool IsPlaceholderNumber(std::string_view text)
{
    return text.find('.') != std::string_view::npos && std::all_of(text.begin(), text.end(), [](char c) {
               return c == '.' || std::isdigit(static_cast<unsigned char>(c));
           });
}

const ControlRow* PrecedingLabelRow(const PageTables& tables, const ControlRow& control)
{
    // A label without a text of its own shows a value (File Convert's current model): it names nothing; nor
    // does one whose text holds the place of a number.
    const ControlRow* nearest = nullptr;
    for (const ControlRow& row : tables.controls)
        if (row.kind == ControlKind::Label && row.text[0] != '\0' && !IsPlaceholderNumber(row.text) &&
            row.group == control.group && row.line == control.line && row.column < control.column &&
            (nearest == nullptr || row.column > nearest->column))
            nearest = &row;
    return nearest;
}

// A line of a table's column headings: labels with a text in two columns or more, and no field.
bool IsHeadingLine(const PageTables& tables, int group, int line)
{
    std::set<int> labelled;
    for (const ControlRow& row : tables.controls) {
        if (row.group != group || row.line != line)
            continue;
        if (row.kind != ControlKind::Label)
            return false;
        if (row.text[0] != '\0')
            labelled.insert(row.column);
    }
    return labelled.size() >= 2;
}

// The heading over a table's column: the label in the control's column on the nearest heading line above
// it; "" when there is none.
std::string ColumnHeading(const PageTables& tables, const ControlRow& control)
{
    for (int line = control.line - 1; line >= 0; --line)
        if (IsHeadingLine(tables, control.group, line)) {
            ControlRow above = control;
            above.line = line;
            return LabelAt(tables, above, control.column);
        }
    return "";
}

// The name of a table's row: its label, where a bare number ("0", "10(A)") is called by the heading of
// its column, else by the title of its group box ("ACC CH 0", "2-Tone Table A").
std::string RowName(const PageTables& tables, const ControlRow& label)
{
    if (!IsIndexWord(WithoutMnemonic(label.text)))
        return label.text;
    std::string series = ColumnHeading(tables, label);
    if (series.empty() && label.group != kNoGroup)
        if (const ControlRow* box = FindControl(tables, label.group))
            series = box->text;
    return series.empty() ? label.text : series + " " + label.text;
}

// The label that names a run of a table's rows ("Wide" over the rows (H), (M) and (L)): in a column left of
// the row's label, on the first row of the run (its line or the nearest line above that has one, below the
// table's heading), where the next line continues the run (a row label of its own, none further left); null
// when none.
const ControlRow* RowRunLabel(const PageTables& tables, const ControlRow& rowLabel)
{
    const auto labelAt = [&](int line, bool left) -> const ControlRow* {
        for (const ControlRow& row : tables.controls)
            if (row.kind == ControlKind::Label && row.text[0] != '\0' && row.group == rowLabel.group &&
                row.line == line && (left ? row.column < rowLabel.column : row.column == rowLabel.column))
                return &row;
        return nullptr;
    };
    for (int line = rowLabel.line; line >= 0 && !IsHeadingLine(tables, rowLabel.group, line); --line)
        if (const ControlRow* run = labelAt(line, true))
            return labelAt(line, false) != nullptr && labelAt(line + 1, false) != nullptr &&
                           labelAt(line + 1, true) == nullptr
                       ? run
                       : nullptr;
    return nullptr;
}

// The unit after the field: a label right after it that names no further field.
std::string UnitLabel(const PageTables& tables, const ControlRow& control)
{
    if (HasControlAt(tables, control, control.column + 2))
        return "";
    return LabelAt(tables, control, control.column + 1);
}

// The control's own text, else the label before it on its line (with its table's row and column), else its
// group box's title.
std::string RawControlLabel(const PageTables& tables, const ControlRow& control)
{
    for (const FieldName& named : tables.fieldNames)
        if (named.controlId == control.id)
            return named.name;
    // A box numbered by its own text is one of its line's series: "Display Digit 1".
    if (HasOwnText(control.kind) && control.text[0] != '\0') {
        const std::string line = PrecedingLabel(tables, control);
        return IsIndexWord(WithoutMnemonic(control.text)) && !line.empty() ? line + " " + control.text
                                                                           : std::string(control.text);
    }
    if (const ControlRow* row = PrecedingLabelRow(tables, control)) {
        // A field of a table is named by its row and its column: "DTMF Code 1 / TAG"; where a label further
        // left names a run of rows, by it too: "Wide (H) / New".
        const std::string column = ColumnHeading(tables, control);
        const ControlRow* runLabel = column.empty() ? nullptr : RowRunLabel(tables, *row);
        const std::string name =
            (runLabel != nullptr ? std::string(runLabel->text) + " " : "") + RowName(tables, *row);
        return column.empty() ? name : name + " / " + column;
    }
    // A field of a table whose rows show values (an alignment page's channels) goes by its column.
    if (std::string column = ColumnHeading(tables, control); !column.empty())
        return column;
    if (control.group != kNoGroup)
        if (const ControlRow* box = FindControl(tables, control.group))
            return box->text;
    return "";
}

const ControlBinding* FindBinding(const PageTables& tables, int controlId)
{
    for (const ControlBinding& row : tables.bindings)
        if (row.controlId == controlId)
            return &row;
    return nullptr;
}

const ST_DISPDATA* FindOptions(const PageTables& tables, int controlId)
{
    if (const ControlBinding* binding = FindBinding(tables, controlId); binding && binding->options)
        return binding->options;
    for (const ComboTableRow& row : tables.combos)
        if (row.controlId == controlId)
            return row.options;
    return nullptr;
}

const EditFieldDescriptor* FindEdit(const PageTables& tables, int controlId)
{
    if (const ControlBinding* binding = FindBinding(tables, controlId); binding && binding->edit)
        return binding->edit;
    for (const EditFieldDescriptor& row : tables.edits)
        if (row.controlId == controlId)
            return &row;
    return nullptr;
}

const char* EditModeText(int mode)
{
    switch (mode) {
    case kEditModeDecimal:
        return "a whole number";
    case kEditModeHex:
        return "hexadecimal digits";
    case kEditModeAscii:
        return "text";
    case kEditModeFrequency:
        return "a frequency in MHz";
    case kEditModeDouble:
        return "a number";
    case kEditModeDtmf:
        return "DTMF digits (0-9, A-D, * and #)";
    case kEditModeSubAudio:
        return "a CTCSS tone or DCS code";
    case kEditModeFirmwareVersion:
        return "a firmware version";
    case kEditModeTag:
        return "a tag";
    case kEditModeSerialNumber:
        return "a serial number";
    case kEditModeMdc1200Id:
        return "an MDC1200 ID (hexadecimal digits)";
    default:
        return "text";
    }
}

// The decimals a printf format shows: "%.2f" -> 2; a whole-number format -> 0.
int FormatDecimals(const char* format)
{
    const std::string_view text = format != nullptr ? format : "%d";
    const auto dot = text.find('.');
    if (dot == std::string_view::npos || text.find('f') == std::string_view::npos)
        return 0;
    return std::atoi(std::string(text.substr(dot + 1)).c_str());
}

// A field or cell that offers only some of its choices.
constexpr const char* kOfferedRow = "Offered";
constexpr const char* kOfferedText = "only the choices the other settings and the radio allow";

std::vector<std::string> OptionTexts(const ST_DISPDATA* options);

// Whether a combo lists fewer of its table's texts than the table has (each it lists being one of them).
bool OffersFewer(const std::vector<std::string>& listed, const ST_DISPDATA* options)
{
    const std::vector<std::string> table = OptionTexts(options);
    const std::set<std::string> all(table.begin(), table.end());
    const std::set<std::string> offered(listed.begin(), listed.end());
    return offered.size() < all.size() &&
           std::all_of(offered.begin(), offered.end(),
                       [&](const std::string& text) { return all.count(text) != 0; });
}

// What limits a field beyond its range (another field, the access level).
constexpr const char* kLimitsRow = "Limits";

bool IsHexMode(int mode)
{
    return mode == kEditModeHex || mode == kEditModeMdc1200Id;
}

// A bound as the field shows it: hexadecimal digits, padded to the field's length, in a hexadecimal
// field; a decimal number otherwise.
std::string BoundText(const EditFieldDescriptor& edit, double value)
{
    if (!IsHexMode(edit.mode))
        return NumberText(value);
    std::string digits = QString::number(static_cast<qlonglong>(value), 16).toUpper().toStdString();
    return PadWithZeros(digits, edit.maxLength);
}

std::string RangeText(const EditFieldDescriptor& edit)
{
    return BoundText(edit, edit.minValue) + " to " + BoundText(edit, edit.maxValue);
}

// Where a limit row's maximum differs by access level.
constexpr auto kAccessLevelPlaces =
    std::to_array<const char*>({"at the normal access level", "in Engineer Mode", "in Manufacture Mode"});
static_assert(kAccessLevelPlaces.size() == kRestrictionAccessLevels);

// A limit row as the window applies it: the field that bounds this one, and each access level's maximum
// where it is lower than the edit row's: "no higher than Max Frequency; at most 512 at the normal access
// level".
std::string LimitText(const PageTables& tables, const EditFieldDescriptor& edit, const FieldLimit& limit)
{
    std::vector<std::string> parts;
    if (const ControlRow* bound = FindControl(tables, limit.boundBy))
        parts.push_back((limit.boundIsUpper ? "no higher than " : "no lower than ") +
                        ControlLabel(tables, *bound));
    std::map<double, std::string> levelsByMaximum;
    for (int level = 0; limit.levelMaximum != nullptr && level < kRestrictionAccessLevels; ++level)
        if (const double maximum = limit.levelMaximum(level); maximum < edit.maxValue) {
            std::string& places = levelsByMaximum[maximum];
            places += (places.empty() ? "" : " and ") + std::string(kAccessLevelPlaces[level]);
        }
    for (const auto& [maximum, places] : levelsByMaximum)
        parts.push_back("at most " + BoundText(edit, maximum) + " " + places);
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : "; ") + part;
    return text;
}

void AppendRow(SectionRows& out, const std::string& name, const std::string& valueHtml)
{
    out.push_back({name, valueHtml});
}

// A value kept in multiples of its step: leaving the field cuts a number between two steps toward 0.
void AppendStep(SectionRows& out, double step, bool toNearest = false)
{
    if (step > 0 && step != 1)
        AppendRow(out, "Step",
                  Html(NumberText(step) + ": a number between two steps becomes the " +
                       (toNearest ? "nearer one" : "one nearer 0")));
}

constexpr const char* kUnusedRow = "Not used";
constexpr const char* kUnusedText = "0, or the field left empty";

// Where a section's field is: the window by its caption, and a tab page's tab.
void AppendWindowRows(SectionRows& out, const HelpWindow& window)
{
    AppendRow(out, "Window", Html(window.title));
    if (!window.part.empty())
        AppendRow(out, window.partKind, Html(window.part));
}

// The choices an option table offers. A table whose rows all read alike ("CH") only holds the places of
// a list the control fills itself (the channels of the chosen group): it names no choice.
void AppendChoices(SectionRows& out, const std::vector<std::string>& choices);
std::vector<std::string> WithNumberRuns(const std::vector<std::string>& choices);

void AppendOptions(SectionRows& out, const ST_DISPDATA* options)
{
    std::vector<std::string> list;
    std::set<std::string> texts;
    for (const ST_DISPDATA* row = options; row->value != kOptionTableEnd; ++row)
        if (!row->text.empty()) {
            list.push_back(row->text);
            texts.insert(row->text);
        }
    if (list.size() > 1 && texts.size() == 1)
        return;
    AppendChoices(out, list);
}

std::string CharactersText(const std::function<int(int key)>& typedKey);
bool ListsCharacters(const GridCellEntry& entry);

// The key rule of a field's mode, as a typed cell of that mode has it; a tag field's is the tag rule.
GridCellEntry EntryOfField(const EditFieldDescriptor& edit)
{
    return {.mode = edit.mode, .typedKey = edit.mode == kEditModeTag ? &FilterTagKey : nullptr};
}

// `keys`: the entry whose key rule keeps the typed characters, where it is not the entry's own (a field's).
void AppendEntryFacts(SectionRows& out, const GridCellEntry& entry, int maxLength, const std::string& ranges,
                      const GridCellEntry* keys = nullptr);

const FieldShows* FindFieldShows(const PageTables& tables, int controlId)
{
    for (const FieldShows& row : tables.fieldShows)
        if (row.controlId == controlId)
            return &row;
    return nullptr;
}

const GridCellEntry* FindFieldEntry(const PageTables& tables, int controlId)
{
    for (const FieldEntry& row : tables.fieldEntries)
        if (row.controlId == controlId)
            return row.entry;
    return nullptr;
}

// The row a built window gave the edit on the control's line (an alignment page's value, which its scroll
// bar, edit and arrows show together), where its tables give that edit none; null otherwise.
const EditFieldDescriptor* FindBuiltEditOfLine(const HelpWindow& window, const ControlRow& control)
{
    for (const EditFieldDescriptor& row : window.builtEdits)
        if (const ControlRow* edit = FindControl(*window.tables, row.controlId);
            edit != nullptr && edit->line == control.line && edit->group == control.group &&
            (edit->id == control.id || !IsEditKind(control.kind)) &&
            FindEdit(*window.tables, edit->id) == nullptr)
            return &row;
    return nullptr;
}

// A value the page moves by its arrows and scroll bar, a whole number at a time.
void AppendBuiltEdit(SectionRows& out, const EditFieldDescriptor& edit)
{
    AppendRow(out, "Entry", Html(EditModeText(edit.mode)));
    if (edit.minValue != 0 || edit.maxValue != 0)
        AppendRow(out, "Range", Html(RangeText(edit)));
    AppendRow(out, "Step", "1");
}

void AppendEdit(SectionRows& out, const PageTables& tables, const ControlRow& control)
{
    const EditFieldDescriptor* edit = FindEdit(tables, control.id);
    if (edit == nullptr)
        return;
    if (const GridCellEntry* entry = FindFieldEntry(tables, control.id)) {
        // The field keeps what its own key rule keeps; the entry says what it reads of it when left.
        const GridCellEntry keys = EntryOfField(*edit);
        AppendEntryFacts(out, *entry, edit->maxLength, "", &keys);
        return;
    }
    AppendRow(out, "Entry", Html(EditModeText(edit->mode)));
    if (edit->minValue != 0 || edit->maxValue != 0)
        AppendRow(out, "Range", Html(RangeText(*edit)));
    AppendStep(out, edit->step);
    if (edit->zeroMeansUnused)
        AppendRow(out, kUnusedRow, Html(kUnusedText));
    for (const FieldLimit& limit : tables.fieldLimits) {
        if (limit.controlId == control.id)
            AppendRow(out, kLimitsRow, Html(LimitText(tables, *edit, limit)));
        // The field whose value bounds another says so: leaving it moves the other's range.
        if (const ControlRow* bounded = FindControl(tables, limit.controlId);
            bounded && limit.boundBy == control.id)
            AppendRow(out, "Bounds",
                      Html(std::string(limit.boundIsUpper ? "the highest" : "the lowest") + " value of " +
                           ControlLabel(tables, *bounded) + ", from when this field is left"));
    }
    if (const GridCellEntry entry = EntryOfField(*edit); ListsCharacters(entry))
        AppendRow(out, "Characters", Html(CharactersText([&entry, edit](int key) {
                      return key == '-' && edit->allowNegative ? key : TypedEntryKey(entry, key);
                  })));
    if (edit->maxLength > 0)
        AppendRow(out, "Length",
                  Html((edit->wholeLength ? "exactly " : "up to ") + std::to_string(edit->maxLength) +
                       " characters" + (edit->wholeLength && edit->orEmpty ? ", or none" : "")));
    // Only a field that takes a fraction is shown in a format of its own; the entry says the rest.
    const ControlBinding* binding = FindBinding(tables, control.id);
    const bool fractional = edit->mode == kEditModeDouble || edit->mode == kEditModeFrequency;
    if (const int decimals = binding != nullptr ? FormatDecimals(binding->format) : 0;
        fractional && decimals > 0)
        AppendRow(out, "Format", Html("with " + std::to_string(decimals) + " decimal(s)"));
}

// What the window refuses of the field, each message as it shows it and when: "No Priority CH!" when ...;
// what a button asks first; and what it cautions of and keeps.
void AppendRefusals(SectionRows& out, const PageTables& tables, const ControlRow& control)
{
    if (tables.fieldRefusals == nullptr)
        return;
    std::string lines;
    std::string questions;
    std::string cautions;
    for (const FieldRefusal& refusal : tables.fieldRefusals()) {
        if (refusal.controlId != control.id)
            continue;
        // A message of several lines reads as one sentence in the page.
        std::string message = LoadBuiltInString(refusal.messageId);
        std::replace(message.begin(), message.end(), '\n', ' ');
        for (std::size_t pair; (pair = message.find("  ")) != std::string::npos;)
            message.erase(pair, 1);
        message.erase(message.find_last_not_of(' ') + 1);
        if (refusal.namesField)
            message += " \"" + WithoutMnemonic(PrecedingLabel(tables, control)) + "\".";
        (refusal.asks       ? questions
         : refusal.cautions ? cautions
                            : lines) += "<li>" + Html("\"" + message + "\" " + refusal.when) + "</li>";
    }
    if (!lines.empty())
        AppendRow(out, "Refused", "<ul>" + lines + "</ul>");
    if (!questions.empty())
        AppendRow(out, "Asks first", "<ul>" + questions + "</ul>");
    if (!cautions.empty())
        AppendRow(out, "Cautions", "<ul>" + cautions + "</ul>");
}

// One name per access level of a restriction row's codes: a missing name fails the build.
constexpr auto kAccessLevelNames =
    std::to_array<const char*>({"normal", "Engineer Mode", "Manufacture Mode"});
static_assert(kAccessLevelNames.size() == kRestrictionAccessLevels);

constexpr unsigned kEveryRadioType = (1u << kRestrictionRadioTypes) - 1;

// The radio types of a restriction row, by the items of the model's file that make them (GetRadioType): a
// product type other than Mobile by its keypad, a mobile by its display. A person who changes those in
// Engineer Mode or File Convert changes the radio type.
struct RadioTypeKind {
    const char* radio;
    const char* item;           // the item that tells the kind's types apart
    const ST_DISPDATA* options; // its choices
    RadioType otherType;        // the type of every value of the item but the named ones
    std::vector<std::pair<RadioType, int>> namedTypes; // each other type, with the item's value that makes it
    unsigned Types() const
    {
        unsigned types = 1u << otherType;
        for (const auto& [type, value] : namedTypes)
            types |= 1u << type;
        return types;
    }
};
const std::array<RadioTypeKind, 2> kRadioTypeKinds = {{
    {"a portable or repeater",
     "Keypad (Hardware)",
     HardwareKeypadOptions,
     kRadioTypeKr611,
     {{kRadioTypeKr614, kRadioTypeKr614}, {kRadioTypeKr619, kRadioTypeKr619}}},
    {"a mobile",
     "Display Type (Hardware)",
     HardwareDisplayTypeOptions,
     kRadioTypeLedMobile,
     {{kRadioTypeLcdMobile, kLcdMobileDisplay}}},
}};

// "a portable or repeater whose Keypad (Hardware) is 4 Key or 16 Key"; with the other type among them,
// the values not held: "is not 4 Key or 16 Key".
std::string RadioTypeKindWords(const RadioTypeKind& kind, unsigned types)
{
    if ((types & kind.Types()) == kind.Types())
        return kind.radio;
    const bool othersHeld = (types & (1u << kind.otherType)) != 0;
    std::vector<std::string> values;
    for (const auto& [type, value] : kind.namedTypes)
        if (((types & (1u << type)) != 0) != othersHeld)
            values.push_back(GetOptionText(kind.options, value));
    std::string words;
    for (std::size_t i = 0; i < values.size(); ++i)
        words += (i == 0 ? "" : i + 1 == values.size() ? " or " : ", ") + values[i];
    return std::string(kind.radio) + " whose " + kind.item + (othersHeld ? " is not " : " is ") + words;
}

// The radio types a bit set holds, "every radio" when it holds them all: "a portable or repeater, or a mobile
// whose Display Type (Hardware) is 13seg".
std::string RadioTypeNames(unsigned types)
{
    if (types == kEveryRadioType)
        return "every radio";
    std::string words;
    for (const RadioTypeKind& kind : kRadioTypeKinds)
        if ((types & kind.Types()) != 0)
            words += (words.empty() ? "" : ", or ") + RadioTypeKindWords(kind, types);
    return words;
}

bool IsHiddenCode(int code)
{
    return code == kRestrictHide || code == kRestrictHideToo;
}

const RestrictionEntry* FindRestriction(const PageTables& tables, int controlId)
{
    if (tables.restrictions == nullptr)
        return nullptr;
    for (const RestrictionEntry* row = tables.restrictions; row->controlId != kRestrictionTableEnd; ++row)
        if (row->controlId == controlId && row->codes != nullptr)
            return row;
    return nullptr;
}

// The gate a list of gates (read when asked) gives the control or column, where it gives one: the gate of
// its restriction rule, or (`byField`) the field that enables it, which a control may have besides.
std::optional<RuleGate> FindGateIn(std::vector<RuleGate> (*gates)(), int id, bool byField = false)
{
    if (gates != nullptr)
        for (RuleGate& gate : gates())
            if (gate.controlId == id &&
                (gate.kind == GateKind::While || gate.kind == GateKind::FollowsControl) == byField)
                return std::move(gate);
    return std::nullopt;
}

// What the window's rule decides for the control, where it has a rule for it (`byField`: the field that
// enables it).
std::optional<RuleGate> FindGate(const PageTables& tables, int controlId, bool byField = false)
{
    return FindGateIn(tables.ruleGates, controlId, byField);
}

// What a rule's gate makes of its control: the verb under its condition, the negation where it never
// acts; none where it always does (the control stays as the page made it).
std::optional<std::string> GateText(const char* verb, const char* negation,
                                    const std::optional<RuleGate>& gate)
{
    if (!gate || gate->kind == GateKind::Always)
        return std::nullopt;
    if (gate->kind == GateKind::Never)
        return negation;
    return std::string(verb) + " " + gate->condition;
}

// What a code does where the row is (or is not) enforced, a rule's code by the rule's gate; none when it
// leaves the control alone.
std::optional<std::string> RestrictionText(int code, bool enforced, const std::optional<RuleGate>& gate)
{
    switch (code) {
    case kRestrictDisable:
        return enforced ? std::optional<std::string>("disabled") : std::nullopt;
    case kRestrictEnableRule:
        if (!enforced)
            return std::nullopt;
        return gate && gate->shows ? GateText("shown", "not shown", gate)
                                   : GateText("enabled", "disabled", gate);
    case kRestrictHide:
    case kRestrictHideToo:
        return "not shown";
    case kRestrictShowRule:
        return GateText("shown", "not shown", gate);
    case kRestrictBlank:
        return enforced ? std::optional<std::string>("disabled and blank") : std::nullopt;
    default:
        return std::nullopt;
    }
}

// The names of the places a bit set holds, "every ..." when it holds them all: "normal and Engineer Mode".
template <std::size_t N>
std::string PlaceNames(unsigned places, const std::array<const char*, N>& names, const char* every,
                       const char* last)
{
    if (places == (1u << N) - 1)
        return every;
    std::vector<std::string> held;
    for (std::size_t i = 0; i < N; ++i)
        if ((places & (1u << i)) != 0)
            held.push_back(names[i]);
    std::string text;
    for (std::size_t i = 0; i < held.size(); ++i)
        text += (i == 0 ? "" : i + 1 == held.size() ? last : ", ") + held[i];
    return text;
}

// The access levels of each radio type, as bits.
using LevelsByType = std::array<unsigned, kRestrictionRadioTypes>;

// What a code does to its control or column, in words; none when it leaves it alone.
using CodeText = std::function<std::optional<std::string>(int code)>;

// Each text a row's codes give, in the order they first come, with where each stands.
std::vector<std::pair<std::string, LevelsByType>> AvailabilityTexts(const std::uint8_t* codes,
                                                                    const CodeText& textOf)
{
    std::vector<std::pair<std::string, LevelsByType>> texts;
    for (int type = 0; type < kRestrictionRadioTypes; ++type)
        for (int level = 0; level < kRestrictionAccessLevels; ++level) {
            const std::optional<std::string> text = textOf(codes[type * kRestrictionAccessLevels + level]);
            if (!text)
                continue;
            auto entry = std::find_if(texts.begin(), texts.end(),
                                      [&](const auto& seen) { return seen.first == *text; });
            if (entry == texts.end())
                entry = texts.insert(texts.end(), {*text, {}});
            entry->second[static_cast<std::size_t>(type)] |= 1u << level;
        }
    return texts;
}

// The radio types that share their access levels, as (types, levels) bit sets.
std::vector<std::pair<unsigned, unsigned>> PlaceGroups(const LevelsByType& levelsByType)
{
    std::vector<std::pair<unsigned, unsigned>> groups;
    for (int type = 0; type < kRestrictionRadioTypes; ++type) {
        const unsigned levels = levelsByType[static_cast<std::size_t>(type)];
        if (levels == 0)
            continue;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& seen) { return seen.second == levels; });
        if (group == groups.end())
            group = groups.insert(groups.end(), {0u, levels});
        group->first |= 1u << type;
    }
    return groups;
}

// Where a text stands, one place per set of radio types that share their access levels:
// "a mobile, every access level".
std::vector<std::string> PlacesOf(const LevelsByType& levelsByType)
{
    std::vector<std::string> places;
    for (const auto& [types, levels] : PlaceGroups(levelsByType))
        places.push_back(RadioTypeNames(types) + ", " +
                         PlaceNames(levels, kAccessLevelNames, "every access level", " and "));
    return places;
}

// The same places in a sentence's words, naming only what narrows them: "on a portable or repeater", "at the
// normal access level", "on a mobile in Engineer Mode"; several places are joined by "; ".
std::string PlacesInWords(const LevelsByType& levelsByType)
{
    std::string words;
    for (const auto& [types, levels] : PlaceGroups(levelsByType)) {
        const std::string radios = types == kEveryRadioType ? "" : RadioTypeNames(types);
        const std::string access = PlaceNames(levels, kAccessLevelPlaces, "", " or ");
        const std::string place =
            (radios.empty() ? "" : "on " + radios) + (radios.empty() || access.empty() ? "" : " ") + access;
        words += (words.empty() ? "" : "; ") + place;
    }
    return words;
}

// What a row of codes makes of its control or column, one line per text and place.
void AppendAvailability(SectionRows& out, const std::uint8_t* codes, const CodeText& textOf,
                        const std::string& rowName)
{
    std::string notes;
    for (const auto& [text, levelsByType] : AvailabilityTexts(codes, textOf))
        for (const std::string& place : PlacesOf(levelsByType))
            notes += "<li>" + Html(place + ": " + text) + "</li>";
    if (!notes.empty())
        AppendRow(out, rowName, "<ul>" + notes + "</ul>");
}

// What the control's restriction row (and its rule's gate) make of it.
void AppendRestriction(SectionRows& out, const PageTables& tables, int controlId,
                       const std::string& rowName = "Availability")
{
    // Another control of the window that enables this one may decide over a code that would disable it.
    const std::optional<RuleGate> field = FindGate(tables, controlId, true);
    const bool byField = field && field->kind == GateKind::FollowsControl;
    if (field && field->kind == GateKind::While)
        AppendRow(out, "Enabled", Html(field->condition));
    const std::optional<RuleGate> gate = FindGate(tables, controlId);
    const RestrictionEntry* row = FindRestriction(tables, controlId);
    if (row == nullptr)
        return;
    AppendAvailability(
        out, row->codes,
        [&](int code) {
            return byField && code == kRestrictDisable ? std::nullopt
                                                       : RestrictionText(code, row->enforced != 0, gate);
        },
        rowName);
}

const GridColumnRestriction* FindColumnCodes(const GridColumnRules& rules, int column)
{
    for (const GridColumnRestriction& row : rules.restrictions)
        if (row.column == column)
            return &row;
    return nullptr;
}

// What the grid's rule decides for the column, where it has a rule for it.
std::optional<RuleGate> FindColumnGate(const GridColumnRules& rules, int column)
{
    return FindGateIn(rules.ruleGates, column);
}

// What the window's own controls decide for the column, where they decide it.
std::optional<RuleGate> FindWindowGate(const GridColumnRules& rules, int column)
{
    return FindGateIn(rules.windowGates, column);
}

// What the grid's column codes (and its rule's gate) make of the column, in a field's words: a column is
// shown or not, never disabled. A column the window's own controls show reads as one its rule shows on
// every radio.
void AppendColumnRestriction(SectionRows& out, const GridColumnRules& rules, int column)
{
    if (const std::optional<RuleGate> byRow = FindGateIn(rules.ruleGates, column, true))
        AppendRow(out, "Enabled", Html(byRow->condition));
    if (const std::optional<RuleGate> gate = FindWindowGate(rules, column)) {
        ColumnRestrictionCodes everywhere;
        everywhere.fill(kRestrictShowRule);
        AppendAvailability(
            out, everywhere.data(), [&](int code) { return RestrictionText(code, true, gate); },
            "Availability");
        return;
    }
    const GridColumnRestriction* row = FindColumnCodes(rules, column);
    if (row == nullptr)
        return;
    const std::optional<RuleGate> gate = FindColumnGate(rules, column);
    AppendAvailability(
        out, row->codes.data(),
        [&](int code) -> std::optional<std::string> {
            switch (ColumnCodeEffectOf(rules, code)) {
            case ColumnCodeEffect::Hidden:
                return RestrictionText(kRestrictHide, true, gate);
            case ColumnCodeEffect::Rule:
                return RestrictionText(kRestrictShowRule, true, gate);
            default:
                return std::nullopt;
            }
        },
        "Availability");
}

// A variant's line: what it changes of the choices, under its condition.
std::string VariantLine(const ChoiceVariant& variant)
{
    std::string choices;
    for (const ST_DISPDATA& row : variant.rows)
        if (!row.text.empty())
            choices += (choices.empty() ? "" : ", ") + row.text;
    switch (variant.effect) {
    case ChoiceEffect::Adds:
        return "Also offered " + variant.condition + ": " + choices;
    case ChoiceEffect::Drops:
        return "Not offered " + variant.condition + ": " + choices;
    case ChoiceEffect::Note:
        return variant.condition;
    default:
        return variant.condition + ": " + choices;
    }
}

// The choices a rule offers the control under each of its conditions, where it picks them, on the pages of
// the topic's help group: the choices it always offers, or one line per condition that offers others; then
// what other conditions add or withdraw and the rules between controls, one line each. False when the
// control's choices are its option table's.
bool AppendChoiceVariants(SectionRows& out, std::vector<ChoiceVariant> (*variants)(), int controlId,
                          int group)
{
    if (variants == nullptr)
        return false;
    std::string offers;
    std::string changes;
    std::string sets;
    bool always = false;
    for (const ChoiceVariant& variant : variants()) {
        if (variant.controlId != controlId ||
            (variant.helpGroup != kEveryHelpGroup && variant.helpGroup != group))
            continue;
        if (variant.effect == ChoiceEffect::Sets)
            sets += "<li>" + Html(variant.condition) + "</li>";
        else if (variant.effect != ChoiceEffect::Offers)
            changes += "<li>" + Html(VariantLine(variant)) + "</li>";
        else if (variant.condition.empty() && !always) {
            std::vector<std::string> texts;
            for (const ST_DISPDATA& row : variant.rows)
                texts.push_back(row.text);
            AppendChoices(out, texts);
            always = true;
        } else if (!always)
            offers += "<li>" + Html(VariantLine(variant)) + "</li>";
    }
    if (!always && !offers.empty())
        AppendRow(out, "Choices", "<ul>" + offers + "</ul>");
    if (!changes.empty())
        AppendRow(out, kOfferedRow, "<ul>" + changes + "</ul>");
    if (!sets.empty())
        AppendRow(out, "Sets", "<ul>" + sets + "</ul>");
    return always || !offers.empty() || !changes.empty();
}

// Whether the control offered a choice in some context the help read its window in: a cell another cell of
// its row keeps empty on every file read (Alert Repeat while Alert Mode is not Repeat) offered none.
bool OfferedAnywhere(const HelpWindow& window, const OfferKey& key)
{
    if (window.offers == nullptr)
        return false;
    const auto found = window.offers->offers.find(key);
    return found != window.offers->offers.end() &&
           std::any_of(found->second.begin(), found->second.end(),
                       [](const ContextOffer& offer) { return !offer.choices.empty(); });
}

// What the setting holds in the model's default file: an item's value, a lever's position as its window
// opens; "" where it holds none the setting lists.
std::string BaseValue(const HelpContextOffers& offers, const SettingOffers& setting, ModelCode model)
{
    if (setting.item == nullptr) {
        const auto lever = offers.offers.find(setting.lever);
        if (lever != offers.offers.end())
            for (const ContextOffer& offer : lever->second)
                if (offers.contexts[offer.context].IsBase() && offers.contexts[offer.context].model == model)
                    return offer.shown;
        return {};
    }
    const RadioImage& image = offers.baseImages.at(model);
    const ControlBinding& binding = *setting.item->binding;
    const int value =
        binding.get != nullptr ? binding.get(image.data()) : binding.getIndexed(image.data(), binding.index);
    const auto at = std::find(setting.item->values.begin(), setting.item->values.end(), value);
    return at != setting.item->values.end()
               ? setting.item->texts[static_cast<std::size_t>(at - setting.item->values.begin())]
               : std::string();
}

namespace {

// Whether a person meets the control's list on the model at some access level: not where its restriction
// hides or blanks it at every level (the Availability row says so).
bool ListMetOn(const PageTables& tables, const OfferKey& key, ModelCode model)
{
    const RestrictionEntry* row = key.column < 0 ? FindRestriction(tables, key.control) : nullptr;
    if (row == nullptr)
        return true;
    const int type = RadioTypeOf(model);
    for (int level = 0; level < kRestrictionAccessLevels; ++level) {
        const int code = row->codes[type * kRestrictionAccessLevels + level];
        if (code != kRestrictBlank && !IsHiddenCode(code))
            return true;
    }
    return false;
}

// Where the setting decides a choice on some models and not on others (the portables' CH Position follows
// the display type, the mobiles never offer it): the models by the values that offer it on their radio
// type, each model's own file offering it exactly where the model does: "on a portable (Product Type
// Portable) while Display Type (Hardware) is None". None where no model's choice follows the setting.
std::optional<std::string> ModelByModelCondition(const HelpWindow& window, const OfferKey& key,
                                                 const SettingOffers& setting,
                                                 const std::map<ModelCode, const ContextOffer*>& base,
                                                 const std::string& choice)
{
    static const std::map<ModelCode, std::set<std::string>> none;
    const HelpContextOffers& offers = *window.offers;
    const auto offering = setting.offeringOn.find(choice);
    const auto& onModels = offering != setting.offeringOn.end() ? offering->second : none;
    const auto offersAtBase = [&](const ContextOffer* offer) {
        return std::find(offer->choices.begin(), offer->choices.end(), choice) != offer->choices.end();
    };
    // The windows were read on one model of each radio type: its readings hold for the type's models.
    const auto readingsOn = [&](ModelCode model) {
        return std::find_if(setting.knownOn.begin(), setting.knownOn.end(),
                            [&](const auto& read) { return RadioTypeOf(read.first) == RadioTypeOf(model); });
    };
    const auto unread = [&](ModelCode model) {
        return std::any_of(setting.unreadOn.begin(), setting.unreadOn.end(),
                           [&](ModelCode read) { return RadioTypeOf(read) == RadioTypeOf(model); });
    };
    const auto productOf = [&](ModelCode model) {
        return GetProductType(offers.baseImages.at(model).data());
    };
    // A model whose list no person meets (its restriction blanks it) where the setting was never read
    // usable counts by its own file: the value it holds there, which must not bring the choice (the
    // portable without keys holds Keypad None: where a keypad brings a key, it is another radio type).
    std::map<ModelCode, std::string> unmet;
    std::map<int, std::set<std::string>> unmetValues; // by product type
    for (const auto& [model, offer] : base)
        if (!unread(model) && readingsOn(model) == setting.knownOn.end() &&
            !ListMetOn(*window.tables, key, model)) {
            if (offersAtBase(offer))
                return std::nullopt;
            unmet[model] = BaseValue(offers, setting, model);
            unmetValues[productOf(model)].insert(unmet[model]);
        }
    std::map<std::set<std::string>, std::set<ModelCode>> modelsByValues; // the values offering it
    std::set<ModelCode> shown;
    std::set<bool> atBase; // whether the models' files offer it: a choice all or none offer differs by none
    bool follows = false;
    bool reachesAll = true; // whether the window read the setting on every model
    for (const auto& [model, offer] : base) {
        shown.insert(model);
        atBase.insert(offersAtBase(offer));
        if (unmet.count(model) != 0)
            continue;
        // Where the setting changes nothing, the model offers the choice whatever it holds, or never.
        if (unread(model)) {
            reachesAll = false;
            if (offersAtBase(offer))
                modelsByValues[{}].insert(model);
            continue;
        }
        const auto known = readingsOn(model);
        if (known == setting.knownOn.end() || known->second.size() < 2)
            return std::nullopt;
        const auto on = onModels.find(known->first);
        const std::set<std::string> values = on != onModels.end() ? on->second : std::set<std::string>{};
        if ((values.count(BaseValue(offers, setting, model)) != 0) != offersAtBase(offer))
            return std::nullopt;
        std::set<std::string> whole = known->second;
        whole.insert(unmetValues[productOf(model)].begin(), unmetValues[productOf(model)].end());
        follows = follows || (!values.empty() && values != whole);
        if (!values.empty())
            modelsByValues[values == whole ? std::set<std::string>{} : values].insert(model);
    }
    // A choice the setting does not decide where it is read differs by model only where it reaches some.
    if ((!follows && reachesAll) || atBase.size() < 2)
        return std::nullopt;
    // An unmet model joins the models of its product type whose values it does not hold.
    for (const auto& [model, value] : unmet)
        for (auto& [values, models] : modelsByValues)
            if (!values.empty() && values.count(value) == 0 &&
                std::any_of(models.begin(), models.end(),
                            [&](ModelCode other) { return productOf(other) == productOf(model); })) {
                models.insert(model);
                break;
            }
    // Every value of the item counts for "not": a value never read is not claimed.
    std::vector<std::string> all = setting.item != nullptr ? setting.item->texts : setting.known;
    std::string condition;
    for (const auto& [values, models] : modelsByValues) {
        std::vector<std::string> ordered;
        for (const std::string& value : all)
            if (values.count(value) != 0)
                ordered.push_back(value);
        condition += (condition.empty() ? "" : "; ") + ("on " + ModelsText(models, shown)) +
                     (values.empty() ? "" : " while " + setting.name + " is " + PositionWords(ordered, all));
    }
    return condition;
}

// Where the access level decides a choice beside the setting: the levels and the setting's values that offer
// it, where every reading of the window (another firmware or variant too) offers it exactly there: "in
// Engineer Mode or in Manufacture Mode while Product Type / New Model is not Portable". None where a reading
// says otherwise.
std::optional<std::string> LevelAndSettingCondition(const HelpContextOffers& offers,
                                                    const SettingOffers& setting,
                                                    const std::vector<ContextOffer>& read,
                                                    const std::string& choice)
{
    const std::set<int>& levels = setting.levelsOffering.at(choice);
    const std::set<std::string>& values = setting.offering.at(choice);
    for (const ContextOffer& offer : read) {
        const HelpContext& context = offers.contexts[offer.context];
        if (context.picks)
            continue;
        const int level = context.accessLevel;
        const std::string value = BaseValue(offers, setting, context.model);
        const bool offered =
            std::find(offer.choices.begin(), offer.choices.end(), choice) != offer.choices.end();
        const bool known =
            std::find(setting.known.begin(), setting.known.end(), value) != setting.known.end();
        if (!known || offered != (levels.count(level) != 0 && values.count(value) != 0))
            return std::nullopt;
    }
    std::vector<std::string> ordered;
    for (const std::string& value : setting.known)
        if (values.count(value) != 0)
            ordered.push_back(value);
    return LevelWords(levels) + " while " + setting.name + " is " + PositionWords(ordered, setting.known);
}

} // namespace

// The choices that differ between models because of an item of the document each model's file holds (its
// display type, its keypad, its group count), by choice: the item's name and the condition, "while Display
// Type (Hardware) is 13seg, Dot or Fulldot". A choice is so where, on every model, the item's value in the
// model's file offers it exactly where the model does; or model by model, where the setting decides it on
// some models only.
std::map<std::string, std::pair<std::string, std::string>> ItemExplainedChoices(const HelpWindow& window,
                                                                                const OfferKey& key)
{
    std::map<std::string, std::pair<std::string, std::string>> explained;
    if (window.found == nullptr || window.offers == nullptr)
        return explained;
    const auto found = window.found->controls.find(key);
    const auto offers = window.offers->offers.find(key);
    if (found == window.found->controls.end() || offers == window.offers->offers.end())
        return explained;
    std::map<ModelCode, const ContextOffer*> base;
    for (const ContextOffer& offer : offers->second)
        if (window.offers->contexts[offer.context].IsBase())
            base[window.offers->contexts[offer.context].model] = &offer;
    std::set<std::string> choices;
    for (const auto& [model, offer] : base)
        choices.insert(offer->choices.begin(), offer->choices.end());
    for (const SettingOffers& item : found->second.settingOffers)
        for (const auto& [choice, levels] : item.levelsOffering)
            choices.insert(choice);
    for (const SettingOffers& item : found->second.settingOffers)
        for (const std::string& choice : choices) {
            if (explained.count(choice) != 0)
                continue;
            if (item.levelsOffering.count(choice) != 0) {
                if (const auto condition =
                        LevelAndSettingCondition(*window.offers, item, offers->second, choice))
                    explained[choice] = {item.name, *condition};
                continue;
            }
            const std::set<std::string>& offering =
                item.offering.count(choice) != 0 ? item.offering.at(choice) : std::set<std::string>{};
            bool fits = !base.empty();
            bool differs = false;
            for (const auto& [model, offer] : base) {
                const std::string text = BaseValue(*window.offers, item, model);
                const bool offers =
                    std::find(offer->choices.begin(), offer->choices.end(), choice) != offer->choices.end();
                fits = fits && std::find(item.known.begin(), item.known.end(), text) != item.known.end() &&
                       (offering.count(text) != 0) == offers;
                differs = differs || !offers;
            }
            if (!fits || !differs || offering.empty())
                continue;
            std::vector<std::string> values;
            for (const std::string& value : item.known)
                if (offering.count(value) != 0)
                    values.push_back(value);
            explained[choice] = {item.name,
                                 "while " + item.name + " is " + PositionWords(values, item.known)};
        }
    for (const SettingOffers& item : found->second.settingOffers)
        for (const std::string& choice : choices)
            if (explained.count(choice) == 0)
                if (const auto condition = ModelByModelCondition(window, key, item, base, choice))
                    explained[choice] = {item.name, *condition};
    return explained;
}

// The choices the control offered in the contexts the help read its window in, each with the condition it
// offers it under: those offered wherever it is shown as its choices, the others by condition. The contexts
// of the help group the page is for, where its window was opened for one. False when it was read in none.
bool AppendOfferedChoices(SectionRows& out, const HelpWindow& window, const OfferKey& key, int group)
{
    if (window.offers == nullptr)
        return false;
    const auto found = window.offers->offers.find(key);
    if (found == window.offers->offers.end())
        return false;
    std::vector<ContextOffer> ofGroup;
    for (const ContextOffer& offer : found->second)
        if (group == kEveryHelpGroup || offer.helpGroup == group || offer.helpGroup < 0)
            ofGroup.push_back(offer);
    const std::vector<ContextOffer>& offered = ofGroup.empty() ? found->second : ofGroup;
    // A list of one repeated text only holds places (the channels of a group): it names no choice.
    const bool placeHolders = std::any_of(offered.begin(), offered.end(), [](const ContextOffer& offer) {
        return offer.choices.size() > 1 &&
               std::all_of(offer.choices.begin(), offer.choices.end(),
                           [&](const std::string& text) { return text == offer.choices.front(); });
    });
    if (placeHolders)
        return true;
    std::vector<std::string> always;
    std::vector<std::pair<std::string, std::vector<std::string>>> byCondition;
    const auto explained = ItemExplainedChoices(window, key);
    for (const ConditionedChoice& choice : ChoicesWithConditions(*window.offers, offered)) {
        if (choice.condition.empty()) {
            always.push_back(choice.text);
            continue;
        }
        // A choice the models' own item decides is stated by the item, as a person who changes it reads it.
        const auto byItem = explained.find(choice.text);
        const std::string condition = byItem != explained.end() ? byItem->second.second : choice.condition;
        auto same = std::find_if(byCondition.begin(), byCondition.end(),
                                 [&](const auto& entry) { return entry.first == condition; });
        if (same == byCondition.end())
            same = byCondition.insert(byCondition.end(), {condition, {}});
        same->second.push_back(choice.text);
    }
    AppendChoices(out, always);
    std::string lines;
    for (const auto& [condition, texts] : byCondition) {
        std::string list;
        for (const std::string& text : WithNumberRuns(texts))
            list += (list.empty() ? "" : ", ") + text;
        lines += "<li>" + Html((always.empty() ? "Offered " : "Also offered ") + condition + ": " + list) +
                 "</li>";
    }
    if (!lines.empty())
        AppendRow(out, always.empty() ? "Choices" : kOfferedRow, "<ul>" + lines + "</ul>");
    return true;
}

// The choices a combo offers: its option table's, or what a combo the window fills itself lists; a combo
// that lists fewer of its table's rows than it has offers what the other settings allow.
void AppendComboChoices(SectionRows& out, const HelpWindow& window, const PageTables& tables, int controlId)
{
    const auto listed = window.comboChoices.find(controlId);
    if (const ST_DISPDATA* options = FindOptions(tables, controlId)) {
        AppendOptions(out, options);
        if (listed != window.comboChoices.end() && OffersFewer(listed->second, options))
            AppendRow(out, kOfferedRow, Html(kOfferedText));
    } else if (listed != window.comboChoices.end()) {
        AppendChoices(out, listed->second);
    }
}

// A control's section: its label, where it is, its choices, its entry rules, its unit and availability. A

// ---- What a control follows of the other settings, as found by changing them ----------------------------

std::string ListItems(const std::vector<std::string>& lines)
{
    std::string html;
    for (const std::string& line : lines)
        html += "<li>" + Html(line) + "</li>";
    return html;
}

// The found conditions of the control or column: when it is disabled or hidden, what it offers under each
// setting (with the Offered lines a row may already hold), and on a setting's page what it changes.
// A found line without the choices an item of the document was found to explain on the models' pages:
// "Also offered while X is a: c, d" (or "while G is e and X is a") without d; "" where none is left.
std::string WithoutExplained(const std::string& line,
                             const std::map<std::string, std::pair<std::string, std::string>>& explained)
{
    const std::size_t colon = line.rfind(": ");
    if (colon == std::string::npos)
        return line;
    std::string kept;
    std::size_t start = colon + 2;
    while (start <= line.size()) {
        const std::size_t end = std::min(line.find(", ", start), line.size());
        const std::string choice = line.substr(start, end - start);
        const auto byItem = explained.find(choice);
        // The item among the line's conditions, first or after another ("while G is a and X is b").
        const auto names = [&](const char* before) {
            return line.find(before + byItem->second.first + " is ") != std::string::npos;
        };
        if (byItem == explained.end() || (!names("while ") && !names(" and ")))
            kept += (kept.empty() ? "" : ", ") + choice;
        start = end + 2;
    }
    return kept.empty() ? "" : line.substr(0, colon + 2) + kept;
}

void AppendFoundLines(SectionRows& out, const HelpWindow& window, const FoundLines& lines, bool statesChoices,
                      const OfferKey& key)
{
    // A window whose combos decide its others' choices together states them after each sequence of picks.
    if (statesChoices && !lines.offered.empty() && window.tables->gatingCombos.empty()) {
        // Without choices of its own where the window opens, what a setting brings is all it offers.
        const bool listsChoices =
            std::any_of(out.begin(), out.end(), [](const SectionRow& row) { return row.name == "Choices"; });
        const auto explained = ItemExplainedChoices(window, key);
        std::vector<std::string> offeredLines;
        for (const std::string& found : lines.offered)
            if (std::string line = WithoutExplained(found, explained); !line.empty()) {
                if (!listsChoices && line.starts_with("Also offered "))
                    line.replace(0, std::string_view("Also offered").size(), "Offered");
                offeredLines.push_back(std::move(line));
            }
        auto offered = std::find_if(out.begin(), out.end(),
                                    [](const SectionRow& row) { return row.name == kOfferedRow; });
        if (offeredLines.empty())
            ;
        else if (offered == out.end())
            out.push_back({kOfferedRow, "<ul>" + ListItems(offeredLines) + "</ul>"});
        else if (offered->valueHtml.starts_with("<ul>"))
            offered->valueHtml.insert(offered->valueHtml.size() - std::string_view("</ul>").size(),
                                      ListItems(offeredLines));
        else
            offered->valueHtml =
                "<ul><li>" + offered->valueHtml + "</li>" + ListItems(offeredLines) + "</ul>";
    }
    for (const auto& [name, list] :
         {std::pair("Disabled", &lines.disabled), std::pair("Hidden", &lines.hidden),
          std::pair("Set", &lines.set), std::pair("Changes", &lines.changes)})
        if (!list->empty())
            out.push_back({name, "<ul>" + ListItems(*list) + "</ul>"});
}

// A control whose choices its window's rule declares states them so (AppendChoiceVariants): what it offers
// under each setting is left to those words (`statesChoices` false).
void AppendFound(SectionRows& out, const HelpWindow& window, const OfferKey& key, bool statesChoices,
                 bool part = false)
{
    if (window.found == nullptr)
        return;
    const std::map<OfferKey, FoundLines>& lines = part ? window.found->parts : window.found->controls;
    if (const auto found = lines.find(key); found != lines.end())
        AppendFoundLines(out, window, found->second, statesChoices, key);
}

// ---- What a grid column's cells take --------------------------------------------------------------------

// "a, b and c".
std::string JoinedAnd(const std::vector<std::string>& words)
{
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
    return text;
}

// The actions that set a cell.
constexpr auto kSettingActions = std::to_array({kGridActionEdit, kGridActionStep, kGridActionPopup});

// What an action does to the column's cell, the column's own words for its step where it gives them; ""
// for an action that changes nothing of it.
std::string ActionText(const GridColumn& column, int action)
{
    switch (action) {
    case kGridActionEdit:
        return column.kind == kGridCellList ? "open its list" : "open its editor";
    case kGridActionStep:
        if (column.stepWords != nullptr)
            return column.stepWords();
        return column.kind == kGridCellTick ? "tick or clear it" : "step it to its next choice";
    case kGridActionPopup:
        // A popup cell without a list of its own opens the window that sets it (TOT, ANI, CH Info).
        return column.options != nullptr || column.kind == kGridCellText ? "open the list to pick from"
                                                                         : "open the window that sets it";
    default:
        return {};
    }
}

// The keys and clicks of the column's cell and what each does: "Space, Enter and a double click: open its
// list".
void AppendKeys(SectionRows& out, const GridColumn& column)
{
    std::string keys;
    for (int action : {kGridActionEdit, kGridActionStep, kGridActionPopup}) {
        std::vector<std::string> inputs;
        for (const auto& [input, name] :
             {std::pair(column.space, "Space"), std::pair(column.enter, "Enter"),
              std::pair(column.doubleClick, "a double click"), std::pair(column.click, "a click")})
            if (input == action)
                inputs.emplace_back(name);
        if (!inputs.empty())
            keys += (keys.empty() ? "" : "; ") + JoinedAnd(inputs) + ": " + ActionText(column, action);
    }
    if (column.entry != nullptr && column.entry->keyWords != nullptr)
        keys += (keys.empty() ? "" : "; ") + column.entry->keyWords();
    if (!keys.empty())
        AppendRow(out, "Keys", Html(keys));
}

// A whole number as the text of a choice; none for any other text.
std::optional<long> WholeNumberOf(const std::string& text)
{
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return std::nullopt;
    // A code with leading zeros ("023") is no number of a run.
    const long number = std::stol(text);
    return std::to_string(number) == text ? std::optional(number) : std::nullopt;
}

// Runs of four or more whole numbers that follow each other are one choice: "1 to 512".
std::vector<std::string> WithNumberRuns(const std::vector<std::string>& choices)
{
    constexpr std::size_t kShortestRun = 4;
    std::vector<std::string> joined;
    for (std::size_t first = 0; first < choices.size();) {
        std::size_t last = first;
        while (WholeNumberOf(choices[first]) && last + 1 < choices.size() &&
               WholeNumberOf(choices[last + 1]) &&
               *WholeNumberOf(choices[last + 1]) == *WholeNumberOf(choices[last]) + 1)
            ++last;
        if (last + 1 - first >= kShortestRun) {
            joined.push_back(choices[first] + " to " + choices[last]);
        } else {
            joined.insert(joined.end(), choices.begin() + static_cast<std::ptrdiff_t>(first),
                          choices.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        }
        first = last + 1;
    }
    return joined;
}

// Choices as a list; a long one as a line of texts.
void AppendChoices(SectionRows& out, const std::vector<std::string>& listed)
{
    constexpr std::size_t kListedOneALine = 24;
    const std::vector<std::string> choices = WithNumberRuns(listed);
    if (choices.empty())
        return;
    std::string html;
    if (choices.size() <= kListedOneALine) {
        for (const std::string& choice : choices)
            html += "<li>" + Html(choice) + "</li>";
        html = "<ul>" + html + "</ul>";
    } else {
        for (const std::string& choice : choices)
            html += (html.empty() ? "" : ", ") + Html(choice);
    }
    AppendRow(out, "Choices", html);
}

// A bound of a typed cell as the cell shows it: hexadecimal digits padded to the cell's length, else the
// number with the entry's decimals.
std::string EntryBound(const GridCellEntry& entry, int maxLength, double value)
{
    if (IsHexMode(entry.mode))
        return PadWithZeros(QString::number(static_cast<qlonglong>(value), 16).toUpper().toStdString(),
                            maxLength);
    return QString::number(value, 'f', entry.decimals).toStdString();
}

// The band a channel frequency lies in, named by the fields of the window that sets it.
std::string RadioBandText()
{
    const PageTables& hardware = HardwarePage1Tables();
    const auto label = [&](int controlId) {
        const ControlRow* row = FindControl(hardware, controlId);
        return row != nullptr ? ControlLabel(hardware, *row) : std::string();
    };
    const std::string message = "\"" + LoadBuiltInString(kOutOfFrequencyRangeMessage) + "\"";
    return "inside the radio's band: " + label(kIdcHwMinFrequency) + " to " + label(kIdcHwMaxFrequency) +
           " of the " + HardwareTables().name + " window, on its " + label(kIdcHwChannelStep) +
           "; a typed frequency outside the band becomes the nearer band edge, with the message " + message +
           ", and one the channel cannot hold is refused with it, the channel left as it was";
}

// The characters a key filter keeps as typed, as runs ("A-Z", "0-9") and single characters ("space"), and
// whether it takes a small letter as its capital: of the printable ASCII characters and those of the tag
// code page.
std::string CharactersText(const std::function<int(int key)>& typedKey)
{
    std::set<int> candidates;
    for (int key = 0x20; key < 0x7F; ++key)
        candidates.insert(key);
    for (int byte = 0xA0; byte <= 0xFF; ++byte) {
        const QString text = QString::fromStdString(TagTextToUtf8(std::string(1, static_cast<char>(byte))));
        if (const QList<uint> codes = text.toUcs4(); codes.size() == 1 && codes.front() >= 0xA0)
            candidates.insert(static_cast<int>(codes.front()));
    }
    std::vector<int> kept;
    bool capitals = true;
    for (int key : candidates) {
        const int typed = typedKey(key);
        if (typed == key)
            kept.push_back(key);
        if (key >= 'a' && key <= 'z' && typed != key - 'a' + 'A')
            capitals = false;
    }
    // Digits, capitals and small letters run; other characters stand alone.
    const auto runOf = [](int key) {
        return key >= '0' && key <= '9' ? 1 : key >= 'A' && key <= 'Z' ? 2 : key >= 'a' && key <= 'z' ? 3 : 0;
    };
    const auto name = [](int key) {
        return key == ' ' ? std::string("space")
                          : QString::fromUcs4(reinterpret_cast<const char32_t*>(&key), 1).toStdString();
    };
    std::string text;
    for (std::size_t first = 0; first < kept.size();) {
        std::size_t last = first;
        while (runOf(kept[first]) != 0 && last + 1 < kept.size() && kept[last + 1] == kept[last] + 1 &&
               runOf(kept[last + 1]) == runOf(kept[first]))
            ++last;
        std::string part = name(kept[first]);
        if (last - first >= 2)
            part += "-" + name(kept[last]);
        else
            for (std::size_t next = first + 1; next <= last; ++next)
                part += " " + name(kept[next]);
        text += (text.empty() ? "" : " ") + part;
        first = last + 1;
    }
    return capitals ? text + "; a small letter is taken as its capital" : text;
}

// The modes whose characters the help lists: those a few characters make.
bool ListsCharacters(const GridCellEntry& entry)
{
    switch (entry.mode) {
    case kEditModeDecimal:
    case kEditModeHex:
    case kEditModeFrequency:
    case kEditModeDouble:
    case kEditModeDtmf:
    case kEditModeMdc1200Id:
        return true;
    default:
        return entry.typedKey != nullptr;
    }
}

// The ranges a cell takes by the choice of another cell of its row: "0001 to DFFF where Call Type is
// Individual; ...".
std::string RangesText(const GridCellEntry& entry, int maxLength, const GridColumn* byColumn,
                       const std::string& byTitle)
{
    std::string text;
    for (const GridEntryRange& range : entry.ranges) {
        const std::string choice =
            byColumn != nullptr ? GetOptionTextOrEmpty(byColumn->options, range.choice) : std::string();
        const std::string bounds = range.minValue == range.maxValue
                                       ? EntryBound(entry, maxLength, range.minValue)
                                       : EntryBound(entry, maxLength, range.minValue) + " to " +
                                             EntryBound(entry, maxLength, range.maxValue);
        text += (text.empty() ? "" : "; ") + bounds + " where " + byTitle + " is " + choice;
    }
    return text;
}

// What a typed cell of the entry takes: its kind of text, range (`ranges` where it depends on another
// cell), step, decimals, unit, characters and length.
void AppendEntryFacts(SectionRows& out, const GridCellEntry& entry, int maxLength, const std::string& ranges,
                      const GridCellEntry* keys)
{
    const GridCellEntry& typing = keys != nullptr ? *keys : entry;
    // A field that keeps any character reads its number when it is left.
    AppendRow(out, "Entry",
              Html(typing.mode == kEditModeText && entry.mode != kEditModeText
                       ? std::string("any text, read as ") + EditModeText(entry.mode) +
                             " when the field is left: its leading number (a text holding a character no "
                             "number holds changes nothing)"
                       : EditModeText(entry.mode)));
    if (entry.inRadioBand)
        AppendRow(out, "Range", Html(RadioBandText()));
    else if (!ranges.empty())
        AppendRow(out, "Range", Html(ranges));
    else if (entry.minValue != 0 || entry.maxValue != 0)
        AppendRow(out, "Range",
                  Html(EntryBound(entry, maxLength, entry.minValue) + " to " +
                       EntryBound(entry, maxLength, entry.maxValue)));
    AppendStep(out, entry.step, entry.stepRoundsToNearest);
    if (entry.typedWords != nullptr)
        AppendRow(out, "Typed", Html(entry.typedWords()));
    if (entry.noneText != nullptr) {
        std::string none = entry.noneText[0] != '\0' ? entry.noneText : "the cell left empty";
        if (entry.underRangeIsNone)
            none += std::string(" (0, or a number ") +
                    (entry.stepRoundsToNearest ? "nearer 0 than " : "under ") +
                    EntryBound(entry, maxLength, entry.minValue) + ")";
        AppendRow(out, kUnusedRow, Html(none));
    }
    if (entry.decimals > 0)
        AppendRow(out, "Format", Html("with " + std::to_string(entry.decimals) + " decimal(s)"));
    if (entry.unit[0] != '\0')
        AppendRow(out, "Unit", Html(entry.unit));
    if (ListsCharacters(typing))
        AppendRow(out, "Characters",
                  Html(CharactersText([&typing](int key) { return TypedEntryKey(typing, key); })));
    if (maxLength > 0)
        AppendRow(out, "Length", Html("up to " + std::to_string(maxLength) + " characters"));
}

// What a typed cell of the grid's column takes.
void AppendTypedEntry(SectionRows& out, const HelpGridColumns& grid, const std::vector<std::string>& titles,
                      int column)
{
    const GridColumn& row = grid.columns[static_cast<std::size_t>(column)];
    const GridCellEntry none{};
    const GridCellEntry& entry = row.entry != nullptr ? *row.entry : none;
    std::string ranges;
    if (!entry.ranges.empty()) {
        const auto by = static_cast<std::size_t>(entry.rangesByColumn);
        ranges = RangesText(entry, row.maxLength, by < grid.columns.size() ? &grid.columns[by] : nullptr,
                            by < titles.size() ? titles[by] : std::string());
    }
    AppendEntryFacts(out, entry, row.maxLength, ranges);
}

// The option texts of a table, each once, in order.
std::vector<std::string> OptionTexts(const ST_DISPDATA* options)
{
    std::vector<std::string> texts;
    for (const ST_DISPDATA* row = options; row != nullptr && row->value != kOptionTableEnd; ++row)
        if (!row->text.empty() && std::find(texts.begin(), texts.end(), row->text) == texts.end())
            texts.push_back(row->text);
    return texts;
}

// The variants the grid's rules declare for the column.
std::vector<ChoiceVariant> ColumnVariants(const HelpGridColumns& grid, int index)
{
    std::vector<ChoiceVariant> variants;
    if (!grid.rules || grid.rules->choiceVariants == nullptr)
        return variants;
    for (ChoiceVariant& variant : grid.rules->choiceVariants())
        if (variant.controlId == index)
            variants.push_back(std::move(variant));
    return variants;
}

// Whether a key or click sets the column's cells.
bool IsSetHere(const GridColumn& column)
{
    return std::any_of(kSettingActions.begin(), kSettingActions.end(), [&](int action) {
        return column.space == action || column.enter == action || column.doubleClick == action ||
               column.click == action;
    });
}

// Whether the grid's rules state the column's choices in words of their own (ColumnVariants); what a choice
// sets of another column says nothing of the column's own.
bool DeclaresChoices(const HelpGridColumns& grid, int column)
{
    const std::vector<ChoiceVariant> variants = ColumnVariants(grid, column);
    return std::any_of(variants.begin(), variants.end(),
                       [](const ChoiceVariant& variant) { return variant.effect != ChoiceEffect::Sets; });
}

// What the column's cells take, as its row and its cell rules say: how a person sets a cell, the choices
// it offers and what a typed cell takes. Where the rules state the choices by condition, they are listed
// only there.
void AppendColumnEntry(SectionRows& out, const HelpWindow& window, int gridId, const HelpGridColumns& grid,
                       const std::vector<std::string>& titles, int index)
{
    const GridColumn& column = grid.columns[static_cast<std::size_t>(index)];
    const auto listed = grid.lists.find(index);
    const std::string list = listed != grid.lists.end() ? listed->second : std::string();
    const bool setHere = IsSetHere(column);
    const std::vector<ChoiceVariant> variants = ColumnVariants(grid, index);
    const auto anyVariant = [&](auto effectIs) {
        return std::any_of(variants.begin(), variants.end(),
                           [&](const ChoiceVariant& variant) { return effectIs(variant.effect); });
    };
    const bool variantsStateChoices =
        anyVariant([](ChoiceEffect effect) { return effect == ChoiceEffect::Offers; });
    const bool variantsChangeChoices = anyVariant(
        [](ChoiceEffect effect) { return effect == ChoiceEffect::Adds || effect == ChoiceEffect::Drops; });
    switch (column.kind) {
    case kGridCellNumber:
        return;
    case kGridCellTick:
        AppendRow(out, "Entry", "ticked or clear");
        break;
    case kGridCellList:
        // The list the cell's rules give is the one it offers; the option table where they give none.
        AppendRow(out, "Entry", Html("picked from its list"));
        // Where the rules say what they add or withdraw, its whole list, which they change; else what it
        // offered in each context the help read it in, or the list of the first data row.
        if (variantsStateChoices)
            break;
        if (variantsChangeChoices && column.options != nullptr)
            AppendChoices(out, OptionTexts(column.options));
        else if (!OfferedAnywhere(window, {window.tables->formId, gridId, index}) ||
                 !AppendOfferedChoices(out, window, {window.tables->formId, gridId, index}, kEveryHelpGroup))
            AppendChoices(out,
                          !GridListTexts(list).empty() ? GridListTexts(list) : OptionTexts(column.options));
        break;
    case kGridCellText:
        // The options of a typed cell are its picker's list; what is typed is stated by its entry.
        AppendTypedEntry(out, grid, titles, index);
        if (column.entry != nullptr && column.entry->choices != nullptr && !variantsStateChoices)
            AppendChoices(out, column.entry->choices());
        break;
    default:
        if (!setHere) {
            // A cell no key or click sets shows what another window or the radio decides.
            // What it shows is named beside the column (ColumnsShowingUnnamed fails the build without it).
            AppendRow(out, "Shows",
                      Html(column.shows != nullptr ? column.shows : JoinedAnd(OptionTexts(column.options))));
            return;
        }
        if (column.entry != nullptr && column.entry->mode != kEditModeText) {
            // The cell shows a value of its own kind; its picker lists what names one.
            AppendEntryFacts(out, *column.entry, 0, "");
            break;
        }
        if (column.options != nullptr)
            AppendRow(out, "Entry", Html("one of its choices"));
        else if (column.space == kGridActionPopup || column.enter == kGridActionPopup ||
                 column.doubleClick == kGridActionPopup)
            AppendRow(out, "Entry", Html("set in the window the cell opens"));
        if (!variantsStateChoices)
            AppendChoices(out, OptionTexts(column.options));
        if (column.entry != nullptr && column.entry->noneText != nullptr)
            AppendRow(out, kUnusedRow, Html(column.entry->noneText));
        break;
    }
    if (grid.rules)
        AppendChoiceVariants(out, grid.rules->choiceVariants, index, kEveryHelpGroup);
    if (const auto from = static_cast<std::size_t>(column.choicesCountFrom); from < titles.size())
        AppendRow(out, "Counted from",
                  Html("the row's " + titles[from] + ": the cell shows each choice added to it"));
    AppendKeys(out, column);
}

// Whether the rows name a condition of the choices: an Offered row, or choices listed by condition.
bool NamesChoiceConditions(const SectionRows& rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const SectionRow& row) {
        return row.name == kOfferedRow || (row.name == "Choices" && row.valueHtml.starts_with("<ul>") &&
                                           row.valueHtml.find(": ") != std::string::npos);
    });
}

} // namespace

// A label without its mnemonic marks: "&RX Save Mode" -> "RX Save Mode", "A && B" -> "A & B".
std::string WithoutMnemonic(std::string_view text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

// Texts enter the page escaped, and as valid UTF-8 (a stray byte becomes the replacement character).
std::string Html(const std::string& text)
{
    return EscapeHtml(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdString());
}

const ControlRow* FindControl(const PageTables& tables, int controlId)
{
    for (const ControlRow& row : tables.controls)
        if (row.id == controlId)
            return &row;
    return nullptr;
}

// A word that numbers one of a series: "3", "10(A)", "B".
bool IsIndexWord(std::string_view word)
{
    const std::string_view number = word.substr(0, word.find('('));
    if (number.size() == 1 && std::isupper(static_cast<unsigned char>(number[0])))
        return number == word;
    return !number.empty() && std::all_of(number.begin(), number.end(),
                                          [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::string PrecedingLabel(const PageTables& tables, const ControlRow& control)
{
    const ControlRow* label = PrecedingLabelRow(tables, control);
    return label != nullptr ? label->text : "";
}

std::string ControlLabel(const PageTables& tables, const ControlRow& control)
{
    return WithoutMnemonic(RawControlLabel(tables, control));
}

bool IsField(const ControlRow& row)
{
    return row.kind != ControlKind::Label && row.kind != ControlKind::GroupBox &&
           row.kind != ControlKind::PushButton && row.id != kStaticControlId;
}

// OK, Cancel and Help end or explain the dialog; they set nothing of a line they share.
bool IsDialogButton(const ControlRow& row)
{
    return row.id == kIdOk || row.id == kIdCancel || row.id == kIdcCancelButton || row.id == kHelpButtonId;
}

SectionRows ControlFacts(const HelpWindow& window, const ControlRow& control, int group,
                         const std::string& button)
{
    const PageTables& tables = *window.tables;
    SectionRows out;
    AppendWindowRows(out, window);
    if (!button.empty())
        AppendRow(out, "Button", Html(button));
    const bool declared = AppendChoiceVariants(out, tables.choiceVariants, control.id, group);
    if (!declared && !AppendOfferedChoices(out, window, {tables.formId, control.id}, group))
        AppendComboChoices(out, window, tables, control.id);
    if (control.kind == ControlKind::CheckBox)
        AppendRow(out, "Entry", "ticked or clear");
    if (const FieldShows* shows = FindFieldShows(tables, control.id))
        AppendRow(out, "Shows", Html(shows->shows));
    else if (IsEditKind(control.kind))
        AppendEdit(out, tables, control);
    if (const EditFieldDescriptor* built = FindBuiltEditOfLine(window, control); built && IsField(control))
        AppendBuiltEdit(out, *built);
    for (const FieldKeys& row : tables.fieldKeys)
        if (row.controlId == control.id)
            AppendRow(out, "Keys", Html(row.keys));
    AppendRefusals(out, tables, control);
    if (const std::string unit = UnitLabel(tables, control); !unit.empty() && IsField(control))
        AppendRow(out, "Unit", Html(WithoutMnemonic(unit)));
    AppendRestriction(out, tables, control.id, button.empty() ? "Availability" : "Availability of " + button);
    AppendFound(out, window, {tables.formId, control.id}, !declared);
    return out;
}

SectionRows GridColumnFacts(const HelpWindow& window, int gridId, int column)
{
    static const std::vector<std::string> untitled;
    const auto titled = window.gridColumnTitles.find(gridId);
    const std::vector<std::string>& titles =
        titled != window.gridColumnTitles.end() ? titled->second : untitled;
    SectionRows out;
    AppendWindowRows(out, window);
    const auto grid = window.gridColumns.find(gridId);
    if (grid != window.gridColumns.end() && column < static_cast<int>(grid->second.columns.size())) {
        AppendColumnEntry(out, window, gridId, grid->second, titles, column);
        if (grid->second.rules)
            AppendColumnRestriction(out, *grid->second.rules, column);
        AppendFound(out, window, {window.tables->formId, gridId, column},
                    !DeclaresChoices(grid->second, column));
    } else {
        AppendRow(out, "Place", Html("column " + std::to_string(column) + " of the grid"));
    }
    AppendRestriction(out, *window.tables, gridId);
    return out;
}

SectionRows GridPartFacts(const HelpWindow& window, const GridHelpPart& part)
{
    SectionRows out;
    AppendWindowRows(out, window);
    AppendRow(out, "Place", Html(part.place));
    if (part.column != nullptr && part.column->kind == kGridCellTick)
        AppendRow(out, "Entry", "ticked or clear");
    if (part.entry != nullptr)
        AppendEntryFacts(out, *part.entry, part.column != nullptr ? part.column->maxLength : 0, "");
    if (part.column != nullptr)
        AppendKeys(out, *part.column);
    if (part.availability != nullptr)
        if (const std::string words = part.availability(part.group); !words.empty())
            AppendRow(out, "Availability", Html("editable " + words));
    AppendRestriction(out, *window.tables, part.gridId);
    AppendFound(out, window, {window.tables->formId, part.gridId, part.group}, true, true);
    return out;
}

SectionRows NotShownFacts(const HelpWindow& window)
{
    SectionRows out;
    AppendWindowRows(out, window);
    AppendRow(out, "Availability", Html("never shown: this window keeps the setting as the radio holds it"));
    return out;
}

bool IsNeverShown(const PageTables& tables, const ControlRow& control)
{
    if (control.hidden)
        return true;
    const RestrictionEntry* row = FindRestriction(tables, control.id);
    if (row == nullptr)
        return false;
    const std::optional<RuleGate> gate = FindGate(tables, control.id);
    const bool ruleHides = gate && gate->kind == GateKind::Never;
    return std::all_of(row->codes, row->codes + kRestrictionCodeCount, [&](std::uint8_t code) {
        return code == kRestrictHide || code == kRestrictHideToo || (code == kRestrictShowRule && ruleHides);
    });
}

std::vector<std::string> ControlsWithoutGates(const HelpWindowIndex& windows)
{
    std::vector<std::string> missing;
    for (const auto& [form, window] : windows) {
        const PageTables& tables = *window.tables;
        for (const ControlRow& control : tables.controls) {
            const RestrictionEntry* row = FindRestriction(tables, control.id);
            if (row == nullptr || control.kind == ControlKind::Label ||
                control.kind == ControlKind::GroupBox || FindGate(tables, control.id))
                continue;
            const bool ruled =
                std::any_of(row->codes, row->codes + kRestrictionCodeCount, [&](std::uint8_t code) {
                    return code == kRestrictShowRule || (code == kRestrictEnableRule && row->enforced != 0);
                });
            if (ruled)
                missing.push_back(std::string(tables.name) + " " + std::to_string(control.id));
        }
    }
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    return missing;
}

std::vector<std::string> ColumnsWithUnnamedLimits(const HelpWindowIndex& windows)
{
    std::vector<std::string> unnamed;
    for (const auto& [form, window] : windows)
        for (const auto& [gridId, grid] : window.gridColumns)
            for (std::size_t column = 0; column < grid.columns.size(); ++column)
                if (grid.columns[column].choicesLimited &&
                    !NamesChoiceConditions(GridColumnFacts(window, gridId, static_cast<int>(column))))
                    unnamed.push_back(window.title + " grid " + std::to_string(gridId) + " column " +
                                      std::to_string(column));
    std::sort(unnamed.begin(), unnamed.end());
    unnamed.erase(std::unique(unnamed.begin(), unnamed.end()), unnamed.end());
    return unnamed;
}

std::vector<std::string> FieldsShowingUnnamed(const HelpWindowIndex& windows)
{
    std::vector<std::string> unnamed;
    for (const auto& [form, window] : windows) {
        const PageTables& tables = *window.tables;
        for (const ControlRow& control : tables.controls) {
            const RestrictionEntry* row = FindRestriction(tables, control.id);
            if (!IsEditKind(control.kind) || row == nullptr || row->enforced == 0 ||
                FindGate(tables, control.id, true) || FindFieldShows(tables, control.id) != nullptr)
                continue;
            if (std::all_of(row->codes, row->codes + kRestrictionCodeCount,
                            [](std::uint8_t code) { return code == kRestrictDisable; }))
                unnamed.push_back(std::string(tables.name) + " " + std::to_string(control.id));
        }
    }
    std::sort(unnamed.begin(), unnamed.end());
    unnamed.erase(std::unique(unnamed.begin(), unnamed.end()), unnamed.end());
    return unnamed;
}

std::vector<std::string> ColumnsShowingUnnamed(const HelpWindowIndex& windows)
{
    std::vector<std::string> unnamed;
    for (const auto& [form, window] : windows)
        for (const auto& [gridId, grid] : window.gridColumns) {
            // A grid whose topics name its parts has no section of a column.
            const std::span<const GridHelpPart> parts = window.tables->gridHelpParts;
            if (std::any_of(parts.begin(), parts.end(),
                            [gridId](const GridHelpPart& part) { return part.gridId == gridId; }))
                continue;
            for (std::size_t column = 0; column < grid.columns.size(); ++column) {
                const GridColumn& row = grid.columns[column];
                if (row.kind == kGridCellPlain && !IsSetHere(row) && row.shows == nullptr &&
                    OptionTexts(row.options).empty())
                    unnamed.push_back(window.title + " grid " + std::to_string(gridId) + " column " +
                                      std::to_string(column));
            }
        }
    std::sort(unnamed.begin(), unnamed.end());
    unnamed.erase(std::unique(unnamed.begin(), unnamed.end()), unnamed.end());
    return unnamed;
}

std::vector<std::string> ColumnsWithoutGates(const HelpWindowIndex& windows)
{
    std::vector<std::string> missing;
    for (const auto& [form, window] : windows)
        for (const auto& [gridId, grid] : window.gridColumns) {
            if (!grid.rules)
                continue;
            for (const GridColumnRestriction& row : grid.rules->restrictions) {
                const bool ruled = std::any_of(row.codes.begin(), row.codes.end(), [&](std::uint8_t code) {
                    return ColumnCodeEffectOf(*grid.rules, code) == ColumnCodeEffect::Rule;
                });
                if (ruled && !FindColumnGate(*grid.rules, row.column))
                    missing.push_back(window.title + " grid " + std::to_string(gridId) + " column " +
                                      std::to_string(row.column));
            }
        }
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    return missing;
}

namespace {

// The places (radio type and access level, as code indices) where the window shows none of its fields: a
// window for some radios only (Mobile D-SUB 15) hides them all where it is never offered.
std::array<bool, kRestrictionCodeCount> PlacesWindowShowsNothing(const PageTables& tables)
{
    std::array<bool, kRestrictionCodeCount> nothing{};
    nothing.fill(true);
    for (const ControlRow& control : tables.controls) {
        if (!IsField(control))
            continue;
        const RestrictionEntry* codes = FindRestriction(tables, control.id);
        for (int place = 0; place < kRestrictionCodeCount; ++place)
            nothing[static_cast<std::size_t>(place)] = nothing[static_cast<std::size_t>(place)] &&
                                                       codes != nullptr && IsHiddenCode(codes->codes[place]);
    }
    return nothing;
}

} // namespace

std::string NotShownPlaces(const PageTables& tables, const ControlRow& row)
{
    // Another control of the same label shows the setting where this one is hidden (one for the portables,
    // one for the mobiles): together they are shown everywhere.
    const std::string name = ControlLabel(tables, row);
    const bool alone =
        std::none_of(tables.controls.begin(), tables.controls.end(), [&](const ControlRow& other) {
            return other.id != row.id && IsField(other) && ControlLabel(tables, other) == name;
        });
    const RestrictionEntry* codes = FindRestriction(tables, row.id);
    if (codes == nullptr || !alone)
        return "";
    // A place where the window shows nothing at all is no place of this field to name.
    std::array<std::uint8_t, kRestrictionCodeCount> shownCodes{};
    const std::array<bool, kRestrictionCodeCount> nothing = PlacesWindowShowsNothing(tables);
    for (int place = 0; place < kRestrictionCodeCount; ++place)
        shownCodes[static_cast<std::size_t>(place)] =
            nothing[static_cast<std::size_t>(place)] ? std::uint8_t{kRestrictNone} : codes->codes[place];
    std::string places;
    for (const auto& [text, levelsByType] : AvailabilityTexts(shownCodes.data(), [](int code) {
             return IsHiddenCode(code) ? std::optional<std::string>("hidden") : std::nullopt;
         }))
        places += " (hidden " + PlacesInWords(levelsByType) + ")";
    return places;
}
