#include "app/common/ui/ServiceModeSelection.h"

#include "app/common/ui/PassInputDlg.h"
#include "share/ProfileStore.h"

namespace {

std::optional<std::string> RunAccessCodeDialog()
{
    CPassInputDlg dialog;
    if (dialog.DoModal() != kIdOk)
        return std::nullopt;
    return dialog.m_strPassword;
}

} // namespace

std::string ConfiguredAccessCode(ProfileStore& settings, const ServiceModeRow& mode)
{
    if (mode.codeEntry == nullptr)
        return {};
    return settings.GetProfileString(kAccessCodeSection, mode.codeEntry,
                                     mode.defaultCode != nullptr ? mode.defaultCode : "");
}

void SelectServiceMode(ProfileStore& settings, std::span<const ServiceModeRow> modes,
                       std::span<const std::string> commandLine)
{
    const ServiceModeRow* mode = FindRequestedServiceMode(modes, commandLine);
    const bool granted = mode != nullptr &&
                         GrantServiceMode(*mode, ConfiguredAccessCode(settings, *mode), RunAccessCodeDialog);
    ApplyServiceMode(granted ? mode : nullptr);
}
