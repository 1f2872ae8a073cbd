/*
 * Describes flash page 1 of the radio image as data: which bytes and bits hold which item. Each
 * item list is a macro that applies another macro, X, to its rows, so one list yields the
 * declarations here and the definitions and table rows in the source file. Fields outside the
 * lists are constexpr descriptors that callers pass to the item primitives together with the
 * image. Items of both kinds share bytes, so the lists and the descriptors must be read together
 * to see which bits of a byte are taken.
 */
#pragma once
// Flash page 1: the radio's common operating settings (identity block, serial number, switches, vote menu,
// LTR data, power saving, keys, panel, accessory connector, option board, emergency and passwords).
//
// The item lists below give each accessor with its descriptor fields (page, offset, length, mask, valueMask);
// bytes that no row covers are neither read nor written. Direct items have a descriptor but no accessor:
// their users hand it to the primitives themselves.

#include "image/ItemAccessors.h"

#include <array>
#include <span>

// First field of the descriptors below; their offsets count from the start of this page, and
// FlashOffset turns the two into an image offset. The mask is as wide as the item: 0xFF for one
// byte, 0xFFFF for two, 0xFFFFFFFF for four. Rows that share a byte use separate bits, as 0xC0,
// 0x30 and 0x03 do at 0x0A0, so a new item must take bits that no row or direct descriptor holds.
// The one overlap is the hardware code, whose four bytes from 0x050 include the items at 0x050 and
// 0x051.
constexpr int kFlashPage1 = 1;

// ---- Identity block 0x50-0x5F ----
// Outside the service levels the download preparation carries exactly these items, one by one, from the
// radio's image into a rebuilt page (the hardware code bytes 0x50 and 0x51 also appear as items of their
// own).
#define RD_FLASH_PAGE1_IDENTITY_PAIRS(X)                                                                     \
    X(GetHardwareCode, SetHardwareCode, kFlashPage1, 0x050, 4, 0xFFFFFFFF, 0)                                \
    X(GetIdentityByte50, SetIdentityByte50, kFlashPage1, 0x050, 1, 0xFF, 0)                                  \
    X(GetIdentityByte51, SetIdentityByte51, kFlashPage1, 0x051, 1, 0xFF, 0)                                  \
    X(GetIdentityByte54, SetIdentityByte54, kFlashPage1, 0x054, 1, 0xFF, 0)                                  \
    X(GetIdentity55UpperNibble, SetIdentity55UpperNibble, kFlashPage1, 0x055, 1, 0xF0, 0)                    \
    X(GetIdentity55Bit3, SetIdentity55Bit3, kFlashPage1, 0x055, 1, 0x08, 0)                                  \
    X(GetIdentity55LowBits, SetIdentity55LowBits, kFlashPage1, 0x055, 1, 0x07, 0)                            \
    X(GetSerialNumberHead, SetSerialNumberHead, kFlashPage1, 0x056, 1, 0xF0, 0)                              \
    X(GetSerialNumberLetter, SetSerialNumberLetter, kFlashPage1, 0x056, 1, 0x0F, 0)                          \
    X(GetSerialNumberByte, SetSerialNumberByte, kFlashPage1, 0x057, 1, 0xFF, 0)                              \
    X(GetSerialNumberWord, SetSerialNumberWord, kFlashPage1, 0x058, 2, 0xFFFF, 0)                            \
    X(GetIdentityByte5A, SetIdentityByte5A, kFlashPage1, 0x05A, 1, 0xFF, 0)                                  \
    X(GetIdentityByte5B, SetIdentityByte5B, kFlashPage1, 0x05B, 1, 0xFF, 0)                                  \
    X(GetIdentityByte5C, SetIdentityByte5C, kFlashPage1, 0x05C, 1, 0xFF, 0)                                  \
    X(GetIdentityByte5D, SetIdentityByte5D, kFlashPage1, 0x05D, 1, 0xFF, 0)                                  \
    X(GetIdentityByte5E, SetIdentityByte5E, kFlashPage1, 0x05E, 1, 0xFF, 0)                                  \
    X(GetIdentityByte5F, SetIdentityByte5F, kFlashPage1, 0x05F, 1, 0xFF, 0)

