/*
 * Turns four combo choices into the path of a radio model's default file. Opening the dialog fills
 * each combo from its option table, preselected from the image, then runs the product change once
 * so that the display and keypad lists fit. Later changes pass through the same method, which
 * refills the lists that depend on them. OK writes the choices as a model identity into a scratch
 * image, derives the file name from that and closes only if the accept function, where given,
 * agrees. The option tables are shared by every opening and localised in place.
 */
#include "app/ui/NewFileDlg.h"

#include "app/ui/ConvertBandOptions.h"

#include "core/CoreHooks.h"
#include "frame/ui/PageTables.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "image/ProjectFile.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"
#include "share/ui/SettingsDialogKeys.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

// The table is built once and handed out writable because FillCombo localises its texts in place;
// the pointer stays valid, as nothing resizes the vector afterwards.
ST_DISPDATA* NewFileBandOptions()
{
    // The bands a new file can be made for, named as everywhere else.
    static std::vector<ST_DISPDATA> table = BandOptionRows({0x62, 0x80, 0x83, 0x88, 0x8A});
    return table.data();
}
ST_DISPDATA NewFileProductTypeOptions[] = {{0, "Mobile", ""}, {2, "Portable", ""}, {-1, "", ""}};
// Value 2 stands in two rows, one for each product, so a product's rows are picked by position and
// not by value.
ST_DISPDATA NewFileLcdTypeOptions[] = {
    {3, "LED(KR-6100)", ""}, {2, "LCD(KR-6200)", ""}, {0, "None(KR-611)", ""}, {2, "LCD", ""}, {-1, "", ""},
};
ST_DISPDATA NewFileKeyTypeOptions[] = {{0, "No Key", ""}, {1, " 4 Key", ""}, {2, "16 Key", ""}, {-1, "", ""}};

namespace {

constexpr int kNoKeypadChoice = 3; // a mobile radio has no keypad to choose

// Positions of the display rows offered for each product: the first two for a mobile radio, the last two for
// a portable one.
constexpr int kMobileLcdRows[] = {0, 1};
constexpr int kNewFileDlgPortableLcdRows[] = {2, 3};
// This and kKeypadRows are positions in NewFileKeyTypeOptions, while the two key constants after
// them are option values; the numbers agree only while that table keeps its order.
constexpr int kNoKeyRow = 0;
constexpr int kKeypadRows[] = {1, 2};
constexpr int kNewFileDlgFourKeys = 1;
constexpr int kSixteenKeys = 2;
// Both products offer a row of value 2, so this default fits either list.
constexpr int kDefaultLcdType = 2;

const ControlRow kNewFileControls[] = {
    {kIdcNewFileTitle, ControlKind::Label, "Select Radio Type", 0, kLabelColumn, kNoGroup},
    {kIdcNewFileBandLabel, ControlKind::Label, "&Freq. Band", 1, kLabelColumn, kNoGroup},
    {kIdcNewFileBand, ControlKind::Combo, "", 1, kFieldColumn, kNoGroup},
    {kIdcNewFileProductTypeLabel, ControlKind::Label, "&Product Type", 2, kLabelColumn, kNoGroup},
    {kIdcNewFileProductType, ControlKind::Combo, "", 2, kFieldColumn, kNoGroup},
    {kIdcNewFileLcdTypeLabel, ControlKind::Label, "&LCD Type", 3, kLabelColumn, kNoGroup},
    {kIdcNewFileLcdType, ControlKind::Combo, "", 3, kFieldColumn, kNoGroup},
    {kIdcNewFileKeyTypeLabel, ControlKind::Label, "&Keypad Type", 4, kLabelColumn, kNoGroup},
    {kIdcNewFileKeyType, ControlKind::Combo, "", 4, kFieldColumn, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "?", 5, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 5, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 5, 2, kNoGroup},
};

// The listed rows of the table, ended like a table.
template <std::size_t N> std::vector<ST_DISPDATA> RowsOf(const ST_DISPDATA* table, const int (&positions)[N])
{
    std::vector<ST_DISPDATA> rows;
    for (int position : positions)
        rows.push_back(table[position]);
    // FillComboFromOptions gets only a pointer, so an end row has to mark where the copied rows
    // stop.
    rows.push_back({kOptionTableEnd, "", ""});
    return rows;
}

bool HasValue(const ST_DISPDATA* table, int value)
{
    return FindOptionIndex(table, value) >= 0;
}

// The fallback is not checked, so it must itself be a value of the table. A product value of 1,
// for example, has no row and gives the fallback.
int ValueOrDefault(const ST_DISPDATA* table, int value, int fallback)
{
    return HasValue(table, value) ? value : fallback;
}

} // namespace

