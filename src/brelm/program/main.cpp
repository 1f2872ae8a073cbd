// Brelm: writes firmware files into the radios over the programming cable.
#include "brelm/ui/BrelmApp.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Brelm");
    CBrelmApp app(std::vector<std::string>(argv, argv + argc));
    return app.InitInstance();
}
