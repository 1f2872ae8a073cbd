// The File menu's printer commands run on a copy of the document: export writes the document's printout,
// the printer dialogs are shown once each, and the document is left as it was.
#include "app/ui/HtmlPrinter.h"
#include "frame/CommandIds.h"
#include "rd482/ShellFixture.h"
#include "share/PrintDocumentHtml.h"

#include <QFile>

namespace {

class PrintCommandsTest : public ShellTest {
protected:
    void TearDown() override
    {
        DestroyPrintDocumentCache();
        ShellTest::TearDown();
    }
};

TEST_F(PrintCommandsTest, ExportWritesThePrintoutAndThePrinterDialogsLeaveTheDocumentAlone)
{
    ASSERT_TRUE(Start());
    for (int command : {kCmdFilePrint, kCmdPrintPreview, kCmdPageSetup, kCmdExportToFile})
        EXPECT_TRUE(Frame().IsCommandEnabled(command)) << command;
    const RadioImage before = *Document().m_pImage;

    const std::string path = hooks.PathOf("settings.html");
    AnswerFileDialog(kExportDialogId, hooks.PathOf("settings")); // the extension is added
    Frame().OnCommand(kCmdExportToFile);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("[Power Saving]"));
    EXPECT_EQ(Document().m_strExportPath, path);

    for (int dialog : {kPrintDialogId, kPrintPreviewDialogId, kPageSetupDialogId}) {
        AnswerFileDialog(dialog, ""); // Cancel
        Frame().OnCommand(dialog);    // each dialog runs under its command's id
        EXPECT_EQ(shown[dialog], 1) << dialog;
    }
    EXPECT_EQ(*Document().m_pImage, before);
    EXPECT_FALSE(Document().IsModified());
}

} // namespace
