// Writes the help pages into the help folder at build time:
//   mkhelp <help folder> <hand-written pages folder> <project file to open the pages on>
// The hand-written pages are copied into the help folder first (by the build); every topic path they do not
// provide gets a page made from the program's own tables. Any path without a page fails the build.

#include "image/ProjectFile.h"
#include "platform/ui/ModalRun.h"
#include "tools/mkhelp/FinderRuns.h"
#include "tools/mkhelp/FoundConditions.h"
#include "tools/mkhelp/HelpContexts.h"
#include "tools/mkhelp/HelpPages.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

std::set<std::string> HandWrittenPages(const std::filesystem::path& folder)
{
    std::set<std::string> pages;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file())
            pages.insert(std::filesystem::relative(entry.path(), folder).generic_string());
    return pages;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && std::string_view(argv[1]) == kFinderChildArgument) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        SetModalTestMode(true);
        return RunFinderChild(argc, argv);
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: mkhelp <help folder> <hand-written pages folder> <project file>\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    // The pages are opened only to read their tables: no screen is needed, and no dialog may wait.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetModalTestMode(true);

    RadioImage image{};
    if (ReadProjectFile(argv[3], image.data()) != 1) {
        std::fprintf(stderr, "mkhelp: cannot read %s\n", argv[3]);
        return 1;
    }
    // What each combo and list column offers, read in every context its rules ask about.
    const std::filesystem::path programFolder = std::filesystem::path(argv[3]).parent_path();
    // What each lever and setting of the document changes of the windows, found by changing them in child
    // processes while this one reads what the windows offer in each context.
    FinderRuns finder(programFolder, QCoreApplication::applicationFilePath().toStdString());
    const HelpContextOffers offers = ReadOffersInContexts(programFolder);
    const FoundInContexts found = finder.Take();
    const auto read = std::chrono::steady_clock::now();
    HelpWindowIndex windows = CollectHelpWindows(image.data(), &offers);
    const FoundConditionIndex words = WordFindings(found.found, found.contexts, windows);
    for (auto& [form, window] : windows)
        window.found = &words;
    const HelpFolderReport report = WriteHelpFolder(argv[1], windows, HandWrittenPages(argv[2]));
    for (const std::string& error : report.errors)
        std::fprintf(stderr, "mkhelp: %s\n", error.c_str());
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    const auto reading = std::chrono::duration_cast<std::chrono::milliseconds>(read - started);
    std::printf("mkhelp: %d pages written in %lld ms (%zu contexts read, %zu findings in %zu, in %lld ms)\n",
                report.pagesWritten, static_cast<long long>(elapsed.count()), offers.contexts.size(),
                found.found.findings.size(), found.contexts.size(), static_cast<long long>(reading.count()));
    return report.errors.empty() ? 0 : 1;
}
