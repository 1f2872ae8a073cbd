#include "platform/ui/DynamicItemChangeComboBox.h"

DynamicItemChangeComboBox::DynamicItemChangeComboBox(QWidget* parent) : FittingComboBox(parent), list_(this)
{
    // activated is the person's choice only; the program's selections change the index silently.
    connect(this, &QComboBox::activated, this, [this] { OnSelectionChanged(); });
}

void DynamicItemChangeComboBox::SetItemTable(const ST_DISPDATA* table)
{
    sourceTable = table;
    rowCount = CountOptionRows(table);
    // The rows keep describing the entries shown until the rebuild has read the selected value from them.
    if (rows.size() < static_cast<std::size_t>(rowCount) + 1)
        rows.resize(static_cast<std::size_t>(rowCount) + 1, {kOptionTableEnd, {}, {}});
    visible.assign(static_cast<std::size_t>(rowCount), true);
    RebuildItems();
}

// The listed entries are the rows with a text, in order (FillComboFromOptions skips the others).
const ST_DISPDATA* DynamicItemChangeComboBox::ListedRow(int position) const
{
    if (position < 0)
        return nullptr;
    for (const ST_DISPDATA& row : rows) {
        if (row.value == kOptionTableEnd)
            break;
        if (row.text.empty())
            continue;
        if (position-- == 0)
            return &row;
    }
    return nullptr;
}

int DynamicItemChangeComboBox::GetSelectedValue() const
{
    const ST_DISPDATA* row = ListedRow(GetCurSel());
    return row != nullptr ? row->value : -1;
}

void DynamicItemChangeComboBox::RebuildItems()
{
    const int value = GetSelectedValue();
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
    for (int position = 0; const ST_DISPDATA* row = ListedRow(position); ++position) {
        if (row->value == value) {
            SetCurSel(position);
            return true;
        }
    }
    SetCurSel(-1);
    return false;
}

void DynamicItemChangeComboBox::showPopup()
{
    OnDropDown();
    QComboBox::showPopup();
}
