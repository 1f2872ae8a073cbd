#pragma once
// The list popups of the 2-Tone system grids on the popup picker's form (list 1153, OK, Cancel). The caller
// sets `image` (its own copy), `recordIndex` and `itemKind` before DoModal; OK (or a double click) stores the
// chosen value into `image`. A stored value that no list row has opens with nothing selected, and OK
// without a selection ends the popup as Cancel, so the value stays as stored.

#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "platform/ui/TableDialog.h"

class QListWidget;

class Tone2CellPopup : public TableDialog {
public:
    Byte* image = nullptr;
    int recordIndex = 0;
    int itemKind = 0;

protected:
    explicit Tone2CellPopup(QWidget* parent);

    void OnOK() override;
    void OnCommand(int controlId, ControlEvent event) override;
    // The popup's topics are those of the value it edits.
    int HelpGroup() const override { return itemKind; }

    // The caption from its table row and the record's number.
    void LocalizeCaption(ST_DISPDATA* captions, int captionRow, ST_DISPDATA* numbers);
    // Selects the item of the value; none when no item has it.
    void SelectValue(int value);
    QListWidget* List();
};

class C2ToneAutoResetPopup : public Tone2CellPopup {
public:
    explicit C2ToneAutoResetPopup(QWidget* parent = nullptr) : Tone2CellPopup(parent) {}

protected:
    void OnInitDialog() override;
};

class C2ToneCodeSelectPopup : public Tone2CellPopup {
public:
    explicit C2ToneCodeSelectPopup(QWidget* parent = nullptr) : Tone2CellPopup(parent) {}

protected:
    void OnInitDialog() override;
    void OnOK() override;
};

// The callers' side: runs the popup for record `recordIndex` on a copy of the image; true when it ended with
// OK (the copy then holds the chosen value).
bool RunTone2CellPopup(int itemKind, int recordIndex, Byte* imageCopy, QWidget* parent);
