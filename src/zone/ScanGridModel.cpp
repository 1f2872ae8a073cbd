#include "zone/ScanGridModel.h"

#include "image/FlashPage0Items.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"
#include "image/ScanGroupItems.h"
#include "zone/ZonePairWords.h"
#include "zone/ZoneSelection.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kNoSelection = 255;
constexpr int kGroupStatusConventional = 0;
constexpr int kGroupStatusLtr = 1;
constexpr int kTickOn = 0; // the radio stores an enabled item as 0

// Where each data column lives: in the group's scan record (indexed by the group) and in the group-scan
// record; a null getter means the row kind has no such item (its cell stays grey).
struct ScanItemBinding {
    int column;
    int (*getGroup)(const Byte*, int);
    int (*setGroup)(Byte*, int, int);
    int (*getGroupScan)(const Byte*);
    int (*setGroupScan)(Byte*, int);
};

constexpr ScanItemBinding kScanItemBindings[] = {
    {kScanColType, GetScanType, SetScanType, nullptr, nullptr},
    {kScanColPriCheck, GetScanPriCheckTime, SetScanPriCheckTime, GetGroupScanPriCheckTime,
     SetGroupScanPriCheckTime},
    {kScanColTalkBack, GetScanTalkBack, SetScanTalkBack, GetGroupScanTalkBack, SetGroupScanTalkBack},
    {kScanColRevert, GetScanRevertCh, SetScanRevertCh, GetGroupScanRevertCh, SetGroupScanRevertCh},
    {kScanColSelectGroup, GetScanSelectChGroup, SetScanSelectChGroup, GetGroupScanSelectChGroup,
     SetGroupScanSelectChGroup},
    {kScanColSelectChannel, GetScanSelectChChannel, SetScanSelectChChannel, GetGroupScanSelectChChannel,
     SetGroupScanSelectChChannel},
    {kScanColPri1, GetScanPri1Scan, SetScanPri1Scan, GetGroupScanPri1Scan, SetGroupScanPri1Scan},
    {kScanColPri2, GetScanPri2Scan, SetScanPri2Scan, nullptr, nullptr},
    // Group Scan is bit g of the EEPROM exclusion array (1: the group is left out).
    {kScanColGroupScan, GetEepromBit820, SetEepromBit820, nullptr, nullptr},
    {kScanColBeep, GetScanBeep, SetScanBeep, GetGroupScanBeep, SetGroupScanBeep},
    {kScanColEdit, GetScanEdit, SetScanEdit, GetGroupScanEdit, SetGroupScanEdit},
    {kScanColDisplay, GetScanDisplay, SetScanDisplay, GetGroupScanDisplay, SetGroupScanDisplay},
    {kScanColResume1, GetScanResumeTime1, SetScanResumeTime1, GetGroupScanResumeTime1,
     SetGroupScanResumeTime1},
    {kScanColResume2, GetScanResumeTime2, SetScanResumeTime2, GetGroupScanResumeTime2,
     SetGroupScanResumeTime2},
};

bool HasItem(const ScanItemBinding& binding, int rowIndex)
{
    return rowIndex == kScanGroupScanIndex ? binding.getGroupScan != nullptr : binding.getGroup != nullptr;
}

int ReadItem(const ScanItemBinding& binding, const Byte* image, int rowIndex)
{
    return rowIndex == kScanGroupScanIndex ? binding.getGroupScan(image) : binding.getGroup(image, rowIndex);
}

void WriteItem(const ScanItemBinding& binding, Byte* image, int rowIndex, int value)
{
    if (rowIndex == kScanGroupScanIndex)
        binding.setGroupScan(image, value);
    else
        binding.setGroup(image, rowIndex, value);
}

std::string FirstText(const std::vector<ST_DISPDATA>& rows)
{
    return rows.empty() || rows.front().value == kOptionTableEnd ? std::string() : rows.front().text;
}

} // namespace

