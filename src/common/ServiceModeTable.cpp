/*
 * Picks a start mode from the command line, checks its access code and puts the result into the
 * program's globals. The steps are separate and meant to run in that order: the search only
 * returns a row, the grant only answers yes or no, and applying a row sets the globals without
 * checking that it was granted. The search and the grant work on rows handed to them, so another
 * program can pass its own table.
 */
#include "common/ServiceModeTable.h"

#include "share/SecretWipe.h"

#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int kAccessCodeTries = 3;
constexpr int kStringEngineerWarning = 104;
constexpr int kStringManufactureWarning = 105;

constexpr ServiceModeRow kRD482ServiceModes[] = {
    {0, kAccessNormal, nullptr, false, nullptr, nullptr, 0, nullptr},
    {1, kAccessEngineer, "eng", true, "Engineer", "tomika-ru", kStringEngineerWarning, nullptr},
    {2, kAccessManufacture, "kaiha", true, "Manufacture", "Morvelintra Gaspek", kStringManufactureWarning,
     nullptr},
    {3, kAccessNormal, "siriaru", false, "SerialNumber", "tevlo mirsk", 0, nullptr},
    {4, kAccessNormal, "ship", false, "Ship", "pendarx", 0, nullptr},
};

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    // The form with both end iterators also compares lengths, so "en" does not match "eng".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool IsSwitch(const std::string& argument, const char* name)
{
    // Just one leading character is dropped: "/ENG" and "-eng" match "eng", while "--eng" leaves
    // "-eng" and does not.
    return argument.size() > 1 && (argument[0] == '/' || argument[0] == '-') &&
           EqualsIgnoringCase(argument.substr(1), name);
}

const ServiceModeRow* FindSwitch(std::span<const ServiceModeRow> modes, const std::string& argument)
{
    for (const ServiceModeRow& mode : modes)
        if (mode.switchName != nullptr && IsSwitch(argument, mode.switchName))
            return &mode;
    return nullptr;
}

const ServiceModeRow* FindNormalMode(std::span<const ServiceModeRow> modes)
{
    for (const ServiceModeRow& mode : modes)
        if (mode.switchName == nullptr)
            return &mode;
    return nullptr;
}

} // namespace

// The row with -1 ends the table.
ST_DISPDATA WindowTitleOptions[] = {
    {0, "RD482 for KR-6100/6200/610 Series", ""},       {1, "RD482 for KR-6100/6200/610 Series(E)", ""},
    {2, "RD482 for KR-6100/6200/610 Series(M)", ""},    {3, "RD482 for KR-6100/6200/610 Series(SP)", ""},
    {4, "RD482 for KR-6100/6200/610 Series(SHIP)", ""}, {-1, "", ""},
};

std::span<const ServiceModeRow> RD482ServiceModes()
{
    return kRD482ServiceModes;
}

const ServiceModeRow* FindRequestedServiceMode(std::span<const ServiceModeRow> modes,
                                               std::span<const std::string> commandLine)
{
    const ServiceModeRow* requested = nullptr;
    for (std::size_t i = 1; i < commandLine.size(); ++i) {
        const ServiceModeRow* mode = FindSwitch(modes, commandLine[i]);
        if (mode == nullptr)
            continue;
        // A later switch replaces an earlier one until a row with endsWalk is met: "-ship
        // -siriaru" gives siriaru, and "-ship -eng -kaiha" gives eng. Arguments that match no row
        // are skipped.
        requested = mode;
        if (mode->endsWalk)
            break;
    }
    return requested != nullptr ? requested : FindNormalMode(modes);
}

bool GrantServiceMode(const ServiceModeRow& mode, const std::string& configuredCode,
                      const AccessCodePrompt& prompt)
{
    // A mode without a code is granted before the prompt is used, and its message is not shown.
    if (mode.codeEntry == nullptr)
        return true;
    if (configuredCode.empty())
        return false;
    for (int attempt = 0; attempt < kAccessCodeTries; ++attempt) {
        std::optional<std::string> typed = prompt();
        if (!typed || typed->empty())
            return false;
        // The result is kept in a variable because the typed text is wiped before it is acted on,
        // on a right and a wrong code alike.
        const bool matches = *typed == configuredCode;
        WipeSecret(*typed);
        if (!matches)
            continue;
        if (mode.grantedStringId != 0)
            ShowMessage(mode.grantedStringId, {}, kMbOk | kMbIconInformation);
        return true;
    }
    return false;
}

void ApplyServiceMode(const ServiceModeRow* mode)
{
    // A null mode gives the same values as RD482's row without a switch.
    g_startMode = mode != nullptr ? mode->startMode : 0;
    g_accessLevel = mode != nullptr ? mode->accessLevel : kAccessNormal;
}
