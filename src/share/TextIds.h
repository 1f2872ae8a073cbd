#pragma once
// Text ids: every text the user sees is addressed by group, form (the dialog's id) and control id, packed
// into one decimal number "GGFFFCCCC". Control id 0 is a dialog's caption; group 0 is the normal group;
// string-table texts use their string id itself; the common words use 70000-70045; popup value lists use
// form 227 with the list's control id.

constexpr int kTextIdGroupLimit = 100;
constexpr int kTextIdFormLimit = 1000;
constexpr int kTextIdControlLimit = 10000;

// group x 10,000,000 + form x 10,000 + control. A part outside its field (negative, or group >= 100,
// form >= 1000, control >= 10000) would collide with another id, so such a request gives -1, an id that
// no language file element can name.
int MakeTextId(int group, int formId, int controlId);

// The form of a text id: (id mod 10,000,000) / 10,000.
int TextIdForm(int textId);

// Texts of a few forms always stay English (the ANI, vote and LTR forms), whatever the language file says.
bool IsUntranslatedForm(int textId);
