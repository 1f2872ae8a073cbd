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
// entry's text; integers as decimal text. Names compare case-sensitively; elements are never removed. When a
// hand-edited file holds a section twice, an entry is the first one found in those sections in file order;
// reads and writes both use that element, and a new entry goes into the first of them.
//
// The file is read once, at the first access, and the document kept: start-up and every window's layout
// make hundreds of reads. A write changes the kept document, so every later read sees it, and the file is
// saved once for many writes: when the outermost Batch ends, else when the event loop next runs (so the
// writes of one command or dialog reach the disk together), and at the latest by Flush() or destruction.
// A write of the value already stored changes nothing. Saving replaces the file through a temporary file
// and a rename. A file that is not well-formed reads as empty; the first write keeps it as "<name>.bak" and
// starts a new file. The file lives in the program folder when it is writable, else in the per-user data
// folder.
//
// Only what the file can give back is stored: names the XML reader takes as element names, and texts of
// XML 1.0 characters in valid UTF-8 (no control characters, U+FFFE or U+FFFF). Anything else is refused, so
// one odd value (a file name from the command line) can never make the whole file unreadable. For the
// same reason a node of a hand-edited file that the reader takes but could not take back once written (a
// processing instruction with a control character) is dropped as the file is read, and a save whose text
// would not read back fails and replaces nothing.
//
// Thread-safe: the document is guarded, so two threads never lose each other's entries. The program
// installs its store as the ProfileStore through which layout and language code reach the settings.

#include "share/ProfileStore.h"

#include <QDomDocument>

#include <memory>
#include <mutex>
#include <string>

class QObject;

class XmlSettingsStore : public ProfileStore {
public:
    // `fileName` is the settings file's name without folder.
    explicit XmlSettingsStore(std::string fileName);
    // Saves what is still pending.
    ~XmlSettingsStore() override;
    XmlSettingsStore(const XmlSettingsStore&) = delete;
    XmlSettingsStore& operator=(const XmlSettingsStore&) = delete;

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
    // when the value is stored (the save follows, see above). False, and nothing changed, when a name or the
    // text cannot be stored, the file has no write bit or cannot be read, or a file that is not well-formed
    // cannot be kept as backup.
    bool WriteProfileInt(const std::string& section, const std::string& entry, int value) override;
    bool WriteProfileString(const std::string& section, const std::string& entry,
                            const std::string& value) override;

    // Saves pending changes now. True when nothing was pending or the save succeeded; a failed save stays
    // pending and is tried again by the next save.
    bool Flush();

    // Writes made while a batch is open are saved together when the outermost batch ends.
    class Batch {
    public:
        explicit Batch(XmlSettingsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        XmlSettingsStore& store_;
    };

private:
    enum class FileState {
        NotRead,   // nothing read yet, or the last try could not read the file
        Read,      // the document holds the file, or a new document for a missing file
        Malformed, // the file is not well-formed; the document is new and the file not yet kept as backup
    };

    bool EnsureLoaded();
    bool StartOverMalformedFile();
    void ScheduleSave();
    bool SaveLocked();

    std::string fileName_;
    std::string path_;
    FileState state_ = FileState::NotRead;
    QDomDocument document_;
    bool dirty_ = false;
    bool saveScheduled_ = false;
    int batchDepth_ = 0;
    std::unique_ptr<QObject> saveContext_; // receives the deferred save on the creating thread
    mutable std::mutex mutex_;
};
