/*
 * Lets the user choose the serial port and baud rate, and on OK puts them into the program's
 * globals and the "Configure" settings section. Opening the dialog enumerates the ports, fills
 * both boxes from the globals and then narrows the rates to what the chosen port's cable takes;
 * choosing another port narrows them again. Two pieces of state must stay in step with the boxes:
 * the map from port rows to port entries, and the rate table currently shown. OK turns the port
 * box's text into a listed or typed port before anything is stored.
 */
#include "app/ui/FileConfigDlg.h"

#include "common/ComPortList.h"
#include "common/ui/ComPortEnumeration.h"
#include "common/ui/TypedPortBox.h"
#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "frame/ui/PageTables.h"
#include "image/SharedOptionTables.h"
#include "platform/ui/PlatformMessageBox.h"
#include "share/LanguageText.h"
#include "share/ProfileStore.h"
#include "share/ui/PageSupport.h"
#include "share/ui/SettingsDialogKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

#include <algorithm>

namespace {

// Numbers of language strings; the two message numbers are also handed to the message box as its
// message id.
constexpr int kMsgErrorCaption = 107;
constexpr int kMsgCautionCaption = 111;
constexpr int kMsgBaudRateNotRecommended = 112;
constexpr int kMsgPortOpenError = 32909;
// A plain serial line above this rate may lose bytes on the way to the radio.
constexpr int kHighestRecommendedRate = 19199;
// A QIC-20 cable runs at the first two rates only; a rate it cannot take becomes this one.
constexpr int kQic20RateRows = 2;
constexpr int kQic20FallbackRate = 38400;

const ControlRow kFileConfigControls[] = {
    {kIdcConfigPortLabel, ControlKind::Label, "COM &Port", 0, kLabelColumn, kNoGroup},
    {kIdcConfigPort, ControlKind::Combo, "", 0, kFieldColumn, kNoGroup},
    {kIdcConfigBaudRateLabel, ControlKind::Label, "&BaudRate", 1, kLabelColumn, kNoGroup},
    {kIdcConfigBaudRate, ControlKind::Combo, "", 1, kFieldColumn, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "?", 2, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 2, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 2, 2, kNoGroup},
};

bool IsQic20Cable(int interfaceType)
{
    return interfaceType == kInterfaceQic20 || interfaceType == kInterfaceQic20Special;
}

// A cable made for the radio is trusted at every rate it offers.
bool IsProgrammingCable(int interfaceType)
{
    return IsQic20Cable(interfaceType) || interfaceType == kInterfaceQic22;
}

// The table must hold at least `count` rows, since its end row is not looked for. The copy gets an
// end row of its own so that its data can be used wherever a terminated option table is expected.
std::vector<ST_DISPDATA> FirstRows(const ST_DISPDATA* table, int count)
{
    std::vector<ST_DISPDATA> rows(table, table + count);
    rows.push_back({kOptionTableEnd, "", ""});
    return rows;
}

// The rates a QIC-20 cable takes, and the words that name the cables: "the QIC-20 or QIC-20/S cable".
std::vector<ST_DISPDATA> Qic20Rates()
{
    return FirstRows(BaudRateOptions, kQic20RateRows);
}

std::string Qic20CableWords()
{
    const auto named = [](int interfaceType) {
        // Strips the leading space and bracket and the closing bracket: " (QIC-20)" has 9
        // characters, so 6 are taken from position 2, giving "QIC-20". The suffix must have at
        // least two characters, or substr throws.
        const std::string suffix = CableSuffix(interfaceType); // " (QIC-20)"
        return suffix.substr(2, suffix.size() - 3);
    };
    return "the " + named(kInterfaceQic20) + " or " + named(kInterfaceQic20Special) + " cable";
}

// The port list is the computer's own, never the one of the machine the help was made on; the rates
// follow the cable the chosen port reports.
std::vector<ChoiceVariant> FileConfigChoiceVariants()
{
    const std::vector<ST_DISPDATA> rates = Qic20Rates();
    return {{kIdcConfigPort, ComPortListWords(), {}, ChoiceEffect::Note},
            {kIdcConfigBaudRate, "while COM Port shows a port with " + Qic20CableWords(),
             ChoiceRowsOf(rates.data())},
            {kIdcConfigBaudRate, "while COM Port shows any other port", ChoiceRowsOf(BaudRateOptions)},
            {kIdcConfigBaudRate,
             "Choosing such a port turns a rate it does not take into " + std::to_string(kQic20FallbackRate),
             {},
             ChoiceEffect::Note}};
}

// OK cautions of a high rate on a port that reports no programming cable, and keeps it.
FieldRefusals FileConfigCautions()
{
    // Describes the check at the end of OnOK; a change to that condition must be made here too.
    return {{.controlId = kIdcConfigBaudRate,
             .messageId = kMsgBaudRateNotRecommended,
             .when = "on OK, where the rate is above " + std::to_string(kHighestRecommendedRate) +
                     " and the port reports no cable; the rate is kept",
             .cautions = true}};
}

} // namespace

