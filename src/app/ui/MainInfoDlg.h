#pragma once
// The main information pane (top left of the main window): which radio the document's image describes -
// serial number, band and range, product, firmware version and variant, number of channels. In the
// Manufacture Mode the firmware version is edited here.

#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "share/ui/HPainBaseDlg.h"

#include <QString>

#include <string>

class ControlPane;
struct PageTables;
class HEditFirmwareVersion;
class QKeyEvent;

enum MainInfoControls : int {
    kIdcMainInfoSerial = 1002,
    kIdcMainInfoBand = 1003,
    kIdcMainInfoProduct = 1006,
    kIdcMainInfoChannels = 1009,
    kIdcMainInfoVersionText = 1104,
    kIdcMainInfoVariantLabel = 1270,
    kIdcMainInfoVariant = 1271,
    kIdcMainInfoVersionEdit = 2301,
    kIdcMainInfoSerialLabel = 902,
    kIdcMainInfoBandLabel = 903,
    kIdcMainInfoProductLabel = 906,
    kIdcMainInfoChannelsLabel = 909,
    kIdcMainInfoVersionLabel = 2201,
};

extern ST_DISPDATA MainInfoProductNames[];
extern ST_DISPDATA FirmwareVariantNames[];
extern ST_DISPDATA SerialPrefixOptions[];
extern ST_DISPDATA UnknownSerialPrefix[];

// The pane's tables, for the page registry.
const PageTables& MainInfoTables();

// The texts the pane shows for an image.
std::string MainInfoSerialText(const Byte* image);
std::string MainInfoBandText(const Byte* image);
std::string MainInfoProductText(const Byte* image);
std::string MainInfoVariantText(const Byte* image);
std::string MainInfoVersionText(const Byte* image);
int MainInfoChannelCount(const Byte* image);
// Stores "a.b.c.d" (up to four decimal numbers, each clamped to 0-99, missing ones 0) as BCD bytes.
void StoreFirmwareVersionText(Byte* image, const std::string& text);

class CMainInfoDlg : public HPainBaseDlg {
public:
    static constexpr int kTemplateId = 101;

    // The image is the document's, edited in place.
    explicit CMainInfoDlg(Byte* image, QWidget* parent = nullptr);

    void OnInitDialog() override;
    void RefreshFromImage() override;

    ControlPane& Controls() { return *controls_; }
    // Localises the labels and tables with the loaded language; again after a language change.
    void LocalizeMainInfo();
    void FillMainInfo();
    void OnVersionChange();
    void OnVersionKillFocus();

protected:
    // Shift+F9 in a service start mode opens the hex view of the image.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyPaneRestrictions();
    void RestoreOriginalTexts();

    Byte* image_;
    ControlPane* controls_;
    HEditFirmwareVersion* versionEdit_;
    // The English texts, taken at the first localisation; the labels live as long as the pane.
    QString originalCaption_;
};
