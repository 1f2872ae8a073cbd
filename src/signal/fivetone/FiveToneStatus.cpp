/*
 * Builds the fixed tables behind the 5-Tone status pages and answers lookups into them. Each page
 * reuses the same twenty label and edit ids, so only a binding's index tells which of the hundred
 * texts an edit shows. A binding's override routes loading and saving through the tag conversion
 * here, and saving relies on the text that loading remembered. Printing cuts one label and edit
 * list by a counter.
 */
#include "signal/fivetone/FiveToneStatus.h"

#include "image/FiveToneItems.h"
#include "share/CodePage.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr std::uint8_t kShownEverywhere[kRestrictionCodeCount] = {};
constexpr int kFiveToneStatusRowsPerColumn = 10;

constexpr std::array<EditFieldDescriptor, kFiveToneStatusTextsPerPage> BuildTextFields()
{
    std::array<EditFieldDescriptor, kFiveToneStatusTextsPerPage> rows{};
    for (int k = 0; k < kFiveToneStatusTextsPerPage; ++k)
        rows[static_cast<std::size_t>(k)] = {kIdcStatusText0 + k, 8, 0, 0, kEditModeTag, 0};
    return rows;
}
constexpr auto kTextFields = BuildTextFields();

void LoadStatusText(SettingsFrame& frame, const ControlBinding& row)
{
    ControlWindow* edit = frame.Control(row.controlId);
    edit->SetWindowText(TagTextToUtf8(Get5ToneStatusText(frame.Image(), row.index)));
    // The edit shows the text under the tag rules; that form is the one OK compares with.
    frame.RememberLoadedText(row.controlId, edit->GetWindowText());
}

// An unchanged text keeps its bytes: the display form of a stored tag need not store back the same.
void SaveStatusText(SettingsFrame& frame, const ControlBinding& row)
{
    if (!frame.IsEditChanged(row.controlId))
        return;
    const std::string text = frame.Control(row.controlId)->GetWindowText();
    Set5ToneStatusText(frame.Image(), row.index, TagTextFromUtf8(text));
    // The stored text becomes the new baseline, so a second save without further typing writes
    // nothing.
    frame.RememberLoadedText(row.controlId, text);
}

constexpr BindingOverride kStatusTextRule{&LoadStatusText, &SaveStatusText};

using PageBindings = std::array<ControlBinding, kFiveToneStatusTextsPerPage>;
std::array<PageBindings, kFiveToneStatusPages> BuildBindings()
{
    // Control ids repeat from page to page while the index runs on: page 2, k 5 binds edit 2306 to
    // text 45.
    std::array<PageBindings, kFiveToneStatusPages> pages{};
    for (int page = 0; page < kFiveToneStatusPages; ++page)
        for (int k = 0; k < kFiveToneStatusTextsPerPage; ++k)
            pages[static_cast<std::size_t>(page)][static_cast<std::size_t>(k)] = {
                .controlId = kIdcStatusText0 + k,
                .edit = &kTextFields[static_cast<std::size_t>(k)],
                .index = page * kFiveToneStatusTextsPerPage + k,
                .override = &kStatusTextRule};
    return pages;
}
const auto kBindings = BuildBindings();

constexpr std::array<RestrictionEntry, 2 * kFiveToneStatusTextsPerPage + 1> BuildPrintItems()
{
    std::array<RestrictionEntry, 2 * kFiveToneStatusTextsPerPage + 1> items{};
    for (int k = 0; k < kFiveToneStatusTextsPerPage; ++k) {
        // Label and edit k take neighbouring slots, 6 and 7 for k = 3, so a cut after 20 entries
        // never parts a pair.
        items[static_cast<std::size_t>(2 * k)] = {kIdcStatusLabel0 + k, 0, kShownEverywhere};
        items[static_cast<std::size_t>(2 * k + 1)] = {kIdcStatusText0 + k, 1, kShownEverywhere};
    }
    items.back() = {kRestrictionTableEnd, 0, nullptr};
    return items;
}
constexpr auto kPrintItems = BuildPrintItems();

} // namespace

const std::array<EditFieldDescriptor, kFiveToneStatusTextsPerPage> Tone5StatusTextFields = kTextFields;
const std::array<RestrictionEntry, 2 * kFiveToneStatusTextsPerPage + 1> Tone5StatusPrintItems = kPrintItems;

int Tone5StatusPrintCounter = 0;

// Row 4 with number 24 gives "2&4", and row 12 with number 52 gives "52(&C)". The letters keep
// access keys unique, since the last digits repeat after ten rows.
std::string Tone5StatusLabel(int number, int row)
{
    char text[16];
    if (row >= kFiveToneStatusRowsPerColumn)
        std::snprintf(text, sizeof text, "%d(&%c)", number,
                      static_cast<char>('A' + row - kFiveToneStatusRowsPerColumn));
    else if (number < 10)
        std::snprintf(text, sizeof text, "&%d", number);
    else
        std::snprintf(text, sizeof text, "%d&%d", number / 10, number % 10);
    return text;
}

std::span<const ControlBinding> Tone5StatusBindings(int firstIndex)
{
    // Division finds the page, so 45 also selects page 2; the clamp keeps an index outside 0-99 on
    // the first or last page.
    const int page = std::clamp(firstIndex / kFiveToneStatusTextsPerPage, 0, kFiveToneStatusPages - 1);
    return kBindings[static_cast<std::size_t>(page)];
}

std::span<const RestrictionEntry> Tone5StatusPrintSlice(int counter)
{
    // The span leaves out the end row, so callers must go by its size and not look for id -1.
    const std::span<const RestrictionEntry> all(Tone5StatusPrintItems.data(),
                                                2 * kFiveToneStatusTextsPerPage);
    // Twenty entries are ten label and edit pairs: counter 2 gives k = 0-9, counter 3 gives k =
    // 10-19.
    if (counter == 2)
        return all.first(kFiveToneStatusTextsPerPage);
    if (counter == 3)
        return all.subspan(kFiveToneStatusTextsPerPage);
    return all;
}
