#pragma once
// The program-wide flags: the service state set at start-up, the radio link's settings, the display and
// menu flags, and the print state. Plain globals of the UI thread (workers get a snapshot); tests save and
// restore them all at once.

#include <string>

// 0 normal, 1 Engineer Mode, 2 Manufacture Mode.
extern int g_accessLevel;
enum AccessLevel : int { kAccessNormal = 0, kAccessEngineer = 1, kAccessManufacture = 2 };

// 0 normal, 1 Engineer Mode, 2 Manufacture Mode, 3 serial-number mode, 4 ship mode.
extern int g_startMode;

// Serial device through which the radio is reached (a device path, not a port number).
extern std::string g_comPort;
// Interface type of that port: what is on the other end of the device.
extern int g_comInterfaceType;
enum ComInterfaceType : int {
    kInterfaceNotFound = 0, // no device claims the port
    kInterfacePlainSerial = 1,
    kInterfaceQic20 = 2,
    kInterfaceQic20Special = 3,
    kInterfaceQic22 = 4,
};
// Baud rate of the radio link; starts at the first row of BaudRateOptions.
extern int g_comBaudRate;

// 0 the list layout (channel grid beside the zone list), 1 the zone-list layout (zone list beside the
// channel detail); stored as "MainScreen"/"DisplayMode".
extern int g_displayMode;
constexpr int kListLayout = 0;
constexpr int kZoneListLayout = 1;

// Set once the main window's middle row has created its panes. Panes test it before they refresh from the
// image, since a refresh before then would reach panes that do not exist yet.
extern bool g_paneLayoutReady;

// Menu set-up flags, set just before a menu is built.
extern bool g_menuRowCommands;   // the Edit menu offers the whole-row channel commands
extern bool g_menuCanSetPri1;    // ... and "&Set to Pri-1 CH"
extern bool g_menuCanCancelPri1; // ... and "Ca&ncel the Pri-1 CH"
extern bool g_menuHasDisplay;    // the Signaling menu offers "5-Tone &Status"
extern bool g_menuMdcExpert;     // the Signaling menu offers "MDC1200 &System"
extern bool g_menuNoInsert;      // the zone lists' context menu leaves out "&Insert"
extern bool g_menuGridRowMode;   // the grids' context menu copies and pastes whole rows

// True while the print document is being built: texts come from the print forms of the language file.
extern bool g_printMode;
// Set when every page's cached print text must be built again.
extern bool g_printCachesInvalid;

// Every flag above at one moment, for tests that must leave the program as they found it.
struct ProgramGlobalsSnapshot {
    int accessLevel;
    int startMode;
    std::string comPort;
    int comInterfaceType;
    int comBaudRate;
    int displayMode;
    bool paneLayoutReady;
    bool menuRowCommands;
    bool menuCanSetPri1;
    bool menuCanCancelPri1;
    bool menuHasDisplay;
    bool menuMdcExpert;
    bool menuNoInsert;
    bool menuGridRowMode;
    bool printMode;
    bool printCachesInvalid;
};

ProgramGlobalsSnapshot SaveProgramGlobals();
void RestoreProgramGlobals(const ProgramGlobalsSnapshot& snapshot);
