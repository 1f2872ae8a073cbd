/*
 * Ties menu commands to the windows they open and collects the tables of all windows for those who
 * need the whole set. A constant table holds one row per command window, with its menu entry,
 * factory, print slot and opening condition; the menu list and the lookups by command or by tables
 * function are derived from it, so a change to a row reaches them all. A second list covers the
 * dialogs that have no such row. PageRegistry joins the two. Nothing here changes after it is
 * built, and the lists that depend on other files' statics or need memory are built on first use.
 */
#include "app/ui/PageTable.h"

#include "app/ui/FileConfigDlg.h"
#include "app/ui/FileConvDlg.h"
#include "app/ui/FileDialogRun.h"
#include "app/ui/FileLanguageDlg.h"
#include "app/ui/ItemVisible.h"
#include "app/ui/MainInfoDlg.h"
#include "app/ui/NewFileDlg.h"
#include "app/ui/ViewSetup.h"
#include "channel/ui/CHInfoSub.h"
#include "channel/ui/CHInformation.h"
#include "channel/ui/CHSetupANI.h"
#include "channel/ui/CHSetupTOT.h"
#include "channel/ui/ChSetupPopup.h"
#include "channel/ui/ChSetupSubAudio.h"
#include "channel/ui/LTRSystemInfo.h"
#include "channel/ui/MDC1200ANISettingDlg.h"
#include "common/ui/AboutDlg.h"
#include "common/ui/PassInputDlg.h"
#include "frame/CommandTable.h"
#include "frame/ui/HexViewDlg.h"
#include "image/ChannelOptionTables.h"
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
#include "signal/twotone_dtmf/Tone2CellPopupTables.h"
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
#include <iterator>
#include <optional>

