#include "signal/fivetone/ui/FiveToneSystemView1.h"

#include "image/FiveToneItems.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/HtmlText.h"
#include "share/TextIds.h"
#include "share/ui/GridCellHelper.h"
#include "share/ui/GridSupport.h"
#include "share/ui/PopupDlg.h"
#include "signal/fivetone/FiveToneOptionTables.h"
#include "signal/fivetone/FiveToneSystemDrag.h"
#include "signal/fivetone/FiveToneSystemFlags.h"
#include "signal/fivetone/FiveToneSystemPrint.h"

#include <QHBoxLayout>
#include <QRadioButton>

using namespace tone5sys;

namespace {

constexpr int kEditorMode = 406;

bool IsTypedColumn(int column)
{
    return column == kAutoResetTime || column == kAutoTxTime || (column >= kFirstMsec && column <= kLastMsec);
}

int EditorLimit(int column)
{
    return column == kAutoResetTime ? 5 : column == kAutoTxTime ? 3 : 4;
}

std::string HtmlCache;
bool HtmlCacheValid = false;

} // namespace

C5ToneSystemView1::C5ToneSystemView1(Byte* image, QWidget* parent)
    : FiveToneSystemPane(image, kFormId, kGridId, "5-Tone System", FiveToneSystemHeadings(),
                         kFiveToneSystemCount, parent),
      model_(image), standard_(new QRadioButton(QStringLiteral("Standard Setup Item"))),
      advanced_(new QRadioButton(QStringLiteral("Advanced Setup Item")))
{
    standard_->setObjectName(QString::number(kStandardButtonId));
    advanced_->setObjectName(QString::number(kAdvancedButtonId));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(standard_);
    buttons->addWidget(advanced_);
    buttons->addStretch();
    Layout()->insertLayout(0, buttons);
    connect(standard_, &QRadioButton::clicked, this, [this] { OnSetupModeButton(kStandardButtonId); });
    connect(advanced_, &QRadioButton::clicked, this, [this] { OnSetupModeButton(kAdvancedButtonId); });

    Grid()->SetOLEDropMode(1);
    Grid()->events.startDrag = [](int&) { Tone5DragData = {}; };
    Grid()->events.completeDrag = [](int&) { Tone5DragData.source = kTone5DragNone; };
    Grid()->events.dragDrop = [this](int& effect) {
        DropRows(Grid()->MouseRow(), Grid()->MouseCol());
        effect = 0;
    };
    standard_->setChecked(true);
    ShowSetupMode();
    LoadGridColumnWidths(*Grid(), Tone5ViewSection(kTone5SystemView));
    FillGrid();
}

C5ToneSystemView1::~C5ToneSystemView1() = default;

QRadioButton* C5ToneSystemView1::SetupButton(int id) const
{
    return id == kAdvancedButtonId ? advanced_ : id == kStandardButtonId ? standard_ : nullptr;
}

void C5ToneSystemView1::ShowSetupMode()
{
    const bool advancedSetup = model_.IsAdvancedSetup();
    advanced_->setChecked(advancedSetup);
    standard_->setChecked(!advancedSetup);
    ApplyColumnSet();
}

void C5ToneSystemView1::OnSetupModeButton(int id)
{
    model_.SetAdvancedSetup(id == kAdvancedButtonId);
    ApplyColumnSet();
}

void C5ToneSystemView1::ApplyColumnSet()
{
    const bool advancedSetup = model_.IsAdvancedSetup();
    for (int column = kFirstAdvanced; column <= kLastAdvanced; ++column)
        Grid()->SetColHidden(column, !advancedSetup);
    Grid()->SetCol(advancedSetup ? kFirstAdvanced : kRepeaterTable);
}

FiveToneCellKind C5ToneSystemView1::CellKind(int column) const
{
    if (column == kSystemNumber)
        return FiveToneCellKind::kNone;
    if (column <= kIdCode)
        return FiveToneCellKind::kPopup;
    if (IsSteppedColumn(column))
        return FiveToneCellKind::kStep;
    if (IsTypedColumn(column))
        return FiveToneCellKind::kText;
    return tone5sys::IsFlagColumn(column) ? FiveToneCellKind::kFlag : FiveToneCellKind::kList;
}

std::string C5ToneSystemView1::CellText(int column, int record, bool* unlisted) const
{
    return model_.CellText(column, record, unlisted);
}

bool C5ToneSystemView1::StoreText(int column, int record, const std::string& text, bool userEdit)
{
    return model_.StoreText(column, record, text, userEdit ? StoreOrigin::kEdit : StoreOrigin::kSave);
}

