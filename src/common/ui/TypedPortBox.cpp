#include "common/ui/TypedPortBox.h"

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

// The widest names a port gets: a pseudo-terminal's and a USB adapter's past the tenth, on the cable with the
// longest suffix.
constexpr const char* kWidePortNames[] = {"pts/10 (QIC-20/S)", "ttyUSB10 (QIC-20/S)"};
// What a line edit keeps beside its text: 2 pixels each side and one for the cursor.
constexpr int kLineEditTextRoom = 2 * 2 + 1;

} // namespace

void SetUpTypedPortBox(QComboBox& box)
{
    box.setEditable(true);
    box.setInsertPolicy(QComboBox::NoInsert);
    box.setCompleter(nullptr);
    int text = 0;
    for (const char* name : kWidePortNames)
        text = std::max(text, box.fontMetrics().horizontalAdvance(QString::fromLatin1(name)));
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = true;
    const QSize content(text + kLineEditTextRoom, box.fontMetrics().height());
    box.setMinimumWidth(box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, &box).width());
}
