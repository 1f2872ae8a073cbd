/*
 * Runs a dialog whose pages are built, loaded and saved as one unit. Opening creates the page
 * list, checks it for gaps, then gives the existing pages a tab and a place in one stacked area;
 * page number and tab number are kept apart, because an absent page leaves a null slot in the list
 * but no tab. OK asks first, then lets the pages write to the image before the dialog's own last
 * steps. Printing builds the same window under the print parent and steps through the page slots
 * with renderCounter.
 */
#include "frame/ui/SettingsTabDlg.h"

#include "platform/ui/HighlightedTabCtrl.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/WindowPlacement.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PrintWindows.h"
#include "share/ui/SettingsDialogKeys.h"

#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QStackedLayout>

#include <algorithm>

namespace {

// Where the pages go: under the tab bar, above the buttons.
constexpr int kIdcTabPages = 1131;

const ControlRow kTabDialogControls[] = {
    {kIdcTabControl, ControlKind::TabControl, "", 0, 0, kNoGroup},
    {kIdcTabPages, ControlKind::TabPages, "", 1, 0, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", 2, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 2, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 2, 2, kNoGroup},
};

} // namespace

std::span<const ControlRow> TabDialogControls()
{
    return kTabDialogControls;
}

// The labels are copied into strings of the dialog's own, but the control table and the section
// name are kept only as a view and a pointer, so both must outlive the dialog.
SettingsTabDlg::SettingsTabDlg(int formId, const char* placementSection, std::span<const ControlRow> controls,
                               std::array<std::string, 2> tabLabels, QWidget* parent)
    : TableDialog(formId, controls, EnterKey::NeverCloses, parent), PrintableScreen(formId, nullptr, nullptr),
      formId_(formId), placementSection_(placementSection), controls_(controls),
      tabLabels_(tabLabels.begin(), tabLabels.end())
{
}

SettingsTabDlg::SettingsTabDlg(int formId, const char* placementSection, std::span<const ControlRow> controls,
                               std::span<const char* const> tabLabels, QWidget* parent)
    : TableDialog(formId, controls, EnterKey::NeverCloses, parent), PrintableScreen(formId, nullptr, nullptr),
      formId_(formId), placementSection_(placementSection), controls_(controls),
      tabLabels_(tabLabels.begin(), tabLabels.end())
{
}

// Null pages are moved along with the others, so a page keeps its index, and with it its label,
// when the one before it was not created.
std::vector<std::unique_ptr<SettingsPageDlg>> SettingsTabDlg::CreatePageList()
{
    auto pair = CreatePages();
    std::vector<std::unique_ptr<SettingsPageDlg>> pages;
    for (auto& page : pair)
        pages.push_back(std::move(page));
    return pages;
}

// The position is stored only after a complete opening on screen: a dialog ended for a missing
// page never sets initialised_, and one built for printing has no position chosen by the user.
SettingsTabDlg::~SettingsTabDlg()
{
    if (initialised_ && !builtForPrint_)
        SaveWindowPlacement(placementSection_, this, kPlacementPosition);
}

void SettingsTabDlg::OnInitDialog()
{
    pages_ = CreatePageList();
    // One slot per label lets SetupTabs index tabLabels_ by page number. With three labels and the
    // default two pages, the third slot becomes null and OffersPage decides whether that is an
    // error.
    pages_.resize(tabLabels_.size());
    bool missing = false;
    for (int index = 0; index < PageCount(); ++index)
        missing = missing || (OffersPage(index) && !Page(index));
    if (missing) {
        // Half a dialog would store half its items: say so and end as Cancel, writing nothing.
        ShowMessage(kMsgPagesNotCreated, "", kMbOk | kMbIconError);
        EndDialog(kIdCancel);
        return;
    }
    SetupTabs();
    LocalizeDialog(*this, controls_, formId_, 0);
    initialised_ = true;
}

void SettingsTabDlg::CreateWindowForPrint()
{
    builtForPrint_ = true;
    // Passing the current flags keeps the dialog's window type; setParent with the parent alone
    // would reset them.
    setParent(PrintParentWindow(), windowFlags());
    OnInitDialog();
}

std::string SettingsTabDlg::BuildTabbedHtml(const Byte* image)
{
    const HighlightedTabCtrl* tabs = BindTabControl(Controls());
    // The captions are set once, on the first request. With the first page absent, the second is
    // captioned with number 2 but takes its text from tab 0.
    if (renderCounter == 0 && tabs != nullptr) {
        const QString title = windowTitle();
        for (int index = 0; index < PageCount(); ++index)
            if (Page(index))
                Page(index)->setWindowTitle(title + QStringLiteral(" - ") + QString::number(index + 1) +
                                            QStringLiteral("(") + tabs->tabText(TabOfPage(index)) +
                                            QStringLiteral(")"));
    }
    if (renderCounter >= PageCount())
        return "!!! ERROR[invalid page] !!!";
    // The counter moves on even for a null page, so the next request reaches the page after it.
    SettingsPageDlg* page = Page(renderCounter++);
    if (page == nullptr)
        return {};
    bool more = false;
    // The last argument asks for no new window, since SetupTabs has already built and loaded the
    // page.
    return page->GetHtml(image, &more, false);
}

void SettingsTabDlg::SetupTabs()
{
    HighlightedTabCtrl* tabs = BindTabControl(Controls());
    if (tabs == nullptr ||
        std::none_of(pages_.begin(), pages_.end(), [](const auto& page) { return !!page; }))
        return; // OK saves only the pages that exist
    // The first tab added to a tab bar becomes current, which would announce a change while no
    // page sits in the area yet.
    tabs->blockSignals(true);
    while (tabs->count() > 0)
        tabs->removeTab(0);
    // Each label on its own: a table localised in place must outlive the program, and the dialog does not.
    // A dialog may hold only one of its pages; it then has that page's tab alone.
    for (int index = 0; index < PageCount(); ++index)
        if (Page(index))
            tabs->addTab(QString::fromStdString(LocalizeText(tabLabels_[static_cast<std::size_t>(index)],
                                                             MakeTextId(0, formId_, kIdcTabControl))));
    tabs->blockSignals(false);
    // The pages sit under the tab bar, one shown at a time.
    QWidget* area = Controls().GetWidget(kIdcTabPages);
    for (int index = 0; index < PageCount(); ++index) {
        if (!Page(index))
            continue;
        SettingsPageDlg& page = *Page(index);
        page.MakeTabPage();
        // Qt::Widget takes away the page's dialog window type, so it lies inside the area instead
        // of opening as a window.
        page.setParent(area, Qt::Widget);
        area->layout()->addWidget(&page);
        page.PrepareControls();
        page.LoadAndRestrict();
    }
    connect(tabs, &QTabBar::currentChanged, this, [this] { OnSelchangeTab(); });
    // The signals were blocked while the tabs were added, so the first page is brought up by a
    // direct call.
    OnSelchangeTab();
}

int SettingsTabDlg::CurrentTab() const
{
    const HighlightedTabCtrl* tabs = BindTabControl(const_cast<SettingsTabDlg*>(this)->Controls());
    // The -1 matches no page in OnSelchangeTab, since TabOfPage starts at 0.
    return tabs != nullptr ? tabs->currentIndex() : -1;
}

// Counts the created pages before this one: with the first of three absent, pages 1 and 2 have
// tabs 0 and 1. A null page would get the number of the next existing page, so callers test
// Page(index) first.
int SettingsTabDlg::TabOfPage(int index) const
{
    // Tabs exist only for the pages created, in page order.
    return static_cast<int>(
        std::count_if(pages_.begin(), pages_.begin() + index, [](const auto& page) { return !!page; }));
}

void SettingsTabDlg::OnSelchangeTab()
{
    const int tab = CurrentTab();
    // The cast is unchecked: the page area must carry a QStackedLayout.
    auto* pages = static_cast<QStackedLayout*>(Controls().GetWidget(kIdcTabPages)->layout());
    for (int index = 0; index < PageCount(); ++index)
        if (Page(index) && tab == TabOfPage(index))
            pages->setCurrentWidget(Page(index));
    if (isVisible())
        if (QWidget* tabs = Controls().GetWidget(kIdcTabControl))
            tabs->setFocus();
}

void SettingsTabDlg::FocusRefused(int pageIndex, int controlId)
{
    HighlightedTabCtrl* tabs = BindTabControl(Controls());
    SettingsPageDlg* page = Page(pageIndex);
    QWidget* field = page != nullptr ? page->Controls().GetWidget(controlId) : nullptr;
    if (tabs == nullptr || field == nullptr)
        return;
    tabs->setCurrentIndex(TabOfPage(pageIndex));
    // Called directly because setCurrentIndex emits nothing when the tab is already current. It
    // moves the focus to the tab bar, so the field must take the focus after it.
    OnSelchangeTab();
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

void SettingsTabDlg::OnOK()
{
    if (!ConfirmOk())
        return;
    // Pages whose tab was never opened are saved too, as SetupTabs loaded them all.
    for (const auto& page : pages_)
        if (page)
            page->SaveToImage();
    SaveFinalSteps();
    EndDialog(kIdOk);
}

void SettingsTabDlg::OnCommand(int controlId, ControlEvent event)
{
    if (controlId == kHelpButtonId && event == ControlEvent::Clicked)
        ShowFormHelp(this, Controls(), formId_, 0);
}

bool SettingsTabDlg::PreTranslateMessage(QKeyEvent* event)
{
    return PreTranslateEnterInCombo(event, focusWidget());
}
