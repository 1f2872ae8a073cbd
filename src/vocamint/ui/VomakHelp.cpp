#include "vocamint/ui/VomakHelp.h"

#include "image/ProjectFile.h"
#include "share/ui/PageSupport.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace {

QPointer<QTextBrowser> g_helpWindow;

} // namespace

std::string VocamintHelpPath()
{
    return GetProgramFolder() + "Vocamint.html";
}

QTextBrowser& ShowVocamintHelp(QWidget* owner, const std::string& pagePath)
{
    if (g_helpWindow == nullptr) {
        g_helpWindow = new QTextBrowser(owner);
        g_helpWindow->setWindowFlag(Qt::Window);
        g_helpWindow->setAttribute(Qt::WA_DeleteOnClose);
        g_helpWindow->setOpenLinks(false); // the page is all there is: no link leaves it
        g_helpWindow->resize(560, 480);
        PlaceOverOwner(g_helpWindow, owner);
    }
    const QString path = QString::fromStdString(pagePath);
    if (QFileInfo(path).isFile()) {
        g_helpWindow->setSource(QUrl::fromLocalFile(path));
        g_helpWindow->setWindowTitle("Vocamint Editor Help");
    } else {
        g_helpWindow->setPlainText("The help page " + path + " is missing.");
        g_helpWindow->setWindowTitle("Vocamint Editor Help");
    }
    g_helpWindow->show();
    g_helpWindow->raise();
    return *g_helpWindow;
}
