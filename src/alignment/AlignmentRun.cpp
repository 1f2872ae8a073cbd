/*
 * Carries an alignment run from reading the radio to closing the link, and holds the tables and
 * rules of its menu. RunAlignmentSession opens the link, runs the read operation and publishes the
 * link in g_alignmentComm while the menu callback runs. PrepareTestChannel works through that
 * pointer and fails when it is null. EndAlignmentRun finishes the session and yields the same kind
 * of value the menu callback returns, which decides whether the document takes the run image.
 */
#include "alignment/AlignmentRun.h"

#include "core/CoreHooks.h"
#include "core/DialogControls.h"
#include "core/ProgramGlobals.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "serial/AlignmentOperations.h"
#include "serial/AlignmentSession.h"
#include "serial/OperationTable.h"
#include "serial/RDCommunicationEvent.h"

#include <memory>

namespace {

constexpr std::uint8_t kShown[kRestrictionCodeCount] = {};
constexpr std::uint8_t kAlignmentRunHidden[kRestrictionCodeCount] = {3, 3, 3, 3, 3, 3, 3, 3,
                                                                     3, 3, 3, 3, 3, 3, 3};
constexpr std::uint8_t kAlignmentRunByRule[kRestrictionCodeCount] = {2, 2, 2, 2, 2, 2, 2, 2,
                                                                     2, 2, 2, 2, 2, 2, 2};
// The first nine entries are 0 and the last six 3; the next table has them the other way round, so
// the Battery and ExtAfOut buttons are hidden in opposite cases.
constexpr std::uint8_t kAlignmentRunHiddenOnMobiles[kRestrictionCodeCount] = {0, 0, 0, 0, 0, 0, 0, 0,
                                                                  0, 3, 3, 3, 3, 3, 3};
constexpr std::uint8_t kAlignmentRunHiddenOnPortables[kRestrictionCodeCount] = {3, 3, 3, 3, 3, 3, 3, 3,
                                                                    3, 0, 0, 0, 0, 0, 0};

} // namespace

// The two rows with kAlignmentRunByRule are the ones ApplyEnableRule decides; another such row
// needs a branch there and a gate in AlignmentMenuRuleGates. The kRestrictionTableEnd row closes
// the table and must stay last.
const RestrictionEntry AlignmentMenuRestrictionTable[] = {
    {kIdcAlignmentRxVco, 0, kShown},
    {kIdcAlignmentTxVco, 0, kShown},
    {kIdcAlignmentRxTune, 0, kShown},
    {kIdcAlignmentRxTune2, 0, kAlignmentRunHidden},
    {kIdcAlignmentTxPowerHigh, 0, kShown},
    {kIdcAlignmentTxPowerLow3, 1, kAlignmentRunByRule},
    {kIdcAlignmentTxPowerLow2, 0, kShown},
    {kIdcAlignmentTxPowerLow1, 0, kShown},
    {kIdcAlignmentMaxDevWide, 0, kShown},
    {kIdcAlignmentMaxDevNarrow, 0, kShown},
    {kIdcAlignmentModBalWide, 0, kShown},
    {kIdcAlignmentModBalNarrow, 0, kShown},
    {kIdcAlignmentCtcssDevWide, 0, kShown},
    {kIdcAlignmentCtcssDevNarrow, 0, kShown},
    {kIdcAlignmentDcsDevWide, 0, kShown},
    {kIdcAlignmentDcsDevNarrow, 0, kShown},
    {kIdcAlignmentMicNormalInt, 0, kShown},
    {kIdcAlignmentMicNormalExt, 0, kShown},
    {kIdcAlignmentMicFlatAf, 0, kShown},
    {kIdcAlignmentSql, 0, kShown},
    {kIdcAlignmentBattery, 0, kAlignmentRunHiddenOnMobiles},
    {kIdcAlignmentPowerLimit, 0, kAlignmentRunHidden},
    {kIdcAlignmentFrequency, 0, kShown},
    {kIdcAlignmentSeqTone, 0, kShown},
    {kIdcAlignmentDtmf, 0, kShown},
    {kIdcAlignmentOtherItems, 0, kAlignmentRunHidden},
    {kIdcAlignmentVoxOnLevel, 0, kShown},
    {kIdcAlignmentExtAfOut, 0, kAlignmentRunHiddenOnPortables},
    {kIdcAlignmentTxMsk, 0, kShown},
    {kIdcAlignmentLtrDev, 1, kAlignmentRunByRule},
    {kRestrictionTableEnd, 0, nullptr},
};

