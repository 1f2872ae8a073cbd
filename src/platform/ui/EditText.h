#pragma once
// An edit control's text limit binds what the person types, never a text the program sets: a stored value
// wider than the limit is shown whole, as it is stored. QLineEdit cuts any text to its maximum length, so a
// text set here widens the maximum for as long as the text needs it; the limit returns as soon as the
// person's edits bring the text back within it.

class QLineEdit;
class QString;

void SetEditTextWhole(QLineEdit& edit, const QString& text);
// The number of characters the person may type: the maximum length, or the limit a wider text set by the
// program holds in reserve.
int EditTypingLimit(const QLineEdit& edit);
