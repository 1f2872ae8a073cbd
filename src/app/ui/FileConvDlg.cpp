#include "app/ui/FileConvDlg.h"

#include "app/ui/ConvertBandOptions.h"
#include "channel/NarrowbandRules.h"
#include "core/ProgramGlobals.h"
#include "frame/CommandIds.h"
#include "frame/ui/PageTables.h"
#include "platform/ui/PlatformMessageBox.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"
#include "share/ui/SettingsDialogKeys.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <span>

ST_DISPDATA ConvertProductTypeOptions[] = {
    {0, "Mobile", ""}, {2, "Portable", ""}, {1, "Repeater", ""}, {-1, "", ""}};
ST_DISPDATA ConvertMaxChOptions[] = {
    {1, "8 CH", ""},  {4, "32 CH", ""},   {64, "512 CH", ""}, {2, "16 CH", ""},
    {8, "64 CH", ""}, {16, "128 CH", ""}, {80, "640 CH", ""}, {-1, "", ""},
};
ST_DISPDATA ConvertLcdTypeOptions[] = {
    {0x13, "LED", ""}, {0x12, "LCD", ""}, {0x20, "None", ""}, {0x32, "LCD", ""}, {-1, "", ""},
};
ST_DISPDATA ConvertKeyTypeOptions[] = {
    {3, "Simple Key", ""}, {4, "DTMF Key", ""}, {0, "No Key", ""},
    {1, " 4 Key", ""},     {2, "16 Key", ""},   {-1, "", ""},
};

