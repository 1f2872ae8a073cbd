#pragma once
// The ways a person pastes into a line edit: the paste keys (Ctrl+V, Shift+Insert), the context menu's Paste
// and the middle button (the selection clipboard). An edit that filters typed characters answers each of them
// by typing the pasted characters through its own filter, so a paste shows what typing shows; these are the
// parts every such edit shares. UI thread only.

#include <QClipboard>

#include <functional>
#include <string>

class QKeyEvent;
class QLineEdit;
class QMouseEvent;
class QPoint;

// The characters a paste from mode types: its text without line breaks, tabs or other control characters,
// which press no key.
std::u32string PastedChars(QClipboard::Mode mode);

bool IsPasteKey(const QKeyEvent& event);

// A middle-button release where the platform has a selection clipboard: it pastes that selection.
bool IsSelectionPasteRelease(const QMouseEvent& event);

// Runs edit's standard context menu at globalPos, its Paste calling paste instead (and disabled when the edit
// takes no paste).
void ExecLineEditContextMenu(QLineEdit& edit, const QPoint& globalPos, bool allowsPaste,
                             const std::function<void()>& paste);