// The lists the model gives each row (PrepareChoices) follow the row's kind, the radio and the access level.
const GridColumn ScanGridColumnTable[kScanGridCols] = {
    GridNumberColumn("Group", "Group", 960),
    LimitedChoices({"Scan\nType", "Scan\nType", 960, nullptr, kGridCellList}),
    LimitedChoices({"Pri Chk\nTime", "Pri Chk\nTime", 960, nullptr, kGridCellList}),
    GridTickColumn("Talk\nBack", "Talk\nBack", 600),
    LimitedChoices({"Scan\nRevert CH", "Scan\nRevert CH", 1200, nullptr, kGridCellList}),
    LimitedChoices({"Select CH", "Group", 2040, nullptr, kGridCellList}),
    LimitedChoices({"Select CH", "CH", 1800, nullptr, kGridCellList}),
    GridTickColumn("PRI-1\nScan", "PRI-1\nScan", 600),
    GridTickColumn("PRI-2\nScan", "PRI-2\nScan", 600),
    GridTickColumn("Group\nScan", "Group\nScan", 600),
    GridTickColumn("Scan\nBeep", "Scan\nBeep", 600),
    GridTickColumn("Scan\nEdit", "Scan\nEdit", 600),
    LimitedChoices({"Scan\nDisplay", "Scan\nDisplay", 1440, nullptr, kGridCellList}),
    {"Resume Time", "1", 1080, nullptr, kGridCellList},
    {"Resume Time", "2", 1080, nullptr, kGridCellList},
};

namespace {

constexpr const char* kAccessLevelWords[] = {"at the normal access level", "in Engineer Mode",
                                             "in Manufacture Mode"};

// The access levels that offer "Vote" (or, `vote` false, those that do not), in words.
std::string VoteLevelWords(bool vote)
{
    std::string words;
    for (int level = 0; level < static_cast<int>(std::size(kAccessLevelWords)); ++level)
        if ((std::find(std::begin(kScanGridVoteLevels), std::end(kScanGridVoteLevels), level) !=
             std::end(kScanGridVoteLevels)) == vote)
            words += (words.empty() ? "" : " and ") + std::string(kAccessLevelWords[level]);
    return words;
}

std::vector<ST_DISPDATA> ChoiceRows(const ST_DISPDATA* table, const ScanRowsShown& shown)
{
    std::vector<ST_DISPDATA> rows = ShownRows(table, shown);
    rows.pop_back(); // the end row
    return rows;
}

} // namespace

std::vector<ChoiceVariant> ScanGridChoiceVariants()
{
    const auto cell = [](int column) { return RowCellWords(ScanGridColumnTable[column]); };
    const std::string typeCell = cell(kScanColType);
    const std::string whileScan = WhileFieldWords(typeCell, ScanTypeOptions, {kScanTypeScan}) +
                                  ", and in the " + kScanGridGroupScanLabel + " row";
    // EnterVote: the cell shows Vote's own choice and is locked.
    const std::string whileVote =
        WhileFieldWords(typeCell, ScanTypeOptions, {kScanTypeVote}) + ", which fixes the cell";
    const ScanRadioTraits withDisplay{.hasScanDisplay = true};
    std::vector<ST_DISPDATA> scanOnly = ChoiceRowsOf(ScanTypeOptions);
    std::erase_if(scanOnly, [](const ST_DISPDATA& row) { return row.value == kScanTypeVote; });
    std::vector<ChoiceVariant> variants = {
        {kScanColType, VoteLevelWords(true), ChoiceRowsOf(ScanTypeOptions)},
        {kScanColType, VoteLevelWords(false), scanOnly},
        {kScanColPriCheck, whileScan, ChoiceRows(PriCheckTimeOptions, PriCheckTimeRowsShown())},
        {kScanColPriCheck, whileVote, ChoiceRows(PriCheckTimeOptions, PriCheckTimeRowsShownInVote())},
        {kScanColRevert, whileVote,
         ChoiceRows(ScanRevertShortOptions, RevertRowsShownInVote(ScanRevertList::Short))},
        {kScanColDisplay, whileScan + ", " + WithDisplayWords(),
         ChoiceRows(ScanDisplayOptions, ScanDisplayRowsShown(withDisplay))},
        {kScanColDisplay, whileVote, ChoiceRows(ScanDisplayOptions, ScanDisplayRowsShownInVote(withDisplay))},
        {kScanColDisplay, "on a radio without a display, it lists nothing", {}, ChoiceEffect::Note},
    };
    // A revert choice that names a channel is taken only where its channel is in use (ScanSelectChCombos).
    std::vector<ST_DISPDATA> withoutChannel =
        ChoiceRows(ScanRevertShortOptions, RevertRowsShown(ScanRevertList::Short, {}));
    std::vector<ST_DISPDATA> naming;
    std::erase_if(withoutChannel, [&](const ST_DISPDATA& row) {
        const bool namesChannel = ZoneModeForRevert(row.value) != kZoneModeDisabled;
        if (namesChannel)
            naming.push_back(row);
        return namesChannel;
    });
    variants.push_back({kScanColRevert, whileScan, std::move(withoutChannel)});
    variants.push_back({kScanColRevert,
                        "where the channel the choice names is in use (the list shows them always; picked "
                        "without that channel, a message says it is missing and the cell goes back to the "
                        "choice it held)",
                        std::move(naming), ChoiceEffect::Adds});
    AddZonePairModeVariants(variants, kScanColSelectGroup, kScanColSelectChannel,
                            {cell(kScanColRevert), ScanRevertShortOptions, &ZoneModeForRevert},
                            cell(kScanColSelectGroup));
    return variants;
}

