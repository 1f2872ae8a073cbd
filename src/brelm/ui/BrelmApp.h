#pragma once
// Brelm's start-up and end: one copy at a time (a lock file; a second copy ends silently), the priority
// raised for the run where the system allows it, the service mode from the command line after its access
// code, Brelm.ini read before the main window opens and written after it closes, and the debug log.

#include <string>
#include <vector>

class CBrelmApp {
public:
    explicit CBrelmApp(std::vector<std::string> commandLine);

    // The whole run: returns once the main window has closed (or at once for a second copy). The exit code.
    int InitInstance();

private:
    std::vector<std::string> commandLine_;
};
