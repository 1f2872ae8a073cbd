#pragma once
// The radio operations by number: the function that runs on the worker thread, and what the program does
// with the image once the operation has succeeded.

#include "image/RadioImage.h"
#include "serial/OperationContext.h"
#include "serial/RadioOperation.h"

// Runs on the worker thread on the working copy of the image; true when the operation succeeded.
using OperationFunction = bool (*)(OperationContext& context, Byte* image);
// Runs on the UI thread on the working copy after success, before the caller takes it.
using OperationFollowUp = void (*)(Byte* image);

struct OperationRow {
    int number;
    OperationFunction run;
    OperationFollowUp followUp; // null: the caller takes the image as the operation left it
};

// The row of a number the program knows; null for any other number.
const OperationRow* FindOperation(int number);

// The operation's follow-up on a successful operation's image; nothing when it has none. UI thread.
void ApplyOperationFollowUp(int operation, Byte* image);
