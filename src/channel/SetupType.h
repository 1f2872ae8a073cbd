#pragma once
// The setup types the user chose in the settings file ("SetupType"): Basic pages, or the Expert pages with
// their extra systems.

constexpr int kSetupTypeBasic = 0;
constexpr int kSetupTypeExpert = 1;

// "SetupType"/"MDC1200": 1 Expert; any other value reads as Basic.
int GetMdc1200SetupType();
// "SetupType"/"Scan": 1 Expert; any other value reads as Basic.
int GetScanSetupType();