namespace {

constexpr int kMsgConvertCompleted = 32920; // "File Convert is Completed."
constexpr int kMsgFileNotFound = 33053;     // "File Not Found"

// Model dialog: the column heads and each line's label (its combo's id minus 100).
constexpr int kIdcConvCurrentHead = 2800;
constexpr int kIdcConvNewHead = 2100;
constexpr int kLabelOffset = 100;
// Data dialog: the note under "Common Settings".
constexpr int kIdcConvKeepCommonNote = 2211;

const ControlRow kModelControls[] = {
    {kIdcConvCurrentHead, ControlKind::Label, "Current Model", 0, kFieldColumn, kNoGroup},
    {kIdcConvNewHead, ControlKind::Label, "New Model", 0, kUnitColumn, kNoGroup},
    {kIdcConvBand - kLabelOffset, ControlKind::Label, "Freq. Band", 1, kLabelColumn, kNoGroup},
    {kIdcConvCurrentBand, ControlKind::Label, "", 1, kFieldColumn, kNoGroup},
    {kIdcConvBand, ControlKind::Combo, "", 1, kUnitColumn, kNoGroup},
    {kIdcConvProductType - kLabelOffset, ControlKind::Label, "Product Type", 2, kLabelColumn, kNoGroup},
    {kIdcConvCurrentProductType, ControlKind::Label, "", 2, kFieldColumn, kNoGroup},
    {kIdcConvProductType, ControlKind::Combo, "", 2, kUnitColumn, kNoGroup},
    {kIdcConvMaxCh - kLabelOffset, ControlKind::Label, "Max CH", 3, kLabelColumn, kNoGroup},
    {kIdcConvCurrentMaxCh, ControlKind::Label, "", 3, kFieldColumn, kNoGroup},
    {kIdcConvMaxCh, ControlKind::Combo, "", 3, kUnitColumn, kNoGroup},
    {kIdcConvLcdType - kLabelOffset, ControlKind::Label, "LCD Type", 4, kLabelColumn, kNoGroup},
    {kIdcConvCurrentLcdType, ControlKind::Label, "", 4, kFieldColumn, kNoGroup},
    {kIdcConvLcdType, ControlKind::Combo, "", 4, kUnitColumn, kNoGroup},
    {kIdcConvKeyType - kLabelOffset, ControlKind::Label, "Key Type", 5, kLabelColumn, kNoGroup},
    {kIdcConvCurrentKeyType, ControlKind::Label, "", 5, kFieldColumn, kNoGroup},
    {kIdcConvKeyType, ControlKind::Combo, "", 5, kUnitColumn, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "?", 6, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "Next", 6, 1, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 6, 2, kNoGroup},
};

const ControlRow kDataControls[] = {
    {kIdcConvKeepCommon, ControlKind::CheckBox, "Common Settings", 0, 0, kNoGroup},
    {kIdcConvKeepCommonNote, ControlKind::Label, "(Except to Hardware Data etc.)", 1, 0, kNoGroup},
    {kIdcConvKeepSignaling, ControlKind::CheckBox, "Signaling Settings", 2, 0, kNoGroup},
    {kIdcConvKeepChannels, ControlKind::CheckBox, "CH && Group && Scan List", 3, 0, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "?", 4, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 4, 1, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 4, 2, kNoGroup},
    {kIdcConvReturn, ControlKind::PushButton, "Return", 4, 3, kNoGroup},
};

// The option tables of the model dialog with the ids their texts are localised under.
struct ConvertTable {
    ST_DISPDATA* (*table)();
    int textId;
};
const ConvertTable kConvertTables[] = {
    {&ConvertBandOptions, 3901},
    {[] { return +ConvertProductTypeOptions; }, 3902},
    {[] { return +ConvertMaxChOptions; }, 3903},
    {[] { return +ConvertLcdTypeOptions; }, 3904},
    {[] { return +ConvertKeyTypeOptions; }, 3905},
};

// Outside the service modes only the common bands, product types and capacities are offered.
constexpr int kUserBands[] = {0x62, 0x80, 0x83};
constexpr int kUserProductTypes[] = {0, 2};
constexpr int kUserMaxChs[] = {1, 4, 64};

// Display and keypad rows (positions in their tables) of each product type 0-2: mobile and repeater heads,
// or portable bodies. The DTMF keypad is offered in the service modes only.
constexpr int kHeadLcdRows[] = {0, 1};
constexpr int kFileConvDlgPortableLcdRows[] = {2, 3};
constexpr int kHeadKeyRows[] = {0, 1};
constexpr int kPortableKeyRows[] = {2, 3, 4};
constexpr int kDtmfKeyValue = 4;
constexpr int kFileConvDlgPortableProductType = 2;

constexpr int kFileConvDlgDisplayTypeBits = 0x0F;

bool InServiceMode()
{
    return g_accessLevel == kAccessEngineer || g_accessLevel == kAccessManufacture;
}

// The rows of the table whose value is allowed (every row when nothing is listed), ended like a table.
std::vector<ST_DISPDATA> RowsWithValues(const ST_DISPDATA* table, std::span<const int> allowed)
{
    std::vector<ST_DISPDATA> rows;
    for (const ST_DISPDATA* row = table; row->value != kOptionTableEnd; ++row)
        if (allowed.empty() || std::find(allowed.begin(), allowed.end(), row->value) != allowed.end())
            rows.push_back(*row);
    rows.push_back({kOptionTableEnd, "", ""});
    return rows;
}

std::vector<ST_DISPDATA> RowsAt(const ST_DISPDATA* table, std::span<const int> positions)
{
    std::vector<ST_DISPDATA> rows;
    for (int position : positions)
        rows.push_back(table[position]);
    rows.push_back({kOptionTableEnd, "", ""});
    return rows;
}

// A value no row names is shown as it is stored, never as some other row's text.
std::string TextOrCode(const ST_DISPDATA* table, int value)
{
    const std::string text = GetOptionTextOrEmpty(table, value);
    if (!text.empty())
        return text;
    char code[16];
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(value));
    return code;
}

// Fills the combo and selects the value; a value the list does not hold leaves the combo blank, so that the
// conversion keeps it rather than silently storing the first row.
void FillSelecting(ComboControl* combo, const std::vector<ST_DISPDATA>& rows, int value)
{
    FillComboFromOptions(combo, rows.data(), value);
    if (FindOptionIndex(rows.data(), value) < 0)
        combo->SetCurSel(-1);
}

// OK is offered only while something is kept.
bool KeepsAnything(const ConvertKeepChoice& choice)
{
    return choice.commonSettings || choice.signalingSettings || choice.channelData;
}

int ProductKindOf(int productType)
{
    return std::clamp(productType, 0, kFileConvDlgPortableProductType);
}

// What a product type change picks in a refilled list: the row of value 0, else the first row.
const ST_DISPDATA& RowPickedOnProductChange(const std::vector<ST_DISPDATA>& rows)
{
    const int at = FindOptionIndex(rows.data(), 0);
    return rows[static_cast<std::size_t>(std::max(at, 0))];
}

// "in LCD Type / New Model, None for a Portable and LED for any other product type"
std::string PickedOnProductChangeWords(const char* field, const ST_DISPDATA* table,
                                       std::span<const int> portable, std::span<const int> other)
{
    return std::string("in ") + field + " / New Model, " +
           RowPickedOnProductChange(RowsAt(table, portable)).text + " for a " +
           GetOptionText(ConvertProductTypeOptions, kFileConvDlgPortableProductType) + " and " +
           RowPickedOnProductChange(RowsAt(table, other)).text + " for any other product type";
}

