#include "channel/ui/ChannelList.h"

#include "channel/ChannelChoiceRules.h"
#include "channel/ChannelChoiceVariants.h"
#include "channel/ChannelTones.h"
#include "channel/MainItems.h"
#include "channel/PllFrequency.h"
#include "channel/RecordListOperations.h"
#include "channel/SubAudioCodes.h"
#include "channel/ui/CHInformation.h"
#include "channel/ui/CHSetupANI.h"
#include "channel/ui/CHSetupTOT.h"
#include "channel/ui/ChSetupPopup.h"
#include "channel/ui/ChSetupSubAudio.h"
#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "frame/CommandIds.h"
#include "frame/ui/ChannelGridPainter.h"
#include "image/ChannelOptionTables.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "platform/ui/CVSFlexGrid.h"
#include "settings/operation/OptionSettings.h"
#include "share/HtmlText.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/PaneHost.h"
#include "share/ui/PopupDlg.h"

#include <QMenu>

#include <algorithm>

namespace {

constexpr int kChannelListPri1MarkColour = 0x0000FF;

// Restriction codes of the columns that have any, by radio type x 3 + access level; every other column
// has code 0.
constexpr ColumnRestrictionCodes kAllShowRule{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
constexpr ColumnRestrictionCodes kChannelListHiddenOnMobiles{0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4};
constexpr int kScanGroupColumn = 12;
constexpr int kSelectableToneColumn = 25;
constexpr int kAutoScanColumn = 13;
constexpr int kLockOutColumn = 22;
constexpr int kTraxColumn = 23;
constexpr int kSignalingTypeColumn = 26;
constexpr int kAnnounceTypeColumn = 30;
constexpr int kSurveillanceColumn = 28;

// The View menu's column groups of this grid: {command, text}, in menu order.
struct ColumnGroupItem {
    int commandId;
    const char* text;
};
constexpr ColumnGroupItem kColumnGroupItems[] = {
    {32785, "&W/N"},          {32786, "&TAG"},        {32787, "&Info"},    {32788, "&Frequency"},
    {32789, "&Sub Audio"},    {32790, "Power Sa&ve"}, {32791, "&Power"},   {32792, "&Scan"},
    {32793, "&Dial Scan"},    {32794, "T&OT"},        {32795, "S&quelch"}, {32796, "&Clock Shift"},
    {32797, "&ANI"},          {32798, "VO&X"},        {32799, "&Encr"},    {32800, "&Lock Out"},
    {32801, "T&RAX"},         {32802, "CO&MP"},       {32803, "ST"},       {32804, "Si&gnaling"},
    {32805, "S&urveillance"}, {32806, "A&nnounce"},   {32807, "&HPF"},     {32808, "&SPL"},
};
constexpr int kSelectableToneItem = 32803;
constexpr int kSurveillanceItem = 32805;
constexpr int kAnnounceItem = 32806;

constexpr GridColumnRestriction kChannelListColumnRestrictions[] = {
    {kColTag, kAllShowRule},
    {8, kChannelListHiddenOnMobiles},
    {kScanGroupColumn, kAllShowRule},
    {kSelectableToneColumn, kAllShowRule},
    {28, kChannelListHiddenOnMobiles},
    {29, kChannelListHiddenOnMobiles},
    {kAnnounceTypeColumn, kAllShowRule},
    {kColAnnounceNumber, kAllShowRule},
};

// What the grid's rule decides for the columns code 5 hands it (IsConditionallyHidden), in words.
std::vector<RuleGate> ChannelListColumnGates()
{
    std::vector<RuleGate> gates = {
        {kColTag, GateKind::When, WithDisplayWords()},
        {kScanGroupColumn, GateKind::When, "unless " + OneGroupModeWords()},
        {kSelectableToneColumn, GateKind::When, "in Engineer Mode and Manufacture Mode"},
    };
    AddGates(gates, {kAnnounceTypeColumn, kColAnnounceNumber}, GateKind::When, ChannelAnnounceWords());
    AddInUseRowGates(gates, kConvGridColumnCount);
    return gates;
}

// Insert adds blank records when nothing was copied.
const GridRecordCommands kChannelRecordCommands =
    ChannelRecordCommands(/*insertNeedsCopies=*/false, /*rowCopyCommands=*/true);

// The row rules of the channel records, and HasNoEncryption and SetEncryption, in words.
std::vector<ChoiceVariant> ChannelListChoiceVariants()
{
    std::vector<ChoiceVariant> variants = ConvGridChoiceVariants();
    variants.push_back(
        {kColEncryption,
         "while the Option Unit is " + ChoiceWords(OptionUnitOptions, {kOptionUnitOpv8, kOptionUnitOpv9}),
         ChoiceRowsOf(EncryptionOptions + 1), ChoiceEffect::Drops});
    variants.push_back({kColEncryption,
                        "kept as it is " + WhileFieldWords(RowCellWords(ConvGridColumns()[kColSignalingType]),
                                                           SignalingTypeOptions, {kSignalingOptionUnit}),
                        {},
                        ChoiceEffect::Note});
    return variants;
}

const ChannelGridDescription kChannelListGridDescription{
    ChannelList::kTemplateId,
    "CH DATA",
    "CHSetting",
    1,
    ConvMainItems,
    ConvGridColumns(),
    ChannelGridColumnRules(kChannelListColumnRestrictions, &ChannelListColumnGates,
                           &ChannelListChoiceVariants),
    ConvChannelPainter,
    &kChannelRecordCommands,
    false, // Tab stays in the cell editor
};

// The channel row set seen through the grid pane's cell model; the row set's own interface stays as the
// conventional cell rules use it.
class ConvChannelCells : public ChannelCellModel {
public:
    explicit ConvChannelCells(Byte* image)
    {
        rows.Build(image, ChannelRecordsInUse(image), ChannelList::kFixedRows);
    }

    std::span<const GridColumn> Columns() const override { return ConvGridColumns(); }
    int RowCount() const override { return rows.RowCount(); }
    std::string CellText(int row, int column) override
    {
        std::string text = rows.GetCellText(column, row);
        std::vector<InvalidCell>& marked = rows.InvalidCells();
        invalidCells_.insert(invalidCells_.end(), marked.begin(), marked.end());
        marked.clear();
        return text;
    }
    void SetCellText(int row, int column, const std::string& text) override
    {
        rows.SetCellText(column, row, text);
    }
    std::string PastedCellText(int /*row*/, int column, const std::string& text) override
    {
        return ChannelRowSet::PastedCellText(column, text);
    }
    bool IsValidCellText(int row, int column, const std::string& text) override
    {
        return rows.IsValidCellText(text, column, row);
    }
    void StepCell(int row, int column, const std::string& currentText) override
    {
        rows.CycleCell(row, column, currentText);
    }
    std::vector<ST_DISPDATA> CellList(int row, int column) override { return rows.CellList(column, row); }

    ChannelRowSet rows;
};

} // namespace

ChannelList::ChannelList(Byte* image, PaneHost* host, QWidget* parent)
    : ChannelGridPane(kChannelListGridDescription, image, host, parent)
{
}

ChannelRowSet& ChannelList::Rows()
{
    return static_cast<ConvChannelCells&>(Model()).rows;
}

const ChannelRowSet& ChannelList::Rows() const
{
    return static_cast<const ConvChannelCells&>(Model()).rows;
}

std::unique_ptr<ChannelCellModel> ChannelList::BuildModel()
{
    return std::make_unique<ConvChannelCells>(image_);
}

bool ChannelList::IsConditionallyHidden(int column) const
{
    switch (column) {
    case kColTag:
        return HasNoLcd(image_);
    case kScanGroupColumn:
        return IsOneGroupMode(image_);
    case kSelectableToneColumn:
        return g_accessLevel == kAccessNormal;
    case kAnnounceTypeColumn:
    case kColAnnounceNumber:
        return !IsChannelAnnounceOffered(image_);
    default:
        return false;
    }
}

// --- Painting ----------------------------------------------------------------------------------------------

std::vector<int> ChannelList::PictureColumns() const
{
    return {kColChannelInfo, kColTot, kColAni};
}

bool ChannelList::IsRowInUse(int row) const
{
    return Rows().Row(row)->IsPresent();
}

void ChannelList::PaintRowState(int row)
{
    ChannelGridPane::PaintRowState(row);
    if (GetPri1Channel(image_) == row && IsChannelInAnyGroup(image_, row)) {
        const int gridRow = row + kFixedRows;
        Grid().SetCellRangeProperty(kGridCellForeColor, gridRow, kColListNo, gridRow, kColListNo,
                                    kChannelListPri1MarkColour);
        markedPri1_ = row;
    }
}

// TOT and ANI show a check box for their state and the channel information an empty one.
void ChannelList::PaintCell(int row, int column, const std::string& text)
{
    switch (column) {
    case kColChannelInfo:
        Painter().SetCellUncheckedBox(row, column);
        return;
    case kColTot:
    case kColAni:
        if (text != CheckMarkOptions[0].text)
            Painter().SetCellCheckedBox(row, column);
        else
            Painter().SetCellUncheckedBox(row, column);
        return;
    default:
        break;
    }
    ChannelGridPane::PaintCell(row, column, text);
}

void ChannelList::RefreshZoneMarks()
{
    RefreshRow(std::exchange(markedPri1_, -1));
    RefreshRow(GetPri1Channel(image_));
    RepaintSelection();
}

// --- Cell actions and editing
// --------------------------------------------------------------------------------

// F3 steps the DCS polarity of a tone cell; on any other cell it does nothing.
bool ChannelList::HandleCellKey(int channel, int column, int key)
{
    if (key != Qt::Key_F3)
        return false;
    if ((column == kColDecodeTone || column == kColEncodeTone) && IsCellEnabled(channel, column) &&
        Rows().ToggleDcsPolarity(channel, column)) {
        RefreshRow(channel);
        RepaintSelection();
    }
    return true;
}

int ChannelList::FilterTypedKey(int column, int key)
{
    std::string text = Grid().EditText();
    const std::string before = text;
    key = FilterCellKey(column, key, Grid().EditSelStart(), text);
    if (text != before) {
        Grid().SetEditText(text);
        Grid().SetEditSelStart(static_cast<int>(text.size()));
        Grid().SetEditSelLength(0);
    }
    return key;
}

std::vector<ST_DISPDATA> ChannelList::DropDownList(int row, int column) const
{
    std::vector<ST_DISPDATA> list = ChannelGridPane::DropDownList(row, column);
    bool (*offered)(const Byte*, int) = column == kAutoScanColumn        ? &IsAutoScanOffered
                                        : column == kLockOutColumn       ? &IsLockOutOffered
                                        : column == kSignalingTypeColumn ? &IsSignalingTypeOffered
                                                                         : nullptr;
    if (offered != nullptr)
        std::erase_if(list, [&](const ST_DISPDATA& choice) {
            return choice.value != kOptionTableEnd && !offered(image_, choice.value);
        });
    return list;
}

// A transmit cell that is off opens on the stored transmit frequency but leaves transmit off: it goes on only
// once the confirmed text was stored, so a refused or cancelled edit leaves the record as it was.
void ChannelList::PrepareTextEdit(int row, int column)
{
    if (column == kColTxFrequency && Rows().GetCellText(column, row) == BlankFrequencyText)
        Grid().SetEditText(FormatMhz(GetChannelFrequencyMHz(image_, Rows().Row(row)->Channel(), kTx)));
}

// A text column takes the text when every character passes the key filter; the TX frequency also its blank
// text; the TAG a text of its tag rule's characters; any other column only a value its cell offers.
bool ChannelList::PasteValue(int row, int column, const std::string& text, std::string& value)
{
    if (column == kColTxFrequency && text == BlankFrequencyText) {
        value = text;
        return true;
    }
    if (ColumnOf(column).kind != kGridCellText || column == kColTag)
        return ChannelGridPane::PasteValue(row, column, text, value);
    std::string typed;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::string before = typed;
        const int accepted = FilterCellKey(column, static_cast<unsigned char>(text[at]),
                                           static_cast<int>(typed.size()), typed);
        if (accepted != 0) {
            typed += static_cast<char>(accepted);
            continue;
        }
        // A tone prefix letter puts the whole prefix in; the pasted rest of that prefix is skipped.
        if (typed == before || text.compare(at, typed.size(), typed) != 0)
            return false;
        at += typed.size() - 1;
    }
    value = typed;
    return true;
}