// ---- Switches, vote menu, LTR data and operating settings (0xA0-0x118) ----
#define RD_FLASH_PAGE1_SETTING_PAIRS(X)                                                                      \
    X(GetEncryptionCarrier, SetEncryptionCarrier, kFlashPage1, 0x0A0, 1, 0xC0, 0)                            \
    X(GetRotarySwAction, SetRotarySwAction, kFlashPage1, 0x0A0, 1, 0x30, 0)                                  \
    X(GetCtcssTailElimination, SetCtcssTailElimination, kFlashPage1, 0x0A0, 1, 0x03, 0)                      \
    X(GetVoxAttackTime, SetVoxAttackTime, kFlashPage1, 0x0A9, 1, 0xFF, 0)                                    \
    X(GetVoxReleaseTime, SetVoxReleaseTime, kFlashPage1, 0x0AA, 1, 0xFF, 0)                                  \
    X(GetFastVoteRssiLevel, SetFastVoteRssiLevel, kFlashPage1, 0x0C0, 1, 0xFF, 0)                            \
    X(GetVoteScanStartRssiLevel, SetVoteScanStartRssiLevel, kFlashPage1, 0x0C1, 1, 0xFF, 0)                  \
    X(GetReVoteResumeTime, SetReVoteResumeTime, kFlashPage1, 0x0C6, 1, 0xFF, 0)                              \
    X(GetForcedReVoteTime, SetForcedReVoteTime, kFlashPage1, 0x0C7, 1, 0xFF, 0)                              \
    X(GetReVoteAfterTx, SetReVoteAfterTx, kFlashPage1, 0x0C8, 1, 0x80, 0)                                    \
    X(GetVotingWithoutCtcss, SetVotingWithoutCtcss, kFlashPage1, 0x0C8, 1, 0x40, 0)                          \
    X(GetVoteDisplay, SetVoteDisplay, kFlashPage1, 0x0C8, 1, 0x30, 0)                                        \
    X(GetVoteLetTime, SetVoteLetTime, kFlashPage1, 0x0C9, 1, 0xFF, 0)                                        \
    X(GetDataSystem, SetDataSystem, kFlashPage1, 0x0D2, 1, 0xFF, 0)                                          \
    X(GetDataGroup, SetDataGroup, kFlashPage1, 0x0D3, 1, 0xFF, 0)                                            \
    X(GetPttInterlock, SetPttInterlock, kFlashPage1, 0x0D5, 1, 0x10, 0)                                      \
    X(GetDataFrame, SetDataFrame, kFlashPage1, 0x0D5, 1, 0x0C, 0)                                            \
    X(GetRetryCounter, SetRetryCounter, kFlashPage1, 0x0D5, 1, 0x03, 0)                                      \
    X(GetPowerOnCondition, SetPowerOnCondition, kFlashPage1, 0x100, 1, 0xFF, 0)                              \
    X(GetPowerOnGroup, SetPowerOnGroup, kFlashPage1, 0x101, 1, 0xFF, 0)                                      \
    X(GetPowerOnChannel, SetPowerOnChannel, kFlashPage1, 0x102, 1, 0xFF, 0)                                  \
    X(GetSystemSave, SetSystemSave, kFlashPage1, 0x106, 1, 0x80, 0)                                          \
    X(GetLowBatteryAlert, SetLowBatteryAlert, kFlashPage1, 0x106, 1, 0x08, 0)                                \
    X(GetTxLowBatteryAlert, SetTxLowBatteryAlert, kFlashPage1, 0x106, 1, 0x04, 0)                            \
    X(GetLowBatteryAlertInterval, SetLowBatteryAlertInterval, kFlashPage1, 0x106, 1, 0x03, 0)                \
    X(GetAutoPowerOff, SetAutoPowerOff, kFlashPage1, 0x107, 1, 0xFF, 0)                                      \
    X(GetRxSaveOnTime, SetRxSaveOnTime, kFlashPage1, 0x108, 1, 0xFF, 0)                                      \
    X(GetRxSaveMode, SetRxSaveMode, kFlashPage1, 0x109, 1, 0xFF, 0)                                          \
    X(GetHookFunction, SetHookFunction, kFlashPage1, 0x10A, 1, 0x10, 0)                                      \
    X(GetOffHookScan, SetOffHookScan, kFlashPage1, 0x10A, 1, 0x08, 0)                                        \
    X(GetOffHookSignaling, SetOffHookSignaling, kFlashPage1, 0x10A, 1, 0x04, 0)                              \
    X(GetOffHookCall4, SetOffHookCall4, kFlashPage1, 0x10A, 1, 0x02, 0)                                      \
    X(GetOnHookCall5, SetOnHookCall5, kFlashPage1, 0x10A, 1, 0x01, 0)                                        \
    X(GetBusyAlert, SetBusyAlert, kFlashPage1, 0x10C, 1, 0x80, 0)                                            \
    X(GetRxLcdKeyLighting, SetRxLcdKeyLighting, kFlashPage1, 0x10C, 1, 0x30, 0)                              \
    X(GetKeyBeep, SetKeyBeep, kFlashPage1, 0x10C, 1, 0x08, 0)                                                \
    X(GetPri2ChannelBeep, SetPri2ChannelBeep, kFlashPage1, 0x10C, 1, 0x04, 0)                                \
    X(GetOneGroupMode, SetOneGroupMode, kFlashPage1, 0x10C, 1, 0x02, 0)                                      \
    X(GetKeyHoldingTime, SetKeyHoldingTime, kFlashPage1, 0x10D, 1, 0xFF, 0)                                  \
    X(GetRotarySelectorMode, SetRotarySelectorMode, kFlashPage1, 0x10E, 1, 0xC0, 0)                          \
    X(GetChSelectorChMode, SetChSelectorChMode, kFlashPage1, 0x10E, 1, 0x20, 0)                              \
    X(GetExternalPtt, SetExternalPtt, kFlashPage1, 0x10E, 1, 0x10, 0)                                        \
    X(GetTraxMode, SetTraxMode, kFlashPage1, 0x10E, 1, 0x0C, 0)                                              \
    X(GetTraxTxTime, SetTraxTxTime, kFlashPage1, 0x10E, 1, 0x02, 0)                                          \
    X(GetTraxBeep, SetTraxBeep, kFlashPage1, 0x10E, 1, 0x01, 0)                                              \
    X(GetHornAlertTime, SetHornAlertTime, kFlashPage1, 0x10F, 1, 0xFF, 0)                                    \
    X(GetInternalMicGain, SetInternalMicGain, kFlashPage1, 0x110, 1, 0xFF, 0)                                \
    X(GetExtMicGain1, SetExtMicGain1, kFlashPage1, 0x111, 1, 0xFF, 0)                                        \
    X(GetExtMicGain2, SetExtMicGain2, kFlashPage1, 0x112, 1, 0xFF, 0)                                        \
    X(GetIgnitionSense, SetIgnitionSense, kFlashPage1, 0x114, 1, 0x80, 0)                                    \
    X(GetHornAlertOneTime, SetHornAlertOneTime, kFlashPage1, 0x114, 1, 0x40, 0)                              \
    X(GetVoxMicSelect, SetVoxMicSelect, kFlashPage1, 0x114, 1, 0x10, 0)                                      \
    X(GetRadioToRadioClone, SetRadioToRadioClone, kFlashPage1, 0x114, 1, 0x08, 0)                            \
    X(GetExternalMic, SetExternalMic, kFlashPage1, 0x114, 1, 0x04, 0)                                        \
    X(GetFmScanPri2Overwrite, SetFmScanPri2Overwrite, kFlashPage1, 0x114, 1, 0x01, 0)                        \
    X(GetUserLedOnTime, SetUserLedOnTime, kFlashPage1, 0x117, 1, 0xFF, 0)                                    \
    X(GetUserLedOffTime, SetUserLedOffTime, kFlashPage1, 0x118, 1, 0xFF, 0)

