/*
 * Repairs or resets data inside a connected radio, working on one image buffer shared by all steps
 * of a run. Recovery and the ADJ reset walk tables of small steps, while the maintenance is a
 * single function. Read steps fill parts of the image, and later steps test those parts, patch
 * them and write them back, so the order within a table matters. A step returns true to let the
 * chain go on and false to end it; in recovery, false also follows a successful repair. The
 * outcome therefore travels as a result code in the context, shown after the link is closed.
 */
#include "serial/ServiceOperations.h"

#include "core/CoreHooks.h"
#include "image/AlignmentChecksums.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "image/ProjectFile.h"
#include "serial/CommResultTable.h"
#include "serial/DownloadOperation.h"
#include "serial/OperationSteps.h"
#include "serial/UploadOperation.h"

#include <algorithm>
#include <memory>
#include <span>
#include <utility>

namespace {

// The marker takes the last two bytes of the range, 0xFFE and 0xFFF, and reads 5A A5 when it is
// intact.
constexpr int kServiceOperationsMarkerAddress = 0xFFE;
constexpr Byte kServiceOperationsMarkerFinished[] = {0x5A, 0xA5};
constexpr int kServiceOperationsAlignAreaFirst = 0x040;
constexpr int kServiceOperationsAlignAreaLast = 0x1FF;
constexpr int kServiceOperationsAlignAreaBytes =
    kServiceOperationsAlignAreaLast - kServiceOperationsAlignAreaFirst + 1; // 448
constexpr int kRunStateFirst = 0x200;
constexpr int kRunStateLast = 0x21F;
constexpr int kPasswordErrorCount = 0x205; // bits 0-2
constexpr int kKillStunState = 0x208;      // two bytes, FF FF when neither
constexpr int kRadioInfoFirst = 0x18;      // the identity the radio keeps in both EEPROM and page 0
constexpr int kRadioInfoCompared = 7;      // 0x18-0x1E
constexpr int kRadioInfoLast = 0x28;       // with the band edges
constexpr int kNoBandEdge = 0xFFFF;
constexpr int kReferenceOscOffset = 0xB5;    // page 0, low byte first
// In the radio this value lies as A0 41, because the low byte comes first.
constexpr int kHealthyReferenceOsc = 0x41A0; // 16,800 kHz
constexpr int kSubAudioFilterPage = 0x38;
constexpr int kLcdTagPage = 0x51;
constexpr int kLcdTagProbe = 0x10; // the byte after the 16-byte Power ON TAG
constexpr int kMaintenancePage = 1;
constexpr int kMaintenanceRequest = 5; // 0: maintenance is due
constexpr int kServiceOperationsProductEndingWithEndFrame = 25;

// The image holds EEPROM and flash in one buffer, so a page pointer is just an offset into it and
// stays valid as long as the image does.
Byte* PageOf(Byte* image, int page)
{
    return image + FlashOffset(page, 0);
}

// The result is 0xFF only when all bytes are 0xFF, which is how the steps below recognise an
// erased area. A single cleared bit anywhere, such as one byte of 0xFE, changes it. An empty span
// also gives 0xFF.
Byte AndOf(std::span<const Byte> bytes)
{
    Byte all = 0xFF;
    for (Byte byte : bytes)
        all &= byte;
    return all;
}

// Both ends of an EEPROM range are inclusive, so {0x000, 0x00B} means twelve bytes. Pages are
// named one by one and need not be adjacent.
struct BlockSet {
    std::vector<std::pair<int, int>> eeprom; // byte ranges
    std::vector<int> pages;
};

// The lists keep the image pointer rather than a copy of the data, so the buffer must outlive the
// transfer. Long EEPROM ranges are split by AddEepromRange, and each page becomes a flash range of
// its own.
TransferLists ListsOf(Byte* image, const BlockSet& blocks)
{
    TransferLists lists{image, {}, {}};
    for (const auto& [first, last] : blocks.eeprom)
        AddEepromRange(lists.eeprom, first, last);
    for (int page : blocks.pages)
        AddFlashRange(lists.flash, page, page);
    return lists;
}

// One run of a service operation: its reads and writes on the run's image, framed by the progress bar.
class ServiceRun {
public:
    // Neither the context nor the image is owned; both must outlive the run.
    ServiceRun(OperationContext& context, Byte* image) : context(context), image(image) {}