bool C5ToneSystemView1::OpenPopup(int column, int record)
{
    std::string caption;
    int currentRow = -1;
    if (!model_.PopupChoice(column, record, caption, currentRow))
        return false;
    const std::vector<ST_DISPDATA> list = model_.ColumnList(column, record);
    int chosen = 0;
    if (RunPopupDlg(chosen, caption, list.data(), currentRow, MakeTextId(column, kEditorMode, kGridId)) !=
        kIdOk)
        return false;
    if (chosen < 0 || chosen + 1 >= static_cast<int>(list.size()))
        return false;
    return model_.StoreChoice(column, record, list[static_cast<std::size_t>(chosen)].value);
}

void C5ToneSystemView1::StartEdit(int gridRow, int column, bool& cancel)
{
    const int record = gridRow - FixedRows();
    if (IsTypedColumn(column)) {
        Grid()->SetTextMatrix(gridRow, column, model_.EditText(column, record));
        Grid()->SetEditMaxLength(EditorLimit(column));
        Grid()->SetEditSelStart(0);
        Grid()->SetEditSelLength(EditorLimit(column));
        return;
    }
    const std::vector<ST_DISPDATA> list = model_.ColumnList(column, record);
    if (list.empty()) {
        cancel = true;
        return;
    }
    Grid()->SetEditBackColor(0xFFFFFF);
    Grid()->SetComboList(MakeComboListText(list.data()));
}

int C5ToneSystemView1::FilterEditKey(int column, int key) const
{
    if (key == kGridKeyBackspace || key == kGridKeyEnter || key == kGridKeyEscape)
        return key;
    if (key == kGridKeyTab)
        return 0;
    const bool digit = key >= '0' && key <= '9';
    if (column == kAutoResetTime)
        return digit || key == '.' || key == ',' ? key : 0;
    if (column == kAutoTxTime || (column >= kFirstMsec && column <= kLastMsec))
        return digit ? key : 0;
    return key;
}

const ST_DISPDATA* C5ToneSystemView1::FlagTable(int column) const
{
    return column == kPttSw || column == kDuty ? FlagCellOptions : InvertedFlagCellOptions;
}

const ST_DISPDATA* C5ToneSystemView1::FlagClipboardTable(int column) const
{
    return column == kPttSw || column == kDuty ? FlagClipboardOptions : InvertedFlagClipboardOptions;
}

void C5ToneSystemView1::DropRows(int gridRow, int column)
{
    const int system = gridRow - FixedRows();
    if (Tone5DragData.source == kTone5DragNone || system < 0 || system >= kFiveToneSystemCount)
        return;
    Grid()->SetRedraw(false);
    if (Tone5DragData.source == kTone5DragEncode) {
        const int written = model_.DropEncodeEntries(column, system, Tone5DragData.Places());
        for (int row = gridRow; row < gridRow + written; ++row)
            RefreshGridRow(row);
    } else if (Tone5DragData.source == kTone5DragDecode) {
        model_.DropDecodeCodes(system, Tone5DragData.Places());
        RefreshGridRow(gridRow);
    }
    Grid()->SetRedraw(true);
}

std::string& C5ToneSystemView1::GetHtmlCache()
{
    return HtmlCache;
}

bool& C5ToneSystemView1::GetHtmlCacheValid()
{
    return CacheValidFlag(HtmlCacheValid);
}

// One table of column groups a call: the Advanced columns (in Advanced setup only), the system's own
// columns, then the decode codes, each with the system number and all 32 systems.
std::string C5ToneSystemView1::GetHtml(const Byte* /*image*/, bool* more, bool createWindow)
{
    std::string out;
    if (createWindow) {
        printPass_ = FirstPrintPass(model_.IsAdvancedSetup());
        HtmlTag table(out, "table", "width=\"100%\"");
        out += "<colgroup span=\"1\"></colgroup>\n";
        HtmlTag tr(out, "tr");
        HtmlTag th(out, "th", "colspan=\"1\"");
        out += TextToHtml("[" + PrintCaption() + "]");
    }
    const PrintGridView& grid = PrintGrid();
    const int pass = printPass_;
    auto printed = [&grid, pass](int column) {
        return IsPrintedInPass(pass, column) && !grid.ColHidden(column);
    };
    auto isFlag = [this](int column) { return IsFlagColumn(column); };
    {
        HtmlTag table(out, "table", "width=\"100%\"");
        out += RenderHeaderRows(grid, SystemHeaderSpans(), printed);
        for (int row = 0; row < grid.Rows() - grid.FixedRows(); ++row)
            out += RenderBodyRow(grid, row, printed, isFlag);
    }
    ++printPass_;
    if (more != nullptr)
        *more = printPass_ < kPrintPassCount;
    return out;
}

QWidget* CreateFiveToneSystemView1(CDialogDmy& host)
{
    return new C5ToneSystemView1(host.image);
}
