#pragma once
// The frame of a modal dialog built around one CVSFlexGrid. A grid dialog gets from it: the grid and a menu
// bar whose Edit popup is rebuilt whenever it opens and doubles as the grid's context menu; F1, copy and
// paste keys and the table keys that do nothing here; a window that never shrinks below the size it opened
// with, whose grid takes a resize while OK and Cancel keep to the bottom right corner and Help to the bottom
// left; its column widths and placement restored on opening and saved on closing under its settings section;
// and the print frame (the caption table, one fragment built from repeated GetHtml calls). A dialog derives
// from GridDialogOf<itself>, which gives its class a print cache of its own. UI thread only.

#include "platform/ui/TableDialog.h"
#include "share/PrintableScreen.h"
#include "share/WindowPlacement.h"
#include "share/ui/GridCellHelper.h"
#include "share/ui/GridController.h"

#include <QSize>
#include <QString>

#include <span>
#include <string>

class CVSFlexGrid;
class QKeyEvent;
class QMenu;
class QMenuBar;

class GridDialog : public TableDialog, public PrintableScreen {
public:
    ~GridDialog() override;

    CVSFlexGrid& Grid() { return *grid_; }
    QMenuBar& MenuBar() { return *menuBar_; }

    // Copy (57634) and Paste (57637) from the Edit menu, the context menu and the keys: the grid
    // controller's, for a dialog whose grid has one.
    virtual void OnEditCopy();
    virtual void OnEditPaste();
    // F1: the grid's topic while the grid has the focus, else the focused control's (or the form's).
    void OnHelpInfo() override;

    void CreateWindowForPrint() override { OnInitDialog(); }

protected:
    // The table holds the grid (control `gridId`) and the Help button.
    GridDialog(int dialogId, std::span<const ControlRow> controls, int gridId, const QString& title,
               QWidget* parent);

    // --- What each dialog says of itself ---
    // The settings section of the column widths and the window placement.
    virtual const char* SettingsSection() const = 0;
    virtual unsigned PlacementFlags() const { return kPlacementPosition | kPlacementSize; }
    // The size the dialog opens with at least, and never shrinks below.
    virtual QSize MinimumSize() const { return {800, 600}; }
    // Fills the Edit popup and the context menu: cell-wise unless the dialog has row-wise commands.
    virtual void InitEditMenu(QMenu* menu);
    // Opening, after the texts are localised: the dialog's own controls.
    virtual void OnInitControls() {}
    // Opening, after the stored column widths are applied: the grid's own state and current cell.
    virtual void OnInitGrid() {}
    // Keys of the table the dialog swallows without acting: cut, undo, Shift+Delete and Alt+Backspace.
    virtual bool IgnoresTableKey(Qt::KeyboardModifiers modifiers, int key) const;
    // Whether F1 asks for the grid's topic (the grid or its cell editor has the focus), and the topic the
    // current cell has: by default its column's, (column, form, grid id).
    bool GridHasHelpFocus() const;
    virtual int GridHelpTopic() const;

    // Puts the grid under one controller over the dialog's column rows and cell rules (editing, the
    // column actions, copy and paste, print ticks); the controller lives as long as the grid.
    GridController& ControlGrid(std::span<const GridColumn> columns, GridFrame frame, GridCellRules& rules);
    GridController& Controller() { return *controller_; }

    // --- The shared frame ---
    void OnInitDialog() override;
    void OnCommand(int controlId, ControlEvent event) override;
    bool PreTranslateMessage(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // The "[caption]" table that opens the printout.
    std::string RenderPrintCaption() const;
    // Every GetHtml fragment in turn, the first call creating the window.
    std::string BuildHtml(const Byte* image) override;

    CVSFlexGrid* const grid_;

private:
    bool TranslateAccelerator(QKeyEvent* event, bool gridHasFocus);
    void RestorePlacement();

    std::span<const ControlRow> controlRows_;
    int gridId_;
    QMenuBar* menuBar_;
    GridController* controller_ = nullptr;
    GridDialogFrame frame_;
    bool prepared_ = false;
};

// A grid dialog whose class keeps one print cache for all its objects; `Base` is GridDialog or a frame
// derived from it.
template <class Dialog, class Base = GridDialog> class GridDialogOf : public Base {
protected:
    using Base::Base;

    std::string& GetHtmlCache() override
    {
        static std::string cache;
        return cache;
    }
    bool& GetHtmlCacheValid() override
    {
        static bool valid = false;
        return PrintableScreen::CacheValidFlag(valid);
    }
};