std::vector<ST_DISPDATA> OptionRows(const ST_DISPDATA* table)
{
    std::vector<ST_DISPDATA> rows;
    for (int row = 0; table != nullptr && table[row].value != kOptionTableEnd; ++row)
        if (!table[row].text.empty())
            rows.push_back(table[row]);
    rows.push_back({kOptionTableEnd, {}, {}});
    return rows;
}

std::vector<RuleGate> ScanGridColumnGates()
{
    // A null group-scan getter leaves the Grp SC row's cell grey. What the row's Scan Type and the radio's
    // groups change the help finds.
    std::vector<RuleGate> gates;
    for (const ScanItemBinding& binding : kScanItemBindings)
        if (binding.getGroupScan == nullptr)
            gates.push_back({binding.column, GateKind::While,
                             std::string("in every row but the ") + kScanGridGroupScanLabel + " row"});
    return gates;
}

bool IsScanTickColumn(int column)
{
    return std::find(std::begin(kScanTickColumns), std::end(kScanTickColumns), column) !=
           std::end(kScanTickColumns);
}

int ScanGridGroupCount(const Byte* image)
{
    return std::clamp(GetMaxGroup(image), 0, kScanGridGroupRows);
}

ScanGridModel::ScanGridModel(GridCellSurface& grid, ScanSelectChCombos& combos, ScanGridLists lists,
                             int groupCount)
    : grid_(grid), combos_(combos), lists_(std::move(lists)),
      groupCount_(std::clamp(groupCount, 0, kScanGridGroupRows)), painter_(grid, groupCount_)
{
    previousType_.fill(1);
}

bool ScanGridModel::IsValidRow(int rowIndex) const
{
    return rowIndex == kScanGroupScanIndex || (rowIndex >= 0 && rowIndex < groupCount_);
}

bool ScanGridModel::IsEditableCell(int rowIndex, int column) const
{
    return IsValidRow(rowIndex) && column > kScanColLabel && column < kScanGridCols &&
           painter_.IsCellWhite(ScanGridRow(rowIndex), column);
}

bool ScanGridModel::RevertLocked(int rowIndex) const
{
    return rowIndex < kScanGridGroupRows && painter_.revertLocked[static_cast<std::size_t>(rowIndex)];
}

std::string ScanGridModel::CellText(int rowIndex, int column) const
{
    return grid_.CellText(ScanGridRow(rowIndex), column);
}

void ScanGridModel::SetCellText(int rowIndex, int column, const std::string& text)
{
    if (CellText(rowIndex, column) == text)
        return;
    grid_.SetCellText(ScanGridRow(rowIndex), column, text);
    changed_[static_cast<std::size_t>(rowIndex)][static_cast<std::size_t>(column)] = true;
}

bool ScanGridModel::IsTicked(int rowIndex, int column) const
{
    return painter_.IsCellTicked(column, ScanGridRow(rowIndex));
}

