#include "app/ui/PaneSelector.h"

#include "platform/ui/HighlightedTabCtrl.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/LanguageStartup.h"

#include <QKeyEvent>

#include <algorithm>

int g_lastSelectorTab = 0;

namespace {

constexpr int kFirstTabTextId = 3901;

constexpr const char* kTabLabels[kPaneSelectorTabCount] = {
    "Conventional", "LTR RF CH", "LTR Group", "LTR System", "Passport Group", "Passport System",
};

// The pane set each tab shows; the Passport tabs keep the panes and return to the list layout.
constexpr PaneSet kTabPaneSets[kPaneSelectorTabCount] = {
    PaneSet::Conventional, PaneSet::LtrRf,    PaneSet::LtrGroup,
    PaneSet::LtrSystem,    PaneSet::Passport, PaneSet::Passport,
};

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
        LocalizeText(kTabLabels[0], MakeTextId(0, PaneSelectorDialog::kTemplateId, kFirstTabTextId));
    for (int tab = 0; tab < kPaneSelectorTabCount; ++tab) {
        const std::string label = tab == 0 ? first : kTabLabels[tab];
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
    if (data >= 0 && data < kPaneSelectorTabCount)
        host_.RequestPaneSet(kTabPaneSets[data]);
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

void inner_VoidDlg::OnInitDialog()
{
    PaneSelectorDialog::OnInitDialog();
    KeepTabs({});
}
