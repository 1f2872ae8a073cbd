#pragma once
// The one shape of every radio command of the main window: the operation runs on a copy of the
// document's image over the configured port; only a successful run, followed by the operation's
// follow-up, replaces the document's image. UI thread.

#include "image/RadioImage.h"
#include "serial/RadioRunOptions.h"

#include <functional>

// True when the operation succeeded and the document's image took the result.
bool RunRadioCommand(int operation, RadioImage& documentImage, const RadioRunOptions& options = {});

// Runs the operation on the image over the configured port; the runner takes its password digits from the
// image, then `prepare` (when given) changes the image before the run. True on success, the image changed.
bool RunRadioOperation(int operation, Byte* image, const RadioRunOptions& options,
                       const std::function<void(Byte*)>& prepare = {});
