// A document made from each model's default file with File > New, and every window the File, Common,
// Signaling and Channel menus open on it, opened from its menu item as a person opens it, in each service
// mode and setup type: each combo box shown shows one of its choices (unless a restriction blanks it), each
// number shown in an enabled field lies in the field's range, a field a rule disables has the rule's gate
// for its help, and OK without a change leaves every byte of the document.

#include "ShellFixture.h"

#include "app/ui/NewFileDlg.h"
#include "app/ui/PageDispatch.h"
#include "app/ui/PageTable.h"
#include "channel/SetupType.h"
#include "core/ProgramGlobals.h"
#include "frame/CommandIds.h"
#include "frame/ui/MenuBuilder.h"
#include "image/BandCodes.h"
#include "image/ModelIdentification.h"
#include "image/Restriction.h"
#include "platform/ui/HEditBase.h"
#include "platform/ui/TableDialog.h"
#include "settings/hardware/FrontPanelSettings.h"
#include "settings/operation/EmergencySettings.h"
#include "settings/operation/MiscSettings.h"
#include "share/DtmfCode.h"
#include "share/ProfileStore.h"
#include "share/TextIds.h"
#include "share/ui/GridController.h"
#include "signal/mdc1200/Mdc1200BasicSettings.h"
#include "signal/mdc1200/Mdc1200CommonSettings.h"
#include "support/BlankImage.h"
#include "support/GridSweep.h"
#include "support/HelpStatements.h"
#include "support/SettingPositions.h"
#include "support/TabPages.h"
#include "zone/ZoneInfo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// What a person meets in a window that a factory-fresh radio should not show them.
struct Slip {
    std::string where;
    std::string what;
};

// The text of the label on the control's line, to name the control in a report.
std::string LabelOf(int form, int controlId)
{
    for (const RegisteredWindow& window : PageRegistry()) {
        if (window.tables->formId != form)
            continue;
        for (const ControlRow& row : window.tables->controls)
            if (row.id == controlId)
                for (const ControlRow& label : window.tables->controls)
                    if (label.kind == ControlKind::Label && label.group == row.group &&
                        label.line == row.line)
                        return label.text;
    }
    return {};
}

bool IsHexMode(int mode)
{
    return mode == kEditModeHex || mode == kEditModeMdc1200Id;
}

bool IsNumberMode(int mode)
{
    return mode == kEditModeDecimal || mode == kEditModeDouble || mode == kEditModeFrequency ||
           IsHexMode(mode);
}

// The number the field shows (its padding aside), when it shows one in its mode.
std::optional<double> NumberShown(const HEditBase& edit)
{
    const std::string text = edit.text().trimmed().toStdString();
    const char* const end = text.data() + text.size();
    double value = 0;
    std::from_chars_result read{};
    if (IsHexMode(edit.descriptor.mode)) {
        long long whole = 0;
        read = std::from_chars(text.data(), end, whole, 16);
        value = static_cast<double>(whole);
    } else {
        read = std::from_chars(text.data(), end, value);
    }
    if (text.empty() || read.ec != std::errc() || read.ptr != end)
        return std::nullopt;
    return value;
}

bool HasRange(const EditFieldDescriptor& row)
{
    return row.minValue != 0 || row.maxValue != 0;
}

// Number fields whose window keeps 0 beside their range as "not used": the 2-Tone Setting page's user tones,
// where a tone not used shows 0.0.
struct NotUsedAtZero {
    int form;
    int first;
    int last;
};
constexpr NotUsedAtZero kNotUsedAtZero[] = {{403, 2303, 2318}};

bool NotUsed(int key, double number)
{
    return number == 0 && std::ranges::any_of(kNotUsedAtZero, [key](const NotUsedAtZero& fields) {
               return key / 10000 == fields.form && key % 10000 >= fields.first && key % 10000 <= fields.last;
           });
}

