// The refusals a page names beside a field, each brought about in its shown, active window as a person does
// (a choice made with the mouse, a code typed and OK pressed): the window shows the message the page quotes,
// and the field shows what the page says follows. Every refusal a window declares (PageTables::fieldRefusals)
// has a case here, so words written of a refusal come with their check.

#include "WindowTour.h"

#include "app/ui/PageTable.h"
#include "core/CoreHooks.h"
#include "frame/ui/SettingsPageDlg.h"
#include "frame/ui/SettingsTabDlg.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "settings/hardware/FrontPanelSettings.h"
#include "settings/operation/EmergencySettings.h"
#include "settings/operation/MiscSettings.h"
#include "settings/operation/PasswordSettings.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "signal/twotone_dtmf/DtmfPage.h"
#include "support/ActiveWindow.h"
#include "support/ComboChoice.h"
#include "support/FirmwareVersion.h"
#include "support/FormControls.h"
#include "support/HelpPageFiles.h"
#include "zone/ScanSettings.h"
#include "zone/ZoneSelection.h"
#include "zone/ZoneSlots.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace help_refusals {

// What a case does in the window to be refused, and what the field shows afterwards ("" : as before).
enum class Act { Choose, TypeThenOk, ChooseThenOk };

struct RefusalCase {
    const char* name;
    const char* stop;
    int form; // the form of the field's help topic
    int control;
    int message;
    Act act;
    const char* input;       // the choice, or the text typed
    const char* after = "";  // what the field shows after the refusal; "": what it showed before
    const char* before = ""; // a choice made first, where the field needs one (the password switched on)
    int beforeControl = 0;
    // The row of the field's section that names the message: a refusal, a question Cancel answers, or a
    // caution that keeps the choice.
    const char* row = "Refused";
    void (*prepare)(RadioImage& image) = nullptr; // where the field needs more than the stop's image
};

// 1 Group Mode is offered from firmware 1.10 on.
void OneGroupModeOffered(RadioImage& image)
{
    SetFirmware(image, 10, 0, 0);
    SetOneGroupMode(image.data(), 0);
}

// The zone pairs find nothing where no group holds a channel, the radio has no PRI-1 channel and no group a
// PRI-2 channel.
void EmptyGroups(RadioImage& image)
{
    for (int group = 0; group < kGroupCount; ++group) {
        for (int slot = 0; slot < kGroupSlotCount; ++slot)
            WriteZoneMember(image.data(), group, slot, kEmptyGroupSlot);
        SetZonePri2Slot(image.data(), group, kNoPri2Slot);
    }
    UpdateGroupEmptyFlags(image.data());
    SetPriorityChannel(true, 0xFFFF, image.data());
}

const std::vector<RefusalCase>& Cases()
{
    static const std::vector<RefusalCase> cases = {
        {"EmergencyChannelPri1", "Emergency", kEmergencyFormId, kIdcEmergencyChannel, kNoPriorityChStringId,
         Act::Choose, "PRI-1"},
        {"EmergencyChannelPri2", "Emergency", kEmergencyFormId, kIdcEmergencyChannel, kNoPriorityChStringId,
         Act::Choose, "PRI-2"},
        {"EmergencyChannelSelect", "Emergency", kEmergencyFormId, kIdcEmergencyChannel, kNoActiveChStringId,
         Act::Choose, "Select CH"},
        {"EmergencyRevertPri1", "Emergency", kEmergencyFormId, kIdcEmergencyRevertCh, kNoPriorityChStringId,
         Act::Choose, "PRI-1", "Start CH"},
        {"PowerOnConditionPri1", "Miscellaneous", kMiscPage1FormId, kIdcPowerOnCondition,
         kNoPriorityChStringId, Act::Choose, "PRI-1 CH"},
        {"PowerOnConditionGroup01", "Miscellaneous", kMiscPage1FormId, kIdcPowerOnCondition,
         kNoActiveChStringId, Act::Choose, "Group01"},
        {"ScanRevertPri1", "ScanSettingBasic", kScanCommonFormId, kIdcScanRevertCh, kNoPriorityChStringId,
         Act::Choose, "PRI-1"},
        {"ScanRevertSelect", "ScanSettingBasic", kScanCommonFormId, kIdcScanRevertCh, kNoActiveChStringId,
         Act::Choose, "Select CH"},
        {"GroupScanRevertPri2", "ScanSettingBasic", kScanGroupScanFormId, kIdcGroupScanRevertCh,
         kNoPriorityChStringId, Act::Choose, "PRI-2"},
        {"GroupScanRevertSelect", "ScanSettingBasic", kScanGroupScanFormId, kIdcGroupScanRevertCh,
         kNoActiveChStringId, Act::Choose, "Select CH"},
        {"DtmfPageCode", "DtmfPage", kDtmfPageFormId, kIdcDtmfPageFirstCode, kStringDtmfPageCodeInvalid,
         Act::TypeThenOk, "12"},
        {"ProgrammingPassword", "Password", kPasswordPage2FormId, kIdcProgrammingPassword,
         kStringProgrammingPasswordInvalid, Act::TypeThenOk, "12", "", "Enable", kIdcPasswordEnable},
        {"ProgrammingPasswordOn", "Password", kPasswordPage2FormId, kIdcPasswordEnable,
         kStringProgrammingPasswordWarning, Act::Choose, "Enable", "Enable", "", 0, "Cautions"},
        {"OneGroupModeOn", "FrontPanel", kFrontPanelPage1FormId, kIdcFpOneGroupMode,
         kStringOneGroupModeConfirm, Act::ChooseThenOk, "Enable", "Enable", "", 0, "Asks first",
         &OneGroupModeOffered},
    };
    return cases;
}