// A product type change picks anew in the lists it refills, whatever they held.
std::vector<ChoiceVariant> FileConvModelChoiceVariants()
{
    return {
        {kIdcConvProductType,
         "Each change picks anew " +
             PickedOnProductChangeWords("LCD Type", ConvertLcdTypeOptions, kFileConvDlgPortableLcdRows,
                                        kHeadLcdRows) +
             "; " +
             PickedOnProductChangeWords("Key Type", ConvertKeyTypeOptions, kPortableKeyRows, kHeadKeyRows),
         {},
         ChoiceEffect::Sets}};
}

// The wizard's messages are captioned with its title, not the program's name.
void ShowWizardMessage(QWidget* dialog, int stringId, unsigned flags)
{
    RunMessageBox(dialog, stringId, LoadLanguageString(stringId), dialog->windowTitle().toStdString(), flags);
}

} // namespace

// --- Model dialog ----------------------------------------------------------------------------------------

CFileConvModelDlg::CFileConvModelDlg(std::uint8_t* image, QWidget* parent)
    : TableDialog(kDialogId, kModelControls, EnterKey::IsOk, parent), image_(image),
      before_(std::make_unique<RadioImage>())
{
    std::copy_n(image, kImageSize, before_->begin());
    maxChTexts_ = ConvertMaxChTexts();
    setWindowTitle(QStringLiteral("File Convert"));
}

CFileConvModelDlg::~CFileConvModelDlg() = default;

void CFileConvModelDlg::OnInitDialog()
{
    LocalizeDialog(*this, kModelControls, kDialogId, 0);
    Controls().EnableDlgItem(kHelpButtonId, IsHelpInstalled());
    BuildOfferedLists();
    ShowCurrentModel();
    FillNewModel();
}

void CFileConvModelDlg::BuildOfferedLists()
{
    for (const ConvertTable& entry : kConvertTables) {
        SaveOriginalTexts(entry.table());
        LocalizeTable(entry.table(), MakeTextId(0, kDialogId, entry.textId));
    }
    const bool all = InServiceMode();
    bandOffer_ = RowsWithValues(ConvertBandOptions(), all ? std::span<const int>() : kUserBands);
    productTypeOffer_ =
        RowsWithValues(ConvertProductTypeOptions, all ? std::span<const int>() : kUserProductTypes);
    maxChOffer_ = RowsWithValues(ConvertMaxChOptions, all ? std::span<const int>() : kUserMaxChs);

    Rows headKeys = RowsAt(ConvertKeyTypeOptions, kHeadKeyRows);
    if (!all)
        std::erase_if(headKeys, [](const ST_DISPDATA& row) { return row.value == kDtmfKeyValue; });
    for (int product = 0; product < kProductKinds; ++product) {
        const bool portable = product == kFileConvDlgPortableProductType;
        lcdTypeByProduct_[product] =
            RowsAt(ConvertLcdTypeOptions, portable ? kFileConvDlgPortableLcdRows : kHeadLcdRows);
        keyTypeByProduct_[product] = portable ? RowsAt(ConvertKeyTypeOptions, kPortableKeyRows) : headKeys;
    }
}

// The current model as the image has it, named from the full tables whatever the lists offer.
void CFileConvModelDlg::ShowCurrentModel()
{
    const ConvertModelValues current = ReadConvertModelValues(before_->data());
    ControlPane& controls = Controls();
    controls.SetDlgItemText(kIdcConvCurrentBand, TextOrCode(ConvertBandOptions(), current.band));
    controls.SetDlgItemText(kIdcConvCurrentProductType,
                            TextOrCode(ConvertProductTypeOptions, current.productType));
    controls.SetDlgItemText(kIdcConvCurrentMaxCh,
                            GetOptionText(maxChTexts_.data(), ClampConvertMaxCh(current.maxChannel)));
    // A display whose channel selector the tables do not know is still named by its display type.
    std::string lcd = GetOptionTextOrEmpty(ConvertLcdTypeOptions, current.lcdType);
    if (lcd.empty())
        for (const ST_DISPDATA& row : lcdTypeByProduct_[ProductKindOf(current.productType)])
            if (row.value != kOptionTableEnd &&
                (row.value & kFileConvDlgDisplayTypeBits) == (current.lcdType & kFileConvDlgDisplayTypeBits))
                lcd = row.text;
    controls.SetDlgItemText(kIdcConvCurrentLcdType,
                            lcd.empty() ? TextOrCode(ConvertLcdTypeOptions, current.lcdType) : lcd);
    controls.SetDlgItemText(kIdcConvCurrentKeyType, TextOrCode(ConvertKeyTypeOptions, current.keyType));
}

