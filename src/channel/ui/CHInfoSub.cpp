/*
 * Shows one channel record as a form and writes changes straight back into the image. Constant
 * tables describe the form: its controls, each combo's options and record field, the check boxes,
 * the edits and the restriction codes. Control events arrive through the handler set in the
 * constructor; a store is usually followed by AfterEdit, which redraws the channel from the image
 * and then works out the enabling again. channel_ names the shown record, -1 for none, and follows
 * the List No. combo. With the zone list beside the form, a picked or edited channel can also be
 * added there.
 */
#include "channel/ui/CHInfoSub.h"

#include "channel/ChannelChoiceRules.h"
#include "channel/ChannelChoiceVariants.h"
#include "channel/ChannelDATA.h"
#include "channel/ChannelDetailRules.h"
#include "channel/ChannelRowSet.h"
#include "channel/ChannelTones.h"
#include "channel/NarrowbandRules.h"
#include "channel/PllFrequency.h"
#include "channel/RecordListOperations.h"
#include "channel/SubAudioCodes.h"
#include "channel/ui/ChSetupSubAudio.h"
#include "core/ProgramGlobals.h"
#include "frame/ui/HexViewDlg.h"
#include "frame/ui/PageTables.h"
#include "image/ChannelOptionTables.h"
#include "image/ChannelRecordItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ImageRules.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/HEditBase.h"
#include "settings/operation/OptionSettings.h"
#include "share/CodePage.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PaneHost.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace {

// Group boxes of the form.
enum DetailGroups : int {
    // Each of these ids is also the last value of the control rows below, which puts a control in
    // its box.
    kGroupChannel = 1301,
    kGroupFrequency = 1302,
    kGroupTransmit = 1303,
    kGroupSignaling = 1304,
    kGroupScan = 1305,
    kGroupAudio = 1306,
    kGroupAccessories = 1307,
};

constexpr int kCHInfoSubLabel = kLabelColumn;
constexpr int kField = kFieldColumn;
constexpr int kLabel2 = 2; // the second label and field of a line
constexpr int kField2 = 3;
constexpr int kRxColumn = kFieldColumn; // the frequency group's columns under "RX" and "TX"
constexpr int kTxColumn = 2;

using K = ControlKind;

// clang-format off
constexpr ControlRow kCHInfoSubControls[] = {
    {kGroupChannel, K::GroupBox, "Channel", 0, 0, kNoGroup},
    {kGroupFrequency, K::GroupBox, "Frequency", 0, 1, kNoGroup},
    {kGroupTransmit, K::GroupBox, "Transmit", 1, 0, kNoGroup},
    {kGroupSignaling, K::GroupBox, "Signaling", 1, 1, kNoGroup},
    {kGroupScan, K::GroupBox, "Scan", 2, 0, kNoGroup},
    {kGroupAudio, K::GroupBox, "Audio", 2, 1, kNoGroup},
    {kGroupAccessories, K::GroupBox, "Accessories", 3, 0, kNoGroup},

    {kIdcChListNoLabel, K::Label, "List No.", 0, kCHInfoSubLabel, kGroupChannel},
    PicksRecord({kIdcChListNo, K::Combo, "", 0, kField, kGroupChannel}),
    {1131, K::Label, "CH Status", 0, kLabel2, kGroupChannel},
    {kIdcChStatus, K::Combo, "", 0, kField2, kGroupChannel},
    {kIdcChTagLabel, K::Label, "TAG", 1, kCHInfoSubLabel, kGroupChannel},
    {kIdcChTag, K::EditNVTag, "", 1, kField, kGroupChannel},
    {1101, K::Label, "W/N", 1, kLabel2, kGroupChannel},
    {kIdcChWideNarrow, K::Combo, "", 1, kField2, kGroupChannel},

    {kIdcChRxHeading, K::Label, "RX", 0, kRxColumn, kGroupFrequency},
    {kIdcChTxHeading, K::Label, "TX", 0, kTxColumn, kGroupFrequency},
    {1136, K::Label, "Frequency (MHz)", 1, kCHInfoSubLabel, kGroupFrequency},
    {kIdcChRxFrequency, K::Edit, "", 1, kRxColumn, kGroupFrequency},
    {kIdcChTxFrequency, K::Edit, "", 1, kTxColumn, kGroupFrequency},
    {1137, K::Label, "Sub Audio(Dec)", 2, kCHInfoSubLabel, kGroupFrequency},
    {kIdcChDecodeTone, K::EditSubAudio, "", 2, kRxColumn, kGroupFrequency},
    {1138, K::Label, "Sub Audio(Enc)", 3, kCHInfoSubLabel, kGroupFrequency},
    {kIdcChEncodeTone, K::EditSubAudio, "", 3, kTxColumn, kGroupFrequency},
    {kIdcChRxPllRefLabel, K::Label, "RX PLL REF", 4, kCHInfoSubLabel, kGroupFrequency},
    {kIdcChRxPllRef, K::Combo, "", 4, kRxColumn, kGroupFrequency},
    {kIdcChTxPllRefLabel, K::Label, "TX PLL REF", 5, kCHInfoSubLabel, kGroupFrequency},
    {kIdcChTxPllRef, K::Combo, "", 5, kTxColumn, kGroupFrequency},
    {kIdcChPowerSaveLabel, K::Label, "Power Save", 6, kCHInfoSubLabel, kGroupFrequency},
    {kIdcChPowerSaveRx, K::CheckBox, "Power Save(RX)", 6, kRxColumn, kGroupFrequency},
    {kIdcChPowerSaveTx, K::CheckBox, "Power Save(TX)", 6, kTxColumn, kGroupFrequency},
    {1139, K::Label, "Clock Shift", 7, kCHInfoSubLabel, kGroupFrequency},
    {kIdcChClockShiftRx, K::CheckBox, "Clock Shift(RX)", 7, kRxColumn, kGroupFrequency},
    {kIdcChClockShiftTx, K::CheckBox, "Clock Shift(TX)", 7, kTxColumn, kGroupFrequency},
    {kIdcChClockShiftOption, K::CheckBox, "Clock Shift(Option)", 8, kRxColumn, kGroupFrequency},
    Hidden({kIdcChUnusedCheck, K::CheckBox, "", 8, kTxColumn, kGroupFrequency}),

    {1104, K::Label, "Power(H)", 0, kCHInfoSubLabel, kGroupTransmit},
    {kIdcChPowerHigh, K::Combo, "", 0, kField, kGroupTransmit},
    {1105, K::Label, "Power(L)", 0, kLabel2, kGroupTransmit},
    {kIdcChPowerLow, K::Combo, "", 0, kField2, kGroupTransmit},
    {1108, K::Label, "Time Out Timer", 1, kCHInfoSubLabel, kGroupTransmit},
    {kIdcChTimeOutTimer, K::Combo, "", 1, kField, kGroupTransmit},
    {1117, K::Label, "VOX", 1, kLabel2, kGroupTransmit},
    {kIdcChVox, K::Combo, "", 1, kField2, kGroupTransmit},
    {1110, K::Label, "Penalty Timer", 2, kCHInfoSubLabel, kGroupTransmit},
    {kIdcChPenaltyTimer, K::Combo, "", 2, kField, kGroupTransmit},
    {1111, K::Label, "Release Timer", 2, kLabel2, kGroupTransmit},
    {kIdcChReleaseTimer, K::Combo, "", 2, kField2, kGroupTransmit},
    {1119, K::Label, "Lock Out", 3, kCHInfoSubLabel, kGroupTransmit},
    {kIdcChLockOut, K::Combo, "", 3, kField, kGroupTransmit},
    {kIdcChEncryptionLabel, K::Label, "Encryption", 3, kLabel2, kGroupTransmit},
    {kIdcChEncryption, K::Combo, "", 3, kField2, kGroupTransmit},
    Hidden({1107, K::Label, "Standard TX Power", 4, kCHInfoSubLabel, kGroupTransmit}),
    Hidden({kIdcChStandardTxPower, K::Combo, "", 4, kField, kGroupTransmit}),

    {1112, K::Label, "ANI Type", 0, kCHInfoSubLabel, kGroupSignaling},
    {kIdcChAniType, K::Combo, "", 0, kField, kGroupSignaling},
    {1130, K::Label, "ANI Monitor", 0, kLabel2, kGroupSignaling},
    {kIdcChAniMonitor, K::Combo, "", 0, kField2, kGroupSignaling},
    {kIdcChMdc1200AniLabel, K::Label, "MDC1200 ANI", 1, kCHInfoSubLabel, kGroupSignaling},
    {kIdcChMdc1200Ani, K::Combo, "", 1, kField, kGroupSignaling},
    {1129, K::Label, "TRAX", 1, kLabel2, kGroupSignaling},
    {kIdcChTrax, K::Combo, "", 1, kField2, kGroupSignaling},
    {1113, K::Label, "Signaling Type", 2, kCHInfoSubLabel, kGroupSignaling},
    {kIdcChSignalingType, K::Combo, "", 2, kField, kGroupSignaling},
    {1114, K::Label, "System No.", 2, kLabel2, kGroupSignaling},
    {kIdcChSystemNo, K::Combo, "", 2, kField2, kGroupSignaling},
    {kIdcChSelectableToneLabel, K::Label, "Selectable Tone", 3, kCHInfoSubLabel, kGroupSignaling},
    {kIdcChSelectableTone, K::Combo, "", 3, kField, kGroupSignaling},
    {kIdcChAnnounceLabel, K::Label, "Announce", 3, kLabel2, kGroupSignaling},
    {kIdcChAnnounce, K::Combo, "", 3, kField2, kGroupSignaling},
    Hidden({kIdcChSpareNumber, K::Combo, "", 4, kField, kGroupSignaling}),

    {kIdcChScanGroupLabel, K::Label, "Scan Group", 0, kCHInfoSubLabel, kGroupScan},
    {kIdcChScanGroup, K::Combo, "", 0, kField, kGroupScan},
    {1115, K::Label, "Auto Scan", 0, kLabel2, kGroupScan},
    {kIdcChAutoScan, K::Combo, "", 0, kField2, kGroupScan},
    {1116, K::Label, "SQL Level", 1, kCHInfoSubLabel, kGroupScan},
    {kIdcChSqlLevel, K::Combo, "", 1, kField, kGroupScan},

    {1125, K::Label, "RX HPF", 0, kCHInfoSubLabel, kGroupAudio},
    {kIdcChRxHpf, K::Combo, "", 0, kField, kGroupAudio},
    {1123, K::Label, "TX HPF", 0, kLabel2, kGroupAudio},
    {kIdcChTxHpf, K::Combo, "", 0, kField2, kGroupAudio},
    {1126, K::Label, "RX SPL", 1, kCHInfoSubLabel, kGroupAudio},
    {kIdcChRxSpl, K::Combo, "", 1, kField, kGroupAudio},
    {1124, K::Label, "TX SPL", 1, kLabel2, kGroupAudio},
    {kIdcChTxSpl, K::Combo, "", 1, kField2, kGroupAudio},
    {1122, K::Label, "Flat AF(RX)", 2, kCHInfoSubLabel, kGroupAudio},
    {kIdcChFlatAfRx, K::Combo, "", 2, kField, kGroupAudio},
    {kIdcChFlatAfTxLabel, K::Label, "Flat AF(TX)", 2, kLabel2, kGroupAudio},
    {kIdcChFlatAfTx, K::Combo, "", 2, kField2, kGroupAudio},
    {kIdcChPreEmphasisLabel, K::Label, "Pre-Emphasis", 3, kCHInfoSubLabel, kGroupAudio},
    {kIdcChPreEmphasis, K::Combo, "", 3, kField, kGroupAudio},
    {1120, K::Label, "De-Emphasis", 3, kLabel2, kGroupAudio},
    {kIdcChDeEmphasis, K::Combo, "", 3, kField2, kGroupAudio},
    {kIdcChCompander, K::CheckBox, "Compander", 4, kField, kGroupAudio},

    // One label for the two microphone combos: the radio type shows one of them.
    {1127, K::Label, "Priority Mic", 0, kCHInfoSubLabel, kGroupAccessories},
    {kIdcChPortableMic, K::Combo, "", 0, kField, kGroupAccessories},
    {kIdcChMobileMic, K::Combo, "", 0, kField, kGroupAccessories},
    {kIdcChDsubAfOutputLabel, K::Label, "D-SUB AF Output", 1, kCHInfoSubLabel, kGroupAccessories},
    {kIdcChDsubAfOutput, K::Combo, "", 1, kField, kGroupAccessories},
    {kIdcChDsubAfInputLevelLabel, K::Label, "D-SUB AF Input Level", 1, kLabel2, kGroupAccessories},
    {kIdcChDsubAfInputLevel, K::Combo, "", 1, kField2, kGroupAccessories},
    {kIdcChLightLabel, K::Label, "Light", 2, kCHInfoSubLabel, kGroupAccessories},
    {kIdcChLight, K::Combo, "", 2, kField, kGroupAccessories},
    {kIdcChBeepAnnounceLabel, K::Label, "Beep/Announce", 2, kLabel2, kGroupAccessories},
    {kIdcChBeepAnnounce, K::Combo, "", 2, kField2, kGroupAccessories},
    Hidden({1134, K::Label, "Surveil.<Audio>", 3, kCHInfoSubLabel, kGroupAccessories}),
    Hidden({kIdcChSurveilAudio, K::Combo, "", 3, kField, kGroupAccessories}),
};
// clang-format on

