#pragma once
// The main window's radio commands without their windows: Download (the group, firmware and narrowband
// checks, the radio write and the ship-mode file), Maintenance and the two radio service operations. Each
// works on a local copy of the document's image; the document changes only as each command's rules say.
// UI thread; the frame supplies the message boxes and the operation runner.

#include "core/CoreHooks.h"
#include "image/RadioImage.h"

#include <functional>
#include <optional>
#include <string>

struct RadioCommandServices {
    // A message box with the text and caption given (the string id keys it for tests); the button pressed.
    std::function<int(int stringId, const std::string& text, const std::string& caption, unsigned flags)> ask;
    // Runs the operation on the image behind the progress dialog; true on success, the image then changed.
    // `prepare` runs on the image before the run, after the runner has taken its password digits from it.
    std::function<bool(int operation, Byte* image, const std::function<void(Byte*)>& prepare)> runOperation;
};

struct DownloadCommandSettings {
    int accessLevel = 0;
    int startMode = 0;            // 4: ship mode
    std::optional<LocalTime> now; // nothing when the clock cannot be read
    std::string shipFolder;       // "Ship"/"SavePath"; empty: the folder the program writes to
};

enum class DownloadCommandOutcome {
    Stopped,       // refused, declined or failed: the document is unchanged
    Written,       // the radio took the image; the document holds it as written
    ConvertedOnly, // nothing written, but the document's wide channels were narrowed
};

// True when some group in use holds a member that is a channel in use (counts clamped to the image).
bool HasEnabledGroupChannel(const Byte* image);

// The download of the document's image, with every check before the radio write; the document takes the
// local image when the radio took it, and also when the narrowband rule converted it and the user declined
// the write. In ship mode the written image is also saved as the ship file.
DownloadCommandOutcome DownloadImage(RadioImage& document, const DownloadCommandSettings& settings,
                                     const RadioCommandServices& services);

// Maintenance: the radio identity check of the document's image, then operation 13 on a local copy, which
// the document takes back. False when the check refused it or the operation failed.
bool RunMaintenanceCommand(RadioImage& document, int accessLevel, const RadioCommandServices& services);

// Radio Data Recovery (question 15, operation 11) and ADJ-Data Return to Default (question 34, operation
// 12): asked first, then run on a blank image carrying the document's password; the document never changes.
bool RunRadioServiceCommand(int question, int operation, const RadioImage& document,
                            const RadioCommandServices& services);

// String ids of the narrowband question at download: before 2013 it offers the conversion, from 2013 on it
// tells of it (33025 followed by 33026).
enum NarrowbandQuestion : int {
    kMsgNarrowbandOffer = 33024,
    kMsgNarrowbandDone = 33025,
    kMsgNarrowbandAskDownload = 33026,
    kMsgNarrowbandCaption = 33027,
};
