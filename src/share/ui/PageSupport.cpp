#include "share/ui/PageSupport.h"

#include "platform/ui/ControlPane.h"
#include "platform/ui/TableDialog.h"
#include "share/ProfileStore.h"
#include "share/ui/LanguageFile.h"
#include "share/ui/LanguageStartup.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr const char* kPositionEntry = "Position";
constexpr const char* kSizeEntry = "Size";
constexpr const char* kBarPositionEntry = "BarPosition";
constexpr const char* kSplitterPositionEntry = "SplitterPosition";
constexpr const char* kHelpScreenSection = "HelpScreen";

PlacementRect ToPlacement(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

QRect ToQRect(const PlacementRect& rect)
{
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

// The frame a window manager put around a shown window.
QMargins FrameMargins(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

PlacementRect WorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? ToPlacement(screen->availableGeometry()) : PlacementRect{};
}

} // namespace

void SaveWindowPlacement(const std::string& section, const QWidget* window, unsigned flags)
{
    if (window == nullptr)
        return;
    const QRect inner =
        window->isMaximized() || window->isFullScreen() ? window->normalGeometry() : window->geometry();
    if (flags & kPlacementPosition)
        WriteProfileString(section, kPositionEntry, FormatPlacementPair(inner.x(), inner.y()));
    if (flags & kPlacementSize)
        WriteProfileString(section, kSizeEntry, FormatPlacementPair(inner.width(), inner.height()));
}

void LoadWindowPlacement(const std::string& section, QRect& rect, unsigned flags, int minWidth, int minHeight)
{
    const std::string position =
        flags & kPlacementPosition ? ReadProfileString(section, kPositionEntry, "") : "";
    const std::string size = flags & kPlacementSize ? ReadProfileString(section, kSizeEntry, "") : "";
    rect = ToQRect(
        ApplyStoredPlacement(ToPlacement(rect), position, size, flags, minWidth, minHeight, WorkArea()));
}

bool RestoreWindowPlacement(const std::string& section, QWidget* window, unsigned flags, int minWidth,
                            int minHeight)
{
    QRect rect = window->geometry();
    LoadWindowPlacement(section, rect, flags, minWidth, minHeight);
    if (rect == window->geometry())
        return false;
    window->setGeometry(rect);
    return true;
}

QSize InnerSizeOnWorkArea(const QWidget* window, const QRect& workArea)
{
    return workArea.size() - (window->frameGeometry().size() - window->size());
}

void FitWindowOnWorkArea(QWidget* window, const QRect& workArea)
{
    const QSize frame = window->frameGeometry().size() - window->size();
    window->resize(window->size().boundedTo(InnerSizeOnWorkArea(window, workArea)));
    const QRect outer(window->pos(), window->size() + frame); // a window moves by its frame's corner
    window->move(ToQRect(KeepOnWorkArea(ToPlacement(outer), ToPlacement(workArea))).topLeft());
}

void PlaceOverOwner(QWidget* window, const QWidget* owner)
{
    // A window not shown yet has no frame: it will get one like its owner's.
    QRect frame(QPoint(0, 0), window->size());
    if (owner != nullptr) {
        const QRect ownerFrame = owner->frameGeometry();
        const QRect ownerClient = owner->geometry();
        frame.adjust(0, 0, ownerFrame.width() - ownerClient.width(),
                     ownerFrame.height() - ownerClient.height());
        frame.moveCenter(ownerFrame.center());
    }
    window->move(ToQRect(KeepOnWorkArea(ToPlacement(frame), WorkArea())).topLeft());
}

void PlaceNewWindow(QWidget* window, const QWidget* owner, const std::string& section)
{
    const QRect workArea = ToQRect(WorkArea());
    const QMargins frame = owner != nullptr ? FrameMargins(*owner) : QMargins();
    QRect outer(QPoint(0, 0), window->size().grownBy(frame));
    outer.moveCenter(owner != nullptr ? owner->frameGeometry().center() : workArea.center());
    QRect inner = outer.marginsRemoved(frame);
    LoadWindowPlacement(section, inner, kPlacementPosition | kPlacementSize, 0, 0);
    outer = inner.marginsAdded(frame);
    outer.setSize(outer.size().boundedTo(workArea.size()));
    outer = ToQRect(KeepOnWorkArea(ToPlacement(outer), ToPlacement(workArea)));
    // By its inside: the window goes where it was whatever frame the window manager gives it. A window
    // once placed by its frame's corner has Qt ask the window manager to take every later placement as the
    // frame's, so an inside set later (a re-parented window's) would land where the frame was.
    window->setGeometry(outer.marginsRemoved(frame));
}

void SaveHelpScreenSize(const QWidget* window)
{
    if (window == nullptr)
        return;
    const QRect frame = window->frameGeometry();
    WriteProfileString(kHelpScreenSection, "X", std::to_string(frame.width()));
    WriteProfileString(kHelpScreenSection, "Y", std::to_string(frame.height()));
}

void SaveBarPosition(const BarPosition& values, const std::string& section)
{
    WriteProfileString(section, kBarPositionEntry, FormatBarPosition(values));
}

BarPosition LoadBarPosition(const std::string& section, const BarPosition& defaults)
{
    return ParseBarPosition(ReadProfileString(section, kBarPositionEntry, ""), defaults);
}

void SaveSplitterPosition(const SplitterPosition& values, const std::string& section)
{
    WriteProfileString(section, kSplitterPositionEntry, FormatSplitterPosition(values));
}

SplitterPosition LoadSplitterPosition(const std::string& section, const SplitterPosition& defaults)
{
    return ParseSplitterPosition(ReadProfileString(section, kSplitterPositionEntry, ""), defaults);
}

void LocalizeDialog(QWidget* dialog, ControlPane& controls, std::span<const ControlRow> table, int formId,
                    int group)
{
    ApplyLanguageFont(dialog);
    LocalizeWindowText(dialog, 0, formId, group);
    for (const ControlRow& row : table)
        if (row.id >= 1 && HasOwnText(row.kind))
            LocalizeWindowText(controls.GetWidget(row.id), row.id, formId, group);
}

void LocalizeDialog(TableDialog& dialog, std::span<const ControlRow> table, int formId, int group)
{
    LocalizeDialog(&dialog, dialog.Controls(), table, formId, group);
}

void SetControlText(DialogWindow& dialog, int controlId, const std::string& text)
{
    if (ControlWindow* control = dialog.GetDlgItem(controlId))
        control->SetWindowText(text);
}

void SetControlNumberText(DialogWindow& dialog, int controlId, int number, const std::string& suffix)
{
    SetControlText(dialog, controlId, std::to_string(number) + suffix);
}

bool CopyTextToClipboard(const std::string& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    clipboard->setText(QString::fromStdString(text));
    return true;
}

std::string GetClipboardText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr ? clipboard->text().toStdString() : std::string();
}

std::string FileDialogFolder(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash != std::string::npos ? path.substr(0, slash + 1) : std::string();
}

void SetFileDialogFolder(const std::string& path, QFileDialog& dialog)
{
    if (const std::string folder = FileDialogFolder(path); !folder.empty())
        dialog.setDirectory(QString::fromStdString(folder));
}