// The option-control table: each combo with its option table and, for a plain field, the record field it
// shows and stores. Combos without a field have rules of their own (or store nothing).
struct DetailComboRow {
    int id;
    // Not const, because LocalizeTables changes the texts of these shared tables in place.
    ST_DISPDATA* options;
    const FlashItemDescriptor* field;
};

// FillCombos first fills each combo from its table here and then replaces the lists that depend on
// the radio. Both microphone combos share one record field, as the radio type shows one of them.
// The standard power, spare number and surveillance combos have neither a field nor a case in
// StoreComboValue, so a choice there stores nothing.
const DetailComboRow kComboRows[] = {
    {kIdcChWideNarrow, BandwidthOptions, &kChannelWideNarrow},
    {kIdcChPowerHigh, TxPowerHighOptions, nullptr},
    {kIdcChPowerLow, TxPowerLowOptions, &kChannelPowerLow},
    {kIdcChStandardTxPower, StandardTxPowerOptions, nullptr},
    {kIdcChTimeOutTimer, TotOptions, &kChannelTimeOutTimer},
    {kIdcChPenaltyTimer, PenaltyTimerOptions, &kChannelPenaltyTimer},
    {kIdcChReleaseTimer, ReleaseTimerOptions, &kChannelReleaseTimer},
    {kIdcChAniType, AniTypeOptions, &kChannelAniType},
    {kIdcChMdc1200Ani, Mdc1200AniCallOptions, &kChannelMdc1200Ani},
    {kIdcChSignalingType, DetailSignalingTypeOptions, &kChannelSignalingType},
    {kIdcChSpareNumber, SignalingNumberOptions2, nullptr},
    {kIdcChSystemNo, SignalingNumberOptions, nullptr},
    {kIdcChScanGroup, ScanGroupSelectOptions, &kChannelScanGroup},
    {kIdcChAutoScan, DetailAutoScanOptions, &kChannelAutoScan},
    {kIdcChSqlLevel, SquelchLevelOptions, &kChannelSqlLevel},
    {kIdcChVox, VoxModeOptions, &kChannelVox},
    {kIdcChEncryption, EncryptionModeOptions, &kChannelEncryption},
    {kIdcChLockOut, DetailLockOutOptions, &kChannelLockOut},
    {kIdcChSelectableTone, SelectableToneOptions, &kChannelSelectableTone},
    {kIdcChPreEmphasis, DetailPreEmphasisOptions, &kChannelPreEmphasis},
    {kIdcChDeEmphasis, DetailDeEmphasisOptions, &kChannelDeEmphasis},
    {kIdcChFlatAfTx, DetailFlatAfTxOptions, nullptr},
    {kIdcChFlatAfRx, DetailFlatAfRxOptions, &kChannelFlatAfRx},
    {kIdcChTxHpf, DetailTxHpfOptions, &kChannelTxHpf},
    {kIdcChTxSpl, DetailTxSplOptions, &kChannelTxSpl},
    {kIdcChRxHpf, DetailRxHpfOptions, &kChannelRxHpf},
    {kIdcChRxSpl, DetailRxSplOptions, &kChannelRxSpl},
    {kIdcChTxPllRef, DetailPllRefOptions, &kChannelTxPllRef},
    {kIdcChRxPllRef, DetailPllRefOptions, &kChannelRxPllRef},
    {kIdcChPortableMic, DetailPortableMicOptions, &kChannelPriorityMic},
    {kIdcChDsubAfOutput, DisableEnableOptions, &kChannelDsubAfOutput},
    {kIdcChLight, DetailLightOptions, &kChannelLight},
    {kIdcChBeepAnnounce, DetailBeepOptions, &kChannelBeepAnnounce},
    {kIdcChSurveilAudio, DetailSurveilAudioOptions, nullptr},
    {kIdcChTrax, DetailTraxOptions, &kChannelTrax},
    {kIdcChAniMonitor, DisableEnableOptions, &kChannelAniMonitor},
    {kIdcChDsubAfInputLevel, DetailDsubInputLevelOptions, &kChannelDsubAfInputLevel},
    {kIdcChMobileMic, DetailMobileMicOptions, &kChannelPriorityMic},
    {kIdcChStatus, DetailChannelStatusOptions, nullptr},
    {kIdcChAnnounce, DetailAnnounceOptions, nullptr},
};

// Linear search by control id; null for a control that is not a combo of this table, which
// StoreComboValue tests for.
const DetailComboRow* FindComboRow(int id)
{
    for (const DetailComboRow& row : kComboRows)
        if (row.id == id)
            return &row;
    return nullptr;
}

