#pragma once
// Operation 1: writing the data image into the radio, and the partial downloads 15-18 over a link another
// operation has opened.

#include "image/RadioImage.h"
#include "serial/OperationContext.h"
#include "serial/TransferLists.h"

// Connects (own link), checks that the file suits the radio and that the user may program it, reads the
// radio's own areas back into the image, prepares it and writes it between the download markers. The image
// is left as prepared and written. Worker thread.
bool DownloadOperation(OperationContext& context, Byte* image, int continuation);

// The lists of the partial downloads. Operations 15-17: the EEPROM alignment area; operation 15 also the
// alignment page and the used channel pages. Operation 18: flash page 0 and the used channel pages.
TransferLists BuildPartialDownloadLists(int operation, Byte* image);

// Operations 15-17 and 18: write their lists with the markers over an open link; no connect, no end frame.
bool DownloadAlignmentBlocks(OperationContext& context, int operation, Byte* image);
bool DownloadChannelPages(OperationContext& context, Byte* image);
