#pragma once
// The radio service operations, which repair or reset data in the radio without a user image: Radio Data
// Recovery (operation 11), ADJ-Data Return to Default (operation 12) and Maintenance (operation 13). Worker
// thread; each ends with its result code on the progress dialog.

#include "image/RadioImage.h"
#include "serial/OperationContext.h"

// Looks for the known kinds of damage one after the other and repairs the first it finds. True when a
// repair was written.
bool RecoveryOperation(OperationContext& context, Byte* image);
// Copies the radio's ADJ backup over its alignment page and writes the radio's data back. True when done.
bool AdjDefaultOperation(OperationContext& context, Byte* image);
// Clears the radio's maintenance request (flash page 1 offset 5) when it is due and the user agrees.
bool MaintenanceOperation(OperationContext& context, Byte* image);

// String ids of the messages the maintenance shows itself.
enum MaintenanceMessage : int {
    kMsgNoMaintenanceNeeded = 33305, // "It doesn't need maintenance."
    kMsgStartMaintenance = 33306,    // "Could you start maintenance?"
};
