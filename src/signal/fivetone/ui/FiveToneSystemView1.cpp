/*
 * Runs the grid of 5-tone systems on a shared grid base, adding two radio buttons that decide
 * whether the advanced columns are visible. The setup mode lives in the image: a click writes it
 * there through the cell model's rules, and the column set is then worked out by reading it back.
 * The overrides supply what is special to this grid, from its form and option lists to its drag
 * state, pickers and first print pass. A picker works on the image passed to it, and its result
 * tells whether a choice was stored.
 */
#include "signal/fivetone/ui/FiveToneSystemView1.h"

#include "image/FiveToneItems.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/PopupDlg.h"
#include "signal/fivetone/FiveToneOptionTables.h"
#include "signal/fivetone/FiveToneSystemColumns.h"
#include "signal/fivetone/FiveToneSystemDrag.h"
#include "signal/fivetone/FiveToneSystemPrint.h"
#include "signal/fivetone/ui/FiveToneEncodeView.h"

#include <QHBoxLayout>
#include <QRadioButton>

using namespace tone5sys;

namespace {

constexpr int kFiveToneSystemView1EditorMode = 406;
constexpr char kBanner[] = "5-Tone System";
// Each print pass holds all 32 systems in one table.
constexpr SystemPane kFiveToneSystemPane{C5ToneSystemView1::kFormId, C5ToneSystemView1::kGridId, kBanner,
                                         kFiveToneSystemCount};

} // namespace

C5ToneSystemView1::C5ToneSystemView1(Byte* image, CDialogDmy* host)
    : SystemGridViewOf(kFiveToneSystemPane, std::make_unique<FiveToneSystemCellModel>(), image, host),
      standard_(new QRadioButton(QString::fromUtf8(kStandardSetupText))),
      advanced_(new QRadioButton(QString::fromUtf8(kAdvancedSetupText)))
{
    standard_->setObjectName(QString::number(kStandardButtonId));
    advanced_->setObjectName(QString::number(kAdvancedButtonId));
    standard_->setChecked(true);
    QHBoxLayout& buttons = RowAboveGrid();
    buttons.addWidget(standard_);
    buttons.addWidget(advanced_);
    buttons.addStretch();
    // The clicked signal comes from the user's click and not from setChecked, so ShowSetupMode can
    // set the buttons without writing the mode back to the image.
    connect(standard_, &QRadioButton::clicked, this, [this] { OnSetupModeButton(kStandardButtonId); });
    connect(advanced_, &QRadioButton::clicked, this, [this] { OnSetupModeButton(kAdvancedButtonId); });
}

QWidget* C5ToneSystemView1::Create(CDialogDmy& host)
{
    auto* view = new C5ToneSystemView1(nullptr, &host);
    view->OnInitialUpdate();
    return view;
}

// Gives null for an id that belongs to neither button, so callers must check the result.
QRadioButton* C5ToneSystemView1::SetupButton(int id) const
{
    return id == kAdvancedButtonId ? advanced_ : id == kStandardButtonId ? standard_ : nullptr;
}

void C5ToneSystemView1::BuildGridForm(CVSFlexGrid& grid)
{
    BuildFiveToneGridForm(grid, kBanner, FiveToneSystemHeadings(), kFiveToneSystemCount);
    // Encode and decode entries dropped from the other panes.
    grid.SetOLEDropMode(1);
    // Both the column rules and the setup mode are read from the image, so without one the grid
    // keeps its plain layout and the buttons stay on Standard.
    const FiveToneSystemModel rules = Cells().Rules();
    if (rules.Image() == nullptr)
        return;
    for (int column = 0; column < kColumnCount; ++column)
        grid.SetColHidden(column, !rules.IsColumnShown(column));
    // Must follow the loop: for the advanced range the setup mode has the last word and overrides
    // what the loop set.
    ShowSetupMode();
}

