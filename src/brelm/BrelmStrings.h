#pragma once
// Brelm's own texts. Brelm gives many string ids texts other than RD482's, so it installs this table in
// front of the shared one (SetProgramStringTable) at start-up.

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
    kStrErrorSync = 172,
    kStrErrorProduct = 173,
    kStrErrorBlockTimeout1 = 174,
    kStrErrorBlockTimeout2 = 175,
    kStrErrorFlashWrite1 = 176,
    kStrErrorFlashWrite2 = 177,
    kStrChecksumCorrect = 178,
    kStrChecksumWrong = 179,
    kStrBrelmCaption = 180,
    kStrProductMismatch = 181,
    kStrConfirmExit = 182,
    kStrErrorPortOpen = 183,
    kStrCompleteCaption = 184,
    kStrErrorCaption = 185,
    kStrErrorCommunication = 186,
    kStrErrorTimeOut = 187,
    kStrMicJackPower = 188,
    kStrMicSpQic20Baud = 189,
    kStrQic22Series = 190,
    kStrMicSpQic22Baud = 191,
    kStrMicSpQic6Baud = 192,
    kStrDumpNotProvided = 193,
    kStrWriteNotStarted = 194,
};

// The caption of a message: "Error" for the failures, "Complete" for the finished write, else "Brelm".
int BrelmCaptionId(int stringId);

// The table SetProgramStringTable takes.
std::span<const ProgramString> BrelmStringTable();
