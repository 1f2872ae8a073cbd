#pragma once
// The commands of the main menu (menu 128): id, menu text and whether the page or operation behind it is
// built. Every command is present in the menu and localised; one whose page or operation is not built yet is
// shown disabled, so nothing pretends to work. The frame enables a command only when it is built here and the
// frame handles it. UI thread only for the menu walk.

#include <span>

class QWidget;

// Command ids of the main menu.
enum MainCommand : int {
    kCmdFileNew = 57600,
    kCmdFileOpen = 57601,
    kCmdFileSave = 57603,
    kCmdFileSaveAs = 57604,
    kCmdFilePrint = 57607,
    kCmdRecentFileFirst = 57616, // the recent files take 57616 onwards, one per entry
    kCmdEditCopy = 57634,
    kCmdEditPaste = 57637,
    kCmdAppAbout = 57664,
    kCmdAppExit = 57665,
    kCmdViewToolBar = 59392,
    kCmdViewStatusBar = 59393,
    kCmdConfigure = 32775,
    kCmdHelpTopic = 32776,
    kCmdRelatedItem = 32777,
    kCmdMainItemsVisible = 32783,
    kCmdPrintPreview = 32809,
    kCmdPageSetup = 32810,
    kCmdExportToFile = 32812,
    kCmdChangeDisplayMode = 32819,
    kCmdHardware = 32832,
    kCmdOptionPage = 32833,
    kCmdPowerSaving = 32834,
    kCmdFrontPanel = 32835,
    kCmdKeyFunction = 32836,
    kCmdEmergency = 32837,
    kCmdPassword = 32838,
    kCmdDirectChannel = 32839,
    kCmdMobileDSub15 = 32840,
    kCmdMiscellaneous = 32841,
    kCmdChannelAnnouncement = 32842,
    kCmdMarketing = 32843,
    kCmdVoteMenu = 32844,
    kCmdDtmfDialing = 32845,
    kCmdDtmfAni = 32846,
    kCmdDtmfPage = 32847,
    kCmdTwoToneSetting = 32848,
    kCmdTwoToneSystem = 32849,
    kCmdFiveToneCommon = 32850,
    kCmdFiveToneTable = 32851,
    kCmdFiveToneSystem = 32852,
    kCmdFiveToneStatus = 32853,
    kCmdSelectableTone = 32854,
    kCmdUpload = 32855,
    kCmdDownload = 32856,
    kCmdBasicAlignment = 32857,
    kCmdChannelFineAlignment = 32858,
    kCmdAlignment = 32859,
    kCmdRadioDataRecovery = 32860,
    kCmdAdjDataToDefault = 32861,
    kCmdFirmwareUpdate = 32862,
    kCmdScanSetting = 32863,
    kCmdGroupAllocation = 32864,
    kCmdHelpTopics = 32865,
    kCmdGetStarted = 32866,
    kCmdZoneDelete = 32872,
    kCmdZoneInsert = 32873,
    kCmdMdc1200Common = 32888,
    kCmdMdc1200System = 32889,
    kCmdMdc1200Call = 32890,
    kCmdChannelCopy = 32891,
    kCmdChannelPaste = 32892,
    kCmdFileConvert = 32893,
    kCmdChannelCut = 32894,
    kCmdChannelInsert = 32895,
    kCmdChannelNew = 32896,
    kCmdLanguage = 32900,
    kCmdSetupType = 32925,
    kCmdDownloadManufacture = 32926,
    kCmdAssignToCurrentGroup = 32931,
    kCmdSetPri1 = 32932,
    kCmdCancelPri1 = 32933,
    kCmdLtrCommon = 32935,
    kCmdLtrUniversalIdList = 32936,
    kCmdMaintenance = 32937,
};

struct CommandRow {
    int id;
    const char* text; // as in menu 128, with its & accelerator and any shortcut after a tab
    bool built;       // the page or operation behind the command exists
};

std::span<const CommandRow> CommandTable();

// The command's row; null when the main menu has no such command.
const CommandRow* FindCommand(int id);
// The command's menu text; empty when it has none.
const char* CommandText(int id);
// False only for a command of the table whose page or operation is not built. Ids outside the table (a
// recent file, a page's own commands) belong to whoever offers them.
bool IsCommandBuilt(int id);

// Disables every item of the menu or menu bar (submenus included) whose command is not built. For the main
// menu and the menus whose commands the frame routes; a page's own context menu handles its commands itself.
void DisableUnbuiltCommands(QWidget* menu);
