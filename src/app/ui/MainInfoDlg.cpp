/*
 * Shows the radio's identity held in an image and lets the firmware version be edited in place.
 * Free functions turn image values into texts; the pane writes those texts into its fields and
 * then applies the access level's restrictions. On opening, the option tables are localised before
 * the first fill, because the band, product, variant and serial texts are taken from them. Typing
 * in the version field goes straight back into the same image, which the pane holds by pointer,
 * while a refresh only fills the fields again.
 */
#include "app/ui/MainInfoDlg.h"

#include "app/ui/ConvertBandOptions.h"
#include "core/ProgramGlobals.h"
#include "frame/ui/HexViewDlg.h"
#include "frame/ui/PageTables.h"
#include "image/BandCodes.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/ModelIdentification.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/HEditBase.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/LanguageStartup.h"
#include "share/ui/PageSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>

// MainInfoProductText picks rows by position, not by the number in the row, so the order must
// stay. Row 0 is the fallback.
ST_DISPDATA MainInfoProductNames[] = {
    {0, "Other", ""},
    {1, "KR-6100 (Mobile)", ""},
    {2, "KR-6200 (Mobile)", ""},
    {3, "KR-610 (Portable)", ""},
    {4, "KR-610 (Portable)", ""},
    {-1, "", ""},
};

// Read by position, including the end row as variant 3, so a row added before the end changes what
// 3 shows.
ST_DISPDATA FirmwareVariantNames[] = {{0, "", ""}, {1, "LTR", ""}, {2, "AUS", ""}, {-1, "", ""}};

// Looked up by value: the key is the hardware code without its low 12 bits, so 0x10941 gives "1Q".
ST_DISPDATA SerialPrefixOptions[] = {
    {0x10931, "4G", ""}, {0x10932, "4H", ""}, {0x10941, "1Q", ""}, {0x10942, "1R", ""},
    {0x10951, "1S", ""}, {0x10952, "1T", ""}, {-1, "", ""},
};

ST_DISPDATA UnknownSerialPrefix[] = {{0, "**", ""}, {-1, "", ""}};

