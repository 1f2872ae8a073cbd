/*
 * Shows dialogs in which alignment values are typed in beside their current and factory values.
 * Each page hands the shared base a control table and a list of items, and item i belongs to the
 * edit with id kIdcTypedValueNew + i; the ranges, the clamping and the order of storing all rest
 * on that pairing. Opening fills in the current and factory values, an edit is clamped when it
 * loses the focus, and OK collects the texts and stores them in one call. One page has a single
 * item chosen by level, the other a grid of rows.
 */
#include "alignment/ui/TypedValuePages.h"

#include "alignment/AlignmentFormIds.h"
#include "platform/ui/HEditBase.h"
#include "share/ui/PageSupport.h"

#include <QKeyEvent>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using enum ControlKind;

constexpr int kIdcVoxCurrentCaption = 1101;
constexpr int kIdcVoxNewCaption = 1102;
constexpr int kIdcVoxDefaultCaption = 1103;

// The single value uses the base ids themselves, as row 0 of the scheme that the LTR table extends
// with + r.
const ControlRow kVoxControls[] = {
    {kIdcTypedValueLabel, Label, "VOX", 0, 0, kNoGroup},
    {kIdcVoxCurrentCaption, Label, "Current Data", 1, kLabelColumn, kNoGroup},
    {kIdcTypedValueCurrent, Label, "", 1, kFieldColumn, kNoGroup},
    {kIdcVoxNewCaption, Label, "New Data", 2, kLabelColumn, kNoGroup},
    {kIdcTypedValueNew, Edit, "", 2, kFieldColumn, kNoGroup},
    {kIdcVoxDefaultCaption, Label, "Default Data", 3, kLabelColumn, kNoGroup},
    {kIdcVoxDefault, Label, "", 3, kFieldColumn, kNoGroup},
    {kHelpButtonId, PushButton, "?", 4, 0, kNoGroup},
    {kIdOk, PushButton, "OK", 4, 1, kNoGroup},
    {kIdCancel, PushButton, "Cancel", 4, 2, kNoGroup},
};

// An index without a level opens the first one.
const VoxLevel& VoxLevelOf(int index)
{
    // Level 0 must exist, as it is the fallback and is not tested for null. The constructor passes
    // the base a one-element span over the returned level's item, so the level has to outlive the
    // page.
    const VoxLevel* level = FindVoxLevel(index);
    return level != nullptr ? *level : *FindVoxLevel(0);
}

std::string RangeText(const TypedAlignmentItem& item)
{
    // The lower end is fixed at 0, as in the edits' field descriptors; a maximum of 31 gives "
    // (Range: 0-31)".
    return " (Range: 0-" + std::to_string(item.maximum) + ")";
}

// The LTR page: a column each for the factory value, the current value and the new one.
enum LtrColumn { kColGroup, kColLevel, kTypedValuePagesColDefault, kColCurrent, kColNew };
constexpr int kLtrHeaderLine = 1;
constexpr int kLtrFirstRowLine = 2;
// The buttons follow the last row, so they move down by themselves if the number of rows grows.
constexpr int kLtrButtonLine = kLtrFirstRowLine + kLtrDeviationRows;
// Indexed by r % 3, so the rows must come in threes in this order within each group.
constexpr const char* kLtrLevels[] = {"(H)", "(M)", "(L)"};
constexpr const char* kLtrLabel = "LTR Deviation (Range: 0-31)";

std::vector<ControlRow> MakeLtrControls()
{
    std::vector<ControlRow> table{
        {kIdcTypedValueLabel, Label, kLtrLabel, 0, 0, kNoGroup},
        {kStaticControlId, Label, "Default", kLtrHeaderLine, kTypedValuePagesColDefault, kNoGroup},
        {kStaticControlId, Label, "Current", kLtrHeaderLine, kColCurrent, kNoGroup},
        {kStaticControlId, Label, "New", kLtrHeaderLine, kColNew, kNoGroup},
    };
    for (int r = 0; r < kLtrDeviationRows; ++r) {
        const int line = kLtrFirstRowLine + r;
        if (r % 3 == 0)
            table.push_back({kStaticControlId, Label, r == 0 ? "Wide" : "Narrow", line, kColGroup, kNoGroup});
        table.push_back({kStaticControlId, Label, kLtrLevels[r % 3], line, kColLevel, kNoGroup});
        table.push_back({kIdcLtrDefault + r, Label, "", line, kTypedValuePagesColDefault, kNoGroup});
        table.push_back({kIdcTypedValueCurrent + r, Label, "", line, kColCurrent, kNoGroup});
        table.push_back({kIdcTypedValueNew + r, Edit, "", line, kColNew, kNoGroup});
    }
    table.push_back({kHelpButtonId, PushButton, "?", kLtrButtonLine, kColGroup, kNoGroup});
    table.push_back({kIdOk, PushButton, "OK", kLtrButtonLine, kColCurrent, kNoGroup});
    table.push_back({kIdCancel, PushButton, "Cancel", kLtrButtonLine, kColNew, kNoGroup});
    return table;
}

std::span<const ControlRow> LtrControls()
{
    // The table is made on the first call and kept, so the span the dialog receives does not
    // dangle.
    static const std::vector<ControlRow> table = MakeLtrControls();
    return table;
}

} // namespace

// --- Shared behaviour ---