    // Short header reads pass false for withProgress, which keeps the progress bar out of them.
    bool Read(const BlockSet& blocks, bool withProgress = true)
    {
        return Transfer(image, blocks, withProgress, Kind::Read);
    }
    bool Write(const BlockSet& blocks) { return Transfer(image, blocks, true, Kind::Marked); }
    // Sends blocks from another image, such as a template or a prepared copy, and leaves the run's
    // own image as it was.
    bool WriteFrom(Byte* source, const BlockSet& blocks)
    {
        return Transfer(source, blocks, true, Kind::Marked);
    }
    bool WritePlain(const BlockSet& blocks) { return Transfer(image, blocks, true, Kind::Plain); }

    // Records the repair's result code when its write succeeded; the chain stops either way.
    bool Repaired(bool written, int code)
    {
        // A failed write records nothing here, so the code of a repair can never stand for a write
        // that did not succeed.
        if (written)
            context.CommErrorEvent(code);
        return false;
    }

    // Runs an upload and a download over the open link as Normal Mode would, whatever mode the program is
    // in: nested transfers must not reach the areas the higher modes open.
    template <typename Body> bool AtNormalLevel(Body body)
    {
        // Both settings are put back after the body whether it returned true or false, so the
        // program's mode outlives a failed transfer.
        const int level = std::exchange(context.settings.accessLevel, 0);
        const int mode = std::exchange(context.settings.startMode, 0);
        const bool done = body();
        context.settings.accessLevel = level;
        context.settings.startMode = mode;
        return done;
    }

    // Damage no step can repair, reported when the run finds nothing it can repair; the first such damage
    // found names it.
    void NoteUnrepairable(int code)
    {
        // Zero means that nothing has been noted yet, so a later call cannot replace the first
        // code.
        if (unrepairableCode == 0)
            unrepairableCode = code;
    }

    OperationContext& context;
    Byte* image;
    int unrepairableCode = 0;

private:
    enum class Kind { Read, Marked, Plain };

