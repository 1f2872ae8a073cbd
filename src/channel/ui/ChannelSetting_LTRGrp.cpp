/*
 * Runs the grid pane for LTR group records: it paints them, edits their cells and handles the
 * Pri-1 commands. A static description gives the base pane its columns, restriction rules, painter
 * and record commands, while the overrides supply what is particular to these records. Popups
 * write either through the row's LtrGroupDATA or on a copy of the image. The Pri-1 record number
 * lives in the image; markedPri1_ only remembers which row was last painted with the mark, so the
 * image must be changed before the rows are refreshed.
 */
#include "channel/ui/ChannelSetting_LTRGrp.h"

#include "channel/ChannelChoiceRules.h"
#include "channel/ChannelDATA.h"
#include "channel/RecordListOperations.h"
#include "channel/ui/CHSetupANI.h"
#include "channel/ui/ChSetupPopup.h"
#include "core/CoreHooks.h"
#include "frame/CommandIds.h"
#include "frame/ui/ChannelGridPainter.h"
#include "image/EepromItems.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/LtrItems.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "image/SignalOptionTables.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/PopupDlg.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kChannelSetting_LTRGrpPri1MarkColour = 0x0000FF;
// The image stores 255 when there is no Pri-1 record, but SetPriorityChannel is told so with
// 0xFFFF. The two must be translated, not mixed.
constexpr int kNoLtrPri1 = 255;
constexpr int kNoPriorityNumber = 0xFFFF;

// Code 5 in every position leaves the decision on this column to IsConditionallyHidden, whichever
// position applies.
constexpr ColumnRestrictionCodes kChannelSetting_LTRGrpTagRule{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
constexpr ColumnRestrictionCodes kChannelSetting_LTRGrpMobilesOnly{4, 4, 4, 4, 4, 4, 4, 4,
                                                                   4, 0, 0, 0, 0, 0, 0};
constexpr GridColumnRestriction kChannelSetting_LTRGrpRestrictions[] = {
    {kLtrColTag, kChannelSetting_LTRGrpTagRule},
    {kLtrColDsubAfOut, kChannelSetting_LTRGrpMobilesOnly},
    {kLtrColHornAlert, kChannelSetting_LTRGrpMobilesOnly},
};

// What the grid's rule decides for the column code 5 hands it (IsConditionallyHidden), in words.
std::vector<RuleGate> ChannelSetting_LTRGrpColumnGates()
{
    // Puts into words the LCD test made in IsConditionallyHidden; a change to one needs the same
    // change in the other.
    return {{kLtrColTag, GateKind::When, WithDisplayWords()}};
}

// The painter is built on the first call and then shared by every caller. The description below
// holds the function rather than a painter.
ChannelGridPainter& LtrGroupPainter()
{
    static ChannelGridPainter painter(kLtrGroupColumnCount, kLtrGroupRecordCount);
    return painter;
}

// The lambdas only reorder arguments: paste arrives as rows, image, count and is passed on as
// image, rows, count; insertCopied arrives as image, row and is passed on as row, image.
constexpr GridRecordCommands kLtrGroupRecordCommands{
    .clipboard = &LtrGroupClipboard,
    .copy = &CopyLtrGroupRecords,
    .paste = [](const int* rows, Byte* image, int count) { PasteLtrGroupRecords(image, rows, count); },
    .cut = &CutLtrGroupRecords,
    .insertCopied = [](Byte* image, int row) { InsertCopiedLtrGroupRecords(row, image); },
    .insertNew = &InsertNewLtrGroupRecord,
    .insertNeedsCopies = true,
    .rowCopyCommands = false,
};

const ChannelGridDescription kChannelSetting_LTRGrpGridDescription{
    CChannelSetting_LTRGrp::kTemplateId,
    "LTR Group DATA",
    "LTRGRP_CHSetting",
    3,
    LtrGroupMainItems,
    LtrGroupColumnTable(),
    ChannelGridColumnRules(kChannelSetting_LTRGrpRestrictions, &ChannelSetting_LTRGrpColumnGates,
                           &LtrGroupChoiceVariants),
    LtrGroupPainter,
    &kLtrGroupRecordCommands,
    true, // Tab ends the cell edit
};

} // namespace

CChannelSetting_LTRGrp::CChannelSetting_LTRGrp(Byte* image, PaneHost* host, QWidget* parent)
    : ChannelGridPane(kChannelSetting_LTRGrpGridDescription, image, host, parent)
{
    LocalizeOptionTables();
}