namespace {

// The channel information dialog on the first channel of the image.
std::unique_ptr<TableDialog> CreateChannelInformation(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CCHInformation>(0, image, parent);
}

// The dialogs built only to read what they show (RegisteredWindow::openToShow): each ends as Cancel.
std::unique_ptr<TableDialog> ShowNewFile(std::uint8_t* image, QWidget* parent)
{
    // The empty accept function means OnOK has nobody to hand a path to, so no document is loaded
    // through a dialog opened here.
    return std::make_unique<CFileNewDlg>(image, NewFileAccept{}, parent);
}

std::unique_ptr<TableDialog> ShowFileConvData(std::uint8_t* image, QWidget* parent)
{
    // The kind of conversion is fixed here because the factory signature has no room for it; only
    // the image and the parent can be passed.
    return std::make_unique<CFileConvDataDlg>(image, kConvertSameBandAndProduct, parent);
}

// The image parameter is unnamed because this dialog takes none, but it has to stay: the function
// is stored in the same pointer type as the other factories in DialogTable.
std::unique_ptr<TableDialog> ShowFileConfig(std::uint8_t*, QWidget* parent)
{
    return std::make_unique<CFileConfigDlg>(parent);
}

// Takes the unused image for the same reason as ShowFileConfig, to fit the factory pointer type.
std::unique_ptr<TableDialog> ShowCustomCodeEdit(std::uint8_t*, QWidget* parent)
{
    return std::make_unique<CCustomCodeEditDlg>(parent);
}

// The value popup is captioned by the field it picks a value for, and takes the help group of the column
// that opened it: the channel grid's pickers, the 2-Tone System editor's, the selectable tone list's.
std::vector<GroupCaption> PopupCaptions()
{
    // The title table holds the two sides of one kind of sub-audio and then the two sides of the
    // other, so a side's second title stands two rows further on. Side 0 joins rows 0 and 2, side
    // 1 joins rows 1 and 3. Only 0 and 1 are valid sides, since a larger one would mix titles or
    // leave those four rows.
    const auto subAudio = [](int side) {
        return std::string(SubAudioPickerTitleTable[side].text) + " or " +
               SubAudioPickerTitleTable[2 + side].text;
    };
    // The sub-audio picker lists the tones or the codes, as the side's kind says.
    std::vector<std::string> tonesAndCodes;
    // Both lists go into one, first the rows for false and then those for true, because a caption
    // entry describes the popup whichever kind the side has at the time. The end row is skipped as
    // it only marks the end and would otherwise show up as a choice.
    for (bool dcs : {false, true})
        for (const ST_DISPDATA& row : SubAudioPickerRows(dcs))
            if (row.value != kOptionTableEnd)
                tonesAndCodes.push_back(row.text);
    // The first number of each entry is the help group, and it has to match the group the popup is
    // opened with. Groups 0 to 2 take caption and choices from CChSetupPopup itself, so they
    // follow that class. Groups 11 and 12 repeat the titles and choices of 3 and 4, so a change to
    // one pair normally belongs in the other too.
    std::vector<GroupCaption> captions = {
        {0, CChSetupPopup::Caption(CChSetupPopup::kScanGroup),
         CChSetupPopup::ChoiceTexts(CChSetupPopup::kScanGroup)},
        {1, CChSetupPopup::Caption(CChSetupPopup::kVox), CChSetupPopup::ChoiceTexts(CChSetupPopup::kVox)},
        {2, CChSetupPopup::Caption(CChSetupPopup::kEncryption),
         CChSetupPopup::ChoiceTexts(CChSetupPopup::kEncryption)},
        {3, subAudio(0), tonesAndCodes},
        {4, subAudio(1), tonesAndCodes},
        {11, subAudio(0), tonesAndCodes},
        {12, subAudio(1), tonesAndCodes},
    };
    // These tables bring their own group numbers as row values, so a row added there appears here
    // by itself. The numbers must not meet those listed above, or two entries would claim one
    // group. No choices are given for these groups, which leaves their list empty.
    for (const ST_DISPDATA* row = Tone2AutoResetPopupCaptions; row->value != kOptionTableEnd; ++row)
        captions.push_back({row->value, row->text});
    // A 2-Tone tone picker lists the tone codes, each beside its frequency in the tone table.
    const std::vector<std::string> toneCodes = {
        Tone2CodeSelectToneOptions[0].text,
        "0 to 9 and A to F, each beside its frequency in the 2-Tone Setting's tone table (\"0 : 1000.0\")"};
    // Every caption of this table gets the same two choice texts: the first row of the tone
    // options as it is written, and one sentence standing for the sixteen codes 0 to 9 and A to F
    // instead of sixteen entries.
    for (const ST_DISPDATA* row = Tone2CodeSelectPopupCaptions; row->value != kOptionTableEnd; ++row)
        captions.push_back({row->value, row->text, toneCodes});
    // The list is built anew on each call and returned by value, so nothing is cached here. The
    // Popup row of DialogTable holds only a pointer to this function, which puts off the work, and
    // the reading of other files' tables, until somebody asks for the captions.
    return captions;
}

// The page's print slot: its section, the place it renders at, and its condition.
constexpr PrintSlot PrintsIn(PrintSection section, PrintPosition position, int renders = 1,
                             PrintCondition condition = PrintCondition::Always)
{
    // The empty last member says there is no second place. Hardware, for example, passes
    // kPrintFirst and 2 and gets the part {kPrintFirst, 2} with the condition Always. The order of
    // the members differs from the order of the parameters: the condition comes second here but
    // last in the call. The function must stay constexpr, since the constant page table calls it.
    return {section, condition, {position, renders}, std::nullopt};
}

// A page printed at two places, one object keeping its window between them.
constexpr PrintSlot PrintsTwiceIn(PrintSection section, PrintPart part, PrintPart again,
                                  PrintCondition condition = PrintCondition::Always)
{
    // The caller gives whole parts here because each place has its own number of renders: 5-Tone
    // Common has 1 at kPrintFirst and 2 at kPrintSecond. One condition governs both places, so
    // they print together or not at all. A row's slot has room for two parts, so a third place
    // would need a change to PrintSlot.
    return {section, condition, part, again};
}

// One row per window a menu command opens, in menu order (the rows of one print section print in this
// order too). A row's command id is the program's command number, written here and nowhere else.
constexpr PageDescriptor kPages[] = {
    // File
    {.commandId = 32893,
     .menu = {"&File Convert", MenuPlace::File, MenuCondition::NotNormalAccess},
     .factory = &CreateFileConvModelDlg,
     .protocol = PageProtocol::B,
     .tables = &FileConvModelTables,
     .registration = PageRegistration::TablesOnly},
    {.commandId = 32900,
     .menu = {"&Language", MenuPlace::File},
     .factory = &CreateFileLanguageDlg,
     .protocol = PageProtocol::B,
     .tables = &FileLanguageTables,
     .registration = PageRegistration::TablesOnly,
     .afterOk = AfterPageOk::ReloadLanguage},
    // View
    {.commandId = 32925,
     .menu = {"S&etup Type", MenuPlace::View},
     .factory = &CreateViewSetupDlg,
     .protocol = PageProtocol::A,
     .tables = &ViewSetupTables,
     .help = PageHelp::NoTopic},
    // Common
    {.commandId = 32832,
     .menu = {"&Hardware", MenuPlace::Common},
     .factory = &CreateHardwareDlg,
     .protocol = PageProtocol::A,
     .tables = &HardwareTables,
     .print = PrintsIn(PrintSection::CommonSettings, kPrintFirst, 2)},
    {.commandId = 32833,
     .menu = {"&Option", MenuPlace::Common},
     .factory = &CreateOptionDlg,
     .protocol = PageProtocol::A,
     .tables = &OptionTables,
     .print = PrintsIn(PrintSection::CommonSettings, kPrintFirst)},
    {.commandId = 32834,
     .menu = {"&Power Saving", MenuPlace::Common},
     .factory = &CreatePowerSavingDlg,
     .protocol = PageProtocol::A,
     .tables = &PowerSavingTables,
     .print = PrintsIn(PrintSection::CommonSettings, kPrintFirst)},
    {.commandId = 32835,
     .menu = {"&Front Panel", MenuPlace::Common},
     .factory = &CreateFrontPanelDlg,
     .protocol = PageProtocol::A,
     .tables = &FrontPanelTables,
     .print = PrintsIn(PrintSection::CommonSettings, kPrintSecond, 2)},
    // Key Function: the portable dialog on screen for every product type but the mobile one; printed only
    // for the portable product type, the mobile dialog for the others.
    {.commandId = 32836,
     .menu = {"&Key Function", MenuPlace::Common},
     .factory = &CreateKeyFunctionDlg,
     .protocol = PageProtocol::A,
     .tables = &KeyFunctionTables,
     .print = PrintsIn(PrintSection::CommonSettings, kPrintSecond, 1, PrintCondition::Portable),
     .opensWhen = OpensWhen::NotMobileRadio},
    {.commandId = 32836,
     .factory = &CreateKeyFunctionDlgM,
     .protocol = PageProtocol::A,
     .tables = &KeyFunctionTablesM,
     .print = PrintsIn(PrintSection::CommonSettings, kPrintSecond, 1, PrintCondition::Mobile),
     .opensWhen = OpensWhen::MobileRadio},
    {.commandId = 32837,
     .menu = {"&Emergency", MenuPlace::Common},
     .factory = &CreateEmergencyDlg,
     .protocol = PageProtocol::A,
     .tables = &EmergencyTables,
     .print = PrintsIn(PrintSection::FeaturesLeft, kPrintFirst)},
    {.commandId = 32838,
     .menu = {"Pass&word", MenuPlace::Common},
     .factory = &CreatePasswordDlg,
     .protocol = PageProtocol::A,
     .tables = &PasswordTables,
     .print = PrintsIn(PrintSection::CommonSettings, kPrintSecond, 2)},
    {.commandId = 32839,
     .menu = {"Di&rect CH", MenuPlace::Common, MenuCondition::HasDirectChannel},
     .factory = &CreateDirectCHDlg,
     .protocol = PageProtocol::A,
     .tables = &DirectChTables,
     .print = PrintsIn(PrintSection::FeaturesRight, kPrintSecond, 1, PrintCondition::Display)},
    {.commandId = 32840,
     .menu = {"Mobile &D-SUB 15", MenuPlace::Common, MenuCondition::NotPortable},
     .factory = &CreateMobileDSubDlg,
     .protocol = PageProtocol::A,
     .tables = &MobileDSubTables,
     .print = PrintsIn(PrintSection::FeaturesLeft, kPrintFirst, 2, PrintCondition::Mobile)},
    {.commandId = 32841,
     .menu = {"M&iscellaneous", MenuPlace::Common},
     .factory = &CreateMiscDlg,
     .protocol = PageProtocol::A,
     .tables = &MiscTables,
     .print = PrintsIn(PrintSection::FeaturesRight, kPrintSecond, 2, PrintCondition::Misc)},
    {.commandId = 32842,
     .menu = {"CH &Announcement", MenuPlace::Common},
     .factory = &CreateChAnnouncementDlg,
     .protocol = PageProtocol::A,
     .tables = &ChAnnouncementTables},
    {.commandId = 32843,
     .menu = {"&Marketing", MenuPlace::Common},
     .factory = &CreateMarketingDlg,
     .protocol = PageProtocol::A,
     .tables = &MarketingTables,
     .print = PrintsIn(PrintSection::SignallingLeft, kPrintFirst)},
    {.commandId = 32844,
     .menu = {"&Vote Menu", MenuPlace::Common, MenuCondition::VoteMenu},
     .factory = &CreateVoteMenuDlg,
     .protocol = PageProtocol::A,
     .tables = &VoteMenuTables,
     .print = PrintsIn(PrintSection::SignallingLeft, kPrintFirst)},
    // Common, LTR
    {.commandId = 32935,
     .menu = {"&Common", MenuPlace::Ltr},
     .factory = &CreateLtrCommonSettingDlg,
     .protocol = PageProtocol::A,
     .tables = &LtrCommonTables,
     .print = PrintsIn(PrintSection::Ltr, kPrintFirst, 1, PrintCondition::Ltr)},
    {.commandId = 32936,
     .menu = {"&Universal ID List", MenuPlace::Ltr},
     .factory = &CreateUniversalIdListDlg,
     .protocol = PageProtocol::A,
     .tables = &UniversalIdListTables,
     .print = PrintsIn(PrintSection::Ltr, kPrintFull, 1, PrintCondition::Ltr)},
    // Signaling, DTMF
    {.commandId = 32845,
     .menu = {"&DTMF Dialing", MenuPlace::Dtmf},
     .factory = &CreateDtmfDialingDlg,
     .protocol = PageProtocol::C,
     .tables = &DtmfDialingTables,
     .print = PrintsIn(PrintSection::SignallingRight, kPrintSecond)},
    {.commandId = 32846,
     .menu = {"DTMF &ANI", MenuPlace::Dtmf},
     .factory = &CreateDtmfAniDlg,
     .protocol = PageProtocol::C,
     .tables = &DtmfAniTables,
     .print = PrintsIn(PrintSection::SignallingLeft, kPrintFirst)},
    {.commandId = 32847,
     .menu = {"DTMF &Page", MenuPlace::Dtmf},
     .factory = &CreateDtmfPageDlg,
     .protocol = PageProtocol::C,
     .tables = &DtmfPageTables,
     .print = PrintsIn(PrintSection::SignallingLeft, kPrintFirst)},
    // Signaling, 2-Tone: the System editor prints through the print layout's own panes.
    {.commandId = 32848,
     .menu = {"2-Tone &Setting", MenuPlace::TwoTone},
     .factory = &CreateTwoToneSettingDlg,
     .protocol = PageProtocol::C,
     .tables = &TwoToneSettingTables,
     .print = PrintsIn(PrintSection::SignallingRight, kPrintSecond)},
    {.commandId = 32849,
     .menu = {"2-Tone S&ystem", MenuPlace::TwoTone},
     .factory = &CreateTwoToneSystemDialog,
     .protocol = PageProtocol::C,
     .tables = &TwoToneSystemTables},
    // Signaling, 5-Tone: the System editor prints through the print layout's own panes.
    {.commandId = 32850,
     .menu = {"5-Tone &Common", MenuPlace::FiveTone},
     .factory = &CreateFiveToneCommonDlg,
     .protocol = PageProtocol::C,
     .tables = &FiveToneCommonTables,
     .print = PrintsTwiceIn(PrintSection::FiveToneCommon, {kPrintFirst, 1}, {kPrintSecond, 2})},
    {.commandId = 32851,
     .menu = {"5-Tone &Table", MenuPlace::FiveTone},
     .factory = &CreateFiveToneTableDlg,
     .protocol = PageProtocol::C,
     .tables = &FiveToneTableTables,
     .print = PrintsIn(PrintSection::FiveToneTable, kPrintFull)},
    {.commandId = 32852,
     .menu = {"5-Tone S&ystem", MenuPlace::FiveTone},
     .factory = &CreateFiveToneSystemDialog,
     .protocol = PageProtocol::C,
     .tables = &FiveToneSystemTables},
    {.commandId = 32853,
     .menu = {"5-Tone &Status", MenuPlace::FiveTone, MenuCondition::DisplayFlag},
     .factory = &CreateFiveToneStatusDlg,
     .protocol = PageProtocol::C,
     .tables = &FiveToneStatusTables,
     .print = PrintsTwiceIn(PrintSection::FiveToneStatus, {kPrintFirst, 1}, {kPrintSecond, 1})},
    // Signaling, MDC1200: "MDC1200 Common" opens the page of the setup type chosen in the settings.
    {.commandId = 32888,
     .menu = {"MDC1200 &Common", MenuPlace::Mdc1200},
     .factory = &CreateMdc1200CommonExpDlg,
     .protocol = PageProtocol::C,
     .tables = &Mdc1200CommonExpTables,
     .print = PrintsIn(PrintSection::Mdc1200Expert, kPrintFirst, 1, PrintCondition::MdcExpert),
     .opensWhen = OpensWhen::MdcExpert},
    {.commandId = 32888,
     .factory = &CreateMdc1200BasicDlg,
     .protocol = PageProtocol::C,
     .tables = &Mdc1200BasicTables,
     .print = PrintsTwiceIn(PrintSection::Mdc1200Basic, {kPrintFirst, 1}, {kPrintSecond, 1},
                            PrintCondition::MdcBasic),
     .opensWhen = OpensWhen::MdcBasic},
    {.commandId = 32889,
     .menu = {"MDC1200 &System", MenuPlace::Mdc1200, MenuCondition::MdcExpert},
     .factory = &CreateMdc1200SystemDlg,
     .protocol = PageProtocol::C,
     .tables = &Mdc1200SystemTables,
     .print = PrintsIn(PrintSection::Mdc1200Expert, kPrintFull, 2, PrintCondition::MdcExpert)},
    {.commandId = 32890,
     .menu = {"MDC1200 Ca&ll", MenuPlace::Mdc1200},
     .factory = &CreateMdc1200CallDlg,
     .protocol = PageProtocol::C,
     .tables = &Mdc1200CallTables,
     .print = PrintsIn(PrintSection::Calls, kPrintFull)},
    // Signaling
    {.commandId = 32854,
     .menu = {"&Selectable Tone", MenuPlace::Signaling, MenuCondition::NotNormalAccess},
     .factory = &CreateSelectableToneDlg,
     .protocol = PageProtocol::C,
     .tables = &SelectableToneTables,
     .print = PrintsIn(PrintSection::Calls, kPrintFull, 1, PrintCondition::Engineer)},
    // Channel: "Scan Setting" opens the page of the setup type chosen in the settings.
    {.commandId = 32863,
     .menu = {"&Scan Setting", MenuPlace::Channel},
     .factory = &CreateScanSettingDlg,
     .protocol = PageProtocol::A,
     .tables = &ScanSettingTables,
     .print = PrintsIn(PrintSection::Scan, kPrintFull, 1, PrintCondition::ScanExpert),
     .opensWhen = OpensWhen::ScanExpert},
    {.commandId = 32863,
     .factory = &CreateScanSettingBasicDlg,
     .protocol = PageProtocol::A,
     .tables = &ScanSettingBasicTables,
     .print = PrintsIn(PrintSection::Scan, kPrintFirst, 2, PrintCondition::ScanBasic),
     .opensWhen = OpensWhen::ScanBasic},
    {.commandId = 32864,
     .menu = {"&Group Allocation", MenuPlace::Channel},
     .factory = &CreateZoneAllocationDlg,
     .protocol = PageProtocol::A,
     .tables = &ZoneAllocationTables,
     .print = PrintsIn(PrintSection::Zones, kPrintFull)},
};

// Reduces the page table to what a menu needs, the command id and the menu entry with its text,
// place and condition. A command with two pages must give its menu entry in one row only, or it
// would appear twice. Key Function shows this: the row of the portable dialog carries the entry,
// the row of the mobile dialog has none, and the one menu item serves both, the page being chosen
// when the command runs.
std::vector<MenuCommand> DeriveMenuCommands()
{
    std::vector<MenuCommand> commands;
    // Rows are taken in table order, so moving a row in the table also moves its item among the
    // derived commands.
    for (const PageDescriptor& page : kPages)
        if (page.menu.place != MenuPlace::None)
            commands.push_back({page.commandId, page.menu});
    return commands;
}

} // namespace