// Settings whose range holds any value but which offer a neutral or middle one: what a factory-fresh radio
// shows in them (form x 10000 + control).
const std::map<int, std::string> kNeutralShown = {
    {kEmergencyFormId * 10000 + kIdcEmergencyMicLevel, "Normal"},   // not the loudest microphone
    {kEmergencyFormId * 10000 + kIdcEmergencyAf, "Normal"},         // nothing muted in an emergency
    {kMdc1200BasicPage2FormId * 10000 + kIdcMdcB2Duty, "OFF Duty"}, // no duty cycle
    {kMdc1200CommonExpFormId * 10000 + kIdcMdcExpDuty, "OFF Duty"}, // likewise
    {kMiscPage1FormId * 10000 + kIdcAfMinimumVolume, "0"},          // no floor under the volume knob
    {kMiscPage1FormId * 10000 + kIdcBeepLevel, "8"},                // the middle of 0-15
    {kFrontPanelPage1FormId * 10000 + kIdcFpLcdContrast, "8"},      // the middle of 0-15
};

// The controls of the window's pane that a person sees now; `enabledOnly`: only those they reach.
template <typename Widget> std::vector<std::pair<int, Widget*>> Shown(QWidget& window, bool enabledOnly)
{
    std::vector<std::pair<int, Widget*>> found;
    for (Widget* widget : window.findChildren<Widget*>()) {
        ControlPane* pane = nullptr;
        for (QWidget* parent = widget->parentWidget(); parent != nullptr && pane == nullptr;
             parent = parent->parentWidget())
            pane = dynamic_cast<ControlPane*>(parent);
        if (pane == nullptr || !widget->isVisible() || (enabledOnly && !widget->isEnabled()))
            continue;
        const int id = pane->ControlIdOf(widget);
        if (id > 0 && pane->GetWidget(id) == widget)
            found.emplace_back(pane->DialogId() * 10000 + id, widget);
    }
    return found;
}

std::string Named(int key)
{
    const int form = key / 10000;
    const int control = key % 10000;
    return "form " + std::to_string(form) + " control " + std::to_string(control) + " \"" +
           LabelOf(form, control) + "\"";
}

// The text a field shows for erased bytes, where its mode reads them as a value of its own (a DTMF code of
// fifteen "#"); empty where the erased value is judged by the field's range instead.
std::string ErasedText(const EditFieldDescriptor& row)
{
    if (row.mode != kEditModeDtmf)
        return {};
    const std::vector<std::uint8_t> erased(static_cast<std::size_t>(DtmfPackedSize(row.maxLength)), 0xFF);
    return UnpackDtmfCode(erased);
}

// The window's restriction row blanks the control for the radio at the running access level: it shows no
// value, whatever is stored.
bool BlankedByRestriction(int key, const Byte* image)
{
    for (const RegisteredWindow& window : PageRegistry()) {
        if (window.tables->formId != key / 10000 || window.tables->restrictions == nullptr)
            continue;
        for (const RestrictionEntry* row = window.tables->restrictions;
             row->controlId != kRestrictionTableEnd; ++row)
            if (row->controlId == key % 10000 && row->codes != nullptr && row->enforced != 0 &&
                row->codes[GetRadioType(image) * kRestrictionAccessLevels + g_accessLevel] == kRestrictBlank)
                return true;
    }
    return false;
}

// The control's page states what disables it where the window stands: a line of its Disabled row holds.
bool PageStatesDisabling(int key, const QWidget& window, const Byte* image)
{
    const auto* dialog = dynamic_cast<const TableDialog*>(&window);
    const std::string* rows = help_sweep::RowsOfTopic(
        MakeTextId(dialog != nullptr ? dialog->HelpGroup() : 0, key / 10000, key % 10000));
    if (rows == nullptr)
        return false;
    help_sweep::Place place{IdentifyModel(image), image, g_accessLevel};
    place.positionOf =
        help_sweep::SettingPositions(image, &window, dialog != nullptr ? dialog->DialogId() : 0)
            .Preferring(key / 10000);
    const std::vector<std::string> lines = help_sweep::StatedLines(*rows, "Disabled");
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return help_sweep::ConditionHolds(line, place); });
}