void Choose(QComboBox& combo, const std::string& choice)
{
    const int index = combo.findText(QString::fromStdString(choice));
    ASSERT_GE(index, 0) << "the list offers no " << choice;
    combo_choice::ChooseWithMouse(combo, index);
}

// A row of the field's section: "Refused", "Asks first", "Cautions".
std::string SectionRow(int form, int control, const std::string& name)
{
    std::string row;
    ForEachGeneratedHelpSection([&](const GeneratedHelpSection& section) {
        for (int topic : section.topics)
            if (TextIdForm(topic) == form && topic % kTextIdControlLimit == control)
                if (const std::size_t at = section.rows.find("<tr><th>" + name + "</th>");
                    at != std::string::npos)
                    row = UnescapedHtml(section.rows.substr(at, section.rows.find("</tr>", at) - at));
    });
    return row;
}

// Brings the refusal about in the shown window: the message comes, and the field shows what follows.
void Refuse(const RefusalCase& refusal, TableDialog& window, std::vector<int>& shown,
            const std::string& message)
{
    ASSERT_TRUE(ShowActive(window));
    if (refusal.beforeControl != 0) {
        auto* first = dynamic_cast<QComboBox*>(FindControl(window, refusal.form, refusal.beforeControl));
        ASSERT_NE(first, nullptr);
        ShowTabOf(window, *first);
        Choose(*first, refusal.before);
    }
    QWidget* field = FindControl(window, refusal.form, refusal.control);
    ASSERT_NE(field, nullptr) << "the window shows no such field";
    ShowTabOf(window, *field);
    ASSERT_TRUE(field->isVisible() && field->isEnabled());
    const std::string before = ShownText(*field);
    shown.clear();
    if (refusal.act != Act::TypeThenOk) {
        auto* combo = dynamic_cast<QComboBox*>(field);
        ASSERT_NE(combo, nullptr);
        Choose(*combo, refusal.input);
        if (refusal.act == Act::ChooseThenOk) {
            window.Controls().ClickDlgButton(kIdOk);
            QApplication::processEvents();
        }
    } else {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, refusal.input);
        window.Controls().ClickDlgButton(kIdOk);
        QApplication::processEvents();
    }
    EXPECT_NE(std::find(shown.begin(), shown.end(), refusal.message), shown.end())
        << "the window did not show " << message;
    const std::string after = refusal.after[0] != '\0'     ? refusal.after
                              : refusal.act == Act::Choose ? before
                                                           : refusal.input;
    EXPECT_EQ(ShownText(*field), after);
    EXPECT_TRUE(window.isVisible()) << "the window closed";
}

class HelpRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(HelpRefusal, TheWindowRefusesWithTheMessageItsPageNames)
{
    const RefusalCase& refusal = GetParam();
    std::string message = LoadBuiltInString(refusal.message);
    message.erase(message.find_last_not_of(' ') + 1);
    // A message of several lines reads as one sentence in the page: its first line begins it.
    message = message.substr(0, message.find('\n'));
    EXPECT_NE(SectionRow(refusal.form, refusal.control, refusal.row).find("\"" + message), std::string::npos)
        << "the page's " << refusal.row << " row does not name the message " << message;

    TourWorld world;
    const std::vector<TourStop> stops = TourStops();
    const auto stop = std::find_if(stops.begin(), stops.end(),
                                   [&](const TourStop& candidate) { return candidate.name == refusal.stop; });
    ASSERT_NE(stop, stops.end());
    ASSERT_NE(stop->openOnImage, nullptr);
    std::unique_ptr<RadioImage> image = stop->image();
    EmptyGroups(*image);
    if (refusal.prepare != nullptr)
        refusal.prepare(*image);
    std::unique_ptr<TableDialog> window = stop->openOnImage(image->data(), nullptr);
    std::vector<int> shown;
    // A question is answered Cancel: the window stays open with the choice made.
    const int answer = std::string(refusal.row) == "Asks first" ? kIdCancel : kIdOk;
    MessageHook previous = SetMessageHook([&](int id, const std::string&, unsigned) {
        shown.push_back(id);
        return answer;
    });
    ScopedModalResponder run(ModalKind::Dialog, window->DialogId(), [&](const ModalRequest&) {
        Refuse(refusal, *window, shown, message);
        return static_cast<int>(kIdCancel);
    });
    window->DoModal();
    SetMessageHook(std::move(previous));
}

INSTANTIATE_TEST_SUITE_P(Refusals, HelpRefusal, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// Every refusal a window declares has a case of its field and message.
TEST(HelpRefusalTable, EveryDeclaredRefusalHasACase)
{
    int declared = 0;
    for (const RegisteredWindow& window : PageRegistry()) {
        if (window.tables->fieldRefusals == nullptr)
            continue;
        for (const FieldRefusal& row : window.tables->fieldRefusals()) {
            ++declared;
            const bool covered = std::any_of(Cases().begin(), Cases().end(), [&](const RefusalCase& refusal) {
                return refusal.form == window.tables->formId && refusal.control == row.controlId &&
                       refusal.message == row.messageId;
            });
            // The DTMF page's ten codes share one rule: its first code stands for them. A caution keeps the
            // choice: its window's own test drives it (Configure's, on the ports of a device source).
            const bool sameRuleAsFirst = row.messageId == kStringDtmfPageCodeInvalid;
            EXPECT_TRUE(covered || sameRuleAsFirst || row.cautions) << window.tables->name << " " << row.controlId
                                                    << ": no case drives message " << row.messageId;
        }
    }
    EXPECT_GE(declared, 10);
}

} // namespace help_refusals