void C5ToneSystemView1::LocalizeOptionTables()
{
    const std::pair<ST_DISPDATA*, int> tables[] = {
        {Tone5GroupCaption, 3901},           {Tone5TableFormatCaptions, 3902},
        {Tone5CodeNumberCaptions, 3903},     {Tone5TranspondEncCaption, 3904},
        {Tone5EntryNumberOptions, 3905},     {Tone5FormatOptions, 3301},
        {Tone5RepeaterCodeOptions, 3302},    {Tone5CallIdCodeOptions, 3303},
        {Tone5MoniSwOptions, 3304},          {Tone5ChSwOptions, 3305},
        {Tone5IdFlowOptions, 3306},          {Tone5AniTransOptions, 3307},
        {Tone5StatusModeOptions, 3308},      {Tone5StatusDigitOptions, 3309},
        {Tone5AutoResetTimeOptions, 3310},   {Tone5MinDigitOptions, 3311},
        {Tone5MoniModeOptions, 3312},        {Tone5RepeatToneOptions, 3313},
        {Tone5GroupToneOptions, 3314},       {Tone5LastGapToneOptions, 3315},
        {Tone5PeriodicAniTimeOptions, 3316}, {Tone5AniLockoutPeriodOptions, 3317},
        {Tone5TranspondDelayOptions, 3318},  {Tone5ClearToTranspondOptions, 3319},
        {Tone5AutoTxTimeUnitOptions, 3320},  {Tone5MsecUnitOptions, 3321},
        {Tone5AckDecodeTimeOptions, 3322},   {Tone5AckRetryOptions, 3323},
    };
    for (const auto& [table, textId] : tables) {
        // The original texts are saved first because localising rewrites the table in place.
        SaveOriginalTexts(table);
        LocalizeTable(table, MakeTextId(0, kFormId, textId));
    }
}

std::string C5ToneSystemView1::GridSection() const
{
    return Tone5ViewSection(kTone5SystemView);
}

void C5ToneSystemView1::ShowSetupMode()
{
    const bool advancedSetup = Cells().Rules().IsAdvancedSetup();
    advanced_->setChecked(advancedSetup);
    standard_->setChecked(!advancedSetup);
    ApplyColumnSet();
}

void C5ToneSystemView1::OnSetupModeButton(int id)
{
    // The mode has to be stored before the columns are applied, since ApplyColumnSet takes it from
    // the image and not from the button.
    Cells().Rules().SetAdvancedSetup(id == kAdvancedButtonId);
    ApplyColumnSet();
}

void C5ToneSystemView1::ApplyColumnSet()
{
    const bool advancedSetup = Cells().Rules().IsAdvancedSetup();
    for (int column = kFirstAdvanced; column <= kLastAdvanced; ++column)
        grid_->SetColHidden(column, !advancedSetup);
    // Moves the current column to one that suits the new set, so that the cursor is not left on an
    // advanced column that has just been hidden.
    grid_->SetCol(advancedSetup ? kFirstAdvanced : kRepeaterTable);
}

// Nothing dragged out of the System grid can be dropped anywhere.
void C5ToneSystemView1::OnGridStartDrag(int& /*allowedEffects*/)
{
    Tone5DragData = {};
}

void C5ToneSystemView1::OnGridCompleteDrag()
{
    Tone5DragData.source = kTone5DragNone;
}

// The format and code pickers of columns 1 to 5.
bool C5ToneSystemView1::RunCellPopup(int dataRow, int column, Byte* imageCopy)
{
    FiveToneSystemModel rules(imageCopy);
    std::string caption;
    int currentRow = -1;
    // A false result means this cell has no picker, and the caption and current row are then not
    // used.
    if (!rules.PopupChoice(column, dataRow, caption, currentRow))
        return false;
    const std::vector<ST_DISPDATA> list = rules.ColumnList(column, dataRow);
    int chosen = 0;
    if (RunPopupDlg(chosen, caption, list.data(), currentRow,
                    MakeTextId(column, kFiveToneSystemView1EditorMode, kGridId)) != kIdOk)
        return false;
    // The list's last element is not a valid choice, so a list of five accepts 0 to 3. The test
    // also refuses a negative index and an empty list.
    if (chosen < 0 || chosen + 1 >= static_cast<int>(list.size()))
        return false;
    return rules.StoreChoice(column, dataRow, list[static_cast<std::size_t>(chosen)].value);
}

int C5ToneSystemView1::FirstPrintPass() const
{
    // The namespace must be spelled out, because the plain name would find this member function
    // instead of the free one.
    return tone5sys::FirstPrintPass(Cells().Rules().IsAdvancedSetup());
}
