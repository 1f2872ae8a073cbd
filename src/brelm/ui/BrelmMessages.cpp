/*
 * Builds message boxes from language strings and shows them on the application's thread, blocking
 * callers on other threads until they are answered.
 */
#include "brelm/ui/BrelmMessages.h"

#include "brelm/BrelmStrings.h"
#include "core/CoreHooks.h"
#include "platform/ui/PlatformMessageBox.h"

#include <QCoreApplication>
#include <QThread>

namespace {

int ShowOnUiThread(int stringId, const std::string& appendedText, unsigned flags)
{
    return RunMessageBox(nullptr, stringId, LoadLanguageString(stringId) + appendedText,
                         LoadLanguageString(BrelmCaptionId(stringId)), flags);
}

} // namespace

int BrelmMessageBox(int stringId, const std::string& appendedText, unsigned flags)
{
    QCoreApplication* app = QCoreApplication::instance();
    // A blocking queued call to the caller's own thread would deadlock, so the box runs directly
    // here.
    if (app == nullptr || QThread::currentThread() == app->thread())
        return ShowOnUiThread(stringId, appendedText, flags);
    // Remains the answer if the call below cannot be delivered.
    int result = kIdCancel;
    // Capturing by reference is sound because the caller's frame outlives the blocking call.
    QMetaObject::invokeMethod(
        app, [&] { return ShowOnUiThread(stringId, appendedText, flags); }, Qt::BlockingQueuedConnection,
        &result);
    return result;
}

void InstallBrelmMessageHook()
{
    SetMessageHook(&BrelmMessageBox);
}
