/*
 * Builds the two-page accessory connector dialog: one page gives functions to ports and sets the
 * output level and data channel, the other maps sixteen switch positions to a group and channel.
 * Control tables and widget factories describe the pages, whose constructors then fetch the
 * special combos back by id. Attaching fills the lists, loading selects the stored values and
 * reports those that cannot be shown, and saving writes the choices to the image. The port page
 * keeps its functions in inputs_ and outputs_, which are what gets saved, while the combos only
 * display them. The switch page's channel combos share one table of used channels.
 */
#include "settings/hardware/ui/MobileDSubDlg.h"

#include "image/FlashPage1Items.h"
#include "image/RuleGate.h"
#include "share/HtmlText.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"
#include "share/ui/SettingsDialogKeys.h"
#include "zone/ZonePairWords.h"

#include <map>

namespace {

// Serves as the control part of the text id under which BuildRunTimeTables translates the "Not
// Used" entry.
constexpr int kNotUsedTextControl = 3901;

// --- The tab dialog --------------------------------------------------------------------------------------

const PageTables kMobileDSubTables{
    .name = "MobileDSub",
    .formId = kMobileDSubFormId,
    .controls = TabDialogControls(),
};

// --- Port page -------------------------------------------------------------------------------------------

constexpr int kInputColumn = kFieldColumn;
constexpr int kOutputColumn = kUnitColumn;

// Lays out one port as label, input combo and output combo. Ports 5 and 6 are written out by hand
// below because one of their combos has to be wrapped in Hidden.
#define RD_PORT_LINE(line, label, text, input, output)                                                       \
    {label, ControlKind::Label, text, line, kLabelColumn, kNoGroup},                                         \
        {input, ControlKind::Combo, "", line, kInputColumn, kNoGroup},                                       \
    {                                                                                                        \
        output, ControlKind::Combo, "", line, kOutputColumn, kNoGroup                                        \
    }

const ControlRow kPortControls[] = {
    {kIdcAccInputHeading, ControlKind::Label, "Input", 0, kInputColumn, kNoGroup},
    {kIdcAccOutputHeading, ControlKind::Label, "Output", 0, kOutputColumn, kNoGroup},
    RD_PORT_LINE(1, kIdcAccPort1Label, "ACC I/O Port &1", kIdcAccPort1Input, kIdcAccPort1Output),
    RD_PORT_LINE(2, kIdcAccPort2Label, "ACC I/O Port &2", kIdcAccPort2Input, kIdcAccPort2Output),
    RD_PORT_LINE(3, kIdcAccPort3Label, "ACC I/O Port &3", kIdcAccPort3Input, kIdcAccPort3Output),
    RD_PORT_LINE(4, kIdcAccPort4Label, "ACC I/O Port &4", kIdcAccPort4Input, kIdcAccPort4Output),
    // Port 5 has no input, port 6 no output, and the level one combo: the form carries the others hidden.
    {kIdcAccPort5Label, ControlKind::Label, "ACC Output Port &5", 5, kLabelColumn, kNoGroup},
    Hidden({kIdcAccPort5Input, ControlKind::Combo, "", 5, kInputColumn, kNoGroup}),
    {kIdcAccPort5Output, ControlKind::Combo, "", 5, kOutputColumn, kNoGroup},
    {kIdcAccPort6Label, ControlKind::Label, "ACC Input Port &6", 6, kLabelColumn, kNoGroup},
    {kIdcAccPort6Input, ControlKind::Combo, "", 6, kInputColumn, kNoGroup},
    Hidden({kIdcAccPort6Output, ControlKind::Combo, "", 6, kOutputColumn, kNoGroup}),
    {kIdcAfOutputLevelLabel, ControlKind::Label, "AF &Output Level", 7, kLabelColumn, kNoGroup},
    Hidden({kIdcAfOutputLevelSpare, ControlKind::Combo, "", 7, kInputColumn, kNoGroup}),
    {kIdcAfOutputLevel, ControlKind::Combo, "", 7, kOutputColumn, kNoGroup},
    {kIdcDataConvGroupLabel, ControlKind::Label, "Data Conv &Grp/Sys", 8, kLabelColumn, kNoGroup},
    {kIdcDataConvGroup, ControlKind::DynamicCombo, "", 8, kInputColumn, kNoGroup},
    {kIdcDataChannelLabel, ControlKind::Label, "Data &CH/Tranking Grp", 9, kLabelColumn, kNoGroup},
    {kIdcDataChannel, ControlKind::DynamicCombo, "", 9, kInputColumn, kNoGroup},
};
#undef RD_PORT_LINE

// The page has no placement section of its own; the tab dialog that holds it passes one to its
// base class.
const SettingsPageForm kPortForm{
    .tables = {.name = "MobileDSubPort",
               .formId = kMobileDSubPortFormId,
               .controls = kPortControls,
               .restrictions = MobileDSubPortRestrictionTable},
    .placementSection = nullptr,
};

// The data group combo drives its channel combo, so the channel combo is made first.
ControlWidgetFactory MakePortWidgetFactory()
{
    // The captured pointer is null until the group row is handled, so the group row must stay
    // ahead of the channel row in kPortControls; the other way round the channel row would get no
    // widget. The pointer belongs to this one factory object, so each page needs a fresh factory.
    return [channel = static_cast<ChListCombo*>(nullptr)](const ControlRow& row) mutable -> QWidget* {
        if (row.id == kIdcDataConvGroup) {
            channel = new ChListCombo;
            return new ZoneListCombo(channel);
        }
        // Null means that this factory has no special widget for the row, as for the port combos
        // and labels.
        return row.id == kIdcDataChannel ? channel : nullptr;
    };
}

ComboControl* ComboOf(ControlPane& controls, int controlId)
{
    return controls.GetComboBox(controlId);
}

// --- Switch table page -----------------------------------------------------------------------------------

constexpr const char* kSwitchLabels[kAccSwitchRowCount] = {
    "&0", "&1", "&2",     "&3",     "&4",     "&5",     "&6",     "&7",
    "&8", "&9", "10(&A)", "11(&B)", "12(&C)", "13(&D)", "14(&E)", "15(&F)",
};

std::vector<ControlRow> MakeSwitchControls()
{
    std::vector<ControlRow> rows = {
        {kIdcAccSwitchRowHeading, ControlKind::Label, "ACC CH", 0, kLabelColumn, kNoGroup},
        {kIdcAccSwitchGroupHeading, ControlKind::Label, "Group No. :(TAG)", 0, kFieldColumn, kNoGroup},
        {kIdcAccSwitchChannelHeading, ControlKind::Label, "CH No. :(TAG)", 0, kUnitColumn, kNoGroup},
    };
    for (int entry = 0; entry < kAccSwitchRowCount; ++entry) {
        const int line = entry + 1;
        rows.push_back({kIdcAccSwitchLabel0 + entry, ControlKind::Label, kSwitchLabels[entry], line,
                        kLabelColumn, kNoGroup});
        // The group combo is added before the channel combo of the same row because the widget
        // factory creates both when it meets the group.
        rows.push_back(
            {kIdcAccSwitchGroup0 + entry, ControlKind::DynamicCombo, "", line, kFieldColumn, kNoGroup});
        rows.push_back(
            {kIdcAccSwitchChannel0 + entry, ControlKind::DynamicCombo, "", line, kUnitColumn, kNoGroup});
    }
    return rows;
}

// kSwitchForm refers to this vector, so it has to be defined before the form: objects at file
// scope are initialized in the order they are written.
const std::vector<ControlRow> kSwitchControls = MakeSwitchControls();

// The switch table's lists follow the document's groups: a row's group list offers the groups that hold a
// channel, its CH list the chosen group's slots that hold one, each after "Not Used".
std::vector<ChoiceVariant> AccSwitchChoiceVariants()
{
    // The range stops one short of the array's end because the last element closes the table for
    // code that is given only its pointer, and is not a group name.
    const ZonePairGroupNames names[] = {{{AccSwitchGroupNames.begin(), AccSwitchGroupNames.end() - 1}, ""}};
    std::vector<ChoiceVariant> variants;
    for (int entry = 0; entry < kAccSwitchRowCount; ++entry)
        AddLeadRowPairVariants(variants, kIdcAccSwitchGroup0 + entry, kIdcAccSwitchChannel0 + entry,
                               AccSwitchNotUsedOptions[0], names);
    return variants;
}

const SettingsPageForm kSwitchForm{
    .tables = {.name = "MobileDSubSwitch",
               .formId = kMobileDSubSwitchFormId,
               .controls = kSwitchControls,
               .restrictions = MobileDSubSwitchRestrictionTable,
               .choiceVariants = &AccSwitchChoiceVariants},
    .placementSection = nullptr,
};

// Each row's group combo drives its channel combo, so the channel combo is made first; all rows share the
// page's table of chosen channels.
ControlWidgetFactory MakeSwitchWidgetFactory(DirectChUsedChannels& used)
{
    // The table is captured by reference, so it must still exist whenever the factory runs. The
    // map remembers the channel combos made for the groups until their own rows come up.
    return [&used, channels = std::map<int, ChListCombo_MobileDsub2Special*>()](
               const ControlRow& row) mutable -> QWidget* {
        // Both differences can be negative, and a negative one would pass the upper bound test:
        // the id just below the first group gives -1, which is less than the row count. That is
        // why each test also compares the id with its base.
        const int group = row.id - kIdcAccSwitchGroup0;
        const int entry = row.id - kIdcAccSwitchChannel0;
        if (row.id >= kIdcAccSwitchGroup0 && group < kAccSwitchRowCount) {
            auto* channel = new ChListCombo_MobileDsub2Special(used);
            channels[group] = channel;
            return new ZoneListCombo_MobileDsub2Special(channel);
        }
        // Looking up a row whose group has not been handled yet would insert and return a null
        // pointer, so the order of the rows in the table matters here too.
        if (row.id >= kIdcAccSwitchChannel0 && entry < kAccSwitchRowCount)
            return channels[entry];
        return nullptr;
    };
}

// The caption line of a page's printout: the bracketed page title, then a heading row of the three texts.
std::string RenderHeadedCaption(const std::string& caption, int columns, const std::string (&headings)[3],
                                bool firstBlank)
{
    // The column count sets only the span of the title, for example colspan="3" for 3 columns; the
    // heading row below has three cells whatever the count.
    const std::string span = std::to_string(columns);
    std::string out = "<colgroup span=\"" + span + "\"></colgroup>\n";
    {
        HtmlTag row(out, "tr");
        HtmlTag cell(out, "th", "colspan=\"" + span + "\"");
        out += "[" + TextToHtml(caption) + "]";
    }
    HtmlTag row(out, "tr");
    for (int index = 0; index < 3; ++index) {
        // With firstBlank set, the first heading text is ignored and a borderless cell with a
        // non-breaking space keeps the other two headings over their columns.
        if (index == 0 && firstBlank) {
            HtmlTag cell(out, "th", "class = \"borderless\"");
            out += "&nbsp;";
        } else {
            HtmlTag cell(out, "th");
            out += TextToHtml(headings[index]);
        }
    }
    return out;
}

} // namespace

