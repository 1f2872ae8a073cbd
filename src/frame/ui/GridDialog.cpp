/*
 * Runs the shared life of a modal dialog built around one grid: construction wires the Edit menu
 * and an event filter on the grid, opening restores the stored layout, closing stores it. The menu
 * bar, the context menu and OnCommand callers share one command path, which ends in OnEditCopy and
 * OnEditPaste; the keys reach those two through TranslateAccelerator. Both forward to the grid
 * controller once ControlGrid has made one. Derived dialogs fill in the steps through virtual
 * hooks, which OnInitDialog calls in a fixed order. Printing joins the HTML fragments of repeated
 * GetHtml calls.
 */
#include "frame/ui/GridDialog.h"

#include "frame/CommandIds.h"
#include "frame/ui/GridDialogMenus.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/TextIds.h"
#include "share/ui/GridSupport.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PrintWindows.h"

#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {

// The modifiers are compared unmasked, so even the keypad flag makes a key not plain.
bool IsPlainKey(const QKeyEvent& event, int key)
{
    return event.modifiers() == Qt::NoModifier && event.key() == key;
}

} // namespace

GridDialog::GridDialog(int dialogId, std::span<const ControlRow> controls, int gridId, const QString& title,
                       QWidget* parent)
    : TableDialog(dialogId, controls, EnterKey::NeverCloses, parent),
      PrintableScreen(dialogId, nullptr, nullptr), grid_(Controls().GetGrid(gridId)), controlRows_(controls),
      gridId_(gridId), menuBar_(new QMenuBar(this))
{
    setWindowTitle(title);
    setSizeGripEnabled(true);
    if (layout() != nullptr)
        layout()->setMenuBar(menuBar_);
    QMenu* edit = menuBar_->addMenu(QStringLiteral("&Edit"));
    // The grid has no focus yet, so every dialog's menu starts cell-wise; it is rebuilt as it opens.
    OnInitMenuPopup(edit);
    // InitEditMenu is virtual and runs here only when the menu opens, so a derived override takes
    // effect; a call from the constructor itself would reach just the base version.
    connect(edit, &QMenu::aboutToShow, this, [this, edit] { InitEditMenu(edit); });
    connect(edit, &QMenu::triggered, this,
            [this](QAction* action) { OnCommand(action->data().toInt(), ControlEvent::Clicked); });
    grid_->installEventFilter(this);
    SpreadButtonLine(Controls());
}

GridDialog::~GridDialog() = default;

GridController& GridDialog::ControlGrid(std::span<const GridColumn> columns, GridFrame frame,
                                        GridCellRules& rules)
{
    // Until this has run, copy and paste do nothing and Controller() has no object to return, so a
    // derived dialog calls it before using Controller().
    controller_ = new GridController(*grid_, columns, frame, rules);
    return *controller_;
}

void GridDialog::OnEditCopy()
{
    if (controller_ != nullptr)
        controller_->Copy();
}

void GridDialog::OnEditPaste()
{
    if (controller_ != nullptr)
        controller_->Paste();
}

void GridDialog::InitEditMenu(QMenu* menu)
{
    OnInitMenuPopup(menu);
}

bool GridDialog::IgnoresTableKey(Qt::KeyboardModifiers modifiers, int key) const
{
    // Modifiers must match exactly: Ctrl+Z is swallowed, Ctrl+Shift+Z is not.
    const bool ctrl = modifiers == Qt::ControlModifier;
    return (ctrl && (key == Qt::Key_X || key == Qt::Key_Z)) ||
           (modifiers == Qt::ShiftModifier && key == Qt::Key_Delete) ||
           (modifiers == Qt::AltModifier && key == Qt::Key_Backspace);
}

// The grid or its open cell editor has the focus.
bool GridDialog::GridHasHelpFocus() const
{
    return grid_->hasFocus() || grid_->EditWindow() != 0;
}

int GridDialog::GridHelpTopic() const
{
    return MakeTextId(grid_->Col(), DialogId(), gridId_);
}

void GridDialog::OnInitDialog()
{
    // CreateWindowForPrint also comes through here, so a second call must not load the widths and
    // placement again over the current ones.
    if (prepared_)
        return;
    prepared_ = true;
    LocalizeDialog(*this, controlRows_, DialogId(), 0);
    Controls().EnableDlgItem(kHelpButtonId, IsHelpInstalled());
    OnInitControls();
    InitEditMenu(GridEditPopup(menuBar_));
    LoadGridColumnWidths(*grid_, SettingsSection());
    OnInitGrid();
    RestorePlacement();
    InitGridDialogFrame(*this, frame_);
    // Set after the call above, so MinimumSize() stands here even when the restored window is
    // larger.
    frame_.initial = MinimumSize();
}

