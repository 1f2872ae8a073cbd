#pragma once
// The button pane of the signalling system editors (2-Tone and 5-Tone): OK and Cancel end the editor host
// through its own handlers (OK lets every grid pane store itself first), Help opens and closes the host's
// help pane on the editor's topic. Help stays disabled while the host has no help pane to show. Help keeps to
// the pane's left edge, OK and Cancel to its right edge, as in every grid dialog.

#include <QWidget>

#include <span>

class CDialogDmy;
class ControlPane;
struct ControlRow;

class C5ToneSystemView4 : public QWidget {
public:
    static constexpr int kFormId = 628;
    static constexpr int kIdcHelp = 2450;

    explicit C5ToneSystemView4(CDialogDmy* host);
    // The editor host's factory.
    static QWidget* Create(CDialogDmy& host);
    static std::span<const ControlRow> ControlTable();

    void OnInitialUpdate();
    void OnOK();
    void OnCancel();
    void OnHelp();

    ControlPane& Controls() { return *controls_; }

private:
    CDialogDmy* host_;
    ControlPane* controls_;
};
