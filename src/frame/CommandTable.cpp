/*
 * Finds the menu text of a command from its id and the wording a menu wants. CommandText searches
 * the constant row table for the exact pair, and when a special wording has no row it searches
 * again for the main-menu one. CommandTexts hands out the same table as a span for callers that
 * walk the rows. The rows are compile-time constants, so the pointers and the span stay valid
 * while the program runs.
 */
#include "frame/CommandTable.h"

#include <algorithm>
#include <iterator>

namespace {

using enum CommandTextStyle;

// Id and style together are the key, and the search takes the first match, so a second row with
// the same pair would stay hidden behind the first. A Channel or GridRow row is needed only where
// the wording differs from the Menu row of that id.
constexpr CommandTextRow kTexts[] = {
    // File
    {kCmdFileNew, Menu, "&New\tCtrl+N"},
    {kCmdFileOpen, Menu, "&Open...\tCtrl+O"},
    {kCmdFileSave, Menu, "&Save\tCtrl+S"},
    {kCmdFileSaveAs, Menu, "Save &As..."},
    {kCmdConfigure, Menu, "&Configure"},
    {kCmdFilePrint, Menu, "&Print\tCtrl+P"},
    {kCmdPrintPreview, Menu, "Print Pre&view"},
    {kCmdPageSetup, Menu, "Pa&ge Setup"},
    {kCmdExportToFile, Menu, "&Export to File"},
    {kCmdRecentFileFirst, Menu, "Recent File"},
    {kCmdAppExit, Menu, "E&xit"},
    // Edit
    {kCmdEditCopy, Menu, "&Copy\tCtrl+C"},
    {kCmdEditPaste, Menu, "&Paste\tCtrl+V"},
    {kCmdChannelCut, Menu, "CH Cut(&x)\tCtrl+X"},
    {kCmdChannelInsert, Menu, "CH &Insert\tCtrl+I"},
    {kCmdChannelNew, Menu, "CH Ne&w\tCtrl+W"},
    {kCmdAssignToCurrentGroup, Menu, "&Assign to Current Group"},
    {kCmdSetPri1, Menu, "&Set to Pri-1 CH"},
    {kCmdCancelPri1, Menu, "Ca&ncel the Pri-1 CH"},
    // View
    {kCmdViewToolBar, Menu, "&Tool Bar"},
    {kCmdViewStatusBar, Menu, "&Status Bar"},
    {kCmdMainItemsVisible, Menu, "&Visible"},
    {kCmdHelpTopic, Menu, "&Help Topic"},
    {kCmdRelatedItem, Menu, "&Related Item"},
    {kCmdChangeDisplayMode, Menu, "Change &Display Mode"},
    // Radio
    {kCmdUpload, Menu, "&Upload"},
    {kCmdDownload, Menu, "&Download"},
    {kCmdDownloadManufacture, Menu, "Download(&Manu)"},
    {kCmdBasicAlignment, Menu, "Basic &Alignment"},
    {kCmdChannelFineAlignment, Menu, "&CH Fine Alignment"},
    {kCmdAlignment, Menu, "&Alignment"},
    {kCmdRadioDataRecovery, Menu, "Radio Data &Recovery"},
    {kCmdAdjDataToDefault, Menu, "ADJ-Data Return &to Default"},
    {kCmdFirmwareUpdate, Menu, "&Firmware Update"},
    {kCmdMaintenance, Menu, "&Maintenance"},
    // Channel
    {kCmdChannelCopy, Menu, "CH Cop&y\tCtrl+Y"},
    {kCmdChannelPaste, Menu, "CH Pas&te\tCtrl+T"},
    // Help
    {kCmdHelpTopics, Menu, "&Help Topics"},
    {kCmdGetStarted, Menu, "&Get Started"},
    {kCmdAppAbout, Menu, "&About RD482..."},
    // The Edit menu on whole channel rows
    {kCmdEditCopy, Channel, "CH &Copy\tCtrl+C"},
    {kCmdEditPaste, Channel, "CH &Paste\tCtrl+V"},
    // A grid's context menu in row mode
    {kCmdEditCopy, GridRow, "Row &Copy\tCtrl+C"},
    {kCmdEditPaste, GridRow, "Row &Paste\tCtrl+V"},
    // The zone lists' context menu
    {kCmdZoneInsert, Menu, "&Insert"},
    {kCmdZoneDelete, Menu, "&Delete"},
};

const CommandTextRow* FindText(int id, CommandTextStyle style)
{
    const auto found =
        std::find_if(std::begin(kTexts), std::end(kTexts),
                     [id, style](const CommandTextRow& row) { return row.id == id && row.style == style; });
    return found != std::end(kTexts) ? &*found : nullptr;
}

} // namespace

std::span<const CommandTextRow> CommandTexts()
{
    return kTexts;
}

const char* CommandText(int id, CommandTextStyle style)
{
    const CommandTextRow* row = FindText(id, style);
    // A style without a row of its own falls back: kCmdEditPaste in GridRow gives "Row &Paste",
    // while kCmdFileSave in GridRow has no such row and gives the text of its Menu row.
    if (row == nullptr && style != Menu)
        row = FindText(id, Menu);
    return row != nullptr ? row->text : "";
}
