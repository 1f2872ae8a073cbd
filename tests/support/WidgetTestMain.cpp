// Widget tests: an offscreen QApplication, no modal run that waits for a person, and the platform's
// message box behind ShowMessage so that messages reach the tests' responders.
#include "platform/ui/ModalRun.h"
#include "platform/ui/PlatformMessageBox.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetModalTestMode(true);
    InstallPlatformMessageHook();
    return RUN_ALL_TESTS();
}
