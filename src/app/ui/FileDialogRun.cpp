/*
 * Serves the file dialogs' controls as one page table, built on first use.
 */
#include "app/ui/FileDialogRun.h"

#include "frame/ui/PageTables.h"

const PageTables& FileDialogTables()
{
    static const PageTables tables{
        .name = "FileDialog", .formId = kFileOpenDialogId, .controls = FileDialogControls()};
    return tables;
}