// The control's window names what disables it: its restriction row disables it for the radio at the running
// access level or hands it to the window's rule, the window declares the rule's gate, or the control's page
// states the setting that disables it.
bool DisablingNamed(int key, const QWidget& window, const Byte* image)
{
    if (PageStatesDisabling(key, window, image))
        return true;
    for (const RegisteredWindow& window : PageRegistry()) {
        const PageTables& tables = *window.tables;
        if (tables.formId != key / 10000)
            continue;
        if (tables.ruleGates != nullptr)
            for (const RuleGate& gate : tables.ruleGates())
                if (gate.controlId == key % 10000)
                    return true;
        for (const RestrictionEntry* row = tables.restrictions;
             row != nullptr && row->controlId != kRestrictionTableEnd; ++row)
            if (row->controlId == key % 10000 && row->codes != nullptr && row->enforced != 0 &&
                row->codes[GetRadioType(image) * kRestrictionAccessLevels + g_accessLevel] != 0)
                return true;
    }
    return false;
}

// A field shown but disabled on its own (not with its box) by a rule the help cannot name.
void FindUnnamedDisabling(QWidget& window, const Byte* image, const std::string& where,
                          std::vector<Slip>& slips)
{
    const auto check = [&](int key, QWidget* widget) {
        if (!widget->isEnabled() && widget->testAttribute(Qt::WA_ForceDisabled) &&
            !DisablingNamed(key, window, image))
            slips.push_back(
                {where, Named(key) + " is disabled by a rule whose gate its window does not declare"});
    };
    for (const auto& [key, combo] : Shown<QComboBox>(window, false))
        check(key, combo);
    for (const auto& [key, edit] : Shown<HEditBase>(window, false))
        check(key, edit);
    for (const auto& [key, box] : Shown<QCheckBox>(window, false))
        check(key, box);
}

// The controller of a grid, which knows its column rows and each row's lists.
const GridController* ControllerOf(const CVSFlexGrid& grid)
{
    for (QObject* child : grid.children())
        if (const auto* controller = dynamic_cast<const GridController*>(child))
            return controller;
    return nullptr;
}

std::vector<std::string> SplitList(const std::string& list)
{
    std::vector<std::string> texts;
    std::size_t begin = 0;
    for (std::size_t end = list.find('|');; end = list.find('|', begin)) {
        texts.push_back(list.substr(begin, end - begin));
        if (end == std::string::npos)
            return texts;
        begin = end + 1;
    }
}

// The number a typed cell's text starts with (a unit may follow it).
std::optional<double> LeadingNumber(const std::string& text, int mode)
{
    const char* const begin = text.data() + text.find_first_not_of(' ') % (text.size() + 1);
    const char* const end = text.data() + text.size();
    double value = 0;
    std::from_chars_result read{};
    if (IsHexMode(mode)) {
        long long whole = 0;
        read = std::from_chars(begin, end, whole, 16);
        value = static_cast<double>(whole);
    } else {
        read = std::from_chars(begin, end, value);
    }
    if (read.ec != std::errc() || read.ptr == begin)
        return std::nullopt;
    return value;
}

// The range of a typed cell of the row: its own, or the one the choice of another cell of the row gives.
std::optional<std::pair<double, double>> RangeOf(const CVSFlexGrid& grid, const GridController& controller,
                                                 const GridCellEntry& entry, int row)
{
    if (entry.rangesByColumn < 0)
        return entry.minValue != 0 || entry.maxValue != 0
                   ? std::optional(std::pair(entry.minValue, entry.maxValue))
                   : std::nullopt;
    const GridColumn* other = controller.Column(entry.rangesByColumn);
    const std::string chosen = grid.TextMatrix(row, entry.rangesByColumn);
    for (const ST_DISPDATA* option = other->options; option->value != kOptionTableEnd; ++option)
        if (option->text == chosen)
            for (const GridEntryRange& range : entry.ranges)
                if (range.choice == option->value)
                    return std::pair(range.minValue, range.maxValue);
    return std::pair(1.0, 0.0); // no range for the shown choice: nothing lies in it
}

