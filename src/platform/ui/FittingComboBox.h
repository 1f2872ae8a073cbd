#pragma once
// A combo box as wide as its longest choice whenever its choices change, its window growing with it where
// need be. Qt sizes a box to the choices it holds when first shown; a list refilled later with other choices
// (another product type's keypads) would clip the longer ones. Its list drops below it (ListDropStyle).
// UI thread only.

#include <QComboBox>

class FittingComboBox : public QComboBox {
public:
    explicit FittingComboBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize FittedTo(QSize hint) const;
};