// --- CMobileDSubPage1Dlg ---------------------------------------------------------------------------------

CMobileDSubPage1Dlg::CMobileDSubPage1Dlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kPortForm, image, MakePortWidgetFactory(), parent),
      dataGroup_(static_cast<ZoneListCombo*>(Controls().GetWidget(kIdcDataConvGroup))),
      dataChannel_(static_cast<ChListCombo*>(Controls().GetWidget(kIdcDataChannel)))
{
}

// Inputs and outputs are held in separate arrays, both indexed by the port's index field. That is
// not the row's position in kAccPortRows, which is what indexes portLists_.
const AccPortAssignments& CMobileDSubPage1Dlg::Assignments(PortDirection direction) const
{
    return direction == PortDirection::Input ? inputs_ : outputs_;
}

AccPortAssignments& CMobileDSubPage1Dlg::AssignmentsOf(PortDirection direction)
{
    return direction == PortDirection::Input ? inputs_ : outputs_;
}

// Rebuilds one port's list from the function table and the current assignments of the same
// direction. A change at another port of that direction can make the list out of date, which is
// why it is built again when the combo gets the focus.
void CMobileDSubPage1Dlg::FillPortCombo(const AccPortRow& port)
{
    const ST_DISPDATA* table =
        port.direction == PortDirection::Input ? AccInputFunctionTable : AccOutputFunctionTable;
    // The position comes from pointer arithmetic, so port must be a reference into kAccPortRows
    // itself: the third row gives 2, while a copy of that row would give a meaningless index.
    std::vector<ST_DISPDATA>& list = portLists_[static_cast<std::size_t>(&port - kAccPortRows.data())];
    list = BuildAccPortFunctionList(table, AssignmentsOf(port.direction), port.index);
    // The list is the page's own copy: each row is translated, the English table stays the key.
    for (ST_DISPDATA& row : list)
        if (row.value != kOptionTableEnd)
            row.text = LocalizeText(row.text, MakeTextId(0, kMobileDSubPortFormId, port.controlId));
    ComboControl* combo = ComboOf(Controls(), port.controlId);
    // Emptying the combo first keeps a second call from doubling its entries. It also drops the
    // selection, so a caller that wants the current function shown has to call ShowPortFunction
    // afterwards.
    combo->ResetContent();
    FillComboFromOptions(combo, list.data(), 0);
}