// Grid cells whose row's rule shows a text of its own in place of the value while another cell of the row
// holds its neutral choice: the 5-Tone system's format cells stay empty until a code is chosen (the format
// is stored all the same), and a 5-Tone decode's LED colour shows "------" while its LED mode does.
struct ShownByRule {
    int form;
    int column;
    const char* text;
};
constexpr ShownByRule kShownByRule[] = {{625, 1, ""}, {625, 3, ""}, {627, 16, "------"}};

bool IsShownByRule(const grid_sweep::GridKey& grid, int column, const std::string& text)
{
    return std::ranges::any_of(kShownByRule, [&](const ShownByRule& cell) {
        return cell.form == grid.form && cell.column == column && text == cell.text;
    });
}

// Grid columns whose every row shows its neutral choice on a new document, where the column also offers
// choices a factory-fresh radio should not hold (erased bits read as the list's last choice): by the grid's
// form and the column.
struct NeutralColumn {
    int form;
    int column;
    const char* text;
};
constexpr NeutralColumn kNeutralColumns[] = {
    {167, 27, "------"}, // 2-Tone System, Tone Period Time 1st, 2nd and Grp: none set yet
    {167, 28, "------"},  {167, 29, "------"},
    {625, 19, "Disable"}, // 5-Tone System, Auto Reset Time: no automatic reset
    {627, 8, "-----"},    // 5-Tone Decode, Scan: a decode starts no scan ...
    {627, 9, "------"},   // ... Stun: neither stuns nor revives ...
    {627, 20, "----"},    // ... ACC Control 1-4: drives no ACC output
    {627, 21, "----"},    {627, 22, "----"},
    {627, 23, "----"},    {615, 6, "-"}, // MDC1200 Call, Ring Tone: none
};

// The neutral text the column's cells show on a new document, or null where the column has none listed.
const char* NeutralTextOf(const grid_sweep::GridKey& grid, int column)
{
    for (const NeutralColumn& row : kNeutralColumns)
        if (row.form == grid.form && row.column == column)
            return row.text;
    return nullptr;
}

// Why the cell's text is not one its column offers the row, or empty when it is. A cell its row's rules
// lock shows what the rules give it (nothing, or the column's no-value text).
std::string CellSlip(const CVSFlexGrid& grid, const GridController& controller, int row, int column)
{
    if (!controller.IsCellEditable(row, column) ||
        IsShownByRule(grid_sweep::KeyOf(grid), column, grid.TextMatrix(row, column)))
        return {};
    const GridColumn& def = *controller.Column(column);
    const std::string text = grid.TextMatrix(row, column);
    if (const char* neutral = NeutralTextOf(grid_sweep::KeyOf(grid), column);
        neutral != nullptr && text != neutral)
        return std::string("is not the neutral \"") + neutral + "\"";
    if (def.kind == kGridCellList || (def.kind == kGridCellPlain && def.options != nullptr)) {
        const std::string list = controller.CellList(row, column);
        const std::vector<std::string> choices = SplitList(list);
        return list.empty() || std::ranges::find(choices, text) != choices.end()
                   ? std::string()
                   : "is not among \"" + list + "\"";
    }
    if (def.kind != kGridCellText || def.entry == nullptr)
        return {};
    const GridCellEntry& entry = *def.entry;
    if (entry.noneText != nullptr && text == entry.noneText)
        return {};
    if (entry.choices != nullptr) {
        const std::vector<std::string> choices = entry.choices();
        return std::ranges::find(choices, text) != choices.end() ? std::string() : "is none of its choices";
    }
    const std::optional<std::pair<double, double>> range = RangeOf(grid, controller, entry, row);
    if (!range)
        return {};
    const std::optional<double> number = LeadingNumber(text, entry.mode);
    return number && *number >= range->first - 1e-9 && *number <= range->second + 1e-9
               ? std::string()
               : "lies outside " + std::to_string(range->first) + "-" + std::to_string(range->second);
}

