#pragma once
// Counts how often one file in a folder is opened and how often a new version is renamed over it (the
// safe write), as the kernel sees it: what the program does to the disk, not what it says it does.

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <string>

class FileTraffic {
public:
    FileTraffic(const std::string& folder, std::string name) : name_(std::move(name))
    {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // The closes are watched too: the kernel merges identical events that follow each other unread.
        if (fd_ >= 0)
            ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CLOSE | IN_MOVED_TO);
    }
    ~FileTraffic()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileTraffic(const FileTraffic&) = delete;
    FileTraffic& operator=(const FileTraffic&) = delete;

    bool Watching() const { return fd_ >= 0; }
    // Opens of the file since the start (every read opens it; the safe write does not).
    int Opens()
    {
        Collect();
        return opens_;
    }
    // New versions renamed over the file since the start.
    int Replacements()
    {
        Collect();
        return replacements_;
    }

private:
    void Collect()
    {
        alignas(inotify_event) char buffer[16384];
        for (ssize_t length; (length = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t offset = 0; offset < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                if (event->len > 0 && name_ == event->name) {
                    opens_ += (event->mask & IN_OPEN) != 0;
                    replacements_ += (event->mask & IN_MOVED_TO) != 0;
                }
                offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    std::string name_;
    int fd_ = -1;
    int opens_ = 0;
    int replacements_ = 0;
};
