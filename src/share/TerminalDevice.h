#pragma once
// Opening a serial line the way both radio links need it: only a real serial port or the far end of a
// pseudo-terminal, and only when no other program holds it. Shared by the radio link's port and the
// firmware writer's port.

#include <string>

// Whether the path names a serial line or the far end of a pseudo-terminal, looked at without opening it
// for reading or writing; when not, `failure` says why in a person's words, as OpenExclusiveTerminal does.
bool IsSerialTerminalPath(const std::string& path, std::string& failure);

// Opens the device for reading and writing (non-blocking, no controlling terminal) when it is a serial line
// and nobody else holds it, and marks it exclusive; -1 otherwise, with `failure` saying why in a person's
// words ("/dev/ttyUSB0: the device does not exist").
int OpenExclusiveTerminal(const std::string& path, std::string& failure);

// Lifts the exclusive mark and closes the descriptor (released even when close reports an error). True
// when the close succeeded.
bool CloseExclusiveTerminal(int fd);

// The termios speed constant of a rate, 0 when the port cannot run at it.
unsigned TerminalSpeedCode(int baudRate);

// True for the errors a pseudo-terminal or an adapter without modem lines gives for a request it does not
// carry (modem lines, purges); the link works without them.
bool IsRefusedByDevice(int error);