// Built at the first call and kept for the run, so the returned reference stays valid. It uses the
// same control rows as the dialog itself, so the two cannot drift apart.
const PageTables& FileConfigTables()
{
    static const ComboTableRow combos[] = {{kIdcConfigBaudRate, BaudRateOptions}};
    static const PageTables tables{.name = "FileConfig",
                                   .formId = CFileConfigDlg::kDialogId,
                                   .controls = kFileConfigControls,
                                   .combos = combos,
                                   .fieldRefusals = &FileConfigCautions,
                                   .choiceVariants = &FileConfigChoiceVariants};
    return tables;
}

CFileConfigDlg::CFileConfigDlg(QWidget* parent)
    : TableDialog(kDialogId, kFileConfigControls, EnterKey::NeverCloses, parent)
{
    setWindowTitle(QStringLiteral("Configuration"));
}

// Without any serial port of its own the machine can still reach a radio through a typed device path, so
// the dialog stays usable.
void CFileConfigDlg::OnInitDialog()
{
    // The order matters: the port box is filled from the enumerated ports, and the rates are
    // restricted last because that step reads both the selected port and the selected rate. At
    // that point no restricted table exists yet, which matches the full table the rate box has
    // just been filled from.
    LocalizeDialog(*this, kFileConfigControls, kDialogId, 0);
    SetUpTypedPortBox(*qobject_cast<QComboBox*>(Controls().GetWidget(kIdcConfigPort)));
    EnumerateComPorts(ports_);
    FillPortCombo();
    FillComboFromOptions(Controls().GetComboBox(kIdcConfigBaudRate), BaudRateOptions, g_comBaudRate);
    RestrictBaudRates();
}

// Ports that no device claims have no name and are not offered. A port typed earlier stays offered while
// its device is there.
void CFileConfigDlg::FillPortCombo()
{
    ComPortEntry stored;
    std::string failure;
    // The stored port is added only when the enumeration did not already list it, so it never
    // appears twice. The count is updated along with the entries because the loop below runs up to
    // the count.
    if (TypedComPort(g_comPort, ports_.entries, stored, failure) &&
        std::ranges::find(ports_.entries, g_comPort, &ComPortEntry::port) == ports_.entries.end()) {
        ports_.entries.push_back(stored);
        ports_.count = static_cast<int>(ports_.entries.size());
    }
    ComboControl* combo = Controls().GetComboBox(kIdcConfigPort);
    combo->ResetContent();
    rowEntries_.clear();
    int currentRow = 0;
    // Skipped entries make box rows and entry indexes differ. With three entries of which the
    // second has no name, the box has rows 0 and 1 and rowEntries_ holds 0 and 2. The size of
    // rowEntries_ before the push is the row about to be added. When the stored port is not
    // offered, row 0 stays selected.
    for (int index = 0; index < ports_.count; ++index) {
        const std::string name = GetComPortName(index, ports_);
        if (name.empty())
            continue;
        if (ports_.entries[static_cast<std::size_t>(index)].port == g_comPort)
            currentRow = static_cast<int>(rowEntries_.size());
        combo->AddString(name);
        rowEntries_.push_back(index);
    }
    if (combo->GetCount() > 0)
        combo->SetCurSel(currentRow);
}

// Goes from box row to entry through rowEntries_; null when no listed row is selected. The pointer
// aims into ports_.entries, so it is good only until that list changes.
const ComPortEntry* CFileConfigDlg::SelectedPort()
{
    const int row = Controls().GetComboBox(kIdcConfigPort)->GetCurSel();
    if (row < 0 || row >= static_cast<int>(rowEntries_.size()))
        return nullptr;
    return &ports_.entries[static_cast<std::size_t>(rowEntries_[static_cast<std::size_t>(row)])];
}

// Must name the table the rate box was last filled from, because the selected row is turned into a
// rate through it. An empty shownRates_ stands for the full table.
const ST_DISPDATA* CFileConfigDlg::ShownBaudTable() const
{
    return shownRates_.empty() ? BaudRateOptions : shownRates_.data();
}

