#pragma once
// The hidden service modes: which mode the command line asks for, and whether its access code is typed.
// Each program gives its modes as a table; the walk and the access-code flow are the same for all.
// The access codes are settings, never constants of the code: the table names the settings entry and the
// value it has when nobody configured one. A typed code is compared in full and case-sensitively, and is
// never logged or shown.

#include "image/OptionTable.h"

#include <functional>
#include <optional>
#include <span>
#include <string>

// Settings section that holds the access codes, one entry per mode.
constexpr const char* kAccessCodeSection = "AccessCode";

struct ServiceModeRow {
    int startMode;          // the value g_startMode takes when the mode is granted
    int accessLevel;        // the value g_accessLevel takes
    const char* switchName; // matched as "/name" or "-name", ignoring case; null for the normal mode
    bool endsWalk;          // the first such switch wins; other switches let a later one win
    const char* codeEntry;  // entry of kAccessCodeSection holding the code; null: no code asked
    const char* defaultCode;
    int grantedStringId; // string shown once the code was right; 0 for none
    // What the access-code dialog says it asks for; null shows no prompt.
    const char* prompt;
};

// RD482's modes: normal, Engineer, Manufacture, serial-number and ship.
std::span<const ServiceModeRow> RD482ServiceModes();

// Main window titles by start mode.
extern ST_DISPDATA WindowTitleOptions[];

// The mode the command line asks for (`commandLine[0]` is the program and is skipped); the table's normal
// row (the one without a switch) when no switch is given; null when the table has no such row either.
const ServiceModeRow* FindRequestedServiceMode(std::span<const ServiceModeRow> modes,
                                               std::span<const std::string> commandLine);

// Asks for the access code; the typed text after OK, nothing after Cancel.
using AccessCodePrompt = std::function<std::optional<std::string>()>;

// Whether the mode is granted: at once for a mode without a code; else after the configured code was typed
// within three tries, showing the mode's warning (information box) when it has one. Cancel, an empty text
// or a third wrong code refuse it silently, and so does an empty configured code, which nobody can type.
bool GrantServiceMode(const ServiceModeRow& mode, const std::string& configuredCode,
                      const AccessCodePrompt& prompt);

// Sets g_startMode and g_accessLevel from the mode; null sets the normal mode.
void ApplyServiceMode(const ServiceModeRow* mode);
