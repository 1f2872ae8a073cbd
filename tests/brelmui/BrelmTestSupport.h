/*
 * Each ProgramFolder directs the program folder hook to a fresh directory for as long as it lives,
 * and a global test environment keeps Brelm's string table set for the run. Both change state of
 * the whole process.
 */
#pragma once
// A program folder of the test's own (it holds Brelm.ini, the log and the firmware files), and small file
// helpers.

#include "brelm/BrelmStrings.h"
#include "core/CoreHooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace brelm_test {

namespace fs = std::filesystem;

inline const std::string kSampleDir = RD482_FIRMWARE_SAMPLE_DIR;

class ProgramFolder {
public:
    ProgramFolder()
    {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep parallel runs apart. There is no current test
        // outside a running one, so create this object only in a test or its fixture.
        path_ = fs::temp_directory_path() / ("brelmui_" + std::string(test->test_suite_name()) + "_" +
                                             test->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
        // The hook owns a copy of the path. Keep one ProgramFolder at a time: the destructor
        // clears the hook whoever set it.
        SetProgramFolderHook([folder = path_.string()] { return folder; });
    }
    ~ProgramFolder()
    {
        SetProgramFolderHook({});
        fs::remove_all(path_);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const fs::path& Path() const { return path_; }
    std::string Slashed() const { return path_.string() + "/"; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// The whole test program is Brelm's: its own texts come before the shared ones, as in the program.
class BrelmStringsEnvironment : public testing::Environment {
public:
    void SetUp() override { SetProgramStringTable(BrelmStringTable()); }
    void TearDown() override { SetProgramStringTable({}); }
};
// As an inline variable it registers once however many files include this header, before main
// runs; googletest deletes the environment.
inline testing::Environment* const kBrelmStrings =
    testing::AddGlobalTestEnvironment(new BrelmStringsEnvironment);

inline void WriteText(const std::string& path, const std::string& text)
{
    // Binary mode keeps line breaks as given, and the temporary stream closes at the end of the
    // statement, so the text can be read back at once.
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void CopySample(const std::string& sample, const fs::path& to)
{
    fs::copy_file(kSampleDir + "/" + sample, to, fs::copy_options::overwrite_existing);
}

} // namespace brelm_test
