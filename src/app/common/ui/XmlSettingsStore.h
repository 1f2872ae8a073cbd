#pragma once
// A program's settings, kept in one XML file of its own ("RD482.xml", "Vocamint.xml"):
//
//     <?xml version="1.0" encoding="utf-8"?>
//     <InitialFile>
//     <Configure>
//     <ComPort>1</ComPort>
//     </Configure>
//     </InitialFile>
//
// One element per section under the root, one element per entry under its section, the value as the
// entry's text; integers as decimal text. Names compare case-sensitively; elements are never removed.
//
// Nothing is cached: every read loads the file again and every write loads, changes and saves it at once,
// so a write is seen by every later read. A write replaces the file through a temporary file and a rename.
// A file that is not well-formed reads as empty; the next write keeps it as "<name>.bak" and starts a new
// file. The file lives in the program folder when it is writable, else in the per-user data folder.
//
// Thread-safe: writes are serialised, so two threads never lose each other's entries. The program installs
// its store as the ProfileStore through which layout and language code reach the settings.

#include "share/ProfileStore.h"

#include <mutex>
#include <string>

class XmlSettingsStore : public ProfileStore {
public:
    // `fileName` is the settings file's name without folder.
    explicit XmlSettingsStore(std::string fileName);

    // Where the file is read and written; empty when no folder is available.
    std::string FilePath() const;

    // The entry's leading decimal number (0 when its text has none); `defaultValue` when the file cannot
    // be read, the entry is missing or its text is empty.
    int GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) override;
    // The entry's text (an empty element gives an empty text); `defaultValue` when the file cannot be read
    // or the entry is missing.
    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& defaultValue) override;

    // Store the value, replacing the entry's text in place or appending the entry (and its section). True
    // when the file was saved. False, and the file unchanged, when a name is not a valid element name, the
    // file has no write bit or cannot be read, or saving fails.
    bool WriteProfileInt(const std::string& section, const std::string& entry, int value) override;
    bool WriteProfileString(const std::string& section, const std::string& entry,
                            const std::string& value) override;

private:
    std::string fileName_;
    mutable std::mutex mutex_;
};
