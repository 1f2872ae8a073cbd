/*
 * Defines the program-wide flags with their start values and copies them as one set into a
 * snapshot and back, so a new flag also needs a snapshot member and a line in both functions.
 */
#include "core/ProgramGlobals.h"

int g_accessLevel = kAccessNormal;
int g_startMode = 0;
// g_comPort, g_comInterfaceType and g_comBaudRate are defined beside BaudRateOptions, whose first row
// g_comBaudRate takes during static construction.
int g_displayMode = 0;
bool g_paneLayoutReady = false;
bool g_menuRowCommands = false;
bool g_menuCanSetPri1 = false;
bool g_menuCanCancelPri1 = false;
bool g_menuHasDisplay = false;
bool g_menuMdcExpert = false;
bool g_menuNoInsert = false;
bool g_menuGridRowMode = false;
bool g_printMode = false;
bool g_printCachesInvalid = false;

// The snapshot holds copies, the port string included, so later changes to the globals do not
// reach it.
ProgramGlobalsSnapshot SaveProgramGlobals()
{
    // Values meet members by position alone: two neighbouring bools swapped here would still
    // compile, and a value missing at the end would leave its member false.
    return {g_accessLevel,     g_startMode,       g_comPort,         g_comInterfaceType, g_comBaudRate,
            g_displayMode,     g_paneLayoutReady, g_menuRowCommands, g_menuCanSetPri1,   g_menuCanCancelPri1,
            g_menuHasDisplay,  g_menuMdcExpert,   g_menuNoInsert,    g_menuGridRowMode,  g_printMode,
            g_printCachesInvalid};
}

// Only assigns the variables; no menu, pane or port is updated here. The snapshot stays unchanged
// and can be restored again.
void RestoreProgramGlobals(const ProgramGlobalsSnapshot& s)
{
    g_accessLevel = s.accessLevel;
    g_startMode = s.startMode;
    g_comPort = s.comPort;
    g_comInterfaceType = s.comInterfaceType;
    g_comBaudRate = s.comBaudRate;
    g_displayMode = s.displayMode;
    g_paneLayoutReady = s.paneLayoutReady;
    g_menuRowCommands = s.menuRowCommands;
    g_menuCanSetPri1 = s.menuCanSetPri1;
    g_menuCanCancelPri1 = s.menuCanCancelPri1;
    g_menuHasDisplay = s.menuHasDisplay;
    g_menuMdcExpert = s.menuMdcExpert;
    g_menuNoInsert = s.menuNoInsert;
    g_menuGridRowMode = s.menuGridRowMode;
    g_printMode = s.printMode;
    g_printCachesInvalid = s.printCachesInvalid;
}
