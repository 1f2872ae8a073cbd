// A document made from each model's default file with File > New, and every window the File, Common,
// Signaling and Channel menus open on it, opened from its menu item as a person opens it, in each service
// mode and setup type: each combo box shown and enabled shows one of its choices, each number shown in an
// enabled field lies in the field's range, and OK without a change leaves every byte of the document.

#include "ShellFixture.h"

#include "app/ui/NewFileDlg.h"
#include "app/ui/PageDispatch.h"
#include "app/ui/PageTable.h"
#include "channel/SetupType.h"
#include "frame/CommandIds.h"
#include "frame/ui/MenuBuilder.h"
#include "image/BandCodes.h"
#include "image/ModelIdentification.h"
#include "platform/ui/HEditBase.h"
#include "platform/ui/TableDialog.h"
#include "share/ProfileStore.h"
#include "support/BlankImage.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

#include <gtest/gtest.h>

#include <charconv>
#include <set>
#include <string>
#include <vector>

namespace {

// What a person meets in a window that a factory-fresh radio should not show them.
struct Slip {
    std::string where;
    std::string what;
};

// The text of the label on the control's line, to name the control in a report.
std::string LabelOf(int form, int controlId)
{
    for (const RegisteredWindow& window : PageRegistry()) {
        if (window.tables->formId != form)
            continue;
        for (const ControlRow& row : window.tables->controls)
            if (row.id == controlId)
                for (const ControlRow& label : window.tables->controls)
                    if (label.kind == ControlKind::Label && label.group == row.group &&
                        label.line == row.line)
                        return label.text;
    }
    return {};
}

bool IsHexMode(int mode)
{
    return mode == kEditModeHex || mode == kEditModeMdc1200Id;
}

bool IsNumberMode(int mode)
{
    return mode == kEditModeDecimal || mode == kEditModeDouble || mode == kEditModeFrequency ||
           IsHexMode(mode);
}

// The number the field shows (its padding aside), when it shows one in its mode.
std::optional<double> NumberShown(const HEditBase& edit)
{
    const std::string text = edit.text().trimmed().toStdString();
    const char* const end = text.data() + text.size();
    double value = 0;
    std::from_chars_result read{};
    if (IsHexMode(edit.descriptor.mode)) {
        long long whole = 0;
        read = std::from_chars(text.data(), end, whole, 16);
        value = static_cast<double>(whole);
    } else {
        read = std::from_chars(text.data(), end, value);
    }
    if (text.empty() || read.ec != std::errc() || read.ptr != end)
        return std::nullopt;
    return value;
}

bool HasRange(const EditFieldDescriptor& row)
{
    return row.minValue != 0 || row.maxValue != 0;
}

// Number fields whose window keeps 0 beside their range as "not used": the 2-Tone Setting page's user tones,
// where a tone not used shows 0.0.
struct NotUsedAtZero {
    int form;
    int first;
    int last;
};
constexpr NotUsedAtZero kNotUsedAtZero[] = {{403, 2303, 2318}};

bool NotUsed(int key, double number)
{
    return number == 0 && std::ranges::any_of(kNotUsedAtZero, [key](const NotUsedAtZero& fields) {
               return key / 10000 == fields.form && key % 10000 >= fields.first && key % 10000 <= fields.last;
           });
}

// The controls of the window's pane that a person reaches now.
template <typename Widget> std::vector<std::pair<int, Widget*>> Reached(QWidget& window)
{
    std::vector<std::pair<int, Widget*>> found;
    for (Widget* widget : window.findChildren<Widget*>()) {
        ControlPane* pane = nullptr;
        for (QWidget* parent = widget->parentWidget(); parent != nullptr && pane == nullptr;
             parent = parent->parentWidget())
            pane = dynamic_cast<ControlPane*>(parent);
        if (pane == nullptr || !widget->isVisible() || !widget->isEnabled())
            continue;
        const int id = pane->ControlIdOf(widget);
        if (id > 0 && pane->GetWidget(id) == widget)
            found.emplace_back(pane->DialogId() * 10000 + id, widget);
    }
    return found;
}

std::string Named(int key)
{
    const int form = key / 10000;
    const int control = key % 10000;
    return "form " + std::to_string(form) + " control " + std::to_string(control) + " \"" +
           LabelOf(form, control) + "\"";
}

// What the window shows now that it should not.
void FindSlips(QWidget& window, const std::string& where, std::vector<Slip>& slips)
{
    for (const auto& [key, combo] : Reached<QComboBox>(window)) {
        const int shown = combo->currentIndex();
        if (shown < 0 || combo->itemText(shown) != combo->currentText() || combo->currentText().isEmpty())
            slips.push_back({where, Named(key) + " shows \"" + combo->currentText().toStdString() + "\""});
    }
    for (const auto& [key, edit] : Reached<HEditBase>(window)) {
        const EditFieldDescriptor& row = edit->descriptor;
        if (edit->isReadOnly() || !HasRange(row) || !IsNumberMode(row.mode))
            continue;
        const std::optional<double> number = NumberShown(*edit);
        if (number && NotUsed(key, *number))
            continue;
        if (!number || *number < row.minValue - 1e-9 || *number > row.maxValue + 1e-9)
            slips.push_back({where, Named(key) + " shows \"" + edit->Text() + "\", outside " +
                                        std::to_string(row.minValue) + "-" + std::to_string(row.maxValue)});
    }
}

// The window and each page its tab bar offers.
void ForEachTab(QWidget& window, const std::function<void()>& body)
{
    QTabBar* tabs = nullptr;
    for (QTabBar* candidate : window.findChildren<QTabBar*>())
        if (candidate->isVisible() && tabs == nullptr)
            tabs = candidate;
    if (tabs == nullptr || tabs->count() < 2) {
        body();
        return;
    }
    const int first = tabs->currentIndex();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        body();
    }
    tabs->setCurrentIndex(first);
    QApplication::processEvents();
}

