#pragma once
// Brelm's own texts. Brelm gives many string ids texts other than RD482's, so it installs this table in
// front of the shared one (SetProgramStringTable) at start-up. The write run's messages keep their texts
// with the run (FirmwareWriteText); the table takes them from there.

#include "share/LanguageText.h"

#include <span>

enum BrelmStringId : int {
    kStrComPort = 141,
    kStrBaudRate = 142,
    kStrConfigure = 143,
    kStrConnectedType = 144,
    kStrQic20Series = 145,
    kStrQic6 = 146,
    kStrNotFound = 147,
    kStrReload = 148,
    kStrBrowse = 149,
    kStrWrite = 150,
    kStrFileConv = 151,
    kStrDump = 152,
    kStrClose = 153,
    kStrPassword = 154,
    kStrOk = 155,
    kStrCancel = 156,
    kStrFileColumn = 157,
    kStrDateColumn = 158,
    kStrBrowsePrompt = 159,
    kStrHeaderProductName = 161,
    kStrHeaderFirmVersion = 162,
    kStrHeaderCheckSum = 163,
    kStrHeaderFileName = 164,
    kStrHeaderChipName = 165,
    kStrHeaderProductCode = 166,
    kStrHeaderProductAddress = 167,
    kStrHeaderOther1 = 168,
    kStrHeaderOther2 = 169,
    kStrFileCannotOpen = 170,
    kStrFileMalformed = 171,
    kStrBrelmCaption = 180,
    kStrConfirmExit = 182,
    kStrPortOpenError = 183, // the write run's text, also for a typed port that is none
    kStrErrorCaption = 185,
    kStrMicJackPower = 188,
    kStrMicSpQic20Baud = 189,
    kStrQic22Series = 190,
    kStrMicSpQic22Baud = 191,
    kStrMicSpQic6Baud = 192,
    kStrDumpNotProvided = 193,
    kStrWriteNotStarted = 194,
};

// The caption of a message the main window shows: "Error" for a file or a write that fails, else "Brelm".
// (The write run names the captions of its own messages.)
int BrelmCaptionId(int stringId);

// The table SetProgramStringTable takes.
std::span<const ProgramString> BrelmStringTable();