// Clock shift widths: the getters read an erased byte (0xFF) as no shift; the setters are plain.
#define RD_FLASH_PAGE1_CLOCK_SHIFT_PAIRS(X)                                                                  \
    X(GetClockShiftRxPositive, SetClockShiftRxPositive, kFlashPage1, 0x0A5, 1, 0xFF, 0)                      \
    X(GetClockShiftRxNegative, SetClockShiftRxNegative, kFlashPage1, 0x0A6, 1, 0xFF, 0)                      \
    X(GetClockShiftTxPositive, SetClockShiftTxPositive, kFlashPage1, 0x0A7, 1, 0xFF, 0)                      \
    X(GetClockShiftTxNegative, SetClockShiftTxNegative, kFlashPage1, 0x0A8, 1, 0xFF, 0)

// ---- Direct channels, LED indications and panel LEDs (0x168-0x181) ----
#define RD_FLASH_PAGE1_PANEL_PAIRS(X)                                                                        \
    X(GetDirectCh1Group, SetDirectCh1Group, kFlashPage1, 0x168, 1, 0xFF, 0)                                  \
    X(GetDirectCh1Channel, SetDirectCh1Channel, kFlashPage1, 0x169, 1, 0xFF, 0)                              \
    X(GetDirectCh2Group, SetDirectCh2Group, kFlashPage1, 0x16A, 1, 0xFF, 0)                                  \
    X(GetDirectCh2Channel, SetDirectCh2Channel, kFlashPage1, 0x16B, 1, 0xFF, 0)                              \
    X(GetDirectCh3Group, SetDirectCh3Group, kFlashPage1, 0x16C, 1, 0xFF, 0)                                  \
    X(GetDirectCh3Channel, SetDirectCh3Channel, kFlashPage1, 0x16D, 1, 0xFF, 0)                              \
    X(GetDirectCh4Group, SetDirectCh4Group, kFlashPage1, 0x16E, 1, 0xFF, 0)                                  \
    X(GetDirectCh4Channel, SetDirectCh4Channel, kFlashPage1, 0x16F, 1, 0xFF, 0)                              \
    X(GetLowBatteryLed, SetLowBatteryLed, kFlashPage1, 0x170, 1, 0xFF, 0)                                    \
    X(GetTxLed, SetTxLed, kFlashPage1, 0x171, 1, 0xFF, 0)                                                    \
    X(GetSqlOpenBusyLed, SetSqlOpenBusyLed, kFlashPage1, 0x172, 1, 0xFF, 0)                                  \
    X(GetMonitorLed, SetMonitorLed, kFlashPage1, 0x173, 1, 0xFF, 0)                                          \
    X(GetScanLed, SetScanLed, kFlashPage1, 0x174, 1, 0xFF, 0)                                                \
    X(GetGroup2Led, SetGroup2Led, kFlashPage1, 0x175, 1, 0xFF, 0)                                            \
    X(GetLowPowerLed, SetLowPowerLed, kFlashPage1, 0x176, 1, 0xFF, 0)                                        \
    X(GetEncryptionLed, SetEncryptionLed, kFlashPage1, 0x177, 1, 0xFF, 0)                                    \
    X(GetVoxLed, SetVoxLed, kFlashPage1, 0x178, 1, 0xFF, 0)                                                  \
    X(GetPanelLedA, SetPanelLedA, kFlashPage1, 0x180, 1, 0xFF, 0)                                            \
    X(GetPanelLedB, SetPanelLedB, kFlashPage1, 0x181, 1, 0xFF, 0)