    // The begin and end calls of the progress bar must stay paired, and the end call is told the
    // result, so it also runs after a failed transfer.
    bool Transfer(Byte* source, const BlockSet& blocks, bool withProgress, Kind kind)
    {
        TransferLists lists = ListsOf(source, blocks);
        if (withProgress)
            BeginTransferProgress(context, lists);
        const bool done = kind == Kind::Read     ? ReadBlocks(context, lists)
                          : kind == Kind::Marked ? WriteBlocks(context, lists, 0)
                                                 : WriteBlocksPlain(context, lists);
        if (withProgress)
            EndTransferProgress(context, done);
        return done;
    }
};

// The model's default template into a blank image; false when there is none.
bool LoadModelTemplate(const Byte* image, Byte* scratch, bool allowFallback)
{
    // The scratch buffer must hold kImageSize bytes. It is filled with 0xFF before the load, the
    // same value the steps take as erased. An empty template name or program folder ends the
    // attempt before any file is opened.
    std::fill_n(scratch, kImageSize, 0xFF);
    const std::string name = GetTemplateFileName(IdentifyModel(image), allowFallback);
    const std::string folder = GetProgramFolder();
    return !name.empty() && !folder.empty() && LoadProjectFile(folder + name, scratch);
}

// ---- Radio Data Recovery ----

bool ReadRecoveryHeader(ServiceRun& run)
{
    // Fetches what the steps of the first chain look at: the product data, the run state block,
    // the marker and the alignment page. A step added to that chain that tests other bytes needs
    // them added to this read.
    run.context.progress.OnCommText(kTextDownloading);
    run.context.progress.OnCommCancelButton(false);
    return run.Read({{{0x000, 0x00B},
                      {kRunStateFirst, kRunStateLast},
                      {kServiceOperationsMarkerAddress, kServiceOperationsMarkerAddress + 1}},
                     {kFlashAlignPage}},
                    false);
}

// Both conditions are taken from the image, so the header must have been read before. A firmware
// variant above kFirmwareAus is refused even when the product code is supported.
bool IsServiceableRadio(const Byte* image)
{
    return IsSupportedProductCode(GetEepromItem(kEepromProductCode, 0, image, 0)) &&
           GetEepromItem(kEepromFirmwareVariant, 0, image, 0) <= kFirmwareAus;
}

// Recovery and the ADJ reset share this test and differ only in the code they report.
bool CheckRecoveryProduct(ServiceRun& run, int failureCode)
{
    if (IsServiceableRadio(run.image))
        return true;
    run.context.CommErrorEvent(failureCode);
    return false;
}

// Nothing is written to a radio before the user has shown that they may program it.
bool CheckRecoveryPassword(ServiceRun& run)
{
    // This step stands in the chain before the first one that writes, and a false result ends the
    // run there. Moving a repair ahead of it would break that rule.
    return ReadAndCheckPassword(run.context);
}

// The stored checksum is the first two bytes of the page, low byte first, so 34 12 reads as
// 0x1234. On a mismatch the checksum is recomputed from the page as it was read, and the whole
// page is written back; the alignment values themselves are not changed.
bool RepairAlignPageChecksum(ServiceRun& run)
{
    const int offset = FlashOffset(kFlashAlignPage, 0);
    if (AlignChecksumAt(run.image, offset) == (run.image[offset] | run.image[offset + 1] << 8))
        return true;
    UpdateFlashAlignChecksum(run.image);
    return run.Repaired(run.Write({{}, {kFlashAlignPage}}), kCommAlignChecksumRecovered);
}

// This is the one repair sent with WritePlain, since the bytes it writes are the marker itself.
// The other steps use the marked write.
bool RepairDownloadMarker(ServiceRun& run)
{
    if (std::equal(std::begin(kServiceOperationsMarkerFinished), std::end(kServiceOperationsMarkerFinished),
                   run.image + kServiceOperationsMarkerAddress))
        return true;
    std::copy(std::begin(kServiceOperationsMarkerFinished), std::end(kServiceOperationsMarkerFinished),
              run.image + kServiceOperationsMarkerAddress);
    return run.Repaired(
        run.WritePlain({{{kServiceOperationsMarkerAddress, kServiceOperationsMarkerAddress + 1}}, {}}),
        kCommDownloadMarkerRecovered);
}

// The count sits in the low three bits and the other five must survive. A byte of 0xFB holds a
// count of 3 and becomes 0xF8. The whole block 0x200-0x21F is written back, so it must still hold
// what the header read fetched.
bool ClearPasswordErrorCount(ServiceRun& run)
{
    if ((run.image[kPasswordErrorCount] & 0x07) == 0)
        return true;
    run.image[kPasswordErrorCount] &= static_cast<Byte>(~0x07);
    return run.Repaired(run.Write({{{kRunStateFirst, kRunStateLast}}, {}}), kCommPasswordLockoutRecovered);
}

// Both bytes must be 0xFF to count as clear; one differing byte is enough for a repair. As with
// the error count, the rest of the run state block is written back as it was read.
bool ClearKillStunState(ServiceRun& run)
{
    if (run.image[kKillStunState] == 0xFF && run.image[kKillStunState + 1] == 0xFF)
        return true;
    run.image[kKillStunState] = 0xFF;
    run.image[kKillStunState + 1] = 0xFF;
    return run.Repaired(run.Write({{{kRunStateFirst, kRunStateLast}}, {}}), kCommKillStunRecovered);
}

// Must be the first of the detail steps, because each later one judges the EEPROM area or one of
// the four pages loaded here.
bool ReadRecoveryDetail(ServiceRun& run)
{
    return run.Read({{{0x000, kServiceOperationsAlignAreaLast}},
                     {0x00, kSubAudioFilterPage, kFlashDefaultAlignPage, kLcdTagPage}});
}

// The radio information lives twice; the copy whose band edge is set repairs the other.
bool RepairRadioInformation(ServiceRun& run)
{
    Byte* image = run.image;
    Byte* page0 = PageOf(image, 0);
    // Only the seven bytes 0x18-0x1E decide whether the copies agree. A repair then copies the
    // longer range 0x18-0x28, which is 17 bytes.
    if (std::equal(image + kRadioInfoFirst, image + kRadioInfoFirst + kRadioInfoCompared,
                   page0 + kRadioInfoFirst))
        return true;
    const bool eepromValid = GetEepromLowerBandEdge(image) != kNoBandEdge;
    const bool pageValid = GetMinFrequency(image) != kNoBandEdge;
    // When both copies have a band edge, or neither has, nothing tells which one is right. The
    // step then reports the damage and ends the chain instead of guessing.
    if (eepromValid == pageValid) {
        run.context.CommErrorEvent(kCommRadioInfoBroken);
        return false;
    }
    bool written = false;
    if (eepromValid) {
        // The band edges are set after the block copy, so the values from the item functions are
        // the ones that stay. Swapping the order would let the raw copy overwrite them.
        std::copy(image + kRadioInfoFirst, image + kRadioInfoLast + 1, page0 + kRadioInfoFirst);
        SetMinFrequency(image, GetEepromLowerBandEdge(image));
        SetMaxFrequency(image, GetEepromUpperBandEdge(image));
        written = run.Write({{}, {0x00}});
    } else {
        std::copy(page0 + kRadioInfoFirst, page0 + kRadioInfoLast + 1, image + kRadioInfoFirst);
        SetEepromLowerBandEdge(image, GetMinFrequency(image));
        SetEepromUpperBandEdge(image, GetMaxFrequency(image));
        written = run.Write({{{kRadioInfoFirst, kRadioInfoLast}}, {}});
    }
    return run.Repaired(written, kCommRadioInfoRecovered);
}

// Compares the alignment area in EEPROM with its backup page only for being erased. Two filled
// copies pass even when their contents differ; one erased copy is refilled from the other; two
// erased copies leave no source, so the step reports that and stops.
bool RepairAdjBackup(ServiceRun& run)
{
    Byte* image = run.image;
    Byte* backup = PageOf(image, kFlashDefaultAlignPage);
    const bool eepromErased =
        AndOf({image + kServiceOperationsAlignAreaFirst, kServiceOperationsAlignAreaBytes}) == 0xFF;
    const bool backupErased = AndOf({backup, kFlashPageSize}) == 0xFF;
    if (!eepromErased && !backupErased)
        return true;
    if (eepromErased && backupErased) {
        run.context.CommErrorEvent(kCommAdjBackupBroken);
        return false;
    }
    bool written = false;
    if (eepromErased) {
        std::copy_n(backup, kServiceOperationsAlignAreaBytes, image + kServiceOperationsAlignAreaFirst);
        written = run.Write({{{kServiceOperationsAlignAreaFirst, kServiceOperationsAlignAreaLast}}, {}});
    } else {
        // The backup page was found fully erased, so any bytes beyond the 448 copied here go out
        // as 0xFF.
        std::copy_n(image + kServiceOperationsAlignAreaFirst, kServiceOperationsAlignAreaBytes, backup);
        written = run.Write({{}, {kFlashDefaultAlignPage}});
    }
    return run.Repaired(written, kCommAdjBackupRecovered);
}

// The reference value in page 0 serves as the sign that the hardware data is intact: any value but
// 0x41A0 leads to a repair. The model's template supplies the new page, and without one the chain
// ends with the broken code.
bool RepairHardwareData(ServiceRun& run)
{
    const Byte* page0 = PageOf(run.image, 0);
    if ((page0[kReferenceOscOffset] | page0[kReferenceOscOffset + 1] << 8) == kHealthyReferenceOsc)
        return true;
    auto scratch = std::make_unique<RadioImage>();
    if (!LoadModelTemplate(run.image, scratch->data(), false)) {
        run.context.CommErrorEvent(kCommHardwareBroken);
        return false;
    }
    // The radio's identity stays; the template gives the hardware data behind it.
    std::copy_n(page0, 0x50, PageOf(scratch->data(), 0));
    // Page 0 must be in place before the upload and download that follow it over the same link.
    // The first of the three that fails skips the rest, and then no repair is recorded.
    const bool repaired = run.AtNormalLevel([&] {
        return run.WriteFrom(scratch->data(), {{}, {0x00}}) &&
               UploadOperation(run.context, run.image, kOpenLink) &&
               DownloadOperation(run.context, run.image, kOpenLink);
    });
    return run.Repaired(repaired, kCommHardwareRecovered);
}

// One byte stands for the whole page, so the probe has to be an offset that is not 0xFF in a
// healthy page.
bool IsErasedAt(Byte* image, int page, int probe)
{
    return PageOf(image, page)[probe] == 0xFF;
}

// A page the radio lost (it reads 0xFF at the probe) takes the model template's page. A template whose page
// is erased too has nothing to give: writing it would repair nothing, so the step says it cannot, once no
// later step has damage to repair (a page the template lacks must not keep the radio from the repair of
// another page it holds).
bool RepairPageFromTemplate(ServiceRun& run, int page, int probe, int brokenCode, int recoveredCode)
{
    // A healthy page returns before any template is loaded.
    if (!IsErasedAt(run.image, page, probe))
        return true;
    auto scratch = std::make_unique<RadioImage>();
    if (!LoadModelTemplate(run.image, scratch->data(), false) || IsErasedAt(scratch->data(), page, probe)) {
        // Returning true keeps the chain running. The noted code is shown at the end unless a
        // later step writes a repair or fails, since RunRecoverySteps looks at it only after all
        // the steps have passed.
        run.NoteUnrepairable(brokenCode);
        return true;
    }
    std::copy_n(PageOf(scratch->data(), page), kFlashPageSize, PageOf(run.image, page));
    return run.Repaired(run.Write({{}, {page}}), recoveredCode);
}

bool RepairSubAudioFilter(ServiceRun& run)
{
    return RepairPageFromTemplate(run, kSubAudioFilterPage, 0, kCommSubAudioFilterBroken,
                                  kCommSubAudioFilterRecovered);
}

// The probe lies just behind the tag, so the 16 tag bytes have no say in whether the page counts
// as lost.
bool RepairLcdTag(ServiceRun& run)
{
    return RepairPageFromTemplate(run, kLcdTagPage, kLcdTagProbe, kCommLcdTagBroken, kCommLcdTagRecovered);
}

using ServiceStep = bool (*)(ServiceRun&);

// Gives the product check the signature of a step and ties it to the recovery's own failure code.
bool CheckRecoveryProductStep(ServiceRun& run)
{
    return CheckRecoveryProduct(run, kCommRecoveryProductError);
}

// The error codes the radio reports itself, then, after the user agrees, the deeper checks.
constexpr ServiceStep kErrorCodeSteps[] = {
    &ReadRecoveryHeader,   &CheckRecoveryProductStep, &CheckRecoveryPassword, &RepairAlignPageChecksum,
    &RepairDownloadMarker, &ClearPasswordErrorCount,  &ClearKillStunState};
// The radio information comes before the hardware data because that repair keeps the first 0x50
// bytes of page 0, which include the identity. By then both copies of the identity are known to
// agree.
constexpr ServiceStep kDetailSteps[] = {&ReadRecoveryDetail, &RepairRadioInformation, &RepairAdjBackup,
                                        &RepairHardwareData, &RepairSubAudioFilter,   &RepairLcdTag};

// A false result does not tell a failure from a finished repair; callers that care must look at
// the result code.
bool RunSteps(ServiceRun& run, std::span<const ServiceStep> steps)
{
    for (ServiceStep step : steps)
        if (!step(run))
            return false;
    return true;
}

// One run writes at most one repair, because a repair ends its chain. A radio with two kinds of
// damage needs a second run. Declining the question ends the run without setting a code here.
void RunRecoverySteps(ServiceRun& run)
{
    if (!RunSteps(run, kErrorCodeSteps))
        return;
    if (run.context.progress.OnCommMessageBox(kCommNoErrorCodeContinue) != kIdOk)
        return;
    if (RunSteps(run, kDetailSteps))
        run.context.CommErrorEvent(run.unrepairableCode != 0 ? run.unrepairableCode : kCommNothingBroken);
}

// Recovery's chains return false after a repair as well as after a failure, so success has to be
// read from the code. A new repair step needs its code in this list, or its operation would return
// false after a good write.
bool IsRepairCode(int code)
{
    constexpr int kRepairCodes[] = {
        kCommAlignChecksumRecovered,  kCommDownloadMarkerRecovered, kCommPasswordLockoutRecovered,
        kCommKillStunRecovered,       kCommRadioInfoRecovered,      kCommAdjBackupRecovered,
        kCommSubAudioFilterRecovered, kCommLcdTagRecovered,         kCommHardwareRecovered};
    return std::find(std::begin(kRepairCodes), std::end(kRepairCodes), code) != std::end(kRepairCodes);
}

// ---- ADJ-Data Return to Default ----

bool ReadAdjDefaultHeader(ServiceRun& run)
{
    run.context.progress.OnCommText(kTextDownloading);
    run.context.progress.OnCommCancelButton(false);
    return run.Read({{{0x000, 0x006}}, {}}, false);
}

bool CheckAdjDefaultProduct(ServiceRun& run)
{
    return CheckRecoveryProduct(run, kCommAdjDefaultProductError);
}

// Page 1 is loaded just before the password check, which is handed the image and not a fresh read.
bool ReadAdjDefaultPage1(ServiceRun& run)
{
    return run.Read({{}, {0x01}}, false);
}

bool CheckAdjDefaultPassword(ServiceRun& run)
{
    return CheckProgrammingPassword(run.context, run.image);
}

// Loads both sides of the comparison that the next step makes.
bool ReadAdjDefaultArea(ServiceRun& run)
{
    return run.Read(
        {{{kServiceOperationsAlignAreaFirst, kServiceOperationsAlignAreaLast}}, {kFlashDefaultAlignPage}});
}

// Stricter than the recovery's test: all 448 bytes must match. Two erased copies would match as
// well, so a backup page of nothing but 0xFF is refused separately.
bool VerifyAdjBackup(ServiceRun& run)
{
    const Byte* backup = PageOf(run.image, kFlashDefaultAlignPage);
    if (std::equal(backup, backup + kServiceOperationsAlignAreaBytes,
                   run.image + kServiceOperationsAlignAreaFirst) &&
        AndOf({backup, kFlashPageSize}) != 0xFF)
        return true;
    run.context.CommErrorEvent(kCommAdjBackupMismatch);
    return false;
}

// The image is copied before the upload, because the upload works on run.image while the verified
// backup must stay untouched. In the copy, the backup page replaces the alignment page, and only
// that page is sent from it. The password was already checked by an earlier step of this chain.
bool RestoreAdjFromBackup(ServiceRun& run)
{
    auto restored = std::make_unique<RadioImage>();
    std::copy_n(run.image, kImageSize, restored->begin());
    std::copy_n(PageOf(restored->data(), kFlashDefaultAlignPage), kFlashPageSize,
                PageOf(restored->data(), kFlashAlignPage));
    return run.AtNormalLevel([&] {
        return UploadOperation(run.context, run.image, kOpenLinkNoPassword) &&
               run.WriteFrom(restored->data(), {{}, {kFlashAlignPage}}) &&
               DownloadOperation(run.context, run.image, kOpenLink);
    });
}

// Everything before the last step only reads and checks, so a refusal at any of those steps leaves
// the radio unchanged.
constexpr ServiceStep kAdjDefaultSteps[] = {
    &ReadAdjDefaultHeader, &CheckAdjDefaultProduct, &ReadAdjDefaultPage1, &CheckAdjDefaultPassword,
    &ReadAdjDefaultArea,   &VerifyAdjBackup,        &RestoreAdjFromBackup};

// ---- Maintenance ----

bool ClearMaintenanceRequest(ServiceRun& run)
{
    OperationContext& context = run.context;
    context.progress.OnCommText(kTextUploading);
    if (!CheckProductType(context)) {
        context.CommErrorEvent(kCommProductTypeError);
        return false;
    }
    // The whole page is read first because the whole page is written back, and its other bytes
    // must keep their values.
    if (!run.Read({{}, {kMaintenancePage}}))
        return false;
    Byte& request = PageOf(run.image, kMaintenancePage)[kMaintenanceRequest];
    // Only 0 means due. Any other value, not just 0xFF, ends here with the message.
    if (request != 0) {
        ShowMessage(kMsgNoMaintenanceNeeded, std::string(), kMbOk | kMbIconWarning);
        context.link.SendEnd();
        return false;
    }
    if (ShowMessage(kMsgStartMaintenance, std::string(), kMbOkCancel | kMbIconWarning) != kIdOk) {
        // After a cancel, only product code 25 gets the end frame, while the two other ways out
        // past the read send it for every product.
        if (GetEepromItem(kEepromProductCode, 0, run.image, 0) == kServiceOperationsProductEndingWithEndFrame)
            context.link.SendEnd();
        return false;
    }
    request = 0xFF;
    context.progress.OnCommText(kTextDownloading);
    context.progress.OnCommCancelButton(false);
    // The result is kept in a variable so that the end frame goes out after a failed write too.
    const bool written = run.Write({{}, {kMaintenancePage}});
    context.link.SendEnd();
    return written;
}

} // namespace

