#include "share/PrintableScreen.h"

#include "image/ModelIdentification.h"
#include "share/HtmlText.h"
#include "share/LanguageText.h"
#include "share/TextNormalizers.h"

#include <optional>

namespace {

std::string g_checkWord = "Enable";
std::string g_uncheckWord = "Disable";

// Where the control walk stands: the open cell and row, the entries written into the row so far, the code
// row they share, the label that opened the row (-1 for none), and whether the row was a full-width one
// (which no later entry may join).
struct ControlWalk {
    explicit ControlWalk(std::string& output) : out(output) {}

    std::string& out;
    std::optional<HtmlTag> row;
    std::optional<HtmlTag> cell;
    int count = 0;
    const std::uint8_t* codes = nullptr;
    int line = -1;
    int rowLabel = -1;
    bool fullRow = false;

    void CloseRow()
    {
        cell.reset();
        row.reset();
        rowLabel = -1;
    }
    void OpenRow()
    {
        row.emplace(out, "tr");
        OpenCell();
    }
    void OpenCell() { cell.emplace(out, "td"); }
    void NextCell()
    {
        cell.reset();
        OpenCell();
    }
};

// What a control prints on its line: a caption of its own (a label, a group box), a check word under the
// check box's own caption, or a value, whose caption is its label's.
enum class PrintRole { Caption, CheckBox, Value };

PrintRole PrintRoleOf(const ControlWindow* control)
{
    if (IsCheckBox(control))
        return PrintRole::CheckBox;
    if (IsEditControl(control) || IsComboBox(control) || IsComboBoxControl(control))
        return PrintRole::Value;
    return PrintRole::Caption;
}

bool IsLabel(DialogWindow& window, int controlId)
{
    const ControlWindow* control = window.GetDlgItem(controlId);
    return control != nullptr && control->GetClassName() == "Static";
}

// The label a value belongs to: the nearest label before it in the table, shown or not; -1 for none.
int LabelOf(DialogWindow& window, const RestrictionEntry* table, const RestrictionEntry* entry)
{
    while (entry != table) {
        --entry;
        if (IsLabel(window, entry->controlId))
            return entry->controlId;
    }
    return -1;
}

} // namespace

void InitCheckWords()
{
    g_checkWord = TranslateFixedText("Enable");
    g_uncheckWord = TranslateFixedText("Disable");
}

const std::string& GetCheckWord(bool checked)
{
    return checked ? g_checkWord : g_uncheckWord;
}

bool IsExtraSectionRow(int controlId)
{
    return controlId == kExtraSectionRowId;
}

std::string PrintableScreen::GetHtml(const Byte* image, bool* /*more*/, bool createWindow)
{
    if (GetHtmlCacheValid())
        return GetHtmlCache();
    if (createWindow)
        CreateWindowForPrint();
    // The valid flag stays as the class left it: a page rendered in several calls builds anew each time.
    GetHtmlCache() = BuildHtml(image);
    return GetHtmlCache();
}

bool& PrintableScreen::CacheValidFlag(bool& flag)
{
    if (g_printCachesInvalid)
        flag = false;
    return flag;
}

std::string PrintableScreen::BuildHtml(const Byte* image)
{
    return controlTable != nullptr ? RenderControls(image, 2, nullptr) : RenderDefaultBody();
}

std::string PrintableScreen::RenderDefaultBody()
{
    const std::string caption = PrintWindow() != nullptr
                                    ? EscapeHtml(PrintCaption())
                                    : "CWnd dynamic cast fail IDD =" + std::to_string(templateId);
    return "<p>" + caption + "</p>" + "<P style= \"font-size:10pt; color:red; \"> !!Not Implemented!! </P>";
}

