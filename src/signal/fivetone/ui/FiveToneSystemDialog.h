#pragma once
// The 5-Tone System editor (Signaling > 5-Tone > System): the split host in its 5-Tone mode with the
// system pane on top, the encode and decode panes side by side under it and the button row. Every edit goes
// into the image copy it is opened on; OK has each grid pane store itself again, Cancel drops the copy.

#include "image/RadioImage.h"

#include <memory>

class CDialogDmy;
class PrintableScreen;
class QWidget;
class TableDialog;
struct PageTables;

// The editor's tables, for the page registry (form 406, the host's 5-Tone mode).
const PageTables& FiveToneSystemTables();

// The host with its panes, to be run by the caller.
std::unique_ptr<TableDialog> CreateFiveToneSystemDialog(Byte* image, QWidget* parent);

// The three grid panes built on an image for printing.
std::unique_ptr<PrintableScreen> MakeFiveToneSystemPrint(Byte* image);
std::unique_ptr<PrintableScreen> MakeFiveToneEncodePrint(Byte* image);
std::unique_ptr<PrintableScreen> MakeFiveToneDecodePrint(Byte* image);
