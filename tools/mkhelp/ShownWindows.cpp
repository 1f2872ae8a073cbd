#include "tools/mkhelp/ShownWindows.h"

#include "alignment/ui/AlignmentWindows.h"
#include "app/ui/PageTable.h"
#include "app/ui/PaneSetTable.h"
#include "frame/ui/SettingsTabDlg.h"
#include "help/HelpTopicRows.h"
#include "image/RadioImage.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/HEditBase.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "share/TextIds.h"
#include "share/ui/GridController.h"
#include "share/ui/HPainBaseDlg.h"
#include "share/ui/QuietPaneHost.h"
#include "tools/mkhelp/HelpContexts.h"

#include <QComboBox>
#include <QTabBar>

#include <algorithm>
#include <cctype>
#include <deque>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

// The code's names spell an abbreviation as a word ("LtrSystemInfo"); the windows write it in capitals.
constexpr std::string_view kAbbreviations[] = {"Ani", "Ch", "Dtmf", "Ltr", "Mdc"};

std::string InCapitalsIfAbbreviation(std::string word)
{
    if (std::find(std::begin(kAbbreviations), std::end(kAbbreviations), word) != std::end(kAbbreviations))
        std::transform(word.begin(), word.end(), word.begin(),
                       [](unsigned char c) { return std::toupper(c); });
    return word;
}

std::string SplitWords(std::string_view name)
{
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        const auto before = i > 0 ? static_cast<unsigned char>(name[i - 1]) : ' ';
        const bool startsWord =
            (std::isupper(c) && std::islower(before)) || (std::isdigit(c) && std::isalpha(before));
        if (startsWord)
            words.emplace_back();
        words.back() += name[i];
    }
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + InCapitalsIfAbbreviation(word);
    return text;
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

} // namespace

std::map<int, const CVSFlexGrid*> TopicGrids(const QWidget& window, const std::set<int>& topicControls)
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