std::string PrintableScreen::RenderControls(const Byte* image, int columns, const RestrictionEntry* table)
{
    DialogWindow* window = PrintWindow();
    if (window == nullptr)
        return RenderDefaultBody();
    if (table == nullptr)
        table = controlTable;
    const int radioType = GetRadioType(image);
    std::string out;
    {
        HtmlTag tableTag(out, "table", "width=\"100%\"");
        out += RenderCaptionHeader(image, columns);
        ControlWalk walk(out);
        for (const RestrictionEntry* entry = table;
             entry != nullptr && entry->controlId != kRestrictionTableEnd; ++entry) {
            if (!IsRestrictedControlShown(radioType, *entry, restriction.get()) ||
                IsExcludedFromPrint(entry->controlId))
                continue;
            const int line = PrintLineOf(entry->controlId);
            const ControlWindow* control = window->GetDlgItem(entry->controlId);
            const PrintRole role = PrintRoleOf(control);
            // A value never opens a line of its own: it joins the line its label opened, or opens one
            // under its label's caption.
            const int label = role == PrintRole::Value ? LabelOf(*window, table, entry) : -1;
            const bool joinsLabel = label >= 0 && label == walk.rowLabel && !walk.fullRow;
            if ((entry->codes == walk.codes && line == walk.line && !walk.fullRow) || joinsLabel) {
                ++walk.count;
            } else {
                walk.CloseRow();
                walk.count = 0;
                walk.fullRow = false;
            }
            const std::string text = GetControlText(entry->controlId);
            if (walk.count == 0 && IsFullWidthRow(entry->controlId)) {
                HtmlTag row(out, "tr");
                HtmlTag cell(out, "td", "colspan=\"" + std::to_string(columns) + "\"");
                out += RenderExtraSection(image);
                walk.fullRow = true;
            } else if (walk.count == 0 && role == PrintRole::Caption) {
                walk.OpenRow();
                out += text + ":";
                walk.rowLabel = IsLabel(*window, entry->controlId) ? entry->controlId : -1;
            } else if (walk.count == 0) {
                // A check box is its own caption; a value takes its label's (none: an empty caption).
                walk.OpenRow();
                if (role == PrintRole::CheckBox)
                    out += TextToHtml(control->GetWindowText()) + ":";
                else
                    out += label >= 0 ? GetControlText(label) + ":" : "&nbsp;";
                walk.NextCell();
                out += text;
                walk.count = 1;
                walk.rowLabel = label;
            } else if (walk.count < columns) {
                walk.NextCell();
                out += text;
            } else {
                out += " " + text;
            }
            walk.codes = entry->codes;
            walk.line = line;
        }
        walk.CloseRow();
    }
    return out;
}

std::string PrintableScreen::RenderCaptionHeader(const Byte* /*image*/, int columns)
{
    const std::string span = std::to_string(columns);
    std::string out = "<colgroup span=\"" + span + "\"></colgroup>\n";
    HtmlTag row(out, "tr");
    HtmlTag cell(out, "th", "colspan=\"" + span + "\"");
    out += "[" + TextToHtml(PrintCaption()) + "]";
    return out;
}

std::string PrintableScreen::GetControlText(int controlId)
{
    DialogWindow* window = PrintWindow();
    ControlWindow* control = window != nullptr ? window->GetDlgItem(controlId) : nullptr;
    if (control == nullptr)
        return {};
    if (control->IsSecret())
        return kSecretPrintText;
    if (IsCheckBox(control))
        return EscapeHtml(GetCheckWord(control->GetCheck() == kBstChecked));
    const std::string text = control->GetWindowText();
    if (text.empty())
        return "&nbsp;";
    // Texts of their own (labels, buttons) carry access-key marks; what a field holds is the person's text.
    const std::string className = control->GetClassName();
    return className == "Static" || className == "Button" ? TextToHtml(text) : EscapeHtml(text);
}

std::string PrintableScreen::RenderTable(const PrintGridView& grid, int firstRow, int rowCount,
                                         bool withHeader)
{
    std::string out;
    {
        HtmlTag table(out, "table", "width=\"100%\"");
        if (withHeader)
            out += RenderHeaderRow(grid);
        for (int i = 0; i < rowCount; ++i)
            out += RenderRow(grid, firstRow + i);
    }
    return out;
}

std::string PrintableScreen::RenderRow(const PrintGridView& grid, int row)
{
    std::string out;
    {
        HtmlTag tr(out, "tr");
        for (int column = 0; column < grid.Cols(); ++column) {
            if (grid.ColHidden(column))
                continue;
            HtmlTag td(out, "td");
            const std::string text = grid.CellText(row + grid.FixedRows(), column);
            out += text.empty() ? "-" : EscapeHtml(DashIfBlank(text));
        }
    }
    return out;
}

std::string PrintableScreen::RenderHeaderRow(const PrintGridView& grid)
{
    std::string out;
    for (int row = 0; row < grid.FixedRows(); ++row) {
        HtmlTag tr(out, "tr");
        for (int column = 0; column < grid.Cols(); ++column) {
            if (grid.ColHidden(column))
                continue;
            BorderlessHtmlTag th(out, "th");
            out += TextToHtml(grid.CellText(row, column));
        }
    }
    return out;
}

bool ColumnSubsetView::ColHidden(int column) const
{
    const bool printed = column >= 0 && static_cast<std::size_t>(column) < printed_.size() &&
                         printed_[static_cast<std::size_t>(column)];
    return !printed || grid_.ColHidden(column);
}