void CFileConvModelDlg::FillNewModel()
{
    const ConvertModelValues current = ReadConvertModelValues(before_->data());
    ControlPane& controls = Controls();
    FillSelecting(controls.GetComboBox(kIdcConvBand), bandOffer_, current.band);
    FillSelecting(controls.GetComboBox(kIdcConvProductType), productTypeOffer_, current.productType);
    FillSelecting(controls.GetComboBox(kIdcConvMaxCh), maxChOffer_, current.maxChannel);
    // A product type the list does not offer still picks the display and keypad lists of its kind.
    selectedProductType_ =
        SelectedValue(kIdcConvProductType, productTypeOffer_).value_or(ProductKindOf(current.productType));
    FillProductLists(current.lcdType, current.keyType);
}

void CFileConvModelDlg::FillProductLists(int lcdValue, int keyValue)
{
    FillSelecting(Controls().GetComboBox(kIdcConvLcdType), LcdRows(), lcdValue);
    FillSelecting(Controls().GetComboBox(kIdcConvKeyType), KeyRows(), keyValue);
}

const CFileConvModelDlg::Rows& CFileConvModelDlg::LcdRows() const
{
    return lcdTypeByProduct_[ProductKindOf(selectedProductType_)];
}

const CFileConvModelDlg::Rows& CFileConvModelDlg::KeyRows() const
{
    return keyTypeByProduct_[ProductKindOf(selectedProductType_)];
}

// Another product type has other displays and keypads: their lists change, each on the row of value 0 or
// else its first row.
void CFileConvModelDlg::OnProductTypeChanged()
{
    const std::optional<int> chosen = SelectedValue(kIdcConvProductType, productTypeOffer_);
    if (!chosen || *chosen == selectedProductType_)
        return;
    selectedProductType_ = *chosen;
    FillComboFromOptions(Controls().GetComboBox(kIdcConvLcdType), LcdRows().data(),
                         RowPickedOnProductChange(LcdRows()).value);
    FillComboFromOptions(Controls().GetComboBox(kIdcConvKeyType), KeyRows().data(),
                         RowPickedOnProductChange(KeyRows()).value);
}

std::optional<int> CFileConvModelDlg::SelectedValue(int controlId, const Rows& rows)
{
    const int value = GetComboSelValue(Controls().GetComboBox(controlId), rows.data());
    return value == kOptionTableEnd ? std::nullopt : std::optional<int>(value);
}

ConvertModelSelection CFileConvModelDlg::Selection()
{
    return {
        .band = SelectedValue(kIdcConvBand, bandOffer_),
        .productType = SelectedValue(kIdcConvProductType, productTypeOffer_),
        .maxChannel = SelectedValue(kIdcConvMaxCh, maxChOffer_),
        .lcdType = SelectedValue(kIdcConvLcdType, LcdRows()),
        .keyType = SelectedValue(kIdcConvKeyType, KeyRows()),
    };
}

void CFileConvModelDlg::OnCommand(int controlId, ControlEvent event)
{
    if (controlId == kHelpButtonId && event == ControlEvent::Clicked)
        ShowFormHelp(this, Controls(), kDialogId, 0);
    else if (controlId == kIdcConvProductType && event == ControlEvent::SelChange)
        OnProductTypeChanged();
}

bool CFileConvModelDlg::PreTranslateMessage(QKeyEvent* event)
{
    return PreTranslateEnterInCombo(event, QApplication::focusWidget());
}

