/*
 * While a text wider than the limit is shown, the edit carries its own typing limit in a dynamic
 * property, so nothing is stored here; without that property, maxLength() is the limit.
 */
#include "platform/ui/EditText.h"

#include <QLineEdit>
#include <QVariant>

namespace {

constexpr const char* kReservedLimit = "reservedTypingLimit";
constexpr const char* kLimitWatched = "typingLimitWatched";

void RestoreTypingLimit(QLineEdit& edit)
{
    const QVariant reserved = edit.property(kReservedLimit);
    if (!reserved.isValid())
        return;
    edit.setProperty(kReservedLimit, QVariant());
    edit.setMaxLength(reserved.toInt());
}

} // namespace

int EditTypingLimit(const QLineEdit& edit)
{
    const QVariant reserved = edit.property(kReservedLimit);
    return reserved.isValid() ? reserved.toInt() : edit.maxLength();
}

void SetEditTextWhole(QLineEdit& edit, const QString& text)
{
    // Read through the reserve: a second wide text must not take the widened maximum for the
    // limit.
    const int typingLimit = EditTypingLimit(edit);
    if (text.size() <= typingLimit) {
        RestoreTypingLimit(edit);
    } else {
        // The flag stays set after a restore, so an edit gets one connection however many wide
        // texts follow.
        if (!edit.property(kLimitWatched).toBool()) {
            edit.setProperty(kLimitWatched, true);
            QObject::connect(&edit, &QLineEdit::textEdited, &edit, [&edit](const QString& now) {
                if (now.size() <= EditTypingLimit(edit))
                    RestoreTypingLimit(edit);
            });
        }
        edit.setProperty(kReservedLimit, typingLimit);
        // Must precede setText, which would cut the text. With limit 8 and 12 characters, 8 is
        // reserved and the maximum is 12 until an edit leaves 8 or fewer.
        edit.setMaxLength(static_cast<int>(text.size()));
    }
    edit.setText(text);
}