// Selects the assigned function by looking for its value in the port's own list. When the value is
// not there it returns false and leaves the combo alone, so the caller decides how to show that.
bool CMobileDSubPage1Dlg::ShowPortFunction(const AccPortRow& port)
{
    const std::vector<ST_DISPDATA>& list = portLists_[static_cast<std::size_t>(&port - kAccPortRows.data())];
    const int function = AssignmentsOf(port.direction)[static_cast<std::size_t>(port.index)];
    // The last element is the end mark and is left out: a list of size 5 is searched at positions
    // 0 to 3. Writing the test as position + 1 also keeps an empty list from wrapping around, as
    // size() - 1 would.
    for (std::size_t position = 0; position + 1 < list.size(); ++position)
        if (list[position].value == function) {
            ComboOf(Controls(), port.controlId)->SetCurSel(static_cast<int>(position));
            return true;
        }
    return false;
}

void CMobileDSubPage1Dlg::AttachSpecialControls()
{
    // With both arrays cleared, no port holds a function while the lists are first built. A
    // function stored for two ports can therefore still be found in both lists when the image is
    // loaded.
    inputs_ = {};
    outputs_ = {};
    for (const AccPortRow& port : kAccPortRows)
        FillPortCombo(port);
    // The option table is shared and gets translated in place, so its original texts are saved
    // before they are overwritten. The combo is filled only afterwards and so shows the translated
    // rows.
    SaveOriginalTexts(AfOutputLevelTable);
    LocalizeTable(AfOutputLevelTable, MakeTextId(0, kMobileDSubPortFormId, kIdcAfOutputLevel));
    ComboControl* level = ComboOf(Controls(), kIdcAfOutputLevel);
    level->ResetContent();
    FillComboFromOptions(level, AfOutputLevelTable, 0);

    SaveOriginalTexts(AccPortGroupNames.data());
    LocalizeTable(AccPortGroupNames.data(), MakeTextId(0, kMobileDSubPortFormId, kIdcDataConvGroup));
    // Attaching comes after the translation so that the group combo works with the translated
    // names.
    dataGroup_->Attach(AccPortGroupNames.data(), Image());
}

