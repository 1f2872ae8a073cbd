#pragma once
// The setup types the user chose in the settings file ("SetupType"): Basic pages, or the Expert pages with
// their extra systems.

#include "image/RadioImage.h"

#include <string>

constexpr int kSetupTypeBasic = 0;
constexpr int kSetupTypeExpert = 1;

inline constexpr const char* kSetupTypeSection = "SetupType";
inline constexpr const char* kMdc1200SetupTypeEntry = "MDC1200";
inline constexpr const char* kScanSetupTypeEntry = "Scan";

// "SetupType"/"MDC1200": 1 Expert; any other value reads as Basic.
int GetMdc1200SetupType();
// When a rule that asks for the Expert MDC1200 pages holds, in words.
std::string Mdc1200ExpertWords();
// "SetupType"/"Scan", read the same way.
int GetScanSetupType();

// Every MDC1200 channel below the channel capacity goes back to signalling system 0: the system numbers
// of the Basic and the Expert MDC1200 pages name different records. Returns how many channels changed.
int ResetMdc1200SystemNumbers(Byte* image);
