#include "tools/mkhelp/HelpPages.h"

#include "alignment/ui/AlignmentWindows.h"
#include "app/ui/PageTable.h"
#include "app/ui/PaneSetTable.h"
#include "core/CoreHooks.h"
#include "frame/ui/MenuBuilder.h"
#include "frame/ui/SettingsTabDlg.h"
#include "help/HelpPathSafety.h"
#include "help/HelpTopicRows.h"
#include "help/HelpTopicTable.h"
#include "image/RadioImage.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ContextHelp.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "settings/hardware/HardwareSettings.h"
#include "settings/hardware/ui/HardwareDlg.h"
#include "share/CodePage.h"
#include "share/HtmlText.h"
#include "share/TextIds.h"
#include "share/ui/GridController.h"
#include "share/ui/HPainBaseDlg.h"
#include "share/ui/QuietPaneHost.h"

#include <QComboBox>
#include <QString>
#include <QTabBar>

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace {

// ---- Titles -------------------------------------------------------------------------------------------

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

// "FiveToneCommonPage1" -> "Five Tone Common Page 1": what a pane, or a window that is never built, is
// called.
std::string SplitWords(std::string_view name)
{
    std::string words;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        const auto before = i > 0 ? static_cast<unsigned char>(name[i - 1]) : ' ';
        const bool startsWord =
            (std::isupper(c) && std::islower(before)) || (std::isdigit(c) && std::isalpha(before));
        if (startsWord)
            words += ' ';
        words += name[i];
    }
    return words;
}

// ---- Grid column titles -------------------------------------------------------------------------------

// A fixed row whose text is the same in every column is the grid's caption, not a column's title.
bool IsCaptionRow(const CVSFlexGrid& grid, int row)
{
    for (int column = 1; column < grid.Cols(); ++column)
        if (grid.TextMatrix(row, column) != grid.TextMatrix(row, 0))
            return false;
    return grid.Cols() > 1;
}

// Each column's fixed-row texts but the caption's, distinct and in order, joined: "Encode / 1st Tone".
std::vector<std::string> ColumnTitles(const CVSFlexGrid& grid)
{
    std::vector<bool> caption(grid.FixedRows());
    for (int row = 0; row < grid.FixedRows(); ++row)
        caption[row] = IsCaptionRow(grid, row);
    std::vector<std::string> titles;
    for (int column = 0; column < grid.Cols(); ++column) {
        std::string title;
        std::string previous;
        for (int row = 0; row < grid.FixedRows(); ++row) {
            if (caption[row])
                continue;
            std::string text = grid.TextMatrix(row, column);
            std::replace(text.begin(), text.end(), '\n', ' ');
            // A heading of blanks (over a number column) names nothing.
            if (text.find_first_not_of(' ') == std::string::npos || text == previous)
                continue;
            title += (title.empty() ? "" : " / ") + text;
            previous = text;
        }
        titles.push_back(title);
    }
    return titles;
}

// A band over the columns that repeats the window's name says nothing of a column: it is dropped.
std::map<int, std::vector<std::string>> WithoutWindowTitle(std::map<int, std::vector<std::string>> grids,
                                                           const std::string& windowTitle)
{
    const std::string band = windowTitle + " / ";
    for (auto& [gridId, titles] : grids)
        for (std::string& title : titles)
            if (title.starts_with(band))
                title.erase(0, band.size());
    return grids;
}

// The control ids the topic table names, by form: the grids a built window is searched for.
std::map<int, std::set<int>> TopicControlsByForm()
{
    std::map<int, std::set<int>> controls;
    for (const HelpTopicRow& row : HelpTopicRows())
        controls[TextIdForm(row.topicId)].insert(row.topicId % kTextIdControlLimit);
    return controls;
}

// The grids of a built window by control id: those of its control panes that the topic table names, and
// those of its views, which carry their control id as their object name.
std::map<int, const CVSFlexGrid*> TopicGridsOf(const QWidget& window, const std::set<int>& topicControls)
{
    // The widget classes carry no meta-object of their own, so children are told apart by dynamic_cast.
    std::map<int, const CVSFlexGrid*> grids;
    const QList<QWidget*> children = window.findChildren<QWidget*>();
    for (const QWidget* child : children)
        if (const auto* controls = dynamic_cast<const ControlPane*>(child))
            for (int controlId : topicControls)
                if (const auto* grid = dynamic_cast<const CVSFlexGrid*>(controls->GetWidget(controlId)))
                    grids[controlId] = grid;
    for (const QWidget* child : children) {
        const auto* grid = dynamic_cast<const CVSFlexGrid*>(child);
        if (grid == nullptr)
            continue;
        bool numbered = false;
        const int controlId = grid->objectName().toInt(&numbered);
        if (numbered && grids.count(controlId) == 0)
            grids[controlId] = grid;
    }
    return grids;
}

std::map<int, std::vector<std::string>> GridColumnTitlesOf(const QWidget& window,
                                                           const std::set<int>& topicControls)
{
    std::map<int, std::vector<std::string>> titles;
    for (const auto& [controlId, grid] : TopicGridsOf(window, topicControls))
        titles[controlId] = ColumnTitles(*grid);
    return titles;
}

// What the cells of a built window's grids take: the column rows of the controller that runs each grid,
// and the lists its rules give the list columns on the first data row.
std::map<int, HelpGridColumns> GridColumnsOf(const QWidget& window, const std::set<int>& topicControls)
{
    std::map<int, HelpGridColumns> grids;
    for (const auto& [controlId, grid] : TopicGridsOf(window, topicControls))
        for (const QObject* child : grid->children())
            if (const auto* controller = dynamic_cast<const GridController*>(child)) {
                HelpGridColumns& facts = grids[controlId];
                const std::span<const GridColumn> columns = controller->Columns();
                facts.columns.assign(columns.begin(), columns.end());
                if (const GridColumnRules* rules = controller->ColumnRules())
                    facts.rules = *rules;
                for (int column = 0; column < static_cast<int>(columns.size()); ++column)
                    if (columns[static_cast<std::size_t>(column)].kind == kGridCellList)
                        facts.lists[column] = controller->CellList(controller->FirstDataRow(), column);
            }
    return grids;
}

