#pragma once
// Start-up's choice of the hidden service mode: the mode the command line asks for, granted once its
// access code (a setting of section "AccessCode") is typed into the access-code dialog.

#include "common/ServiceModeTable.h"

#include <span>
#include <string>

class ProfileStore;

// The access code configured for the mode: its settings entry, or the mode's default when none is stored.
std::string ConfiguredAccessCode(ProfileStore& settings, const ServiceModeRow& mode);

// Sets g_startMode and g_accessLevel from the command line (`commandLine[0]` is the program). Cancel, an
// empty text or three wrong codes leave the normal mode; start-up goes on either way. UI thread only.
void SelectServiceMode(ProfileStore& settings, std::span<const ServiceModeRow> modes,
                       std::span<const std::string> commandLine);
