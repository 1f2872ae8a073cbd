#include "app/ui/ViewSetup.h"

#include "channel/SetupType.h"
#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "frame/CommandIds.h"
#include "frame/ui/PageTables.h"
#include "image/FiveToneItems.h"
#include "share/ProfileStore.h"
#include "share/ui/PageSupport.h"

#include <QAbstractButton>
#include <QButtonGroup>

#include <cstring>

const SetupTypeRow SetupTypeRows[] = {
    {"FiveTone", 1070},
    {"MDC1200", 1072},
    {"Scan", 1074},
    {"", -1},
};

namespace {

constexpr int kIdcSetupTypeTitle = 3202;
constexpr int kIdcBasicHeading = 3203;
constexpr int kIdcExpertHeading = 3204;

constexpr int kFiveToneBasicMode = 0;
constexpr int kFiveToneExpertMode = 2;

// "The MDC1200 setup type was changed. ..." (the channels' system numbers were reset).
constexpr int kMsgMdc1200SystemsReset = 34001;

// The Basic column holds the row names; the Expert buttons sit beside them.
const ControlRow kViewSetupControls[] = {
    {kIdcSetupTypeTitle, ControlKind::Label, "Select Setup Type", 0, kLabelColumn, kNoGroup},
    {kIdcBasicHeading, ControlKind::Label, "Basic", 1, kFieldColumn, kNoGroup},
    {kIdcExpertHeading, ControlKind::Label, "Expert", 1, kUnitColumn, kNoGroup},
    {1070, ControlKind::RadioButton, "5-Tone", 2, kFieldColumn, kNoGroup},
    {1071, ControlKind::RadioButton, "", 2, kUnitColumn, kNoGroup},
    {1072, ControlKind::RadioButton, "MDC1200", 3, kFieldColumn, kNoGroup},
    {1073, ControlKind::RadioButton, "", 3, kUnitColumn, kNoGroup},
    {1074, ControlKind::RadioButton, "Scan", 4, kFieldColumn, kNoGroup},
    {1075, ControlKind::RadioButton, "", 4, kUnitColumn, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 5, kFieldColumn, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 5, kUnitColumn, kNoGroup},
};

bool IsFiveTone(const SetupTypeRow& row)
{
    return std::strcmp(row.name, "FiveTone") == 0;
}

// The settings entry of a row kept in the settings (every row but 5-Tone).
const char* SettingsEntry(const SetupTypeRow& row)
{
    return std::strcmp(row.name, "MDC1200") == 0 ? kMdc1200SetupTypeEntry : kScanSetupTypeEntry;
}

template <typename Visit> void ForEachRow(Visit visit)
{
    for (const SetupTypeRow* row = SetupTypeRows; row->basicButtonId != -1; ++row)
        visit(*row);
}

} // namespace

const PageTables& ViewSetupTables()
{
    static const PageTables tables{
        .name = "ViewSetup", .formId = CViewSetup::kDialogId, .controls = kViewSetupControls};
    return tables;
}

CViewSetup::CViewSetup(Byte* image, QWidget* parent)
    : TableDialog(kDialogId, kViewSetupControls, EnterKey::NeverCloses, parent), image_(image)
{
    setWindowTitle(QStringLiteral("Setup Type"));
    // Each row's two buttons exclude each other, whatever lines and columns they share with other rows.
    ForEachRow([this](const SetupTypeRow& row) {
        auto* group = new QButtonGroup(this);
        for (int id : {row.basicButtonId, row.basicButtonId + 1}) {
            auto* button = qobject_cast<QAbstractButton*>(Controls().GetWidget(id));
            button->setAutoExclusive(false);
            group->addButton(button);
        }
    });
}

bool CViewSetup::IsExpertStored(const SetupTypeRow& row) const
{
    if (IsFiveTone(row))
        return Get5ToneSetupMode(image_) == kFiveToneExpertMode;
    return ReadProfileInt(kSetupTypeSection, SettingsEntry(row), kSetupTypeBasic) == kSetupTypeExpert;
}

void CViewSetup::OnInitDialog()
{
    LocalizeDialog(*this, kViewSetupControls, kDialogId, 0);
    ForEachRow([this](const SetupTypeRow& row) {
        const int button = row.basicButtonId + (IsExpertStored(row) ? 1 : 0);
        Controls().CheckDlgButton(button, kBstChecked);
    });
}

void CViewSetup::StoreChoice(const SetupTypeRow& row, bool expert)
{
    if (IsFiveTone(row))
        Set5ToneSetupMode(image_, expert ? kFiveToneExpertMode : kFiveToneBasicMode);
    else
        WriteProfileInt(kSetupTypeSection, SettingsEntry(row), expert ? kSetupTypeExpert : kSetupTypeBasic);
}

void CViewSetup::OnOK()
{
    const int mdc1200Before = GetMdc1200SetupType();
    // A row the user left as it opened keeps its stored value, whatever that is.
    ForEachRow([this](const SetupTypeRow& row) {
        const bool expert = Controls().IsDlgButtonChecked(row.basicButtonId) != kBstChecked;
        if (expert != IsExpertStored(row))
            StoreChoice(row, expert);
    });
    // A system number names a record of the Basic or of the Expert MDC1200 page, so it is meaningless
    // after a switch; an OK that switches nothing leaves the channels alone.
    if (GetMdc1200SetupType() != mdc1200Before && ResetMdc1200SystemNumbers(image_) > 0)
        ShowMessage(kMsgMdc1200SystemsReset, "", kMbOk | kMbIconInformation);
    g_printCachesInvalid = true; // the printed pages follow the setup types
    EndDialog(kIdOk);
}

std::unique_ptr<TableDialog> CreateViewSetupDlg(Byte* image, QWidget* parent)
{
    return std::make_unique<CViewSetup>(image, parent);
}