// ---- Accessory connector (D-SUB 15): port functions and the 16-entry channel switch table (0x184-0x1AF)
// ----
#define RD_FLASH_PAGE1_ACCESSORY_PAIRS(X)                                                                    \
    X(GetAccPort1Output, SetAccPort1Output, kFlashPage1, 0x184, 1, 0xFF, 0)                                  \
    X(GetAccPort2Output, SetAccPort2Output, kFlashPage1, 0x185, 1, 0xFF, 0)                                  \
    X(GetAccPort3Output, SetAccPort3Output, kFlashPage1, 0x186, 1, 0xFF, 0)                                  \
    X(GetAccPort4Output, SetAccPort4Output, kFlashPage1, 0x187, 1, 0xFF, 0)                                  \
    X(GetAccPort5Output, SetAccPort5Output, kFlashPage1, 0x188, 1, 0xFF, 0)                                  \
    X(GetAccPort1Input, SetAccPort1Input, kFlashPage1, 0x18A, 1, 0xFF, 0)                                    \
    X(GetAccPort2Input, SetAccPort2Input, kFlashPage1, 0x18B, 1, 0xFF, 0)                                    \
    X(GetAccPort3Input, SetAccPort3Input, kFlashPage1, 0x18C, 1, 0xFF, 0)                                    \
    X(GetAccPort4Input, SetAccPort4Input, kFlashPage1, 0x18D, 1, 0xFF, 0)                                    \
    X(GetAccPort6Input, SetAccPort6Input, kFlashPage1, 0x18F, 1, 0xFF, 0)                                    \
    X(GetAccSwitchGroup0, SetAccSwitchGroup0, kFlashPage1, 0x190, 1, 0xFF, 0)                                \
    X(GetAccSwitchChannel0, SetAccSwitchChannel0, kFlashPage1, 0x191, 1, 0xFF, 0)                            \
    X(GetAccSwitchGroup1, SetAccSwitchGroup1, kFlashPage1, 0x192, 1, 0xFF, 0)                                \
    X(GetAccSwitchChannel1, SetAccSwitchChannel1, kFlashPage1, 0x193, 1, 0xFF, 0)                            \
    X(GetAccSwitchGroup2, SetAccSwitchGroup2, kFlashPage1, 0x194, 1, 0xFF, 0)                                \
    X(GetAccSwitchChannel2, SetAccSwitchChannel2, kFlashPage1, 0x195, 1, 0xFF, 0)                            \
    X(GetAccSwitchGroup3, SetAccSwitchGroup3, kFlashPage1, 0x196, 1, 0xFF, 0)                                \
    X(GetAccSwitchChannel3, SetAccSwitchChannel3, kFlashPage1, 0x197, 1, 0xFF, 0)                            \
    X(GetAccSwitchGroup4, SetAccSwitchGroup4, kFlashPage1, 0x198, 1, 0xFF, 0)                                \
    X(GetAccSwitchChannel4, SetAccSwitchChannel4, kFlashPage1, 0x199, 1, 0xFF, 0)                            \
    X(GetAccSwitchGroup5, SetAccSwitchGroup5, kFlashPage1, 0x19A, 1, 0xFF, 0)                                \
    X(GetAccSwitchChannel5, SetAccSwitchChannel5, kFlashPage1, 0x19B, 1, 0xFF, 0)                            \
    X(GetAccSwitchGroup6, SetAccSwitchGroup6, kFlashPage1, 0x19C, 1, 0xFF, 0)                                \
    X(GetAccSwitchChannel6, SetAccSwitchChannel6, kFlashPage1, 0x19D, 1, 0xFF, 0)                            \
    X(GetAccSwitchGroup7, SetAccSwitchGroup7, kFlashPage1, 0x19E, 1, 0xFF, 0)                                \
    X(GetAccSwitchChannel7, SetAccSwitchChannel7, kFlashPage1, 0x19F, 1, 0xFF, 0)                            \
    X(GetAccSwitchGroup8, SetAccSwitchGroup8, kFlashPage1, 0x1A0, 1, 0xFF, 0)                                \
    X(GetAccSwitchChannel8, SetAccSwitchChannel8, kFlashPage1, 0x1A1, 1, 0xFF, 0)                            \
    X(GetAccSwitchGroup9, SetAccSwitchGroup9, kFlashPage1, 0x1A2, 1, 0xFF, 0)                                \
    X(GetAccSwitchChannel9, SetAccSwitchChannel9, kFlashPage1, 0x1A3, 1, 0xFF, 0)                            \
    X(GetAccSwitchGroup10, SetAccSwitchGroup10, kFlashPage1, 0x1A4, 1, 0xFF, 0)                              \
    X(GetAccSwitchChannel10, SetAccSwitchChannel10, kFlashPage1, 0x1A5, 1, 0xFF, 0)                          \
    X(GetAccSwitchGroup11, SetAccSwitchGroup11, kFlashPage1, 0x1A6, 1, 0xFF, 0)                              \
    X(GetAccSwitchChannel11, SetAccSwitchChannel11, kFlashPage1, 0x1A7, 1, 0xFF, 0)                          \
    X(GetAccSwitchGroup12, SetAccSwitchGroup12, kFlashPage1, 0x1A8, 1, 0xFF, 0)                              \
    X(GetAccSwitchChannel12, SetAccSwitchChannel12, kFlashPage1, 0x1A9, 1, 0xFF, 0)                          \
    X(GetAccSwitchGroup13, SetAccSwitchGroup13, kFlashPage1, 0x1AA, 1, 0xFF, 0)                              \
    X(GetAccSwitchChannel13, SetAccSwitchChannel13, kFlashPage1, 0x1AB, 1, 0xFF, 0)                          \
    X(GetAccSwitchGroup14, SetAccSwitchGroup14, kFlashPage1, 0x1AC, 1, 0xFF, 0)                              \
    X(GetAccSwitchChannel14, SetAccSwitchChannel14, kFlashPage1, 0x1AD, 1, 0xFF, 0)                          \
    X(GetAccSwitchGroup15, SetAccSwitchGroup15, kFlashPage1, 0x1AE, 1, 0xFF, 0)                              \
    X(GetAccSwitchChannel15, SetAccSwitchChannel15, kFlashPage1, 0x1AF, 1, 0xFF, 0)

