#pragma once
// The steps radio operations are built from: connecting, the identity and password checks, and the block
// read loop. Worker thread of one operation; each step reports its failure through the context's
// CommErrorEvent.

#include "image/RadioImage.h"
#include "serial/OperationContext.h"
#include "serial/TransferLists.h"

#include <array>

// Opens the port and waits for the radio's handshake, up to four attempts; textKey is the prompt shown
// from the second attempt on.
bool cmd_PowerOn(OperationContext& context, int textKey, int connectType);
// The radio's product code and firmware variant suit this program at the operation's access level.
bool CheckProductType(OperationContext& context);
// Reads the radio's password page and checks the programming password against it.
bool ReadAndCheckPassword(OperationContext& context);
// The radio asks no password, the cable never does, the image's digits match, or the user types the
// radio's password within three tries.
bool CheckProgrammingPassword(OperationContext& context, const Byte* radioImage);

// Reads the lists' blocks into lists.image, one progress step per EEPROM block and three per flash page.
bool ReadBlocks(OperationContext& context, TransferLists& lists);
// Lets the progress bar run out before the dialog closes; ends early on Cancel or when the dialog has ended.
void WaitForProgressBar(OperationContext& context);

// Writes the lists' blocks between the two writes of the download marker (EEPROM 0xFFE-0xFFF): FF FF before,
// 5A A5 only once every block was written, so an interrupted write stays visible in the radio. No block
// reaches the marker: EEPROM ranges end at 0xFFD at the latest. Image page p goes to radio page
// p + pageOffset.
bool WriteBlocks(OperationContext& context, const TransferLists& lists, int pageOffset);
// The same loop without the markers, the clamp or the page offset.
bool WriteBlocksPlain(OperationContext& context, const TransferLists& lists);

// The progress bar framing one transfer: its range (the lists' units plus extraUnits) before, and after it
// the bar run out (success) or dropped (failure).
void BeginTransferProgress(OperationContext& context, const TransferLists& lists, int extraUnits = 0);
void EndTransferProgress(OperationContext& context, bool succeeded);

// Leaves programming mode when asked, then empties the line and closes the port.
void CloseRadioLink(OperationContext& context, bool sendEnd);

// 25 and 26 are the radios this program serves.
bool IsSupportedProductCode(int code);
// The identity check of the writing operations: 0 when the radio's product code (checked below access level
// 2) and, at access level 0, its firmware variant suit this program; else result 10 or 11.
int CheckRadioIdentity(const Byte* radioImage, int accessLevel);

// The image's programming password (flash page 1, 0x1E1-0x1E3), one digit (0-15) each, high nibble first.
std::array<int, 6> ReadProgrammingPasswordDigits(const Byte* image);

// Download checks: the radio and the file are of one band type and frequency type, and the radio's band
// covers the file's. Both pass at access levels 1 and 2.
bool CompareBandType(const Byte* radioImage, const Byte* fileImage, int accessLevel);
bool CheckFrequencyRange(const Byte* radioImage, const Byte* fileImage, int accessLevel);
