/*
 * Builds the status text dialog from one control table that five pages share; a page differs only
 * in its bindings, its first index and the labels it writes at run time. Printing is driven by two
 * counters: renderCounter picks the section in C5ToneStatusDlg::BuildHtml, and
 * Tone5StatusPrintCounter, which goes up by one with each page rendered, picks the slice of print
 * items. The sections must therefore be rendered in order from the first, which resets the slice
 * counter.
 */
#include "signal/fivetone/ui/FiveToneStatusDlg.h"

#include "image/ModelIdentification.h"
#include "share/HtmlText.h"
#include "share/ui/SettingsDialogKeys.h"

#include <array>

namespace {

constexpr int kFiveToneStatusDlgRowsPerColumn = 10;
constexpr int kSectionCount = 2;
constexpr const char* kFiveToneStatusDlgTabLabels[kFiveToneStatusPages] = {"#0-19", "#20-39", "#40-59",
                                                                           "#60-79", "#80-99"};
constexpr const char* kSectionSuffixes[kSectionCount] = {" (#0-49)", " (#50-99)"};
// The pages each print request shows; the middle page belongs to both.
constexpr int kSectionPages[kSectionCount][3] = {{0, 1, 2}, {2, 3, 4}};

// Two columns of ten: number and tag, number and tag.
constexpr std::array<ControlRow, 2 * kFiveToneStatusTextsPerPage + 4> BuildControls()
{
    std::array<ControlRow, 2 * kFiveToneStatusTextsPerPage + 4> rows{};
    rows[0] = {kIdcStatusNumberCaption1, ControlKind::Label, "No.", 0, 0, kNoGroup};
    rows[1] = {kIdcStatusTagCaption1, ControlKind::Label, "TAG", 0, 1, kNoGroup};
    rows[2] = {kIdcStatusNumberCaption2, ControlKind::Label, "No.", 0, 2, kNoGroup};
    rows[3] = {kIdcStatusTagCaption2, ControlKind::Label, "TAG", 0, 3, kNoGroup};
    for (int k = 0; k < kFiveToneStatusTextsPerPage; ++k) {
        const int line = 1 + k % kFiveToneStatusDlgRowsPerColumn;
        const int column = k < kFiveToneStatusDlgRowsPerColumn ? 0 : 2;
        rows[static_cast<std::size_t>(4 + 2 * k)] = {
            kIdcStatusLabel0 + k, ControlKind::Label, "", line, column, kNoGroup};
        rows[static_cast<std::size_t>(5 + 2 * k)] = {
            kIdcStatusText0 + k, ControlKind::EditNVTag, "", line, column + 1, kNoGroup};
    }
    return rows;
}
constexpr auto kPageControls = BuildControls();

SettingsPageForm PageForm(int page)
{
    // The control ids are the same on each page, so the bindings alone tie a field to its text:
    // page 2 starts at text 40.
    return {.tables = {.name = "FiveToneStatusPage",
                       .formId = kFiveToneStatusPageFormId,
                       .controls = kPageControls,
                       .bindings = Tone5StatusBindings(page * kFiveToneStatusTextsPerPage),
                       .edits = Tone5StatusTextFields,
                       .restrictions = Tone5StatusPrintItems.data()},
            .placementSection = nullptr};
}

const std::array<SettingsPageForm, kFiveToneStatusPages> kPageForms = {PageForm(0), PageForm(1), PageForm(2),
                                                                       PageForm(3), PageForm(4)};

const PageTables kFiveToneStatusDlgDialogTables{
    .name = "FiveToneStatus", .formId = kFiveToneStatusFormId, .controls = TabDialogControls()};

} // namespace

// --- A page of twenty texts
// ---------------------------------------------------------------------------------

C5ToneStatusPage1Dlg::C5ToneStatusPage1Dlg(Byte* image, int first, QWidget* parent)
    : SettingsPageDlg(kPageForms[static_cast<std::size_t>(first / kFiveToneStatusTextsPerPage)], image,
                      nullptr, parent),
      firstIndex(first)
{
}

void C5ToneStatusPage1Dlg::AttachSpecialControls()
{
    // The shared table leaves the number labels blank, so each page fills them from its own first
    // index.
    for (int k = 0; k < kFiveToneStatusTextsPerPage; ++k)
        Controls().GetDlgItem(kIdcStatusLabel0 + k)->SetWindowText(Tone5StatusLabel(firstIndex + k, k));
}

