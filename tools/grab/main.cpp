// grab: writes one picture of every window of the three programs, as each opens, into a folder.
//   grab <folder> [word...]
// With words, only the windows whose tour stop names one of them. Runs offscreen unless QT_QPA_PLATFORM
// says otherwise; nothing waits for a person, and nothing is written outside the folder.

#include "WindowTour.h"

#include "platform/ui/ModalRun.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool Wanted(const TourStop& stop, const std::vector<std::string>& words)
{
    if (words.empty())
        return true;
    for (const std::string& word : words)
        if (stop.name.find(word) != std::string::npos)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [word...]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "%s: cannot make the folder %s\n", argv[0], argv[1]);
        return 1;
    }
    const std::vector<std::string> words(argv + 2, argv + argc);

    int failed = 0;
    TourWorld world;
    for (const TourStop& stop : TourStops()) {
        if (!Wanted(stop, words))
            continue;
        stop.run([&](const std::string& name, QWidget& window) {
            const QString path = folder.filePath(QString::fromStdString(name) + QStringLiteral(".png"));
            const bool saved = window.grab().save(path);
            failed += saved ? 0 : 1;
            std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
        });
        for (const std::string& run : TakeUnansweredModalRuns())
            std::fprintf(stderr, "%s: a window the tour did not expect: %s\n", stop.name.c_str(),
                         run.c_str());
    }
    return failed == 0 ? 0 : 1;
}