// Every column of the window's shown grids with a data cell that shows a value its column does not offer
// for its row: the first such cell, and how many rows have one.
void FindGridSlips(QWidget& window, const std::string& where, std::vector<Slip>& slips)
{
    for (CVSFlexGrid* grid : grid_sweep::ShownGrids(window)) {
        const GridController* controller = ControllerOf(*grid);
        if (controller == nullptr)
            continue;
        for (int column = 0; column < grid->Cols(); ++column) {
            if (controller->Column(column) == nullptr || grid->ColHidden(column) ||
                grid->ColWidth(column) == 0)
                continue;
            std::string first;
            int rows = 0;
            for (int row = controller->FirstDataRow(); row < grid->Rows(); ++row)
                if (const std::string slip = controller->IsDataRow(row)
                                                 ? CellSlip(*grid, *controller, row, column)
                                                 : std::string();
                    !slip.empty() && rows++ == 0)
                    first = "cell " + grid_sweep::Describe(grid_sweep::Cell{row, column}) + " \"" +
                            grid->TextMatrix(row, column) + "\" " + slip;
            if (rows > 0)
                slips.push_back({where, grid_sweep::Describe(grid_sweep::KeyOf(*grid)) + " " + first + " (" +
                                            std::to_string(rows) + " rows)"});
        }
    }
}

// The value a combo its window's rule disables holds for when the person turns the rule's switch on: the
// stored value of its binding has a row among the combo's choices (true where it has no plain binding).
bool HoldsAChoice(int key, const Byte* image)
{
    for (const RegisteredWindow& window : PageRegistry()) {
        if (window.tables->formId != key / 10000)
            continue;
        for (const ControlBinding& row : window.tables->bindings) {
            if (row.controlId != key % 10000 || row.options == nullptr || row.override != nullptr ||
                (row.get == nullptr && row.getIndexed == nullptr))
                continue;
            const int value = row.get != nullptr ? row.get(image) : row.getIndexed(image, row.index);
            for (const ST_DISPDATA* option = row.options; option->value != kOptionTableEnd; ++option)
                if (option->value == value && !option->text.empty())
                    return true;
            return false;
        }
    }
    return true;
}

// What the window shows now that it should not. A combo disabled by its window's rule (a switch that is
// off) is looked at too: the person meets its stored value once they turn the switch on.
void FindSlips(QWidget& window, const Byte* image, const std::string& where, std::vector<Slip>& slips)
{
    for (const auto& [key, combo] : Shown<QComboBox>(window, false)) {
        if (!combo->isEnabled()) {
            if (!BlankedByRestriction(key, image) && !HoldsAChoice(key, image))
                slips.push_back({where, Named(key) + " (disabled) holds a value it does not offer"});
            continue;
        }
        const int shown = combo->currentIndex();
        if (shown < 0 || combo->itemText(shown) != combo->currentText() || combo->currentText().isEmpty())
            slips.push_back({where, Named(key) + " shows \"" + combo->currentText().toStdString() + "\""});
    }
    for (const auto& [key, edit] : Shown<HEditBase>(window, false))
        if (const std::string erased = ErasedText(edit->descriptor);
            !erased.empty() && edit->Text() == erased)
            slips.push_back({where, Named(key) + " shows the erased \"" + erased + "\""});
    for (const auto& [key, combo] : Shown<QComboBox>(window, true))
        if (const auto neutral = kNeutralShown.find(key);
            neutral != kNeutralShown.end() && combo->currentText().toStdString() != neutral->second)
            slips.push_back({where, Named(key) + " shows \"" + combo->currentText().toStdString() +
                                        "\", not \"" + neutral->second + "\""});
    for (const auto& [key, edit] : Shown<HEditBase>(window, true))
        if (const auto neutral = kNeutralShown.find(key);
            neutral != kNeutralShown.end() && edit->Text() != neutral->second)
            slips.push_back(
                {where, Named(key) + " shows \"" + edit->Text() + "\", not \"" + neutral->second + "\""});
    for (const auto& [key, edit] : Shown<HEditBase>(window, true)) {
        const EditFieldDescriptor& row = edit->descriptor;
        if (edit->isReadOnly() || !HasRange(row) || !IsNumberMode(row.mode))
            continue;
        const std::optional<double> number = NumberShown(*edit);
        if (number && NotUsed(key, *number))
            continue;
        if (!number || *number < row.minValue - 1e-9 || *number > row.maxValue + 1e-9)
            slips.push_back({where, Named(key) + " shows \"" + edit->Text() + "\", outside " +
                                        std::to_string(row.minValue) + "-" + std::to_string(row.maxValue)});
    }
    FindGridSlips(window, where, slips);
    FindUnnamedDisabling(window, image, where, slips);
}

