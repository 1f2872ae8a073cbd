#pragma once
// Brelm's main window (102): the firmware files of the watched folder with their dates, the selected file's
// header, the port with its cable and the baud rate, and WRITE, which checks the file, the connection place,
// cable and baud rate and hands the write to the write thread. The list follows the folder every 2 s.

#include "brelm/BrelmSettings.h"
#include "brelm/FWFileInfo.h"
#include "brelm/FirmwareFolder.h"
#include "brelm/FirmwareWrite.h"
#include "common/ComPortList.h"
#include "platform/ui/TableDialog.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CWritingDlg;
class QCloseEvent;
class QPaintEvent;
class QTimer;
class QTreeWidget;
class QProgressBar;

enum BrelmDlgControls : int {
    kIdcReload = 1004,
    kIdcBrowse = 1005,
    kIdcComPort = 1007,
    kIdcBaudRate = 1008,
    kIdcWrite = 1009,
    kIdcProgress = 1010,
    kIdcFileConv = 1011,
    kIdcDump = 1012,
    kIdcCloseButton = 1013,
    kIdcCableText = 1014,
    kIdcFileList = 1015,
    kIdcConfigureGroup = 1016,
    kIdcComPortLabel = 1017,
    kIdcBaudRateLabel = 1018,
    kIdcCableLabel = 1019,
    kIdcHeaderBox = 1020,
    kIdcStatusBar = 1030,
};

// Starts a write on its own thread: the program's FirmwareWriteThread behind a small seam, so a test can
// watch what WRITE hands over.
class FirmwareWriteStarter {
public:
    virtual ~FirmwareWriteStarter() = default;
    // False when the thread cannot be started; nothing has run then.
    virtual bool Start(const WriteThreadParam& param, FirmwareWriteObserver& observer) = 0;
    virtual bool IsRunning() const = 0;
};

// What the dialog starts with.
struct BrelmDialogSetup {
    int mode = kFirmwareModeNormal;
    std::string programFolder;
    std::string settingsPath; // Brelm.ini, for the connection place
    BrelmSettings settings;
    std::string title; // "Brelm " and the version; the dialog adds the mode's suffix
    // Null: no write can be started, and WRITE stays disabled.
    std::unique_ptr<FirmwareWriteStarter> writer;
};

class CBrelmDlg : public TableDialog, private FirmwareWriteObserver {
public:
    static constexpr int kDialogId = 102;
    static std::span<const ControlRow> ControlTable();
    static constexpr int kFolderTimerMs = 2000;
    // The window's picture: its top left corner, and the colour that stands for "no picture here".
    static constexpr QPoint kPicturePosition{490, 170};
    static constexpr QRgb kPictureTransparentColour = 0xFFFF00FF;

    explicit CBrelmDlg(BrelmDialogSetup setup, QWidget* parent = nullptr);
    ~CBrelmDlg() override;

    // The settings as they are when the dialog closes: port, baud rate and firmware folder.
    BrelmSettings CurrentSettings() const;
    const std::vector<FirmwareFileEntry>& Files() const { return files_; }

    // The folder timer's work: follows the folder's files, keeping the selection and the top row.
    void OnTimer();
    bool IsWriting() const;
    // Gives the controls back after a write; the write thread may call it.
    void EnableControls() override;

protected:
    void OnInitDialog() override;
    // Enter and Escape do nothing; the window closes through Close or its close box.
    void OnOK() override {}
    void OnCancel() override {}
    void OnCommand(int controlId, ControlEvent event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    void OnWrite();
    void OnCloseButton();
    void OnFileConv();
    void OnDump();
    void OnBrowse();
    void OnReload() { ReloadFileList(); }
    void OnColumnclickFileList(int column);
    void OnItemchangedFileList();
    void OnDropdownComPort();
    void OnSelchangeComPort();
    // A device path typed into the port box becomes the port when it is a serial line or a pseudo-terminal,
    // with the cable its suffix names as the list shows it ("pts/3 (QIC-20)"); anything else is refused with
    // the reason, and the box shows the port it had.
    void OnComPortTyped();

    void UpdateModeControls();
    void FillComPortCombo();
    void UpdateCableText();
    void FillBaudRateCombo();
    void OpenFirmwareFolder();
    void ReloadFileList();
    void SortFileList(int direction, int column);
    void ShowFileHeader();
    void DisableControls();
    bool ConfirmExit();

private:
    // The write thread's calls, forwarded to the UI thread.
    void StopFolderTimer() override;
    void StartFolderTimer(int intervalMs) override;
    bool IsWritingDialogOpen() override;
    void CloseWritingDialog() override;
    void SetProgress(int blocksDone) override;
    void QuitProgram() override;
    int ShowMessage(int stringId, const std::string& text, int captionStringId, unsigned flags) override;
    void WriteLog(const std::string& line) override;

    void ReservePictureStrip();
    void ScanWithFallback();
    void FillFileRows();
    void SelectFile(const std::string& name);
    void SelectNewestFile();
    int SelectedPortIndex();
    int SelectedInterfaceType();
    void SetModeControlsEnabled(bool enable);
    bool FileConvAvailable() const;
    // The connection place of the write, or nothing when the write stops (cancelled or refused).
    std::optional<int> AskConnectPlace(int& cableType, int baudRate);
    void StartWrite(const WriteThreadParam& param);

    BrelmDialogSetup setup_;
    std::vector<FirmwareFileEntry> files_;
    int sortDirection_ = kSortDescending;
    int sortColumn_ = kSortNone;
    int lastSelectedItem_ = -1;
    std::string comPort_;
    ComPortList enumerated_;          // the ports the last look found, with the cables detected on them
    ComPortEntry typedPort_;          // the port last typed into the box, with its cable; none before
    std::vector<ComPortEntry> ports_; // the combo's ports, in item order
    int baudRate_ = kDefaultBaudRate;
    std::vector<int> baudRates_; // the combo's rates, in item order
    FWFileInfo firmwareFile_;
    int lastFamily_ = -1;
    WriteThreadParam writeParam_;
    CWritingDlg* writingDialog_ = nullptr;
    std::atomic<bool> writingDialogOpen_ = false;

    QPixmap picture_;
    QTreeWidget* fileList_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTimer* folderTimer_ = nullptr;
};
