#pragma once
// Brelm's trace file "DebugLog.txt", kept when the settings' LOGLEVEL is not 0. The file only ever grows:
// each line is one append to a file opened for appending, so a line never overwrites another and the write
// thread needs no lock; a line that cannot be written is dropped. Secrets (access codes, typed texts) are
// never passed here.

#include <memory>
#include <string>

class Logging {
public:
    Logging(int level, std::string folder, std::string fileName);
    virtual ~Logging() = default;

    int Level() const { return level_; }
    std::string Path() const;
    // Appends the time prefix, the text and a line break (none when the text already ends in one).
    void Write(const std::string& text) const;

private:
    int level_;
    std::string folder_;
    std::string fileName_;
};

// The program's log, created at start-up and removed at exit; null while none is set.
void SetLogging(std::unique_ptr<Logging> logging);

// Appends one line to the program's log when its level is not 0; any thread.
void WriteLog(const std::string& text);

// The line as it goes to the file: "YYYY/MM/DD hh:mm:ss.mmm :" + text + the line break rule.
std::string FormatLogLine(const std::string& text);
