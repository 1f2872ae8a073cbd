/*
 * Runs a radio's alignment session over the serial link: it reads the radio, saves a backup and
 * writes test channels, and later either keeps the tuned values or writes the caller's data back.
 * A transfer is described by a Blocks value, which Move turns into address lists, progress and a
 * read or write on a radio image. A successful start leaves the link open for live writes;
 * finishing and cancelling share EndAlignment, which closes it. Steps are chained so that a failed
 * one keeps the later ones from running.
 */
#include "serial/AlignmentOperations.h"

#include "channel/ChannelAlignment.h"
#include "channel/ChannelReencode.h"
#include "core/FileSafety.h"
#include "image/AlignmentChecksums.h"
#include "image/ChannelRecordItems.h"
#include "image/FlashPage0Items.h"
#include "image/ImageRules.h"
#include "image/ModelIdentification.h"
#include "image/OptionTable.h"
#include "image/ProjectFile.h"
#include "image/SignalOptionTables.h"
#include "serial/CommResultTable.h"
#include "serial/DownloadPreparation.h"
#include "serial/OperationSteps.h"
#include "serial/RadioOperation.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr int kAlignmentOperationsAlignAreaFirst = 0x040;
constexpr int kAlignmentOperationsAlignAreaLast = 0x1FF;
// Both ends belong to the area: 0x1FF - 0x040 + 1 gives 0x1C0, or 448 bytes. The same count is
// copied between the EEPROM area and the start of the two alignment flash pages, so all three
// share one layout.
constexpr int kAlignmentOperationsAlignAreaBytes =
    kAlignmentOperationsAlignAreaLast - kAlignmentOperationsAlignAreaFirst + 1;
constexpr int kStampFirst = 0x2B;
constexpr int kStampLast = 0x2F;
constexpr std::pair<int, int> kLowerGroupMembers{0x4E0, 0x6DF};
constexpr std::pair<int, int> kGroupStatus{0x880, 0x8BF};
constexpr int kChannelAllocationPage = 0x4E;
constexpr int kLastChannelAreaPage = 0xA7;
constexpr int kChannelTableBegin = 0xC000; // the channel pages and what follows them
// One past the last byte, unlike the ranges above, which name their last one; the table spans
// 0x10000 bytes.
constexpr int kChannelTableEnd = 0x1C000;
constexpr int kRadioOwnedEepromBytes[] = {0, 1, 3, 4, 5}; // firmware version and variant
constexpr int kApplyUnits = 23;
constexpr int kApplyCount = 160;
constexpr const char* kAlignmentFolder = "Alignment Data/";

Byte* PageOf(Byte* image, int page)
{
    return image + FlashOffset(page, 0);
}

// What one transfer covers: EEPROM ranges with both ends included, single flash pages and, on
// request, the channel pages in use. Those are a flag and not page numbers because their count
// depends on the image.
struct Blocks {
    std::vector<std::pair<int, int>> eeprom;
    std::vector<int> pages;
    bool usedChannelPages = false;
};

TransferLists ListsOf(Byte* image, const Blocks& blocks)
{
    TransferLists lists{image, {}, {}};
    for (const auto& [first, last] : blocks.eeprom)
        AddEepromRange(lists.eeprom, first, last);
    for (int page : blocks.pages)
        AddFlashRange(lists.flash, page, page);
    // With no channel in use last is -1 and no channel page is listed. A last of 2 lists three
    // pages, kChannelFirstPage to kChannelFirstPage + 2.
    if (const int last = LastUsedChannelPage(image); blocks.usedChannelPages && last >= 0)
        AddFlashRange(lists.flash, kChannelFirstPage, kChannelFirstPage + last);
    return lists;
}

enum class Transfer { Read, WritePlain, WriteMarked };

// The lists are worked out from the image before a byte is moved, so a read that asks for the used
// channel pages needs the data telling which channels are used in the image already, from an
// earlier Move. extraUnits widens the progress for work that follows the transfer. The progress is
// ended after a failure too.
bool Move(OperationContext& context, Byte* image, const Blocks& blocks, Transfer kind, int extraUnits = 0)
{
    TransferLists lists = ListsOf(image, blocks);
    BeginTransferProgress(context, lists, extraUnits);
    const bool done = kind == Transfer::Read         ? ReadBlocks(context, lists)
                      : kind == Transfer::WritePlain ? WriteBlocksPlain(context, lists)
                                                     : WriteBlocks(context, lists, 0);
    EndTransferProgress(context, done);
    return done;
}

