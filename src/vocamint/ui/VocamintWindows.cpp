#include "vocamint/ui/VocamintWindows.h"

#include "common/ui/PassInputDlg.h"
#include "vocamint/ui/OptimizeRulesDlg.h"
#include "vocamint/ui/RecordingDlg.h"
#include "vocamint/ui/VomakDlg.h"

std::vector<RegisteredWindow> VocamintRegistry()
{
    // Built on first use: the control tables belong to other files' statics.
    static const PageTables windows[] = {
        {.name = "Vocamint", .formId = CVomakDlg::kDialogId, .controls = CVomakDlg::ControlTable()},
        {.name = "OptimizeRules",
         .formId = COptimizeRulesDlg::kDialogId,
         .controls = COptimizeRulesDlg::ControlTable()},
        {.name = "VocamintRecording",
         .formId = CRecordingDlg::kDialogId,
         .controls = CRecordingDlg::ControlTable()},
        // The access code of a service mode given on the command line.
        {.name = "PassInput", .formId = CPassInputDlg::kDialogId, .controls = CPassInputDlg::ControlTable()},
    };
    std::vector<RegisteredWindow> registry;
    for (const PageTables& tables : windows)
        registry.push_back({&tables, nullptr});
    return registry;
}