void CMobileDSubPage1Dlg::RunDependentHandlers()
{
    LoadFromImage();
}

// Reads the assignments of all ports before any of them is shown. The port lists are not rebuilt
// here, so the last loop searches them as they were last filled.
void CMobileDSubPage1Dlg::LoadFromImage()
{
    for (const AccPortRow& port : kAccPortRows)
        AssignmentsOf(port.direction)[static_cast<std::size_t>(port.index)] =
            LoadAccPortFunction(port, Image());

    // The step is worked out from the aligned level and the stored level together. It must lie
    // between 0 and the row count minus 1; a result of -1, or one equal to the row count, marks
    // the combo invalid and selects nothing.
    const int step = AfLevelToIndex(GetAlignedAfOutputLevel(Image()), GetStoredAfOutputLevel(Image()));
    if (step < 0 || step >= CountOptionRows(AfOutputLevelTable))
        Frame().AddInvalidControl(kIdcAfOutputLevel);
    else
        Controls().SetDlgItemCurSel(kIdcAfOutputLevel, step);

    // The channel combo lists the slots of the group shown, as after a person's choice of the group.
    if (!dataGroup_->SelectValue(GetDataSystem(Image())))
        Frame().AddInvalidControl(kIdcDataConvGroup);
    // Called even when the group could not be selected, and before the channel's SelectValue,
    // because the channel value is looked up in the list this call brings up to date.
    dataGroup_->OnSelectionChanged();
    if (!dataChannel_->SelectValue(GetDataGroup(Image())))
        Frame().AddInvalidControl(kIdcDataChannel);

    for (const AccPortRow& port : kAccPortRows)
        if (!ShowPortFunction(port))
            Frame().AddInvalidControl(port.controlId);
}

