#include "common/ui/TypedPortBox.h"

#include "common/ComPortList.h"
#include "core/ProgramGlobals.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

// The widest devices a port name shows: a pseudo-terminal and a USB adapter past the tenth.
constexpr const char* kWideDevicePaths[] = {"/dev/pts/10", "/dev/ttyUSB10"};
// What a line edit keeps beside its text: 2 pixels each side and one for the cursor.
constexpr int kLineEditTextRoom = 2 * 2 + 1;

// The widest name a port gets, in the box's font: each wide device on each cable.
int WidestPortNameWidth(const QComboBox& box)
{
    int widest = 0;
    for (const char* path : kWideDevicePaths)
        for (int cable = kInterfaceNotFound; cable <= kInterfaceQic22; ++cable)
            widest = std::max(widest, box.fontMetrics().horizontalAdvance(
                                          QString::fromStdString(FormatComPortName(path, cable))));
    return widest;
}

// Return and Enter in the typed field press nothing: the typed port stays as typed, the list stays closed
// and the dialog's buttons are not pressed. In the open list they still choose the highlighted port.
class ReturnDoesNothing : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
};

} // namespace

void SetUpTypedPortBox(QComboBox& box)
{
    box.setEditable(true);
    box.setInsertPolicy(QComboBox::NoInsert);
    box.setCompleter(nullptr);
    auto* filter = new ReturnDoesNothing(&box);
    box.installEventFilter(filter);
    box.lineEdit()->installEventFilter(filter);
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = true;
    const QSize content(WidestPortNameWidth(box) + kLineEditTextRoom, box.fontMetrics().height());
    box.setMinimumWidth(box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, &box).width());
}