// The items of the menu and its submenus, each opened as it is when the person opens it.
void CollectItems(QMenu& menu, std::vector<QAction*>& items)
{
    emit menu.aboutToShow();
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu())
            CollectItems(*submenu, items);
        else if (action->isVisible() && action->isEnabled() && action->data().isValid())
            items.push_back(action);
    }
}

// The menu places of the File, Common, Signaling and Channel menus.
bool Swept(MenuPlace place)
{
    return place != MenuPlace::None && place != MenuPlace::View;
}

// The windows the swept menus offer whatever the radio and the access level: the page each unconditional
// item opens for the image (the LTR submenu itself is there only for an LTR radio).
std::set<std::string> AlwaysOffered(const Byte* image)
{
    std::set<std::string> windows;
    for (const PageDescriptor& page : PageTable()) {
        const auto item = std::ranges::find_if(PageTable(), [&page](const PageDescriptor& row) {
            return row.commandId == page.commandId && row.menu.place != MenuPlace::None;
        });
        if (Swept(item->menu.place) && item->menu.place != MenuPlace::Ltr &&
            item->menu.when == MenuCondition::Always && OpensNow(page, image))
            windows.insert(page.tables().name);
    }
    return windows;
}

// How RD482 was started, and the setup type chosen for Scan and MDC1200 alike.
struct Session {
    const char* serviceSwitch;
    const char* accessCode;
    int setupType;
    const char* name;
};

void PrintTo(const Session& session, std::ostream* out)
{
    *out << session.name;
}