// --- Popups ----------------------------------------------------------------------------------------------

// Every popup that edits the record works on a copy of the image, which only the popup's OK keeps.
bool ChannelList::OpenCellPopup(int channel, int column)
{
    switch (column) {
    case kColChannelInfo:
        // The dialog moves through the channels, so any of them may have changed.
        if (!RunChannelInformationOnCopy(image_, channel, this))
            return false;
        if (host_ != nullptr)
            host_->RefreshAllPanes();
        else
            RefreshFromImage();
        return true;
    case kTraxColumn:
        return PickTrax(channel);
    case kColSignalingSystem:
        if (Rows().Row(channel)->GetSignalingType() == kSignalingNone)
            return false;
        {
            std::vector<ST_DISPDATA> list;
            BuildSignalingSystemList(list, channel, Rows(), true);
            return PickFromList(channel, column, "Signaling", std::move(list));
        }
    case kColAnnounceNumber:
        if (Rows().GetCellText(kAnnounceTypeColumn, channel) == AnnounceTypeOptions[0].text)
            return false;
        {
            std::vector<ST_DISPDATA> list;
            BuildAnnounceNumberList(list, Rows(), channel);
            return PickFromList(channel, column, "Announce", std::move(list));
        }
    case kColDecodeTone:
    case kColEncodeTone:
        return OpenSubAudioPopup(channel, column == kColDecodeTone ? kSubAudioDecode : kSubAudioEncode);
    case kColScanGroup:
    case kColVox:
    case kColEncryption:
        return OpenListPopup(channel, column);
    case kColTot:
        return RunOnImageCopy(
            [&](RadioImage& copy) { return CCHSetupTOT(copy.data(), channel, this).DoModal() == kIdOk; });
    case kColAni:
        return OpenAniPopup(channel);
    default:
        return false;
    }
}

