#pragma once
// The two "ANI" popups: the ANI type, ANI monitor and MDC1200 ANI call of one conventional channel
// (CCHSetupANI) or one LTR group record (CCHSetupANI_LTR), edited on the image copy the caller gives.
// "ANI Setting" stores like OK and ends the dialog with kAniSettingResult + the chosen ANI type, so that the
// caller opens the follow-up dialog of that type on its copy.

#include "frame/ui/SettingsPageDlg.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"

#include <functional>
#include <vector>

class QWidget;

constexpr int kAniSettingResult = 1024; // + the ANI type: 1024 none, 1025 DTMF, 1026 MDC1200

enum AniSetupControl : int {
    kIdcAniChannelNumber = 1149,
    kIdcAniChannelLabel = 2001,
    kIdcAniTypeLabel = 2002,
    kIdcAniMonitorLabel = 2003,
    kIdcAniCallLabel = 2004,
    kIdcAniType = 2101,
    kIdcAniCall = 2102,
    kIdcAniMonitor = 2103,
    kIdcAniSetting = 2401,
};

// The DTMF ANI dialog belongs to the DTMF pages, which install it here; while none is installed "ANI
// Setting" stays disabled for the DTMF ANI type. The dialog edits the image and returns IDOK when it wrote.
using DtmfAniDialogHook = std::function<int(Byte* image, QWidget* parent)>;
void SetDtmfAniDialogHook(DtmfAniDialogHook hook);
bool HasDtmfAniDialog();
// Runs the installed DTMF ANI dialog; IDCANCEL when there is none.
int RunDtmfAniDialog(Byte* image, QWidget* parent);

// What tells a channel record from an LTR group record, as data.
struct AniRecordKind;

class AniSetupDlg : public SettingsPageDlg {
public:
    AniSetupDlg(const AniRecordKind& kind, Byte* image, int record, QWidget* parent);

    int Record() const { return Frame().Record(); }

protected:
    void OnInitDialog() override;
    void OnCommand(int controlId, ControlEvent event) override;
    void RunDependentHandlers() override;
    std::unique_ptr<CRestraction> CreateRestraction() override;

private:
    // The ANI type shown in "ANI Type"; 0 when it shows none.
    int ShownAniType();
    // "MDC1200 ANI" only for the MDC1200 type; "ANI Setting" for a type whose follow-up dialog exists.
    void EnableByAniType();

    const AniRecordKind& kind_;
};

// The ANI popup of a conventional channel (dialog 223).
class CCHSetupANI : public AniSetupDlg {
public:
    static constexpr int kDialogId = 223;
    CCHSetupANI(Byte* image, int channel, QWidget* parent = nullptr);
};

// The ANI popup of an LTR group record (dialog 171); it offers no DTMF ANI.
class CCHSetupANI_LTR : public AniSetupDlg {
public:
    static constexpr int kDialogId = 171;
    CCHSetupANI_LTR(Byte* image, int record, QWidget* parent = nullptr);
};

// Disables every ANI control of a record whose signalling is the option unit's.
class AniSetupRestraction : public CRestraction {
public:
    AniSetupRestraction(DialogWindow* dialog, const AniRecordKind& kind, const Byte* image, int record)
        : CRestraction(dialog), kind_(kind), image_(image), record_(record)
    {
    }
    void ApplyEnableRule(int controlId) override;

private:
    const AniRecordKind& kind_;
    const Byte* image_;
    int record_;
};

class CCHSetupANI_Restraction : public AniSetupRestraction {
    using AniSetupRestraction::AniSetupRestraction;
};
class CCHSetupANI_LTR_Restraction : public AniSetupRestraction {
    using AniSetupRestraction::AniSetupRestraction;
};

// The registry's view of the two dialogs, and how it opens them (on record 0).
const PageTables& ChSetupAniTables();
const PageTables& ChSetupAniLtrTables();
std::unique_ptr<TableDialog> CreateChSetupAniDlg(Byte* image, QWidget* parent);
std::unique_ptr<TableDialog> CreateChSetupAniLtrDlg(Byte* image, QWidget* parent);