void CMobileDSubPage1Dlg::OnPortSetFocus(int controlId)
{
    const AccPortRow* port = FindAccPortRow(controlId);
    // The level and data combos raise focus events as well; they are not in kAccPortRows and need
    // nothing here.
    if (port == nullptr)
        return;
    // Functions taken or given up at other ports since the last fill are taken into account now,
    // just before the person can open the list.
    FillPortCombo(*port);
    // A function another port took meanwhile stays the port's until the person picks an entry; the combo
    // shows blank rather than a "None" that OK would not store.
    if (!ShowPortFunction(*port))
        ComboOf(Controls(), controlId)->SetCurSel(-1);
}

void CMobileDSubPage1Dlg::OnCommand(int controlId, ControlEvent event)
{
    SettingsPageDlg::OnCommand(controlId, event);
    if (event == ControlEvent::SelChange)
        OnPortSelChange(controlId);
    else if (event == ControlEvent::SetFocus)
        OnPortSetFocus(controlId);
}

void CMobileDSubPage1Dlg::OnPortSelChange(int controlId)
{
    const AccPortRow* port = FindAccPortRow(controlId);
    // A control that is not a port yields position -1 and a null list, and the check below then
    // returns without touching any assignment.
    const int position = port != nullptr ? ComboOf(Controls(), controlId)->GetCurSel() : -1;
    const std::vector<ST_DISPDATA>* list =
        port != nullptr ? &portLists_[static_cast<std::size_t>(port - kAccPortRows.data())] : nullptr;
    // Position + 1 is compared with the size so that the end mark can never be taken for a
    // function: in a list of size 5, position 4 is refused.
    if (list == nullptr || position < 0 || position + 1 >= static_cast<int>(list->size()))
        return;
    // An I/O port is an input or an output: a function on one side clears the other.
    if (position != 0 && port->otherDirectionId != 0) {
        // Reached when a real function was picked and the port has a counterpart. A nonzero
        // otherDirectionId must name a row of kAccPortRows, as the result is used without a null
        // check. Picking position 3 as the output of port 2 sets its input combo to position 0 and
        // its entry in inputs_ to 0. Both have to change together, because saving reads the array
        // and not the combo.
        const AccPortRow& other = *FindAccPortRow(port->otherDirectionId);
        ComboOf(Controls(), other.controlId)->SetCurSel(0);
        AssignmentsOf(other.direction)[static_cast<std::size_t>(other.index)] = 0;
    }
    // Stores the function's value and not its position, since the same position can mean another
    // function once the list has been rebuilt.
    AssignmentsOf(port->direction)[static_cast<std::size_t>(port->index)] =
        (*list)[static_cast<std::size_t>(position)].value;
}

