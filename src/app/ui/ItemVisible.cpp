/*
 * Shows the channel list's Main Items as check boxes and reports which choices changed.
 * MainItemEntriesOfMenu turns the menu's actions into entries, and RunItemVisibleDialog keeps a
 * copy of them and runs CItemVisible over the originals. The dialog edits those entries in place,
 * and just on OK, so comparing them with the copy afterwards yields the items to toggle. The
 * controls are a fixed table with the most boxes the dialog can offer; the surplus ones are hidden
 * when it opens.
 */
#include "app/ui/ItemVisible.h"

#include "channel/MainItems.h"
#include "frame/ui/PageTables.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/LanguageFile.h"
#include "share/ui/LanguageStartup.h"
#include "share/ui/PageSupport.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <array>
#include <utility>

// The row with id -1 closes the table and must stay last. LocalizeControls changes the texts in
// place, so the table cannot be const.
ST_DISPDATA ConvMainItemLabels[] = {
    {32787, "CH Information", ""}, {32791, "TX Power", ""},   {32792, "Scan List", ""},
    {32793, "Auto Scan", ""},      {32799, "Encryption", ""}, {-1, "", ""},
};
// The LTR lists name their items by the menu texts alone.
ST_DISPDATA LtrRfMainItemLabels[] = {{-1, "", ""}};
ST_DISPDATA LtrGroupMainItemLabels[] = {{-1, "", ""}};

namespace {

constexpr int kLabelsTextControl = 3901;
constexpr int kItemsPerColumn = 15;
constexpr int kItemVisibleButtonLine = kItemsPerColumn;
// The "&Visible" item and the separator under it open the "Main Items" submenu.
constexpr int kMenuHeadItems = 2;

constexpr ControlRow CheckBoxRow(int index)
{
    return {CItemVisible::kFirstCheckBox + index,
            ControlKind::CheckBox,
            "",
            index % kItemsPerColumn,
            index / kItemsPerColumn,
            kNoGroup};
}

template <std::size_t... I> constexpr auto MakeControls(std::index_sequence<I...>)
{
    // The two buttons must follow all the check boxes, because kLocalizedControls is cut out by
    // skipping the first kMaxItems rows.
    return std::array<ControlRow, sizeof...(I) + 2>{
        CheckBoxRow(static_cast<int>(I))...,
        ControlRow{kIdOk, ControlKind::PushButton, "OK", kItemVisibleButtonLine, 0, kNoGroup},
        ControlRow{kIdCancel, ControlKind::PushButton, "Cancel", kItemVisibleButtonLine, 1, kNoGroup},
    };
}

constexpr auto kItemVisibleControls = MakeControls(std::make_index_sequence<CItemVisible::kMaxItems>());
// The rows localised by their own ids: everything but the check boxes, whose texts name the items.
constexpr std::span<const ControlRow> kLocalizedControls =
    std::span(kItemVisibleControls).subspan(CItemVisible::kMaxItems);

ST_DISPDATA* LabelsOfKind(int listPaneKind)
{
    switch (listPaneKind) {
    case 2:
        return LtrRfMainItemLabels;
    case 3:
        return LtrGroupMainItemLabels;
    default:
        return ConvMainItemLabels;
    }
}

const MainItemEntry* FindMainItem(const MainItemEntry* table, int commandId)
{
    // Stops at the row with id -1. A null table is allowed and finds nothing, so the menu's check
    // marks then decide.
    for (const MainItemEntry* row = table; row != nullptr && row->commandId != -1; ++row)
        if (row->commandId == commandId)
            return row;
    return nullptr;
}

} // namespace

const PageTables& ItemVisibleTables()
{
    static const PageTables tables{
        .name = "ItemVisible", .formId = CItemVisible::kDialogId, .controls = kItemVisibleControls};
    return tables;
}

