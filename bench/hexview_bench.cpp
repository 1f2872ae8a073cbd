// The hex view on a full image: opening it (building the window, filling 7,168 rows of an address and 16
// bytes, the first paint) and refreshing it after the image changed (the fill again and a repaint). Before
// the figures it writes a picture of the open view, hexview.png beside the program, for review.
#include "frame/ui/HexViewDlg.h"

#include "core/ProgramGlobals.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<RadioImage> MakeFullImage()
{
    auto image = std::make_unique<RadioImage>();
    for (int i = 0; i < kImageSize; ++i)
        (*image)[i] = static_cast<Byte>(i * 37 + (i >> 8));
    return image;
}

// Opens the view modally; the steps run while it is shown, then it closes with OK.
template <typename Steps> void RunView(Byte* image, Steps steps)
{
    CFileDataDlg view(image);
    ScopedModalResponder responder(ModalKind::Dialog, CFileDataDlg::kDialogId, [&](const ModalRequest&) {
        view.show();
        steps(view);
        return kIdOk;
    });
    view.DoModal();
}

void BM_OpenHexView(benchmark::State& state)
{
    auto image = MakeFullImage();
    for (auto _ : state)
        RunView(image->data(), [](CFileDataDlg& view) { benchmark::DoNotOptimize(view.grab()); });
}
BENCHMARK(BM_OpenHexView)->Unit(benchmark::kMillisecond);

void BM_RefreshAfterImageChange(benchmark::State& state)
{
    auto image = MakeFullImage();
    RunView(image->data(), [&](CFileDataDlg& view) {
        int offset = 0;
        for (auto _ : state) {
            (*image)[offset] = static_cast<Byte>((*image)[offset] + 1);
            offset = (offset + 4099) % kImageSize;
            view.FillGrid();
            benchmark::DoNotOptimize(view.grab());
        }
    });
}
BENCHMARK(BM_RefreshAfterImageChange)->Unit(benchmark::kMillisecond);

// The view as a person sees it, scrolled to the first channel records by the page edit.
void SaveViewPicture()
{
    auto image = MakeFullImage();
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("hexview.png"));
    RunView(image->data(), [&](CFileDataDlg& view) {
        view.Controls().SetDlgItemText(kIdcFileDataPage, "58");
        if (!view.grab().save(path))
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetModalTestMode(true);
    g_accessLevel = kAccessManufacture;
    g_startMode = kAccessManufacture;
    SaveViewPicture();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
