/*
 * Finds the service mode the command line asks for, checks its access code through the password
 * dialog and applies the outcome. ApplyServiceMode is called in every case, with null when no mode
 * was requested or granted.
 */
#include "common/ui/ServiceModeSelection.h"

#include "common/ui/PassInputDlg.h"
#include "share/ProfileStore.h"
#include "share/SecretWipe.h"

namespace {

std::optional<std::string> RunAccessCodeDialog(const char* prompt)
{
    CPassInputDlg dialog;
    dialog.m_strPrompt = prompt != nullptr ? prompt : "";
    // Cancel gives nothing, whereas OK on an empty edit gives an empty string, so the two stay
    // distinct for the code check.
    if (dialog.DoModal() != kIdOk)
        return std::nullopt;
    std::string typed = dialog.m_strPassword;
    WipeSecret(dialog.m_strPassword);
    return typed;
}

} // namespace

std::string ConfiguredAccessCode(ProfileStore& settings, const ServiceModeRow& mode)
{
    // A mode without a settings entry gets an empty code, even if it has a default.
    if (mode.codeEntry == nullptr)
        return {};
    return settings.GetProfileString(kAccessCodeSection, mode.codeEntry,
                                     mode.defaultCode != nullptr ? mode.defaultCode : "");
}

void SelectServiceMode(ProfileStore& settings, std::span<const ServiceModeRow> modes,
                       std::span<const std::string> commandLine)
{
    const ServiceModeRow* mode = FindRequestedServiceMode(modes, commandLine);
    bool granted = false;
    if (mode != nullptr) {
        std::string configuredCode = ConfiguredAccessCode(settings, *mode);
        granted =
            GrantServiceMode(*mode, configuredCode, [mode] { return RunAccessCodeDialog(mode->prompt); });
        WipeSecret(configuredCode);
    }
    ApplyServiceMode(granted ? mode : nullptr);
}