bool ChannelList::OpenSubAudioPopup(int channel, int side)
{
    if (GetSubAudioKind(image_, channel, side) == kToneNone)
        return false;
    const bool kept = RunOnImageCopy(
        [&](RadioImage& copy) { return CChSetupSubAudio(copy, channel, side, this).DoModal() == kIdOk; });
    RefreshRow(channel);
    return kept;
}

bool ChannelList::OpenListPopup(int channel, int column)
{
    if (column == kColEncryption) {
        // Encryption belongs to the option unit on these radios and channels.
        const int unit = GetEeprom207(image_);
        if (unit == 10 || unit == 11 || Rows().Row(channel)->GetSignalingType() == kSignalingOptionUnit)
            return false;
    }
    const int kind = column == kColScanGroup ? CChSetupPopup::kScanGroup
                     : column == kColVox     ? CChSetupPopup::kVox
                                             : CChSetupPopup::kEncryption;
    return RunOnImageCopy(
        [&](RadioImage& copy) { return CChSetupPopup(copy, channel, kind, this).DoModal() == kIdOk; });
}

bool ChannelList::OpenAniPopup(int channel)
{
    return RunAniPopup(
        channel, [&](Byte* copy) { return CCHSetupANI(copy, channel, this).DoModal(); },
        [&] { return GetChannelItem(channel, kChannelMdc1200Ani, image_); });
}