void ScanGridModel::SetTick(int rowIndex, int column, bool on)
{
    if (IsTicked(rowIndex, column) == on)
        return;
    painter_.SetCellTick(column, ScanGridRow(rowIndex), on);
    changed_[static_cast<std::size_t>(rowIndex)][static_cast<std::size_t>(column)] = true;
}

bool ScanGridModel::IsChanged(int rowIndex, int column) const
{
    return changed_[static_cast<std::size_t>(rowIndex)][static_cast<std::size_t>(column)];
}

void ScanGridModel::MarkChanged(int rowIndex, int column)
{
    if (rowIndex >= 0 && rowIndex <= kScanGroupScanIndex && column >= 0 && column < kScanGridCols)
        changed_[static_cast<std::size_t>(rowIndex)][static_cast<std::size_t>(column)] = true;
}

// The list a stored value is shown from: what the column offers.
const ST_DISPDATA* ScanGridModel::LoadList(int column) const
{
    switch (column) {
    case kScanColType:
        return lists_.scanType.data();
    case kScanColPriCheck:
        return lists_.priCheck.data();
    case kScanColRevert:
        return lists_.revert.data();
    case kScanColDisplay:
        return lists_.display.data();
    case kScanColResume1:
    case kScanColResume2:
        return lists_.resumeTime.data();
    default:
        return nullptr;
    }
}

// The table a cell text is stored from: the full one, which also knows the texts only Vote sets.
const ST_DISPDATA* ScanGridModel::SaveTable(int column) const
{
    switch (column) {
    case kScanColType:
        return lists_.scanTypeTable;
    case kScanColPriCheck:
        return lists_.priCheckTable;
    case kScanColRevert:
        return lists_.revertTable;
    case kScanColDisplay:
        return lists_.displayTable;
    default:
        return LoadList(column);
    }
}

std::vector<ST_DISPDATA> ScanGridModel::PrepareChoices(int rowIndex, int column)
{
    if (column == kScanColSelectGroup || column == kScanColSelectChannel) {
        SyncCombosFromRow(rowIndex, false);
        return column == kScanColSelectGroup ? combos_.GroupRows() : combos_.ChannelRows();
    }
    // A refused revert falls back to the row's own choice, group and slot, not to the last row looked at.
    if (column == kScanColRevert)
        SyncCombosFromRow(rowIndex, false);
    const ST_DISPDATA* list = LoadList(column);
    return list != nullptr ? OptionRows(list) : std::vector<ST_DISPDATA>{{kOptionTableEnd, {}, {}}};
}

// --- Loading ----------------------------------------------------------------------------------------------

void ScanGridModel::LoadFromImage(const Byte* image)
{
    painter_.groupScanLocked = groupCount_ <= 1;
    const bool ltr = IsLtrAvailable(image);
    for (int group = 0; group < kScanGridGroupRows; ++group) {
        const int status = GetGroupType(group, image);
        painter_.revertLocked[static_cast<std::size_t>(group)] = ltr && status == kGroupStatusLtr;
        painter_.rowLocked[static_cast<std::size_t>(group)] = status != kGroupStatusConventional;
    }
    for (int rowIndex = 0; rowIndex <= kScanGroupScanIndex; ++rowIndex)
        if (IsValidRow(rowIndex))
            LoadRow(image, rowIndex);
}

void ScanGridModel::LoadRow(const Byte* image, int rowIndex)
{
    const int row = ScanGridRow(rowIndex);
    for (const ScanItemBinding& binding : kScanItemBindings) {
        if (!HasItem(binding, rowIndex))
            continue;
        if (binding.column == kScanColRevert && RevertLocked(rowIndex))
            continue;
        if (binding.column == kScanColSelectGroup) {
            LoadSelectCells(image, rowIndex);
            continue;
        }
        if (binding.column == kScanColSelectChannel)
            continue;
        const int value = ReadItem(binding, image, rowIndex);
        if (IsScanTickColumn(binding.column)) {
            painter_.SetCellTick(binding.column, row, value == kTickOn);
            continue;
        }
        const ST_DISPDATA* list = LoadList(binding.column);
        if (FindOptionIndex(list, value) < 0)
            invalidCells_.push_back({rowIndex, binding.column});
        grid_.SetCellText(row, binding.column, GetOptionText(list, value));
    }
}

