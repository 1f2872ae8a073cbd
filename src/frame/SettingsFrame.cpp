/*
 * Moves values between a radio image and the controls of a settings page, one binding row at a
 * time. FillCombos must run before LoadFromImage, since a value is shown by its position in the
 * filled list. Loading notes the text each edit was given and the combos whose value has no row;
 * ApplyRestrictions and BlankControls then mark what saving must leave alone. SaveToImage walks
 * the same rows again through SaveRow and writes edits only when their text changed.
 * FormatEditValue and ParseEditValue convert between stored units and edit text and need no
 * window.
 */
#include "frame/SettingsFrame.h"

#include "share/DecimalText.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// A null format counts as "%d", and only that exact text is whole; another format, even "%5d",
// takes the floating-point path.
bool IsWholeNumberFormat(const char* format)
{
    return std::string_view(format != nullptr ? format : "%d") == "%d";
}

bool HasRange(const EditFieldDescriptor* edit)
{
    return edit != nullptr && !(edit->minValue == 0 && edit->maxValue == 0);
}

// The whole text as a plain decimal number; false when it is not one. An empty text reads as 0.
bool ParseNumber(const std::string& text, bool whole, double& number)
{
    if (text.empty()) {
        number = 0;
        return true;
    }
    // ParseDecimal counts in units of the last decimal: "12.5" with six decimals gives 12500000,
    // and dividing by 10^6 brings back 12.5.
    const int decimals = whole ? 0 : 6;
    const std::optional<std::int64_t> units = ParseDecimal(text, decimals, DecimalSign::Allowed);
    if (units)
        number = static_cast<double>(*units) / std::pow(10.0, decimals);
    return units.has_value();
}

// The number of decimals of a unit that is a power of ten below one (0.1, 0.001); 0 for any other scale.
int UnitDecimals(double scale)
{
    // A scale of 0.001 fits at the third step, as 0.001 x 1000 is 1. The tolerance is needed
    // because such fractions have no exact binary form. Scales such as 1 or 0.25 fit no step and
    // give 0.
    for (int decimals = 1; decimals <= 6; ++decimals)
        if (std::fabs(scale * std::pow(10.0, decimals) - 1.0) < 1e-9)
            return decimals;
    return 0;
}