// ---- Option board and emergency (0x1B0-0x1CA; the Emergency TAG is a tag item) ----
#define RD_FLASH_PAGE1_OPTION_EMERGENCY_PAIRS(X)                                                             \
    X(GetOptionBoardKey, SetOptionBoardKey, kFlashPage1, 0x1B0, 1, 0x01, 0)                                  \
    X(GetEncryptionPathSelect, SetEncryptionPathSelect, kFlashPage1, 0x1B1, 1, 0x02, 0)                      \
    X(GetOpb15SyncMute, SetOpb15SyncMute, kFlashPage1, 0x1B1, 1, 0x01, 0)                                    \
    X(GetIsdVoiceMemo, SetIsdVoiceMemo, kFlashPage1, 0x1B2, 1, 0x02, 0)                                      \
    X(GetPowerOnRec, SetPowerOnRec, kFlashPage1, 0x1B2, 1, 0x01, 0)                                          \
    X(GetPowerOnMandown, SetPowerOnMandown, kFlashPage1, 0x1B3, 1, 0x03, 0)                                  \
    X(GetEmergencyRevertChannel, SetEmergencyRevertChannel, kFlashPage1, 0x1C0, 1, 0xF0, 0)                  \
    X(GetEmergencyChannel, SetEmergencyChannel, kFlashPage1, 0x1C0, 1, 0x07, 0)                              \
    X(GetEmergencySelectGroup, SetEmergencySelectGroup, kFlashPage1, 0x1C1, 1, 0xFF, 0)                      \
    X(GetEmergencySelectChannel, SetEmergencySelectChannel, kFlashPage1, 0x1C2, 1, 0xFF, 0)                  \
    X(GetEmergencyKeyHoldTime, SetEmergencyKeyHoldTime, kFlashPage1, 0x1C3, 1, 0xFF, 0)                      \
    X(GetEmergencyContinuousTime, SetEmergencyContinuousTime, kFlashPage1, 0x1C4, 1, 0xFF, 0)                \
    X(GetEmergencyTxTime, SetEmergencyTxTime, kFlashPage1, 0x1C5, 1, 0xFF, 0)                                \
    X(GetEmergencyRxTime, SetEmergencyRxTime, kFlashPage1, 0x1C6, 1, 0xFF, 0)                                \
    X(GetEmergencySurveillanceMode, SetEmergencySurveillanceMode, kFlashPage1, 0x1C7, 1, 0x80, 0)            \
    X(GetEmergencyLed, SetEmergencyLed, kFlashPage1, 0x1C7, 1, 0x70, 0)                                      \
    X(GetEmergencyAf, SetEmergencyAf, kFlashPage1, 0x1C8, 1, 0xC0, 0)                                        \
    X(GetEmergencyKeyInhibit, SetEmergencyKeyInhibit, kFlashPage1, 0x1C8, 1, 0x20, 0)                        \
    X(GetEmergencyReceiveFlash, SetEmergencyReceiveFlash, kFlashPage1, 0x1C8, 1, 0x10, 0)                    \
    X(GetEmergencyLcdBacklight, SetEmergencyLcdBacklight, kFlashPage1, 0x1C8, 1, 0x0C, 0)                    \
    X(GetEmergencyDisplay, SetEmergencyDisplay, kFlashPage1, 0x1C8, 1, 0x03, 0)                              \
    X(GetLoneWorkerTimer, SetLoneWorkerTimer, kFlashPage1, 0x1C9, 1, 0xFF, 0)                                \
    X(GetEmergencyAlertP, SetEmergencyAlertP, kFlashPage1, 0x1CA, 1, 0x02, 0)                                \
    X(GetEmergencyMicLevel, SetEmergencyMicLevel, kFlashPage1, 0x1CA, 1, 0x01, 0)

