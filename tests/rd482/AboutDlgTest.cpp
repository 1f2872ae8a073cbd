/*
 * Checks how a version string becomes the program's version text, and what the About box shows in
 * each edition, with and without a language file. The version cases call the functions directly.
 * The box cases run the real dialog under a responder, which reads the control texts while the
 * dialog is open and then ends it with OK. Loaded language texts outlive a box, so the fixture
 * clears them after each test.
 */
#include "common/ui/AboutDlg.h"

#include "platform/ui/ModalRun.h"
#include "share/LanguageText.h"
#include "share/ui/LanguageFile.h"
#include "support/TestHooks.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

TEST(ProgramVersion, TextFromTheBuildsVersion)
{
    const std::pair<std::string, std::string> cases[] = {
        {"1.6.0.0", "1.06"}, {"1.6.2.0", "1.06.02"}, {"1.6.2", "1.06.02"}, {"2.10", "2.10"},
        {"", "0.00"},        {"1.x.2", "0.00"},      {"1..2", "0.00"},     {"1.2.3.4.5", "0.00"},
    };
    for (const auto& [version, text] : cases)
        EXPECT_EQ(FormatProgramVersion(version), text) << version;

    int third = -1;
    // No version yields -1, so the value shows whether the failed parse wrote to it.
    int major = -1;
    int minor = -1;
    EXPECT_EQ(ParseProgramVersion("nothing", third, major, minor), 0);
    EXPECT_EQ(major, -1); // left alone without a version
    EXPECT_EQ(GetProgramVersion(third, major, minor), 1);
    EXPECT_NE(GetProgramVersionText(), "0.00");
}

class AboutBox : public testing::Test {
protected:
    void TearDown() override
    {
        ClearLanguageTables();
        EXPECT_TRUE(TakeUnansweredModalRuns().empty());
    }

    // Runs the box and returns every control's text as shown.
    std::map<int, std::string> Shown(AboutEdition edition, const std::function<void(ControlPane&)>& also = {})
    {
        std::map<int, std::string> texts;
        // The responder must exist before the box is run and answers just until this method
        // returns, so one test can show several boxes in turn.
        ScopedModalResponder responder(
            ModalKind::Dialog, CAbout::kDialogId, [&](const ModalRequest& request) {
                for (int id : {kIdcAboutVersion, kIdcAboutEdition, kIdcAboutProductLine})
                    texts[id] = request.controls->GetDlgItemText(id);
                // The default argument is an empty function, and calling that would throw.
                if (also)
                    also(*request.controls);
                return kIdOk;
            });
        EXPECT_EQ(RunAboutDlg(nullptr, edition), kIdOk);
        return texts;
    }

    ScopedTestHooks hooks;
};

TEST_F(AboutBox, ShowsVersionEditionAndProductLine)
{
    auto texts = Shown(AboutEdition::Rd482);
    EXPECT_EQ(texts[kIdcAboutVersion], "RD482 Ver. " + GetProgramVersionText());
    EXPECT_EQ(texts[kIdcAboutEdition], "USA");
    EXPECT_EQ(texts[kIdcAboutProductLine], "KR-6100/6200/610 Series Programming Software");
    EXPECT_EQ(Shown(AboutEdition::Vocamint)[kIdcAboutEdition], "EXP");
}

TEST_F(AboutBox, LanguageFileLeavesTheVersionAlone)
{
    const std::string path = hooks.PathOf("fr.xml");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is parsed. The translated version row holds stray format marks that must not reach the
    // box; the product line row proves that the file was loaded at all.
    std::ofstream(path) << R"(<?xml version="1.0" encoding="utf-8"?>
<Language screenfont="Sans" printfont="Sans" xml:lang="fr"><About>
  <RID_1003202><base>RD482 Ver. %s</base><string>%s%s%n</string></RID_1003202>
  <RID_1002002><base>KR-6100/6200/610 Series Programming Software</base><string>Logiciel</string></RID_1002002>
</About></Language>)";
    ASSERT_TRUE(ParseLanguageFile(path));
    auto texts = Shown(AboutEdition::Rd482);
    EXPECT_EQ(texts[kIdcAboutVersion], "RD482 Ver. " + GetProgramVersionText());
    EXPECT_EQ(texts[kIdcAboutProductLine], "Logiciel");
    // The editor's box stays English.
    EXPECT_EQ(Shown(AboutEdition::Vocamint)[kIdcAboutProductLine],
              "KR-6100/6200/610 Series Programming Software");
}

TEST_F(AboutBox, NamesNoWebAddress)
{
    for (const ControlRow& row : CAbout::ControlTable()) {
        // A row may have no text, and a std::string must not be built from a null pointer.
        const std::string text = row.text != nullptr ? row.text : "";
        EXPECT_EQ(text.find("://"), std::string::npos) << row.id;
        EXPECT_EQ(text.find("www."), std::string::npos) << row.id;
    }
}

} // namespace
