/*
 * Keeps one fixed table of the main menu's commands and answers questions about it by command id.
 * The text and built lookups both go through the same search, so they agree on which ids belong to
 * the table, and each gives a neutral answer for an id it lacks. The menu walk reads the id that
 * each menu action carries as its data and greys out the entries whose row is marked as not built.
 * Nothing here changes after compilation, so the lookups need no set-up and no order of calls.
 */
#include "app/ui/CommandTable.h"

#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <iterator>

namespace {

// Built: the document's file commands, the recent files, the bars, the about box, the upload (its operation
// exists) and the two alignment entries that only name themselves in a message. Everything else waits for
// its page, pane or operation.
constexpr CommandRow kCommands[] = {
    // File
    {kCmdFileNew, "&New\tCtrl+N", true},
    {kCmdFileOpen, "&Open...\tCtrl+O", true},
    {kCmdFileSave, "&Save\tCtrl+S", true},
    {kCmdFileSaveAs, "Save &As...", true},
    {kCmdConfigure, "&Configure", false},
    {kCmdFileConvert, "&File Convert", false},
    {kCmdLanguage, "&Language", false},
    {kCmdFilePrint, "&Print\tCtrl+P", false},
    {kCmdPrintPreview, "Print Pre&view", false},
    {kCmdPageSetup, "Pa&ge Setup", false},
    {kCmdExportToFile, "&Export to File", false},
    {kCmdRecentFileFirst, "Recent File", true},
    {kCmdAppExit, "E&xit", true},
    // Edit
    {kCmdEditCopy, "&Copy\tCtrl+C", false},
    {kCmdEditPaste, "&Paste\tCtrl+V", false},
    {kCmdChannelCut, "CH Cut(&x)\tCtrl+X", false},
    {kCmdChannelInsert, "CH &Insert\tCtrl+I", false},
    {kCmdChannelNew, "CH Ne&w\tCtrl+W", false},
    {kCmdAssignToCurrentGroup, "&Assign to Current Group", false},
    {kCmdSetPri1, "&Set to Pri-1 CH", false},
    {kCmdCancelPri1, "Ca&ncel the Pri-1 CH", false},
    // View
    {kCmdViewToolBar, "&Tool Bar", true},
    {kCmdViewStatusBar, "&Status Bar", true},
    {kCmdMainItemsVisible, "&Visible", false},
    {kCmdHelpTopic, "&Help Topic", false},
    {kCmdRelatedItem, "&Related Item", false},
    {kCmdSetupType, "S&etup Type", false},
    {kCmdChangeDisplayMode, "Change &Display Mode", false},
    // Common and LTR
    {kCmdHardware, "&Hardware", false},
    {kCmdOptionPage, "&Option", false},
    {kCmdPowerSaving, "&Power Saving", false},
    {kCmdFrontPanel, "&Front Panel", false},
    {kCmdKeyFunction, "&Key Function", false},
    {kCmdEmergency, "&Emergency", false},
    {kCmdPassword, "Pass&word", false},
    {kCmdDirectChannel, "Di&rect CH", false},
    {kCmdMobileDSub15, "Mobile &D-SUB 15", false},
    {kCmdMiscellaneous, "M&iscellaneous", false},
    {kCmdChannelAnnouncement, "CH &Announcement", false},
    {kCmdMarketing, "&Marketing", false},
    {kCmdVoteMenu, "&Vote Menu", false},
    {kCmdLtrCommon, "&Common", false},
    {kCmdLtrUniversalIdList, "&Universal ID List", false},
    // Signaling
    {kCmdDtmfDialing, "&DTMF Dialing", false},
    {kCmdDtmfAni, "DTMF &ANI", false},
    {kCmdDtmfPage, "DTMF &Page", false},
    {kCmdTwoToneSetting, "2-Tone &Setting", false},
    {kCmdTwoToneSystem, "2-Tone S&ystem", false},
    {kCmdFiveToneCommon, "5-Tone &Common", false},
    {kCmdFiveToneTable, "5-Tone &Table", false},
    {kCmdFiveToneSystem, "5-Tone S&ystem", false},
    {kCmdFiveToneStatus, "5-Tone &Status", false},
    {kCmdMdc1200Common, "MDC1200 &Common", false},
    {kCmdMdc1200System, "MDC1200 &System", false},
    {kCmdMdc1200Call, "MDC1200 Ca&ll", false},
    {kCmdSelectableTone, "&Selectable Tone", false},
    // Radio
    {kCmdUpload, "&Upload", true},
    {kCmdDownload, "&Download", false},
    {kCmdDownloadManufacture, "Download(&Manu)", false},
    {kCmdBasicAlignment, "Basic &Alignment", true},
    {kCmdChannelFineAlignment, "&CH Fine Alignment", true},
    {kCmdAlignment, "&Alignment", false},
    {kCmdRadioDataRecovery, "Radio Data &Recovery", false},
    {kCmdAdjDataToDefault, "ADJ-Data Return &to Default", false},
    {kCmdFirmwareUpdate, "&Firmware Update", false},
    {kCmdMaintenance, "&Maintenance", false},
    // Channel
    {kCmdScanSetting, "&Scan Setting", false},
    {kCmdGroupAllocation, "&Group Allocation", false},
    {kCmdChannelCopy, "CH Cop&y\tCtrl+Y", false},
    {kCmdChannelPaste, "CH Pas&te\tCtrl+T", false},
    // Help
    {kCmdHelpTopics, "&Help Topics", false},
    {kCmdGetStarted, "&Get Started", false},
    {kCmdAppAbout, "&About RD482...", true},
};

} // namespace

// The span views a constant array that lives for the whole run, so callers may keep it or pointers
// to its rows.
std::span<const CommandRow> CommandTable()
{
    return kCommands;
}

const CommandRow* FindCommand(int id)
{
    // A linear search that stops at the first match, so an id listed twice would only ever show
    // its first row.
    const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [id](const CommandRow& row) { return row.id == id; });
    return found != std::end(kCommands) ? &*found : nullptr;
}

// The text comes back raw, with its & and any tab and shortcut, as in "&Open...\tCtrl+O". An
// unknown id gives an empty string and not null, so the result can be used without a check.
const char* CommandText(int id)
{
    const CommandRow* row = FindCommand(id);
    return row != nullptr ? row->text : "";
}

bool IsCommandBuilt(int id)
{
    // No row counts as built: 57617, the second recent file, is not in the table and gives true,
    // while kCmdFilePrint has a row marked false and gives false.
    const CommandRow* row = FindCommand(id);
    return row == nullptr || row->built;
}

// Walks the menu depth first and only ever disables, so an item that something else has disabled
// stays that way, and calling it again does no harm.
void DisableUnbuiltCommands(QWidget* menu)
{
    if (menu == nullptr)
        return;
    // An entry that opens a submenu is followed but never disabled itself, even when everything
    // under it is. An action without data reads as id 0, which has no row, so it is left alone
    // too.
    for (QAction* action : menu->actions()) {
        if (action->menu() != nullptr)
            DisableUnbuiltCommands(action->menu());
        else if (!action->isSeparator() && !IsCommandBuilt(action->data().toInt()))
            action->setEnabled(false);
    }
}
