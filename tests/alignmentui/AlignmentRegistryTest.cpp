// The alignment run's windows by their tables (support/RegistrySweep.h), and each page a button opens, on
// the simulated radio: F1 on each of its controls opens that control's topic or the page's
// (support/HelpSweep.h), and OK pressed untouched leaves every model's default file as it was. The tables
// are read from the windows themselves, which needs the application object, so the tests are registered
// by window index and read the registry when they run.

#include "support/HelpSweep.h"
#include "support/RegistrySweep.h"
#include "support/SimulatedRadioTimeouts.h"
#include "support/WindowIndex.h"

#include "alignment/ui/AlignmentWindows.h"
#include "alignment/ui/LevelPages.h"
#include "image/AlignmentChecksums.h"
#include "image/RadioImage.h"
#include "serial/AlignmentSession.h"
#include "serial/ui/UploadDownload.h"
#include "settings/PageTestSupport.h"
#include "share/ui/PageSupport.h"

#include "RadioSimulator.h"
#include "core/CoreHooks.h"
#include "support/TestHooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace alignment_registry_test {

// The shared suite over RegisteredWindow rows is not used here: these windows are registered by index.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RegistryTablesTest);

TEST(AlignmentRegistry, ListsEachWindowOnce)
{
    registry_sweep::ExpectEachWindowOnce(AlignmentRegistry());
}

// Indices into AlignmentWindows() (and AlignmentRegistry(), which lists the same windows in its order).
std::vector<std::size_t> WindowIndices(bool pagesOnly)
{
    std::vector<std::size_t> indices;
    const std::vector<AlignmentWindow> windows = AlignmentWindows();
    for (std::size_t index = 0; index < windows.size(); ++index)
        if (!pagesOnly || windows[index].openOnImage != nullptr)
            indices.push_back(index);
    return indices;
}

std::string IndexName(const testing::TestParamInfo<std::size_t>& info)
{
    return AlignmentWindows()[info.param].name;
}

class AlignmentWindowTables : public testing::TestWithParam<std::size_t> {};

TEST_P(AlignmentWindowTables, IdsAgreeWithTheControlTable)
{
    registry_sweep::ExpectTablesAgree(*AlignmentRegistry().at(GetParam()).tables);
}

INSTANTIATE_TEST_SUITE_P(Alignment, AlignmentWindowTables, testing::ValuesIn(WindowIndices(false)),
                         &IndexName);

// A page of the run with the session link open on the simulated radio.
class AlignmentPageSweep : public testing::TestWithParam<std::size_t> {
protected:
    RegisteredWindow Window() const { return AlignmentRegistry().at(GetParam()); }

    void SetUp() override
    {
        radio = std::make_unique<radiosim::RadioSimulator>(
            radiosim::SimulatorOptions{radiosim::RadioKind::InProgrammingMode, 0, 50});
        ASSERT_TRUE(radio->Start());
        link = std::make_unique<RDComCommandRetry>(radio->DevicePath(), 115200);
        ASSERT_TRUE(link->PortOpen());
        link->SetTimeouts(kSimulatedRadioTimeouts);
        ASSERT_TRUE(link->InitializePort());
        g_alignmentComm = link.get();
        InstallUploadDownloadDialog();
    }
    void TearDown() override
    {
        SetHelpHooks({});
        g_alignmentComm = nullptr;
        SetCommProgressDialogFactory(nullptr);
        link.reset();
        if (radio)
            radio->Stop();
        EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{});
    }

    ScopedTestHooks hooks;
    std::unique_ptr<radiosim::RadioSimulator> radio;
    std::unique_ptr<RDComCommandRetry> link;
};

TEST_P(AlignmentPageSweep, F1OpensTheFocusedControlsTopicElseThePages)
{
    std::vector<int> opened;
    SetHelpHooks({.hasTopic = [](int topicId) { return HasHelpTopic(topicId); },
                  .showTopic = [&opened](QWidget*, int topicId) { opened.push_back(topicId); }});
    auto image = page_test::ReadDefaultFile("default6100vc.R482");
    std::unique_ptr<TableDialog> page = Window().openOnImage(image->data(), nullptr);
    int tried = 0;
    ScopedModalResponder responder(ModalKind::Dialog, page->DialogId(), [&](const ModalRequest& request) {
        tried = help_sweep::PressF1OnEachControl(*page, request, *Window().tables, opened);
        return int(kIdCancel);
    });
    page->DoModal();
    EXPECT_GT(tried, 0) << "no control took the focus";
}

// What an untouched OK changes on a default file: an erased alignment value (0xFF) beyond the range a page
// shows is stored as the nearest value it shows, and the checksums over the alignment data follow.
bool MayChange(const RadioImage& before, int offset)
{
    for (int checksum : {kEepromAlignArea, FlashOffset(kFlashAlignPage, 0)})
        if (offset == checksum || offset == checksum + 1)
            return true;
    return before[std::size_t(offset)] == 0xFF;
}

// OK acts only while it has the focus, as when the person clicks it; the battery page asks for the
// supply back first.
TEST_P(AlignmentPageSweep, UntouchedOkKeepsEveryDefaultFile)
{
    const auto pressOk = [](const ModalRequest& request) {
        request.controls->GetWidget(kIdOk)->setFocus();
        return int(kIdOk);
    };
    ScopedModalResponder confirm(ModalKind::Dialog, CCHBaseBattery2::kDialogId, pressOk);
    for (const DefaultTemplateRow& row : DefaultTemplateTable()) {
        const auto before = page_test::ReadDefaultFile(row.fileName);
        auto image = std::make_unique<RadioImage>(*before);
        EXPECT_EQ(page_test::RunPage(Window().openOnImage, *image, pressOk), kIdOk) << row.fileName;
        for (int offset : ChangedOffsets(*before, *image))
            EXPECT_TRUE(MayChange(*before, offset)) << row.fileName << " changed at " << offset;
    }
}

INSTANTIATE_TEST_SUITE_P(Alignment, AlignmentPageSweep, testing::ValuesIn(WindowIndices(true)), &IndexName);

TEST(WindowIndex, AlignmentWindowsAreListedInTheArchitectureNotes)
{
    window_index::ExpectIndexCurrent("Alignment", AlignmentRegistry());
}

} // namespace alignment_registry_test
