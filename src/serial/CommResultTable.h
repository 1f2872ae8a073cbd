#pragma once
// The texts of a radio operation: the result codes an operation ends with and the message box each one
// shows, the progress texts of the progress dialog and the operation captions. The main frame reads the
// result texts too. Texts come through the language file.

#include "image/OptionTable.h"

#include <span>
#include <string>

// Result codes of the link, upload and download (0 is no error and shows nothing).
enum CommResultCode : int {
    kCommOk = 0,
    kCommPortOpenError = 1,
    kCommTimeOut = 2,
    kCommError = 3,
    kCommPasswordMismatch = 4,
    kCommProductTypeError = 5,
    kCommReadError = 6,
    kCommUploadCompleted = 7,
    kCommDownloadCompleted = 8,
    kCommStartDownloading = 9,
    kCommProductMismatch1 = 10,
    kCommProductMismatch2 = 11,
    kCommBandMismatch = 12,
    kCommRangeMismatch = 13,
    kCommNoEnabledChannel = 14,
    // Radio Data Recovery
    kCommRecoveryStart = 15,
    kCommRecoveryProductError = 16,
    kCommAlignChecksumRecovered = 17,   // ERROR_1
    kCommDownloadMarkerRecovered = 18,  // ERROR_2
    kCommPasswordLockoutRecovered = 19, // ERROR_3
    kCommKillStunRecovered = 20,        // ERROR_4
    kCommNoErrorCodeContinue = 21,
    kCommRadioInfoRecovered = 22,
    kCommRadioInfoBroken = 23,
    kCommAdjBackupRecovered = 24,
    kCommAdjBackupBroken = 25,
    kCommHardwareBrokenDownload = 26,
    kCommHardwareBroken = 27,
    kCommSubAudioFilterRecovered = 28,
    kCommSubAudioFilterBroken = 29,
    kCommLcdTagRecovered = 30,
    kCommLcdTagBroken = 31,
    kCommNothingBroken = 32,
    kCommHardwareRecovered = 33,
    // ADJ-Data Return to Default
    kCommAdjDefaultStart = 34,
    kCommAdjDefaultProductError = 35,
    kCommAdjBackupMismatch = 36,
    kCommAdjDefaultCompleted = 37,
    // Alignment
    kCommAlignmentCompleted = 38,
};

struct CommResultRow {
    int code;
    int textId;
    int captionId;
    unsigned flags; // message box buttons and icon (share/CoreHooks.h)
};

// All 38 rows, in the order the program lists them.
std::span<const CommResultRow> CommResultTable();

// Empty text and caption, and flags -1, for a code without a row.
std::string GetCommResultText(int code);
std::string GetCommResultCaption(int code);
int GetCommResultFlags(int code);

// Progress text keys of the dialog's message line.
enum ProgressTextKey : int {
    kTextCleared = 0,
    kTextSwitchOnUpload = 1,
    kTextSwitchOnDownload = 2,
    kTextUploading = 3,
    kTextDownloading = 4,
    kTextPleaseWait = 5,
    kTextSwitchOnAlignment = 7,
    kTextMobileOrPortableUpload = 10,
    kTextMobileOrPortableDownload = 11,
    kTextMobileOrPortableAlignment = 12,
};

// The text of a key; empty for a key without a row.
std::string GetProgressText(int key);

// Captions of the progress dialog by caption key, ended by value -1; an unknown key shows the first row's
// (empty) text. The dialog localises it in place on the UI thread.
extern ST_DISPDATA OperationTitleTable[];

enum OperationTitleKey : int {
    kTitleUpload = 3,
    kTitleDownload = 4,
    kTitleAlignment = 6,
    kTitleRecovery = 8,
    kTitleAdjToDefault = 9,
};