// The group and slot are shown by the combos' lists in the mode the revert cell sets.
void ScanGridModel::LoadSelectCells(const Byte* image, int rowIndex)
{
    const int row = ScanGridRow(rowIndex);
    const bool groupScan = rowIndex == kScanGroupScanIndex;
    int group = groupScan ? GetGroupScanSelectChGroup(image) : GetScanSelectChGroup(image, rowIndex);
    if (group >= groupCount_)
        group = kNoSelection;
    SyncCombosFromRow(rowIndex, false);
    grid_.SetCellText(row, kScanColSelectGroup, GetOptionTextOrEmpty(combos_.GroupRows().data(), group));
    int slot = groupScan ? GetGroupScanSelectChChannel(image) : GetScanSelectChChannel(image, rowIndex);
    if (slot >= kScanGridGroupRows)
        slot = kNoSelection;
    SyncCombosFromRow(rowIndex, false);
    grid_.SetCellText(row, kScanColSelectChannel, GetOptionTextOrEmpty(combos_.ChannelRows().data(), slot));
    SyncCombosFromRow(rowIndex, false);
    WriteSelectCells(rowIndex);
}

void ScanGridModel::LoadGrid(const Byte* image)
{
    invalidCells_.clear();
    LoadFromImage(image);
    painter_.PaintIndividual();
    for (int rowIndex = 0; rowIndex <= kScanGroupScanIndex; ++rowIndex) {
        SyncCombosFromRow(rowIndex, false);
        WriteSelectCells(rowIndex);
    }
    for (int group = 0; group < kScanGridGroupRows; ++group) {
        previousType_[static_cast<std::size_t>(group)] = 1;
        OnScanTypeChanged(group);
    }
    // A value without a choice shows empty, unless the Vote rules have given the cell a text of their own.
    for (const Cell& cell : invalidCells_)
        if (!IsChanged(cell.rowIndex, cell.column))
            grid_.SetCellText(ScanGridRow(cell.rowIndex), cell.column, "");
    for (auto& row : changed_)
        row.fill(false);
}

// --- Saving -----------------------------------------------------------------------------------------------

void ScanGridModel::SaveToImage(Byte* image)
{
    for (int rowIndex = 0; rowIndex <= kScanGroupScanIndex; ++rowIndex)
        if (IsValidRow(rowIndex))
            SaveRow(image, rowIndex);
}

void ScanGridModel::SaveRow(Byte* image, int rowIndex)
{
    const bool selectChanged =
        IsChanged(rowIndex, kScanColSelectGroup) || IsChanged(rowIndex, kScanColSelectChannel);
    if (selectChanged)
        SyncCombosFromRow(rowIndex, false);
    for (const ScanItemBinding& binding : kScanItemBindings) {
        if (!HasItem(binding, rowIndex) || !IsChanged(rowIndex, binding.column))
            continue;
        if (binding.column == kScanColRevert && RevertLocked(rowIndex))
            continue;
        if (IsScanTickColumn(binding.column)) {
            WriteItem(binding, image, rowIndex, IsTicked(rowIndex, binding.column) ? kTickOn : 1);
            continue;
        }
        const std::string text = CellText(rowIndex, binding.column);
        int value = -1;
        if (binding.column == kScanColSelectGroup)
            value = FindOptionValue(combos_.GroupRows().data(), text);
        else if (binding.column == kScanColSelectChannel)
            value = FindOptionValue(combos_.ChannelRows().data(), text);
        else
            value = FindOptionValue(SaveTable(binding.column), text);
        if (!text.empty() && value >= 0)
            WriteItem(binding, image, rowIndex, value);
    }
}

// --- Row rules --------------------------------------------------------------------------------------------

void ScanGridModel::SyncCombosFromRow(int rowIndex, bool warn)
{
    combos_.ClearSelections();
    combos_.SelectRevert(CellText(rowIndex, kScanColRevert), warn);
    combos_.SelectGroup(CellText(rowIndex, kScanColSelectGroup));
    combos_.SelectChannel(CellText(rowIndex, kScanColSelectChannel));
}