std::string TrimSpaces(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::string FormatEditValue(const ControlBinding& row, int stored)
{
    char text[64];
    if (IsWholeNumberFormat(row.format))
        std::snprintf(text, sizeof text, "%lld", std::llround(stored * row.scale));
    else
        return FormatEditDouble(row.format, stored * row.scale);
    return text;
}

bool ParseEditValue(const ControlBinding& row, const std::string& typed, int& stored)
{
    const bool whole = IsWholeNumberFormat(row.format);
    // A fraction format pads its numbers ("%5.1f" shows " 12.8"); the padding is no part of the number.
    const std::string text = whole ? typed : TrimSpaces(typed);
    // A character no typed number of the field holds ("1e10", "0x64") came from a paste: such a text writes
    // nothing, like any text the field does not take. The range rules below are for what typing can leave.
    if (!text.empty() && !ReadTypedDecimal(text, whole ? 0 : 6, DecimalSign::Allowed))
        return false;
    double shown = 0;
    const bool readable = ParseNumber(text, whole, shown);
    bool clamped = false;
    if (HasRange(row.edit)) {
        // As leaving the edit would: unreadable or empty text takes the minimum, the rest is clamped.
        const double inRange = readable && !text.empty()
                                   ? std::clamp(shown, row.edit->minValue, row.edit->maxValue)
                                   : row.edit->minValue;
        // Marks that the number no longer comes from the typed digits. With a range of 1 to 50, a
        // typed 80 becomes 50, and the digit path below must not store the 80 after all.
        clamped = inRange != shown || !readable || text.empty();
        shown = inRange;
    } else if (!readable) {
        return false;
    }
    if (row.scale == 0)
        return false;
    // A typed decimal fraction goes to the nearest unit from its digits, not through a binary double.
    if (const int decimals = UnitDecimals(row.scale); !whole && !clamped && decimals > 0)
        if (const std::optional<std::int64_t> units = ParseDecimal(text, decimals);
            units && *units <= 2147483647LL) {
            // "12.8" at a scale of 0.1 becomes 128 units here, with no division that could land
            // just beside it.
            stored = static_cast<int>(*units);
            return true;
        }
    // Whole numbers split into units keep the integer division; typed fractions round to the nearest unit.
    const double value = shown / row.scale;
    if (!std::isfinite(value) || std::fabs(value) > 2147483647.0)
        return false;
    // A whole 12 at a scale of 5 gives 2.4 and is stored as 2; a fraction of 0.9 at a scale of
    // 0.25 gives 3.6 and is stored as 4.
    stored = static_cast<int>(whole ? std::trunc(value) : std::round(value));
    return true;
}

// Keeps the span and the pointers without copying what they refer to, so the dialog, the image and
// the binding rows must outlive the frame.
SettingsFrame::SettingsFrame(DialogWindow& dialog, Byte* image, int formId,
                             std::span<const ControlBinding> bindings, int record)
    : dialog_(dialog), image_(image), formId_(formId), bindings_(bindings), record_(record)
{
    for (const ControlBinding& row : bindings_)
        if (row.options != nullptr)
            comboTable_.push_back({row.controlId, row.options});
}

ST_DISPDATA* SettingsFrame::FindOptionTable(int controlId) const
{
    for (const ComboTableRow& row : comboTable_)
        if (row.controlId == controlId)
            return row.options;
    return nullptr;
}

void SettingsFrame::UseVisibleRows(int controlId, const ST_DISPDATA* rows)
{
    visibleRows_[controlId] = rows;
}

int SettingsFrame::FindOptionRow(int value, int controlId)
{
    const ST_DISPDATA* table = ListedRows(controlId);
    if (table == nullptr)
        return -1;
    int position = 0;
    // Counts listed rows only. For rows 5 "A", 7 with no text, 9 "B", the value 9 gives position
    // 1, and 7 counts as a value without a row.
    for (const ST_DISPDATA* row = table; row->value != kOptionTableEnd; ++row) {
        if (row->text.empty())
            continue; // not listed by the combo
        if (row->value == value)
            return position;
        ++position;
    }
    invalid_.push_back(controlId);
    // Position 0 leaves the first row selected for the moment, so BlankControls must run before a
    // save; otherwise SaveCombo would write that first row's value over the stored one.
    return 0;
}

ComboControl* SettingsFrame::Combo(int controlId) const
{
    ControlWindow* control = Control(controlId);
    return control != nullptr ? control->AsCombo() : nullptr;
}

const ST_DISPDATA* SettingsFrame::ListedRows(int controlId) const
{
    const auto visible = visibleRows_.find(controlId);
    return visible != visibleRows_.end() ? visible->second : FindOptionTable(controlId);
}

int SettingsFrame::SelectedValue(int controlId) const
{
    const ComboControl* combo = Combo(controlId);
    const ST_DISPDATA* table = ListedRows(controlId);
    if (combo == nullptr || table == nullptr || combo->GetCurSel() < 0)
        return -1;
    // The combo lists the rows that have a text, in table order.
    int position = combo->GetCurSel();
    // The reverse of FindOptionRow's count: position drops only on rows with a text, because &&
    // skips the decrement on blank ones. Selection 1 among 5 "A", 7 blank, 9 "B" gives 9.
    for (const ST_DISPDATA* row = table; row->value != kOptionTableEnd; ++row)
        if (!row->text.empty() && position-- == 0)
            return row->value;
    return -1;
}

void SettingsFrame::ShowComboValue(int controlId, int value)
{
    const int position = FindOptionRow(value, controlId);
    if (ComboControl* combo = Combo(controlId))
        combo->SetCurSel(position);
}

void SettingsFrame::FillCombos()
{
    for (const ComboTableRow& row : comboTable_) {
        // The English texts stay the lookup keys however often the page is opened in another language.
        SaveOriginalTexts(row.options);
        LocalizeTable(row.options, MakeTextId(0, formId_, row.controlId));
        if (ComboControl* combo = Combo(row.controlId)) {
            combo->ResetContent();
            FillComboFromOptions(combo, row.options, 0);
        }
    }
}

int SettingsFrame::ReadItem(const ControlBinding& row) const
{
    if (row.get != nullptr)
        return row.get(image_);
    if (row.getIndexed != nullptr)
        return row.getIndexed(image_, ItemIndex(row));
    return -1;
}

void SettingsFrame::WriteItem(const ControlBinding& row, int value) const
{
    if (row.set != nullptr)
        row.set(image_, value);
    else if (row.setIndexed != nullptr)
        row.setIndexed(image_, ItemIndex(row), value);
}

void SettingsFrame::LoadEdit(const ControlBinding& row)
{
    const std::string text = FormatEditValue(row, ReadItem(row));
    if (ControlWindow* control = Control(row.controlId))
        control->SetWindowText(text);
    RememberLoadedText(row.controlId, text);
}

void SettingsFrame::LoadFromImage()
{
    // An override with no load of its own falls through to the plain kinds, unlike in SaveRow,
    // where having an override ends the matter.
    for (const ControlBinding& row : bindings_) {
        if (row.override != nullptr && row.override->load != nullptr)
            row.override->load(*this, row);
        else if (row.options != nullptr && (row.get != nullptr || row.getIndexed != nullptr))
            ShowComboValue(row.controlId, ReadItem(row));
        else if (row.edit != nullptr && (row.get != nullptr || row.getIndexed != nullptr))
            LoadEdit(row);
        else if (row.checkValues != nullptr && (row.get != nullptr || row.getIndexed != nullptr))
            if (ControlWindow* control = Control(row.controlId))
                control->SetCheck(ReadItem(row) != row.checkValues[0].value ? kBstChecked : kBstUnchecked);
    }
}

void SettingsFrame::ApplyRestrictions(int radioType, const RestrictionEntry* table, CRestraction& restraction)
{
    struct State {
        int controlId;
        bool enabled;
        bool visible;
    };
    // The states are taken first so that only controls this table disables or hides become
    // restricted. One that was already disabled by the page stays out of the set, and its item is
    // still saved.
    std::vector<State> before;
    for (const ControlBinding& row : bindings_)
        if (const ControlWindow* control = Control(row.controlId))
            before.push_back({row.controlId, control->IsWindowEnabled(), control->IsWindowVisible()});
    ::ApplyRestrictions(radioType, table, &restraction);
    for (const State& state : before) {
        const ControlWindow* control = Control(state.controlId);
        if ((state.enabled && !control->IsWindowEnabled()) || (state.visible && !control->IsWindowVisible()))
            restricted_.insert(state.controlId);
    }
}

void SettingsFrame::BlankControls()
{
    ::BlankControls(&dialog_, invalid_);
}

bool SettingsFrame::IsEditChanged(int controlId) const
{
    const ControlWindow* control = Control(controlId);
    const auto loaded = loadedTexts_.find(controlId);
    // A control with no remembered text counts as changed, a missing control as unchanged;
    // SaveEdit relies on the second when it uses the control without a test.
    return control != nullptr && (loaded == loadedTexts_.end() || control->GetWindowText() != loaded->second);
}

void SettingsFrame::ShowLoadedText(int controlId, const std::string& text)
{
    if (ControlWindow* control = Control(controlId))
        control->SetWindowText(text);
    RememberLoadedText(controlId, text);
}

void SettingsFrame::SaveEdit(const ControlBinding& row)
{
    if (!IsEditChanged(row.controlId))
        return;
    const std::string text = Control(row.controlId)->GetWindowText();
    int stored = 0;
    if (ParseEditValue(row, text, stored)) {
        WriteItem(row, stored);
        // Remembering the text makes a second save skip it. A refused text is not remembered, so
        // it still counts as changed.
        RememberLoadedText(row.controlId, text);
    }
}

void SettingsFrame::SaveCombo(const ControlBinding& row)
{
    const int value = SelectedValue(row.controlId);
    if (value != -1)
        WriteItem(row, value);
}

void SettingsFrame::SaveRow(const ControlBinding& row)
{
    if (row.override != nullptr) {
        if (row.override->save != nullptr)
            row.override->save(*this, row);
        // Returns even when the override has no save, which makes such a row display-only.
        return;
    }
    if (IsRestricted(row.controlId) || (row.set == nullptr && row.setIndexed == nullptr))
        return;
    // A check box is written at each save, with row 1 for checked and row 0 for unchecked; it has
    // no changed test like an edit's.
    if (row.options != nullptr)
        SaveCombo(row);
    else if (row.edit != nullptr)
        SaveEdit(row);
    else if (row.checkValues != nullptr)
        if (const ControlWindow* control = Control(row.controlId))
            WriteItem(row, row.checkValues[control->GetCheck() == kBstChecked ? 1 : 0].value);
}

void SettingsFrame::SaveToImage()
{
    for (const ControlBinding& row : bindings_)
        SaveRow(row);
}

void SettingsFrame::SaveControl(int controlId)
{
    for (const ControlBinding& row : bindings_)
        if (row.controlId == controlId)
            SaveRow(row);
}
