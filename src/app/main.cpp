// RD482: the programming application for the KR-6100/6200/610 series radios.
#include <QApplication>
#include <QMainWindow>

namespace {
// Title of the main window in normal start mode.
constexpr const char* kMainWindowTitle = "RD482 for KR-6100/6200/610 Series";
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QString::fromLatin1(kMainWindowTitle));
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
