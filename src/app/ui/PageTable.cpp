#include "app/ui/PageTable.h"

#include "app/ui/FileConfigDlg.h"
#include "app/ui/FileConvDlg.h"
#include "app/ui/FileDialogRun.h"
#include "app/ui/FileLanguageDlg.h"
#include "app/ui/ItemVisible.h"
#include "app/ui/MainInfoDlg.h"
#include "app/ui/NewFileDlg.h"
#include "app/ui/PrintDocument.h"
#include "app/ui/ViewSetup.h"
#include "channel/ui/CHInfoSub.h"
#include "channel/ui/CHInformation.h"
#include "channel/ui/CHSetupANI.h"
#include "channel/ui/CHSetupTOT.h"
#include "channel/ui/LTRSystemInfo.h"
#include "channel/ui/MDC1200ANISettingDlg.h"
#include "common/ui/AboutDlg.h"
#include "common/ui/PassInputDlg.h"
#include "frame/CommandIds.h"
#include "frame/ui/HexViewDlg.h"
#include "platform/ui/TableDialog.h"
#include "serial/ui/UploadDownload.h"
#include "settings/hardware/FrontPanelSettings.h"
#include "settings/hardware/HardwareSettings.h"
#include "settings/hardware/MobileDSubRules.h"
#include "settings/hardware/ui/FrontPanelDlg.h"
#include "settings/hardware/ui/HardwareDlg.h"
#include "settings/hardware/ui/KeyFunctionDlg.h"
#include "settings/hardware/ui/MobileDSubDlg.h"
#include "settings/operation/ChAnnouncementSettings.h"
#include "settings/operation/DirectChSettings.h"
#include "settings/operation/EmergencySettings.h"
#include "settings/operation/LtrCommonSettings.h"
#include "settings/operation/MiscSettings.h"
#include "settings/operation/OptionSettings.h"
#include "settings/operation/PasswordSettings.h"
#include "settings/operation/PowerSavingSettings.h"
#include "settings/operation/VoteMenuSettings.h"
#include "settings/operation/ui/CHAnnouncementDlg.h"
#include "settings/operation/ui/CustomCodeEditDlg.h"
#include "settings/operation/ui/DirectCHDlg.h"
#include "settings/operation/ui/EmergencyDlg.h"
#include "settings/operation/ui/LTRPassportSettingDlg.h"
#include "settings/operation/ui/LTRUniversalIDList.h"
#include "settings/operation/ui/MarketingDlg.h"
#include "settings/operation/ui/MiscDlg.h"
#include "settings/operation/ui/OptionDlg.h"
#include "settings/operation/ui/PasswordDlg.h"
#include "settings/operation/ui/PowerSavingDlg.h"
#include "settings/operation/ui/VoteMenuDlg.h"
#include "share/ui/PopupDlg.h"
#include "signal/fivetone/ui/FiveToneCommonDlg.h"
#include "signal/fivetone/ui/FiveToneStatusDlg.h"
#include "signal/fivetone/ui/FiveToneSystemDialog.h"
#include "signal/fivetone/ui/FiveToneTableDlg.h"
#include "signal/mdc1200/Mdc1200BasicSettings.h"
#include "signal/mdc1200/Mdc1200CommonSettings.h"
#include "signal/mdc1200/ui/Mdc1200BasicDlg.h"
#include "signal/mdc1200/ui/Mdc1200CallDlg.h"
#include "signal/mdc1200/ui/Mdc1200CommonExpDlg.h"
#include "signal/mdc1200/ui/Mdc1200SystemDlg.h"
#include "signal/mdc1200/ui/SelectableToneDlg.h"
#include "signal/twotone_dtmf/DtmfAni.h"
#include "signal/twotone_dtmf/DtmfDialing.h"
#include "signal/twotone_dtmf/DtmfPage.h"
#include "signal/twotone_dtmf/TwoToneSetting.h"
#include "signal/twotone_dtmf/ui/DtmfAniDlg.h"
#include "signal/twotone_dtmf/ui/DtmfDialingDlg.h"
#include "signal/twotone_dtmf/ui/DtmfPageDlg.h"
#include "signal/twotone_dtmf/ui/TwoToneSettingDlg.h"
#include "signal/twotone_dtmf/ui/TwoToneSystemDialog.h"
#include "zone/ui/ScanSettingBasicDlg.h"
#include "zone/ui/ScanSettingDlg.h"
#include "zone/ui/ZoneAllocationDlg.h"
#include "zone/ui/ZoneInfoDlg.h"

#include <algorithm>

