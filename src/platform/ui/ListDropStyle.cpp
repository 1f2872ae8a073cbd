/*
 * Hands out one shared proxy style that turns off the combo box popup hint and passes other hints
 * to its base style.
 */
#include "platform/ui/ListDropStyle.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

namespace {

class DropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

QStyle* ListDropStyle()
{
    static QPointer<QStyle> style;
    // Null on the first call, and again once the application has deleted its child style.
    if (style.isNull()) {
        style = new DropDownListStyle;
        style->setParent(qApp);
    }
    return style;
}