void UpdateAlignChecksums(Byte* image)
{
    UpdateEepromAlignChecksum(image);
    UpdateFlashAlignChecksum(image);
    UpdateAdjBackupChecksum(image);
}

void StampProgrammed(OperationContext& context, Byte* image)
{
    WriteProgrammedStamp(image, context.settings.localTime, context.settings.programMajor,
                         context.settings.programMinor);
}

std::string DefaultAlignmentPathOf(const Byte* image)
{
    const std::string name =
        MakeAlignmentFileName(GetFrequencyType(image), GetProductType(image), GetBandType(image));
    return name.empty() ? std::string() : AlignmentFilePath(name);
}

// ---- Operation 8 ----

bool ReadRadioForAlignment(OperationContext& context, Byte* image, std::string& alignmentPath)
{
    context.progress.OnCommText(kTextDownloading);
    context.progress.OnCommCancelButton(false);
    // A small first read, just enough for the identity and password checks, so a refused radio
    // costs little time. The next read goes on at 0x029, and together they fill EEPROM 0x000 to
    // 0x1FF.
    if (!Move(context, image, {{{0x000, 0x028}}, {0x01}}, Transfer::Read))
        return false;
    if (const int refusal = CheckRadioIdentity(image, context.settings.accessLevel); refusal != kCommOk) {
        context.CommErrorEvent(refusal);
        return false;
    }
    if (!CheckProgrammingPassword(context, image) ||
        !Move(context, image, {{{0x029, kAlignmentOperationsAlignAreaLast}}, {0x00}}, Transfer::Read))
        return false;
    // The radio being aligned decides its test channels: the name comes from its own page 0.
    alignmentPath = DefaultAlignmentPathOf(image);
    // Checked before the channel pages are read and long before the radio is written, so a missing
    // file ends the operation with the radio unchanged.
    if (alignmentPath.empty() || !FileExistsWithSize(alignmentPath, -1, -1)) {
        ShowMessage(kMsgNoAlignmentFile, std::string(), kMbOk | kMbIconWarning);
        return false;
    }
    // The allocation page comes in a Move of its own, because the next one works out its used
    // channel pages from the image as it stands when that call begins.
    return Move(context, image, {{}, {kChannelAllocationPage}}, Transfer::Read) &&
           Move(context, image,
                {{kLowerGroupMembers, kGroupStatus}, {kFlashAlignPage, kFlashDefaultAlignPage}, true},
                Transfer::Read);
}

// Runs while the radio has only been read, so a failure here stops the start before the first
// write. Without a local time there is no name, and the save counts as failed. The file name stays
// in context.text.
bool SaveAlignmentBackup(OperationContext& context, const Byte* image)
{
    context.text = MakeAlignmentBackupFileName(image, context.settings.localTime);
    const std::string path = context.text.empty() ? std::string() : AlignmentBackupPath(context.text);
    return !path.empty() && SaveProjectFile(path, image);
}

// The default file's test channels, re-encoded for this radio, with the radio's own identity and alignment.
void MergeTestChannels(OperationContext& context, Byte* image, Byte* work)
{
    // The re-encoding takes both images, so the file's channel table goes into image first and the
    // result is copied back to work. This overwrites the radio's own channels in image;
    // SaveAlignmentBackup has to run before it.
    std::copy(work + kChannelTableBegin, work + kChannelTableEnd, image + kChannelTableBegin);
    ReencodeChannelFrequencies(image, work);
    std::copy(image + kChannelTableBegin, image + kChannelTableEnd, work + kChannelTableBegin);
    // Two pages in one copy, 0x00 and 0x01, so the file's values there give way to the radio's.
    std::copy_n(PageOf(image, 0x00), 2 * kFlashPageSize, PageOf(work, 0x00));
    StampProgrammed(context, work);
    std::copy_n(PageOf(image, kFlashDefaultAlignPage), kAlignmentOperationsAlignAreaBytes,
                PageOf(work, kFlashDefaultAlignPage));
    UpdateAdjBackupChecksum(work);
    std::copy_n(PageOf(image, kFlashAlignPage), kAlignmentOperationsAlignAreaBytes,
                PageOf(work, kFlashAlignPage));
    UpdateFlashAlignChecksum(work);
    // The EEPROM area is filled from the radio's flash alignment page, not from its EEPROM area,
    // so tuning starts from the values kept in flash.
    std::copy_n(PageOf(image, kFlashAlignPage), kAlignmentOperationsAlignAreaBytes,
                work + kAlignmentOperationsAlignAreaFirst);
    UpdateEepromAlignChecksum(work);
    // Needs the radio's alignment in work, so it follows the copies above; the checksums are then
    // brought up to date once more before the write.
    CalcAllChannelAlignValues(work);
    UpdateAlignChecksums(work);
}