// The items of the menu and its submenus, each opened as it is when the person opens it.
void CollectItems(QMenu& menu, std::vector<QAction*>& items)
{
    emit menu.aboutToShow();
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu())
            CollectItems(*submenu, items);
        else if (action->isVisible() && action->isEnabled() && action->data().isValid())
            items.push_back(action);
    }
}

// The menu places of the File, Common, Signaling and Channel menus.
bool Swept(MenuPlace place)
{
    return place != MenuPlace::None && place != MenuPlace::View;
}

// The windows the swept menus offer whatever the radio and the access level: the page each unconditional
// item opens for the image (the LTR submenu itself is there only for an LTR radio).
std::set<std::string> AlwaysOffered(const Byte* image)
{
    std::set<std::string> windows;
    for (const PageDescriptor& page : PageTable()) {
        const auto item = std::ranges::find_if(PageTable(), [&page](const PageDescriptor& row) {
            return row.commandId == page.commandId && row.menu.place != MenuPlace::None;
        });
        if (Swept(item->menu.place) && item->menu.place != MenuPlace::Ltr &&
            item->menu.when == MenuCondition::Always && OpensNow(page, image))
            windows.insert(page.tables().name);
    }
    return windows;
}

// How RD482 was started, and the setup type chosen for Scan and MDC1200 alike.
struct Session {
    const char* serviceSwitch;
    const char* accessCode;
    int setupType;
    const char* name;
};

void PrintTo(const Session& session, std::ostream* out)
{
    *out << session.name;
}

