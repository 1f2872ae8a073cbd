/*
 * Ties the announcement switch to its flash item and decides when the Encode button is offered.
 * The binding row hands the dialog the option list with the get and set functions, and the
 * restriction table lists the two buttons it governs. ApplyShowRule settles Encode from the access
 * level at the time of the call.
 */
#include "settings/operation/ChAnnouncementSettings.h"

#include "core/DialogControls.h"
#include "core/ProgramGlobals.h"
#include "image/FlashPage1Items.h"

ST_DISPDATA g_chAnnouncementList[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};

namespace {

int GetChAnnouncement(const Byte* image)
{
    return GetFlashItem(0, kFlashChannelAnnouncement, image, 0);
}

int SetChAnnouncement(Byte* image, int value)
{
    return SetFlashItem(kFlashChannelAnnouncement, image, 0, 0, value);
}

constexpr std::uint8_t kByPage[] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
constexpr std::uint8_t kChAnnouncementSettingsFree[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

} // namespace

std::span<const ControlBinding> ChAnnouncementBindings()
{
    static const ControlBinding rows[] = {
        {.controlId = kIdcChAnnouncement,
         .options = g_chAnnouncementList,
         .get = &GetChAnnouncement,
         .set = &SetChAnnouncement},
    };
    return rows;
}

const RestrictionEntry ChAnnouncementRestrictionTable[] = {
    {kIdcAnnouncementEncode, 1, kByPage},
    {kIdcAnnouncementMakeFile, 1, kChAnnouncementSettingsFree},
    {kRestrictionTableEnd, 0, nullptr},
};

// This text describes the test in ApplyShowRule and has to change with it.
std::vector<RuleGate> ChAnnouncementRuleGates()
{
    return {{kIdcAnnouncementEncode, GateKind::When, "in Engineer Mode and Manufacture Mode"}};
}

int CCHAnnouncementDlg_Restraction::ApplyShowRule(int controlId)
{
    if (controlId != kIdcAnnouncementEncode)
        return 1;
    const bool shown = g_accessLevel != kAccessNormal;
    // The result depends on the access level alone, so it is the same when the dialog has no such
    // control.
    if (ControlWindow* control = m_pDialog->GetDlgItem(controlId)) {
        control->EnableWindow(shown);
        control->ShowWindow(shown);
    }
    return shown ? 1 : 0;
}