void CFileConfigDlg::RestrictBaudRates()
{
    const ComPortEntry* port = SelectedPort();
    if (port == nullptr)
        return;
    ComboControl* combo = Controls().GetComboBox(kIdcConfigBaudRate);
    // Read before shownRates_ changes, as the selection still belongs to the old table.
    const int rate = GetComboSelValue(combo, ShownBaudTable());
    if (IsQic20Cable(port->interfaceType)) {
        shownRates_ = Qic20Rates();
        // A rate among the cable's rows is kept and any other becomes 38400. Going back to another
        // kind of port keeps the rate then shown; the earlier one is not remembered.
        const bool offered = FindOptionIndex(shownRates_.data(), rate) >= 0;
        FillComboFromOptions(combo, shownRates_.data(), offered ? rate : kQic20FallbackRate);
    } else {
        shownRates_.clear();
        FillComboFromOptions(combo, BaudRateOptions, rate);
    }
}

void CFileConfigDlg::OnCommand(int controlId, ControlEvent event)
{
    if (controlId == kHelpButtonId && event == ControlEvent::Clicked)
        ShowFormHelp(this, Controls(), kDialogId, 0);
    else if (controlId == kIdcConfigPort && event == ControlEvent::SelChange)
        RestrictBaudRates();
}

bool CFileConfigDlg::PreTranslateMessage(QKeyEvent* event)
{
    return PreTranslateEnterInCombo(event, QApplication::focusWidget());
}

// Tells three cases apart: true with a null port for an empty box, true with a port for a listed
// or typed one, and false once the user has been told why the text was refused. The port may point
// at the caller's `typed`, which must therefore outlive it.
bool CFileConfigDlg::ChosenPort(const ComPortEntry*& port, ComPortEntry& typed)
{
    const auto* box = qobject_cast<QComboBox*>(Controls().GetWidget(kIdcConfigPort));
    const QString text = box->currentText().trimmed();
    port = nullptr;
    if (text.isEmpty())
        return true;
    // The list is tried before the text is taken as a device path. This match ignores case, so
    // "com3" finds a row named "COM3", and selecting that row lets SelectedPort map it to its
    // entry.
    if (const int row = box->findText(text, Qt::MatchFixedString); row >= 0) {
        Controls().GetComboBox(kIdcConfigPort)->SetCurSel(row);
        port = SelectedPort();
        return true;
    }
    std::string failure;
    if (!TypedComPort(text.toStdString(), ports_.entries, typed, failure)) {
        RunMessageBox(this, kMsgPortOpenError, LoadLanguageString(kMsgPortOpenError) + "\n" + failure,
                      LoadLanguageString(kMsgErrorCaption), kMbOk | kMbIconWarning);
        return false;
    }
    port = &typed;
    return true;
}

void CFileConfigDlg::OnOK()
{
    const ComPortEntry* port = nullptr;
    ComPortEntry typed;
    // A refused port leaves the dialog open with the globals and settings untouched.
    if (!ChosenPort(port, typed)) {
        Controls().GetWidget(kIdcConfigPort)->setFocus();
        return;
    }
    // An empty port box keeps the earlier port together with its interface type; the two are only
    // replaced as a pair.
    if (port != nullptr) {
        g_comPort = port->port;
        g_comInterfaceType = port->interfaceType;
    }
    const int rate = GetComboSelValue(Controls().GetComboBox(kIdcConfigBaudRate), ShownBaudTable());
    if (rate > 0)
        g_comBaudRate = rate;
    WriteProfileString("Configure", "ComPort", g_comPort);
    WriteProfileInt("Configure", "BaudRate", g_comBaudRate);
    WriteProfileInt("Configure", "InterfaceType", g_comInterfaceType);
    // Judges the values just stored, so it also covers a port or rate that was kept. Without a
    // programming cable, 19200 already brings the caution, being above 19199. The box offers only
    // OK and the settings are already written, so the caution cannot undo the choice.
    if (!IsProgrammingCable(g_comInterfaceType) && g_comBaudRate > kHighestRecommendedRate)
        RunMessageBox(this, kMsgBaudRateNotRecommended, LoadLanguageString(kMsgBaudRateNotRecommended),
                      LoadLanguageString(kMsgCautionCaption), kMbOk | kMbIconWarning);
    EndDialog(kIdOk);
}

// Blocks until the dialog closes; after OK the globals already hold the new choice when this
// returns.
int RunFileConfigDlg(QWidget* parent)
{
    CFileConfigDlg dialog(parent);
    return dialog.DoModal();
}