const PageTables& NewFileTables()
{
    // Built on first use: the band rows come from a table that static initialisation may not have reached.
    static const ComboTableRow combos[] = {
        {kIdcNewFileBand, NewFileBandOptions()},
        {kIdcNewFileProductType, NewFileProductTypeOptions},
        {kIdcNewFileLcdType, NewFileLcdTypeOptions},
        {kIdcNewFileKeyType, NewFileKeyTypeOptions},
    };
    // The product type decides the LCD types offered, and both the keypads.
    static const int gatingCombos[] = {kIdcNewFileProductType, kIdcNewFileLcdType};
    static const PageTables tables{.name = "NewFile",
                                   .formId = CFileNewDlg::kDialogId,
                                   .controls = kNewFileControls,
                                   .combos = combos,
                                   .gatingCombos = gatingCombos};
    return tables;
}

// The image is kept as a pointer, so the caller must keep it alive while the dialog is open: each
// product change reads it again.
CFileNewDlg::CFileNewDlg(const Byte* image, NewFileAccept accept, QWidget* parent)
    : TableDialog(kDialogId, kNewFileControls, EnterKey::NeverCloses, parent), image_(image),
      accept_(std::move(accept))
{
    setWindowTitle(QStringLiteral("New"));
}

void CFileNewDlg::FillCombo(int controlId, ST_DISPDATA* table, int value)
{
    // The original texts are saved before localising writes over them, and the combo is filled
    // last so that it shows the localised ones.
    SaveOriginalTexts(table);
    LocalizeTable(table, MakeTextId(0, kDialogId, controlId));
    FillComboFromOptions(Controls().GetComboBox(controlId), table, value);
}

void CFileNewDlg::OnInitDialog()
{
    LocalizeDialog(*this, kNewFileControls, kDialogId, 0);
    // The image holds the band as two fields, the table as one code. A code that is not among the
    // offered rows preselects the first row.
    const int band = BandCodeFromTypes(GetBandType(image_), GetFrequencyType(image_));
    FillCombo(kIdcNewFileBand, NewFileBandOptions(),
              ValueOrDefault(NewFileBandOptions(), band, NewFileBandOptions()[0].value));
    FillCombo(kIdcNewFileProductType, NewFileProductTypeOptions,
              ValueOrDefault(NewFileProductTypeOptions, GetProductType(image_), kProductMobile));
    FillCombo(kIdcNewFileLcdType, NewFileLcdTypeOptions,
              ValueOrDefault(NewFileLcdTypeOptions, GetDisplayType(image_), kDefaultLcdType));
    FillCombo(kIdcNewFileKeyType, NewFileKeyTypeOptions,
              ValueOrDefault(NewFileKeyTypeOptions, GetKeypadType(image_), 0));
    // Must follow the four fills: it reads the product just selected and narrows the display list
    // from all four rows to the two of that product.
    OnSelectionChanged(kIdcNewFileProductType);
}

int CFileNewDlg::SelectedValue(int controlId, const ST_DISPDATA* table)
{
    return GetComboSelValue(Controls().GetComboBox(controlId), table);
}

// The four combo ids run from 2101 to 2104 without a gap, so the range test covers exactly them; a
// combo with an id elsewhere would need its own branch.
void CFileNewDlg::OnCommand(int controlId, ControlEvent event)
{
    if (controlId == kHelpButtonId && event == ControlEvent::Clicked)
        ShowFormHelp(this, Controls(), kDialogId, 0);
    else if (controlId >= kIdcNewFileBand && controlId <= kIdcNewFileKeyType &&
             event == ControlEvent::SelChange)
        OnSelectionChanged(controlId);
}

bool CFileNewDlg::PreTranslateMessage(QKeyEvent* event)
{
    return PreTranslateEnterInCombo(event, QApplication::focusWidget());
}

