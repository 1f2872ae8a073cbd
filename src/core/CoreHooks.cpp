/*
 * Routes requests for messages, time, folders and the document to functions kept in file-level
 * variables, and falls back to built-in behaviour where a slot is empty. The setters overwrite
 * those variables without a lock, so they must finish before other threads call in. Only the
 * document image call checks which thread it runs on.
 */
#include "core/CoreHooks.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

namespace {

MessageHook g_messageHook;
LocalTimeHook g_localTimeHook;
ProgramFolderHook g_programFolderHook;
DocumentImageHook g_documentImageHook;
ShellHooks g_shellHooks;
std::thread::id g_documentThread; // the thread that installed the document hook: the UI thread

int SafeDefaultButton(unsigned flags)
{
    // The mask strips icon and caption bits before the choice: kMbYesNo with kMbIconQuestion is
    // 0x24, which leaves 0x04 and answers No.
    switch (flags & kMbButtonMask) {
    case kMbOk:
        return kIdOk;
    case kMbYesNo:
        return kIdNo;
    default:
        return kIdCancel;
    }
}

std::optional<LocalTime> SystemLocalTime()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    // localtime_r fills the caller's own buffer, so concurrent calls do not overwrite each other's
    // result as with localtime.
    if (localtime_r(&seconds, &parts) == nullptr)
        return std::nullopt;
    // Taken from the same clock reading as the seconds, so both belong to one instant; a count
    // ending in 5123 gives 123.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // tm counts years from 1900 and months from 0, so 112 and 0 become 2012 and 1.
    return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,       parts.tm_hour,
                     parts.tm_min,         parts.tm_sec,     static_cast<int>(ms)};
}

std::string SystemExecutableFolder()
{
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.empty())
        return {};
    return exe.parent_path().string();
}

} // namespace

MessageHook SetMessageHook(MessageHook hook)
{
    return std::exchange(g_messageHook, std::move(hook));
}
void SetLocalTimeHook(LocalTimeHook hook)
{
    g_localTimeHook = std::move(hook);
}
void SetProgramFolderHook(ProgramFolderHook hook)
{
    g_programFolderHook = std::move(hook);
}
void SetDocumentImageHook(DocumentImageHook hook)
{
    g_documentImageHook = std::move(hook);
    // Recorded on every call, even for an empty hook, so the latest installer's thread becomes the
    // permitted one.
    g_documentThread = std::this_thread::get_id();
}

int ShowMessage(int stringId, const std::string& appendedText, unsigned flags)
{
    if (g_messageHook)
        return g_messageHook(stringId, appendedText, flags);
    std::fprintf(stderr, "message %d: %s\n", stringId, appendedText.c_str());
    return SafeDefaultButton(flags);
}

std::optional<LocalTime> ReadLocalTime()
{
    return g_localTimeHook ? g_localTimeHook() : SystemLocalTime();
}

std::string ExecutableFolder()
{
    return g_programFolderHook ? g_programFolderHook() : SystemExecutableFolder();
}

// The live document changes under the UI thread's hands: code on any other thread (a radio operation's
// worker) must work on its own copy. Reaching for the document from there is a fault in the program, so it
// stops here rather than read a half-changed image.
std::uint8_t* CurrentDocumentImage()
{
    // Tested before the thread check, so without a hook any thread gets null instead of an abort.
    if (!g_documentImageHook)
        return nullptr;
    if (std::this_thread::get_id() != g_documentThread) {
        std::fprintf(stderr, "CurrentDocumentImage called off the UI thread\n");
        std::abort();
    }
    return g_documentImageHook();
}

void SetShellHooks(ShellHooks hooks)
{
    // Replaces the whole set: a member left empty here also clears the earlier one.
    g_shellHooks = std::move(hooks);
}

void MarkDocumentModified()
{
    if (g_shellHooks.markDocumentModified)
        g_shellHooks.markDocumentModified();
}

void RefreshDocumentViews()
{
    if (g_shellHooks.refreshDocumentViews)
        g_shellHooks.refreshDocumentViews();
}

bool QuerySaveDocumentChanges()
{
    return !g_shellHooks.querySaveDocumentChanges || g_shellHooks.querySaveDocumentChanges();
}

bool SerialWriteCheck()
{
    // The flag stays in the installer's variable, which must outlive its use here.
    return g_shellHooks.serialWriteCheck != nullptr && *g_shellHooks.serialWriteCheck;
}

void SetSerialWriteCheck(bool checked)
{
    if (g_shellHooks.serialWriteCheck != nullptr)
        *g_shellHooks.serialWriteCheck = checked;
}
