#pragma once
// Operation 0: reading the radio into the image, and what the program does with a successful upload.

#include "image/RadioImage.h"
#include "serial/OperationContext.h"

// Continuation flag of the upload and download: 0 when the operation owns the link, 1 when it runs over
// a link another operation opened, 2 like 1 without the password check.
enum Continuation : int { kOwnLink = 0, kOpenLink = 1, kOpenLinkNoPassword = 2 };

// Reads the radio's blocks for the operation's access level into the image and fills the channel pages
// not read from the model's default file. Worker thread.
bool UploadOperation(OperationContext& context, Byte* image, int continuation);

// The fix-ups of an uploaded image before the document takes it: the UHF upper band edge, and an LTR
// radio that asks for it takes the default template's LTR data. UI thread (reads the access level).
void FinishUploadedImage(Byte* image);
