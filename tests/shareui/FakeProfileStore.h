/*
 * Keeps settings as text under their section and entry, so that the integer and string calls share
 * one map and a number written through one can be read through the other.
 */
#pragma once
// Settings in memory, installed as the program's store while the fake lives.

#include "share/ProfileStore.h"

#include <map>
#include <string>
#include <utility>

class FakeProfileStore : public ProfileStore {
public:
    FakeProfileStore() { SetProfileStore(this); }
    // Leaves no store installed, not the one from before, so two fakes must not overlap: the first
    // to end uninstalls the other.
    ~FakeProfileStore() override { SetProfileStore(nullptr); }
    FakeProfileStore(const FakeProfileStore&) = delete;
    FakeProfileStore& operator=(const FakeProfileStore&) = delete;

    int GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) override
    {
        const auto found = values.find({section, entry});
        // An empty value counts as absent. Text without a leading number makes std::stoi throw,
        // while 12abc reads as 12.
        return found != values.end() && !found->second.empty() ? std::stoi(found->second) : defaultValue;
    }
    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& defaultValue) override
    {
        const auto found = values.find({section, entry});
        return found != values.end() ? found->second : defaultValue;
    }
    bool WriteProfileInt(const std::string& section, const std::string& entry, int value) override
    {
        return WriteProfileString(section, entry, std::to_string(value));
    }
    bool WriteProfileString(const std::string& section, const std::string& entry,
                            const std::string& value) override
    {
        values[{section, entry}] = value;
        return true;
    }

    // Section and entry -> value; tests read and seed it directly.
    std::map<std::pair<std::string, std::string>, std::string> values;
};
