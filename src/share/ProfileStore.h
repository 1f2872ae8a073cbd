#pragma once
// The program's settings as the layout and language code reach them: values by section and entry. The
// application's settings file implements this and installs itself at start-up; tests install a fake.
// Without a store reads give their defaults and writes are dropped (a program that could not bind its
// settings file still runs). UI thread only.

#include <string>

class ProfileStore {
public:
    virtual ~ProfileStore() = default;
    virtual int GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) = 0;
    virtual std::string GetProfileString(const std::string& section, const std::string& entry,
                                         const std::string& defaultValue) = 0;
    virtual bool WriteProfileInt(const std::string& section, const std::string& entry, int value) = 0;
    virtual bool WriteProfileString(const std::string& section, const std::string& entry,
                                    const std::string& value) = 0;
};

// Installs the store (null removes it); the caller keeps it alive while installed.
void SetProfileStore(ProfileStore* store);

// Through the installed store, or the defaults / false without one.
int ReadProfileInt(const std::string& section, const std::string& entry, int defaultValue);
std::string ReadProfileString(const std::string& section, const std::string& entry,
                              const std::string& defaultValue);
bool WriteProfileInt(const std::string& section, const std::string& entry, int value);
bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value);
