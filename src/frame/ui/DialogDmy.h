#pragma once
// The split dialog host: a modal, resizable window whose client area is a split frame of guest views (a
// table on top, two tables side by side under it, a row of buttons, and a help pane slot at the bottom that
// opens hidden). It remembers its placement, its split positions, the help pane's height and the guests'
// grid column widths in the settings, forwards the Edit menu's commands to the guest that has the focus,
// and on OK lets every guest write its edits into the image (the caller's copy).

#include "frame/ui/DmyPaneViews.h"
#include "frame/ui/HelpFrameWnd.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "platform/ui/TableDialog.h"
#include "share/WindowPlacement.h"

#include <array>
#include <map>
#include <memory>
#include <string>

class HSplitterWnd;
class QMenu;
class QMenuBar;

// Settings sections: {1 "Tone5_Sys"} the 5-Tone editor, {2 "Tone2_Sys"} the 2-Tone editor (every other
// mode), {3 "HelpFrame"} the help frame; ended by -1.
extern ST_DISPDATA DmySectionTable[];

class CDialogDmy : public TableDialog {
public:
    static constexpr int kDialogId = 166;
    static constexpr int kTwoToneSystemMode = 404;
    static constexpr int kFiveToneSystemMode = 406;
    static constexpr int kHelpPaneIndex = 4;
    static constexpr int kMinWidth = 800;
    static constexpr int kMinHeight = 600;
    static constexpr int kMinHelpHeight = 160;

    explicit CDialogDmy(Byte* image, QWidget* parent = nullptr);
    ~CDialogDmy() override;

    // Shows or hides the help pane; hiding stores its height unless skipSaving.
    void ShowHelpPane(bool show, bool skipSaving);
    // The settings section of the window: by editorMode.
    std::string Section() const;

    CHelpFrameWnd& helpFrame() { return *helpFrame_; }
    QMenuBar* MenuBar() const { return menuBar_; }

    // The help row's Help Topics pane, made with the window; a test may put its own in place before it opens.
    QWidget* helpTopics = nullptr;
    int helpRow = 3;
    int helpRowState = 1;
    int editorMode = 101;
    bool helpShown = false;
    Byte* image;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    // Tab and Shift+Tab between the panes and Esc, both outside a cell editor, and F1 anywhere in the frame.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadLayout();
    void ApplyRatios(QSize frameSize);
    void SaveLayout();
    void SaveGridWidths();
    void OnEditMenuAboutToShow(QMenu* menu);
    DmyPaneView* FocusedPane() const;
    // Whether the focused grid has its cell editor open.
    bool CellEditorOpen() const;
    BarPosition CurrentBarPosition() const;

    CHelpFrameWnd* helpFrame_;
    std::unique_ptr<QWidget> ownedHelpTopics_; // the help row's pane; the frame's view only hosts it
    QMenuBar* menuBar_;
    BarPosition barDefaults_{};
    BarPosition loadedRatios_{};
    bool ratiosShown_ = false;
    bool layoutSaved_ = false;
};
