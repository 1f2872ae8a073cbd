/*
 * Edits four direct channels, each through a pair of combos where the group combo drives the
 * channel combo. The factory builds the pairs around one shared table of used slots, and the
 * constructor then collects typed pointers to them. On loading, AttachSpecialControls gives the
 * group combos their names before RunDependentHandlers selects the stored values. SaveToImage
 * writes the pairs back, since these combos are handled apart from the base class's own saving.
 */
#include "settings/operation/ui/DirectCHDlg.h"

#include "platform/ui/ControlPane.h"
#include "settings/operation/DirectChSettings.h"
#include "share/HtmlText.h"
#include "share/ui/PageSupport.h"
#include "zone/ui/ZoneListCombo.h"

namespace {

constexpr int kDirectCHDlgButtonLine = 5;

// Within direct channel n the ids are 2000 + n for the label, 2100 + n for the group and 2104 + n
// for the channel, so the third has 2003, 2103 and 2107. The combo ids have to match those in
// DirectChRows(), through which the factory and the constructor find them.
const ControlRow kDirectCHDlgControls[] = {
    {kIdcDirectChGroupHeading, ControlKind::Label, "Conv Grp/LTR Sys", 0, 1, kNoGroup},
    {kIdcDirectChChannelHeading, ControlKind::Label, "Conv CH/LTR Grp", 0, 2, kNoGroup},
    {2001, ControlKind::Label, "Direct CH &1", 1, 0, kNoGroup},
    {2101, ControlKind::DynamicCombo, "", 1, 1, kNoGroup},
    {2105, ControlKind::DynamicCombo, "", 1, 2, kNoGroup},
    {2002, ControlKind::Label, "Direct CH &2", 2, 0, kNoGroup},
    {2102, ControlKind::DynamicCombo, "", 2, 1, kNoGroup},
    {2106, ControlKind::DynamicCombo, "", 2, 2, kNoGroup},
    {2003, ControlKind::Label, "Direct CH &3", 3, 0, kNoGroup},
    {2103, ControlKind::DynamicCombo, "", 3, 1, kNoGroup},
    {2107, ControlKind::DynamicCombo, "", 3, 2, kNoGroup},
    {2004, ControlKind::Label, "Direct CH &4", 4, 0, kNoGroup},
    {2104, ControlKind::DynamicCombo, "", 4, 1, kNoGroup},
    {2108, ControlKind::DynamicCombo, "", 4, 2, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", kDirectCHDlgButtonLine, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", kDirectCHDlgButtonLine, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", kDirectCHDlgButtonLine, 2, kNoGroup},
};

const SettingsPageForm kDirectCHDlgForm{
    .tables = {.name = "DirectCH",
               .formId = kDirectChFormId,
               .controls = kDirectCHDlgControls,
               .bindings = DirectChBindings(),
               .restrictions = DirectChRestrictionTable,
               .choiceVariants = &DirectChChoiceVariants},
    .placementSection = kDirectChSection,
    .caption = "Direct CH",
};

// Each row's channel combo is made first and its group combo on it; all rows share the chosen slots.
ControlWidgetFactory MakeFactory(const std::shared_ptr<DirectChUsedChannels>& used)
{
    // The array starts out with null pointers, and null means "not made yet". It is shared because
    // the lambdas that use it outlive this function.
    auto channels = std::make_shared<std::array<ChListCombo_DirectCHSpecial*, kDirectChRowCount>>();
    auto channelOf = [used, channels](int row) {
        auto& combo = (*channels)[static_cast<std::size_t>(row)];
        // The control table names the group before the channel, so the request for 2101 already
        // creates the channel combo, and the later request for 2105 gets the same object.
        return combo != nullptr ? combo : (combo = new ChListCombo_DirectCHSpecial(*used));
    };
    return [channelOf](const ControlRow& control) -> QWidget* {
        for (int row = 0; row < kDirectChRowCount; ++row) {
            const DirectChRow& ids = DirectChRows()[static_cast<std::size_t>(row)];
            if (control.id == ids.channelId)
                return channelOf(row);
            if (control.id == ids.groupId)
                return new ZoneListCombo_DirectCHSpecial(channelOf(row));
        }
        // Labels and buttons are not among the rows, so no special widget is made for them.
        return nullptr;
    };
}

} // namespace

// Delegates so that the shared table exists before the base class is constructed, as the combos
// are given it when they are created.
CDirectCHDlg::CDirectCHDlg(Byte* image, QWidget* parent)
    : CDirectCHDlg(image, std::make_shared<DirectChUsedChannels>(), parent)
{
}

// The base class is initialized before used_, so the factory takes its copy of the pointer before
// std::move empties the parameter.
CDirectCHDlg::CDirectCHDlg(Byte* image, std::shared_ptr<DirectChUsedChannels> used, QWidget* parent)
    : SettingsPageDlg(kDirectCHDlgForm, image, MakeFactory(used), parent), used_(std::move(used))
{
    for (int row = 0; row < kDirectChRowCount; ++row) {
        const DirectChRow& ids = DirectChRows()[static_cast<std::size_t>(row)];
        // These casts are unchecked: they rely on the factory having made exactly these types for
        // the ids of the row.
        groups_[static_cast<std::size_t>(row)] =
            static_cast<ZoneListCombo_DirectCHSpecial*>(Controls().GetWidget(ids.groupId));
        channels_[static_cast<std::size_t>(row)] =
            static_cast<ChListCombo_DirectCHSpecial*>(Controls().GetWidget(ids.channelId));
    }
}

// The channel combos, destroyed with the controls after the shared table, never touch it on the way out.
CDirectCHDlg::~CDirectCHDlg() = default;

void CDirectCHDlg::AttachSpecialControls()
{
    const ST_DISPDATA* names = DirectChGroupNames(Image());
    for (ZoneListCombo_DirectCHSpecial* group : groups_) {
        // Loading selects groups from code, and a stored value that does not fit should not raise
        // a message.
        group->warningsEnabled = false;
        group->Attach(names, Image());
    }
}

// Each row shows its stored group and slot among the rows its pair offers; a group without a row leaves
// both combos of the row blank, so OK keeps its bytes.
void CDirectCHDlg::RunDependentHandlers()
{
    // The first pass settles the groups, and with them what each channel combo lists; the slots
    // are selected only afterwards, when the lists are in place.
    for (int row = 0; row < kDirectChRowCount; ++row) {
        const DirectChRow& ids = DirectChRows()[static_cast<std::size_t>(row)];
        ZoneListCombo_DirectCHSpecial* group = groups_[static_cast<std::size_t>(row)];
        if (group->SelectValue(ids.getGroup(Image())))
            group->OnSelectionChanged();
        else
            channels_[static_cast<std::size_t>(row)]->SelectGroup(-1, false);
    }
    for (int row = 0; row < kDirectChRowCount; ++row)
        channels_[static_cast<std::size_t>(row)]->SelectValue(
            DirectChRows()[static_cast<std::size_t>(row)].getChannel(Image()));
}

// A blank or restricted combo leaves its byte as stored.
void CDirectCHDlg::SaveToImage()
{
    // The base class saves first; the group and channel pairs follow here.
    SettingsPageDlg::SaveToImage();
    for (int row = 0; row < kDirectChRowCount; ++row) {
        const DirectChRow& ids = DirectChRows()[static_cast<std::size_t>(row)];
        const int group = groups_[static_cast<std::size_t>(row)]->GetSelectedValue();
        const int slot = channels_[static_cast<std::size_t>(row)]->GetSelectedValue();
        // Group and slot are judged separately: with group 2 selected and a blank slot, the group
        // is written and the stored channel stays.
        if (group != -1 && !Frame().IsRestricted(ids.groupId))
            ids.setGroup(Image(), group);
        if (slot != -1 && !Frame().IsRestricted(ids.channelId))
            ids.setChannel(Image(), slot);
    }
}

std::string CDirectCHDlg::RenderCaptionHeader(const Byte* image, int columns)
{
    // Adds a heading row below the base caption. Its first cell holds only a non-breaking space,
    // as it stands over the label column.
    std::string out = SettingsPageDlg::RenderCaptionHeader(image, columns);
    BorderlessHtmlTag row(out, "tr");
    {
        HtmlTag cell(out, "th");
        out += "&nbsp;";
    }
    // The headings are read from the dialog's own labels, so the printout shows the same text as
    // the screen, escaped for HTML.
    for (int heading : {kIdcDirectChGroupHeading, kIdcDirectChChannelHeading}) {
        HtmlTag cell(out, "th");
        out += TextToHtml(Controls().GetDlgItemText(heading));
    }
    return out;
}

const PageTables& DirectChTables()
{
    // Hands out the tables of the same static form the dialog is built from, so both work from one
    // definition.
    return kDirectCHDlgForm.tables;
}

std::unique_ptr<TableDialog> CreateDirectCHDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CDirectCHDlg>(image, parent);
}