// A view of the constant array, valid as long as the program runs. Three commands, 32836, 32888
// and 32863, have two rows each, so a command id is no unique key here: a caller that wants the
// page to open has to go through FindPageFor, which also tests the opening condition.
std::span<const PageDescriptor> PageTable()
{
    return kPages;
}

std::span<const MenuCommand> PageMenuCommands()
{
    // Built by the first call and kept, because the span handed out owns nothing and needs a
    // vector that outlives the caller. The source rows are constant, so the list cannot become
    // stale.
    static const std::vector<MenuCommand> commands = DeriveMenuCommands();
    return commands;
}

// Finds a window's command by its tables function, which serves as the window's identity, so that
// other code need not repeat the number. Both pages of a shared command lead to the same id:
// KeyFunctionTables and KeyFunctionTablesM each give 32836. A function that has no row, such as
// MainInfoTables, gives 0, as does a null pointer, since every row names its tables.
int PageCommandOf(const PageTables& (*tables)())
{
    // Compares the function pointers only; no tables function is called, so none of the tables is
    // built by the search.
    const auto page = std::ranges::find(kPages, tables, &PageDescriptor::tables);
    return page != std::end(kPages) ? page->commandId : 0;
}

// Gives a command's menu text as the table has it, with the ampersand that marks the shortcut
// letter: 32832 gives "&Hardware". A command without a text in the table is looked up with
// CommandText instead, which lets callers ask for any command in the same way.
const char* MenuTextOf(int commandId)
{
    // The test for an empty text passes over the second row of a two-page command, so the answer
    // does not hang on which of the two stands first. It reads the first character, so a row's
    // text may be empty but must not be null.
    const auto page = std::ranges::find_if(kPages, [commandId](const PageDescriptor& row) {
        return row.commandId == commandId && *row.menu.text != '\0';
    });
    return page != std::end(kPages) ? page->menu.text : CommandText(commandId);
}

