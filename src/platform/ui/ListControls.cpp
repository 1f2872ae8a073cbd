/*
 * Carries out list operations on a combo box or a list box, converting between std::string and
 * Qt's text. Rows count from 0, and -1 stands for no selection, both when setting and when reading
 * it. The widgets hold all the state; the adapters keep only a pointer and never delete it.
 */
#include "platform/ui/ListControls.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

void ComboBoxList::ResetContent()
{
    combo_->clear();
}

int ComboBoxList::AddString(const std::string& text)
{
    const int selected = combo_->currentIndex();
    combo_->addItem(QString::fromStdString(text));
    // Qt selects the first item added to an empty combo box, moving the index from -1 to 0; this
    // puts -1 back.
    if (combo_->currentIndex() != selected)
        combo_->setCurrentIndex(selected);
    return combo_->count() - 1;
}

int ComboBoxList::GetCount() const
{
    return combo_->count();
}

void ComboBoxList::SetCurSel(int position)
{
    combo_->setCurrentIndex(position >= 0 && position < GetCount() ? position : -1);
}

int ComboBoxList::GetCurSel() const
{
    return combo_->currentIndex();
}

std::string ComboBoxList::GetLBText(int position) const
{
    return combo_->itemText(position).toStdString();
}

// The list's own selection signals report the person's choices only, so the program's changes are made
// with them blocked.
void ListBoxList::ResetContent()
{
    const QSignalBlocker blocker(list_);
    list_->clear();
}

int ListBoxList::AddString(const std::string& text)
{
    const QSignalBlocker blocker(list_);
    list_->addItem(QString::fromStdString(text));
    return list_->count() - 1;
}

int ListBoxList::GetCount() const
{
    return list_->count();
}

void ListBoxList::SetCurSel(int position)
{
    const QSignalBlocker blocker(list_);
    list_->clearSelection();
    list_->setCurrentRow(position >= 0 && position < GetCount() ? position : -1);
}

int ListBoxList::GetCurSel() const
{
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // The selection decides, not the current row, since a list can have a current row with nothing
    // selected.
    return selected.isEmpty() ? -1 : list_->row(selected.front());
}

std::string ListBoxList::GetLBText(int position) const
{
    const QListWidgetItem* item = list_->item(position);
    return item != nullptr ? item->text().toStdString() : std::string();
}
