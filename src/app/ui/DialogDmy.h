#pragma once
// The split dialog host: a modal, resizable window whose client area is a split frame of guest views (a
// table on top, two tables side by side under it, a row of buttons, and a help pane slot at the bottom that
// opens hidden). It remembers its placement, its split positions, the help pane's height and the guests'
// grid column widths in the settings, forwards the Edit menu's commands to the guest that has the focus,
// and on OK lets every guest write its edits into the image (the caller's copy).

#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "platform/ui/TableDialog.h"
#include "share/WindowPlacement.h"

#include <QPointer>

#include <array>
#include <map>
#include <string>

class CDialogDmy;
class CVSFlexGrid;
class HSplitterWnd;
class QMenu;
class QMenuBar;

// Settings sections: {1 "Tone5_Sys"} the 5-Tone editor, {2 "Tone2_Sys"} the 2-Tone editor (every other
// mode), {3 "HelpFrame"} the help frame; ended by -1.
extern ST_DISPDATA DmySectionTable[];

// A guest of the host: the view of one pane.
class DmyPaneView : public QWidget {
public:
    using QWidget::QWidget;
    // OK: the pane writes its edits into the image.
    virtual void SaveToImage() {}
    // The pane's grid, whose column widths the host keeps; null for none.
    virtual CVSFlexGrid* Grid() { return nullptr; }
    // An Edit menu command (Copy, Paste, Row Copy, Row Paste) while the pane has the focus.
    virtual void OnEditCommand(int /*commandId*/) {}
};

// Makes a pane's view on the host's image.
using DmyViewFactory = QWidget* (*)(CDialogDmy& host);

// One pane of the split frame.
struct DmyPaneRow {
    int templateId;            // the form of the pane's texts and help
    QWidget* dialog;           // a pre-built dialog the pane shows (the help pane); null for none
    DmyViewFactory createView; // the pane's view
    int outerRow;              // 0 top, 1 the two side-by-side panes, 2 buttons, 3 help
    int row;                   // row and column inside the pane's own splitter
    int column;
    int minHeight;
    int idealHeight;
    const char* gridSection = nullptr; // settings section of the view's grid column widths; null for none
};

// A view that hosts a dialog fitted to its whole area (the help pane's Help Topics dialog).
class CDialogView : public QWidget {
public:
    explicit CDialogView(QWidget* parent = nullptr);
    ~CDialogView() override;

    // Shows the dialog inside the view as a child, fitted to the view; the previous one is taken out. The
    // view does not own the dialog.
    void SetDialog(QWidget* dialog, int templateId);
    QWidget* Dialog() const { return dialog_; }
    int TemplateId() const { return templateId_; }

    static QWidget* Create(CDialogDmy& host);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> dialog_;
    int templateId_ = 0;
};

// The host's split frame: four rows, the second split again into two columns.
class DmySplitFrame : public QWidget {
public:
    static constexpr int kOuterRows = 4;

    explicit DmySplitFrame(QWidget* parent = nullptr);

    // Before Create: the pane table and the width each pane is created with.
    void SetPane(int index, const DmyPaneRow& row) { panes_[index] = row; }
    const DmyPaneRow* Pane(int index) const;
    void SetFrameWidth(int width) { frameWidth_ = width; }
    // The ideal height of the first pane of the outer row (the row's height once created).
    void SetPaneHeight(int outerRow, int height);
    void SetFirstColumnWidth(int width);

    // Creates the views of the panes in index order; false when one cannot be made.
    bool Create(CDialogDmy& host);
    // Collapses or restores a row of the outer splitter; the state is what the row records while collapsed.
    void ShowPaneRow(int state, bool show, int outerRow);
    // The rows' current heights become the heights they are laid out with.
    void KeepCurrentRowHeights();

    QWidget* GetPaneWnd(int index) const;
    int RowHeight(int outerRow) const;
    int FirstColumnWidth() const;
    HSplitterWnd* OuterSplitter() const { return outer_; }

private:
    void ApplyRowHeights();
    void SetStretchFactors();

    std::map<int, DmyPaneRow> panes_;
    std::map<int, QWidget*> views_;
    std::array<int, kOuterRows> rowHeights_{};
    std::array<int, kOuterRows> rowStates_{};
    int firstColumnWidth_ = -1;
    int frameWidth_ = 0;
    HSplitterWnd* outer_;
    HSplitterWnd* inner_;
};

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

    DmySplitFrame& helpFrame() { return *helpFrame_; }
    QMenuBar* MenuBar() const { return menuBar_; }

    // The help pane's dialog; none until the help system supplies one.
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

private:
    void LoadLayout();
    void ApplyRatios(QSize frameSize);
    void SaveLayout();
    void SaveGridWidths();
    void OnEditMenuAboutToShow(QMenu* menu);
    DmyPaneView* FocusedPane() const;
    BarPosition CurrentBarPosition() const;

    DmySplitFrame* helpFrame_;
    QMenuBar* menuBar_;
    BarPosition barDefaults_{};
    BarPosition loadedRatios_{};
    bool ratiosShown_ = false;
    bool layoutSaved_ = false;
};
