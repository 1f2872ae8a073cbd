#pragma once
// RD482 started in-process on a program folder of its own: the default files copied in, messages answered
// and recorded by string id, and the application taken down again (closing the frame when asked to).

#include "support/ActiveWindow.h"
#include "support/TestHooks.h"

#include "app/ui/MainFrame.h"
#include "app/ui/RD482App.h"
#include "app/ui/RD482Doc.h"
#include "app/ui/RD482View.h"
#include "common/ui/FileDialogRun.h"
#include "common/ui/PassInputDlg.h"
#include "core/ProgramGlobals.h"
#include "image/ProjectFile.h"
#include "image/SharedOptionTables.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "share/ui/PaneInterfaces.h"
#include "zone/ZoneInfo.h"
#include "zone/ui/ZoneInfoDlg.h"
#include "zone/ui/ZoneListBase.h"

#include <QApplication>
#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

// The file start-up loads when the settings name no model: the fallback default file.
constexpr const char* kStartupDefaultFile = "default6100vc.R482";

class ShellTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const DefaultTemplateRow& row : DefaultTemplateTable())
            hooks.InstallDefaultFile(row.fileName);
        savedPort_ = g_comPort;
    }
    // A responder put back the one it stood over when it goes: answering one message or dialog twice in a
    // test stacks two, which must go last first, or the first test's answer outlives it and the next test
    // that meets the message runs it on a fixture that is gone.
    ~ShellTest() override
    {
        while (!responders_.empty())
            responders_.pop_back();
    }
    void TearDown() override
    {
        Stop();
        g_accessLevel = kAccessNormal;
        g_startMode = 0;
        g_comPort = savedPort_;
        g_comInterfaceType = 1;
        EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{});
    }

    // Runs start-up with the arguments after the program name; true when the main window is shown.
    bool Start(std::vector<std::string> arguments = {})
    {
        arguments.insert(arguments.begin(), hooks.PathOf("RD482"));
        app = std::make_unique<CRD482App>(arguments);
        const bool started = app->InitInstance();
        QApplication::processEvents();
        return started;
    }

    // Runs start-up with the service-mode switch ("" for none), typing the access code it asks for and
    // acknowledging the mode's warnings; true when the main window is shown.
    bool StartIn(const std::string& serviceSwitch, const std::string& accessCode)
    {
        ScopedModalResponder code(ModalKind::Dialog, CPassInputDlg::kDialogId, [&](const ModalRequest& r) {
            r.controls->SetDlgItemText(kIdcPassInputEdit, accessCode);
            return static_cast<int>(kIdOk);
        });
        for (int warning : {104, 105})
            Answer(warning, kIdOk);
        return Start(serviceSwitch.empty() ? std::vector<std::string>{} : std::vector{serviceSwitch});
    }

    // Closes the main window as a person would; true when it closed.
    bool Close()
    {
        CMainFrame* frame = app->MainFrame();
        const bool closed = frame->close();
        QApplication::processEvents();
        return closed;
    }

    void Stop()
    {
        if (!app)
            return;
        app->ExitInstance();
        app.reset();
        QApplication::processEvents();
    }

    // Answers the message with the button and counts how often it was shown.
    void Answer(int stringId, int button)
    {
        responders_.push_back(std::make_unique<ScopedModalResponder>(
            ModalKind::Message, stringId, [this, stringId, button](const ModalRequest&) {
                ++shown[stringId];
                return button;
            }));
    }

    // Answers the Open or Save As dialog with the file (nothing: Cancel).
    void AnswerFileDialog(int dialogId, const std::string& path)
    {
        responders_.push_back(std::make_unique<ScopedModalResponder>(
            ModalKind::Dialog, dialogId, [this, dialogId, path](const ModalRequest& request) {
                ++shown[dialogId];
                if (path.empty())
                    return static_cast<int>(kIdCancel);
                request.controls->SetDlgItemText(1152, path);
                return static_cast<int>(kIdOk);
            }));
    }

    // The settings file's value, empty when the entry is missing.
    std::string Setting(const std::string& section, const std::string& entry) const
    {
        QFile file(QString::fromStdString(hooks.PathOf("RD482.xml")));
        QDomDocument document;
        if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
            return {};
        const QDomElement element = document.documentElement()
                                        .firstChildElement(QString::fromStdString(section))
                                        .firstChildElement(QString::fromStdString(entry));
        return element.isNull() ? std::string() : element.text().toStdString();
    }

    // Opens a project file holding the start-up default file's data (a default file itself stays untitled).
    std::string OpenProjectCopy()
    {
        const std::string path = hooks.PathOf("project.R482");
        std::filesystem::copy_file(hooks.PathOf(kStartupDefaultFile), path,
                                   std::filesystem::copy_options::overwrite_existing);
        EXPECT_TRUE(Document().OnOpenDocument(path));
        return path;
    }

    // The main window shown and active with the focus in its channel list, where a person works; the list's
    // grid, null when that could not be brought about.
    QWidget* FocusTheList()
    {
        if (!ShowActive(Frame()))
            return nullptr;
        QApplication::processEvents(); // the middle row's panes follow the selector
        auto* list = dynamic_cast<ListPane*>(Frame().MainView()->m_pListPane.data());
        if (list == nullptr)
            return nullptr;
        list->ListGrid()->setFocus();
        QApplication::processEvents();
        return QApplication::focusWidget() == list->ListGrid() ? list->ListGrid() : nullptr;
    }

    // The channel list's grid; null while the list is not placed.
    CVSFlexGrid* ChannelListGrid()
    {
        auto* list = dynamic_cast<ListPane*>(Frame().MainView()->m_pListPane.data());
        return list != nullptr ? list->ListGrid() : nullptr;
    }

    // The zone list beside the channel list; null while the middle row shows no zone list.
    ZoneListBase* ZoneList()
    {
        return dynamic_cast<ZoneListBase*>(Frame().MainView()->m_pSecondListPane.data());
    }

    // The main window shown and active with the focus on the zone information's group list, and the channel
    // list's current row away from its first; the list, null when that could not be brought about.
    CVSFlexGrid* FocusTheGroupCombo()
    {
        if (!ShowActive(Frame()))
            return nullptr;
        QApplication::processEvents(); // the middle row's panes follow the selector
        CVSFlexGrid* grid = ChannelListGrid();
        auto* zones = dynamic_cast<CZoneInfoDlg*>(Frame().MainView()->m_pZoneInfo.data());
        if (grid == nullptr || zones == nullptr)
            return nullptr;
        grid->SetRow(grid->FixedRows() + 5);
        QWidget* combo = zones->Controls().GetWidget(kIdcZoneGroup);
        combo->setFocus();
        QApplication::processEvents();
        return QApplication::focusWidget() == combo ? grid : nullptr;
    }

    // The command's file dialog cancelled: the group combo that had the focus has it again, in the active
    // window.
    void ExpectACancelledFileDialogGivesTheFocusBack(int command, int dialogId)
    {
        ASSERT_NE(FocusTheGroupCombo(), nullptr);
        QWidget* combo = QApplication::focusWidget();
        const int shownBefore = shown[dialogId];
        AnswerFileDialog(dialogId, "");
        Frame().OnCommand(command);
        ASSERT_EQ(shown[dialogId], shownBefore + 1);
        QApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        EXPECT_EQ(QApplication::focusWidget(), combo);
    }

    // The person's next key works the channel list from its first cell: a real Down on whatever has the
    // focus moves the list's current row from the first row to the second.
    void ExpectDownMovesTheListFromItsFirstRow()
    {
        QApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        CVSFlexGrid* grid = ChannelListGrid();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->Row(), grid->FixedRows());
        PressKeyOnFocus(Qt::Key_Down);
        EXPECT_EQ(grid->Row(), grid->FixedRows() + 1) << "Down reaches the channel list";
    }

    // After a command on an untitled document: the main window is active again, the control keeps the focus,
    // and keys reach the program (Ctrl+S opens Save As).
    void ExpectWindowAndFocusBack(QWidget* focused)
    {
        QApplication::processEvents(); // what the window system told meanwhile
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        EXPECT_EQ(QApplication::focusWidget(), focused);
        AnswerFileDialog(kFileSaveAsDialogId, "");
        const int before = shown[kFileSaveAsDialogId];
        PressKeyOnFocus(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(shown[kFileSaveAsDialogId], before + 1) << "Ctrl+S reaches the program";
    }

    CRD482Doc& Document() { return *app->Document(); }
    CMainFrame& Frame() { return *app->MainFrame(); }

    ScopedTestHooks hooks;
    std::unique_ptr<CRD482App> app;
    std::map<int, int> shown;

private:
    std::vector<std::unique_ptr<ScopedModalResponder>> responders_;
    std::string savedPort_;
};
