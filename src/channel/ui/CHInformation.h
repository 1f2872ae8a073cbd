#pragma once
// "Channel Information": one channel on the channel detail form, in a modal dialog over a copy of the
// image. F2 and F5 step through the channels; every edit of any channel stepped to goes into the copy, which
// the caller keeps on OK and drops on Cancel.

#include "image/RadioImage.h"
#include "platform/ui/TableDialog.h"

#include <QRect>

#include <functional>
#include <span>

class CCHInfoSub;
class QScrollArea;

// Where the desktop's geometry comes from (the primary screen's); tests give a small desktop.
using DesktopGeometrySource = std::function<QRect()>;
// Installs the source (empty: the primary screen); returns the one it replaces.
DesktopGeometrySource SetDesktopGeometrySource(DesktopGeometrySource source);

class CCHInformation : public TableDialog {
public:
    static constexpr int kDialogId = 142;
    static constexpr int kMinimumWidth = 800;
    static constexpr int kMinimumHeight = 580;

    // The image is the caller's copy; the pane edits it in place.
    CCHInformation(int channel, Byte* imageCopy, QWidget* parent = nullptr);
    ~CCHInformation() override;

    static std::span<const ControlRow> ControlTable();
    CCHInfoSub& Pane() { return *pane_; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int controlId, ControlEvent event) override;
    bool PreTranslateMessage(QKeyEvent* event) override;

private:
    void PlaceOnSmallDesktop();

    int channel_;
    Byte* image_;
    QScrollArea* scroll_;
    CCHInfoSub* pane_;
};

// Opens the dialog for the channel on a copy of the image: OK copies the copy back into the image and
// answers true; Cancel leaves the image as it was.
bool RunChannelInformationOnCopy(Byte* image, int channel, QWidget* parent = nullptr);
