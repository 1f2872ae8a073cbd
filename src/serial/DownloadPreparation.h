#pragma once
// Bringing the outgoing image of a download into the form the radio expects, between reading back the
// radio's own areas and writing: values the radio reads from fixed EEPROM places are mirrored out of the
// flash pages, the radio's run-time state is reset, stale references to channels and group members are
// removed, values that depend on the radio's alignment are derived again against the alignment just read
// back, and the identity data of flash page 1 stays as the radio holds it.
//
// Two images take part: the outgoing image (lists.image, the radio's areas already read back into it), which
// every step writes, and the user's image, an untouched copy taken when the download began, only read.
// Everything runs on the operation's worker thread; what the steps need of the program is handed in.

#include "core/CoreHooks.h"
#include "image/RadioImage.h"
#include "serial/TransferLists.h"

#include <optional>
#include <span>

// The program state the preparation depends on, taken on the UI thread when the download starts.
struct DownloadPreparationSettings {
    int accessLevel = 0;
    int startMode = 0;             // 3 serial-number mode, 4 ship mode
    bool serialWriteCheck = false; // the Marketing page's Serial Write Check
    std::optional<LocalTime> date; // the local date; nothing when the clock could not be read
    int programMajor = 0;          // this program's version, stamped into the radio
    int programMinor = 0;
};

// One step of the preparation, applied to the two images.
struct DownloadImages {
    Byte* image;      // the outgoing image
    const Byte* user; // the user's image
    const DownloadPreparationSettings& settings;
};
struct PreparationStep {
    const char* name;
    void (*run)(const DownloadImages&);
};

// The steps of PrepareDownloadData, in the order they run.
std::span<const PreparationStep> DownloadPreparationSteps();

// Run before PrepareDownloadData. Copies the template's adjustment values into an LTR radio's image when the
// radio asks for them, keeps the radio's identity data on flash page 1 and its transfer flag only where both
// images set it. Returns whether the template values were copied: flash page 0x38 must then be written.
bool KeepRadioIdentity(TransferLists& lists, const Byte* user, const DownloadPreparationSettings& settings);

// At access level 0 flash page 1 becomes the user's page, except offsets 0x50-0x5F (the radio's identity),
// which keep the radio's values; in serial-number mode with Serial Write Check on, the serial number there
// comes from the user's image. Engineer and Manufacture Mode write page 1 as the user has it.
void RestoreUserPage1(Byte* image, const Byte* user, const DownloadPreparationSettings& settings);

// Runs every step of DownloadPreparationSteps on lists.image; the lists themselves are rebuilt afterwards.
void PrepareDownloadData(TransferLists& lists, const Byte* user, const DownloadPreparationSettings& settings);

// The LTR pages are written at access level 2, or when both images run the LTR firmware.
void SetLtrWriteFlag(TransferLists& lists, const Byte* user, int accessLevel, bool& writeLtrPages);

// ---- The steps, each usable on its own ----

// Empties the member slots a group may not use: past the member limit in the groups in use, all of them in
// the others; then the group-empty bits follow the members.
void ClearUnusedGroupMembers(Byte* image);
// The programmed date (BCD yy mm dd, when the date is known) and this program's version (BCD major, minor)
// into EEPROM 0x2B-0x2F and flash page 1 offsets 0-4.
void WriteProgrammedStamp(Byte* image, const std::optional<LocalTime>& date, int major, int minor);
// The radio starts from fixed power-on flags and from the first member of the first group in use.
void ResetPowerOnState(Byte* image);
void ClearTimerStates(Byte* image);
// The 2-Tone and 5-Tone system call codes where the radio reads them, in the EEPROM.
void MirrorSystemCodesToEeprom(Byte* image);
void ClearCallRecords(Byte* image);
void Mirror5ToneEncodeCodes(Byte* image);
void ClearGroupRunBytes(Byte* image);
// The raw RSSI readings for the two vote levels, from the radio's two calibration pairs.
void CalcVoteRssiThresholds(Byte* image);
// Moves each user microphone gain by the difference between the radio's and the user's aligned gain.
void ShiftMicGainSettings(Byte* image, const Byte* user);
// Passes every channel tag through the tag rules, cut to the model's tag length.
void TruncateChannelTags(Byte* image);
// A power-on text page nobody wrote (its end byte erased) becomes the page of the default file of the user's
// model.
void FillUnwrittenPowerOnTextPage(Byte* image, const Byte* user);
// The power-on group and channel as the Miscellaneous page stores them, with their EEPROM mirrors.
void NormalizeMiscSettings(Byte* image);
// Turns off references to a group slot, the Pri-1 channel or an emergency channel that no longer exist.
void ClearDanglingChannelRefs(Byte* image);
// A radio that became an Australian UD mobile of kind 5 keeps its channels' power levels within its limits.
void LimitAusChannelPower(Byte* image, const Byte* user);
void ClearAbsentKeysOnChange(Byte* image, const Byte* user);
// Option units 10 and 11 need pre-emphasis on every channel.
void ForcePreEmphasis(Byte* image);
// In ship mode the radio's alignment also becomes its factory alignment and its EEPROM copy.
void CopyAlignmentForShipping(Byte* image, int startMode);