void ChannelList::WriteEditedText(int row, int column, const std::string& text)
{
    const int traxBefore = Rows().Row(row)->GetTrax();
    ChannelGridPane::WriteEditedText(row, column, text);
    if (column == kTraxColumn)
        OpenTraxFollowUp(row, traxBefore);
}

// The DCS code of the side the transponder decodes on (the encode side when it only transmits), or the
// MDC1200 ANI.
void ChannelList::OpenTraxFollowUp(int channel, int traxBefore)
{
    const int trax = Rows().Row(channel)->GetTrax();
    if (trax == traxBefore)
        return;
    RefreshRow(channel);
    if (trax == kTraxDcs)
        OpenSubAudioPopup(channel,
                          GetTraxMode(image_) == kTraxTransmitOnly ? kSubAudioEncode : kSubAudioDecode);
    else if (trax == kTraxMdc)
        OpenAniPopup(channel);
}

bool ChannelList::PickTrax(int channel)
{
    const std::vector<ST_DISPDATA> list = {{kTraxOff, TranslateFixedText("Disable"), ""},
                                           {kTraxDcs, GetOptionText(TraxOptions, kTraxDcs), ""},
                                           {kTraxMdc, "MDC1200", ""},
                                           {kOptionTableEnd, "", ""}};
    const int current = FindOptionIndexByText(TraxOptions, Rows().GetCellText(kTraxColumn, channel));
    const int initial =
        std::max(0, FindOptionIndex(list.data(), current >= 0 ? TraxOptions[current].value : 0));
    int chosen = initial;
    if (RunPopupDlg(chosen, "TRAX", list.data(), initial, ColumnHelpTopic(kTraxColumn)) != kIdOk ||
        chosen == initial)
        return false;
    const int traxBefore = Rows().Row(channel)->GetTrax();
    Rows().Row(channel)->SetTrax(list[chosen].value);
    OpenTraxFollowUp(channel, traxBefore);
    return true;
}

