#pragma once
// The "TOT" popup: the time-out, penalty and release timers of one conventional channel, edited on the
// image copy the caller gives. The penalty and release timers only count while the time-out timer runs,
// so they are enabled only then.

#include "frame/ui/SettingsPageDlg.h"
#include "image/RadioImage.h"

enum TotSetupControl : int {
    kIdcTotChannelNumber = 1149,
    kIdcTotChannelLabel = 2001,
    kIdcTotTimeOutLabel = 2002,
    kIdcTotPenaltyLabel = 2003,
    kIdcTotReleaseLabel = 2004,
    kIdcTotTimeOut = 2101,
    kIdcTotPenalty = 2102,
    kIdcTotRelease = 2103,
};

class CCHSetupTOT : public SettingsPageDlg {
public:
    static constexpr int kDialogId = 222;
    CCHSetupTOT(Byte* image, int channel, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnCommand(int controlId, ControlEvent event) override;
    void RunDependentHandlers() override;

private:
    void EnableByTimeOut();

    int channel_;
};

const PageTables& ChSetupTotTables();
std::unique_ptr<TableDialog> CreateChSetupTotDlg(Byte* image, QWidget* parent);