// ---- Passwords (0x1E0-0x1EF) ----
#define RD_FLASH_PAGE1_PASSWORD_PAIRS(X)                                                                     \
    X(GetProgrammingPasswordEnable, SetProgrammingPasswordEnable, kFlashPage1, 0x1E0, 1, 0x04, 0)            \
    X(GetPowerOnPasswordEnable, SetPowerOnPasswordEnable, kFlashPage1, 0x1E0, 1, 0x01, 0)                    \
    X(GetPowerOnPasswordDigit1, SetPowerOnPasswordDigit1, kFlashPage1, 0x1EA, 1, 0xFF, 0)                    \
    X(GetPowerOnPasswordDigit2, SetPowerOnPasswordDigit2, kFlashPage1, 0x1EB, 1, 0xFF, 0)                    \
    X(GetPowerOnPasswordDigit3, SetPowerOnPasswordDigit3, kFlashPage1, 0x1EC, 1, 0xFF, 0)                    \
    X(GetPowerOnPasswordDigit4, SetPowerOnPasswordDigit4, kFlashPage1, 0x1ED, 1, 0xFF, 0)                    \
    X(GetPowerOnPasswordDigit5, SetPowerOnPasswordDigit5, kFlashPage1, 0x1EE, 1, 0xFF, 0)                    \
    X(GetPowerOnPasswordDigit6, SetPowerOnPasswordDigit6, kFlashPage1, 0x1EF, 1, 0xFF, 0)

// The programming password, one hex digit per nibble, high nibble first. Getters only: the password page
// writes the nibbles through the primitive with the same descriptors (kFlashProgrammingPasswordDigits).
#define RD_FLASH_PAGE1_PROGRAMMING_PASSWORD_GETTERS(X)                                                       \
    X(GetProgrammingPasswordDigit1, kFlashPage1, 0x1E1, 1, 0xF0, 0)                                          \
    X(GetProgrammingPasswordDigit2, kFlashPage1, 0x1E1, 1, 0x0F, 0)                                          \
    X(GetProgrammingPasswordDigit3, kFlashPage1, 0x1E2, 1, 0xF0, 0)                                          \
    X(GetProgrammingPasswordDigit4, kFlashPage1, 0x1E2, 1, 0x0F, 0)                                          \
    X(GetProgrammingPasswordDigit5, kFlashPage1, 0x1E3, 1, 0xF0, 0)                                          \
    X(GetProgrammingPasswordDigit6, kFlashPage1, 0x1E3, 1, 0x0F, 0)

// All plain pairs of the page, in offset order of their groups.
#define RD_FLASH_PAGE1_PAIRS(X)                                                                              \
    RD_FLASH_PAGE1_IDENTITY_PAIRS(X)                                                                         \
    RD_FLASH_PAGE1_SETTING_PAIRS(X)                                                                          \
    RD_FLASH_PAGE1_PANEL_PAIRS(X)                                                                            \
    RD_FLASH_PAGE1_ACCESSORY_PAIRS(X)                                                                        \
    RD_FLASH_PAGE1_OPTION_EMERGENCY_PAIRS(X)                                                                 \
    RD_FLASH_PAGE1_PASSWORD_PAIRS(X)

// The clock shift and programming password lists stay out of RD_FLASH_PAGE1_PAIRS because they
// need other bodies. Moved into it, the clock shifts would get the plain getter and lose their
// reading of 0xFF as 0, and the password rows would not fit, since they carry one function name
// instead of two. A new group of plain pairs has to be added to RD_FLASH_PAGE1_PAIRS; that alone
// brings its declarations, definitions and table rows. A new list kept apart needs its own
// expansion in all three places.
RD_FLASH_PAGE1_PAIRS(RD_DECLARE_PAIR)
RD_FLASH_PAGE1_CLOCK_SHIFT_PAIRS(RD_DECLARE_PAIR)
RD_FLASH_PAGE1_PROGRAMMING_PASSWORD_GETTERS(RD_DECLARE_GETTER)

// ---- Direct items ----
inline constexpr FlashItemDescriptor kFlashProgrammedDate{kFlashPage1, 0x000, 3, 0xFFFFFF, 0}; // BCD YY MM DD
// BCD keeps one decimal digit per nibble, so major version 12 is stored as 0x12 (18), not 0x0C,
// and one byte covers 0 to 99. Callers convert on both sides, because the descriptor only selects
// the byte. It follows directly on the three date bytes at 0x000 to 0x002.
inline constexpr FlashItemDescriptor kFlashProgrammedVersionMajor{kFlashPage1, 0x003, 1, 0xFF, 0}; // BCD
// A separate item from the major version, so changing the whole version takes two writes. Minor
// version 5 is stored as 0x05 and 10 as 0x10.
inline constexpr FlashItemDescriptor kFlashProgrammedVersionMinor{kFlashPage1, 0x004, 1, 0xFF, 0}; // BCD
// Takes the whole byte, unlike the one-bit flag after it, so a write replaces all eight bits. Like
// the other direct items it has no accessor and no row in the accessor tables, so a walk over
// those tables does not reach it.
inline constexpr FlashItemDescriptor kFlashNarrowbandRuleSwitch{kFlashPage1, 0x005, 1, 0xFF, 0};
// Only the top bit of 0x006 belongs to this flag. No list or descriptor of this page claims the
// other seven bits, so code that changes the flag should go through this mask rather than store a
// whole byte, which would overwrite them.
inline constexpr FlashItemDescriptor kFlashTransferFlag{kFlashPage1, 0x006, 1, 0x80, 0};

