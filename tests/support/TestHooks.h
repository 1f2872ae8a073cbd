#pragma once
// Hooks for tests: records every message instead of showing it, gives the program a temporary folder of
// its own (with the default files copied in on request) and a fixed clock. Restores everything on exit.

#include "core/CoreHooks.h"

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

struct RecordedMessage {
    int stringId;
    std::string appendedText;
    unsigned flags;
};

class ScopedTestHooks {
public:
    ScopedTestHooks()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "rd482-test-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        previousMessageHook_ = SetMessageHook([this](int id, const std::string& text, unsigned flags) {
            messages.push_back({id, text, flags});
            return answer;
        });
        SetProgramFolderHook([this] { return folder_; });
        SetLocalTimeHook([this] { return clock; });
    }
    ~ScopedTestHooks()
    {
        SetMessageHook(std::move(previousMessageHook_));
        SetProgramFolderHook(nullptr);
        SetLocalTimeHook(nullptr);
        SetDocumentImageHook(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ScopedTestHooks(const ScopedTestHooks&) = delete;
    ScopedTestHooks& operator=(const ScopedTestHooks&) = delete;

    // The program folder, without a trailing separator.
    const std::string& Folder() const { return folder_; }
    std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }

    // Copies one default file that the build wrote into the program folder.
    void InstallDefaultFile(const std::string& name) const
    {
        std::filesystem::copy_file(std::filesystem::path(RD482_BIN_DIR) / name, PathOf(name),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Simulates a program whose folder cannot be resolved.
    void LoseProgramFolder()
    {
        SetProgramFolderHook([] { return std::string(); });
    }

    std::vector<RecordedMessage> messages;
    int answer = kIdOk;
    std::optional<LocalTime> clock = LocalTime{2012, 3, 2, 10, 7, 0, 0};

private:
    std::string folder_;
    MessageHook previousMessageHook_; // the program's own, put back at the end
};
