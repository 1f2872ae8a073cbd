// RD482: the programming application for the KR-6100/6200/610 series radios.
#include "app/ui/RD482App.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Set, the program prints when its window is first exposed and how much memory it holds then, and ends:
// the start-up benchmark runs it this way.
constexpr const char* kStartupProbeVariable = "RD482_STARTUP_PROBE";

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

void ReportFirstExpose()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("first-expose-ns %lld rss-kib %ld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                ResidentKiB());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    std::vector<std::string> arguments(argv, argv + argc);
    CRD482App app(arguments);
    if (qEnvironmentVariableIsSet(kStartupProbeVariable))
        app.firstExposeHandler = [] {
            ReportFirstExpose();
            QCoreApplication::exit(0);
        };
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 0;
    }
    const int code = QApplication::exec();
    app.ExitInstance();
    return code;
}
