#pragma once
// The 2-Tone System editor (command 32849): the split host in its 2-Tone mode with the System pane on
// top, the Encode and Decode panes side by side under it and the button pane below. OK lets the System,
// Encode and Decode panes store themselves, in that order, into the image copy the host was opened on.

#include "frame/ui/DialogDmy.h"
#include "frame/ui/PageTables.h"

#include <cstdint>
#include <memory>
#include <span>

class TableDialog;

// The editor's panes by index, the order in which the host creates them and OK saves them.
enum Tone2EditorPane : int {
    kTone2SystemPane = 0,
    kTone2EncodePane = 1,
    kTone2DecodePane = 2,
    kTone2ButtonPane = 3,
};

// The pane table of the editor.
std::span<const PaneInfo> TwoToneEditorPanes();

// The editor on the image copy (not shown); the page table's factory.
std::unique_ptr<TableDialog> CreateTwoToneSystemDialog(std::uint8_t* image, QWidget* parent);
const PageTables& TwoToneSystemTables();