// The picker lists the row's own values; the choice is written as the cell text it shows.
bool ChannelList::PickFromList(int channel, int column, const std::string& title,
                               std::vector<ST_DISPDATA> list)
{
    std::vector<ST_DISPDATA> shown = Rows().CellList(column, channel);
    const int initial = std::max(0, FindOptionIndexByText(shown.data(), Rows().GetCellText(column, channel)));
    const int textId = MakeTextId(0, kTemplateId, kGridId);
    const std::string caption =
        LocalizeText(title, textId) + " " + LocalizeText(ColumnOf(column).header1, textId);
    int chosen = initial;
    if (RunPopupDlg(chosen, caption, list.data(), initial, ColumnHelpTopic(column)) != kIdOk || chosen < 0 ||
        chosen >= static_cast<int>(shown.size()) - 1)
        return false;
    Rows().SetCellText(column, channel, shown[chosen].text);
    return true;
}

// --- Commands --------------------------------------------------------------------------------------------

bool ChannelList::IsPri1CommandEnabled(int commandId) const
{
    const int channel = CurrentRow();
    if (Grid().Col() != kColListNo || channel < 0 || Grid().SelectedRows() > 1)
        return false;
    const bool isPri1 = GetPri1Channel(image_) == channel;
    return commandId == kCmdCancelPri1 ? isPri1 : !isPri1 && IsChannelInAnyGroup(image_, channel);
}

void ChannelList::RunPri1Command(int commandId)
{
    SetPriorityChannel(true, commandId == kCmdSetPri1 ? CurrentRow() : kNoListChannel, image_);
    RefreshZoneMarks();
}

// --- Printing ----------------------------------------------------------------------------------------------

std::string ChannelList::GetHtml(const Byte* image, bool* more, bool createWindow)
{
    std::string out = PrintPageStart(createWindow);
    out += PrintableScreen::GetHtml(image, more, false);
    return out;
}

std::string& ChannelList::GetHtmlCache()
{
    static std::string cache;
    return cache;
}

bool& ChannelList::GetHtmlCacheValid()
{
    static bool valid = false;
    return CacheValidFlag(valid);
}

std::string ChannelList::BuildHtml(const Byte* /*image*/)
{
    // The grid shows the pane's own image, the one the print document prints.
    std::vector<int> present;
    for (int channel = 0; channel < ChannelCount(); ++channel)
        if (Rows().Row(channel)->IsPresent())
            present.push_back(channel);
    return RenderPrintTable(std::move(present));
}

std::string ChannelList::RenderHeaderRow(const PrintGridView& grid)
{
    std::vector<int> columns;
    for (int column = 0; column < grid.Cols(); ++column)
        if (!grid.ColHidden(column))
            columns.push_back(column);
    const auto upper = [&](int column) { return grid.CellText(0, column); };
    const auto lower = [&](int column) { return grid.CellText(1, column); };
    const auto spansBothRows = [&](int column) { return upper(column) == lower(column); };

    std::string out;
    std::vector<bool> hasLowerCell(columns.size(), true);
    {
        HtmlTag tr(out, "tr");
        for (std::size_t first = 0; first < columns.size();) {
            std::size_t end = first + 1;
            while (end < columns.size() && upper(columns[end]) == upper(columns[first]))
                ++end;
            const bool bothRows = std::all_of(columns.begin() + first, columns.begin() + end, spansBothRows);
            std::string attributes;
            if (end - first > 1)
                attributes = "colspan=\"" + std::to_string(end - first) + "\"";
            if (bothRows) {
                attributes += (attributes.empty() ? "" : " ") + std::string("rowspan=\"2\"");
                std::fill(hasLowerCell.begin() + first, hasLowerCell.begin() + end, false);
            }
            HtmlTag th(out, "th", attributes);
            out += TextToHtml(upper(columns[first]));
            first = end;
        }
    }
    {
        HtmlTag tr(out, "tr");
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (!hasLowerCell[i])
                continue;
            HtmlTag th(out, "th");
            out += TextToHtml(lower(columns[i]));
        }
    }
    return out;
}

void ChannelList::AppendItemMenu(QMenu* menu)
{
    for (const ColumnGroupItem& item : kColumnGroupItems) {
        if (item.commandId == kSelectableToneItem && g_accessLevel == kAccessNormal)
            continue;
        const auto codeHides = [this](int column) {
            return ColumnCodeEffectOf(kChannelListGridDescription.columnRules, GetItemRestriction(column)) ==
                   ColumnCodeEffect::Hidden;
        };
        if ((item.commandId == kSurveillanceItem && codeHides(kSurveillanceColumn)) ||
            (item.commandId == kAnnounceItem && codeHides(kAnnounceTypeColumn)))
            continue;
        menu->addAction(QString::fromUtf8(item.text))->setData(item.commandId);
    }
}