// Custom Type Code: a 256-bit array, least significant bit first, read and written a bit at a time
// (GetFlashBitLsb / SetFlashBitLsb).
inline constexpr FlashItemDescriptor kFlashCustomTypeCode{kFlashPage1, 0x080, 1, 0x01, 0};
// 256 bits fill 32 bytes, 0x080 to 0x09F, and end right before the settings at 0x0A0. The
// descriptor names bit 0 only; bit n lies in byte 0x080 + n / 8 under mask 1 << (n % 8), so bit 10
// is mask 0x04 of byte 0x081. Valid indexes are 0 to 255: index 256 would land on the lowest bit
// of 0x0A0, which belongs to the CTCSS tail elimination item.
constexpr int kCustomTypeCodeBitCount = 256;

// Raw RSSI thresholds interpolated from the alignment points before a download.
inline constexpr FlashItemDescriptor kFlashFastVoteRawRssi1{kFlashPage1, 0x0C2, 1, 0xFF, 0};
// The four raw thresholds are laid out by set, not by kind: fast vote and vote scan start of set 1
// at 0x0C2 and 0x0C3, then the same two of set 2 at 0x0C4 and 0x0C5. A loop over one kind
// therefore steps by two bytes.
inline constexpr FlashItemDescriptor kFlashVoteScanStartRawRssi1{kFlashPage1, 0x0C3, 1, 0xFF, 0};
// Set 2 of the fast vote threshold, two bytes after set 1. These raw values are derived data: they
// have to be computed again before a download when the alignment points or the levels they are
// based on change, because nothing in the accessors refreshes them.
inline constexpr FlashItemDescriptor kFlashFastVoteRawRssi2{kFlashPage1, 0x0C4, 1, 0xFF, 0};
// Last of the raw thresholds; the next byte, 0x0C6, already holds the re-vote resume time. The
// levels at 0x0C0 and 0x0C1 are items of their own with plain accessors, and setting one of them
// leaves these four bytes as they were.
inline constexpr FlashItemDescriptor kFlashVoteScanStartRawRssi2{kFlashPage1, 0x0C5, 1, 0xFF, 0};

// Pri-1 channel in LTR form (group, LTR record) and in conventional form (little-endian channel number);
// 0xFF in both bytes means none.
inline constexpr FlashItemDescriptor kFlashLtrPri1Group{kFlashPage1, 0x0D0, 1, 0xFF, 0};
// Second half of the LTR form. Group and record are written separately, so clearing the channel
// means storing 0xFF in both 0x0D0 and 0x0D1; after only one of the two writes the bytes no longer
// say none and still hold half of the old choice. The conventional form at 0x103 and 0x104 is
// separate storage and does not follow a change made here.
inline constexpr FlashItemDescriptor kFlashLtrPri1Record{kFlashPage1, 0x0D1, 1, 0xFF, 0};
// Low byte of the conventional channel number. Channel 300 is 0x012C, so 0x2C goes here and 0x01
// into 0x104. There is no setter for the joined number: code that changes it writes both bytes
// through these two descriptors, and GetPri1Channel returns a mix of old and new if it is called
// between the two writes.
inline constexpr FlashItemDescriptor kFlashPri1ChannelLow{kFlashPage1, 0x103, 1, 0xFF, 0};
// High byte, although it has the higher offset, which is why GetPri1Channel lists this descriptor
// first when it joins the two. With both bytes at 0xFF the joined result is 0xFFFF (65535); the
// getter passes that through as it is, unlike the clock shift getters, so callers must test for it
// before they use the number as a channel.
inline constexpr FlashItemDescriptor kFlashPri1ChannelHigh{kFlashPage1, 0x104, 1, 0xFF, 0};

// LCD/Key BackLight lives in two fields that the power saving page writes together.
inline constexpr FlashItemDescriptor kFlashLcdKeyBacklightTime{kFlashPage1, 0x10B, 1, 0xFF, 0};
// One bit in a byte shared with the busy alert (0x80), key lighting (0x30), key beep (0x08), Pri-2
// beep (0x04) and one-group mode (0x02), so it must be changed through its mask. The time at 0x10B
// is a whole byte of its own. Writing just one of the two fields leaves the other at its old
// setting, so the stored time and the switch can disagree.
inline constexpr FlashItemDescriptor kFlashLcdKeyBacklightSwitch{kFlashPage1, 0x10C, 1, 0x40, 0};

