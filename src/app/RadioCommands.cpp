#include "app/RadioCommands.h"

#include "channel/PllFrequency.h"
#include "core/FileSafety.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ImageRules.h"
#include "image/ProjectFile.h"
#include "image/ScanGroupItems.h"
#include "serial/CommResultTable.h"
#include "serial/OperationSteps.h"
#include "serial/OperationTable.h"
#include "share/LanguageText.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

constexpr int kRadioCommandsShipMode = 4;
constexpr int kFirstNarrowbandYear = 2011;
constexpr int kNarrowbandDeadlineYear = 2013;
constexpr int kEepromNarrowbandCopy = 0x1B;

int Clamped(int value, int high)
{
    return std::clamp(value, 0, high);
}

int MemberAt(const Byte* image, int group, int slot)
{
    return group < kLowerGroupCount ? GetGroupMember(group, image, slot)
                                    : GetUpperGroupMember(group, image, slot);
}

// The text and caption of a result code, keyed by the code's text id.
int ShowResult(const RadioCommandServices& services, int code, unsigned flags)
{
    int textId = 0;
    for (const CommResultRow& row : CommResultTable())
        if (row.code == code)
            textId = row.textId;
    return services.ask(textId, GetCommResultText(code), GetCommResultCaption(code), flags);
}

bool FirmwareSuits(const Byte* image, int accessLevel, const RadioCommandServices& services)
{
    const int refusal = CheckRadioIdentity(image, accessLevel);
    if (refusal != kCommOk)
        ShowResult(services, refusal, kMbOk | kMbIconWarning);
    return refusal == kCommOk;
}

bool AnyChannelNeedsNarrowband(const Byte* image, int channels)
{
    for (int channel = 0; channel < channels; ++channel)
        if (ChannelNeedsNarrowband(image, channel))
            return true;
    return false;
}

// The narrowband rule at download. Returns whether the radio is to be written: from 2013 on the wide
// channels are narrowed whatever the answer, and No keeps the radio as it is.
bool ApplyNarrowbandRule(Byte* image, const DownloadCommandSettings& settings,
                         const RadioCommandServices& services)
{
    const int year = settings.now ? settings.now->year : 0;
    // An unreadable clock counts as past the deadline: a clock failure never lifts the rule.
    const bool pastDeadline = !settings.now || year >= kNarrowbandDeadlineYear;
    const int channels = Clamped(8 * GetMaxChannel(image), kChannelCount);
    if (settings.accessLevel != kAccessNormal || (settings.now && year < kFirstNarrowbandYear) ||
        channels == 0 || !AnyChannelNeedsNarrowband(image, channels))
        return true;
    const std::string text =
        pastDeadline ? LoadLanguageString(kMsgNarrowbandDone) + LoadLanguageString(kMsgNarrowbandAskDownload)
                     : LoadLanguageString(kMsgNarrowbandOffer);
    const int answer = services.ask(pastDeadline ? kMsgNarrowbandDone : kMsgNarrowbandOffer, text,
                                    LoadLanguageString(kMsgNarrowbandCaption), kMbYesNo);
    if (pastDeadline || answer == kIdYes)
        for (int channel = 0; channel < channels; ++channel)
            if (ChannelNeedsNarrowband(image, channel))
                ForceChannelNarrow(image, channel);
    return !pastDeadline || answer == kIdYes;
}

void SaveShipFile(const Byte* image, const std::string& configuredFolder)
{
    const std::string name = MakeShipModeFileName(image);
    std::string folder = configuredFolder.empty() ? WritableDataFolder(GetProgramFolder()) : configuredFolder;
    if (name.empty() || folder.empty())
        return;
    if (folder.back() != '/')
        folder += '/';
    SaveProjectFile(folder + name, image); // reports its own failures; the download has succeeded
}

} // namespace

bool HasEnabledGroupChannel(const Byte* image)
{
    // The count byte is signed: a negative count has no groups.
    const int groups = Clamped(static_cast<std::int8_t>(GetMaxGroup(image)), kGroupCount);
    const int channels = Clamped(8 * GetMaxChannel(image), kChannelCount);
    const int slots = Clamped(GetMaxGroupMembers(image), kGroupSlotCount);
    for (int group = 0; group < groups; ++group)
        for (int slot = 0; slot < slots; ++slot) {
            const int member = MemberAt(image, group, slot);
            if (member < channels && !IsChannelEmpty(member, image))
                return true;
        }
    return false;
}

DownloadCommandOutcome DownloadImage(RadioImage& document, const DownloadCommandSettings& settings,
                                     const RadioCommandServices& services)
{
    auto local = std::make_unique<RadioImage>(document);
    Byte* image = local->data();
    if (!HasEnabledGroupChannel(image)) {
        ShowResult(services, kCommNoEnabledChannel, kMbOk | kMbIconWarning);
        return DownloadCommandOutcome::Stopped;
    }
    if (ShowResult(services, kCommStartDownloading, kMbYesNo | kMbIconInformation) != kIdYes)
        return DownloadCommandOutcome::Stopped;
    if (!FirmwareSuits(image, settings.accessLevel, services))
        return DownloadCommandOutcome::Stopped;
    image[kEepromNarrowbandCopy] = 0;
    SetFlashItem(kFlashNarrowbandRuleSwitch, image, 0, 0, 0);
    const bool write = ApplyNarrowbandRule(image, settings, services);
    if (write && !services.runOperation(kOpDownload, image, {}))
        return DownloadCommandOutcome::Stopped;
    LimitUhfUpperEdge(image);
    document = *local;
    if (write && settings.startMode == kRadioCommandsShipMode)
        SaveShipFile(image, settings.shipFolder);
    return write ? DownloadCommandOutcome::Written : DownloadCommandOutcome::ConvertedOnly;
}

bool RunMaintenanceCommand(RadioImage& document, int accessLevel, const RadioCommandServices& services)
{
    auto local = std::make_unique<RadioImage>(document);
    if (!FirmwareSuits(local->data(), accessLevel, services))
        return false;
    const bool succeeded = services.runOperation(kOpMaintenance, local->data(), {});
    // The runner hands the image back only after success; a failed run leaves the copy as the document was.
    document = *local;
    return succeeded;
}

bool RunRadioServiceCommand(int question, int operation, const RadioImage& document,
                            const RadioCommandServices& services)
{
    if (ShowResult(services, question, kMbOkCancel | kMbIconInformation) != kIdOk)
        return false;
    auto local = std::make_unique<RadioImage>(document);
    return services.runOperation(operation, local->data(),
                                 [](Byte* image) { std::fill_n(image, kImageSize, 0xFF); });
}