namespace {

// The channel information dialog on the first channel of the image.
std::unique_ptr<TableDialog> CreateChannelInformation(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CCHInformation>(0, image, parent);
}

// One row per page: {command, factory, protocol, print position, print filter, help form, tables}.
const std::vector<PageDescriptor> kPages = {
    {.commandId = kCmdPowerSaving,
     .factory = &CreatePowerSavingDlg,
     .protocol = PageProtocol::A,
     .printPosition = PrintCandidateIndex("CPowerSavingDlg"),
     .helpForm = kPowerSavingFormId,
     .tables = &PowerSavingTables},
    {.commandId = kCmdLtrCommon,
     .factory = &CreateLtrCommonSettingDlg,
     .protocol = PageProtocol::A,
     .printPosition = PrintCandidateIndex("CLTRPassportSettingDlg"),
     .helpForm = kLtrCommonFormId,
     .tables = &LtrCommonTables},
    {.commandId = kCmdLtrUniversalIdList,
     .factory = &CreateUniversalIdListDlg,
     .protocol = PageProtocol::A,
     .printPosition = PrintCandidateIndex("LTRUniversalIDList"),
     .helpForm = kUnivIdFormId,
     .tables = &UniversalIdListTables},
    {.commandId = kCmdChannelAnnouncement,
     .factory = &CreateChAnnouncementDlg,
     .protocol = PageProtocol::A,
     .helpForm = kChAnnouncementFormId,
     .tables = &ChAnnouncementTables},
    {.commandId = kCmdDirectChannel,
     .factory = &CreateDirectCHDlg,
     .protocol = PageProtocol::A,
     .printPosition = PrintCandidateIndex("CDirectCHDlg"),
     .helpForm = kDirectChFormId,
     .tables = &DirectChTables},
    {.commandId = kCmdEmergency,
     .factory = &CreateEmergencyDlg,
     .protocol = PageProtocol::A,
     .printPosition = PrintCandidateIndex("CEmergencyDlg"),
     .helpForm = kEmergencyFormId,
     .tables = &EmergencyTables},
    {.commandId = kCmdMiscellaneous,
     .factory = &CreateMiscDlg,
     .protocol = PageProtocol::A,
     .printPosition = PrintCandidateIndex("CMiscDlg"),
     .helpForm = kMiscFormId,
     .tables = &MiscTables},
    {.commandId = kCmdHardware,
     .factory = &CreateHardwareDlg,
     .protocol = PageProtocol::A,
     .printPosition = PrintCandidateIndex("CHardwareDlg"),
     .helpForm = kHardwareFormId,
     .tables = &HardwareTables},
    {.commandId = kCmdFrontPanel,
     .factory = &CreateFrontPanelDlg,
     .protocol = PageProtocol::A,
     .printPosition = PrintCandidateIndex("CFrontPanelDlg"),
     .helpForm = kFrontPanelFormId,
     .tables = &FrontPanelTables},
    {.commandId = kCmdOptionPage,
     .factory = &CreateOptionDlg,
     .protocol = PageProtocol::A,
     .printPosition = PrintCandidateIndex("COptionDlg"),
     .helpForm = kOptionFormId,
     .tables = &OptionTables},
    {.commandId = kCmdPassword,
     .factory = &CreatePasswordDlg,
     .protocol = PageProtocol::A,
     .printPosition = PrintCandidateIndex("CPasswordDlg"),
     .helpForm = kPasswordFormId,
     .tables = &PasswordTables},
    {.commandId = kCmdMarketing,
     .factory = &CreateMarketingDlg,
     .protocol = PageProtocol::A,
     .printPosition = PrintCandidateIndex("CMarketingDlg"),
     .helpForm = kMarketingFormId,
     .tables = &MarketingTables},
    {.commandId = kCmdVoteMenu,
     .factory = &CreateVoteMenuDlg,
     .protocol = PageProtocol::A,
     .printPosition = PrintCandidateIndex("CVoteMenuDlg"),
     .helpForm = kVoteMenuFormId,
     .tables = &VoteMenuTables},
    {.commandId = kCmdGroupAllocation,
     .factory = &CreateZoneAllocationDlg,
     .protocol = PageProtocol::A,
     .printPosition = PrintCandidateIndex("CZoneAllocationDlg"),
     .helpForm = kZoneAllocationFormId,
     .tables = &ZoneAllocationTables},
    // Key Function: the portable dialog on screen for every product type but the mobile one; printed only
    // for the portable product type, the mobile dialog for the others.
    {.commandId = kCmdKeyFunction,
     .factory = &CreateKeyFunctionDlg,
     .protocol = PageProtocol::A,
     .printPosition = PrintCandidateIndex("CKeyFunctionDlg"),
     .helpForm = 358,
     .tables = &KeyFunctionTables,
     .variant = kPortablePage},
    {.commandId = kCmdKeyFunction,
     .factory = &CreateKeyFunctionDlgM,
     .protocol = PageProtocol::A,
     .printPosition = PrintCandidateIndex("CKeyFunctionDlgM"),
     .helpForm = 606,
     .tables = &KeyFunctionTablesM,
     .variant = kMobilePage},
    {.commandId = kCmdMobileDSub15,
     .factory = &CreateMobileDSubDlg,
     .protocol = PageProtocol::A,
     .printPosition = PrintCandidateIndex("CMobileDSubDlg"),
     .helpForm = kMobileDSubFormId,
     .tables = &MobileDSubTables},
    // "Scan Setting" opens the page of the setup type chosen in the settings.
    {.commandId = kCmdScanSetting,
     .factory = &CreateScanSettingBasicDlg,
     .protocol = PageProtocol::A,
     .printPosition = PrintCandidateIndex("CScanSettingBasicDlg"),
     .helpForm = kScanSettingBasicFormId,
     .tables = &ScanSettingBasicTables,
     .variant = kBasicPage},
    {.commandId = kCmdScanSetting,
     .factory = &CreateScanSettingDlg,
     .protocol = PageProtocol::A,
     .printPosition = PrintCandidateIndex("CScanSettingDlg"),
     .helpForm = kScanSettingFormId,
     .tables = &ScanSettingTables,
     .variant = kExpertPage},
    {.commandId = kCmdMdc1200System,
     .factory = &CreateMdc1200SystemDlg,
     .protocol = PageProtocol::C,
     .printPosition = PrintCandidateIndex("CMDC1200AdvSysDlg"),
     .helpForm = kMdc1200SystemFormId,
     .tables = &Mdc1200SystemTables},
    {.commandId = kCmdMdc1200Call,
     .factory = &CreateMdc1200CallDlg,
     .protocol = PageProtocol::C,
     .printPosition = PrintCandidateIndex("CMDC1200CallDlg"),
     .helpForm = kMdc1200CallFormId,
     .tables = &Mdc1200CallTables},
    {.commandId = kCmdDtmfDialing,
     .factory = &CreateDtmfDialingDlg,
     .protocol = PageProtocol::C,
     .printPosition = PrintCandidateIndex("CDtmfDialingDlg"),
     .helpForm = kDtmfDialingFormId,
     .tables = &DtmfDialingTables},
    {.commandId = kCmdDtmfAni,
     .factory = &CreateDtmfAniDlg,
     .protocol = PageProtocol::C,
     .printPosition = PrintCandidateIndex("CDtmfAniDlg"),
     .helpForm = kDtmfAniFormId,
     .tables = &DtmfAniTables},
    {.commandId = kCmdDtmfPage,
     .factory = &CreateDtmfPageDlg,
     .protocol = PageProtocol::C,
     .printPosition = PrintCandidateIndex("CDtmfPageDlg"),
     .helpForm = kDtmfPageFormId,
     .tables = &DtmfPageTables},
    {.commandId = kCmdTwoToneSetting,
     .factory = &CreateTwoToneSettingDlg,
     .protocol = PageProtocol::C,
     .printPosition = PrintCandidateIndex("C2ToneSettingDlg"),
     .helpForm = kTwoToneSettingFormId,
     .tables = &TwoToneSettingTables},
    {.commandId = kCmdFiveToneCommon,
     .factory = &CreateFiveToneCommonDlg,
     .protocol = PageProtocol::C,
     .printPosition = PrintCandidateIndex("C5ToneCommonDlg"),
     .helpForm = kFiveToneCommonFormId,
     .tables = &FiveToneCommonTables},
    {.commandId = kCmdFiveToneTable,
     .factory = &CreateFiveToneTableDlg,
     .protocol = PageProtocol::C,
     .printPosition = PrintCandidateIndex("C5ToneTableDlg"),
     .helpForm = kFiveToneTableFormId,
     .tables = &FiveToneTableTables},
    {.commandId = kCmdFiveToneStatus,
     .factory = &CreateFiveToneStatusDlg,
     .protocol = PageProtocol::C,
     .printPosition = PrintCandidateIndex("C5ToneStatusDlg"),
     .helpForm = kFiveToneStatusFormId,
     .tables = &FiveToneStatusTables},
    // The System, Encode and Decode panes print through their own rows of the print list.
    {.commandId = kCmdTwoToneSystem,
     .factory = &CreateTwoToneSystemDialog,
     .protocol = PageProtocol::C,
     .helpForm = CDialogDmy::kTwoToneSystemMode,
     .tables = &TwoToneSystemTables},
    // "MDC1200 Common" opens the page of the setup type chosen in the settings.
    {.commandId = kCmdMdc1200Common,
     .factory = &CreateMdc1200CommonExpDlg,
     .protocol = PageProtocol::C,
     .printPosition = PrintCandidateIndex("CMDC1200CommonExpDlg"),
     .helpForm = kMdc1200CommonExpFormId,
     .tables = &Mdc1200CommonExpTables,
     .variant = kExpertPage},
    {.commandId = kCmdMdc1200Common,
     .factory = &CreateMdc1200BasicDlg,
     .protocol = PageProtocol::C,
     .printPosition = PrintCandidateIndex("CMDC1200SysDlg"),
     .helpForm = kMdc1200BasicFormId,
     .tables = &Mdc1200BasicTables,
     .variant = kBasicPage},
    {.commandId = kCmdSelectableTone,
     .factory = &CreateSelectableToneDlg,
     .protocol = PageProtocol::C,
     .printPosition = PrintCandidateIndex("CSelectableToneDlg"),
     .helpForm = kSelectableToneFormId,
     .tables = &SelectableToneTables},
    {.commandId = kCmdFiveToneSystem,
     .factory = &CreateFiveToneSystemDialog,
     .protocol = PageProtocol::C,
     .helpForm = CDialogDmy::kFiveToneSystemMode,
     .tables = &FiveToneSystemTables},
};

} // namespace

