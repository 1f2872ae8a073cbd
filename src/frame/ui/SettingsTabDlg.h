#pragma once
// The base of the tabbed settings dialogs: a tab control (1130) over settings pages that share the dialog's
// image (two for most dialogs, more where a dialog lists more tab labels); a two-page dialog may create only
// one of them for a radio, and then shows that page's tab alone. The pages are created and loaded when the
// dialog opens; the tabs show one page at a time. OK saves the pages in order, then the dialog's own final
// steps; a page's OK does nothing and Esc in a page cancels the whole dialog. Printed, the dialog is its
// pages, one per request.

#include "frame/ui/SettingsPageDlg.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class HighlightedTabCtrl;

// "The dialog could not be opened." (a page of a tab dialog could not be created)
constexpr int kMsgPagesNotCreated = 34003;

// The controls every tab dialog has: the tab control, then Help, OK and Cancel in one row.
std::span<const ControlRow> TabDialogControls();

class SettingsTabDlg : public TableDialog, public PrintableScreen {
public:
    // The dialog's control table holds the tab control, OK, Cancel and Help; tab labels are localised under
    // the tab control's id.
    SettingsTabDlg(int formId, const char* placementSection, std::span<const ControlRow> controls,
                   std::array<std::string, 2> tabLabels, QWidget* parent = nullptr);
    // A dialog of as many pages as tab labels.
    SettingsTabDlg(int formId, const char* placementSection, std::span<const ControlRow> controls,
                   std::span<const char* const> tabLabels, QWidget* parent = nullptr);
    ~SettingsTabDlg() override;

    SettingsPageDlg* Page(int index) const { return pages_[static_cast<std::size_t>(index)].get(); }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    int CurrentTab() const;
    // The tab of the page: a dialog without page 1 shows page 2 under tab 0.
    int TabOfPage(int index) const;
    // Shows the page of the current tab.
    void OnSelchangeTab();
    // Shows the page and puts the focus on its control, a text selected whole: where OK refused what the
    // control holds, the person mends it there.
    void FocusRefused(int pageIndex, int controlId);

protected:
    // The two pages, on the dialog's image.
    virtual std::array<std::unique_ptr<SettingsPageDlg>, 2> CreatePages() { return {}; }
    // Every page, one per tab label; by default the two of CreatePages. A null page was not created.
    virtual std::vector<std::unique_ptr<SettingsPageDlg>> CreatePageList();
    // Whether the dialog has that page on this radio; a page it has but could not create ends the dialog.
    virtual bool OffersPage(int /*index*/) const { return true; }
    // Asked before anything is saved: false keeps the dialog open with nothing stored.
    virtual bool ConfirmOk() { return true; }
    // What OK does after every page saved.
    virtual void SaveFinalSteps() {}

    void OnInitDialog() override;
    // Printing: the dialog and its pages are created hidden under the print parent.
    void CreateWindowForPrint() override;
    std::string& GetHtmlCache() override { return htmlCache_; }
    bool& GetHtmlCacheValid() override { return CacheValidFlag(htmlCacheValid_); }
    std::string BuildHtml(const Byte* image) override { return BuildTabbedHtml(image); }
    // Page n on the n-th request, each captioned "<title> - n(<tab text>)".
    std::string BuildTabbedHtml(const Byte* image);
    void OnOK() override;
    void OnCommand(int controlId, ControlEvent event) override;
    int OnGetDefID() override { return 0; }
    bool PreTranslateMessage(QKeyEvent* event) override;

private:
    void SetupTabs();

    int formId_;
    const char* placementSection_;
    std::span<const ControlRow> controls_;
    std::vector<std::string> tabLabels_;
    std::vector<std::unique_ptr<SettingsPageDlg>> pages_;
    bool initialised_ = false;
    bool builtForPrint_ = false;
    std::string htmlCache_;
    bool htmlCacheValid_ = false;
};