// The link is closed and a result shown even when the connection failed; the code is then whatever
// the context holds after the attempt.
bool RecoveryOperation(OperationContext& context, Byte* image)
{
    context.progress.OnCommTitle(kTitleRecovery);
    context.progress.OnCommText(kTextPleaseWait);
    const bool connected = cmd_PowerOn(context, kTextSwitchOnDownload, kConnectProgram);
    if (connected) {
        ServiceRun run(context, image);
        RunRecoverySteps(run);
    }
    CloseRadioLink(context, connected);
    context.progress.OnCommResult(context.ErrorCode());
    context.CloseDialog();
    return IsRepairCode(context.ErrorCode());
}

// Success is the return value of the chain here, unlike in recovery, and the completion code is
// recorded only when every step passed.
bool AdjDefaultOperation(OperationContext& context, Byte* image)
{
    context.progress.OnCommTitle(kTitleAdjToDefault);
    context.progress.OnCommText(kTextPleaseWait);
    const bool connected = cmd_PowerOn(context, kTextSwitchOnDownload, kConnectProgram);
    bool restored = false;
    if (connected) {
        ServiceRun run(context, image);
        restored = RunSteps(run, kAdjDefaultSteps);
        if (restored)
            context.CommErrorEvent(kCommAdjDefaultCompleted);
    }
    CloseRadioLink(context, connected);
    context.progress.OnCommResult(context.ErrorCode());
    context.CloseDialog();
    return restored;
}

bool MaintenanceOperation(OperationContext& context, Byte* image)
{
    context.progress.OnCommTitle(kTitleUpload);
    context.progress.OnCommText(kTextMobileOrPortableUpload);
    bool cleared = false;
    if (cmd_PowerOn(context, kTextSwitchOnUpload, kConnectProgram)) {
        ServiceRun run(context, image);
        cleared = ClearMaintenanceRequest(run);
    }
    // The other operations pass on whether they connected. This one passes false in either case,
    // and its end frames are sent inside ClearMaintenanceRequest.
    CloseRadioLink(context, false);
    // The success code goes straight to the dialog and is not recorded in the context, so after a
    // success the return value is what a caller should use.
    context.progress.OnCommResult(cleared ? kCommDownloadCompleted : context.ErrorCode());
    context.CloseDialog();
    return cleared;
}