// AF Output Level, kept relative to an alignment value: the page reads it through the primitive.
inline constexpr FlashItemDescriptor kFlashAfOutputLevel{kFlashPage1, 0x113, 1, 0xFF, 0};
// Fills the gap that the setting list leaves at 0x114 between the horn alert bit (0x40) and the
// VOX microphone bit (0x10). Together with the listed items it takes every bit of that byte but
// 0x02. It has no accessor, so a new row in the list must not reuse mask 0x20.
inline constexpr FlashItemDescriptor kFlashChannelAnnouncement{kFlashPage1, 0x114, 1, 0x20, 0};

// Key function code of key entry n: one byte per entry, index n with stride 1; the entries end where the
// direct channels begin.
inline constexpr FlashItemDescriptor kFlashKeyFunction{kFlashPage1, 0x120, 1, 0xFF, 0};
// Distance in bytes from one entry to the next, passed along with the index to reach an entry:
// entry 5 lies at 0x120 + 5 * 1 = 0x125. It must match the length of kFlashKeyFunction, or
// neighbouring entries would overlap or leave gaps.
constexpr int kKeyFunctionStride = 1;
// 0x168 - 0x120 is 0x48, so there are 72 entries, numbered 0 to 71, the last at 0x167. Index 72
// would reach 0x168, the group of direct channel 1, so loops and lookups must stop below this
// count. If the direct channels ever move, the 0x168 here has to move with them, as it is not tied
// to their rows.
constexpr int kKeyFunctionEntryCount = 0x168 - 0x120;

// Emergency LED Color (two bits the emergency page writes itself) and the upper part of Emergency Alert(P).
inline constexpr FlashItemDescriptor kFlashEmergencyLedColorHigh{kFlashPage1, 0x1C7, 1, 0x02, 0};
// Low bit of the colour, with the high bit next to it under mask 0x02: colour 2 is high 1 and low
// 0, colour 1 is high 0 and low 1. The two bits are separate items, so a change of colour takes
// two writes. The same byte holds the surveillance mode (0x80) and the emergency LED setting
// (0x70), which those writes must leave alone.
inline constexpr FlashItemDescriptor kFlashEmergencyLedColorLow{kFlashPage1, 0x1C7, 1, 0x01, 0};
// Bits 0x0C of 0x1CA, right above the 0x02 bit that GetEmergencyAlertP and SetEmergencyAlertP
// handle. The accessor pair therefore covers only the lowest bit of the setting; the full value
// spans mask 0x0E and takes both items to read or write. Bit 0x01 below them is the emergency
// microphone level and no part of it.
inline constexpr FlashItemDescriptor kFlashEmergencyAlertPUpper{kFlashPage1, 0x1CA, 1, 0x0C, 0};

// Turns a getter row into a descriptor by dropping the function name and keeping the five fields.
// The comma at its end separates the elements; the one left after the last element is allowed in a
// braced list. The macro is needed for one expansion only and is undefined right after it, so
// files that include this header do not see it.
#define RD_FLASH_PAGE1_DESCRIPTOR_OF_GETTER(get, page, offset, length, mask, valueMask)                      \
    FlashItemDescriptor{page, offset, length, mask, valueMask},
// Built from the getter list, so the digits written through these descriptors and the digits read
// by the getters use the same nibbles. Element i is digit i + 1, in byte 0x1E1 + i / 2, under mask
// 0xF0 for even i and 0x0F for odd i: element 3 is digit 4, the low nibble of 0x1E2. The password
// 123456 is stored as 12 34 56. The array takes its size from the list, six at present, so loops
// should use size(), and the order of the rows must stay the order of the digits.
inline constexpr std::array kFlashProgrammingPasswordDigits{
    RD_FLASH_PAGE1_PROGRAMMING_PASSWORD_GETTERS(RD_FLASH_PAGE1_DESCRIPTOR_OF_GETTER)};
#undef RD_FLASH_PAGE1_DESCRIPTOR_OF_GETTER

// ---- Accessors computed by hand or with only one direction ----
int GetPri1Channel(const Byte* image);         // little-endian 0x103 (low), 0x104 (high); 0 to 0xFFFF
// Returns the byte at 0x10B as stored, 0 to 255, without looking at the switch bit in 0x10C; a
// caller that wants the whole backlight setting has to read kFlashLcdKeyBacklightSwitch as well.
// An erased byte comes back as 255, not as 0.
int GetLcdKeyBacklightTime(const Byte* image); // getter only
// Stores the value as given and returns the result of SetFlashItem. It applies no alignment value,
// so the caller must pass the number already in its stored, relative form, and code that reads the
// byte back through kFlashAfOutputLevel has to undo the same step. In the accessor table its
// getter is null.
int SetAfOutputLevel(Byte* image, int value);  // setter only

// Every accessor of the page, for tests and benchmarks.
std::span<const ItemAccessorRow> FlashPage1Accessors();
// The seventeen pairs of the identity block, in table order.
std::span<const ItemAccessorRow> FlashPage1IdentityAccessors();