namespace {

constexpr int kProductTableTextId = 3901;
constexpr int kBandTableTextId = 3902;
constexpr int kVariantTableTextId = 3903;
// Four parts of two digits and three separators: 4 * 2 + 3 = 11 characters.
constexpr int kVersionTextLimit = 11;
constexpr int kVersionPartCount = 4;
// The largest value ToBcd can pack into two decimal digits, 0x99.
constexpr int kVersionPartMax = 99;
// The four parts of the firmware version, in the order the version is written.
constexpr const EepromItemDescriptor* kVersionItems[kVersionPartCount] = {
    &kEepromFirmwareMajor, &kEepromFirmwareSecond, &kEepromFirmwareThird, &kEepromFirmwareFourth};

// Two columns of three lines, so every field shows in the top row's default height.
constexpr int kSecondLabelColumn = kFieldColumn + 1;
constexpr int kSecondFieldColumn = kFieldColumn + 2;

// The labels' ids are their field's id minus 100. The version has an editable and a read-only field in one
// place, one of them hidden by the access level.
constexpr ControlRow kMainInfoControls[] = {
    {kIdcMainInfoSerialLabel, ControlKind::Label, "Serial No.", 0, kLabelColumn, kNoGroup},
    {kIdcMainInfoSerial, ControlKind::Edit, "", 0, kFieldColumn, kNoGroup},
    {kIdcMainInfoBandLabel, ControlKind::Label, "Freq. Band", 1, kLabelColumn, kNoGroup},
    {kIdcMainInfoBand, ControlKind::Edit, "", 1, kFieldColumn, kNoGroup},
    {kIdcMainInfoProductLabel, ControlKind::Label, "Product Type", 2, kLabelColumn, kNoGroup},
    {kIdcMainInfoProduct, ControlKind::Edit, "", 2, kFieldColumn, kNoGroup},
    {kIdcMainInfoVersionLabel, ControlKind::Label, "FW Version", 0, kSecondLabelColumn, kNoGroup},
    {kIdcMainInfoVersionEdit, ControlKind::EditFirmwareVersion, "", 0, kSecondFieldColumn, kNoGroup},
    {kIdcMainInfoVersionText, ControlKind::Edit, "", 0, kSecondFieldColumn, kNoGroup},
    {kIdcMainInfoChannelsLabel, ControlKind::Label, "Radio Channel", 1, kSecondLabelColumn, kNoGroup},
    {kIdcMainInfoChannels, ControlKind::Edit, "", 1, kSecondFieldColumn, kNoGroup},
    {kIdcMainInfoVariantLabel, ControlKind::Label, "Custom Ver.", 2, kSecondLabelColumn, kNoGroup},
    {kIdcMainInfoVariant, ControlKind::Edit, "", 2, kSecondFieldColumn, kNoGroup},
};

// The fields that only show a value.
constexpr int kDisplayFields[] = {kIdcMainInfoSerial,      kIdcMainInfoBand,     kIdcMainInfoProduct,
                                  kIdcMainInfoVersionText, kIdcMainInfoChannels, kIdcMainInfoVariant};

// Restriction codes, the same for every radio type: by access level 0, 1, 2.
struct MainInfoRestriction {
    int controlId;
    // Consulted for codes 1 and 2 and for making the version field writable again. Codes 3, 4 and
    // 5 act whatever it says.
    bool enforced;
    std::array<int, 3> codes;
};
// The two version fields mirror each other: levels 0 and 1 hide the editable one, level 2 hides
// the read-only one. Change both rows together, or both fields show in the same place.
constexpr MainInfoRestriction kMainInfoRestrictions[] = {
    {kIdcMainInfoVersionEdit, true, {3, 3, 0}},
    {kIdcMainInfoVersionText, false, {0, 0, 3}},
    {kIdcMainInfoVariantLabel, true, {5, 5, 5}},
    {kIdcMainInfoVariant, true, {5, 5, 5}},
};

std::string Format(const char* format, auto... values)
{
    // A longer result is cut to 63 characters; snprintf still ends it with a null.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

unsigned HardwareCode(const Byte* image)
{
    // Unsigned, so the callers' right shifts bring in zeros and the family compares correctly even
    // with the top bit set.
    return static_cast<unsigned>(GetHardwareCode(image));
}

int VersionPart(const Byte* image, int part)
{
    // The value comes back as stored, in BCD, and has to be printed in hexadecimal. The part must
    // be 0 to 3.
    return GetEepromItem(*kVersionItems[part], 0, image, 0);
}

int FirmwareVariantOf(const Byte* image)
{
    return GetEepromItem(kEepromFirmwareVariant, 0, image, 0);
}

int ToBcd(int value)
{
    // 42 becomes 4 * 16 + 2 = 66, which is 0x42. Only values from 0 to 99 give a valid result.
    return (value / 10) * 16 + value % 10;
}

} // namespace

// The pane's restrictions are per access level only (kMainInfoRestrictions), so no restriction table here.
const PageTables& MainInfoTables()
{
    static const PageTables tables{
        .name = "MainInfo", .formId = CMainInfoDlg::kTemplateId, .controls = kMainInfoControls};
    return tables;
}

std::string MainInfoSerialText(const Byte* image)
{
    const int head = GetSerialNumberHead(image);
    const int letterIndex = GetSerialNumberLetter(image);
    const int serialByte = GetSerialNumberByte(image);
    const int word = GetSerialNumberWord(image);
    std::string prefix;
    // Only these serial numbers carry a prefix: letter index 0 with a nonzero serial byte, or an
    // index from 13 up. For a family missing from the table the prefix is the fallback row's text.
    if ((letterIndex == 0 && serialByte != 0) || letterIndex >= 13) {
        const int family = static_cast<int>(HardwareCode(image) >> 12);
        prefix = FindOptionIndex(SerialPrefixOptions, family) >= 0
                     ? GetOptionText(SerialPrefixOptions, family)
                     : UnknownSerialPrefix[0].text;
    }
    // Indexes 0 to 12 give B to N; from 13 the extra 2 skips O and P, so 13 gives Q. With head 5,
    // index 13, byte 0x0A and word 0x12 the part after the prefix is "5Q0A0012".
    const char letter = static_cast<char>('B' + letterIndex + (letterIndex >= 13 ? 2 : 0));
    return prefix + Format("%X%c%02X%04X", head, letter, serialByte, word);
}

std::string MainInfoBandText(const Byte* image)
{
    const int code = BandCodeOf(GetBandType(image), GetFrequencyType(image));
    // The integer division drops the last digit: a stored 4005 shows as 400.
    return GetOptionText(ConvertBandOptions(), code) +
           Format(" (%d-%d)", GetMinFrequency(image) / 10, GetMaxFrequency(image) / 10);
}

std::string MainInfoProductText(const Byte* image)
{
    // Shifted by 16 here, not 12 as for the serial prefix, so 0x10931 and 0x10932 both belong to
    // family 0x1093.
    const unsigned family = HardwareCode(image) >> 16;
    const int product = GetProductType(image);
    const int subType = GetFlashItem(0, kFlashModelSubType, image, 0);
    const int display = GetDisplayType(image);
    // Stays 0, the fallback row, unless family, product type and subtype all match; family 0x1093
    // also needs display type 2 or 3.
    int row = 0;
    if (family == 0x1093 && product == 0 && subType == 0 && (display == 3 || display == 2))
        row = display == 3 ? 1 : 2;
    else if (family == 0x1094 && product == 2 && subType == 0)
        row = 3;
    else if (family == 0x1095 && product == 2 && subType == 0)
        row = 4;
    return MainInfoProductNames[row].text;
}

std::string MainInfoVariantText(const Byte* image)
{
    const int variant = FirmwareVariantOf(image);
    // 3 reaches the end row, whose text is empty.
    return variant >= 0 && variant <= 3 ? FirmwareVariantNames[variant].text : FirmwareVariantNames[0].text;
}

std::string MainInfoVersionText(const Byte* image)
{
    return Format("%X.%02X.%02X.%02X", VersionPart(image, 0), VersionPart(image, 1), VersionPart(image, 2),
                  VersionPart(image, 3));
}

int MainInfoChannelCount(const Byte* image)
{
    return std::min(8 * GetMaxChannel(image), kChannelCount);
}

void StoreFirmwareVersionText(Byte* image, const std::string& text)
{
    // Parts the text does not reach stay 0: "1.2.15" stores 0x01, 0x02, 0x15, 0x00, and an empty
    // text stores four zeros.
    std::array<int, kVersionPartCount> parts{};
    std::size_t position = 0;
    for (int& part : parts) {
        if (position >= text.size() || !std::isdigit(static_cast<unsigned char>(text[position])))
            break;
        int value = 0;
        // The cap at 1000 keeps a long run of digits from overflowing the int, yet stays above 99
        // so the clamp below still sees it as too large.
        while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position])))
            value = std::min(value * 10 + (text[position++] - '0'), 1000);
        part = std::clamp(value, 0, kVersionPartMax);
        // Any single character counts as the separator. A second one in a row ends the parse, so
        // "1..5" stores 1 and three zeros.
        ++position; // the single separator
    }
    for (int i = 0; i < kVersionPartCount; ++i)
        SetEepromItem(*kVersionItems[i], image, 0, 0, ToBcd(parts[i]));
}