void CCHBaselineADJDlg_Restraction::ApplyEnableRule(int controlId)
{
    ControlWindow* control = m_pDialog->GetDlgItem(controlId);
    if (control == nullptr)
        return;
    // Low3 is shown or hidden, while LTR Dev below is only enabled or disabled. Other ids pass
    // through unchanged.
    if (controlId == kIdcAlignmentTxPowerLow3)
        control->ShowWindow(!IsAusUdMobileKind5(m_pImage));
    else if (controlId == kIdcAlignmentLtrDev)
        control->EnableWindow(IsLtrAvailable(m_pImage));
}

std::vector<RuleGate> AlignmentMenuRuleGates()
{
    return {{kIdcAlignmentTxPowerLow3, GateKind::When, "unless " + AusUdMobileKind5Words(), true},
            {kIdcAlignmentLtrDev, GateKind::When, LtrAvailableWords()}};
}

ST_DISPDATA AlignmentSelectCaptions[] = {
    {kSelectKindModBal, "Modulation Balance Setup", ""},
    {kSelectKindMaxDev, "Max Deviation Setup", ""},
    {kOptionTableEnd, "", ""},
};

ST_DISPDATA AlignmentSelectLabels[] = {
    {kSelectKindModBal, "Select Generator Type", ""},
    {kSelectKindMaxDev, "Select Generator Type", ""},
    {kOptionTableEnd, "", ""},
};

ST_DISPDATA AlignmentGeneratorTypes[] = {
    {kGeneratorInternal, "Internal", ""},
    {kGeneratorExternal, "External", ""},
    {kOptionTableEnd, "", ""},
};

bool AsksForGeneratorType(const Byte* image)
{
    const int product = GetProductType(image);
    return product != kProductMobile && product != kProductPortable;
}

bool PrepareTestChannel(int channelPlusOne, int flags)
{
    // Each step runs only while ready still holds, so one failure skips the rest and gives a
    // single message. A channelPlusOne of 1 selects channel 0; flags of 0 merely check that a
    // session is open.
    bool ready = g_alignmentComm != nullptr;
    if (ready && (flags & kPrepareSelectChannel) != 0)
        ready = g_alignmentComm->SelectChannelNumberRetry(channelPlusOne - 1);
    if (ready && (flags & kPrepareTransmitOff) != 0)
        ready = g_alignmentComm->TransmitOffRetry();
    if (!ready)
        ShowAlignmentFailure(kMsgCmdRequestError);
    return ready;
}

AlignmentRunEnd EndAlignmentRun(bool keepAlignment, const std::string& backupName, Byte* runImage)
{
    const std::string path = backupName.empty() ? std::string() : AlignmentBackupPath(backupName);
    // A break in a case leaves only the switch, so Retry comes round to EndAlignmentSession again
    // with the same arguments; the loop itself ends only through a return.
    for (;;) {
        switch (EndAlignmentSession(backupName, keepAlignment, runImage)) {
        case AlignmentEndResult::Done:
            return AlignmentRunEnd::DocumentTakesImage;
        case AlignmentEndResult::BackupUnreadable:
            // Neither end may run without the radio's own data: it would write the test channels for good.
            if (ShowMessage(kMsgAlignmentBackupUnreadable, path, kMbRetryCancel | kMbIconWarning) != kIdRetry)
                return AlignmentRunEnd::DocumentKept;
            break;
        case AlignmentEndResult::OperationFailed:
            if (ShowMessage(kMsgAlignmentEndFailed, path, kMbRetryCancel | kMbIconWarning) != kIdRetry)
                return AlignmentRunEnd::DocumentTakesImage;
            break;
        }
    }
}

bool RunAlignmentSession(Byte* runImage, const RadioRunOptions& options, const AlignmentMenuRunner& runMenu)
{
    // The runner is built on the raw link pointer, so the link is created first and released last.
    auto link = std::make_unique<RDComCommandRetry>(g_comPort, g_comBaudRate);
    auto runner = std::make_unique<RDCommunicationEvent>(link.get());
    CopyPasswordDigitsToComm(*runner, runImage);
    runner->TakeRunOptions(options);
    // A failed read returns before the globals are set, and the two owners then release the runner
    // and the link in that order by themselves.
    if (!runner->RunOperation(kOpAlignmentRead, runImage))
        return false;
    g_alignmentComm = link.get();
    g_alignmentRunOptions = options;
    // The runner's text after the read serves as the backup name for the menu.
    const AlignmentRunEnd end = runMenu(runImage, runner->Text());
    // The global is cleared before the link is destroyed, so later callers find null instead of a
    // dangling pointer.
    g_alignmentComm = nullptr;
    g_alignmentRunOptions = {};
    runner.reset();
    link.reset();
    return end == AlignmentRunEnd::DocumentTakesImage;
}