// What a built window shows of itself.
struct ShownWindow {
    std::string caption;
    // The form of each of its tab pages -> the texts of its tabs (one form may stand on several).
    std::map<int, std::vector<std::string>> tabs;
    std::map<int, std::vector<std::string>> gridColumnTitles;
    std::vector<std::string> tabTexts; // its tab bar's texts, in order
    std::vector<int> paneForms;        // the forms of the panes it shows
    std::map<int, HelpGridColumns> gridColumns = {};
    // Form -> combo control id -> the texts the combo lists.
    std::map<int, std::map<int, std::vector<std::string>>> comboChoices = {};
};

// The texts each combo of the window's control panes lists, by the pane's form.
std::map<int, std::map<int, std::vector<std::string>>> ComboChoicesOf(const QWidget& window)
{
    std::map<int, std::map<int, std::vector<std::string>>> choices;
    for (const QWidget* child : window.findChildren<QWidget*>())
        if (const auto* controls = dynamic_cast<const ControlPane*>(child))
            for (const QComboBox* combo : controls->findChildren<const QComboBox*>())
                if (const int controlId = controls->ControlIdOf(combo);
                    controlId > 0 && controls->GetWidget(controlId) == combo) {
                    std::vector<std::string>& texts = choices[controls->DialogId()][controlId];
                    for (int item = 0; item < combo->count(); ++item)
                        if (const std::string text = combo->itemText(item).toStdString(); !text.empty())
                            texts.push_back(text);
                }
    return choices;
}

std::map<int, std::vector<std::string>> TabsOf(const TableDialog& window)
{
    std::map<int, std::vector<std::string>> tabs;
    const auto* host = dynamic_cast<const SettingsTabDlg*>(&window);
    const auto* bar = window.findChild<const QTabBar*>();
    if (host == nullptr || bar == nullptr)
        return tabs;
    for (int index = 0; index < host->PageCount(); ++index)
        if (const SettingsPageDlg* page = host->Page(index))
            tabs[page->DialogId()].push_back(bar->tabText(host->TabOfPage(index)).toStdString());
    return tabs;
}

std::vector<std::string> TabTextsOf(const QWidget& window)
{
    std::vector<std::string> texts;
    if (const auto* bar = window.findChild<const QTabBar*>())
        for (int tab = 0; tab < bar->count(); ++tab)
            texts.push_back(bar->tabText(tab).toStdString());
    return texts;
}

// The panes a window shows inside itself, by form (the widget classes carry no meta-object of their own).
std::vector<int> PaneFormsOf(const QWidget& window)
{
    std::vector<int> forms;
    for (const QWidget* child : window.findChildren<QWidget*>())
        if (const auto* pane = dynamic_cast<const HPainBaseDlg*>(child))
            forms.push_back(pane->TemplateId());
    return forms;
}

// Opens the window on a copy of the image, reads what it shows once it is initialised, and cancels.
ShownWindow ReadShownWindow(PageFactory open, const std::uint8_t* image, const std::set<int>& topicControls)
{
    ShownWindow shown;
    RadioImage copy;
    std::copy_n(image, copy.size(), copy.begin());
    std::unique_ptr<TableDialog> window = open(copy.data(), nullptr);
    ScopedModalResponder responder(ModalKind::Dialog, window->DialogId(), [&](const ModalRequest&) {
        shown = {window->windowTitle().toStdString(),
                 TabsOf(*window),
                 GridColumnTitlesOf(*window, topicControls),
                 TabTextsOf(*window),
                 PaneFormsOf(*window),
                 GridColumnsOf(*window, topicControls),
                 ComboChoicesOf(*window)};
        return static_cast<int>(kIdCancel);
    });
    window->DoModal();
    return shown;
}

// A pane sits in the main window: one without a caption of its own is shown as a pane of that window, known
// by its name.
void CaptionPane(HelpWindow& window, const std::string& caption)
{
    if (!caption.empty()) {
        window.title = caption;
        return;
    }
    window.part = SplitWords(window.tables->name);
    window.partKind = "Pane";
    window.title = "Main window";
}

// The main window's panes of every pane set, each template once: the caption of those the registry lists,
// and those it does not list with the grids the topic table names.
void AddPanes(HelpWindowIndex& windows, std::uint8_t* image,
              const std::map<int, std::set<int>>& topicControls)
{
    static std::deque<PageTables> paneTables; // a pane has no page tables: it stands by its form id
    static const std::set<int> none;
    QuietPaneHost host; // the panes are built on their own, not by the main window
    std::set<int> seen;
    for (const PaneSetRow& row : PaneSetTable())
        for (const PaneSlot& slot : row.panes) {
            if (slot.factory == nullptr || !seen.insert(slot.templateId).second)
                continue;
            std::unique_ptr<HPainBaseDlg> pane = slot.factory(PaneContext{image, host, 0});
            pane->Create(slot.templateId, nullptr);
            const std::string caption = pane->windowTitle().toStdString();
            const auto controls = topicControls.find(slot.templateId);
            if (const auto [first, last] = windows.equal_range(slot.templateId); first != last) {
                for (auto it = first; it != last; ++it) {
                    CaptionPane(it->second, caption);
                    it->second.gridColumns =
                        GridColumnsOf(*pane, controls != topicControls.end() ? controls->second : none);
                }
                continue;
            }
            auto titles =
                GridColumnTitlesOf(*pane, controls != topicControls.end() ? controls->second : none);
            if (titles.empty())
                continue;
            paneTables.push_back(
                PageTables{.name = "MainWindowPane", .formId = slot.templateId, .controls = {}});
            HelpWindow help{&paneTables.back(), "", std::move(titles)};
            help.gridColumns =
                GridColumnsOf(*pane, controls != topicControls.end() ? controls->second : none);
            CaptionPane(help, caption);
            windows.emplace(slot.templateId, std::move(help));
        }
}

// The alignment run's windows, by the caption each shows once built: a page talks to the radio once it
// runs, so none is opened.
void AddAlignmentWindows(HelpWindowIndex& windows, std::uint8_t* image)
{
    const std::vector<AlignmentWindow> built = AlignmentWindows();
    const std::vector<RegisteredWindow> registry = AlignmentRegistry();
    for (std::size_t index = 0; index < built.size() && index < registry.size(); ++index) {
        const std::unique_ptr<TableDialog> window = built[index].build(image);
        const std::string caption = window->windowTitle().toStdString();
        HelpWindow help{
            registry[index].tables, caption.empty() ? SplitWords(registry[index].tables->name) : caption, {}};
        // The combos a window fills as it is built (the menu's units).
        for (auto& [form, combos] : ComboChoicesOf(*window))
            help.comboChoices.merge(combos);
        windows.emplace(registry[index].tables->formId, std::move(help));
    }
}

