/*
 * Keeps one process-wide audio backend and one error hook, each replaced by the latest call that
 * sets it.
 */
#include "vocamint/AudioDevice.h"

#include <iostream>

namespace {

// Not owned: nothing here deletes it, so the installer must keep it alive while it is in use.
AudioBackend* g_audioBackend = nullptr;

WaveErrorHook& InstalledWaveErrorHook()
{
    static WaveErrorHook hook;
    return hook;
}

} // namespace

void SetAudioBackend(AudioBackend* backend)
{
    g_audioBackend = backend;
}

AudioBackend* GetAudioBackend()
{
    return g_audioBackend;
}

void SetWaveErrorHook(WaveErrorHook hook)
{
    InstalledWaveErrorHook() = std::move(hook);
}

void ShowWaveError(MessageTarget* owner, const std::string& text)
{
    if (InstalledWaveErrorHook())
        InstalledWaveErrorHook()(owner, text);
    else
        std::cerr << text << '\n';
}
