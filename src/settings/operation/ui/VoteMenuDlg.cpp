/*
 * Shows the voting settings in three group boxes and prints them as three sections under the
 * titles of those boxes. Loading, saving and restrictions come from the base class by way of the
 * form's tables. Printing is steered by sectionCount_: BuildHtml resets it, RenderExtraSection
 * takes the next section and advances it, and RenderCaptionHeader reads it to choose between the
 * page caption and a section title.
 */
#include "settings/operation/ui/VoteMenuDlg.h"

#include "settings/operation/VoteMenuSettings.h"
#include "share/ui/PageSupport.h"

namespace {

using enum ControlKind;

constexpr int kVoteMenuDlgButtonLine = 3;
const ControlRow kVoteMenuControls[] = {
    {kIdcRssiGroup, GroupBox, "RSSI Level", 0, 0, kNoGroup},
    {kIdcFastVoteRssiLabel, Label, "&Fast Vote RSSI Level", 0, kLabelColumn, kIdcRssiGroup},
    {kIdcFastVoteRssi, Combo, "", 0, kFieldColumn, kIdcRssiGroup},
    {kIdcVoteScanStartRssiLabel, Label, "Vote &Scan Start RSSI Level", 1, kLabelColumn, kIdcRssiGroup},
    {kIdcVoteScanStartRssi, Combo, "", 1, kFieldColumn, kIdcRssiGroup},
    {kIdcReVoteGroup, GroupBox, "Re-Vote Time", 1, 0, kNoGroup},
    {kIdcReVoteResumeTimeLabel, Label, "Re-Vote &Resume Time", 0, kLabelColumn, kIdcReVoteGroup},
    {kIdcReVoteResumeTime, Combo, "", 0, kFieldColumn, kIdcReVoteGroup},
    {kIdcForcedReVoteTimeLabel, Label, "F&orced Re-Vote Time", 1, kLabelColumn, kIdcReVoteGroup},
    {kIdcForcedReVoteTime, Combo, "", 1, kFieldColumn, kIdcReVoteGroup},
    {kIdcVoteLetLabel, Label, "&LET", 2, kLabelColumn, kIdcReVoteGroup},
    {kIdcVoteLet, Edit, "", 2, kFieldColumn, kIdcReVoteGroup},
    {kIdcVoteLetUnit, Label, "msec", 2, kUnitColumn, kIdcReVoteGroup},
    {kIdcVoteOptionsGroup, GroupBox, "Options", 2, 0, kNoGroup},
    {kIdcReVoteAfterTxLabel, Label, "Re-Vote &After TX", 0, kLabelColumn, kIdcVoteOptionsGroup},
    {kIdcReVoteAfterTx, Combo, "", 0, kFieldColumn, kIdcVoteOptionsGroup},
    {kIdcVotingWithoutCtcssLabel, Label, "Voting &Without CTCSS", 1, kLabelColumn, kIdcVoteOptionsGroup},
    {kIdcVotingWithoutCtcss, Combo, "", 1, kFieldColumn, kIdcVoteOptionsGroup},
    {kIdcVoteDisplayLabel, Label, "Vote &Display", 2, kLabelColumn, kIdcVoteOptionsGroup},
    {kIdcVoteDisplay, Combo, "", 2, kFieldColumn, kIdcVoteOptionsGroup},
    {kHelpButtonId, PushButton, "?", kVoteMenuDlgButtonLine, 0, kNoGroup},
    {kIdOk, PushButton, "OK", kVoteMenuDlgButtonLine, 1, kNoGroup},
    {kIdcCancelButton, PushButton, "Cancel", kVoteMenuDlgButtonLine, 2, kNoGroup},
};

const SettingsPageForm kVoteMenuForm{
    .tables = {.name = "VoteMenu",
               .formId = kVoteMenuFormId,
               .controls = kVoteMenuControls,
               .bindings = VoteMenuBindings(),
               .edits = VoteMenuEditTable,
               .restrictions = VoteMenuRestrictionTable},
    .placementSection = kVoteMenuSection,
    .caption = "Vote Menu",
};

// One printed section: the controls to print, given as restriction rows, and the group box whose
// text becomes the heading.
struct VoteMenuDlgPrintSection {
    const RestrictionEntry* rows;
    int groupBox;
};
const VoteMenuDlgPrintSection kPrintSections[] = {
    {VoteMenuRssiSection, kIdcRssiGroup},
    {VoteMenuReVoteSection, kIdcReVoteGroup},
    {VoteMenuOptionsSection, kIdcVoteOptionsGroup},
};

} // namespace

CVoteMenuDlg::CVoteMenuDlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kVoteMenuForm, image, ControlWidgetFactory(), parent)
{
}

void CVoteMenuDlg::BuildRunTimeTables()
{
    BuildVoteMenuTables();
}

std::string CVoteMenuDlg::BuildHtml(const Byte* image)
{
    // Without the reset a second print would start with the count at 3, lose the page caption and
    // print the last section three times.
    sectionCount_ = 0;
    std::string out = "<table width=\"100%\">" + RenderCaptionHeader(image, 2);
    for (std::size_t i = 0; i < std::size(kPrintSections); ++i)
        out += "<tr><td colspan=\"2\">" + RenderExtraSection(image) + "</td></tr>\n";
    return out + "</table>\n";
}

std::string CVoteMenuDlg::RenderExtraSection(const Byte* image)
{
    // The index is held at the last section, so a call too many repeats "Options" instead of
    // reading past the array. For the first section the count is 0, which picks the RSSI rows, and
    // it is raised to 1 before they are rendered.
    const std::size_t last = std::size(kPrintSections) - 1;
    const VoteMenuDlgPrintSection& section = kPrintSections[std::min<std::size_t>(sectionCount_, last)];
    ++sectionCount_;
    return RenderControls(image, 2, section.rows);
}

std::string CVoteMenuDlg::RenderCaptionHeader(const Byte* image, int columns)
{
    // A count of 0 means that no section has begun, so this is the caption of the whole page.
    if (sectionCount_ == 0)
        return SettingsPageDlg::RenderCaptionHeader(image, columns);
    const std::size_t last = std::size(kPrintSections) - 1;
    // RenderExtraSection has already advanced the count, hence the minus one: during the second
    // section the count is 2, and index 1 gives the "Re-Vote Time" box.
    const int groupBox = kPrintSections[std::min<std::size_t>(sectionCount_ - 1, last)].groupBox;
    const std::string span = std::to_string(columns);
    return "<colgroup span=\"" + span + "\"></colgroup>\n<tr><th colspan=\"" + span + "\">" +
           Controls().GetDlgItemText(groupBox) + "</th></tr>\n";
}

const PageTables& VoteMenuTables()
{
    return kVoteMenuForm.tables;
}

std::unique_ptr<TableDialog> CreateVoteMenuDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CVoteMenuDlg>(image, parent);
}