// ---- Sections -----------------------------------------------------------------------------------------

struct TopicParts {
    int group;
    int form;
    int control;
};

TopicParts SplitTopicId(int topicId)
{
    return {topicId / (kTextIdFormLimit * kTextIdControlLimit), TextIdForm(topicId),
            topicId % kTextIdControlLimit};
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

// A word that numbers one of a series: "3", "10(A)", "B".
bool IsIndexWord(std::string_view word)
{
    const std::string_view number = word.substr(0, word.find('('));
    if (number.size() == 1 && std::isupper(static_cast<unsigned char>(number[0])))
        return number == word;
    return !number.empty() && std::all_of(number.begin(), number.end(),
                                          [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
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

std::string PrecedingLabel(const PageTables& tables, const ControlRow& control)
{
    const ControlRow* label = PrecedingLabelRow(tables, control);
    return label != nullptr ? label->text : "";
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
    // A box numbered by its own text is one of its line's series: "Display Digit 1".
    if (HasOwnText(control.kind) && control.text[0] != '\0') {
        const std::string line = PrecedingLabel(tables, control);
        return IsIndexWord(WithoutMnemonic(control.text)) && !line.empty() ? line + " " + control.text
                                                                           : std::string(control.text);
    }
    if (const ControlRow* row = PrecedingLabelRow(tables, control)) {
        // A field of a table is named by its row and its column: "DTMF Code 1 / TAG".
        const std::string name = RowName(tables, *row);
        const std::string column = ColumnHeading(tables, control);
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

std::string ControlLabel(const PageTables& tables, const ControlRow& control)
{
    return WithoutMnemonic(RawControlLabel(tables, control));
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

std::string NumberText(double value)
{
    std::string text = QString::number(value, 'g', 12).toStdString();
    return text;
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

// One line of a field's table: what it tells (plain text) and its value (escaped).
struct SectionRow {
    std::string name;
    std::string valueHtml;
    bool operator==(const SectionRow&) const = default;
};
using SectionRows = std::vector<SectionRow>;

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

void AppendEntryFacts(SectionRows& out, const GridCellEntry& entry, int maxLength, const std::string& ranges);

const GridCellEntry* FindFieldEntry(const PageTables& tables, int controlId)
{
    for (const FieldEntry& row : tables.fieldEntries)
        if (row.controlId == controlId)
            return row.entry;
    return nullptr;
}

void AppendEdit(SectionRows& out, const PageTables& tables, const ControlRow& control)
{
    const EditFieldDescriptor* edit = FindEdit(tables, control.id);
    if (edit == nullptr)
        return;
    if (const GridCellEntry* entry = FindFieldEntry(tables, control.id)) {
        AppendEntryFacts(out, *entry, edit->maxLength, "");
        return;
    }
    AppendRow(out, "Entry", Html(EditModeText(edit->mode)));
    if (edit->minValue != 0 || edit->maxValue != 0)
        AppendRow(out, "Range", Html(RangeText(*edit)));
    AppendStep(out, edit->step);
    if (edit->zeroMeansUnused)
        AppendRow(out, kUnusedRow, Html(kUnusedText));
    for (const FieldLimit& limit : tables.fieldLimits)
        if (limit.controlId == control.id)
            AppendRow(out, kLimitsRow, Html(LimitText(tables, *edit, limit)));
    if (const GridCellEntry entry = EntryOfField(*edit); ListsCharacters(entry))
        AppendRow(out, "Characters", Html(CharactersText([&entry, edit](int key) {
                      return key == '-' && edit->allowNegative ? key : TypedEntryKey(entry, key);
                  })));
    if (edit->maxLength > 0)
        AppendRow(out, "Length",
                  Html((edit->wholeLength ? "exactly " : "up to ") + std::to_string(edit->maxLength) +
                       " characters"));
    // Only a field that takes a fraction is shown in a format of its own; the entry says the rest.
    const ControlBinding* binding = FindBinding(tables, control.id);
    const bool fractional = edit->mode == kEditModeDouble || edit->mode == kEditModeFrequency;
    if (const int decimals = binding != nullptr ? FormatDecimals(binding->format) : 0;
        fractional && decimals > 0)
        AppendRow(out, "Format", Html("with " + std::to_string(decimals) + " decimal(s)"));
}

// One name per radio type and per access level of a restriction row's codes: a missing name fails the build.
constexpr auto kRadioTypeNames =
    std::to_array<const char*>({"KR-611", "KR-614", "KR-619", "KR-6100", "KR-6200"});
constexpr auto kAccessLevelNames =
    std::to_array<const char*>({"normal", "Engineer Mode", "Manufacture Mode"});
static_assert(kRadioTypeNames.size() == kRestrictionRadioTypes);
static_assert(kAccessLevelNames.size() == kRestrictionAccessLevels);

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
            if (gate.controlId == id && (gate.kind == GateKind::While) == byField)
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
        return enforced ? GateText("enabled", "disabled", gate) : std::nullopt;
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

// The names of the places a bit set holds, "every ..." when it holds them all: "KR-611, KR-614",
// "normal and Engineer Mode".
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

// Where a text stands, one place per set of radio types that share their access levels:
// "KR-6100, KR-6200, every access level".
std::vector<std::string> PlacesOf(const LevelsByType& levelsByType)
{
    std::vector<std::pair<unsigned, unsigned>> groups; // (types, levels)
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
    std::vector<std::string> places;
    for (const auto& [types, levels] : groups)
        places.push_back(PlaceNames(types, kRadioTypeNames, "every radio", ", ") + ", " +
                         PlaceNames(levels, kAccessLevelNames, "every access level", " and "));
    return places;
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
    // A field of the window that enables the control may decide over a code that would disable it.
    const std::optional<RuleGate> field = FindGate(tables, controlId, true);
    const bool byField = field && field->overCodes;
    if (field)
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
    bool always = false;
    for (const ChoiceVariant& variant : variants()) {
        if (variant.controlId != controlId ||
            (variant.helpGroup != kEveryHelpGroup && variant.helpGroup != group))
            continue;
        if (variant.effect != ChoiceEffect::Offers)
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
    return always || !offers.empty() || !changes.empty();
}

bool IsField(const ControlRow& row)
{
    return row.kind != ControlKind::Label && row.kind != ControlKind::GroupBox &&
           row.kind != ControlKind::PushButton && row.id != kStaticControlId;
}

// What a section describes: a window (its own topic), a field named by the tables (a labelled control, a
// titled grid column or part), or a control or column without a name of its own, which takes the name of
// what the page describes.
enum class Describes { Window, Field, Unnamed };

struct Section {
    Describes describes;
    int form;
    std::string heading; // escaped; for an unnamed section, what it is called when nothing names the page
    SectionRows rows;    // a field's table
    std::vector<std::string> listed = {}; // a window's fields, by name
    std::vector<std::string> tabs = {};   // a window's tabs
    std::vector<std::string> panes = {};  // the panes a window shows
    // The setting a button's section is for (the Edit button of Custom Type Code); "" for any other.
    std::string button = {};
    int group = 0;         // the help group of the topic it was made for (a value popup's owner)
    bool notShown = false; // a setting the window never shows

    bool ListsNothing() const
    {
        return describes == Describes::Window && listed.empty() && tabs.empty() && panes.empty();
    }
};

// A window's tabs, each a radio is offered only under a condition followed by it.
std::vector<std::string> TabsWithConditions(const HelpWindow& window)
{
    const std::vector<std::string> conditions =
        window.tables->tabConditions != nullptr ? window.tables->tabConditions() : std::vector<std::string>{};
    std::vector<std::string> tabs = window.tabs;
    if (conditions.size() != tabs.size()) // read from a window that offered fewer tabs: no match by place
        return tabs;
    for (std::size_t tab = 0; tab < tabs.size(); ++tab)
        if (!conditions[tab].empty())
            tabs[tab] += " (offered " + conditions[tab] + ")";
    return tabs;
}

Section MakeSection(Describes describes, const HelpWindow& window, const std::string& heading,
                    SectionRows rows)
{
    return {describes, window.tables->formId, Html(heading), std::move(rows)};
}

std::string NameList(const char* intro, const std::vector<std::string>& names)
{
    std::string items;
    for (const std::string& name : names)
        items += "<li>" + Html(name) + "</li>";
    return items.empty() ? "" : "<p>" + std::string(intro) + "</p>\n<ul>" + items + "</ul>\n";
}

// A window's section lists its fields, its tabs and its panes; any other section is the table of its rows.
std::string SectionBody(const Section& section)
{
    if (section.describes == Describes::Window)
        return NameList("This window holds:", section.listed) + NameList("Its tabs:", section.tabs) +
               NameList(section.panes.size() == 1 ? "It shows the pane:" : "It shows the panes:",
                        section.panes);
    std::string table = "<table>\n";
    for (const SectionRow& row : section.rows)
        table += "<tr><th>" + Html(row.name) + "</th><td>" + row.valueHtml + "</td></tr>\n";
    return table + "</table>\n";
}

constexpr const char* kButtonRow = "Button";

// OK, Cancel and Help end or explain the dialog; they set nothing of a line they share.
bool IsDialogButton(const ControlRow& row)
{
    return row.id == kIdOk || row.id == kIdCancel || row.id == kIdcCancelButton || row.id == kHelpButtonId;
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
// button is named by the label of its line, where it has one (the "Edit" button of a labelled setting).
Section ControlSection(const HelpWindow& window, const ControlRow& control, int group)
{
    const PageTables& tables = *window.tables;
    std::string label = ControlLabel(tables, control);
    std::string button;
    if (control.kind == ControlKind::PushButton && !IsDialogButton(control))
        if (std::string line = WithoutMnemonic(PrecedingLabel(tables, control)); !line.empty())
            button = std::exchange(label, std::move(line));
    SectionRows out;
    AppendWindowRows(out, window);
    if (!button.empty())
        AppendRow(out, kButtonRow, Html(button));
    if (!AppendChoiceVariants(out, tables.choiceVariants, control.id, group))
        AppendComboChoices(out, window, tables, control.id);
    if (control.kind == ControlKind::CheckBox)
        AppendRow(out, "Entry", "ticked or clear");
    if (IsEditKind(control.kind))
        AppendEdit(out, tables, control);
    for (const FieldKeys& row : tables.fieldKeys)
        if (row.controlId == control.id)
            AppendRow(out, "Keys", Html(row.keys));
    if (const std::string unit = UnitLabel(tables, control); !unit.empty() && IsField(control))
        AppendRow(out, "Unit", Html(WithoutMnemonic(unit)));
    AppendRestriction(out, tables, control.id, button.empty() ? "Availability" : "Availability of " + button);
    Section section = label.empty() ? MakeSection(Describes::Unnamed, window, window.title, std::move(out))
                                    : MakeSection(Describes::Field, window, label, std::move(out));
    section.button = button;
    return section;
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
    if (!keys.empty())
        AppendRow(out, "Keys", Html(keys));
}

// The texts of a drop-down list ("a|b|c"; a leading "|" only lets other texts in).
std::vector<std::string> ListTexts(const std::string& list)
{
    std::vector<std::string> texts;
    std::string::size_type start = list.starts_with("|") ? 1 : 0;
    while (start < list.size()) {
        const auto end = std::min(list.find('|', start), list.size());
        if (end > start)
            texts.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return texts;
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
    return "inside the radio's band: " + label(kIdcHwMinFrequency) + " to " + label(kIdcHwMaxFrequency) +
           " of the " + HardwareTables().name + " window, on its " + label(kIdcHwChannelStep) +
           "; a frequency outside the band becomes the nearer band edge";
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
void AppendEntryFacts(SectionRows& out, const GridCellEntry& entry, int maxLength, const std::string& ranges)
{
    AppendRow(out, "Entry", Html(EditModeText(entry.mode)));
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
    if (ListsCharacters(entry))
        AppendRow(out, "Characters",
                  Html(CharactersText([&entry](int key) { return TypedEntryKey(entry, key); })));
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

// What the column's cells take, as its row and its cell rules say: how a person sets a cell, the choices
// it offers and what a typed cell takes.
void AppendColumnEntry(SectionRows& out, const HelpGridColumns& grid, const std::vector<std::string>& titles,
                       int index)
{
    const GridColumn& column = grid.columns[static_cast<std::size_t>(index)];
    const auto listed = grid.lists.find(index);
    const std::string list = listed != grid.lists.end() ? listed->second : std::string();
    const bool setHere = std::any_of(kSettingActions.begin(), kSettingActions.end(), [&](int action) {
        return column.space == action || column.enter == action || column.doubleClick == action ||
               column.click == action;
    });
    switch (column.kind) {
    case kGridCellNumber:
        return;
    case kGridCellTick:
        AppendRow(out, "Entry", "ticked or clear");
        break;
    case kGridCellList:
        // The list the cell's rules give is the one it offers; the option table where they give none.
        AppendRow(out, "Entry", Html("picked from its list"));
        AppendChoices(out, !ListTexts(list).empty() ? ListTexts(list) : OptionTexts(column.options));
        break;
    case kGridCellText:
        // The options of a typed cell are its picker's list; what is typed is stated by its entry.
        AppendTypedEntry(out, grid, titles, index);
        if (column.entry != nullptr && column.entry->choices != nullptr)
            AppendChoices(out, column.entry->choices());
        break;
    default:
        if (!setHere) {
            // A cell no key or click sets shows what another window or the radio decides.
            const std::vector<std::string> shown = OptionTexts(column.options);
            AppendRow(
                out, "Shows",
                Html(shown.empty() ? "what another window sets; it is not set here" : JoinedAnd(shown)));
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
        AppendChoices(out, OptionTexts(column.options));
        if (column.entry != nullptr && column.entry->noneText != nullptr)
            AppendRow(out, kUnusedRow, Html(column.entry->noneText));
        break;
    }
    const bool ruled =
        grid.rules && AppendChoiceVariants(out, grid.rules->choiceVariants, index, kEveryHelpGroup);
    if (column.choicesLimited && !ruled)
        AppendRow(out, kOfferedRow, Html("only the choices the other cells of its row and the radio allow"));
    if (const auto from = static_cast<std::size_t>(column.choicesCountFrom); from < titles.size())
        AppendRow(out, "Counted from",
                  Html("the row's " + titles[from] + ": the cell shows each choice added to it"));
    AppendKeys(out, column);
}

// A grid column's section: the column title, the grid it belongs to and what its cells take.
Section GridColumnSection(const HelpWindow& window, int gridId, int column)
{
    static const std::vector<std::string> untitled;
    const auto titled = window.gridColumnTitles.find(gridId);
    const std::vector<std::string>& titles =
        titled != window.gridColumnTitles.end() ? titled->second : untitled;
    const std::string title = column < static_cast<int>(titles.size()) ? titles[column] : std::string();
    SectionRows out;
    AppendWindowRows(out, window);
    const auto grid = window.gridColumns.find(gridId);
    if (grid != window.gridColumns.end() && column < static_cast<int>(grid->second.columns.size())) {
        AppendColumnEntry(out, grid->second, titles, column);
        if (grid->second.rules)
            AppendColumnRestriction(out, *grid->second.rules, column);
    } else {
        AppendRow(out, "Place", Html("column " + std::to_string(column) + " of the grid"));
    }
    AppendRestriction(out, *window.tables, gridId);
    return title.empty()
               ? MakeSection(Describes::Unnamed, window, "Column " + std::to_string(column), std::move(out))
               : MakeSection(Describes::Field, window, title, std::move(out));
}

// A grid part's section: its title, the grid's window and where the part lies.
Section GridPartSection(const HelpWindow& window, const GridHelpPart& part)
{
    SectionRows out;
    AppendWindowRows(out, window);
    AppendRow(out, "Place", Html(part.place));
    if (part.entry != nullptr)
        AppendEntryFacts(out, *part.entry, 0, "");
    if (part.availability != nullptr)
        if (const std::string words = part.availability(part.group); !words.empty())
            AppendRow(out, "Availability", Html("editable " + words));
    AppendRestriction(out, *window.tables, part.gridId);
    return MakeSection(Describes::Field, window, part.title, std::move(out));
}

// The section of a setting the window never shows: a page that names nothing else says so.
Section NotShownSection(const HelpWindow& window, const ControlRow& control)
{
    SectionRows out;
    AppendWindowRows(out, window);
    AppendRow(out, "Availability", Html("never shown: the radio keeps the setting it holds"));
    const std::string label = ControlLabel(*window.tables, control);
    Section section = label.empty() ? MakeSection(Describes::Unnamed, window, window.title, std::move(out))
                                    : MakeSection(Describes::Field, window, label, std::move(out));
    section.notShown = true;
    return section;
}

// A label without a text of its own where a labelled field stands shows a value (Miscellaneous' PRI-1
// CH/Grp, picked by a click); a heading has its text.
bool IsValueLabel(const PageTables& tables, const ControlRow& row)
{
    return row.kind == ControlKind::Label && row.id != kStaticControlId && row.column == kFieldColumn &&
           row.text[0] == '\0' && !PrecedingLabel(tables, row).empty();
}

// The name a control goes by in its window's list: a field's label, or the label of the line of a button
// that sets what the line names (Marketing's Custom Type Code, set by its Edit button); "" otherwise.
std::string ListedName(const PageTables& tables, const ControlRow& row)
{
    if (IsNeverShown(tables, row))
        return "";
    if (row.kind == ControlKind::PushButton)
        return IsDialogButton(row) ? "" : WithoutMnemonic(PrecedingLabel(tables, row));
    const bool field = (IsField(row) && row.kind != ControlKind::Grid) || IsValueLabel(tables, row);
    if (!field)
        return "";
    // A field some radios or access levels do not show says where, as its section does, unless another
    // control of its label shows the setting there (one for the portables, one for the mobiles).
    std::string name = ControlLabel(tables, row);
    const bool alone =
        std::none_of(tables.controls.begin(), tables.controls.end(), [&](const ControlRow& other) {
            return other.id != row.id && IsField(other) && ControlLabel(tables, other) == name;
        });
    if (const RestrictionEntry* codes = FindRestriction(tables, row.id);
        codes != nullptr && alone && !name.empty())
        for (const auto& [text, levelsByType] : AvailabilityTexts(codes->codes, [](int code) {
                 return code == kRestrictHide || code == kRestrictHideToo
                            ? std::optional<std::string>("hidden")
                            : std::nullopt;
             }))
            name += " (not shown: " + JoinedAnd(PlacesOf(levelsByType)) + ")";
    return name;
}

// The window's own section: every field it shows with its label, and its grids' columns, each name once
// (two fields of one setting, an editable one and a read-only one in one place, carry one label).
Section WindowSection(const HelpWindow& window)
{
    const PageTables& tables = *window.tables;
    std::vector<std::string> fields;
    const auto list = [&](const std::string& name) {
        if (!name.empty() && std::find(fields.begin(), fields.end(), name) == fields.end())
            fields.push_back(name);
    };
    for (const ControlRow& row : tables.controls)
        list(ListedName(tables, row));
    // A grid whose topics name its parts is known by those parts, not by its many columns; parts of one
    // title (the rows of one kind) are one.
    std::set<int> gridsByPart;
    for (const GridHelpPart& part : tables.gridHelpParts) {
        gridsByPart.insert(part.gridId);
        list(part.title);
    }
    for (const auto& [gridId, titles] : window.gridColumnTitles)
        if (gridsByPart.count(gridId) == 0)
            for (const std::string& title : titles)
                list(title);
    // A tab page is known by its tab, a pane by its name, under the caption of the window they are in.
    Section section =
        MakeSection(Describes::Window, window, window.part.empty() ? window.title : window.part, {});
    section.listed = std::move(fields);
    section.tabs = TabsWithConditions(window);
    section.panes = window.panes;
    return section;
}

// The window as it shows itself for a topic: a window captioned by what it was opened for takes the
// caption of the topic's group.
HelpWindow CaptionedFor(const HelpWindow& window, int group)
{
    HelpWindow captioned = window;
    if (window.tables->groupCaptions == nullptr)
        return captioned;
    for (const GroupCaption& row : window.tables->groupCaptions())
        if (row.group == group) {
            captioned.title = row.caption;
            // The group's choices are what the window's list offers.
            for (const ControlRow& control : window.tables->controls)
                if (control.kind == ControlKind::ListBox && !row.choices.empty())
                    captioned.comboChoices[control.id] = row.choices;
        }
    return captioned;
}

// The section a topic id gives for one window; none when the id names no control of it.
std::optional<Section> TopicSection(const HelpWindow& shownWindow, const TopicParts& topic)
{
    const HelpWindow window = CaptionedFor(shownWindow, topic.group);
    if (topic.control == 0)
        return WindowSection(window);
    // A grid whose topics name its parts: the part's section.
    const auto parts = window.tables->gridHelpParts;
    const auto onGrid = [&](const GridHelpPart& part) { return part.gridId == topic.control; };
    if (std::any_of(parts.begin(), parts.end(), onGrid)) {
        const auto part = std::find_if(parts.begin(), parts.end(), [&](const GridHelpPart& row) {
            return onGrid(row) && row.group == topic.group;
        });
        if (part != parts.end())
            return GridPartSection(window, *part);
        // The grid's own topic (its labels and separators) names the grid, which is what its window holds.
        return topic.group == 0 ? std::optional(WindowSection(window)) : std::nullopt;
    }
    if (window.gridColumnTitles.count(topic.control) != 0)
        return GridColumnSection(window, topic.control, topic.group);
    const ControlRow* control = FindControl(*window.tables, topic.control);
    if (control == nullptr)
        return std::nullopt;
    if (control->kind == ControlKind::Grid)
        return GridColumnSection(window, control->id, topic.group);
    if (IsNeverShown(*window.tables, *control))
        return NotShownSection(window, *control);
    return ControlSection(window, *control, topic.group);
}

// F1 on a field without a topic of its own opens its window's topic: that page describes the field too.
std::vector<Section> FieldsWithoutTopics(const HelpWindow& window, const TopicParts& topic)
{
    std::vector<Section> sections;
    for (const ControlRow& row : window.tables->controls) {
        const int ownTopic = MakeTextId(topic.group, topic.form, row.id);
        if (row.id > 0 && IsField(row) && row.kind != ControlKind::Grid && !HasHelpTopic(ownTopic) &&
            !ControlLabel(*window.tables, row).empty() && !IsNeverShown(*window.tables, row))
            sections.push_back(ControlSection(window, row, topic.group));
    }
    return sections;
}

// ---- The page's title ---------------------------------------------------------------------------------

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Headings that differ only in one numbering word name a series, which is called by the rest:
// "Decode Code / 1" ... "Decode Code / 16" -> "Decode Code", "Selectable Tone A / Decode" and
// "Selectable Tone B / Decode" -> "Selectable Tone / Decode". None for any other headings.
std::optional<std::string> SeriesName(const std::vector<std::string>& headings)
{
    std::vector<std::vector<std::string>> split;
    for (const std::string& heading : headings)
        split.push_back(Words(heading));
    const std::size_t count = split.front().size();
    if (std::any_of(split.begin(), split.end(), [&](const auto& words) { return words.size() != count; }))
        return std::nullopt;
    std::optional<std::size_t> numbered;
    for (std::size_t i = 0; i < count; ++i) {
        if (std::all_of(split.begin(), split.end(),
                        [&](const auto& words) { return words[i] == split[0][i]; }))
            continue;
        if (numbered || !std::all_of(split.begin(), split.end(),
                                     [&](const auto& words) { return IsIndexWord(words[i]); }))
            return std::nullopt;
        numbered = i;
    }
    if (!numbered)
        return std::nullopt;
    std::vector<std::string> rest = split.front();
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(*numbered));
    // A separator left at an end or beside another one separates nothing.
    std::string name;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const bool dangling = rest[i] == "/" && (name.empty() || i + 1 == rest.size() || rest[i + 1] == "/");
        if (!dangling)
            name += (name.empty() ? "" : " ") + rest[i];
    }
    if (name.empty())
        return std::nullopt;
    return name;
}

// Fields of a table's rows and columns ("DTMF Code 1 / Code", "DTMF Code 1 / TAG", "DTMF Code 2 / Code")
// are called by their rows: by the rows' one name or by the name of their series ("DTMF Code").
std::optional<std::string> TableName(const std::vector<std::string>& headings)
{
    const std::string separator = Html(" / ");
    std::vector<std::string> rows;
    for (const std::string& heading : headings) {
        const std::size_t column = heading.rfind(separator);
        if (column == std::string::npos)
            return std::nullopt;
        if (std::string row = heading.substr(0, column);
            std::find(rows.begin(), rows.end(), row) == rows.end())
            rows.push_back(std::move(row));
    }
    return rows.size() == 1 ? std::optional(rows.front()) : SeriesName(rows);
}

// A page says in its title what it describes. Where it describes fields outside the windows whose own
// topics it holds (a grid column, its value popup, the button on another window that opens its editor),
// it is titled by those fields: by their one name, by the name of their series, else by the first. A page
// that holds a window's own topic and describes nothing outside the window is titled by the window.
std::string PageTitle(const std::vector<Section>& sections)
{
    std::set<int> windows;
    for (const Section& section : sections)
        if (section.describes == Describes::Window)
            windows.insert(section.form);
    std::vector<std::string> fields;
    for (const Section& section : sections)
        if (section.describes == Describes::Field && windows.count(section.form) == 0 &&
            std::find(fields.begin(), fields.end(), section.heading) == fields.end())
            fields.push_back(section.heading);
    if (fields.size() == 1)
        return fields.front();
    if (!fields.empty())
        return SeriesName(fields).value_or(TableName(fields).value_or(fields.front()));
    for (const Section& section : sections)
        if (section.describes == Describes::Window)
            return section.heading;
    return sections.front().heading;
}

// "rd482\Signal\ST\DECODETONE.htm" -> "DECODETONE".
std::string FileTitle(std::string_view topicPath)
{
    std::string_view name = topicPath.substr(topicPath.find_last_of('\\') + 1);
    return std::string(name.substr(0, name.rfind('.')));
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A window that names nothing of its own (a value popup, a tab of fields without labels) is described by
// the sections of its own controls on the page: its topics open the page at the first of them.
void JoinSilentWindows(const std::vector<Section>& sections, std::vector<std::set<int>>& topics)
{
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (!sections[i].ListsNothing())
            continue;
        const auto own = std::find_if(sections.begin(), sections.end(), [&](const Section& other) {
            return !other.ListsNothing() && other.form == sections[i].form &&
                   other.group == sections[i].group;
        });
        if (own == sections.end())
            continue;
        topics[static_cast<std::size_t>(own - sections.begin())].merge(topics[i]);
        topics[i].clear();
    }
}

// A page states what its windows show: a setting the window never shows is named only on a page that
// names nothing else, which says so.
void DropSettingsNotShown(std::vector<Section>& sections, std::vector<std::set<int>>& topics)
{
    if (std::all_of(sections.begin(), sections.end(),
                    [](const Section& section) { return section.notShown; }))
        return;
    for (std::size_t i = sections.size(); i-- > 0;)
        if (sections[i].notShown) {
            sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(i));
            topics.erase(topics.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

// A section of a page with the topics that give it.
struct PageSection {
    Section section;
    std::set<int> topics;
};

// Two sections of a page are one when they say the same under one name, or when they are a setting's
// field and the button on its line that edits it (Marketing's Custom Type Code).
bool AreOneSection(const Section& shown, const Section& other)
{
    if (shown.heading != other.heading)
        return false;
    const bool sameText = shown.rows == other.rows && shown.listed == other.listed;
    const bool fieldAndButton = shown.form == other.form && shown.button.empty() != other.button.empty();
    return sameText || fieldAndButton;
}

// The rows of a section joined to another's: each row once, in the order they come.
void MergeRows(SectionRows& rows, const SectionRows& more)
{
    for (const SectionRow& row : more)
        if (std::find(rows.begin(), rows.end(), row) == rows.end())
            rows.push_back(row);
}

// A hand-written page with the sections of a composed one after its own text.
std::string WithSectionsOf(const std::string& handWritten, const std::string& composed)
{
    const std::string bodyEnd = "</body>";
    const std::size_t sections = composed.find("<h2>");
    const std::size_t end = handWritten.rfind(bodyEnd);
    if (sections == std::string::npos || end == std::string::npos)
        return handWritten;
    const std::string added = composed.substr(sections, composed.rfind(bodyEnd) - sections);
    return handWritten.substr(0, end) + added + handWritten.substr(end);
}

} // namespace

// A pane of the registry is called by its name in words, as the main window's pane is; "" for any other
// (the help row a System editor shows beside its grids).
std::string PaneName(const std::vector<RegisteredWindow>& registry, int form)
{
    const auto pane = std::find_if(registry.begin(), registry.end(), [&](const RegisteredWindow& window) {
        return window.tables->formId == form;
    });
    return pane != registry.end() ? SplitWords((*pane).tables->name) : "";
}

HelpWindowIndex CollectHelpWindows(const std::uint8_t* image)
{
    static const std::set<int> none;
    const std::map<int, std::set<int>> topicControls = TopicControlsByForm();
    const std::vector<RegisteredWindow> registry = PageRegistry();
    std::map<int, ShownWindow> shown;
    std::map<int, std::map<int, std::vector<std::string>>> comboChoices; // by form, of every shown window
    // Page form -> its dialog's caption and its tabs.
    std::map<int, std::pair<std::string, std::vector<std::string>>> tabPages;
    for (const RegisteredWindow& window : registry) {
        if (image == nullptr || window.openToShow == nullptr)
            continue;
        const auto controls = topicControls.find(window.tables->formId);
        ShownWindow read = ReadShownWindow(window.openToShow, image,
                                           controls != topicControls.end() ? controls->second : none);
        for (const auto& [form, tab] : read.tabs)
            tabPages[form] = {read.caption, tab};
        for (auto& [form, combos] : read.comboChoices)
            comboChoices.emplace(form, std::move(combos));
        shown[window.tables->formId] = std::move(read);
    }
    HelpWindowIndex windows;
    for (const RegisteredWindow& window : registry) {
        const int form = window.tables->formId;
        HelpWindow help{window.tables, SplitWords(window.tables->name), {}};
        if (const auto combos = comboChoices.find(form); combos != comboChoices.end())
            help.comboChoices = combos->second;
        if (const auto read = shown.find(form); read != shown.end() && !read->second.caption.empty()) {
            help.title = read->second.caption;
            help.gridColumnTitles = WithoutWindowTitle(read->second.gridColumnTitles, help.title);
            help.tabs = read->second.tabTexts;
            for (int pane : read->second.paneForms)
                if (std::string name = PaneName(registry, pane); !name.empty())
                    help.panes.push_back(std::move(name));
            help.gridColumns = read->second.gridColumns;
        } else if (const auto page = tabPages.find(form); page != tabPages.end()) {
            const auto& [caption, tabs] = page->second;
            help.title = caption;
            for (const std::string& tab : tabs)
                help.part += (help.part.empty() ? "" : ", ") + tab;
            help.partKind = tabs.size() == 1 ? "Tab" : "Tabs";
        }
        windows.emplace(form, std::move(help));
    }
    if (image != nullptr) {
        RadioImage copy;
        std::copy_n(image, copy.size(), copy.begin());
        AddPanes(windows, copy.data(), topicControls);
        AddAlignmentWindows(windows, copy.data());
    }
    TakeUnansweredModalRuns(); // messages a window shows while it opens are no concern of the help
    return windows;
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

std::string WithSignalingMenuConditions(std::string html)
{
    const std::size_t mark = html.find(kSignalingConditionsMark);
    if (mark == std::string::npos)
        return html;
    constexpr MenuPlace kSignalingPlaces[] = {MenuPlace::Dtmf, MenuPlace::TwoTone, MenuPlace::FiveTone,
                                              MenuPlace::Mdc1200, MenuPlace::Signaling};
    std::string items;
    for (const MenuCommand& command : PageMenuCommands())
        if (std::ranges::find(kSignalingPlaces, command.entry.place) != std::end(kSignalingPlaces) &&
            command.entry.when != MenuCondition::Always)
            items += "<li><b>" + Html(WithoutMnemonic(command.entry.text)) +
                     "</b>: " + Html(MenuConditionWords(command.entry.when)) + "</li>";
    const std::string list =
        items.empty() ? ""
                      : "<p>Some of its items are there only where they apply:</p>\n<ul>" + items + "</ul>";
    return html.replace(mark, kSignalingConditionsMark.size(), list);
}

namespace {

// A hand-written page in the folder with the Signaling menu's conditions in place of its mark; false when
// it cannot be written.
bool FillSignalingMenuConditions(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    const std::string html = text.str();
    if (html.find(kSignalingConditionsMark) == std::string::npos)
        return true;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << WithSignalingMenuConditions(html);
    return static_cast<bool>(out.flush());
}

} // namespace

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

std::string HelpPagePath(std::string_view topicPath)
{
    std::string path(topicPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::optional<std::string> ComposeHelpPage(std::string_view topicPath, std::span<const int> topicIds,
                                           const HelpWindowIndex& windows)
{
    std::vector<Section> sections;
    std::vector<std::set<int>> sectionTopics; // the topics each section was made for
    for (int topicId : topicIds) {
        const TopicParts topic = SplitTopicId(topicId);
        const auto [first, last] = windows.equal_range(topic.form);
        for (auto it = first; it != last; ++it)
            if (std::optional<Section> section = TopicSection(it->second, topic)) {
                section->group = topic.group;
                sections.push_back(std::move(*section));
                sectionTopics.push_back({topicId});
                if (topic.control != 0)
                    continue;
                for (Section& field : FieldsWithoutTopics(CaptionedFor(it->second, topic.group), topic)) {
                    field.group = topic.group;
                    sections.push_back(std::move(field));
                    sectionTopics.push_back({}); // help reaches it by its window's topic
                }
            }
    }
    JoinSilentWindows(sections, sectionTopics);
    DropSettingsNotShown(sections, sectionTopics);
    if (sections.empty())
        return std::nullopt;
    const std::string heading = PageTitle(sections);
    const std::string title = heading.empty() ? Html(FileTitle(topicPath)) : heading;
    // Each section once (ids of one field often give the same one), headed by the anchors of every topic
    // that gives it, so help for a topic opens the page at its field.
    std::vector<PageSection> shown;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        Section& section = sections[i];
        if (sectionTopics[i].empty() && section.ListsNothing())
            continue;
        if (section.describes == Describes::Unnamed)
            section.heading = title;
        auto same = std::find_if(shown.begin(), shown.end(), [&](const PageSection& entry) {
            return AreOneSection(entry.section, section);
        });
        if (same == shown.end())
            same = shown.insert(shown.end(), {std::move(section), {}});
        else
            MergeRows(same->section.rows, section.rows);
        same->topics.insert(sectionTopics[i].begin(), sectionTopics[i].end());
    }
    std::string body;
    for (const PageSection& entry : shown) {
        body += "<h2>";
        for (int topicId : entry.topics)
            body += "<a name=\"" + HelpTopicAnchor(topicId) + "\"></a>";
        body += entry.section.heading + "</h2>\n" + SectionBody(entry.section);
    }
    // No link: the viewer's own Contents button leads back, and a page refers to nothing outside itself.
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head>\n<body>\n<h1>" + title + "</h1>\n" + body + "</body></html>\n";
}

HelpFolderReport WriteHelpFolder(const std::filesystem::path& folder, const HelpWindowIndex& windows,
                                 const std::set<std::string>& handWritten)
{
    std::map<std::string, std::vector<int>> idsByPath;
    for (const HelpTopicRow& row : HelpTopicRows())
        idsByPath[std::string(row.path)].push_back(row.topicId);

    HelpFolderReport report;
    for (const std::string& control : ControlsWithoutGates(windows))
        report.errors.push_back(control +
                                ": a rule decides the control, and its window names no gate for it");
    for (const std::string& column : ColumnsWithoutGates(windows))
        report.errors.push_back(column + ": a rule decides the column, and its grid names no gate for it");
    std::unordered_map<std::string, std::string> byLowerPath;
    for (const std::string& page : handWritten) {
        byLowerPath.emplace(Lower(page), page);
        if (!FillSignalingMenuConditions(folder / page))
            report.errors.push_back((folder / page).string() + ": cannot be written");
    }
    for (const auto& [topicPath, ids] : idsByPath) {
        const std::string pagePath = HelpPagePath(topicPath);
        if (!SafeHelpRelativePath(pagePath) || *SafeHelpRelativePath(pagePath) != pagePath) {
            report.errors.push_back(topicPath + ": the path leaves the help folder");
            continue;
        }
        const bool handWrittenPage = handWritten.count(pagePath) != 0;
        if (const auto [other, added] = byLowerPath.emplace(Lower(pagePath), pagePath);
            !added && !handWrittenPage) {
            report.errors.push_back(topicPath + ": differs only in case from " + other->second);
            continue;
        }
        // The tables describe a window as it is built; a hand-written page says what they cannot, and the
        // sections they give follow its text.
        const std::optional<std::string> html = ComposeHelpPage(topicPath, ids, windows);
        if (!html) {
            if (!handWrittenPage)
                report.errors.push_back(topicPath + ": no window or hand-written page describes it");
            continue;
        }
        const std::filesystem::path file = folder / pagePath;
        std::string page = *html;
        if (handWrittenPage) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            page = WithSectionsOf(text.str(), *html);
        }
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << page;
        if (!out.flush()) {
            report.errors.push_back(file.string() + ": cannot be written");
            continue;
        }
        ++report.pagesWritten;
    }
    return report;
}