struct CheckBoxRow {
    int id;
    const FlashItemDescriptor* field;
};
// The boxes show and store one item each; ShowCombos ticks a box only when its item is exactly 1.
const CheckBoxRow kCheckBoxes[] = {
    {kIdcChPowerSaveRx, &kChannelPowerSaveRx},           {kIdcChPowerSaveTx, &kChannelPowerSaveTx},
    {kIdcChClockShiftRx, &kChannelClockShiftRx},         {kIdcChClockShiftTx, &kChannelClockShiftTx},
    {kIdcChClockShiftOption, &kChannelClockShiftOption}, {kIdcChCompander, &kChannelCompander},
};

// The edit table, in the order of the pane's edits.
const EditFieldDescriptor kEditRows[] = {
    {kIdcChTag, 8, 0, 0, kEditModeTag, 0},
    {kIdcChRxFrequency, 7, 0, 999.9, kEditModeText, 0},
    {kIdcChTxFrequency, 7, 0, 999.9, kEditModeText, 0},
    {kIdcChDecodeTone, 7, 0, 0, kEditModeSubAudio, 0},
    {kIdcChEncodeTone, 7, 0, 0, kEditModeSubAudio, 0},
};
// Also the size of shownTexts_, which has one slot per edit in the same order.
constexpr int kEditCount = std::size(kEditRows);
// Space, F3, Enter and a double click in the Sub Audio edits (PreTranslateMessage). A decode step is an edit
// of the channel's decode tone, which the encode side takes too.
constexpr FieldKeys kFieldKeys[] = {
    {kIdcChDecodeTone,
     "Space: none, CTCSS (C-67.0) and DCS (D-023N) in turn, on both sides; Enter and a double click: pick "
     "the tone or code from a list (not while none); F3: the DCS code's polarity, N, I and B in turn, the "
     "encode code's with it (B as N)"},
    {kIdcChEncodeTone, "Space: none, CTCSS (C-67.0) and DCS (D-023N) in turn; Enter and a double click: pick "
                       "the tone or code from "
                       "a list (not while none); F3: the DCS code's polarity, N and I in turn"},
};
// A typed frequency is read as the channel grid reads its cells: inside the band, on the channel step; a
// receive frequency also moves the transmit side, which it switches on. A tone is typed as in the grid.
std::string DetailReceiveTyped()
{
    return ChannelDATA::ReceiveTypedWords(ChannelDATA::TxFollowsRx::AtDefaultSplit,
                                          ChannelDATA::TransmitAfterRx::SwitchOn);
}
// Takes three members over from the channel grid's entry, so the two read a typed frequency alike,
// and replaces only the words that describe what typing does.
constexpr GridCellEntry kDetailRxFrequencyEntry{.mode = kChannelFrequencyEntry.mode,
                                                .decimals = kChannelFrequencyEntry.decimals,
                                                .inRadioBand = kChannelFrequencyEntry.inRadioBand,
                                                .typedWords = &DetailReceiveTyped};
const FieldEntry kFieldEntries[] = {
    {kIdcChRxFrequency, &kDetailRxFrequencyEntry},
    {kIdcChTxFrequency, &kChannelFrequencyEntry},
    {kIdcChDecodeTone, &kSubAudioDecodeToneEntry},
    {kIdcChEncodeTone, &kSubAudioEncodeToneEntry},
};

// The position found is also the index into shownTexts_. OnEditKillFocus relies on -1 to ignore a
// control that is not an edit.
int EditIndex(int id)
{
    for (int i = 0; i < kEditCount; ++i)
        if (kEditRows[i].controlId == id)
            return i;
    return -1;
}

// Restriction codes by access level 0/1/2, for portables (radio types 0-2) and mobiles (3-4).
constexpr std::array<std::uint8_t, kRestrictionCodeCount>
Codes(std::uint8_t p0, std::uint8_t p1, std::uint8_t p2, std::uint8_t m0, std::uint8_t m1, std::uint8_t m2)
{
    // Radio type is the outer order and access level the inner one: the portable codes are
    // repeated for types 0, 1 and 2, the mobile ones for 3 and 4, which makes 15. Codes(0, 0, 0,
    // 4, 4, 4) is therefore nine 0s followed by six 4s.
    return {p0, p1, p2, p0, p1, p2, p0, p1, p2, m0, m1, m2, m0, m1, m2};
}
constexpr auto kCHInfoSubPortablesOnly = Codes(0, 0, 0, 4, 4, 4);
constexpr auto kCHInfoSubMobilesOnly = Codes(4, 4, 4, 0, 0, 0);
// Level 0 gets the same code as kCHInfoSubEnableRule and levels 1 and 2 get 0, on portables and
// mobiles alike.
constexpr auto kRuleAtLevel0 = Codes(2, 0, 0, 2, 0, 0);
constexpr auto kCHInfoSubShowRule = Codes(5, 5, 5, 5, 5, 5);
constexpr auto kCHInfoSubEnableRule = Codes(2, 2, 2, 2, 2, 2);
constexpr auto kDisabledOnMobiles = Codes(0, 0, 0, 1, 1, 1);
constexpr auto kHiddenOnPortablesElseRule = Codes(3, 3, 3, 2, 2, 2);
constexpr auto kCHInfoSubHiddenOnPortables = Codes(3, 3, 3, 0, 0, 0);
constexpr auto kHiddenAtLevel0 = Codes(3, 0, 0, 3, 0, 0);

constexpr int kEnforced = 1;
constexpr int kLabelRow = 0;

// Where a label has a row of its own, it carries the same codes as its field, so that the two are
// hidden or disabled together. The last row is the end marker and must stay last.
const RestrictionEntry kCHInfoSubRestrictions[] = {
    {kIdcChPortableMic, kEnforced, kCHInfoSubPortablesOnly.data()},
    {kIdcChMobileMic, kEnforced, kCHInfoSubMobilesOnly.data()},
    {kIdcChWideNarrow, kEnforced, kRuleAtLevel0.data()},
    {kIdcChSelectableToneLabel, kLabelRow, kCHInfoSubShowRule.data()},
    {kIdcChSelectableTone, kEnforced, kCHInfoSubShowRule.data()},
    {kIdcChTagLabel, kLabelRow, kCHInfoSubEnableRule.data()},
    {kIdcChTag, kEnforced, kCHInfoSubEnableRule.data()},
    {kIdcChPowerSaveLabel, kLabelRow, kDisabledOnMobiles.data()},
    {kIdcChPowerSaveRx, kEnforced, kDisabledOnMobiles.data()},
    {kIdcChMdc1200AniLabel, kLabelRow, kCHInfoSubEnableRule.data()},
    {kIdcChMdc1200Ani, kEnforced, kCHInfoSubEnableRule.data()},
    {kIdcChLightLabel, kLabelRow, kDisabledOnMobiles.data()},
    {kIdcChLight, kEnforced, kDisabledOnMobiles.data()},
    {kIdcChBeepAnnounceLabel, kLabelRow, kDisabledOnMobiles.data()},
    {kIdcChBeepAnnounce, kEnforced, kDisabledOnMobiles.data()},
    {kIdcChDsubAfInputLevelLabel, kLabelRow, kHiddenOnPortablesElseRule.data()},
    {kIdcChDsubAfInputLevel, kEnforced, kHiddenOnPortablesElseRule.data()},
    {kIdcChDsubAfOutputLabel, kLabelRow, kCHInfoSubHiddenOnPortables.data()},
    {kIdcChDsubAfOutput, kEnforced, kCHInfoSubHiddenOnPortables.data()},
    {kIdcChEncryption, kEnforced, kCHInfoSubEnableRule.data()},
    {kIdcChTxPllRefLabel, kLabelRow, kHiddenAtLevel0.data()},
    {kIdcChTxPllRef, kEnforced, kHiddenAtLevel0.data()},
    {kIdcChRxPllRefLabel, kLabelRow, kHiddenAtLevel0.data()},
    {kIdcChRxPllRef, kEnforced, kHiddenAtLevel0.data()},
    {kIdcChAnnounceLabel, kLabelRow, kCHInfoSubEnableRule.data()},
    {kIdcChAnnounce, kEnforced, kCHInfoSubEnableRule.data()},
    {kIdcChScanGroupLabel, kLabelRow, kCHInfoSubEnableRule.data()},
    {kIdcChScanGroup, kEnforced, kCHInfoSubEnableRule.data()},
    {kIdcChPreEmphasisLabel, kLabelRow, kCHInfoSubEnableRule.data()},
    {kIdcChPreEmphasis, kEnforced, kCHInfoSubEnableRule.data()},
    {kIdcChEncryptionLabel, kLabelRow, kCHInfoSubEnableRule.data()},
    {kRestrictionTableEnd, 0, nullptr},
};

