#include "app/ui/PaneSelector.h"

#include "platform/ui/HighlightedTabCtrl.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/LanguageStartup.h"

#include <QKeyEvent>

#include <algorithm>
#include <iterator>

int g_lastSelectorTab = 0;

namespace {

constexpr int kFirstTabTextId = 3901;

struct SelectorTab {
    const char* label;
    PaneSet paneSet;
};

// The tabs in order and the pane set each shows; the Passport tabs keep the panes and return to the list
// layout.
constexpr SelectorTab kTabs[] = {
    {"Conventional", PaneSet::Conventional}, {"LTR RF CH", PaneSet::LtrRf},
    {"LTR Group", PaneSet::LtrGroup},        {"LTR System", PaneSet::LtrSystem},
    {"Passport Group", PaneSet::Passport},   {"Passport System", PaneSet::Passport},
};
constexpr int kTabCount = static_cast<int>(std::size(kTabs));

} // namespace

PaneSelectorDialog::PaneSelectorDialog(PaneHost& host, QWidget* parent)
    : HPainBaseDlg(parent), host_(host), tabs_(new HighlightedTabCtrl(this))
{
    setMinimumHeight(0);
    QObject::connect(tabs_, &QTabBar::currentChanged, this, [this] {
        if (ready_)
            OnTabChange();
    });
}

void PaneSelectorDialog::OnInitDialog()
{
    HPainBaseDlg::OnInitDialog();
    // Only the first label is translated; the others are names of the trunking systems.
    const std::string first =
        LocalizeText(kTabs[0].label, MakeTextId(0, PaneSelectorDialog::kTemplateId, kFirstTabTextId));
    for (int tab = 0; tab < kTabCount; ++tab) {
        const std::string label = tab == 0 ? first : kTabs[tab].label;
        const int index = tabs_->addTab(QString::fromStdString("  " + label + "  "));
        tabs_->setTabData(index, tab);
    }
    ApplyLanguageFont(this);
    PlaceTabs();
}

// The tab bar runs along the top of the pane at the height its tabs need.
void PaneSelectorDialog::PlaceTabs()
{
    tabs_->setGeometry(0, 0, width(), tabs_->sizeHint().height());
}

std::vector<int> PaneSelectorDialog::TabNumbers() const
{
    std::vector<int> numbers;
    for (int i = 0; i < tabs_->count(); ++i)
        numbers.push_back(tabs_->tabData(i).toInt());
    return numbers;
}

void PaneSelectorDialog::KeepTabs(std::initializer_list<int> keep)
{
    for (int i = tabs_->count() - 1; i >= 0; --i)
        if (std::find(keep.begin(), keep.end(), tabs_->tabData(i).toInt()) == keep.end())
            tabs_->removeTab(i);
    if (tabs_->count() == 0)
        return;
    int chosen = 0;
    for (int i = 0; i < tabs_->count(); ++i)
        if (tabs_->tabData(i).toInt() == g_lastSelectorTab)
            chosen = i;
    tabs_->setCurrentIndex(chosen);
    ready_ = true;
    // The tab a selector falls back to is not a choice: the last chosen one stays remembered, so that an
    // LTR group after a conventional one comes back on the LTR tab last used.
    AnnounceTab(false);
}

void PaneSelectorDialog::OnTabChange()
{
    AnnounceTab(true);
}

void PaneSelectorDialog::AnnounceTab(bool remember)
{
    const int index = tabs_->currentIndex();
    const int data = index >= 0 ? tabs_->tabData(index).toInt() : -1;
    if (remember)
        g_lastSelectorTab = data;
    if (data >= 0 && data < kTabCount)
        host_.RequestPaneSet(kTabs[data].paneSet);
}

void PaneSelectorDialog::resizeEvent(QResizeEvent* event)
{
    HPainBaseDlg::resizeEvent(event);
    PlaceTabs();
}

void PaneSelectorDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        host_.SelectNextZone();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F4) {
        host_.SelectPreviousZone();
        event->accept();
        return;
    }
    HPainBaseDlg::keyPressEvent(event);
}

void inner_ConvDlg::OnInitDialog()
{
    PaneSelectorDialog::OnInitDialog();
    KeepTabs({0});
}

void inner_LtrDlg::OnInitDialog()
{
    PaneSelectorDialog::OnInitDialog();
    KeepTabs({1, 2, 3});
}

void inner_PassportDlg::OnInitDialog()
{
    PaneSelectorDialog::OnInitDialog();
    KeepTabs({4, 5});
}