CMainInfoDlg::CMainInfoDlg(Byte* image, QWidget* parent)
    : HPainBaseDlg(parent), image_(image), controls_(new ControlPane(kMainInfoControls, this))
{
    controls_->SetDialogId(kTemplateId);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(controls_);
    layout->addStretch();
    setFocusPolicy(Qt::ClickFocus); // a click on the pane lets it take Shift+F9
    // The unchecked cast relies on this id's row in kMainInfoControls having the kind
    // EditFirmwareVersion.
    versionEdit_ = static_cast<HEditFirmwareVersion*>(controls_->GetWidget(kIdcMainInfoVersionEdit));
    for (int id : kDisplayFields)
        if (auto* field = qobject_cast<QLineEdit*>(controls_->GetWidget(id))) {
            field->setReadOnly(true);
            field->setFrame(false);
            field->setFocusPolicy(Qt::NoFocus);
        }
    // Qt emits textEdited for the user's edits but not for setText. With textChanged, filling the
    // field by program would write to the image as well.
    QObject::connect(versionEdit_, &QLineEdit::textEdited, this, [this] { OnVersionChange(); });
    versionEdit_->SetKillFocusHandler([this] { OnVersionKillFocus(); });
}

void CMainInfoDlg::OnInitDialog()
{
    HPainBaseDlg::OnInitDialog();
    versionEdit_->SetFieldDescriptor(
        {kIdcMainInfoVersionEdit, kVersionTextLimit, 0, 0, kEditModeFirmwareVersion, 0});
    LocalizeMainInfo();
    FillMainInfo();
}

void CMainInfoDlg::RefreshFromImage()
{
    FillMainInfo();
}

// Texts are localised from the English originals, so a second language replaces the first rather than
// looking for its English base among the first language's texts. The control table holds the originals.
void CMainInfoDlg::RestoreOriginalTexts()
{
    // Taken once, before the first localisation; later the title is already in a chosen language.
    if (originalCaption_.isNull())
        originalCaption_ = windowTitle();
    setWindowTitle(originalCaption_);
    for (const ControlRow& row : kMainInfoControls)
        if (row.id >= 1 && HasOwnText(row.kind))
            controls_->SetDlgItemText(row.id, row.text);
}