bool LoadTestChannelsAndWrite(OperationContext& context, Byte* image, const std::string& alignmentPath,
                              Byte* work)
{
    if (!LoadProjectFile(alignmentPath, work)) {
        ShowMessage(kMsgNoAlignmentFile, std::string(), kMbOk | kMbIconWarning);
        return false;
    }
    MergeTestChannels(context, image, work);
    if (!Move(context, work,
              {{{kStampFirst, kStampLast},
                {kAlignmentOperationsAlignAreaFirst, kAlignmentOperationsAlignAreaLast},
                kLowerGroupMembers,
                kGroupStatus},
               {kChannelAllocationPage},
               true},
              Transfer::WritePlain))
        return false;
    context.link.SendEnd();
    // The radio comes back in its test mode and answers the reconnect with the other byte.
    if (!cmd_PowerOn(context, kTextSwitchOnDownload, kConnectReturn))
        return false;
    // The tests run left to right: with no used channel in work there is nothing to select, and no
    // command is sent. Otherwise the first channel is selected and the transmitter switched off,
    // so the live commands start from a known state.
    if (FindLastUsedChannel(work) < 0 || !context.link.SelectChannelRetry(0, 0) ||
        !context.link.TransmitOffRetry()) {
        context.CommErrorEvent(kCommReadError);
        return false;
    }
    return true;
}

// ---- Operations 9 and 10 ----

// The channel pages after the used ones show the template's channels, as the radio now holds none there.
void RefreshUnusedChannelPages(Byte* image, int lastUsedPage)
{
    auto scratch = std::make_unique<RadioImage>();
    // Without a template name or program folder nothing is loaded, and the unused pages become all
    // 0xFF.
    scratch->fill(0xFF);
    const std::string name = GetTemplateFileName(IdentifyModel(image), true);
    const std::string folder = GetProgramFolder();
    if (!name.empty() && !folder.empty())
        LoadProjectFile(folder + name, scratch->data());
    // A lastUsedPage of -1 starts at kChannelFirstPage itself, 0 leaves that one page alone, and
    // page 0xA7 is still included.
    for (int page = kChannelFirstPage + lastUsedPage + 1; page <= kLastChannelAreaPage; ++page)
        std::copy_n(PageOf(scratch->data(), page), kFlashPageSize, PageOf(image, page));
}

bool KeepTunedAlignment(OperationContext& context, Byte* image)
{
    if (!Move(context, image,
              {{{kAlignmentOperationsAlignAreaFirst, kAlignmentOperationsAlignAreaLast}},
               {kFlashDefaultAlignPage}},
              Transfer::Read))
        return false;
    Byte* alignPage = PageOf(image, kFlashAlignPage);
    // The order matters: the tuned values just read from EEPROM must reach the flash alignment
    // page before the next copy replaces them in the image with the default alignment.
    std::copy_n(image + kAlignmentOperationsAlignAreaFirst, kAlignmentOperationsAlignAreaBytes, alignPage);
    std::copy_n(PageOf(image, kFlashDefaultAlignPage), kAlignmentOperationsAlignAreaBytes,
                image + kAlignmentOperationsAlignAreaFirst);
    CopyTuningPoint7Values(image);
    UpdateEepromAlignChecksum(image);
    UpdateFlashAlignChecksum(image);
    CalcAllChannelAlignValues(image);
    // The user's microphone gains follow the new alignment.
    Byte* page1 = PageOf(image, 0x01);
    // The masks keep only the low bits, five for the first three bytes and four for the last: 0xF3
    // at 0x14 is stored as 0x13. Page 0x01 is in the write list below so that these reach the
    // radio.
    page1[0x110] = alignPage[0x14] & 0x1F;
    page1[0x111] = alignPage[0x15] & 0x1F;
    page1[0x112] = alignPage[0x16] & 0x1F;
    page1[0x113] = alignPage[0x1C] & 0x0F;
    StampProgrammed(context, image);
    UpdateAlignChecksums(image);
    // The EEPROM alignment area is not in this list: the image now holds the default alignment
    // there, while the tuned values travel in kFlashAlignPage.
    return Move(context, image,
                {{{kStampFirst, kStampLast}, kLowerGroupMembers, kGroupStatus},
                 {0x01, kChannelAllocationPage, kFlashAlignPage},
                 true},
                Transfer::WriteMarked);
}

