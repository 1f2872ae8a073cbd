#pragma once
// The one shape of every radio command of the main window: the operation runs on a copy of the
// document's image over the configured port; only a successful run, followed by the operation's
// follow-up, replaces the document's image. UI thread.

#include "image/RadioImage.h"
#include "serial/RDComCommand.h"

#include <functional>

// What an operation takes from the program besides its globals.
struct RadioRunOptions {
    bool serialWriteCheck = false; // the Marketing page's Serial Write Check
    int programMajor = 0;          // this program's version, stamped into the radio by a download
    int programMinor = 0;
    ConnectWaits connectWaits;
    SerialTimeouts linkTimeouts = kLinkTimeouts;
};

// True when the operation succeeded and the document's image took the result.
bool RunRadioCommand(int operation, RadioImage& documentImage, const RadioRunOptions& options = {});

// Runs the operation on the image over the configured port; the runner takes its password digits from the
// image, then `prepare` (when given) changes the image before the run. True on success, the image changed.
bool RunRadioOperation(int operation, Byte* image, const RadioRunOptions& options,
                       const std::function<void(Byte*)>& prepare = {});
