#include "brelm/ui/BrelmWindows.h"

#include "brelm/ui/BrelmDlg.h"
#include "brelm/ui/ConnectTypeDlg.h"
#include "brelm/ui/FolderBrowse.h"
#include "brelm/ui/PasswordDlg.h"
#include "brelm/ui/WritingDlg.h"

std::vector<RegisteredWindow> BrelmRegistry()
{
    // Built on first use: the control tables belong to other files' statics.
    static const PageTables windows[] = {
        {.name = "Brelm", .formId = CBrelmDlg::kDialogId, .controls = CBrelmDlg::ControlTable()},
        {.name = "BrelmConnectType",
         .formId = CConnectTypeDlg::kDialogId,
         .controls = CConnectTypeDlg::ControlTable()},
        {.name = "BrelmPassword", .formId = PasswordDlg::kDialogId, .controls = PasswordDlg::ControlTable()},
        {.name = "BrelmWriting", .formId = CWritingDlg::kDialogId, .controls = CWritingDlg::ControlTable()},
        // Its controls stand for the platform's folder browser, which is what the person sees.
        {.name = "BrelmFolderBrowse", .formId = kFolderBrowseDialogId, .controls = FolderBrowseTable()},
    };
    std::vector<RegisteredWindow> registry;
    for (const PageTables& tables : windows)
        registry.push_back({&tables, nullptr});
    return registry;
}