// Reads nothing from the radio, so image must already hold the data to restore. The image
// AlignmentStartOperation leaves behind will not do, as it holds the test channels.
bool PutRadioDataBack(OperationContext& context, Byte* image)
{
    UpdateAlignChecksums(image);
    return Move(context, image,
                {{{kAlignmentOperationsAlignAreaFirst, kAlignmentOperationsAlignAreaLast},
                  kLowerGroupMembers,
                  kGroupStatus},
                 {kChannelAllocationPage, kFlashAlignPage},
                 true},
                Transfer::WriteMarked);
}

// Finishing and cancelling differ only in write, which runs once the radio has reconnected in
// program mode.
bool EndAlignment(OperationContext& context, Byte* image, bool (*write)(OperationContext&, Byte*))
{
    CommProgressDialog& progress = context.progress;
    progress.OnCommTitle(kTitleAlignment);
    progress.OnCommText(kTextDownloading);
    progress.OnCommCancelButton(false);
    // The end frame takes the radio out of its test mode. A link already closed belongs to an earlier end
    // that failed: that one sent the end frame as it closed, so this try only reconnects.
    RDComCommandRetry& link = context.link;
    const bool ended = !link.IsOpen() || link.SendEnd();
    // A radio that no longer answers is a link failure like any other: the person is told.
    if (!ended)
        context.CommErrorEvent(kCommReadError);
    const bool succeeded =
        ended && cmd_PowerOn(context, kTextSwitchOnDownload, kConnectProgram) && write(context, image);
    CloseRadioLink(context, true);
    // After a failure 0 is passed, so the first channel page is kept and the later ones are
    // replaced.
    RefreshUnusedChannelPages(image, succeeded ? LastUsedChannelPage(image) : 0);
    progress.OnCommResult(succeeded ? kCommAlignmentCompleted : context.ErrorCode());
    context.CloseDialog();
    return succeeded;
}

} // namespace

bool AlignmentStartOperation(OperationContext& context, Byte* image)
{
    CommProgressDialog& progress = context.progress;
    progress.OnCommTitle(kTitleAlignment);
    progress.OnCommText(kTextMobileOrPortableAlignment);
    if (!cmd_PowerOn(context, kTextSwitchOnAlignment, kConnectProgram)) {
        // The connection was never made, hence false; failures after it close the link with true.
        CloseRadioLink(context, false);
        progress.OnCommResult(context.ErrorCode());
        context.CloseDialog();
        return false;
    }
    std::string alignmentPath;
    bool succeeded =
        ReadRadioForAlignment(context, image, alignmentPath) && SaveAlignmentBackup(context, image);
    if (succeeded) {
        auto work = std::make_unique<RadioImage>();
        // Work begins as a copy of the radio's data, and the file is loaded over it, so image
        // stays available as the source for the merge.
        std::copy_n(image, kImageSize, work->begin());
        succeeded = LoadTestChannelsAndWrite(context, image, alignmentPath, work->data());
        Byte radioOwned[std::size(kRadioOwnedEepromBytes)];
        // These bytes describe the radio's own firmware, but the copy below brings in work's,
        // which come from the file. They are set aside first and put back afterwards.
        for (std::size_t i = 0; i < std::size(kRadioOwnedEepromBytes); ++i)
            radioOwned[i] = image[kRadioOwnedEepromBytes[i]];
        std::copy_n(work->begin(), kImageSize, image);
        for (std::size_t i = 0; i < std::size(kRadioOwnedEepromBytes); ++i)
            image[kRadioOwnedEepromBytes[i]] = radioOwned[i];
    }
    // On success the link stays open for the session's live commands.
    if (!succeeded) {
        CloseRadioLink(context, true);
        progress.OnCommResult(context.ErrorCode());
    }
    context.CloseDialog();
    return succeeded;
}

bool AlignmentFinishOperation(OperationContext& context, Byte* image)
{
    return EndAlignment(context, image, &KeepTunedAlignment);
}

