// The File menu's printer commands run on a copy of the document: export writes the document's printout,
// the printer dialogs are shown once each, and the document is left as it was.
#include "app/ui/HtmlPrinter.h"
#include "frame/CommandIds.h"
#include "rd482/ShellFixture.h"
#include "share/PrintDocumentHtml.h"

#include <QFile>

#include <filesystem>
#include <memory>
#include <string>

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
    EXPECT_EQ(Document().m_strLastPath, path);

    for (int dialog : {kPrintDialogId, kPrintPreviewDialogId, kPageSetupDialogId}) {
        AnswerFileDialog(dialog, ""); // Cancel
        Frame().OnCommand(dialog);    // each dialog runs under its command's id
        EXPECT_EQ(shown[dialog], 1) << dialog;
    }
    EXPECT_EQ(*Document().m_pImage, before);
    EXPECT_FALSE(Document().IsModified());
}

// Open, Save As and Export each start in the folder of the file last chosen in any of them, at first the
// program folder.
TEST_F(PrintCommandsTest, ExportOpenAndSaveAsStartWhereTheLastOfThemLeftOff)
{
    ASSERT_TRUE(Start());
    for (const char* folder : {"opened", "saved", "exported"})
        std::filesystem::create_directory(hooks.PathOf(folder));
    const std::string opened = hooks.PathOf("opened/radio.R482");
    std::filesystem::copy_file(hooks.PathOf(kStartupDefaultFile), opened);
    std::string startedIn;
    const auto choose = [&](int dialogId, const std::string& path) {
        return std::make_unique<ScopedModalResponder>(
            ModalKind::Dialog, dialogId, [&startedIn, path](const ModalRequest& request) {
                startedIn = request.text;
                request.controls->SetDlgItemText(kIdcFileName, path);
                return kIdOk;
            });
    };
    const struct {
        int command;
        int dialogId;
        std::string chosen;
        std::string startsIn;
    } steps[] = {
        {kCmdExportToFile, kExportDialogId, hooks.PathOf("first.html"), hooks.Folder() + "/"},
        {kCmdFileOpen, kFileOpenDialogId, opened, hooks.Folder() + "/"},
        {kCmdExportToFile, kExportDialogId, hooks.PathOf("opened/radio.html"), hooks.PathOf("opened/")},
        {kCmdFileSaveAs, kFileSaveAsDialogId, hooks.PathOf("saved/radio.R482"), hooks.PathOf("opened/")},
        {kCmdExportToFile, kExportDialogId, hooks.PathOf("exported/radio.html"), hooks.PathOf("saved/")},
        {kCmdFileOpen, kFileOpenDialogId, opened, hooks.PathOf("exported/")},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.chosen);
        const auto answer = choose(step.dialogId, step.chosen);
        startedIn.clear();
        Frame().OnCommand(step.command);
        EXPECT_EQ(startedIn, step.startsIn);
        EXPECT_TRUE(std::filesystem::exists(step.chosen));
    }
}

} // namespace