// Lists the windows that have no row in the page table, the single tabs of larger pages among
// them. A row gives the window's tables, then optionally a factory to open it on an image, then
// one that opens it only to read what it shows. A null second member keeps the place when only the
// third is set, as for NewFile. Rows with tables alone, such as About, cannot be opened from here.
// No tables function used here is also in the page table, so PageRegistry does not register one
// twice.
std::span<const DialogDescriptor> DialogTable()
{
    // Built on first use: the tables it copies belong to other files' statics.
    static const std::vector<DialogDescriptor> rows = {
        {MainInfoTables()},
        {LtrSystemInfoTables()},
        {ZoneInfoTables()},
        {FileDataTables(), &CreateFileDataDlg},
        {FileDataJumpTables()},
        {NewFileTables(), nullptr, &ShowNewFile},
        {FileConvDataTables(), nullptr, &ShowFileConvData},
        {FileConfigTables(), nullptr, &ShowFileConfig},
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
        {{.name = "Popup",
          .formId = kPopupDialogId,
          .controls = CPopupDlg::ControlTable(),
          .groupCaptions = &PopupCaptions}},
        {{.name = "UploadDownload",
          .formId = CUploadDownload::kDialogId,
          .controls = CUploadDownload::ControlTable()}},
        {ChSetupAniTables(), &CreateChSetupAniDlg},
        {ChSetupAniLtrTables(), &CreateChSetupAniLtrDlg},
        {ChSetupTotTables(), &CreateChSetupTotDlg},
        {Mdc1200AniSettingTables(), &CreateMdc1200AniSettingDlg},
        {ItemVisibleTables()},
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
        {CustomCodeEditTables(), nullptr, &ShowCustomCodeEdit},
        {FiveToneCommonPage1Tables()},
        {FiveToneCommonPage2Tables()},
        {FiveToneCommonPage3Tables()},
        {FiveToneStatusPageTables()},
        {Mdc1200BasicPage1Tables()},
        {Mdc1200BasicPage2Tables()},
    };
    // The vector is static and constant, so its rows never move. PageRegistry relies on that when
    // it stores the addresses of their tables.
    return rows;
}