// A mobile radio has no keypad to choose and an LED or LCD head; a portable one has a display or none.
void CFileNewDlg::OnProductTypeChanged()
{
    const bool mobile = SelectedValue(kIdcNewFileProductType, NewFileProductTypeOptions) == kProductMobile;
    ComboControl* keypad = Controls().GetComboBox(kIdcNewFileKeyType);
    Controls().EnableDlgItem(kIdcNewFileKeyType, !mobile);
    // A mobile radio's keypad is left without a selection, the case ChosenModelPath's test for a
    // negative value is for. Back on portable, the first row is selected so that the combo is not
    // blank.
    if (mobile)
        keypad->SetCurSel(-1);
    else if (keypad->GetCurSel() < 0)
        keypad->SetCurSel(0);
    const std::vector<ST_DISPDATA> rows = mobile ? RowsOf(NewFileLcdTypeOptions, kMobileLcdRows)
                                                 : RowsOf(NewFileLcdTypeOptions, kNewFileDlgPortableLcdRows);
    // Read from the image and not from the combo, so changing the product drops the display the
    // user had picked.
    const int lcd = ValueOrDefault(NewFileLcdTypeOptions, GetDisplayType(image_), kDefaultLcdType);
    FillComboFromOptions(Controls().GetComboBox(kIdcNewFileLcdType), rows.data(), lcd);
}

void CFileNewDlg::OnSelectionChanged(int controlId)
{
    // The product goes first because it refills the display combo, whose value is read just below.
    if (controlId == kIdcNewFileProductType)
        OnProductTypeChanged();
    const int product = SelectedValue(kIdcNewFileProductType, NewFileProductTypeOptions);
    const int lcd = SelectedValue(kIdcNewFileLcdType, NewFileLcdTypeOptions);
    const int key = SelectedValue(kIdcNewFileKeyType, NewFileKeyTypeOptions);
    // Has to come before RebuildKeypad, which disables the combo again for a portable radio
    // without display.
    Controls().EnableDlgItem(kIdcNewFileKeyType, product == kProductPortable);
    if (product == kProductPortable)
        RebuildKeypad(lcd, key);
}

// A portable radio without display has no keypad; with one it has 4 or 16 keys.
void CFileNewDlg::RebuildKeypad(int lcdValue, int keyValue)
{
    ComboControl* keypad = Controls().GetComboBox(kIdcNewFileKeyType);
    if (lcdValue == 0) {
        const std::vector<ST_DISPDATA> rows = RowsOf(NewFileKeyTypeOptions, {kNoKeyRow});
        FillComboFromOptions(keypad, rows.data(), rows[0].value);
        Controls().EnableDlgItem(kIdcNewFileKeyType, false);
        return;
    }
    const std::vector<ST_DISPDATA> rows = RowsOf(NewFileKeyTypeOptions, kKeypadRows);
    // Only a choice of 4 keys survives the refill; coming from the No Key list, value 0 becomes 16
    // keys.
    FillComboFromOptions(keypad, rows.data(),
                         keyValue == kNewFileDlgFourKeys ? kNewFileDlgFourKeys : kSixteenKeys);
}

// The default file of the model the four choices make; empty when the program folder is unknown.
std::string CFileNewDlg::ChosenModelPath()
{
    const NewFileBandCode& band = FindNewFileBandCode(SelectedValue(kIdcNewFileBand, NewFileBandOptions()));
    const int key = SelectedValue(kIdcNewFileKeyType, NewFileKeyTypeOptions);
    ModelIdentity identity{};
    identity.productType = SelectedValue(kIdcNewFileProductType, NewFileProductTypeOptions);
    identity.subType = 0;
    identity.bandType = band.bandType;
    identity.frequencyType = band.frequencyType;
    identity.keypadType = key < 0 ? kNoKeypadChoice : key;
    identity.displayType = SelectedValue(kIdcNewFileLcdType, NewFileLcdTypeOptions);
    // The identity goes into an image of its own, so the current radio's data stays untouched
    // while the model is identified.
    auto scratch = std::make_unique<RadioImage>();
    WriteModelIdentity(scratch->data(), identity);
    const std::string folder = GetProgramFolder();
    if (folder.empty())
        return {};
    // Folder and file name are joined as they are, with no separator added here.
    return folder + GetTemplateFileName(IdentifyModel(scratch->data()), true);
}

void CFileNewDlg::OnOK()
{
    // The path is stored only after the accept function took it; on an empty path or a refusal the
    // dialog stays open and m_strPath keeps its value.
    const std::string path = ChosenModelPath();
    if (path.empty() || (accept_ && !accept_(path)))
        return;
    m_strPath = path;
    EndDialog(kIdOk);
}

std::optional<std::string> RunNewFileDlg(const Byte* image, const NewFileAccept& accept, QWidget* parent)
{
    CFileNewDlg dialog(image, accept, parent);
    if (dialog.DoModal() != kIdOk)
        return std::nullopt;
    return dialog.m_strPath;
}