std::string C5ToneStatusPage1Dlg::BuildHtml(const Byte* image)
{
    std::string out;
    const RestrictionEntry* previous = nullptr;
    bool rowOpen = false;
    int itemsInRow = 0;
    // The counter, not this page's firstIndex, selects the texts, which lets the middle page be
    // printed twice with different halves.
    for (const RestrictionEntry& item : Tone5StatusPrintSlice(Tone5StatusPrintCounter)) {
        if (!IsRestrictedControlShown(GetRadioType(image), item, Restraction()) ||
            IsExcludedFromPrint(item.controlId))
            continue;
        // A row takes at most two shown items with equal codes; the first becomes the heading cell
        // with a colon, the second goes in the cell beside it. Skipped items do not touch
        // previous, so they do not split a row.
        if (previous == nullptr || item.codes != previous->codes || itemsInRow == 2) {
            if (rowOpen)
                out += "</td></tr>";
            out += "<tr><td>" + GetControlText(item.controlId) + ":</td><td>";
            rowOpen = true;
            itemsInRow = 1;
        } else {
            out += (itemsInRow == 1 ? "" : " ") + GetControlText(item.controlId);
            ++itemsInRow;
        }
        previous = &item;
    }
    if (rowOpen)
        out += "</td></tr>";
    // Counts also when no item was shown, so that the next page still gets its own slice.
    ++Tone5StatusPrintCounter;
    return out;
}

// --- The dialog -------------------------------------------------------------------------------------------

C5ToneStatusDlg::C5ToneStatusDlg(Byte* image, QWidget* parent)
    : SettingsTabDlg(kFiveToneStatusFormId, kFiveToneStatusSection, TabDialogControls(),
                     kFiveToneStatusDlgTabLabels, parent),
      image_(image)
{
    setWindowTitle(QStringLiteral("5-Tone Status"));
}

std::vector<std::unique_ptr<SettingsPageDlg>> C5ToneStatusDlg::CreatePageList()
{
    std::vector<std::unique_ptr<SettingsPageDlg>> pages;
    // The first index must be a multiple of the page size, because the page divides it to find its
    // form: 60 / 20 gives form 3.
    for (int page = 0; page < kFiveToneStatusPages; ++page)
        pages.push_back(std::make_unique<C5ToneStatusPage1Dlg>(image_, page * kFiveToneStatusTextsPerPage));
    return pages;
}

std::string C5ToneStatusDlg::BuildHtml(const Byte* image)
{
    // The plain caption has to be taken before the section title replaces it below, and the slice
    // counter goes back to 0 for a new print run.
    if (renderCounter == 0) {
        caption_ = windowTitle().toStdString();
        Tone5StatusPrintCounter = 0;
        for (int page = 0; page < PageCount(); ++page)
            if (Page(page) != nullptr)
                Page(page)->setWindowTitle(QString::fromStdString(caption_ + " - " +
                                                                  std::to_string(page + 1) + "(" +
                                                                  kFiveToneStatusDlgTabLabels[page] + ")"));
    }
    if (renderCounter >= kSectionCount)
        return "!!! ERROR[invalid page] !!!";
    const int section = renderCounter++;
    const std::string title = caption_ + kSectionSuffixes[section];
    setWindowTitle(QString::fromStdString(title));
    std::string out;
    {
        // The block closes the table before out is returned; the inner one ends the heading row
        // before the page rows follow.
        HtmlTag table(out, "table", "width=\"100%\"");
        {
            HtmlTag tr(out, "tr");
            HtmlTag th(out, "th", "colspan=\"2\"");
            out += EscapeHtml("[" + title + "]");
        }
        for (int page : kSectionPages[section])
            if (Page(page) != nullptr) {
                bool more = false;
                out += Page(page)->GetHtml(image, &more, false);
            }
    }
    return out;
}

const PageTables& FiveToneStatusTables()
{
    return kFiveToneStatusDlgDialogTables;
}

// Page 0 stands for the five pages here, so the bindings in these tables are those of texts 0 to
// 19.
const PageTables& FiveToneStatusPageTables()
{
    return kPageForms[0].tables;
}

std::unique_ptr<TableDialog> CreateFiveToneStatusDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<C5ToneStatusDlg>(image, parent);
}
