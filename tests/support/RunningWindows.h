#pragma once
// The help is made from one default file, and the help tests compare it with the windows as they open on
// that file: each window of a registry opened on its own copy of the image, looked at while its modal run
// waits, then cancelled.

#include "core/CoreHooks.h"
#include "frame/ui/PageTables.h"
#include "image/ProjectFile.h"
#include "image/RadioImage.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A default file of the build, as File > New reads it.
inline RadioImage ReadBuiltDefaultFile(const std::string& name = "default6200ud.R482")
{
    RadioImage image{};
    EXPECT_EQ(ReadProjectFile((std::filesystem::path(RD482_BIN_DIR) / name).string(), image.data()), 1)
        << name;
    return image;
}

// Runs every window of the registry that opens to be shown, on a copy of the image each; `visit` sees it
// while it runs. A message a window shows while it opens or is looked at is no concern here.
inline void ForEachRunningWindow(const std::vector<RegisteredWindow>& registry, const RadioImage& image,
                                 const std::function<void(const RegisteredWindow&, TableDialog&)>& visit)
{
    for (const RegisteredWindow& registered : registry) {
        if (registered.openToShow == nullptr)
            continue;
        RadioImage copy = image;
        std::unique_ptr<TableDialog> window = registered.openToShow(copy.data(), nullptr);
        ScopedModalResponder responder(ModalKind::Dialog, window->DialogId(), [&](const ModalRequest&) {
            visit(registered, *window);
            return static_cast<int>(kIdCancel);
        });
        window->DoModal();
        TakeUnansweredModalRuns();
    }
}