void CChannelSetting_LTRGrp::LocalizeOptionTables()
{
    for (const OptionTableTextId& row : LtrGroupOptionTableIds()) {
        // Saving has to come before localizing, otherwise the translated texts would be kept as
        // the originals.
        SaveOriginalTexts(row.table);
        LocalizeTable(row.table, MakeTextId(0, kTemplateId, row.textId));
    }
}

std::unique_ptr<ChannelCellModel> CChannelSetting_LTRGrp::BuildModel()
{
    return std::make_unique<LtrGroupRowSet>(image_, kFixedRows);
}

bool CChannelSetting_LTRGrp::IsConditionallyHidden(int column) const
{
    return column == kLtrColTag && HasNoLcd(image_);
}

// --- Rows ------------------------------------------------------------------------------------------------

int CChannelSetting_LTRGrp::Pri1Record() const
{
    // Index and record size are both 0 because this is a single item for the whole image, unlike
    // the group fields, which are read by row with kLtrGroupRecordSize. The result is 255 when no
    // record is set.
    return GetFlashItem(0, kFlashLtrPri1Record, image_, 0);
}

void CChannelSetting_LTRGrp::PaintRowState(int row)
{
    // The base paints first, so that the mark colour lands on top of its row state.
    ChannelGridPane::PaintRowState(row);
    // A Pri-1 number alone is not enough: a record that is not in a group stays unmarked.
    if (row == Pri1Record() && IsLtrRecordInGroup(row, image_)) {
        markedPri1_ = row;
        const int gridRow = row + kFixedRows;
        Grid().SetCellRangeProperty(kGridCellForeColor, gridRow, kLtrColListNo, gridRow, kLtrColListNo,
                                    kChannelSetting_LTRGrpPri1MarkColour);
    }
}

void CChannelSetting_LTRGrp::PaintCell(int row, int column, const std::string& text)
{
    if (column != kLtrColAni) {
        ChannelGridPane::PaintCell(row, column, text);
        return;
    }
    // The tick is derived from the text: anything other than the first option's text counts as
    // checked.
    if (text != CheckMarkOptions[0].text)
        Painter().SetCellCheckedBox(row, column);
    else
        Painter().SetCellUncheckedBox(row, column);
}

void CChannelSetting_LTRGrp::RefreshZoneMarks()
{
    // A stored 255 is handed on as 0xFFFF, while a record such as 12 is handed on unchanged.
    const int record = Pri1Record();
    // Stored again so that the group of the record is looked up anew.
    SetPriorityChannel(false, record == kNoLtrPri1 ? kNoPriorityNumber : record, image_);
    RefreshPri1Rows();
}

// The row that showed the mark gets its normal colour back; the Pri-1 row is marked when it stands.
void CChannelSetting_LTRGrp::RefreshPri1Rows()
{
    // markedPri1_ is reset before the repaint starts, so a mark set again by PaintRowState is not
    // lost. If Pri-1 moves from row 4 to row 9, row 4 is refreshed first and then row 9.
    // RefreshRow receives -1 if no row was marked, and the next call passes 255 if there is no
    // Pri-1 record.
    RefreshRow(std::exchange(markedPri1_, -1));
    RefreshRow(Pri1Record());
    RepaintSelection();
}

// --- Editing ---------------------------------------------------------------------------------------------

void CChannelSetting_LTRGrp::PrepareTextEdit(int row, int column)
{
    if ((column == kLtrColRxId || column == kLtrColTxId) && Painter().GetCellText(row, column) == "-")
        Painter().SetCellText(column, row, "");
}

std::vector<ST_DISPDATA> CChannelSetting_LTRGrp::DropDownList(int row, int column) const
{
    std::vector<ST_DISPDATA> list = ChannelGridPane::DropDownList(row, column);
    if (column == kLtrColSignalingType) {
        // The end entry is kept whatever its value, because the list is still read as a terminated
        // option table.
        std::erase_if(list, [&](const ST_DISPDATA& choice) {
            return choice.value != kOptionTableEnd && !IsSignalingTypeOffered(image_, choice.value);
        });
    }
    return list;
}

bool CChannelSetting_LTRGrp::AcceptsEditText(int /*row*/, int column, const std::string& text)
{
    // Only the two ID columns are checked; text for other columns passes unexamined. A refused ID
    // shows the message and returns false.
    if ((column != kLtrColRxId && column != kLtrColTxId) || IsTypedLtrIdValid(text))
        return true;
    ShowMessage(kIdRangeMessage, "", kMbOk | kMbIconWarning);
    return false;
}

// --- Popups ----------------------------------------------------------------------------------------------

std::string CChannelSetting_LTRGrp::Caption(const char* first, const char* second) const
{
    const int textId = MakeTextId(0, kTemplateId, kGridId);
    return LocalizeText(first, textId) + " " + LocalizeText(second, textId);
}