// Opens at the least size or larger, then where and as large as it was last closed, if it was.
void GridDialog::RestorePlacement()
{
    const QSize minimum = MinimumSize();
    // Each side is raised on its own: 640 x 700 with a minimum of 800 x 600 becomes 800 x 700.
    resize(std::max(width(), minimum.width()), std::max(height(), minimum.height()));
    RestoreWindowPlacement(SettingsSection(), this, PlacementFlags(), minimum.width(), minimum.height());
}

void GridDialog::OnCommand(int controlId, ControlEvent event)
{
    // Ids not listed below fall through without effect.
    if (event != ControlEvent::Clicked)
        return;
    if (controlId == kHelpButtonId)
        ShowFormHelp(this, Controls(), DialogId(), 0);
    else if (controlId == kCmdEditCopy)
        OnEditCopy();
    else if (controlId == kCmdEditPaste)
        OnEditPaste();
}

void GridDialog::OnHelpInfo()
{
    if (!GridHasHelpFocus()) {
        TableDialog::OnHelpInfo();
        return;
    }
    ShowHelpTopicOr(this, GridHelpTopic(), MakeTextId(0, DialogId(), 0));
}

// Ctrl+C and Ctrl+Insert copy, Ctrl+V and Shift+Insert paste, only while the grid has the focus.
bool GridDialog::TranslateAccelerator(QKeyEvent* event, bool gridHasFocus)
{
    // Dropping the other flags lets Ctrl+Insert on the keypad count as Ctrl+Insert. The exact
    // comparisons below still reject combinations such as Ctrl+Shift+C.
    const auto modifiers = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const int key = event->key();
    const bool ctrl = modifiers == Qt::ControlModifier;
    const bool shift = modifiers == Qt::ShiftModifier;
    if ((ctrl && key == Qt::Key_C) || (ctrl && key == Qt::Key_Insert)) {
        if (gridHasFocus)
            OnEditCopy();
        // The key counts as handled even when the grid lacks the focus and nothing was copied.
        return true;
    }
    if ((ctrl && key == Qt::Key_V) || (shift && key == Qt::Key_Insert)) {
        if (gridHasFocus)
            OnEditPaste();
        return true;
    }
    return IgnoresTableKey(modifiers, key);
}

bool GridDialog::PreTranslateMessage(QKeyEvent* event)
{
    // Passing false means copy and paste keys arriving this way are consumed without acting; the
    // grid's own keys act through eventFilter.
    return TranslateAccelerator(event, false);
}

// While a cell editor is open its keys are its own.
bool GridDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress && grid_->EditWindow() == 0) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsPlainKey(*key, Qt::Key_F1)) {
            OnHelpInfo();
            return true;
        }
        if (TranslateAccelerator(key, true))
            return true;
    }
    if (watched == grid_ && event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        // A menu opened from the keyboard has no mouse position, so -1, -1 is passed instead.
        const bool keyboard = menuEvent->reason() == QContextMenuEvent::Keyboard;
        const int command = OnGridContextMenu(this, *grid_, keyboard ? -1 : menuEvent->globalPos().x(),
                                              keyboard ? -1 : menuEvent->globalPos().y(),
                                              [this](QMenu* menu) { InitEditMenu(menu); });
        OnCommand(command, ControlEvent::Clicked);
        return true;
    }
    return TableDialog::eventFilter(watched, event);
}

void GridDialog::done(int result)
{
    // Runs for every result, so cancelling keeps the layout too. Saving cannot move to the
    // destructor: SettingsSection() is pure virtual here and the derived part would be gone.
    SaveGridColumnWidths(*grid_, SettingsSection());
    SaveWindowPlacement(SettingsSection(), this, PlacementFlags());
    TableDialog::done(result);
}

void GridDialog::showEvent(QShowEvent* event)
{
    TableDialog::showEvent(event);
    OnGridDialogGetMinMaxInfo(*this, frame_);
}

void GridDialog::resizeEvent(QResizeEvent* event)
{
    TableDialog::resizeEvent(event);
    OnGridDialogSize(*this, frame_);
}

// --- Printing ---------------------------------------------------------------------------------------------

std::string GridDialog::RenderPrintCaption() const
{
    return RenderPrintCaptionTable(windowTitle().toStdString());
}

std::string GridDialog::BuildHtml(const Byte* image)
{
    std::string out;
    bool more = true;
    for (bool first = true; more; first = false) {
        // Cleared before each call, so GetHtml must set it again to be asked for another fragment.
        // If it does so on the first two calls only, three fragments are joined; at least one call
        // is always made.
        more = false;
        out += GetHtml(image, &more, first);
    }
    return out;
}