// Holds only the W/N row of the table above, with the same codes, so ApplyWideNarrowRule can test
// that control again without running the other rules. A change to the codes there is needed here
// too.
const RestrictionEntry kWideNarrowRestriction[] = {
    {kIdcChWideNarrow, kEnforced, kRuleAtLevel0.data()},
    {kRestrictionTableEnd, 0, nullptr},
};

// The controls whose enabling follows the shown channel's status.
constexpr int kChannelEdits[] = {kIdcChTag, kIdcChRxFrequency, kIdcChTxFrequency, kIdcChDecodeTone,
                                 kIdcChEncodeTone};

std::vector<ST_DISPDATA> RowsOf(const ST_DISPDATA* table)
{
    // Copies the rows up to the end marker and adds a new marker, so a caller can rename or drop
    // rows without touching the shared option table.
    std::vector<ST_DISPDATA> rows;
    for (; table->value != kOptionTableEnd; ++table)
        rows.push_back(*table);
    rows.push_back({kOptionTableEnd, "", ""});
    return rows;
}

// The rows whose values pass the test.
template <typename Keep> std::vector<ST_DISPDATA> RowsWhere(const ST_DISPDATA* table, Keep keep)
{
    // The test is given the stored value of a row, not its position. The result ends with a marker
    // even when no row passes.
    std::vector<ST_DISPDATA> rows;
    for (; table->value != kOptionTableEnd; ++table)
        if (keep(table->value))
            rows.push_back(*table);
    rows.push_back({kOptionTableEnd, "", ""});
    return rows;
}

// A radio without the L3 level: Power(H) offers "H" in the place of "L3", Power(L) starts at "L2".
std::vector<ST_DISPDATA> PowerHighRows(const Byte* image)
{
    if (!IsAusUdMobileKind5(image))
        return RowsOf(TxPowerHighOptions);
    // The row with value 1 has to go before the first row takes that value, or two rows would
    // store 1. Only this copy changes; the shared table keeps its values.
    std::vector<ST_DISPDATA> rows = RowsWhere(TxPowerHighOptions, [](int value) { return value != 1; });
    rows.front().value = 1; // "H" is stored as level 1 there
    return rows;
}

int ScanGroupRowCount(const Byte* image)
{
    return 1 + ScanGroupCountOf(image); // "CurrentGrp" and the groups that exist
}

// The keypad flag is masked out, so Enter on the numeric keypad counts as a plain key; Shift, Ctrl
// or Alt make the result false.
bool IsPlainKey(const QKeyEvent& key)
{
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

// --- Restrictions ----------------------------------------------------------------------------------------

CCHInfoSub_Restraction::CCHInfoSub_Restraction(CCHInfoSub& pane, Byte* image, int channel)
    : CRestraction(&pane.Controls()), pane_(pane), image_(image), channel_(channel)
{
}

// Tests one control against the record and the radio. Apart from W/N, the cases here only disable
// and never enable, so the enabled state must have been set by EnableFields before the
// restrictions are applied.
void CCHInfoSub_Restraction::ApplyEnableRule(int controlId)
{
    ControlPane& controls = pane_.Controls();
    // With no channel shown there is no record to test, and the item reads below need a valid
    // channel number.
    if (channel_ < 0)
        return;
    switch (controlId) {
    case kIdcChTag:
        if (HasNoLcd(image_)) {
            controls.EnableDlgItem(controlId, false);
            // This bypasses SetEditText, so shownTexts_ does not learn of the blank. It still
            // cannot be stored as a tag, because OnEditKillFocus leaves a disabled edit alone.
            controls.SetDlgItemText(controlId, " ");
        }
        break;
    // The one case that can also enable a control. A channel for which ChannelNeedsNarrowband
    // holds stays open to change, even where wide is not allowed.
    case kIdcChWideNarrow:
        // A channel of the narrowband bands that is narrow already cannot be widened.
        controls.EnableDlgItem(
            controlId, pane_.IsChannelEditable() &&
                           (IsWideBandAllowed(image_, channel_) || ChannelNeedsNarrowband(image_, channel_)));
        break;
    case kIdcChMdc1200Ani:
        if (GetChannelItem(channel_, kChannelAniType, image_) != kAniTypeMdc1200)
            controls.EnableDlgItem(controlId, false);
        break;
    case kIdcChScanGroup:
        if (IsOneGroupMode(image_)) {
            controls.EnableDlgItem(controlId, false);
            // Only the display is blanked; the stored group stays in the record, since
            // OnComboChanged stores nothing for an empty selection.
            controls.SetDlgItemCurSel(controlId, -1);
        }
        break;
    case kIdcChEncryption:
        if (GetChannelItem(channel_, kChannelSignalingType, image_) == kSignalingOptionUnit ||
            HasNoEncryption(image_))
            controls.EnableDlgItem(controlId, false);
        break;
    case kIdcChPreEmphasis:
        if (HasNoEncryption(image_))
            controls.EnableDlgItem(controlId, false);
        break;
    case kIdcChDsubAfInputLevel:
        // The stored level is kept while the combo is blank, and it is shown again once the select
        // item is no longer 1 and the channel is redrawn.
        if (GetChannelItem(channel_, kChannelDsubAfTxSelect, image_) == 1) {
            controls.EnableDlgItem(controlId, false);
            controls.SetDlgItemCurSel(controlId, -1);
        }
        break;
    case kIdcChAnnounce:
        if (!IsChannelAnnounceOffered(image_))
            controls.EnableDlgItem(controlId, false);
        break;
    default:
        break;
    }
}

namespace {

// What the pane's rules decide, in words.
std::vector<RuleGate> ChannelDetailRuleGates()
{
    // These sentences repeat in words what ApplyEnableRule tests in code, so a change to a
    // condition there needs the same change here. Option names are looked up in their tables and
    // so follow a renamed option.
    const std::string optionUnits = ChoiceWords(OptionUnitOptions, {kOptionUnitOpv8, kOptionUnitOpv9});
    std::vector<RuleGate> gates = {
        {kIdcChTag, GateKind::When, WithDisplayWords()},
        {kIdcChWideNarrow, GateKind::When,
         "while the channel is used, except a channel holding N that the narrowband rule keeps so (" +
             NarrowbandRuleWords() + ")"},
        {kIdcChMdc1200Ani, GateKind::When,
         "while ANI Type is " + GetOptionText(AniTypeOptions, kAniTypeMdc1200)},
        {kIdcChScanGroup, GateKind::When, "unless " + OneGroupModeWords()},
        {kIdcChEncryption, GateKind::When,
         "unless Signaling Type is " + GetOptionText(DetailSignalingTypeOptions, kSignalingOptionUnit) +
             " or the Option Unit is " + optionUnits},
        {kIdcChPreEmphasis, GateKind::When, "unless the Option Unit is " + optionUnits},
        {kIdcChDsubAfInputLevel, GateKind::When,
         "while Flat AF(TX) is " + GetOptionText(DetailFlatAfTxOptions, 0)},
        {kIdcChAnnounce, GateKind::When, ChannelAnnounceWords()},
    };
    // Agrees with ApplyShowRule, which hides these two controls whatever the channel or radio.
    AddGates(gates, {kIdcChSelectableToneLabel, kIdcChSelectableTone}, GateKind::Never);
    return gates;
}

// System No. offers the systems of the channel's Signaling Type.
std::vector<ChoiceVariant> ChannelDetailChoiceVariants()
{
    std::vector<ChoiceVariant> variants;
    AddSignalingSystemVariants(variants, kIdcChSystemNo, DetailSignalingTypeOptions, "Signaling Type", true,
                               false);
    AddLowPowerVariants(variants, kIdcChPowerLow, "Power(H)");
    AddWithoutLevelL3Variant(variants, kIdcChPowerLow);
    // List No. lists every channel record of the radio, however many the document it was read on has.
    variants.push_back({kIdcChListNo, "the channels " + ChannelRecordsInUseWords(), {}, ChoiceEffect::Note});
    return variants;
}

} // namespace

// "Selectable Tone" is never shown on this form.
int CCHInfoSub_Restraction::ApplyShowRule(int controlId)
{
    // Enabling goes with visibility, so a control hidden here is disabled as well; the result
    // reports the visibility as 1 or 0.
    const bool shown = controlId != kIdcChSelectableTone && controlId != kIdcChSelectableToneLabel;
    pane_.Controls().ShowDlgItem(controlId, shown);
    pane_.Controls().EnableDlgItem(controlId, shown);
    return shown ? 1 : 0;
}

// --- Construction ----------------------------------------------------------------------------------------

CCHInfoSub::CCHInfoSub(Byte* image, int channel, int flag, QWidget* parent)
    : HPainBaseDlg(parent), image_(image), channel_(channel), flag_(flag),
      controls_(new ControlPane(kCHInfoSubControls, this)), shownTexts_(kEditCount)
{
    controls_->SetDialogId(kTemplateId);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(controls_);
    // Key presses go to the focused child, and an edit or combo would use Space or Enter itself.
    // The filter lets HandleKey see them first. It covers the children that exist at this moment,
    // so it has to follow the creation of the control pane.
    for (QWidget* child : controls_->findChildren<QWidget*>())
        child->installEventFilter(this);
    // The order of the tests matters: List No. and CH Status are caught before the general
    // SelChange branch. Neither has a record field, so in OnComboChanged the choice would be lost.
    controls_->SetCommandHandler([this](int id, ControlEvent event) {
        if (event == ControlEvent::SelChange && id == kIdcChListNo)
            OnListNoChosen();
        else if (event == ControlEvent::SelChange && id == kIdcChStatus)
            OnChStatusChanged();
        else if (event == ControlEvent::SelChange)
            OnComboChanged(id);
        else if (event == ControlEvent::Clicked)
            OnCheckBoxClicked(id);
        else if (event == ControlEvent::KillFocus)
            OnEditKillFocus(id);
        else if (event == ControlEvent::SetFocus)
            OnEditSetFocus(id);
    });
}

// The children outlive this body: an edit losing the focus as they go must reach nothing of the pane.
CCHInfoSub::~CCHInfoSub()
{
    controls_->SetCommandHandler(nullptr);
    for (QWidget* child : controls_->findChildren<QWidget*>())
        child->removeEventFilter(this);
}

std::span<const ControlRow> CCHInfoSub::ControlTable()
{
    return kCHInfoSubControls;
}

const PageTables& CCHInfoSub::Tables()
{
    // Built on the first call and kept for the rest of the run, so the reference handed out stays
    // valid. The combo rows are derived from kComboRows, which saves a second list that would have
    // to be kept in step.
    static const std::vector<ComboTableRow> combos = [] {
        std::vector<ComboTableRow> rows;
        for (const DetailComboRow& row : kComboRows)
            rows.push_back({row.id, row.options});
        return rows;
    }();
    static const PageTables tables{.name = "ChannelDetail",
                                   .formId = kTemplateId,
                                   .controls = kCHInfoSubControls,
                                   .combos = combos,
                                   .edits = kEditRows,
                                   .restrictions = kCHInfoSubRestrictions,
                                   .fieldEntries = kFieldEntries,
                                   .fieldKeys = kFieldKeys,
                                   .ruleGates = &ChannelDetailRuleGates,
                                   .choiceVariants = &ChannelDetailChoiceVariants};
    return tables;
}

void CCHInfoSub::OnInitDialog()
{
    HPainBaseDlg::OnInitDialog();
    LocalizeDialog(this, *controls_, kCHInfoSubControls, kTemplateId, 0);
    for (int i = 0; i < kEditCount; ++i)
        Edit(kEditRows[i].controlId)->SetFieldDescriptor(kEditRows[i]);
    // The combos must be filled before OnListNoChanged, which reads the selection made in List No.
    // and then looks up the stored values in the other lists.
    FillCombos();
    OnListNoChanged();
    for (int id : {kIdcChRxHeading, kIdcChTxHeading}) {
        QWidget* heading = controls_->GetWidget(id);
        QFont font = heading->font();
        font.setBold(true);
        font.setPixelSize(11);
        heading->setFont(font);
    }
}

void CCHInfoSub::RefreshFromImage()
{
    // The lists are rebuilt along with the fields, because the channel count, the scan groups and
    // several offered options come from the image. A text that was typed but not stored is
    // overwritten by this; CommitPendingEdit stores it if called beforehand.
    FillCombos();
    OnListNoChanged();
}

void CCHInfoSub::MoveToFirstCell()
{
    if (QWidget* first = controls_->GetWidget(kIdcChListNo))
        first->setFocus();
}

void CCHInfoSub::OnChannelChanged(int channel)
{
    // A change to some other channel needs no redraw here.
    if (channel == channel_)
        ShowChannel(channel);
}

QComboBox* CCHInfoSub::Combo(int controlId) const
{
    // Null when the control is missing or is not a combo. GetComboSelValue tests for that;
    // FillCombo and SelectComboByValue expect a real combo.
    return qobject_cast<QComboBox*>(controls_->GetWidget(controlId));
}

HEditBase* CCHInfoSub::Edit(int controlId) const
{
    return dynamic_cast<HEditBase*>(controls_->GetWidget(controlId));
}

int CCHInfoSub::ChannelCount() const
{
    return ChannelRecordsInUse(image_);
}

ZoneListPane* CCHInfoSub::ZoneList() const
{
    // The source is asked on each call and no pointer is kept, so callers must be ready for null:
    // there may be no source, or no zone list behind it.
    return zoneListSource_ ? PaneAs<ZoneListPane>(zoneListSource_()) : nullptr;
}

// --- Filling ---------------------------------------------------------------------------------------------

// The combo lists the rows that have a text, each keeping its value, so what a combo shows is what it stores.
void CCHInfoSub::FillCombo(int controlId, const std::vector<ST_DISPDATA>& rows)
{
    QComboBox* combo = Combo(controlId);
    // Clearing and adding rows changes the current index, and Qt would send a change signal each
    // time as if a row had been chosen.
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const ST_DISPDATA& row : rows)
        if (row.value != kOptionTableEnd && !row.text.empty())
            combo->addItem(QString::fromStdString(row.text), row.value);
    // Qt selects the first row added to an empty combo. That is undone here, so each refill leaves
    // the combo blank until the stored value is selected again.
    combo->setCurrentIndex(-1);
}

