// Vocamint: the editor of the radios' voice announcement phrases.
#include "vocamint/ui/VomakApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    CVomakApp app(std::vector<std::string>(argv, argv + argc));
    if (!app.InitInstance())
        return 0;
    return QApplication::exec();
}
