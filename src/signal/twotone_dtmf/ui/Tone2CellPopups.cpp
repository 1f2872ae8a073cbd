/*
 * Lets the user pick one value for a grid cell from a list and stores it in the caller's image
 * copy. RunTone2CellPopup chooses the popup class by item kind, fills in the public fields and
 * runs the dialog. OnInitDialog then builds the caption and list from those fields, and each item
 * carries its value as user data, which SelectValue and OnOK read back.
 */
#include "signal/twotone_dtmf/ui/Tone2CellPopups.h"

#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/LanguageFile.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PopupDlg.h"
#include "signal/twotone_dtmf/Tone2CellPopupTables.h"

#include <QListWidget>

namespace {

constexpr int kAutoResetColumnWidth = 80;
constexpr int kCodeSelectColumnWidth = 90;

void SetColumnWidth(QListWidget* list, int pixels)
{
    // The cell width sets the column width, since the list runs downwards and wraps into further
    // columns.
    list->setGridSize(QSize(pixels, list->fontMetrics().height() + 4));
}

} // namespace

Tone2CellPopup::Tone2CellPopup(QWidget* parent)
    : TableDialog(kPopupDialogId, CPopupDlg::ControlTable(), EnterKey::IsOk, parent)
{
    if (QListWidget* list = List()) {
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
    }
}

QListWidget* Tone2CellPopup::List()
{
    return qobject_cast<QListWidget*>(Controls().GetWidget(kIdcPopupList));
}

// The order matters: the number is added to whatever title stands after translation, so adding it
// earlier could lose it. The numbers' original texts are saved before LocalizeTable works on them.
void Tone2CellPopup::LocalizeCaption(ST_DISPDATA* captions, int captionRow, ST_DISPDATA* numbers)
{
    setWindowTitle(QString::fromStdString(Tone2PopupCaptionText(captions, captionRow)));
    // The language file may replace the caption (control id 0) before the number is appended.
    LocalizeDialog(*this, CPopupDlg::ControlTable(), kPopupDialogId, itemKind);
    SaveOriginalTexts(numbers);
    LocalizeTable(numbers, MakeTextId(itemKind, kPopupDialogId, kTone2PopupNumbersTextId));
    setWindowTitle(
        QString::fromStdString(Tone2PopupCaption(windowTitle().toStdString(), numbers, recordIndex)));
}

void Tone2CellPopup::SelectValue(int value)
{
    QListWidget* list = List();
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == value) {
            list->setCurrentRow(row);
            return;
        }
    }
    // Without a current row OnOK ends as Cancel, so an unlisted value is not overwritten by
    // accident.
    list->setCurrentRow(-1);
    list->clearSelection();
}

void Tone2CellPopup::OnOK()
{
    // The row is checked first, so the item is asked for only when there is a current one.
    const QListWidgetItem* item = List()->currentRow() >= 0 ? List()->currentItem() : nullptr;
    if (item == nullptr || image == nullptr) {
        EndDialog(kIdCancel); // nothing chosen: the value stays as stored
        return;
    }
    StoreTone2PopupValue(image, itemKind, recordIndex, item->data(Qt::UserRole).toInt());
    EndDialog(kIdOk);
}

void Tone2CellPopup::OnCommand(int controlId, ControlEvent event)
{
    if (controlId == kIdcPopupList && event == ControlEvent::DblClk)
        OnOK();
}

void C2ToneAutoResetPopup::OnInitDialog()
{
    // The kind's distance from the first kind of its group is the caption row, here 0 for the auto
    // reset time.
    LocalizeCaption(Tone2AutoResetPopupCaptions, itemKind - kTone2PopupAutoResetTime,
                    Tone2AutoResetPopupNumbers);
    QListWidget* list = List();
    SetColumnWidth(list, kAutoResetColumnWidth);
    const int current = image != nullptr ? ReadTone2PopupValue(image, itemKind, recordIndex) : -1;
    FillPopupListBox(list, kIdcPopupList, itemKind, Tone2PopupAutoResetTimeOptions, current);
    SelectValue(current);
}

void C2ToneCodeSelectPopup::OnInitDialog()
{
    LocalizeCaption(Tone2CodeSelectPopupCaptions, itemKind - kTone2PopupEncodeFirstTone,
                    Tone2CodeSelectPopupNumbers);
    SaveOriginalTexts(Tone2CodeSelectToneOptions);
    LocalizeTable(Tone2CodeSelectToneOptions, MakeTextId(itemKind, kPopupDialogId, kTone2PopupTonesTextId));
    QListWidget* list = List();
    // Painting is held back while the list is refilled, and must be turned on again below even
    // when there is no image.
    list->setUpdatesEnabled(false);
    SetColumnWidth(list, kCodeSelectColumnWidth);
    list->clear();
    if (image != nullptr) {
        for (const Tone2ToneListItem& entry : Tone2CodeSelectItems(image)) {
            auto* item = new QListWidgetItem(QString::fromStdString(entry.text), list);
            item->setData(Qt::UserRole, entry.value);
        }
        // Selecting has to wait until the items exist.
        SelectValue(ReadTone2PopupValue(image, itemKind, recordIndex));
    }
    list->setUpdatesEnabled(true);
    list->update();
}

// Only the tone kinds are stored by this popup.
void C2ToneCodeSelectPopup::OnOK()
{
    if (itemKind < kTone2PopupEncodeFirstTone || itemKind > kTone2PopupDecodeSecondTone) {
        EndDialog(kIdCancel);
        return;
    }
    Tone2CellPopup::OnOK();
}

bool RunTone2CellPopup(int itemKind, int recordIndex, Byte* imageCopy, QWidget* parent)
{
    // A kind that is neither the auto reset time nor a tone also gets the code popup, whose OnOK
    // ends it as Cancel.
    std::unique_ptr<Tone2CellPopup> popup;
    if (itemKind == kTone2PopupAutoResetTime)
        popup = std::make_unique<C2ToneAutoResetPopup>(parent);
    else
        popup = std::make_unique<C2ToneCodeSelectPopup>(parent);
    // These must be set before DoModal, as OnInitDialog reads them.
    popup->image = imageCopy;
    popup->recordIndex = recordIndex;
    popup->itemKind = itemKind;
    return popup->DoModal() == kIdOk;
}