int CCHInfoSub::GetComboSelValue(int controlId)
{
    const QComboBox* combo = Combo(controlId);
    // A result of -1 means nothing is selected; the value otherwise comes from the row's data,
    // since a filtered list gives no fixed link between position and value.
    return combo != nullptr && combo->currentIndex() >= 0 ? combo->currentData().toInt() : -1;
}

void CCHInfoSub::SelectComboByValue(int controlId, int value)
{
    QComboBox* combo = Combo(controlId);
    // The row is found by its stored value. If the list does not offer that value, the combo goes
    // blank and its id is kept in blankList_, which ShowChannel passes to BlankControls at the end
    // of the redraw; the image keeps the value.
    const int index = combo->findData(value);
    if (index < 0)
        blankList_.push_back(controlId);
    combo->setCurrentIndex(index);
}

void CCHInfoSub::LocalizeTables()
{
    for (const DetailComboRow& row : kComboRows) {
        SaveOriginalTexts(row.options);
        LocalizeTable(row.options, MakeTextId(0, kTemplateId, row.id));
    }
    SaveOriginalTexts(DetailStandardRefText);
    LocalizeTable(DetailStandardRefText, MakeTextId(0, kTemplateId, DetailStandardRefText[0].value));
}

void CCHInfoSub::FillCombos()
{
    QComboBox* listNo = Combo(kIdcChListNo);
    {
        const QSignalBlocker quiet(listNo);
        listNo->clear();
        // Rows are labelled from 1 but counted from 0, so the row reading 1 stands for channel 0
        // and the selected index is the channel number.
        for (int n = 1; n <= ChannelCount(); ++n)
            listNo->addItem(QString::number(n));
        // A channel past the radio's present capacity leaves List No. without a selection, which
        // OnListNoChanged then turns into channel_ = -1.
        listNo->setCurrentIndex(channel_ < ChannelCount() ? channel_ : -1);
    }
    // Has to come before the fills, as the combos take over the texts that the tables hold at that
    // moment.
    LocalizeTables();
    // Every combo gets its full table first, and the calls below replace the lists that this radio
    // shortens or renames. All selections are lost on the way, which is why callers follow up with
    // OnListNoChanged.
    for (const DetailComboRow& row : kComboRows)
        FillCombo(row.id, RowsOf(row.options));
    FillCombo(kIdcChAutoScan, OfferedRows(DetailAutoScanOptions, image_, &IsAutoScanOffered));
    FillCombo(kIdcChPowerHigh, PowerHighRows(image_));
    FillPowerLowCombo();
    FillCombo(kIdcChLockOut, OfferedRows(DetailLockOutOptions, image_, &IsLockOutOffered));
    controls_->ShowDlgItem(kIdcChFlatAfTxLabel, true);
    // Without these sources the radio is offered only the rows with values 0 and 1.
    const bool sources = HasFlatAfTxSources(image_);
    FillCombo(kIdcChFlatAfTx,
              RowsWhere(DetailFlatAfTxOptions, [sources](int value) { return sources || value <= 1; }));
    FillPllRefCombos();
    FillCombo(kIdcChSignalingType, OfferedRows(DetailSignalingTypeOptions, image_, &IsSignalingTypeOffered));
    const std::vector<ST_DISPDATA> groups = RowsOf(ScanGroupSelectOptions);
    // Takes the first rows by position: with 4 groups that is 5 rows, "CurrentGrp" and the groups
    // 1 to 4. The table must hold at least that many rows, in that order.
    std::vector<ST_DISPDATA> offeredGroups(groups.begin(), groups.begin() + ScanGroupRowCount(image_));
    offeredGroups.push_back({kOptionTableEnd, "", ""});
    FillCombo(kIdcChScanGroup, offeredGroups);
    ApplyPaneRestrictions();
}

