#pragma once
// What the three MDC1200 common pages (Expert, and Basic pages 1 and 2) share beyond the settings page
// frame: leaving an edit puts its text into range (an emptied box takes its minimum, the times whole 10 ms).

#include "frame/ui/SettingsPageDlg.h"

class Mdc1200CommonPage : public SettingsPageDlg {
public:
    using SettingsPageDlg::SettingsPageDlg;

    // The person left the edit (OK does the same for an edit changed and not left).
    void OnEditKillFocus(int controlId) override;
};