std::span<const PageDescriptor> PageTable()
{
    return kPages;
}

const PageDescriptor* FindPage(int commandId)
{
    const auto found = std::find_if(kPages.begin(), kPages.end(), [commandId](const PageDescriptor& page) {
        return page.commandId == commandId;
    });
    return found != kPages.end() ? &*found : nullptr;
}

std::span<const DialogDescriptor> DialogTable()
{
    // Built on first use: the tables it copies belong to other files' statics.
    static const std::vector<DialogDescriptor> rows = {
        {MainInfoTables()},
        {LtrSystemInfoTables()},
        {ZoneInfoTables()},
        {FileDataTables(), &CreateFileDataDlg},
        {FileDataJumpTables()},
        {NewFileTables()},
        {FileConvModelTables()},
        {FileConvDataTables()},
        {FileConfigTables()},
        {FileDialogTables()},
        {CCHInfoSub::Tables()},
        {{.name = "ChannelInformation",
          .formId = CCHInformation::kDialogId,
          .controls = CCHInformation::ControlTable()},
         &CreateChannelInformation},
        {{.name = "About", .formId = CAbout::kDialogId, .controls = CAbout::ControlTable()}},
        {{.name = "PassInput",
          .formId = CPassInputDlg::kDialogId,
          .controls = CPassInputDlg::ControlTable()}},
        {{.name = "PassInput2",
          .formId = CPassInput2Dlg::kDialogId,
          .controls = CPassInput2Dlg::ControlTable()}},
        {{.name = "Popup", .formId = kPopupDialogId, .controls = CPopupDlg::ControlTable()}},
        {{.name = "UploadDownload",
          .formId = CUploadDownload::kDialogId,
          .controls = CUploadDownload::ControlTable()}},
        {ChSetupAniTables(), &CreateChSetupAniDlg},
        {ChSetupAniLtrTables(), &CreateChSetupAniLtrDlg},
        {ChSetupTotTables(), &CreateChSetupTotDlg},
        {Mdc1200AniSettingTables(), &CreateMdc1200AniSettingDlg},
        {ItemVisibleTables()},
        {ViewSetupTables(), &CreateViewSetupDlg},
        {FileLanguageTables()},
        {MobileDSubPortTables()},
        {MobileDSubSwitchTables()},
        {ScanCommonTables()},
        {ScanGroupScanTables()},
        {MiscPage1Tables()},
        {MiscPage2Tables()},
        {HardwarePage1Tables()},
        {HardwarePage2Tables()},
        {FrontPanelPage1Tables()},
        {FrontPanelPage2Tables()},
        {PasswordPage1Tables()},
        {PasswordPage2Tables()},
        {CustomCodeEditTables()},
        {FiveToneCommonPage1Tables()},
        {FiveToneCommonPage2Tables()},
        {FiveToneCommonPage3Tables()},
        {FiveToneStatusPageTables()},
        {Mdc1200BasicPage1Tables()},
        {Mdc1200BasicPage2Tables()},
    };
    return rows;
}

std::vector<RegisteredWindow> PageRegistry()
{
    std::vector<RegisteredWindow> windows;
    for (const PageDescriptor& page : kPages)
        windows.push_back({&page.tables(), page.factory});
    for (const DialogDescriptor& dialog : DialogTable())
        windows.push_back({&dialog.tables, dialog.openOnImage});
    return windows;
}
