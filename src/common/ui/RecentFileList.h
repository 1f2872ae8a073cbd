#pragma once
// The list of recently used project files, newest first, kept in the settings (section "RecentFileList",
// entries "File1" to "File4") and shown in the File menu as commands 57616 onwards. UI thread only.

#include <string>
#include <vector>

class QMenu;

class CRecentFileList {
public:
    static constexpr int kFirstCommandId = 57616;
    static constexpr int kDefaultSize = 4;
    static constexpr int kDefaultDisplayLength = 30;

    explicit CRecentFileList(int size = kDefaultSize, const std::string& section = "RecentFileList",
                             const std::string& entryFormat = "File%d",
                             int displayLength = kDefaultDisplayLength);

    // Puts the file first; an entry of the same file moves up rather than doubling; the oldest entry drops
    // out beyond the list's size. An empty name is ignored.
    void Add(const std::string& path);
    // Removes the entry at the index (0 is the newest); the ones after it move up.
    void Remove(int index);

    const std::vector<std::string>& Files() const { return files_; }
    int Size() const { return size_; }

    // Reads "File1" ... through the settings store; empty entries are skipped.
    void ReadList();
    // Writes every entry; entries beyond the files are written empty, so a removed file does not come back at
    // the next start.
    void WriteList() const;

    // The entry's menu text: "&1 " and the path, shortened to the display length with "..." in place of the
    // middle folders (the file name alone when even that does not fit), & doubled.
    std::string GetDisplayName(int index) const;

    // Replaces the recent-file items of the menu (commands 57616 onwards) with the current entries. With no
    // entries the first item stays as a disabled placeholder keeping its text.
    void UpdateMenu(QMenu* menu) const;

private:
    std::string EntryName(int number) const;

    int size_;
    std::string section_;
    std::string entryFormat_;
    int displayLength_;
    std::vector<std::string> files_;
};

// The path shortened to at most maxLength characters: the first folder, "...", then the trailing folders and
// the file name that fit; the file name alone when nothing else fits.
std::string AbbreviatePath(const std::string& path, int maxLength);