// "Next": the new model's values go into the image, the data dialog converts it. "Return" there comes back
// here for another choice; every Next starts again from the data as it was.
void CFileConvModelDlg::OnOK()
{
    std::copy(before_->begin(), before_->end(), image_);
    const ConvertModelSelection selection = Selection();
    ApplyModelSelection(image_, selection);
    const ConversionKind kind = ConversionKindOf(before_->data(), selection);

    auto scratch = std::make_unique<RadioImage>();
    if (!LoadDefaultForModel(image_, scratch->data())) {
        ShowWizardMessage(this, kMsgFileNotFound, kMbOk | kMbIconWarning);
        EndDialog(kIdCancel);
        return;
    }
    CFileConvDataDlg data(image_, kind, this);
    const int result = data.DoModal();
    if (result == CFileConvDataDlg::kReturnResult) {
        std::copy(before_->begin(), before_->end(), image_);
        return;
    }
    if (result != kIdOk) {
        EndDialog(kIdCancel);
        return;
    }
    // The default file brought its own model values; the chosen ones hold, the capacity included.
    ApplyModelSelection(image_, selection);
    if (!IsBandChanged(kind))
        FinishReadImage(image_, before_->data(), g_accessLevel);
    EndDialog(kIdOk);
}

// --- Data dialog -----------------------------------------------------------------------------------------

CFileConvDataDlg::CFileConvDataDlg(std::uint8_t* image, ConversionKind kind, QWidget* parent)
    : TableDialog(kDialogId, kDataControls, EnterKey::IsOk, parent), image_(image), kind_(kind)
{
    setWindowTitle(QStringLiteral("File Convert"));
}

void CFileConvDataDlg::OnInitDialog()
{
    LocalizeDialog(*this, kDataControls, kDialogId, 0);
    Controls().EnableDlgItem(kHelpButtonId, IsHelpInstalled());
    for (int box : {kIdcConvKeepCommon, kIdcConvKeepSignaling, kIdcConvKeepChannels})
        Controls().CheckDlgButton(box, kBstUnchecked);
    // Channels of another band cannot be kept, and with them go their groups and scan lists.
    Controls().EnableDlgItem(kIdcConvKeepChannels, !IsBandChanged(kind_));
    UpdateOkButton();
}

ConvertKeepChoice CFileConvDataDlg::KeepChoice()
{
    ControlPane& controls = Controls();
    return {
        .commonSettings = controls.IsDlgButtonChecked(kIdcConvKeepCommon) == kBstChecked,
        .signalingSettings = controls.IsDlgButtonChecked(kIdcConvKeepSignaling) == kBstChecked,
        .channelData = controls.IsDlgButtonChecked(kIdcConvKeepChannels) == kBstChecked,
        .bandChanged = IsBandChanged(kind_),
    };
}

void CFileConvDataDlg::UpdateOkButton()
{
    Controls().EnableDlgItem(kIdOk, KeepsAnything(KeepChoice()));
}

void CFileConvDataDlg::OnCommand(int controlId, ControlEvent event)
{
    if (event != ControlEvent::Clicked)
        return;
    if (controlId == kHelpButtonId)
        ShowFormHelp(this, Controls(), kDialogId, 0);
    else if (controlId == kIdcConvReturn)
        EndDialog(kReturnResult);
    else if (controlId >= kIdcConvKeepCommon && controlId <= kIdcConvKeepChannels)
        UpdateOkButton();
}

void CFileConvDataDlg::OnOK()
{
    const ConvertKeepChoice choice = KeepChoice();
    if (!KeepsAnything(choice))
        return;
    auto defaults = std::make_unique<RadioImage>();
    defaults->fill(0);
    if (!LoadDefaultForModel(image_, defaults->data())) {
        EndDialog(kIdCancel);
        return;
    }
    CopyConvertAreas(image_, defaults->data(), choice);
    ShowWizardMessage(this, kMsgConvertCompleted, kMbOk);
    EndDialog(kIdOk);
}

// --- Registration ----------------------------------------------------------------------------------------

const PageTables& FileConvModelTables()
{
    // Built on first use: the band rows come from a table that static initialisation may not have reached.
    static const ComboTableRow combos[] = {
        {kIdcConvBand, ConvertBandOptions()},     {kIdcConvProductType, ConvertProductTypeOptions},
        {kIdcConvMaxCh, ConvertMaxChOptions},     {kIdcConvLcdType, ConvertLcdTypeOptions},
        {kIdcConvKeyType, ConvertKeyTypeOptions},
    };
    static const PageTables tables{.name = "FileConvModel",
                                   .formId = CFileConvModelDlg::kDialogId,
                                   .controls = kModelControls,
                                   .combos = combos,
                                   .choiceVariants = &FileConvModelChoiceVariants};
    return tables;
}

const PageTables& FileConvDataTables()
{
    static const PageTables tables{
        .name = "FileConvData", .formId = CFileConvDataDlg::kDialogId, .controls = kDataControls};
    return tables;
}

std::unique_ptr<TableDialog> CreateFileConvModelDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CFileConvModelDlg>(image, parent);
}