void CMainInfoDlg::LocalizeMainInfo()
{
    RestoreOriginalTexts();
    LocalizeDialog(this, *controls_, kMainInfoControls, kTemplateId, 0);
    const struct {
        ST_DISPDATA* table;
        int controlId;
    } tables[] = {{MainInfoProductNames, kProductTableTextId},
                  {ConvertBandOptions(), kBandTableTextId},
                  {FirmwareVariantNames, kVariantTableTextId},
                  {SerialPrefixOptions, kProductTableTextId},
                  {UnknownSerialPrefix, kProductTableTextId}};
    for (const auto& entry : tables) {
        // The originals must be saved before the table is localised, as a later language starts
        // from them.
        SaveOriginalTexts(entry.table);
        LocalizeTable(entry.table, MakeTextId(0, kTemplateId, entry.controlId));
    }
}

void CMainInfoDlg::FillMainInfo()
{
    // Leaving here also skips ApplyPaneRestrictions, which reads the image without a check of its
    // own.
    if (image_ == nullptr)
        return;
    controls_->SetDlgItemText(kIdcMainInfoSerial, MainInfoSerialText(image_));
    controls_->SetDlgItemText(kIdcMainInfoBand, MainInfoBandText(image_));
    controls_->SetDlgItemText(kIdcMainInfoProduct, MainInfoProductText(image_));
    controls_->SetDlgItemText(kIdcMainInfoVariant, MainInfoVariantText(image_));
    const std::string version = MainInfoVersionText(image_);
    // An unchanged text is not set again, so a refresh leaves the cursor and selection alone.
    if (versionEdit_->Text() != version)
        versionEdit_->SetText(version);
    controls_->SetDlgItemText(kIdcMainInfoVersionText, version);
    SetControlNumberText(*controls_, kIdcMainInfoChannels, MainInfoChannelCount(image_), std::string());
    // Comes with every fill, because whether the variant fields show depends on the image just
    // read.
    ApplyPaneRestrictions();
}

void CMainInfoDlg::ApplyPaneRestrictions()
{
    // The level indexes the three codes of each row, so a value outside 0 to 2 must not get
    // through.
    const int level = std::clamp(g_accessLevel, 0, 2);
    const bool variantShown = FirmwareVariantOf(image_) != kFirmwareStandard;
    for (const MainInfoRestriction& row : kMainInfoRestrictions) {
        const int code = row.codes[level];
        // Clears the read-only state of an earlier pass first, so that only the present level's
        // code decides it.
        if (row.controlId == kIdcMainInfoVersionEdit && row.enforced)
            versionEdit_->setReadOnly(false);
        switch (code) {
        case 1:
            if (row.enforced)
                if (auto* edit = qobject_cast<QLineEdit*>(controls_->GetWidget(row.controlId)))
                    edit->setReadOnly(true);
            break;
        case 2:
            if (row.enforced)
                controls_->EnableDlgItem(row.controlId, false);
            break;
        case 3:
        case 4:
            controls_->ShowDlgItem(row.controlId, false);
            controls_->EnableDlgItem(row.controlId, false);
            break;
        case 5:
            // Works both ways: an image with the standard firmware hides the variant and its
            // label, and a later one with another variant brings them back.
            controls_->ShowDlgItem(row.controlId, variantShown);
            controls_->EnableDlgItem(row.controlId, variantShown);
            break;
        default:
            break;
        }
    }
}

void CMainInfoDlg::OnVersionChange()
{
    // Without this, a hidden or read-only field could change the version in the image.
    if (versionEdit_->isReadOnly() || versionEdit_->isHidden())
        return;
    // Runs on each edit, so a half-typed version is stored too: "1." gives 1 and three zeros until
    // more is typed.
    StoreFirmwareVersionText(image_, versionEdit_->Text());
}

void CMainInfoDlg::OnVersionKillFocus()
{
    // The text is clamped on leaving the field rather than while typing; a pane that is not
    // visible leaves it alone.
    if (isVisible() && !versionEdit_->isReadOnly())
        versionEdit_->ClampValue();
}

void CMainInfoDlg::keyPressEvent(QKeyEvent* event)
{
    // A key the hex view does not take goes on to the base class, so the pane's usual key handling
    // is kept.
    if (!RunHexViewOnShiftF9(*event, image_))
        HPainBaseDlg::keyPressEvent(event);
}