void CMobileDSubPage1Dlg::SaveToImage()
{
    // The ports are written from the arrays, so a port combo that is blank because its function is
    // not offered still keeps that function.
    for (const AccPortRow& port : kAccPortRows)
        port.set(Image(), Assignments(port.direction)[static_cast<std::size_t>(port.index)]);
    // A blank level stores the aligned level itself.
    const int step = Controls().GetDlgItemCurSel(kIdcAfOutputLevel);
    SetAfOutputLevel(Image(), AfIndexToLevel(GetAlignedAfOutputLevel(Image()), step));
    // A value of -1 means that nothing is selected; the stored group, and likewise the channel
    // below, then stays as it is.
    if (const int group = dataGroup_->GetSelectedValue(); group != -1)
        SetDataSystem(Image(), group);
    if (const int channel = dataChannel_->GetSelectedValue(); channel != -1)
        SetDataGroup(Image(), channel);
}

std::unique_ptr<CRestraction> CMobileDSubPage1Dlg::CreateRestraction()
{
    return std::make_unique<CRestraction>(&Controls());
}

std::string CMobileDSubPage1Dlg::RenderCaptionHeader(const Byte* /*image*/, int columns)
{
    // The first text stays empty because the blank first cell is requested, which stands over the
    // column of port labels.
    const std::string headings[3] = {
        {}, Controls().GetDlgItemText(kIdcAccInputHeading), Controls().GetDlgItemText(kIdcAccOutputHeading)};
    return RenderHeadedCaption(PrintCaption(), columns, headings, true);
}

// --- CMobileDSubPage2Dlg ---------------------------------------------------------------------------------

CMobileDSubPage2Dlg::CMobileDSubPage2Dlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kSwitchForm, image, MakeSwitchWidgetFactory(usedChannels), parent)
{
    // Runs after the base class has created the widgets. The casts hold because
    // MakeSwitchWidgetFactory makes exactly these two types for these id ranges; a change to the
    // factory has to be matched here.
    for (int entry = 0; entry < kAccSwitchRowCount; ++entry) {
        const auto row = static_cast<std::size_t>(entry);
        groups_[row] =
            static_cast<ZoneListCombo_MobileDsub2Special*>(Controls().GetWidget(kIdcAccSwitchGroup0 + entry));
        channels_[row] =
            static_cast<ChListCombo_MobileDsub2Special*>(Controls().GetWidget(kIdcAccSwitchChannel0 + entry));
    }
}

void CMobileDSubPage2Dlg::BuildRunTimeTables()
{
    SaveOriginalTexts(AccSwitchNotUsedOptions);
    LocalizeTable(AccSwitchNotUsedOptions, MakeTextId(0, kMobileDSubSwitchFormId, kNotUsedTextControl));
    // Taken after the translation, so the channel combos show the translated text. The member is
    // static and therefore shared by all combos of the class.
    ChListCombo_MobileDsub2Special::notUsedText = AccSwitchNotUsedOptions[0].text;
}

void CMobileDSubPage2Dlg::AttachSpecialControls()
{
    SaveOriginalTexts(AccSwitchGroupNames.data());
    // The sixteen group combos share one names table, so it is translated once, under the text id
    // of the first row's combo.
    LocalizeTable(AccSwitchGroupNames.data(), MakeTextId(0, kMobileDSubSwitchFormId, kIdcAccSwitchGroup0));
    for (ZoneListCombo_MobileDsub2Special* group : groups_)
        group->Attach(AccSwitchGroupNames.data(), Image());
}

