#pragma once
// Program-wide service state, set once at start-up from the command line and the access-code dialog.

// 0 normal, 1 Engineer Mode, 2 Manufacture Mode.
extern int g_accessLevel;

// 0 normal, 1 Engineer Mode, 2 Manufacture Mode, 3 serial-number mode, 4 ship mode.
extern int g_startMode;

enum AccessLevel : int { kAccessNormal = 0, kAccessEngineer = 1, kAccessManufacture = 2 };
