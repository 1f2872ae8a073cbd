#include "share/ProfileStore.h"

namespace {

ProfileStore* g_profileStore = nullptr;

} // namespace

void SetProfileStore(ProfileStore* store)
{
    g_profileStore = store;
}

int ReadProfileInt(const std::string& section, const std::string& entry, int defaultValue)
{
    return g_profileStore != nullptr ? g_profileStore->GetProfileInt(section, entry, defaultValue)
                                     : defaultValue;
}

std::string ReadProfileString(const std::string& section, const std::string& entry,
                              const std::string& defaultValue)
{
    return g_profileStore != nullptr ? g_profileStore->GetProfileString(section, entry, defaultValue)
                                     : defaultValue;
}

bool WriteProfileInt(const std::string& section, const std::string& entry, int value)
{
    return g_profileStore != nullptr && g_profileStore->WriteProfileInt(section, entry, value);
}

bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value)
{
    return g_profileStore != nullptr && g_profileStore->WriteProfileString(section, entry, value);
}