TypedValuePage::TypedValuePage(int dialogId, std::span<const ControlRow> table, Byte* image,
                               std::span<const TypedAlignmentItem> items, int formId, QWidget* parent)
    : TableDialog(dialogId, table, EnterKey::IsOk, parent), image_(image), items_(items), formId_(formId)
{
    // The items' ranges are the page's own, so the built page states them before it runs.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // The table must hold an edit for each item, numbered without gaps from kIdcTypedValueNew,
        // because the lookup below goes by this id.
        const int id = kIdcTypedValueNew + static_cast<int>(i);
        // The maximum also sets the length of the field: 31 allows 2 digits, 255 allows 3.
        const int maximum = items_[i].maximum;
        Controls().GetCustom<HEditBase>(id)->SetFieldDescriptor(
            {id, maximum >= 100 ? 3 : 2, 0.0, double(maximum), kEditModeDecimal, 0});
    }
}

void TypedValuePage::EnableHelpButton()
{
    Controls().EnableDlgItem(kHelpButtonId, IsHelpInstalled());
}

int TypedValuePage::EditIndexOf(int controlId) const
{
    // The inverse of the numbering in the constructor: kIdcTypedValueNew + 2 gives 2, and an id
    // outside the items' edits gives -1.
    const int index = controlId - kIdcTypedValueNew;
    return index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
}

void TypedValuePage::OnOK()
{
    // Enter counts as OK, so it may arrive from an edit; nothing is stored unless the OK button
    // has the focus.
    if (focusWidget() != Controls().GetWidget(kIdOk))
        return;
    // One text per item, in the items' order, since the two lists are handed over side by side and
    // matched by position.
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < items_.size(); ++i)
        texts.push_back(Controls().GetDlgItemText(kIdcTypedValueNew + static_cast<int>(i)));
    // The write shows its own result; the values are in the copy either way.
    StoreTypedAlignmentValues(image_, items_, texts);
    EndDialog(kIdOk);
}

void TypedValuePage::OnCommand(int controlId, ControlEvent event)
{
    // OK needs the focus on its own button, so the edit typed in last has lost the focus, and been
    // clamped, before its text is collected.
    if (event == ControlEvent::KillFocus && EditIndexOf(controlId) >= 0)
        Controls().GetCustom<HEditBase>(controlId)->ClampValue();
    else if (event == ControlEvent::Clicked && controlId == kHelpButtonId)
        ShowFormHelp(this, Controls(), formId_, 0);
}

// --- VOX ---

CCHBaseVOX::CCHBaseVOX(Byte* image, int index, QWidget* parent)
    : TypedValuePage(kVoxDialogId, kVoxControls, image, {&VoxLevelOf(index).item, 1},
                     GetAlignmentFormId(VoxLevelOf(index).index, kVoxDialogId, AlignmentPageClass::Vox),
                     parent),
      level_(VoxLevelOf(index))
{
    setWindowTitle(level_.caption);
}

void CCHBaseVOX::OnInitDialog()
{
    // The order matters: the label is put in plain before LocalizeDialog, so that it can be
    // translated, and the numbers and the range come after it, so that translation does not touch
    // them.
    ControlPane& controls = Controls();
    controls.SetDlgItemText(kIdcTypedValueLabel, level_.label);
    controls.SetDlgItemText(kIdcTypedValueCurrent, "");
    LocalizeDialog(*this, kVoxControls, FormId(), 0);
    const TypedAlignmentItem& item = level_.item;
    // Both numbers come from the image through the item's own readers. The edit for the new value
    // is given no text here.
    controls.SetDlgItemText(kIdcTypedValueCurrent, std::to_string(item.current(Image())));
    controls.SetDlgItemText(kIdcVoxDefault, std::to_string(item.factory(Image())));
    EnableHelpButton();
    // The label, translated or not, is followed by the range; the language text is never a format.
    controls.SetDlgItemText(kIdcTypedValueLabel,
                            controls.GetDlgItemText(kIdcTypedValueLabel) + RangeText(item));
}

// --- LTR deviation ---

CBasicADJLTRPassport::CBasicADJLTRPassport(Byte* image, QWidget* parent)
    : TypedValuePage(kLtrDeviationDialogId, LtrControls(), image, LtrDeviationItems(),
                     GetAlignmentFormId(0, kLtrDeviationDialogId, AlignmentPageClass::Other), parent)
{
    setWindowTitle("LTR Deviation");
}

// The page keeps its own texts: the language file has none for it.
void CBasicADJLTRPassport::OnInitDialog()
{
    ControlPane& controls = Controls();
    controls.SetDlgItemText(kIdcTypedValueLabel, kLtrLabel);
    EnableHelpButton();
    // Each column is collected whole, because LtrColumnTexts turns all its rows into texts in one
    // call.
    std::array<int, kLtrDeviationRows> current{};
    std::array<int, kLtrDeviationRows> factory{};
    for (int r = 0; r < kLtrDeviationRows; ++r) {
        // The items must be in the order of the table's rows, and there must be at least
        // kLtrDeviationRows of them, as the index is not checked.
        current[r] = Items()[r].current(Image());
        factory[r] = Items()[r].factory(Image());
    }
    const auto currentTexts = LtrColumnTexts(current);
    const auto factoryTexts = LtrColumnTexts(factory);
    for (int r = 0; r < kLtrDeviationRows; ++r) {
        controls.SetDlgItemText(kIdcTypedValueCurrent + r, currentTexts[r]);
        controls.SetDlgItemText(kIdcLtrDefault + r, factoryTexts[r]);
    }
}

// --- Factories ---

std::unique_ptr<TableDialog> CreateCCHBaseVOX(const AlignmentPageRequest& request, QWidget* parent)
{
    // The request's subMode picks the VOX level; a value without a level opens level 0 through
    // VoxLevelOf.
    return std::make_unique<CCHBaseVOX>(request.image, request.subMode, parent);
}

std::unique_ptr<TableDialog> CreateCBasicADJLTRPassport(const AlignmentPageRequest& request, QWidget* parent)
{
    // This page shows all its rows at once, so it needs only the image from the request.
    return std::make_unique<CBasicADJLTRPassport>(request.image, parent);
}
