#include "share/ui/DynamicItemChangeComboBox.h"

DynamicItemChangeComboBox::DynamicItemChangeComboBox(QWidget* parent) : QComboBox(parent), list_(this)
{
    // activated is the person's choice only; the program's selections change the index silently.
    connect(this, &QComboBox::activated, this, [this] { OnSelectionChanged(); });
}

void DynamicItemChangeComboBox::SetItemTable(const ST_DISPDATA* table)
{
    sourceTable = table;
    rowCount = CountOptionRows(table);
    rows.assign(table, table + rowCount);
    rows.push_back({kOptionTableEnd, {}, {}});
    visible.assign(static_cast<std::size_t>(rowCount), true);
    RebuildItems();
}

void DynamicItemChangeComboBox::RebuildItems()
{
    const int value = GetComboSelValue(this, rows.data());
    std::size_t next = 0;
    for (int row = 0; row < rowCount; ++row)
        if (visible[static_cast<std::size_t>(row)])
            rows[next++] = sourceTable[row];
    for (; next < rows.size(); ++next)
        rows[next] = {kOptionTableEnd, {}, {}};
    ResetContent();
    FillComboFromOptions(this, rows.data(), value);
}

bool DynamicItemChangeComboBox::OnDropDown()
{
    RebuildItems();
    return true;
}

void DynamicItemChangeComboBox::HideItem(int value)
{
    for (int row = 0; row < rowCount; ++row)
        if (sourceTable[row].value == value)
            visible[static_cast<std::size_t>(row)] = false;
}

bool DynamicItemChangeComboBox::SelectValue(int value)
{
    // The position among the listed entries: rows without a text are not listed.
    int position = 0;
    for (const ST_DISPDATA& row : rows) {
        if (row.value == kOptionTableEnd)
            break;
        if (row.text.empty())
            continue;
        if (row.value == value) {
            SetCurSel(position);
            return true;
        }
        ++position;
    }
    SetCurSel(-1);
    return false;
}

void DynamicItemChangeComboBox::showPopup()
{
    OnDropDown();
    QComboBox::showPopup();
}

void DynamicItemChangeComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    OnSetFocus();
}
