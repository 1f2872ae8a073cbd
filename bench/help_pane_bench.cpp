// A topic shown in the Help Topics pane (goal under 20 ms): the pane alternates between two pages of a
// help folder written for the run, so every step finds, reads and lays out a page.
#include "frame/ui/HelpTopics.h"
#include "help/HelpPageFile.h"

#include <QApplication>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void WriteHelpBenchPage(const std::filesystem::path& file, const std::string& title)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    out << "<html><body><h2>" << title << "</h2>";
    for (int paragraph = 0; paragraph < 40; ++paragraph)
        out << "<p>Sets how the radio answers a call of this kind; <b>Enable</b> turns it on.</p>";
    out << "</body></html>";
}

void BM_ShowTopicInPane(benchmark::State& state)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "rd482-helpbench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path help = std::filesystem::path(pattern) / "RD482WIN";
    WriteHelpBenchPage(help / "rd482/Signal/2T/Sys/1STTONEDEC.htm", "1st Tone Decode");
    WriteHelpBenchPage(help / "rd482/Signal/2T/Sys/2NDTONEDEC.htm", "2nd Tone Decode");
    SetHelpPath(help.string());
    QWidget window;
    auto* pane = new CHelpTopics;
    pane->Create(CHelpTopics::kTemplateId, &window);
    (new QVBoxLayout(&window))->addWidget(pane);
    window.resize(400, 300);
    window.show();
    QApplication::processEvents();
    bool first = true;
    for (auto _ : state) {
        pane->ShowTopic(first ? 92271153 : 102271153, 404);
        pane->repaint();
        first = !first;
    }
    SetHelpPath({});
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_ShowTopicInPane)->Unit(benchmark::kMillisecond);

} // namespace
