#pragma once
// The base of every settings page: a dialog built from its control table whose controls are bound to the
// image by binding rows (frame/SettingsFrame.h). It runs the frame's steps in their fixed
// order when it opens: localise, fill the combos, give the edits their rows, attach the special combos,
// load, run the dependent handlers once, apply the stored placement (sizable pages only), apply the
// restrictions (so they win over the handlers), keep a restriction object for printing, and blank the
// controls whose stored value has no row (so they always show nothing). OK saves and closes; Enter never
// closes the page and opens a focused combo's list; Esc and Cancel drop the image copy. As a tab page it
// leaves OK to its dialog, and its Esc cancels the whole dialog. Printed, a page is its restriction table
// as lines of label and values, built hidden on the printed image and never saved.

#include "frame/SettingsFrame.h"
#include "frame/ui/PageTables.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"
#include "platform/ui/TableDialog.h"
#include "share/PrintableScreen.h"

#include <memory>
#include <span>

// What a page is, as data: its tables and how its window behaves.
struct SettingsPageForm {
    PageTables tables;
    const char* placementSection; // where the window's position is kept; null for nowhere
    bool sizable = false;         // only a sizable page is moved to its stored position
    bool keepsRestraction = true; // keeps its restriction object for printing
    const char* caption = "";     // the window's title (localised under control id 0)
};

class SettingsPageDlg : public TableDialog, public PrintableScreen {
public:
    // `record` is the record a popup of one record edits (SettingsFrame's record).
    SettingsPageDlg(const SettingsPageForm& form, Byte* image, const ControlWidgetFactory& factory,
                    QWidget* parent = nullptr, int record = 0);
    ~SettingsPageDlg() override;

    SettingsFrame& Frame() { return frame_; }
    const SettingsFrame& Frame() const { return frame_; }
    Byte* Image() const { return image_; }
    const SettingsPageForm& Form() const { return form_; }
    // The restriction object kept for printing; null until the page is initialised (or when it keeps none).
    CRestraction* Restraction() const { return restriction.get(); }

    // A page inside a tab dialog: OK belongs to the dialog, Esc cancels the whole dialog.
    void MakeTabPage();

    // The steps, in order; a tab dialog runs them for its pages.
    void PrepareControls();
    void LoadAndRestrict();
    virtual void SaveToImage();

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnCommand(int controlId, ControlEvent event) override;
    int OnGetDefID() override { return 0; }
    bool PreTranslateMessage(QKeyEvent* event) override;

    // A page's own steps, empty by default: tables built at run time (before the combos fill), special
    // combos (after the plain ones), the dependent-control handlers (once, with the loaded values).
    virtual void BuildRunTimeTables() {}
    virtual void AttachSpecialControls() {}
    virtual void RunDependentHandlers() {}
    // The page's restriction class, on this page's controls.
    virtual std::unique_ptr<CRestraction> CreateRestraction();
    // An edit lost the focus: the page's clamping and rounding, after the step its edit row declares. OK has
    // every edit whose text changed leave the field first, so a value typed and never left is stored as
    // leaving the edit gives it.
    virtual void OnEditKillFocus(int /*controlId*/) {}
    // The last step of loading, after the invalid controls were blanked: what a page offers in their place.
    virtual void FinishLoading() {}
    // A field the page's limit rows name was left: it is held inside its range, and the fields it bounds
    // take its value as their bound.
    void ApplyFieldBounds(int controlId);
    // Printing: the page is created hidden under the print parent and initialised as when it opens.
    void CreateWindowForPrint() override;
    std::string& GetHtmlCache() override { return htmlCache_; }
    bool& GetHtmlCacheValid() override { return CacheValidFlag(htmlCacheValid_); }
    DialogWindow* PrintWindow() override { return &Controls(); }
    std::string PrintCaption() override;
    int PrintLineOf(int controlId) override;
    // The layout of the pages with two controls for each label: label, first control, second control.
    std::string BuildHtmlThreeColumns(const Byte* image) { return RenderControls(image, 3, nullptr); }

private:
    void ApplyEditDescriptors();
    // An edit whose row declares a step: its range check, then its whole number cut down to a multiple of
    // the step ("%d").
    void ClampEditToStep(int controlId);
    // Each limit row's maximum at the access level the program runs at, once the edits have their rows.
    void ApplyLevelMaxima();
    void ApplyStoredPlacement();
    void SaveWindowPosition();

    SettingsPageForm form_;
    Byte* image_;
    SettingsFrame frame_;
    bool tabPage_ = false;
    bool builtForPrint_ = false;
    std::string htmlCache_;
    bool htmlCacheValid_ = false;
    bool initialised_ = false;
};