void ScanGridModel::WriteSelectCells(int rowIndex)
{
    if (!IsValidRow(rowIndex))
        return;
    const int row = ScanGridRow(rowIndex);
    const bool revertWhite = painter_.IsCellWhite(row, kScanColRevert);
    SetCellText(rowIndex, kScanColSelectGroup, combos_.GroupText());
    SetCellText(rowIndex, kScanColSelectChannel, combos_.ChannelText());
    const auto paint = [&](int column, bool enabled) {
        if (revertWhite && enabled)
            painter_.SetCellWhite(row, column);
        else
            painter_.SetCellGrey(row, column);
    };
    paint(kScanColSelectGroup, combos_.GroupEnabled());
    paint(kScanColSelectChannel, combos_.ChannelEnabled());
}

void ScanGridModel::OnScanTypeChanged(int group)
{
    if (group < 0 || group >= kScanGridGroupRows)
        return;
    int& previous = previousType_[static_cast<std::size_t>(group)];
    const int type = FindOptionValue(lists_.scanTypeTable, CellText(group, kScanColType));
    if (type == kScanTypeVote && previous != kScanTypeVote)
        EnterVote(group);
    else if (type != kScanTypeVote && previous == kScanTypeVote)
        LeaveVote(group);
    previous = type;
}

// Vote scans the group's channels for the best signal: no priority channel, no revert choice of the
// person's own, Talk Back on; the cells it fixes are locked.
void ScanGridModel::EnterVote(int rowIndex)
{
    if (!IsValidRow(rowIndex))
        return;
    const int row = ScanGridRow(rowIndex);
    SetCellText(rowIndex, kScanColPriCheck, lists_.priCheckTable[kPriCheckTimeDisableRow].text);
    SetTick(rowIndex, kScanColTalkBack, true);
    SetCellText(rowIndex, kScanColRevert, GetOptionText(lists_.revertTable, kScanRevertLastBusy));
    SyncCombosFromRow(rowIndex, false);
    WriteSelectCells(rowIndex);
    SetCellText(rowIndex, kScanColRevert, lists_.revertTable[kScanRevertShortVoteRow].text);
    for (int column : {kScanColPri1, kScanColPri2, kScanColGroupScan})
        SetTick(rowIndex, column, false);
    SetCellText(rowIndex, kScanColDisplay, lists_.displayTable[kScanDisplayVoteRow].text);
    for (int column : {kScanColPriCheck, kScanColTalkBack, kScanColRevert, kScanColPri1, kScanColPri2,
                       kScanColDisplay, kScanColGroupScan})
        painter_.SetCellGrey(row, column);
}

// The cells Vote fixed take the first choices again and are unlocked; the ticks keep Vote's states.
void ScanGridModel::LeaveVote(int rowIndex)
{
    if (!IsValidRow(rowIndex))
        return;
    SetCellText(rowIndex, kScanColPriCheck, FirstText(lists_.priCheck));
    SetCellText(rowIndex, kScanColRevert, GetOptionText(lists_.revertTable, kScanRevertLastBusy));
    SetCellText(rowIndex, kScanColDisplay, FirstText(lists_.display));
    SetCellsWhite(rowIndex,
                  {kScanColPriCheck, kScanColTalkBack, kScanColPri1, kScanColPri2, kScanColDisplay});
    if (!RevertLocked(rowIndex))
        SetCellsWhite(rowIndex, {kScanColRevert});
    if (!painter_.groupScanLocked)
        SetCellsWhite(rowIndex, {kScanColGroupScan});
}

void ScanGridModel::SetCellsWhite(int rowIndex, std::initializer_list<int> columns)
{
    for (int column : columns)
        painter_.SetCellWhite(ScanGridRow(rowIndex), column);
}

void ScanGridModel::AfterEdit(int rowIndex, int column)
{
    if (!IsEditableCell(rowIndex, column))
        return;
    if (column == kScanColType) {
        OnScanTypeChanged(rowIndex);
        return;
    }
    if (column != kScanColRevert && column != kScanColSelectGroup)
        return;
    SyncCombosFromRow(rowIndex, true);
    // A refused revert choice has fallen back in the combo; the cell shows (and OK stores) where it landed.
    const std::string revert = combos_.RevertText();
    if (column == kScanColRevert && !revert.empty())
        SetCellText(rowIndex, kScanColRevert, revert);
    WriteSelectCells(rowIndex);
}
