#pragma once
// What the radio link benchmarks share: the simulator program run as a process of its own, a progress dialog
// that shows nothing, the radio's memory file and the processor time of this process.

#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "image/ProjectFile.h"
#include "serial/CommProgressDialog.h"
#include "serial/RDCommunicationEvent.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace radiobench {

namespace fs = std::filesystem;

constexpr const char* kModelFile = "default614vc.R482";

// Pauses the protocol prescribes.
constexpr double kDrainPauseS = 0.005 + 0.011; // before every exchange: 5 ms, then one quiet read deadline
constexpr double kPortDrainPauseS = 0.005;     // what the port spends there now
constexpr double kProbeDelayS = 0.100;         // before the first direct read
constexpr double kLineSetupS = 0.280;          // between the two passes of the line set-up
constexpr double kCloseS = 0.200;              // the close's reopening pauses
constexpr int kEepromFrameBytes = 8;
constexpr int kEepromReplyOverhead = 4;
constexpr int kFlashExchangeBytes = 6 + 516;
constexpr int kEndFrameBytes = 4;

// A progress dialog that shows nothing: the benchmark measures the link, not the window.
class SilentProgress : public CommProgressDialog {
public:
    explicit SilentProgress(std::atomic<bool>& abortFlag) : abort_(abortFlag) {}
    int DoModal() override
    {
        abort_.store(false);
        ready_.store(true);
        while (!closed_.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ended_.store(true);
        return 2;
    }
    // Polls as often as the real progress dialog does.
    void WaitForWorker(const std::function<bool()>& finished) override
    {
        while (!finished())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    bool HasWindow() const override { return ready_.load(); }
    bool HasModalRunEnded() const override { return ended_.load(); }
    int PendingUnits() const override { return 0; }
    void OnCommText(int) override {}
    void OnCommResult(int code) override { result_ = code; }
    void OnCommCancelButton(bool) override {}
    void OnCommProgressBar(bool) override {}
    void OnCommRange(int) override {}
    void OnCommPosition(int) override {}
    void OnCommStep(int) override {}
    void OnCommTitle(int) override {}
    int OnCommMessageBox(int) override { return 0; }
    int OnCommPassword(std::string&) override { return kIdCancel; }
    void OnCommFinish() override {}
    void OnCommReset() override {}
    int MessageBoxOnDialog(const std::string&, const std::string&, unsigned) override { return kIdOk; }
    void OnClose() override { closed_.store(true); }

private:
    std::atomic<bool>& abort_;
    std::atomic<bool> ready_{false};
    std::atomic<bool> ended_{false};
    std::atomic<bool> closed_{false};
    int result_ = -1;
};

inline fs::path BinFolder()
{
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "bin";
}

// The radio's memory: the model's default file with a product code that passes and no password.
inline fs::path WriteRadioFile(const fs::path& folder)
{
    auto image = std::make_unique<RadioImage>();
    image->fill(0xFF);
    LoadProjectFile((BinFolder() / kModelFile).string(), image->data());
    (*image)[2] = 25;
    (*image)[3] = 0;
    const fs::path path = folder / "radio.R482";
    SaveProjectFile(path.string(), image->data());
    return path;
}

struct SimulatorProcess {
    pid_t pid = -1;
    std::string device;
};

// Runs a simulator program of build/bin (radiosim, loadersim) with its arguments and reads the device path it
// prints first.
inline SimulatorProcess StartSimulatorProgram(const std::string& name, std::vector<std::string> arguments)
{
    int out[2];
    if (::pipe(out) != 0)
        return {};
    SimulatorProcess process;
    process.pid = ::fork();
    if (process.pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        const std::string program = (BinFolder() / name).string();
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    char line[256] = {};
    FILE* stream = ::fdopen(out[0], "r");
    if (stream != nullptr && std::fgets(line, sizeof line, stream) != nullptr)
        process.device = std::string(line, std::strcspn(line, "\n"));
    if (stream != nullptr)
        std::fclose(stream);
    return process;
}

inline SimulatorProcess StartSimulator(int baudRate, const fs::path& radioFile)
{
    return StartSimulatorProgram(
        "radiosim", {"--baud", std::to_string(baudRate), "--direct", "--quiet", radioFile.string()});
}

inline void StopSimulator(const SimulatorProcess& process)
{
    if (process.pid <= 0)
        return;
    ::kill(process.pid, SIGTERM);
    ::waitpid(process.pid, nullptr, 0);
}

inline double ProcessorSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One whole transfer against a simulator process per iteration: the operation runs on an erased image (or,
// with startFromRadioFile, on the radio's own project loaded first), and the counters compare the wall time
// with the least the protocol allows (floorSeconds for the drain pause of the protocol and of the port).
inline void RunFullTransfer(benchmark::State& state, int operation, bool startFromRadioFile,
                            double (*floorSeconds)(int baudRate, double drainPauseS))
{
    const int baudRate = static_cast<int>(state.range(0));
    char pattern[] = "/tmp/rd482-link-bench-XXXXXX";
    const fs::path folder = ::mkdtemp(pattern);
    fs::copy_file(BinFolder() / kModelFile, folder / kModelFile);
    const fs::path radioFile = WriteRadioFile(folder);
    SetProgramFolderHook([folder] { return folder.string(); });
    SetMessageHook([](int, const std::string&, unsigned) { return kIdOk; });
    SetCommProgressDialogFactory(
        [](std::atomic<bool>& abortFlag) { return std::make_unique<SilentProgress>(abortFlag); });
    g_accessLevel = kAccessEngineer;

    double wall = 0, cpu = 0;
    for (auto _ : state) {
        const SimulatorProcess simulator = StartSimulator(baudRate, radioFile);
        auto image = std::make_unique<RadioImage>();
        image->fill(0xFF);
        if (startFromRadioFile)
            LoadProjectFile(radioFile.string(), image->data());
        RDCommunicationEvent runner(simulator.device, baudRate); // the simulator paces the wire at this rate
        const double cpuBefore = ProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        const bool succeeded = runner.RunOperation(operation, image->data());
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        cpu = ProcessorSeconds() - cpuBefore;
        wall = elapsed.count();
        StopSimulator(simulator);
        state.SetIterationTime(wall);
        if (!succeeded)
            state.SkipWithError("the transfer failed");
    }
    const double floor = floorSeconds(baudRate, kDrainPauseS);
    const double portFloor = floorSeconds(baudRate, kPortDrainPauseS);
    state.counters["wall_s"] = wall;
    state.counters["floor_s"] = floor;
    state.counters["over_floor"] = wall / floor - 1.0;
    state.counters["port_floor_s"] = portFloor;
    state.counters["over_port_floor"] = wall / portFloor - 1.0;
    state.counters["cpu_share"] = cpu / wall;

    SetCommProgressDialogFactory(nullptr);
    SetMessageHook(nullptr);
    SetProgramFolderHook(nullptr);
    fs::remove_all(folder);
}

} // namespace radiobench