// Power(L) offers the levels that the channel's Power(H) allows, among those the radio has.
void CCHInfoSub::FillPowerLowCombo()
{
    // A row has to pass both limits, so the higher one decides: a channel minimum of 1 on a radio
    // whose lowest level is 2 still starts the list at 2. With no channel shown the channel's own
    // limit is 1.
    const int lowest = channel_ >= 0 ? ChannelLowPowerMinimum(channel_, image_) : 1;
    const int radioLowest = IsAusUdMobileKind5(image_) ? 2 : 1;
    FillCombo(kIdcChPowerLow, RowsWhere(TxPowerLowOptions,
                                        [&](int value) { return value >= lowest && value >= radioLowest; }));
}

// The radio's standard reference divider is named "Standard" in place of its number.
void CCHInfoSub::FillPllRefCombos()
{
    for (auto [id, standard] : {std::pair{kIdcChTxPllRef, GetStandardTxPllRef(image_)},
                                std::pair{kIdcChRxPllRef, GetStandardRxPllRef(image_)}}) {
        // Works on a copy for each direction, since the standard divider can differ between
        // transmit and receive. Only the text is replaced; the row keeps its index, so choosing
        // "Standard" stores that number like any other row.
        std::vector<ST_DISPDATA> rows = RowsOf(DetailPllRefOptions);
        for (ST_DISPDATA& row : rows)
            if (row.value == standard)
                row.text = DetailStandardRefText[0].text;
        FillCombo(id, rows);
    }
}

void CCHInfoSub::RefillTraxCombo()
{
    // A refill clears the selection, so the stored value is selected again straight after it.
    FillCombo(kIdcChTrax, RowsOf(DetailTraxOptions));
    if (channel_ >= 0)
        SelectComboByValue(kIdcChTrax, GetChannelItem(channel_, kChannelTrax, image_));
}

void CCHInfoSub::FillSystemNoCombo()
{
    if (channel_ < 0)
        return;
    const ChannelDATA data(image_, channel_);
    const int type = data.GetSignalingType();
    // The rows depend on the signalling type, so the list is built anew whenever the channel or
    // its type may have changed.
    FillCombo(kIdcChSystemNo, DetailSignalingSystemChoices(image_, type));
    if (type == kSignalingNone) {
        // With no signalling the first row is shown and the combo is closed, whatever number the
        // record holds; nothing is written.
        controls_->SetDlgItemCurSel(kIdcChSystemNo, 0);
        controls_->EnableDlgItem(kIdcChSystemNo, false);
        return;
    }
    SelectComboByValue(kIdcChSystemNo, GetChannelItem(channel_, kChannelSignalingSystem, image_));
    // IsChannelEditable reads the CH Status combo, so this enabling is right only once that combo
    // shows the current channel. ShowCombos reaches System No. before CH Status, which is why
    // ApplyChannelStatus and AfterEdit call this method again.
    controls_->EnableDlgItem(kIdcChSystemNo, IsChannelEditable());
}

void CCHInfoSub::ApplyWideNarrowRule()
{
    CCHInfoSub_Restraction restraction(*this, image_, channel_);
    ApplyRestrictions(GetRadioType(image_), kWideNarrowRestriction, &restraction);
}

void CCHInfoSub::ApplyPaneRestrictions()
{
    // The object carries the channel number of this moment, so it is made for one pass and not
    // kept across a channel change.
    CCHInfoSub_Restraction restraction(*this, image_, channel_);
    ApplyRestrictions(GetRadioType(image_), kCHInfoSubRestrictions, &restraction);
}

// --- Showing ---------------------------------------------------------------------------------------------

void CCHInfoSub::SetEditText(int controlId, const std::string& text)
{
    controls_->SetDlgItemText(controlId, text);
    // Remembers what the program put into the edit, so that OnEditKillFocus can tell typed text
    // from shown text. Pass only the ids of kEditRows: for another id EditIndex gives -1, which is
    // no valid slot.
    shownTexts_[EditIndex(controlId)] = text;
}

void CCHInfoSub::ShowChannel(int channel)
{
    // Emptied for each redraw, or a control blanked for the last channel would be blanked for this
    // one too. ShowCombos fills it and BlankControls uses it below.
    blankList_.clear();
    if (channel < 0) {
        // No channel means nothing to change the status of. ClearFields then empties the form and
        // sets channel_ to -1.
        controls_->EnableDlgItem(kIdcChStatus, false);
        ClearFields();
        return;
    }
    channel_ = channel;
    ShowCombos();
    ShowTexts();
    BlankControls(controls_, blankList_);
    if (ZoneListPane* zoneList = g_displayMode == kZoneListLayout ? ZoneList() : nullptr)
        zoneList->OnChannelChanged(channel);
}

// Selects the stored value in each combo and check box. Showing a channel can also write to the
// image: when HasNoEncryption holds, pre-emphasis is set to 1 before the loop reads it, so the
// combo already shows the new value.
void CCHInfoSub::ShowCombos()
{
    const int channel = channel_;
    // The option units that take encryption away (OPV) need pre-emphasis on every channel.
    if (HasNoEncryption(image_))
        SetChannelPreEmphasis(1, image_, channel);
    // The low levels on offer depend on this channel's Power(H), and the list must be in place
    // before the loop selects the stored level.
    FillPowerLowCombo();
    for (const DetailComboRow& row : kComboRows) {
        switch (row.id) {
        case kIdcChPowerHigh:
            SelectComboByValue(row.id, GetPowerHighShownValue(image_, channel));
            break;
        case kIdcChFlatAfTx:
            SelectComboByValue(row.id, GetFlatAfTxValue(image_, channel));
            break;
        case kIdcChStatus:
            SelectComboByValue(row.id,
                               IsChannelEmpty(channel, image_) ? kChannelStatusNotUsed : kChannelStatusUsed);
            break;
        case kIdcChAnnounce:
            SelectComboByValue(row.id, GetAnnounceValue(image_, channel));
            break;
        case kIdcChTrax:
            RefillTraxCombo();
            break;
        case kIdcChSystemNo:
            FillSystemNoCombo();
            break;
        // A row with neither a case above nor a field stays as FillCombos left it, without a
        // selection.
        default:
            if (row.field != nullptr)
                SelectComboByValue(row.id, GetChannelItem(channel, *row.field, image_));
            break;
        }
    }
    for (const CheckBoxRow& row : kCheckBoxes)
        controls_->CheckDlgButton(row.id, GetChannelItem(channel, *row.field, image_) == 1 ? kBstChecked
                                                                                           : kBstUnchecked);
}

void CCHInfoSub::ShowTexts()
{
    // Without a display the tag edit is left out, and the tag rule in ApplyEnableRule blanks and
    // disables it instead.
    const int channel = channel_;
    if (!HasNoLcd(image_))
        SetEditText(kIdcChTag, TagTextToUtf8(GetChannelTag(image_, channel)));
    SetEditText(kIdcChRxFrequency, FormatMhz(GetChannelFrequencyMHz(image_, channel, kRx)));
    // The transmit edit shows a frequency only while transmit is enabled on the channel; otherwise
    // it shows the blank text, whatever divider word the record holds.
    SetEditText(kIdcChTxFrequency, GetChannelItem(channel, kChannelTxEnable, image_) == 1
                                       ? FormatMhz(GetChannelFrequencyMHz(image_, channel, kTx))
                                       : BlankFrequencyText);
    const ChannelDATA data(image_, channel);
    SetEditText(kIdcChDecodeTone, ToneText(SubAudioTypeOptions, GetDecodeTone(data)));
    SetEditText(kIdcChEncodeTone, ToneText(SubAudioTypeOptions, GetEncodeTone(data)));
}

void CCHInfoSub::ClearFields()
{
    // Set before the controls change, so a handler that runs meanwhile finds no channel and stores
    // nothing.
    channel_ = -1;
    for (const ControlRow& row : kCHInfoSubControls) {
        if (row.kind == ControlKind::CheckBox) {
            controls_->CheckDlgButton(row.id, kBstUnchecked);
        } else if (IsEditKind(row.kind)) {
            SetEditText(row.id, "");
        } else if (IsComboKind(row.kind) && row.id != kIdcChListNo) {
            controls_->SetDlgItemCurSel(row.id, -1);
        } else {
            // Labels, group boxes and List No. skip the disabling below. List No. must stay
            // usable, because it is how a channel is picked again.
            continue;
        }
        controls_->EnableDlgItem(row.id, false);
    }
}

bool CCHInfoSub::IsChannelEditable()
{
    // Asks the two combos and not the image. After a redraw they show what is stored; after a
    // choice of status they hold the new state before it is written, and ApplyChannelStatus uses
    // exactly that to store it.
    return controls_->GetDlgItemCurSel(kIdcChListNo) >= 0 &&
           GetComboSelValue(kIdcChStatus) == kChannelStatusUsed;
}

