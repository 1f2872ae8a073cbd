#pragma once
// Ids every part of an alignment run shares: the run's messages and the signal generator types.

#include "core/CoreHooks.h"

#include <string>

// Messages of the run and its pages.
enum AlignmentRunMessages : int {
    kMsgAlignmentNotNeeded = 33054, // asked before the VCO and modulation balance pages
    kMsgFinishAlignment = 33056,    // asked before either end of the run
    kMsgCmdRequestError = 33059,    // a live command failed
    kMsgTuneSetError = 33060,       // the radio refused a tune value of the receiver sweep
    kMsgAlignmentBackupUnreadable = 34270,
    kMsgAlignmentEndFailed = 34271,
};

// A command the radio did not carry out (33059, 33060): a warning captioned "Error". The questions and the
// run's own messages keep the program's name.
inline void ShowAlignmentFailure(int stringId)
{
    ShowMessage(stringId, std::string(), kMbOk | kMbIconWarning | kMbCaptionError);
}

// The signal generator the deviation and modulation balance pages are measured with.
constexpr int kGeneratorInternal = 0;
constexpr int kGeneratorExternal = 1;
