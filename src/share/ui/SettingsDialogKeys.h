#pragma once
// Keyboard and button behaviour that the settings dialogs, their tab pages and the value popups share:
// Enter in a combo box opens its list instead of pressing a button, a tab page's Cancel cancels its whole
// dialog, and the tabbed dialogs find their tab control by its id. (The Cancel button 1096 and the
// settings pages' missing default button are TableDialog's: kIdcCancelButton and OnGetDefID.)

class ControlPane;
class HighlightedTabCtrl;
class QKeyEvent;
class QWidget;

// The tab control of the tabbed dialogs' templates.
constexpr int kIdcTabControl = 1130;

// The PreTranslateMessage of the settings dialogs and pages: Enter while a combo box has the focus becomes
// F4 for that combo, which opens (or closes) its list; true when it did. Enter elsewhere is left alone.
bool PreTranslateEnterInCombo(QKeyEvent* event, QWidget* focus);

// The OnCancel of the tab pages: asks the dialog that holds the page to cancel (posted, so the page's own
// handling ends first) and leaves the page open.
void CancelParentDialog(QWidget* page);

// The tabbed dialogs' tab control (control 1130 of their table); null when the table has none.
HighlightedTabCtrl* BindTabControl(ControlPane& controls);