void CCHInfoSub::EnableFields(bool enable)
{
    // Gives every field the same starting state, which the rules run afterwards then narrow. CH
    // Status is left out, since it must stay usable to bring an unused channel back.
    for (const DetailComboRow& row : kComboRows)
        if (row.id != kIdcChStatus)
            controls_->EnableDlgItem(row.id, enable);
    for (int id : kChannelEdits)
        controls_->EnableDlgItem(id, enable);
    for (const CheckBoxRow& row : kCheckBoxes)
        controls_->EnableDlgItem(row.id, enable);
    // Comes last, because the combo loop above has just enabled the hidden combos along with the
    // shown ones.
    for (const ControlRow& row : kCHInfoSubControls)
        if (row.hidden)
            controls_->EnableDlgItem(row.id, false);
}

void CCHInfoSub::OnListNoChanged()
{
    const int selected = controls_->GetDlgItemCurSel(kIdcChListNo);
    channel_ = selected;
    ShowChannel(selected);
    // Only for a real channel, as ShowChannel has already closed the combo when none is selected.
    // In one-group mode the status can be seen but not changed.
    if (channel_ >= 0)
        controls_->EnableDlgItem(kIdcChStatus, !IsOneGroupMode(image_));
    ApplyChannelStatus(false);
}

void CCHInfoSub::OnListNoChosen()
{
    // The channel has to be shown first: the offer to the zone list tests whether the newly
    // selected channel is in use.
    OnListNoChanged();
    OfferChannelToZoneList();
}

void CCHInfoSub::OnChStatusChanged()
{
    ApplyChannelStatus(true);
}

// A channel the person picks here, takes into use or edits fills the zone list's selected slot when that slot
// is empty: that is how a channel joins the group beside it. Showing a channel the program chose (the zone
// list's row, a refresh, another group) writes nothing.
void CCHInfoSub::OfferChannelToZoneList()
{
    ZoneListPane* zoneList = g_displayMode == kZoneListLayout ? ZoneList() : nullptr;
    if (zoneList != nullptr && channel_ >= 0 && IsChannelEditable() && zoneList->IsLastRowEmpty())
        zoneList->AppendChannel(channel_);
}

// Only the person's choice of status is written (with its consequences); showing a channel follows what is
// stored.
void CCHInfoSub::ApplyChannelStatus(bool chosen)
{
    // The first channel is always in use.
    if (chosen && GetComboSelValue(kIdcChStatus) == kChannelStatusNotUsed && channel_ == 0)
        SelectComboByValue(kIdcChStatus, kChannelStatusUsed);
    // Read after the correction above, so that "not used" chosen on channel 0 counts as used and
    // the channel stays present.
    const bool editable = IsChannelEditable();
    EnableFields(editable);
    if (channel_ < 0)
        return;
    // Stored before the refills and rules below, which read the channel back from the image.
    if (chosen)
        ChannelDATA(image_, channel_).SetPresent(editable);
    // The steps from here on depend on their order. EnableFields has opened the fields, System No.
    // and the restrictions then close what does not apply, and EnableTimers comes last because it
    // looks at whether the time-out timer is still enabled.
    RefillTraxCombo();
    FillSystemNoCombo();
    ApplyWideNarrowRule();
    ApplyPaneRestrictions();
    EnableTimers();
    ZoneListPane* zoneList = ZoneList();
    // The channel leaves its groups only when the user chose "not used"; merely showing an unused
    // channel removes nothing. The removal comes before the zone list updates its cells, so that
    // the list works from the changed groups.
    if (!editable) {
        if (chosen)
            RemoveChannelFromGroups(image_, channel_);
        if (zoneList != nullptr)
            zoneList->UpdateCellStates();
    } else if (chosen) {
        OfferChannelToZoneList();
    }
}

// Penalty and release timers matter only while the time-out timer is on.
void CCHInfoSub::EnableTimers()
{
    // The combo's enabled state stands for the channel being in use, so an unused channel closes
    // both timers even when its stored time-out is not 0.
    const bool on = controls_->IsDlgItemEnabled(kIdcChTimeOutTimer) &&
                    GetChannelItem(channel_, kChannelTimeOutTimer, image_) != 0;
    controls_->EnableDlgItem(kIdcChPenaltyTimer, on);
    controls_->EnableDlgItem(kIdcChReleaseTimer, on);
}

void CCHInfoSub::SelectNextChannel()
{
    const int count = ChannelCount();
    const int current = controls_->GetDlgItemCurSel(kIdcChListNo);
    // Goes round from the last channel to the first. With nothing selected the index is -1 and the
    // step leads to channel 0.
    StepToChannel(current + 1 >= count ? 0 : current + 1);
}

void CCHInfoSub::SelectPreviousChannel()
{
    const int count = ChannelCount();
    const int current = controls_->GetDlgItemCurSel(kIdcChListNo);
    // Goes round from the first channel to the last, so with 128 channels index 0 leads to 127; an
    // empty selection leads there too.
    StepToChannel(current <= 0 ? count - 1 : current - 1);
}

// The focused edit's text is stored before the pane moves on; a control that the new channel disables
// gives the focus back to the pane.
void CCHInfoSub::StepToChannel(int channel)
{
    // Without any channel the step back would have worked out -1 as its target.
    if (ChannelCount() <= 0)
        return;
    // Must run while channel_ still names the old channel: the redraw for the new one overwrites
    // whatever was typed.
    CommitPendingEdit();
    controls_->SetDlgItemCurSel(kIdcChListNo, channel);
    // Read before the redraw, because Qt moves the focus off a widget that becomes disabled, and
    // the old one could not be found afterwards.
    QWidget* focus = QApplication::focusWidget();
    OnListNoChosen();
    if (focus != nullptr && !focus->isEnabled())
        setFocus();
}

// --- Editing ---------------------------------------------------------------------------------------------

// After a stored edit the whole channel is shown again, since an edit may change other fields, and the
// fields' enabling follows.
void CCHInfoSub::AfterEdit()
{
    // Comes first for two reasons: the edits go back to what the image holds, whatever was typed,
    // and IsChannelEditable below reads the CH Status selected here. EnableFields then opens the
    // fields again, so System No., the restrictions and the timers have to follow it.
    ShowChannel(channel_);
    OfferChannelToZoneList();
    EnableFields(IsChannelEditable());
    FillSystemNoCombo();
    ApplyPaneRestrictions();
    EnableTimers();
}

// Writes one chosen value. Fields with a case here go through a setter of their own; all others
// are written as the single item their table row names. The caller makes sure that a channel is
// shown and that the value is not negative.
void CCHInfoSub::StoreComboValue(int controlId, int value)
{
    ChannelDATA data(image_, channel_);
    switch (controlId) {
    case kIdcChWideNarrow:
        SetChannelBandwidth(value, image_, channel_);
        break;
    case kIdcChPowerHigh:
        data.SetPowerHigh(value);
        break;
    case kIdcChPowerLow:
        data.SetPowerLow(value);
        break;
    case kIdcChAniType:
        data.SetAniType(value);
        break;
    case kIdcChSignalingType:
        data.SetSignalingType(value);
        // Encryption is cleared together with this type, because the rule for its combo disables
        // it from then on and the user could no longer switch it off there.
        if (value == kSignalingOptionUnit)
            SetChannelEncryption(0, image_, channel_);
        break;
    case kIdcChSystemNo:
        data.SetSignalingSystem(value);
        break;
    case kIdcChScanGroup:
        data.SetScanGroup(value);
        break;
    case kIdcChAutoScan:
        data.SetAutoScan(value);
        break;
    case kIdcChEncryption:
        data.SetEncryption(value);
        break;
    case kIdcChTrax:
        data.SetTrax(value);
        break;
    case kIdcChFlatAfTx:
        SetFlatAfTxValue(image_, channel_, value);
        break;
    case kIdcChTxPllRef:
    case kIdcChRxPllRef:
        // The frequency follows from the divider word and the reference divider together, so a new
        // index alone would shift the channel to another frequency. The field named in kComboRows
        // serves only to show the index.
        SetChannelPllRefKeepingFrequency(image_, channel_, controlId == kIdcChRxPllRef ? kRx : kTx, value);
        break;
    case kIdcChAnnounce:
        SetAnnounceValue(image_, channel_, value);
        break;
    default:
        if (const DetailComboRow* row = FindComboRow(controlId); row != nullptr && row->field != nullptr)
            SetChannelItem(channel_, *row->field, image_, value);
        break;
    }
}

void CCHInfoSub::OnComboChanged(int controlId)
{
    const int value = GetComboSelValue(controlId);
    if (channel_ < 0 || value < 0) // nothing chosen: nothing stored
        return;
    StoreComboValue(controlId, value);
    AfterEdit();
}

void CCHInfoSub::OnCheckBoxClicked(int controlId)
{
    if (channel_ < 0)
        return;
    for (const CheckBoxRow& row : kCheckBoxes)
        if (row.id == controlId) {
            // The click has already changed the box, so its state at this point is the value to
            // store. No redraw follows.
            const int on = controls_->IsDlgButtonChecked(controlId) == kBstChecked ? 1 : 0;
            if (controlId == kIdcChCompander)
                ChannelDATA(image_, channel_).SetComp(on == 1);
            else
                SetChannelItem(channel_, *row.field, image_, on);
        }
}