void CMobileDSubPage2Dlg::RunDependentHandlers()
{
    // Loading shows the stored channels without claiming them: a row claims its channel when it is entered
    // or changed, so of two rows loaded with one channel the first one entered keeps it.
    for (int entry = 0; entry < kAccSwitchRowCount; ++entry) {
        ZoneListCombo_MobileDsub2Special& group = GroupCombo(entry);
        if (!group.SelectValue(kAccSwitchEntries[static_cast<std::size_t>(entry)].getGroup(Image()))) {
            Frame().AddInvalidControl(kIdcAccSwitchGroup0 + entry);
            // A group that cannot be selected is reported, and the combo falls back to its first
            // entry so that the channel list built next has a definite group to follow.
            group.SetCurSel(0);
        }
        // Must follow the fallback above and come before the channel loop, because each channel is
        // looked up in the list that belongs to the group now selected.
        group.OnSelectionChanged();
    }
    for (int entry = 0; entry < kAccSwitchRowCount; ++entry) {
        ChListCombo_MobileDsub2Special& channel = ChannelCombo(entry);
        if (!channel.SelectValue(kAccSwitchEntries[static_cast<std::size_t>(entry)].getChannel(Image()))) {
            Frame().AddInvalidControl(kIdcAccSwitchChannel0 + entry);
            // As with the groups, an unknown channel is both reported and set to the first entry.
            channel.SetCurSel(0);
        }
    }
}

void CMobileDSubPage2Dlg::SaveToImage()
{
    // A blank combo leaves its byte as stored.
    for (int entry = 0; entry < kAccSwitchRowCount; ++entry)
        if (const int group = GroupCombo(entry).GetSelectedValue(); group != -1)
            kAccSwitchEntries[static_cast<std::size_t>(entry)].setGroup(Image(), group);
    // Group and channel are saved independently: a row with a chosen group and a blank channel
    // stores the new group and keeps its old channel.
    for (int entry = 0; entry < kAccSwitchRowCount; ++entry)
        if (const int channel = ChannelCombo(entry).GetSelectedValue(); channel != -1)
            kAccSwitchEntries[static_cast<std::size_t>(entry)].setChannel(Image(), channel);
}

std::unique_ptr<CRestraction> CMobileDSubPage2Dlg::CreateRestraction()
{
    return std::make_unique<CRestraction>(&Controls());
}

std::string CMobileDSubPage2Dlg::RenderCaptionHeader(const Byte* /*image*/, int columns)
{
    // Here the first column has a heading of its own, so all three texts are used and no blank
    // cell is requested.
    const std::string headings[3] = {Controls().GetDlgItemText(kIdcAccSwitchRowHeading),
                                     Controls().GetDlgItemText(kIdcAccSwitchGroupHeading),
                                     Controls().GetDlgItemText(kIdcAccSwitchChannelHeading)};
    return RenderHeadedCaption(PrintCaption(), columns, headings, false);
}

// --- CMobileDSubDlg --------------------------------------------------------------------------------------

CMobileDSubDlg::CMobileDSubDlg(Byte* image, QWidget* parent)
    : SettingsTabDlg(kMobileDSubFormId, kMobileDSubSection, TabDialogControls(), {"Port", "CH Switch Table"},
                     parent),
      image_(image)
{
    setWindowTitle(QStringLiteral("Mobile D-SUB15"));
}

std::array<std::unique_ptr<SettingsPageDlg>, 2> CMobileDSubDlg::CreatePages()
{
    // The order must match the tab titles given to the base class, "Port" and then "CH Switch
    // Table". Both pages get the same image pointer, so their saves go into one image.
    return {std::make_unique<CMobileDSubPage1Dlg>(image_), std::make_unique<CMobileDSubPage2Dlg>(image_)};
}

const PageTables& MobileDSubTables()
{
    return kMobileDSubTables;
}

const PageTables& MobileDSubPortTables()
{
    return kPortForm.tables;
}

const PageTables& MobileDSubSwitchTables()
{
    return kSwitchForm.tables;
}

std::unique_ptr<TableDialog> CreateMobileDSubDlg(std::uint8_t* image, QWidget* parent)
{
    // The caller owns the returned dialog; the image pointer is passed through and must stay valid
    // while the dialog is in use.
    return std::make_unique<CMobileDSubDlg>(image, parent);
}