// Shows a list and stores the value of the chosen entry, not its row number. Returns false without
// calling store when the dialog is cancelled or the row is out of range.
bool CChannelSetting_LTRGrp::PickValue(int column, const std::string& caption,
                                       const std::vector<ST_DISPDATA>& list, int initialRow,
                                       const std::function<void(int value)>& store)
{
    int chosen = initialRow;
    // The last entry is the end marker, not a choice: a list of 4 entries accepts rows 0 to 2.
    const int rows = static_cast<int>(list.size()) - 1;
    if (RunPopupDlg(chosen, caption, list.data(), initialRow, ColumnHelpTopic(column)) != kIdOk ||
        chosen < 0 || chosen >= rows)
        return false;
    store(list[chosen].value);
    return true;
}

bool CChannelSetting_LTRGrp::OpenCellPopup(int row, int column)
{
    LtrGroupDATA& data = *Rows().Row(row);
    switch (column) {
    case kLtrColRxId:
    case kLtrColTxId: {
        const bool rx = column == kLtrColRxId;
        const int stored = GetFlashItem(row, rx ? kLtrGroupRxId : kLtrGroupTxId, image_, kLtrGroupRecordSize);
        const std::vector<ST_DISPDATA> ids = OptionList(LtrIdOptions);
        return PickValue(column, Caption("ID", rx ? "RX" : "TX"), ids,
                         std::max(0, FindOptionIndex(ids.data(), stored)),
                         [&](int id) { rx ? data.SetRxId(id) : data.SetTxId(id); });
    }
    case kLtrColAni:
        return RunAniPopup(
            row, [&](Byte* copy) { return CCHSetupANI_LTR(copy, row, this).DoModal(); },
            [&] { return GetFlashItem(row, kLtrGroupMdc1200Ani, image_, kLtrGroupRecordSize); });
    case kLtrColEncryption:
        // The option unit owns the encryption of its records.
        if (data.GetSignalingType() == kSignalingOptionUnit)
            return false;
        // The dialog edits the copy it is given, and the lambda returns true only on OK.
        return RunOnImageCopy([&](RadioImage& copy) {
            CChSetupPopup popup(copy, row, CChSetupPopup::kLtrEncryption, this);
            popup.helpTopicId = ColumnHelpTopic(column);
            return popup.DoModal() == kIdOk;
        });
    case kLtrColSignalingNo: {
        const int type = data.GetSignalingType();
        // Without a signaling type there is no system to choose, so no popup opens.
        if (type == kSignalingNone)
            return false;
        const std::vector<ST_DISPDATA> systems = LtrSignalingNoList(image_, row, true);
        const int stored = GetFlashItem(row, kLtrGroupSignalingNo, image_, kLtrGroupRecordSize);
        // If the stored system is not valid for this record, the list starts at the entry for
        // system 0 instead.
        const int initial = FindOptionIndex(systems.data(), data.IsSignalingSystemValid(stored) ? stored : 0);
        return PickValue(column, Caption("Signaling", "No."), systems, initial,
                         [&](int system) { data.SetSignalingSystem(system); });
    }
    case kLtrColAnnounceNo: {
        // Announce type 0 leaves no number to pick; the type has to be set first.
        if (GetFlashItem(row, kLtrGroupAnnounceType, image_, kLtrGroupRecordSize) == 0)
            return false;
        const std::vector<ST_DISPDATA> numbers = LtrAnnounceNoList(image_, row);
        const int stored = GetFlashItem(row, kLtrGroupAnnounceNo, image_, kLtrGroupRecordSize);
        return PickValue(column, Caption("Announce", "No."), numbers, FindOptionIndex(numbers.data(), stored),
                         [&](int number) { data.SetAnnounceNumber(number); });
    }
    default:
        return false;
    }
}

// --- Commands --------------------------------------------------------------------------------------------

bool CChannelSetting_LTRGrp::IsPri1CommandEnabled(int commandId) const
{
    // Setting is possible at any time, whereas the other Pri-1 commands need a record that is
    // already set.
    return commandId == kCmdSetPri1 || Pri1Record() != kNoLtrPri1;
}

void CChannelSetting_LTRGrp::RunPri1Command(int commandId)
{
    // Every command other than kCmdSetPri1 clears the priority. The image is written first because
    // RefreshPri1Rows reads the record number back from it.
    SetPriorityChannel(false, commandId == kCmdSetPri1 ? CurrentRow() : kNoPriorityNumber, image_);
    RefreshPri1Rows();
}
