#include "signal/mdc1200/ui/Mdc1200CommonPage.h"

#include "signal/mdc1200/Mdc1200CommonSettings.h"

namespace {

constexpr double kMillisecondScale = 10.0;

} // namespace

void Mdc1200CommonPage::OnEditKillFocus(int controlId)
{
    const PageTables& tables = Form().tables;
    for (const EditFieldDescriptor& row : tables.edits) {
        if (row.controlId != controlId)
            continue;
        bool millisecondTime = false;
        for (const ControlBinding& binding : tables.bindings)
            if (binding.controlId == controlId)
                millisecondTime = binding.scale == kMillisecondScale;
        const std::string typed = Controls().GetDlgItemText(controlId);
        const std::string left = Mdc1200LeaveEditText(row, millisecondTime, typed);
        if (left != typed)
            Controls().SetDlgItemText(controlId, left);
    }
}
