#pragma once
// RD482's view of the shared file dialogs: the run itself, and its controls as a page registry entry.

#include "common/ui/FileDialogRun.h"

struct PageTables;
// The controls a test answers the Open and Save As dialogs through, for the page registry.
const PageTables& FileDialogTables();