// Joins both lists into one, the command pages first in table order and then the other dialogs.
// Each call builds a new vector, but its entries only point to tables kept elsewhere, so copying
// the result is cheap and the pointers outlast it.
std::vector<RegisteredWindow> PageRegistry()
{
    std::vector<RegisteredWindow> windows;
    // Each tables function must return a reference to an object that lives on, as NewFileTables
    // does with its static, because its address is stored. The second member is the factory only
    // for pages registered as OpensOnImage. File Convert and Language are TablesOnly, so they get
    // null there, yet keep their factory in the third member and can still be opened to be shown.
    // Both pages of a shared command are entered, each with its own tables, whatever the image or
    // the settings say.
    for (const PageDescriptor& page : kPages)
        windows.push_back({&page.tables(),
                           page.registration == PageRegistration::OpensOnImage ? page.factory : nullptr,
                           page.factory});
    // The last member prefers the factory that opens on the image and falls back to the one that
    // only shows. ChannelInformation thus has CreateChannelInformation in both members, NewFile
    // has null and then ShowNewFile, and About has null in both. Whoever uses an entry has to test
    // for null before opening it.
    for (const DialogDescriptor& dialog : DialogTable())
        windows.push_back({&dialog.tables, dialog.openOnImage,
                           dialog.openOnImage != nullptr ? dialog.openOnImage : dialog.openToShow});
    return windows;
}