void CCHInfoSub::OnEditKillFocus(int controlId)
{
    // Besides a loss of focus, Enter and CommitPendingEdit come through here, so a call with
    // nothing to store must do nothing. An unknown control, a missing channel or a disabled edit
    // ends it at once.
    const int index = EditIndex(controlId);
    if (index < 0 || channel_ < 0 || !controls_->IsDlgItemEnabled(controlId))
        return;
    const bool tone = controlId == kIdcChDecodeTone || controlId == kIdcChEncodeTone;
    if (tone && popupOpen_)
        return; // the picker took the focus; its choice is stored when it closes
    const std::string text = controls_->GetDlgItemText(controlId);
    // Each store below ends in a redraw that sets shownTexts_ again. Enter followed by a loss of
    // focus therefore stores once: the second call finds the text unchanged.
    if (text == shownTexts_[index])
        return; // an edit left as it was shown stores nothing
    switch (controlId) {
    case kIdcChTag:
        SetChannelTag(image_, channel_, TagTextFromUtf8(text));
        // None of the enabling rules reads the tag, so a redraw is enough and the other steps of
        // AfterEdit are left out.
        ShowChannel(channel_);
        OfferChannelToZoneList();
        return;
    case kIdcChRxFrequency:
    case kIdcChTxFrequency:
        StoreTypedFrequency(image_, channel_, controlId == kIdcChRxFrequency ? kRx : kTx, text);
        AfterEdit();
        // A new frequency can take the channel into or out of the narrowband bands, and that
        // decides whether W/N may be changed.
        ApplyWideNarrowRule();
        return;
    default:
        StoreTypedTone(image_, channel_, controlId == kIdcChDecodeTone, text);
        AfterEdit();
        ApplyChannelStatus(false);
        return;
    }
}

// Only the edit being typed in can hold a text that was not stored: leaving an edit stores it.
void CCHInfoSub::CommitPendingEdit()
{
    // Running over all edits is enough, because OnEditKillFocus returns early for those whose text
    // is still the shown one.
    for (const EditFieldDescriptor& row : kEditRows)
        OnEditKillFocus(row.controlId);
}

bool CCHInfoSub::CycleSubAudioKind(int controlId, int channel)
{
    // The result says whether the key is used up. Outside the tone edits it is false and Space
    // goes on to the control; in a disabled tone edit, or without a channel, it is true, so the
    // key is dropped without a change.
    if (controlId != kIdcChDecodeTone && controlId != kIdcChEncodeTone)
        return false;
    if (channel < 0 || !controls_->IsDlgItemEnabled(controlId))
        return true;
    // Starts from the text in the edit, which may be typed and not yet stored. A text that cannot
    // be read counts as no tone, so the step goes to the kind after none.
    const ChannelTone typed =
        ParseToneText(SubAudioTypeOptions, controls_->GetDlgItemText(controlId)).value_or(ChannelTone{});
    // Inverted DCS is treated as normal DCS before the step, so it is no stop of its own in the
    // cycle; the polarity is left to F3.
    const int kind = typed.type == kToneDcsInverted ? kToneDcsNormal : typed.type;
    ChannelDATA data(image_, channel);
    SetChannelTone(data, controlId == kIdcChDecodeTone, NextToneKind(kind));
    AfterEdit();
    ApplyChannelStatus(false);
    return true;
}

bool CCHInfoSub::ToggleDcsPolarity(int controlId, int channel)
{
    // Same meaning of the result as in CycleSubAudioKind: false passes the key on, true uses it up
    // even when nothing could be changed.
    if (controlId != kIdcChDecodeTone && controlId != kIdcChEncodeTone)
        return false;
    if (channel < 0 || !controls_->IsDlgItemEnabled(controlId))
        return true;
    // Unlike the Space cycle, this starts from the tone stored in the image and not from the text
    // in the edit.
    ChannelDATA data(image_, channel);
    // The leading :: calls the free function that works on the record; without it the name would
    // find this method. The form is redrawn only when that function reports a change.
    if (::ToggleDcsPolarity(data, controlId == kIdcChDecodeTone))
        AfterEdit();
    return true;
}

bool CCHInfoSub::OpenSubAudioPopup(int channel, int controlId)
{
    // False means that no picker was opened, so the caller can use the key or click in another
    // way; Enter then stores the edit's text.
    if (controlId != kIdcChDecodeTone && controlId != kIdcChEncodeTone)
        return false;
    if (channel < 0 || !controls_->IsDlgItemEnabled(controlId))
        return false;
    const ChannelDATA data(image_, channel);
    const bool decode = controlId == kIdcChDecodeTone;
    // The picker replaces a code but keeps the kind, and StorePickedSubAudioCode stores nothing
    // for a side without one, so there would be nothing to pick.
    if ((decode ? GetDecodeTone(data) : GetEncodeTone(data)).type == kToneNone)
        return false;
    // The picker works on a copy that comes back on OK, so it never sees the pane half way through an edit.
    popupOpen_ = true;
    // The picker gets a full copy of the image, and on OK the full copy comes back. Anything else
    // that changed the image in the meantime would be overwritten, so nothing may write to it
    // while the picker is open.
    auto copy = std::make_unique<RadioImage>();
    std::copy_n(image_, kImageSize, copy->begin());
    CChSetupSubAudio picker(*copy, channel, decode ? kSubAudioDecode : kSubAudioEncode, this);
    const bool accepted = picker.DoModal() == kIdOk;
    // While the flag is set, OnEditKillFocus ignores the tone edits: the dialog takes the focus
    // from them, and a store at that moment would change the image behind the copy. It is cleared
    // on OK and Cancel alike, so later losses of focus store again.
    popupOpen_ = false;
    if (accepted) {
        // Copied back before AfterEdit, which redraws the form from the image.
        std::copy_n(copy->begin(), kImageSize, image_);
        AfterEdit();
    }
    return true;
}

// --- Keys ------------------------------------------------------------------------------------------------

bool CCHInfoSub::eventFilter(QObject* watched, QEvent* event)
{
    // In Qt, isAncestorOf holds only within one window, so keys typed in a combo's open drop-down
    // list, which is a window of its own, are not taken over here. The result of HandleKey decides
    // whether the child still gets the key.
    if (event->type() == QEvent::KeyPress)
        if (auto* widget = qobject_cast<QWidget*>(watched);
            widget != nullptr && controls_->isAncestorOf(widget))
            return HandleKey(widget, *static_cast<QKeyEvent*>(event));
    // The double click is held back only when the picker did open; otherwise the edit gets it and
    // selects text as usual.
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int id : {kIdcChDecodeTone, kIdcChEncodeTone})
            if (watched == controls_->GetWidget(id) && OpenSubAudioPopup(channel_, id))
                return true;
    return HPainBaseDlg::eventFilter(watched, event);
}

// An edit the focus arrives at offers its whole text to be typed over.
void CCHInfoSub::OnEditSetFocus(int controlId)
{
    if (auto* edit = dynamic_cast<HEditBase*>(controls_->GetWidget(controlId)))
        edit->selectAll();
    if (helpTopicHost_ != nullptr)
        helpTopicHost_->ShowControlTopic(kTemplateId, controlId);
}

bool CCHInfoSub::HandleKey(QWidget* target, QKeyEvent& key)
{
    // Stays 0 when the key comes from something other than an edit; the tone functions below then
    // answer false and the key goes on to its control.
    int id = 0;
    for (const EditFieldDescriptor& row : kEditRows)
        if (controls_->GetWidget(row.controlId) == target)
            id = row.controlId;
    // Tested before the check for plain keys, because the hex view opens on Shift with F9 and that
    // check would turn the key away.
    if (key.key() == Qt::Key_F9)
        return g_displayMode == kZoneListLayout && RunHexViewOnShiftF9(key, image_);
    if (!IsPlainKey(key))
        return false;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* combo = qobject_cast<QComboBox*>(target)) {
            combo->showPopup();
            return true;
        }
        // The picker is tried first. It declines for the tag and frequency edits and for a side
        // without a tone, and Enter then stores the text.
        if (OpenSubAudioPopup(channel_, id))
            return true;
        if (id != 0) { // Enter in an edit stores what it holds
            OnEditKillFocus(id);
            return true;
        }
        return false;
    case Qt::Key_F2:
        SelectNextChannel();
        return true;
    case Qt::Key_F5:
        SelectPreviousChannel();
        return true;
    case Qt::Key_F3:
        return ToggleDcsPolarity(id, channel_);
    case Qt::Key_Space:
        // In the tag edit this returns false, so a space can still be typed there.
        return CycleSubAudioKind(id, channel_);
    case Qt::Key_Escape:
        return flag_ == 0; // docked, Escape closes nothing; in the dialog it cancels the dialog
    default:
        return false;
    }
}
