/*
 * Both size hints pass through FittedTo, which measures the current items at each call, so no
 * width is cached. Changes in the item model only call updateGeometry, upon which the layout asks
 * for the hints again.
 */
#include "platform/ui/FittingComboBox.h"

#include "platform/ui/ListDropStyle.h"

#include <QAbstractItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

FittingComboBox::FittingComboBox(QWidget* parent) : QComboBox(parent)
{
    setStyle(ListDropStyle());
    setSizePolicy(QSizePolicy::Minimum, sizePolicy().verticalPolicy());
    // The connections belong to the model the box has at construction, so items must be changed in
    // that model for the width to follow.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model(), signal, this, [this] { updateGeometry(); });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { updateGeometry(); });
    connect(model(), &QAbstractItemModel::dataChanged, this, [this] { updateGeometry(); });
}

QSize FittingComboBox::sizeHint() const
{
    return FittedTo(QComboBox::sizeHint());
}

QSize FittingComboBox::minimumSizeHint() const
{
    return FittedTo(QComboBox::minimumSizeHint());
}

// The hint widened to the longest choice the box holds now, measured as Qt measures the choices it held when
// first shown.
QSize FittingComboBox::FittedTo(QSize hint) const
{
    int longest = 0;
    for (int position = 0; position < count(); ++position)
        longest = std::max(longest, fontMetrics().boundingRect(itemText(position)).width());
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style adds its frame and arrow to the bare text width: if a 100 pixel text becomes 124
    // and the hint was 80, the result is 124 wide. Only the width is taken; the hint's height
    // stays.
    const QSize fitted =
        style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(longest, hint.height()), this);
    return {std::max(hint.width(), fitted.width()), hint.height()};
}
