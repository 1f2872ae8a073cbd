#pragma once
// "CH Announcement" (Common > CH Announcement): the channel announcement switch of the image, and the
// radio's announcement memory: pick an announcement file (".S482" or ".D482"), download it to the radio,
// encode a raw memory image into a ".S482" file (service levels only) and start the phrase editor.
// Download and Encode leave the dialog open; OK stores the switch and remembers the chosen file.

#include "frame/ui/SettingsPageDlg.h"

#include <cstdint>
#include <memory>
#include <string>

class CCHAnnouncementDlg : public SettingsPageDlg {
public:
    explicit CCHAnnouncementDlg(Byte* image, QWidget* parent = nullptr);

    const std::string& AnnouncementFile() const { return path_; }
    // Keeps the path when the file exists, else none; shows its name and offers Download accordingly.
    void SetAnnouncementFile(const std::string& path);
    // Sends the chosen file's memory image to the radio; a file that cannot be used is named in a message
    // and nothing is sent.
    void OnDownload();

protected:
    void FinishLoading() override;
    void OnOK() override;
    void OnCommand(int controlId, ControlEvent event) override;
    std::unique_ptr<CRestraction> CreateRestraction() override;

private:
    std::string BrowseAnnouncementFile(const std::string& filter);
    void OnOpen();
    void OnEncode();
    void OnMakeFile();
    void StoreSwitch();

    std::string path_;
};

// Whether this build can send an announcement file to the radio.
bool IsAnnouncementDownloadAvailable();

const PageTables& ChAnnouncementTables();
std::unique_ptr<TableDialog> CreateChAnnouncementDlg(std::uint8_t* image, QWidget* parent);