bool AlignmentCancelOperation(OperationContext& context, Byte* image)
{
    return EndAlignment(context, image, &PutRadioDataBack);
}

// Sends the image as it stands over the link the start left open, and does not close it.
// kOpAlignmentWrite1 sends the EEPROM area and the flash page and then applies them,
// kOpAlignmentWrite3 sends the EEPROM area alone, and another operation sends both without
// applying.
bool AlignmentWriteOperation(OperationContext& context, int operation, Byte* image)
{
    CommProgressDialog& progress = context.progress;
    progress.OnCommTitle(kTitleAlignment);
    progress.OnCommText(kTextDownloading);
    progress.OnCommProgressBar(true);
    progress.OnCommCancelButton(false);
    const bool apply = operation == kOpAlignmentWrite1;
    Blocks blocks{{{kAlignmentOperationsAlignAreaFirst, kAlignmentOperationsAlignAreaLast}}, {}};
    if (operation != kOpAlignmentWrite3)
        blocks.pages.push_back(kFlashAlignPage);
    bool succeeded = Move(context, image, blocks, Transfer::WriteMarked, apply ? kApplyUnits : 0);
    if (succeeded && apply) {
        // The step callback captures nothing and names no dialog, so the active one must be set
        // before ApplyRetry runs.
        SetActiveCommDialog(&progress);
        succeeded = context.link.ApplyRetry(0, kApplyCount, [] { AddProgressStep(); });
        if (!succeeded)
            context.CommErrorEvent(kCommReadError);
    }
    if (!succeeded)
        progress.OnCommResult(context.ErrorCode());
    context.CloseDialog();
    return succeeded;
}

int LastUsedChannelPage(const Byte* image)
{
    const int last = FindLastUsedChannel(image);
    // The page counts from kChannelFirstPage. The negative case needs its own answer, since
    // integer division would round -1 to page 0 and make an empty image look as if it used one
    // page.
    return last < 0 ? -1 : last / kChannelsPerPage;
}

// Frequency type 2, product 0 and band 3 give "mvc.v482"; type 10, product 2 and band 4 give
// "huk.v482". A frequency type not listed for its band adds no letters, so product 0 gives
// "m.v482". Another product or band gives an empty name, which callers take as no file.
std::string MakeAlignmentFileName(int frequencyType, int productType, int bandType)
{
    std::string name;
    if (productType == 0)
        name = "m";
    else if (productType == 2)
        name = "h";
    else
        return {};
    const auto listed = [frequencyType](std::initializer_list<int> types) {
        return std::find(types.begin(), types.end(), frequencyType) != types.end();
    };
    if (bandType == 3) {
        if (listed({0, 2}))
            name += std::string("v") + static_cast<char>('a' + frequencyType);
    } else if (bandType == 4) {
        if (listed({0, 3, 7, 8, 10}))
            name += std::string("u") + static_cast<char>('a' + frequencyType);
    } else {
        return {};
    }
    return name + ".v482";
}

std::string MakeAlignmentBackupFileName(const Byte* image, const std::optional<LocalTime>& now)
{
    if (!now)
        return {};
    char serial[16];
    // Byte 0x0C holds two parts: the high half is printed as one hex digit, the low half picks the
    // letter. With 0x52, 0x0A, 0x01, 0x2C in bytes 0x0C to 0x0F the name starts with 5, then the
    // letter of option 2, then 0A012C.
    std::snprintf(serial, sizeof serial, "%X", image[0x0C] >> 4);
    const std::string letter = GetOptionText(SerialLetterOptions, image[0x0C] & 0x0F);
    char rest[64];
    // The time goes down to the minute, so two backups of one radio within the same minute get the
    // same name.
    std::snprintf(rest, sizeof rest, "%02X%04X_%04d%02d%02d_%02d%02d.a482", image[0x0D],
                  image[0x0E] << 8 | image[0x0F], now->year, now->month, now->day, now->hour, now->minute);
    return serial + letter + rest;
}

std::string AlignmentFilePath(const std::string& name)
{
    const std::string folder = GetProgramFolder();
    // The parts are joined without a separator, so the folder must end in one.
    return folder.empty() ? std::string() : folder + kAlignmentFolder + name;
}

std::string AlignmentBackupPath(const std::string& name)
{
    const std::string folder = WritableDataFolder(GetProgramFolder());
    return folder.empty() ? std::string() : folder + name;
}
