#pragma once
// The settings the program hands a radio operation's runner.

#include "serial/RDComCommand.h"

// What an operation takes from the program besides its globals.
struct RadioRunOptions {
    bool serialWriteCheck = false; // the Marketing page's Serial Write Check
    int programMajor = 0;          // this program's version, stamped into the radio by a download
    int programMinor = 0;
    ConnectWaits connectWaits;
    SerialTimeouts linkTimeouts = kLinkTimeouts;
};