// The dialog holds a view of the entries, not a copy, so the caller must keep them alive and must
// not resize them while it is open.
CItemVisible::CItemVisible(std::span<ItemVisibleEntry> entries, int listPaneKind, QWidget* parent)
    : TableDialog(kDialogId, kItemVisibleControls, EnterKey::NeverCloses, parent), entries_(entries),
      listPaneKind_(listPaneKind)
{
    setWindowTitle(QStringLiteral("Visible"));
}

int CItemVisible::ShownCount() const
{
    // Entries beyond the 30 boxes are not offered and keep their values.
    return std::min(static_cast<int>(entries_.size()), kMaxItems);
}

void CItemVisible::LocalizeControls()
{
    LocalizeDialog(*this, kLocalizedControls, kDialogId, 0);
    // Must precede LocalizeTable, which overwrites the texts being saved. The LTR tables are left
    // out as they have no labels.
    SaveOriginalTexts(ConvMainItemLabels);
    LocalizeTable(ConvMainItemLabels, MakeTextId(0, kDialogId, kLabelsTextControl));
}

void CItemVisible::OnInitDialog()
{
    // Comes first because the labels read below are the ones localised here.
    LocalizeControls();
    const ST_DISPDATA* labels = LabelsOfKind(listPaneKind_);
    for (int i = 0; i < kMaxItems; ++i) {
        const int box = kFirstCheckBox + i;
        const bool shown = i < ShownCount();
        Controls().ShowDlgItem(box, shown);
        if (!shown)
            continue;
        const ItemVisibleEntry& entry = entries_[i];
        const std::string label = GetOptionTextOrEmpty(labels, entry.commandId);
        // A command without a label falls back to its menu text; with the LTR tables that is the
        // case for each item.
        Controls().SetDlgItemText(box, label.empty() ? entry.text : label);
        Controls().EnableDlgItem(box, entry.enabled);
        Controls().CheckDlgButton(box, entry.visible ? kBstChecked : kBstUnchecked);
    }
    // Done last, when it is settled which boxes show and how long their texts are.
    adjustSize();
}

void CItemVisible::OnOK()
{
    // The entries are written just here, so a cancelled dialog leaves them untouched. Disabled
    // boxes are read back too, with the state they were given.
    for (int i = 0; i < ShownCount(); ++i)
        entries_[i].visible = Controls().IsDlgButtonChecked(kFirstCheckBox + i) == kBstChecked;
    EndDialog(kIdOk);
}

std::vector<ItemVisibleEntry> MainItemEntriesOfMenu(const QMenu& mainItems, const MainItemEntry* table)
{
    std::vector<ItemVisibleEntry> entries;
    const QList<QAction*> actions = mainItems.actions();
    // Starting at index 2 passes over the head of the menu; a menu with no more than that gives an
    // empty list.
    for (int i = kMenuHeadItems; i < actions.size(); ++i) {
        const QAction* action = actions[i];
        if (action->isSeparator() || action->menu() != nullptr)
            continue;
        // Data that holds no number gives 0, which is kept as the command id.
        const int command = action->data().toInt();
        const MainItemEntry* row = FindMainItem(table, command);
        // The table's flag takes precedence over the action's check mark, which counts just for
        // commands without a row.
        entries.push_back({action->text().toStdString(),
                           row != nullptr ? row->visible != 0 : action->isChecked(), action->isEnabled(),
                           command});
    }
    return entries;
}

int RunItemVisibleDialog(std::vector<ItemVisibleEntry> entries, int listPaneKind,
                         const std::function<void(int commandId)>& toggle, QWidget* parent)
{
    // Taken before the dialog runs, since it changes entries in place. Neither order nor size
    // changes, so equal indexes mean the same item.
    const std::vector<ItemVisibleEntry> before = entries;
    CItemVisible dialog(entries, listPaneKind, parent);
    const int result = dialog.DoModal();
    // A cancelled dialog wrote nothing back, so nothing differs then.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].visible != before[i].visible)
            toggle(entries[i].commandId);
    return result;
}
