#include "frame/CommandTable.h"

#include <algorithm>
#include <iterator>

namespace {

using enum CommandTextStyle;

constexpr CommandTextRow kTexts[] = {
    // File
    {kCmdFileNew, Menu, "&New\tCtrl+N"},
    {kCmdFileOpen, Menu, "&Open...\tCtrl+O"},
    {kCmdFileSave, Menu, "&Save\tCtrl+S"},
    {kCmdFileSaveAs, Menu, "Save &As..."},
    {kCmdConfigure, Menu, "&Configure"},
    {kCmdFileConvert, Menu, "&File Convert"},
    {kCmdLanguage, Menu, "&Language"},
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
    {kCmdSetupType, Menu, "S&etup Type"},
    {kCmdChangeDisplayMode, Menu, "Change &Display Mode"},
    // Common and LTR
    {kCmdHardware, Menu, "&Hardware"},
    {kCmdOptionPage, Menu, "&Option"},
    {kCmdPowerSaving, Menu, "&Power Saving"},
    {kCmdFrontPanel, Menu, "&Front Panel"},
    {kCmdKeyFunction, Menu, "&Key Function"},
    {kCmdEmergency, Menu, "&Emergency"},
    {kCmdPassword, Menu, "Pass&word"},
    {kCmdDirectChannel, Menu, "Di&rect CH"},
    {kCmdMobileDSub15, Menu, "Mobile &D-SUB 15"},
    {kCmdMiscellaneous, Menu, "M&iscellaneous"},
    {kCmdChannelAnnouncement, Menu, "CH &Announcement"},
    {kCmdMarketing, Menu, "&Marketing"},
    {kCmdVoteMenu, Menu, "&Vote Menu"},
    {kCmdLtrCommon, Menu, "&Common"},
    {kCmdLtrUniversalIdList, Menu, "&Universal ID List"},
    // Signaling
    {kCmdDtmfDialing, Menu, "&DTMF Dialing"},
    {kCmdDtmfAni, Menu, "DTMF &ANI"},
    {kCmdDtmfPage, Menu, "DTMF &Page"},
    {kCmdTwoToneSetting, Menu, "2-Tone &Setting"},
    {kCmdTwoToneSystem, Menu, "2-Tone S&ystem"},
    {kCmdFiveToneCommon, Menu, "5-Tone &Common"},
    {kCmdFiveToneTable, Menu, "5-Tone &Table"},
    {kCmdFiveToneSystem, Menu, "5-Tone S&ystem"},
    {kCmdFiveToneStatus, Menu, "5-Tone &Status"},
    {kCmdMdc1200Common, Menu, "MDC1200 &Common"},
    {kCmdMdc1200System, Menu, "MDC1200 &System"},
    {kCmdMdc1200Call, Menu, "MDC1200 Ca&ll"},
    {kCmdSelectableTone, Menu, "&Selectable Tone"},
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
    {kCmdScanSetting, Menu, "&Scan Setting"},
    {kCmdGroupAllocation, Menu, "&Group Allocation"},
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
    if (row == nullptr && style != Menu)
        row = FindText(id, Menu);
    return row != nullptr ? row->text : "";
}
