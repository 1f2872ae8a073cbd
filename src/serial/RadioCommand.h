#pragma once
// The one shape of every radio command of the main window: the operation runs on a copy of the
// document's image over the configured port; only a successful run, followed by the operation's
// follow-up, replaces the document's image. UI thread.

#include "image/RadioImage.h"

// True when the operation succeeded and the document's image took the result.
bool RunRadioCommand(int operation, RadioImage& documentImage);
