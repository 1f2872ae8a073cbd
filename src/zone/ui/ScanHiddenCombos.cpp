/*
 * Works out the group and channel of a grid row by feeding its texts through two hidden combos and
 * reading the result back as texts, enabled states and row lists. A row has to be replayed in
 * order: the revert text sets the mode of the group combo, the group text picks the channel list,
 * and the channel text selects within that list.
 */
#include "zone/ui/ScanHiddenCombos.h"

#include <QWidget>

namespace {

// Selects the item with the text; an unknown text leaves the selection as it is.
void SelectText(ComboControl& combo, const std::string& text)
{
    for (int position = 0; position < combo.GetCount(); ++position) {
        if (combo.GetLBText(position) == text) {
            combo.SetCurSel(position);
            return;
        }
    }
}

// The combo's items as rows of the table that filled it.
std::vector<ST_DISPDATA> ListedRows(const ComboControl& combo, const ST_DISPDATA* table)
{
    std::vector<ST_DISPDATA> rows;
    // Without a table the loop does not run, and the result is just the end row.
    for (int position = 0; table != nullptr && position < combo.GetCount(); ++position) {
        const std::string text = combo.GetLBText(position);
        rows.push_back({FindOptionValue(table, text), text, {}});
    }
    rows.push_back({kOptionTableEnd, {}, {}});
    return rows;
}

} // namespace

// The group combo is built around the channel combo, so channel_ must stay declared before group_:
// members are initialised in declaration order.
ScanHiddenCombos::ScanHiddenCombos(QWidget* parent, Byte* image, const ST_DISPDATA* revertRows,
                                   const ST_DISPDATA* groupNames)
    : revertRows_(revertRows), channel_(new ChListCombo(parent)),
      group_(new ZoneListComboEX(channel_, parent))
{
    channel_->hide();
    group_->hide();
    group_->Attach(groupNames, image);
}

ScanHiddenCombos::~ScanHiddenCombos() = default;

void ScanHiddenCombos::ClearSelections()
{
    // currentRevert_ is left alone, so a later refusal can still return to the last accepted
    // choice.
    selectedRevert_ = -1;
    group_->SetCurSel(-1);
    channel_->SetCurSel(-1);
}

bool ScanHiddenCombos::ApplyRevert(int value, bool keep)
{
    switch (ZoneModeForRevert(value)) {
    case kZoneModePri1:
        return group_->SetPri1Mode(keep);
    case kZoneModePri2:
        return group_->SetPri2Mode(keep);
    case kZoneModeSelect:
        return group_->SetSelectMode(keep);
    default:
        return group_->SetDisabledMode(keep);
    }
}

void ScanHiddenCombos::SelectRevert(const std::string& text, bool warn)
{
    const int value = text.empty() ? -1 : FindOptionValue(revertRows_, text);
    group_->warningsEnabled = warn;
    // The previous choice is retried only when the revert table lists it. The result of the
    // fallback is not tested, so the fallback is recorded either way.
    if (ApplyRevert(value, false)) {
        selectedRevert_ = value;
        currentRevert_ = value;
    } else if (FindOptionIndex(revertRows_, currentRevert_) >= 0 && ApplyRevert(currentRevert_, true)) {
        selectedRevert_ = currentRevert_;
    } else {
        ApplyRevert(kScanRevertFallback, false);
        selectedRevert_ = currentRevert_ = kScanRevertFallback;
    }
    group_->warningsEnabled = false;
}

void ScanHiddenCombos::SelectGroup(const std::string& text)
{
    SelectText(*group_, text);
    // The handler is called here to let the channel combo follow the group; it runs even when the
    // text was not found.
    group_->OnSelectionChanged();
}

void ScanHiddenCombos::SelectChannel(const std::string& text)
{
    SelectText(*channel_, text);
}

std::string ScanHiddenCombos::RevertText() const
{
    return GetOptionTextOrEmpty(revertRows_, selectedRevert_);
}

std::string ScanHiddenCombos::GroupText() const
{
    return GetComboSelText(group_);
}

std::string ScanHiddenCombos::ChannelText() const
{
    return GetComboSelText(channel_);
}

bool ScanHiddenCombos::GroupEnabled() const
{
    return group_->isEnabled();
}

bool ScanHiddenCombos::ChannelEnabled() const
{
    return channel_->isEnabled();
}

std::vector<ST_DISPDATA> ScanHiddenCombos::GroupRows() const
{
    return ListedRows(*group_, group_->items.data());
}

std::vector<ST_DISPDATA> ScanHiddenCombos::ChannelRows() const
{
    // The group value indexes zoneRows, so its range is checked first; a value outside 0-31 gives
    // a list of only the end row.
    const int zone = group_->GetSelectedValue();
    if (zone < 0 || zone >= kGroupCount)
        return ListedRows(*channel_, nullptr);
    return ListedRows(*channel_, channel_->zoneRows[static_cast<std::size_t>(zone)].data());
}
