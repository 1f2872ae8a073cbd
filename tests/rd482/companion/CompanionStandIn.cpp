// Stands in for Brelm and Vocamint in the launch tests. Each run appends one line to "<program>.runs"
// beside itself: its arguments, then "|" and the COM_PORT line of the Brelm.ini beside it as it was when
// the run started ("-" without one). It then runs until "<program>.release" appears (at most 20 s).

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::string ComPortLine(const std::filesystem::path& folder)
{
    std::ifstream ini(folder / "Brelm.ini");
    for (std::string line; std::getline(ini, line);)
        if (line.rfind("COM_PORT=", 0) == 0)
            return line;
    return "-";
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path self = std::filesystem::absolute(argv[0]);
    std::string arguments;
    for (int i = 1; i < argc; ++i)
        arguments += (i > 1 ? " " : "") + std::string(argv[i]);
    std::ofstream(self.string() + ".runs", std::ios::app)
        << arguments << "|" << ComPortLine(self.parent_path()) << "\n";
    const std::filesystem::path release = self.string() + ".release";
    for (int waited = 0; waited < 2000 && !std::filesystem::exists(release); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 0;
}
