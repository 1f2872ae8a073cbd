#include "signal/mdc1200/ui/Mdc1200CommonPage.h"

#include "signal/mdc1200/Mdc1200CommonSettings.h"

void Mdc1200CommonPage::OnEditKillFocus(int controlId)
{
    const PageTables& tables = Form().tables;
    for (const EditFieldDescriptor& row : tables.edits) {
        if (row.controlId != controlId)
            continue;
        const std::string typed = Controls().GetDlgItemText(controlId);
        const std::string left = Mdc1200LeaveEditText(row, typed);
        if (left != typed)
            Controls().SetDlgItemText(controlId, left);
    }
}