class DefaultFileWindowsTest : public ShellTest, public testing::WithParamInterface<Session> {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(StartIn(GetParam().serviceSwitch, GetParam().accessCode));
        WriteProfileInt("SetupType", "Scan", GetParam().setupType);
        WriteProfileInt("SetupType", "MDC1200", GetParam().setupType);
    }
    void TearDown() override
    {
        Answer(kMsgSaveChangesTo, kIdNo);
        ShellTest::TearDown();
    }

    // File > New with the model's band, product type, display and keypad chosen in its dialog.
    bool NewDocument(const ModelIdentificationRow& model)
    {
        const ModelIdentity& identity = model.identity;
        bool chosen = false;
        const ScopedModalResponder responder(
            ModalKind::Dialog, CFileNewDlg::kDialogId, [&](const ModalRequest& request) {
                ControlPane& controls = *request.controls;
                const auto choose = [&controls](int control, const ST_DISPDATA* table, int value) {
                    // A value may have a row for each product: the one the box offers now.
                    auto* box = static_cast<QComboBox*>(controls.GetWidget(control));
                    for (const ST_DISPDATA* row = table; row->value != kOptionTableEnd; ++row)
                        if (const int position = box->findText(QString::fromUtf8(row->text));
                            row->value == value && position >= 0) {
                            box->setCurrentIndex(position);
                            emit box->activated(position);
                            return;
                        }
                };
                for (const ST_DISPDATA* row = NewFileBandOptions(); row->value != kOptionTableEnd; ++row) {
                    const NewFileBandCode& band = FindNewFileBandCode(row->value);
                    if (band.bandType == identity.bandType && band.frequencyType == identity.frequencyType)
                        choose(kIdcNewFileBand, NewFileBandOptions(), row->value);
                }
                choose(kIdcNewFileProductType, NewFileProductTypeOptions, identity.productType);
                choose(kIdcNewFileLcdType, NewFileLcdTypeOptions, identity.displayType);
                choose(kIdcNewFileKeyType, NewFileKeyTypeOptions, identity.keypadType);
                chosen = true;
                return int(kIdOk);
            });
        Answer(kMsgSaveChanges, kIdNo);
        Frame().OnCommand(kCmdFileNew);
        return chosen && IdentifyModel(Document().Image()) == model.code;
    }

    // Every window of the menus opened from its item, looked at on each tab, and ended with OK.
    void VisitMenuWindows(const std::string& file, std::vector<Slip>& slips)
    {
        std::set<std::string> visited;
        for (int position : {kMenuPosFile, kMenuPosCommon, kMenuPosSignaling, kMenuPosChannel}) {
            std::vector<QAction*> items;
            CollectItems(*MainMenuAt(Frame().menuBar(), position), items);
            for (QAction* item : items) {
                const int command = item->data().toInt();
                const PageDescriptor* page = FindPageFor(command, Document().Image());
                if (page == nullptr)
                    continue;
                const std::string where = file + " " + page->tables().name;
                visited.insert(page->tables().name);
                const RadioImage before = *Document().m_pImage;
                bool opened = false;
                const int dialogId = page->factory(Document().Image(), nullptr)->DialogId();
                const ScopedModalResponder responder(
                    ModalKind::Dialog, dialogId, [&](const ModalRequest& request) {
                        if (std::exchange(opened, true))
                            return int(kIdCancel);
                        auto& dialog = static_cast<TableDialog&>(*request.controls->window());
                        EXPECT_TRUE(ShowActive(dialog)) << where;
                        ForEachTab(dialog, [&] { FindSlips(dialog, where, slips); });
                        // A window that replaces the document (File Convert) is only looked at.
                        const int button = page->protocol == PageProtocol::B ? kIdCancel : kIdOk;
                        dialog.PressButton(button);
                        return button;
                    });
                item->trigger();
                QApplication::processEvents();
                EXPECT_TRUE(opened) << where << ": its menu item opened no window";
                const std::vector<int> changed = ChangedOffsets(before, *Document().m_pImage);
                if (!changed.empty())
                    slips.push_back({where, "OK without a change wrote " + std::to_string(changed.size()) +
                                                " bytes, the first at " + std::to_string(changed.front())});
                *Document().m_pImage = before;
            }
        }
        for (const std::string& window : AlwaysOffered(Document().Image()))
            EXPECT_TRUE(visited.contains(window)) << file << ": the menus offered no " << window;
    }
};

TEST_P(DefaultFileWindowsTest, EveryWindowShowsAFactoryValueInEveryFieldAndOkKeepsTheDocument)
{
    std::vector<Slip> slips;
    for (const ModelIdentificationRow& model : ModelIdentificationTable()) {
        const std::string file = GetTemplateFileName(model.code, false);
        if (file.empty())
            continue;
        ASSERT_TRUE(NewDocument(model)) << "File > New made no document of " << file;
        VisitMenuWindows(file, slips);
    }
    for (const Slip& slip : slips)
        ADD_FAILURE() << slip.where << ": " << slip.what;
}

INSTANTIATE_TEST_SUITE_P(Sessions, DefaultFileWindowsTest,
                         testing::Values(Session{"", "", kSetupTypeBasic, "NormalBasic"},
                                         Session{"", "", kSetupTypeExpert, "NormalExpert"},
                                         Session{"-eng", "tomika-ru", kSetupTypeBasic, "EngineerBasic"},
                                         Session{"-kaiha", "Morvelintra Gaspek", kSetupTypeExpert,
                                                 "ManufactureExpert"}),
                         [](const testing::TestParamInfo<Session>& info) { return info.param.name; });

} // namespace