class DefaultFileWindowsTest : public ShellTest, public testing::WithParamInterface<Session> {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(StartIn(GetParam().serviceSwitch, GetParam().accessCode));
        WriteProfileInt("SetupType", "Scan", GetParam().setupType);
        WriteProfileInt("SetupType", "MDC1200", GetParam().setupType);
    }
    void TearDown() override
    {
        Answer(kMsgSaveChangesTo, kIdNo);
        ShellTest::TearDown();
    }

    // File > New with the model's band, product type, display and keypad chosen in its dialog.
    bool NewDocument(const ModelIdentificationRow& model)
    {
        const ModelIdentity& identity = model.identity;
        bool chosen = false;
        const ScopedModalResponder responder(
            ModalKind::Dialog, CFileNewDlg::kDialogId, [&](const ModalRequest& request) {
                ControlPane& controls = *request.controls;
                const auto choose = [&controls](int control, const ST_DISPDATA* table, int value) {
                    // A value may have a row for each product: the one the box offers now.
                    auto* box = static_cast<QComboBox*>(controls.GetWidget(control));
                    for (const ST_DISPDATA* row = table; row->value != kOptionTableEnd; ++row)
                        if (const int position = box->findText(QString::fromUtf8(row->text));
                            row->value == value && position >= 0) {
                            box->setCurrentIndex(position);
                            emit box->activated(position);
                            return;
                        }
                };
                for (const ST_DISPDATA* row = NewFileBandOptions(); row->value != kOptionTableEnd; ++row) {
                    const NewFileBandCode& band = FindNewFileBandCode(row->value);
                    if (band.bandType == identity.bandType && band.frequencyType == identity.frequencyType)
                        choose(kIdcNewFileBand, NewFileBandOptions(), row->value);
                }
                choose(kIdcNewFileProductType, NewFileProductTypeOptions, identity.productType);
                choose(kIdcNewFileLcdType, NewFileLcdTypeOptions, identity.displayType);
                choose(kIdcNewFileKeyType, NewFileKeyTypeOptions, identity.keypadType);
                chosen = true;
                return int(kIdOk);
            });
        Answer(kMsgSaveChanges, kIdNo);
        Frame().OnCommand(kCmdFileNew);
        return chosen && IdentifyModel(Document().Image()) == model.code;
    }

    // Every window of the menus opened from its item, looked at on each tab, and ended with OK.
    void VisitMenuWindows(const std::string& file, std::vector<Slip>& slips)
    {
        std::set<std::string> visited;
        for (int position : {kMenuPosFile, kMenuPosCommon, kMenuPosSignaling, kMenuPosChannel}) {
            std::vector<QAction*> items;
            CollectItems(*MainMenuAt(Frame().menuBar(), position), items);
            for (QAction* item : items) {
                const int command = item->data().toInt();
                const PageDescriptor* page = FindPageFor(command, Document().Image());
                if (page == nullptr)
                    continue;
                const std::string where = file + " " + page->tables().name;
                visited.insert(page->tables().name);
                const RadioImage before = *Document().m_pImage;
                bool opened = false;
                const int dialogId = page->factory(Document().Image(), nullptr)->DialogId();
                const ScopedModalResponder responder(
                    ModalKind::Dialog, dialogId, [&](const ModalRequest& request) {
                        if (std::exchange(opened, true))
                            return int(kIdCancel);
                        auto& dialog = static_cast<TableDialog&>(*request.controls->window());
                        EXPECT_TRUE(ShowActive(dialog)) << where;
                        ForEachTab(dialog, [&] { FindSlips(dialog, Document().Image(), where, slips); });
                        // A window that replaces the document (File Convert) is only looked at.
                        const int button = page->protocol == PageProtocol::B ? kIdCancel : kIdOk;
                        dialog.PressButton(button);
                        return button;
                    });
                item->trigger();
                QApplication::processEvents();
                EXPECT_TRUE(opened) << where << ": its menu item opened no window";
                const std::vector<int> changed = ChangedOffsets(before, *Document().m_pImage);
                if (!changed.empty())
                    slips.push_back({where, "OK without a change wrote " + std::to_string(changed.size()) +
                                                " bytes, the first at " + std::to_string(changed.front())});
                *Document().m_pImage = before;
            }
        }
        for (const std::string& window : AlwaysOffered(Document().Image()))
            EXPECT_TRUE(visited.contains(window)) << file << ": the menus offered no " << window;
    }
};

TEST_P(DefaultFileWindowsTest, EveryWindowShowsAFactoryValueInEveryFieldAndOkKeepsTheDocument)
{
    std::vector<Slip> slips;
    for (const ModelIdentificationRow& model : ModelIdentificationTable()) {
        const std::string file = GetTemplateFileName(model.code, false);
        if (file.empty())
            continue;
        ASSERT_TRUE(NewDocument(model)) << "File > New made no document of " << file;
        for (int group = 0; group < kGroupCount; ++group)
            if (IsGroupAnnounceOn(Document().Image(), group))
                slips.push_back(
                    {file, "the zone pane ticks \"Announce\" for group " + std::to_string(group + 1)});
        VisitMenuWindows(file, slips);
    }
    for (const Slip& slip : slips)
        ADD_FAILURE() << slip.where << ": " << slip.what;
}

INSTANTIATE_TEST_SUITE_P(Sessions, DefaultFileWindowsTest,
                         testing::Values(Session{"", "", kSetupTypeBasic, "NormalBasic"},
                                         Session{"", "", kSetupTypeExpert, "NormalExpert"},
                                         Session{"-eng", "tomika-ru", kSetupTypeBasic, "EngineerBasic"},
                                         Session{"-kaiha", "Morvelintra Gaspek", kSetupTypeExpert,
                                                 "ManufactureExpert"}),
                         [](const testing::TestParamInfo<Session>& info) { return info.param.name; });

} // namespace
