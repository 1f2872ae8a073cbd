/*
 * Runs one list picker for several record fields, with a table row per kind giving the field,
 * record size, choices and text group. On opening, the kind's choices are localized and copied
 * into rows_, the stored value is looked up there, and the popup base shows the copy. On OK the
 * picked position is turned back into a value through the same rows_ and written straight into the
 * caller's image.
 */
#include "channel/ui/ChSetupPopup.h"

#include "channel/ChannelDATA.h"
#include "image/ChannelOptionTables.h"
#include "image/ChannelRecordItems.h"
#include "image/LtrItems.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"

#include <algorithm>

namespace {

struct PopupKindRow {
    const char* caption;
    const FlashItemDescriptor& field;
    int stride;
    ST_DISPDATA* options;
    int group; // group of its texts and help topics
};

// Indexed by the Kind enum, so the row order must follow its values. Kind 3 picks the last row,
// which differs in its stride because it addresses LTR group records, not channels.
const PopupKindRow kPopupKinds[] = {
    {"Scan Group Select", kChannelScanGroup, kChannelRecordSize, ScanGroupSelectOptions, 0},
    {"VOX", kChannelVox, kChannelRecordSize, VoxModeOptions, 1},
    {"Encryption", kChannelEncryption, kChannelRecordSize, EncryptionModeOptions, 2},
    {"Encryption", kLtrGroupEncryption, kLtrGroupRecordSize, LtrEncryptionModeOptions, 3},
};

const PopupKindRow* KindRow(int kind)
{
    return kind >= 0 && kind < static_cast<int>(std::size(kPopupKinds)) ? &kPopupKinds[kind] : nullptr;
}

// The rows a kind lists: the scan group offers the current group and only the groups that exist.
std::vector<ST_DISPDATA> ListedRows(const PopupKindRow& row, int kind, const Byte* image)
{
    const int count = CountOptionRows(row.options);
    // The 1 stands for the current-group row. With 5 groups in the image, 6 rows are listed,
    // provided the table has that many. The outer minimum keeps the copy below from running past
    // the table's end.
    const int listed = kind == CChSetupPopup::kScanGroup
                           ? std::min(count, 1 + std::min(ScanGroupCountOf(image), kScanGroupSelectGroups))
                           : count;
    std::vector<ST_DISPDATA> rows(row.options, row.options + listed);
    rows.push_back({kOptionTableEnd, "", ""});
    return rows;
}

} // namespace

CChSetupPopup::CChSetupPopup(RadioImage& image, int record, int kind, QWidget* parent)
    : CPopupDlg("", nullptr, -1, parent), image_(image), record_(record), kind_(kind)
{
}

const char* CChSetupPopup::Caption(int kind)
{
    const PopupKindRow* row = KindRow(kind);
    return row != nullptr ? row->caption : "";
}

std::vector<std::string> CChSetupPopup::ChoiceTexts(int kind)
{
    std::vector<std::string> texts;
    if (const PopupKindRow* row = KindRow(kind))
        for (const ST_DISPDATA* option = row->options; option->value != kOptionTableEnd; ++option)
            texts.push_back(option->text);
    // The scan group picker lists the current group, then the groups up to the radio's count (ListedRows).
    if (kind == kScanGroup && texts.size() > 2) {
        const std::string groups = texts[1] + " to " + texts.back() + ", those up to Max Group (Hardware)";
        texts = {texts[0], groups};
    }
    return texts;
}

void CChSetupPopup::OnInitDialog()
{
    // Starts from a list holding just the end row and no selection, which is what an unknown kind
    // keeps.
    rows_.assign(1, {kOptionTableEnd, "", ""});
    initialIndex = -1;
    if (const PopupKindRow* row = KindRow(kind_)) {
        caption = row->caption;
        languageGroup = row->group;
        helpGroup = row->group;
        SaveOriginalTexts(row->options);
        LocalizeTable(row->options, MakeTextId(row->group, kPopupDialogId, kIdcPopupList));
        // Copied after the table is localized, so that the copy carries the localized texts.
        rows_ = ListedRows(*row, kind_, image_.data());
        const int stored = GetFlashItem(record_, row->field, image_.data(), row->stride);
        initialIndex = std::max(0, FindOptionIndex(rows_.data(), stored));
    }
    // The base reads the list through this pointer into rows_, so rows_ must not be resized or
    // replaced while the popup is open. Caption, options and initial index have to be set before
    // the base call.
    options = rows_.data();
    CPopupDlg::OnInitDialog();
}

// A kind without a list, or no choice, changes nothing.
void CChSetupPopup::OnOK()
{
    const PopupKindRow* row = KindRow(kind_);
    if (row == nullptr || !IsSelectionValid()) {
        EndDialog(kIdCancel);
        return;
    }
    const int position = Controls().GetDlgItemCurSel(kIdcPopupList);
    // The list position indexes rows_ directly, so the rows must stay in the order shown.
    SetFlashItem(row->field, image_.data(), row->stride, record_,
                 rows_[static_cast<std::size_t>(position)].value);
    EndDialog(kIdOk);
}
