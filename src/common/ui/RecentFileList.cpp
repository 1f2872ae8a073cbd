/*
 * Keeps the recent paths in memory, newest first, and copies them to and from the settings and the
 * File menu. Add and Remove change only the list in memory: WriteList must follow to store the
 * change, and UpdateMenu to show it. An index counts from 0 in the list and the command numbers,
 * but from 1 in the settings entries and the menu text.
 */
#include "common/ui/RecentFileList.h"

#include "share/ProfileStore.h"

#include <QMenu>

#include <algorithm>

namespace {

// Marks the menu items that show an entry, so an update can tell them from the placeholder.
constexpr const char* kEntryProperty = "recentFileEntry";

std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        // Without a further slash the end of the path is taken, so the last part is kept and the
        // loop then ends. Repeated slashes give no empty parts: "/a//b" yields "a" and "b".
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start)
            parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

std::string EscapeAmpersands(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        escaped += c;
        if (c == '&')
            escaped += '&';
    }
    return escaped;
}

} // namespace

// Starts from the file name and adds folders from the right while the result fits. With a limit of
// 30, "/home/user/projects/radio/north/site.R482" first gives "/home/.../site.R482" (19), then
// "/home/.../north/site.R482" (25); adding "radio" would make 31, so the second is returned. A
// file name longer than the limit is returned uncut. Lengths are bytes, so a non-ASCII UTF-8
// character counts more than once.
std::string AbbreviatePath(const std::string& path, int maxLength)
{
    const auto fits = [maxLength](const std::string& text) {
        return static_cast<int>(text.size()) <= maxLength;
    };
    if (fits(path))
        return path;
    const std::vector<std::string> parts = SplitPath(path);
    if (parts.empty())
        return path;
    const std::string& fileName = parts.back();
    std::string best = fileName;
    const std::string head = (path.front() == '/' ? "/" : "") + parts.front() + "/...";
    std::string tail = "/" + fileName;
    for (std::size_t next = parts.size() - 1; next >= 1; --next) {
        if (!fits(head + tail))
            break;
        best = head + tail;
        tail = "/" + parts[next - 1] + tail;
    }
    return best;
}

CRecentFileList::CRecentFileList(int size, const std::string& section, const std::string& entryFormat,
                                 int displayLength)
    : size_(std::max(size, 1)), section_(section), entryFormat_(entryFormat), displayLength_(displayLength)
{
}

void CRecentFileList::Add(const std::string& path)
{
    if (path.empty())
        return;
    // Entries are compared as exact text. In a full list A, B, C, D, adding C gives C, A, B, D,
    // while adding E drops D.
    std::erase(files_, path);
    files_.insert(files_.begin(), path);
    if (static_cast<int>(files_.size()) > size_)
        files_.resize(size_);
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < static_cast<int>(files_.size()))
        files_.erase(files_.begin() + index);
}

std::string CRecentFileList::EntryName(int number) const
{
    // The format's "%d" takes the number; no printf, so the format is never more than that.
    std::string name = entryFormat_;
    // Only the first "%d" is replaced. A format needs one, or all entries would share a single
    // name.
    if (const std::size_t at = name.find("%d"); at != std::string::npos)
        name.replace(at, 2, std::to_string(number));
    return name;
}

void CRecentFileList::ReadList()
{
    files_.clear();
    for (int number = 1; number <= size_; ++number) {
        // Skipping empty entries closes gaps: if only the second entry is filled, its file gets
        // index 0 and is stored as the first at the next write.
        std::string path = ReadProfileString(section_, EntryName(number), "");
        if (!path.empty())
            files_.push_back(std::move(path));
    }
}

void CRecentFileList::WriteList() const
{
    for (int number = 1; number <= size_; ++number) {
        const std::size_t index = number - 1;
        WriteProfileString(section_, EntryName(number),
                           index < files_.size() ? files_[index] : std::string());
    }
}

std::string CRecentFileList::GetDisplayName(int index) const
{
    if (index < 0 || index >= static_cast<int>(files_.size()))
        return {};
    return "&" + std::to_string(index + 1) + " " +
           EscapeAmpersands(AbbreviatePath(files_[index], displayLength_));
}

void CRecentFileList::UpdateMenu(QMenu* menu) const
{
    if (menu == nullptr)
        return;
    QAction* placeholder = nullptr;
    for (QAction* action : menu->actions()) {
        // The property is tested before the command number because the newest entry carries the
        // same number as the placeholder. The loop runs over the list that actions() returned, so
        // removing items from the menu does not disturb it.
        if (action->property(kEntryProperty).toBool()) {
            menu->removeAction(action);
            if (action->parent() == menu)
                delete action;
        } else if (!action->isSeparator() && action->data().toInt() == kFirstCommandId) {
            placeholder = action;
        }
    }
    if (placeholder == nullptr)
        return;
    placeholder->setEnabled(false);
    // The placeholder is hidden rather than removed, because the next update needs it to find the
    // place for the entries. Inserting each one before it keeps them newest first.
    placeholder->setVisible(files_.empty());
    for (int index = 0; index < static_cast<int>(files_.size()); ++index) {
        auto* entry = new QAction(QString::fromStdString(GetDisplayName(index)), menu);
        entry->setData(kFirstCommandId + index);
        entry->setProperty(kEntryProperty, true);
        menu->insertAction(placeholder, entry);
    }
}