namespace {

std::map<int, std::vector<std::string>> GridColumnTitlesOf(const QWidget& window,
                                                           const std::set<int>& topicControls)
{
    std::map<int, std::vector<std::string>> titles;
    for (const auto& [controlId, grid] : TopicGrids(window, topicControls))
        titles[controlId] = ColumnTitles(*grid);
    return titles;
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
                 ReadGridColumns(*window, topicControls),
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
    QuietPaneHost host(kHelpPaneGroup); // the panes are built on their own, not by the main window
    std::set<int> seen;
    for (const PaneSetRow& row : PaneSetTable())
        for (const PaneSlot& slot : row.panes) {
            if (slot.factory == nullptr || !seen.insert(slot.templateId).second)
                continue;
            std::unique_ptr<HPainBaseDlg> pane = slot.factory(PaneContext{image, host, kHelpPaneGroup});
            pane->Create(slot.templateId, nullptr);
            const std::string caption = pane->windowTitle().toStdString();
            const auto controls = topicControls.find(slot.templateId);
            if (const auto [first, last] = windows.equal_range(slot.templateId); first != last) {
                for (auto it = first; it != last; ++it) {
                    CaptionPane(it->second, caption);
                    it->second.gridColumns =
                        ReadGridColumns(*pane, controls != topicControls.end() ? controls->second : none);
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
                ReadGridColumns(*pane, controls != topicControls.end() ? controls->second : none);
            CaptionPane(help, caption);
            windows.emplace(slot.templateId, std::move(help));
        }
}

// An alignment window as built, under the form its help goes by.
void AddAlignmentWindow(HelpWindowIndex& windows, const PageTables& tables, const TableDialog& window)
{
    const std::string caption = window.windowTitle().toStdString();
    HelpWindow help{&tables, caption.empty() ? SplitWords(tables.name) : caption, {}};
    // The combos a window fills as it is built (the menu's units).
    for (auto& [form, combos] : ComboChoicesOf(window))
        help.comboChoices.merge(combos);
    // HEditBase declares no meta-object of its own: a spin box's line edit would pass a qobject_cast.
    for (const QLineEdit* line : window.findChildren<QLineEdit*>())
        if (const auto* edit = dynamic_cast<const HEditBase*>(line); edit && edit->descriptor.controlId != 0)
            help.builtEdits.push_back(edit->descriptor);
    windows.emplace(window.HelpForm(), std::move(help));
}

// The alignment run's windows, by the caption each shows once built, a squelch step once for each level
// it measures: a page talks to the radio once it runs, so none is opened.
void AddAlignmentWindows(HelpWindowIndex& windows, std::uint8_t* image)
{
    const std::vector<AlignmentWindow> built = AlignmentWindows();
    const std::vector<RegisteredWindow> registry = AlignmentRegistry();
    for (std::size_t index = 0; index < built.size() && index < registry.size(); ++index) {
        if (built[index].eachLevel.empty())
            AddAlignmentWindow(windows, *registry[index].tables, *built[index].build(image));
        for (const auto& level : built[index].eachLevel)
            AddAlignmentWindow(windows, *registry[index].tables, *level(image));
    }
}

// A pane of the registry is called by its name in words, as the main window's pane is; "" for any other
// (the help row a System editor shows beside its grids).
std::string PaneName(const std::vector<RegisteredWindow>& registry, int form)
{
    const auto pane = std::find_if(registry.begin(), registry.end(), [&](const RegisteredWindow& window) {
        return window.tables->formId == form;
    });
    return pane != registry.end() ? SplitWords((*pane).tables->name) : "";
}

} // namespace

// The control ids the topic table names, by form: the grids a built window is searched for.
std::map<int, std::set<int>> TopicControlsByForm()
{
    std::map<int, std::set<int>> controls;
    for (const HelpTopicRow& row : HelpTopicRows())
        controls[TextIdForm(row.topicId)].insert(row.topicId % kTextIdControlLimit);
    return controls;
}

// What the cells of a built window's grids take: the column rows of the controller that runs each grid,
// and the lists its rules give the list columns on the first data row.
std::map<int, HelpGridColumns> ReadGridColumns(const QWidget& window, const std::set<int>& topicControls)
{
    std::map<int, HelpGridColumns> grids;
    for (const auto& [controlId, grid] : TopicGrids(window, topicControls))
        for (const QObject* child : grid->children())
            if (const auto* controller = dynamic_cast<const GridController*>(child)) {
                HelpGridColumns& facts = grids[controlId];
                const std::span<const GridColumn> columns = controller->Columns();
                facts.columns.assign(columns.begin(), columns.end());
                if (const GridColumnRules* rules = controller->ColumnRules())
                    facts.rules = *rules;
                facts.firstRowName = grid->TextMatrix(controller->FirstDataRow(), 0);
                for (int column = 0; column < static_cast<int>(columns.size()); ++column)
                    if (columns[static_cast<std::size_t>(column)].kind == kGridCellList)
                        facts.lists[column] = controller->CellList(controller->FirstDataRow(), column);
            }
    return grids;
}

std::vector<std::pair<int, std::string>> ColumnsOfPart(const HelpWindow& window, const GridHelpPart& part)
{
    std::vector<std::pair<int, std::string>> columns;
    const auto grid = window.gridColumns.find(part.gridId);
    const auto titles = window.gridColumnTitles.find(part.gridId);
    if (grid == window.gridColumns.end() || titles == window.gridColumnTitles.end())
        return columns;
    for (std::size_t column = 0; column < grid->second.columns.size() && column < titles->second.size();
         ++column)
        if (std::string_view(grid->second.columns[column].header1) == part.title)
            columns.emplace_back(static_cast<int>(column), titles->second[column]);
    return columns;
}

// The texts of a drop-down list ("a|b|c"; a leading "|" only lets other texts in).
std::vector<std::string> GridListTexts(const std::string& list)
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

HelpWindowIndex CollectHelpWindows(const std::uint8_t* image, const HelpContextOffers* offers)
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
    for (auto& [form, window] : windows)
        window.offers = offers;
    TakeUnansweredModalRuns(); // messages a window shows while it opens are no concern of the help
    return windows;
}