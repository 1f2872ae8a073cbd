#pragma once
// The diagnostic log. "RD_LOG.ini" in the program folder (section "LOG_INFO") turns it on: "DEF_LOG_NAME"
// names the default log file, "LOG_LEVEL<n>" and "LOG_NAME<n>" give the level and the file of category n
// (0-99). Without the file, or without a default name, nothing is ever written. A line is appended when the
// category's level is at least the message's level:
//
//     2012/03/02 10:07:00.045 [D1] message (File:[.\serial\Serialport] Line:[120]) CSerialport::PortOpen
//
// Log files go to the program folder when it is writable, else to the per-user data folder. A log name is a
// plain file name in that folder: a name with a path separator, "." or ".." gives the category no file, and
// a symbolic link or anything but a regular file in the name's place is never written.
//
// Thread-safe: the UI thread and a radio operation's worker thread log at once, and every line comes out
// whole. One mutex guards the settings and the file writes.
//
// NEVER pass secrets: password digits, access codes and typed passwords must not reach the log, neither in
// the format nor among the arguments. The log cannot tell what is secret, so every caller must. Never use
// text from outside (a file, the radio, the user) as the format; pass it as a "%s" argument or through
// WriteLine, which writes the message as it stands.

#include <string>

constexpr int kLogCategoryCount = 100;

// Logs through Print only when the category admits the level: the arguments are not even evaluated, and
// nothing is formatted, while the line would be dropped. The line number is the caller's.
#define HLOG_PRINT(category, level, sourceFile, functionName, ...)                                           \
    do {                                                                                                     \
        if (HLogPrint::IsEnabled((category), (level)))                                                       \
            HLogPrint::Print((category), (level), (sourceFile), __LINE__, (functionName), __VA_ARGS__);      \
    } while (false)

// Message levels; the lower the level, the more important the message.
enum HLogLevel : int {
    kLogError = 1,   // "[ER]"
    kLogWarning = 2, // "[WR]"
    kLogDebug1 = 3,  // "[D1]"
    kLogDebug2 = 4,  // "[D2]"
    kLogDebug3 = 5,  // "[D3]"
    kLogDebug4 = 6,  // "[D4]"
};

class HLogPrint {
public:
    HLogPrint() = delete;

    // Reads the settings and, when category 0 admits it, writes the start line. Called once at start-up;
    // calling it again replaces the settings.
    static void InitLog();

    // True when a message of the level in the category would be written; cheap enough to ask before every
    // line (no lock). False for categories outside 0-99 and levels outside 1-6.
    static bool IsEnabled(int category, int level);

    // Formats the message with printf rules and writes it through WriteLine; formats nothing when the
    // category does not admit the level.
    static void Print(int category, int level, const char* sourceFile, int line, const char* functionName,
                      const char* format, ...) __attribute__((format(printf, 6, 7)));

    // Appends one line to the category's file when its level admits the message; every failure is silent.
    // Categories outside 0-99 and levels outside 1-6 write nothing.
    static void WriteLine(int category, int level, const char* sourceFile, int line, const char* functionName,
                          const std::string& message);
};
