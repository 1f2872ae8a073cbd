/*
 * Lays out the merged heading cells of the system grid and decides which columns each print pass
 * takes. The spans are built once, on the first request, and callers share that array through a
 * view. Pass numbers starting at FirstPrintPass are what IsPrintedInPass expects.
 */
#include "signal/fivetone/FiveToneSystemPrint.h"

#include "signal/fivetone/FiveToneSystemModel.h"

#include <array>

namespace tone5sys {

namespace {

constexpr int kFiveToneSystemPrintHeadingRows = 3;

std::array<HeaderSpan, kFiveToneSystemPrintHeadingRows * kColumnCount> BuildHeaderSpans()
{
    std::array<HeaderSpan, kFiveToneSystemPrintHeadingRows * kColumnCount> spans{};
    auto set = [&spans](int row, int column, int rowspan, int colspan) {
        spans[static_cast<std::size_t>(row * kColumnCount + column)] = {rowspan, colspan};
    };
    set(0, 0, 1, 1);
    set(0, 1, 1, kColumnCount - 1); // the banner

    set(1, 0, 2, 1);
    set(1, kRepeaterTable, 1, 2); // "Repeater"
    set(1, kCallIdTable, 1, 3);   // "Call/ID Code"
    for (int column = kMoniSw; column <= kBackup; ++column)
        set(1, column, 2, 1);
    set(1, kStatusMode, 1, 3);    // "Status"
    set(1, kAutoResetTime, 1, 2); // "Auto Reset"
    set(1, 21, 2, 1);
    set(1, 22, 2, 1);
    set(1, 23, 1, 3); // "Side Tone"
    for (int column = 26; column <= kLastMsec; ++column)
        set(1, column, 2, 1);
    set(1, 41, 1, 2);                                                // "ACK"
    set(1, kFirstDecodeCode, 1, kLastColumn - kFirstDecodeCode + 1); // "Decode Code"

    // Row 2 needs cells of its own just beneath the row 1 headings that span several columns. A
    // column merged over both rows keeps the default entry there.
    auto under = [&set](int first, int last) {
        for (int column = first; column <= last; ++column)
            set(2, column, 1, 1);
    };
    under(kRepeaterTable, kIdCode);
    under(kStatusMode, kAutoResetBeep);
    under(23, 25);
    under(41, kLastColumn);
    return spans;
}

} // namespace

std::span<const HeaderSpan> SystemHeaderSpans()
{
    // Being static, the array outlives the call, so the returned view stays valid.
    static const std::array<HeaderSpan, kFiveToneSystemPrintHeadingRows* kColumnCount> spans =
        BuildHeaderSpans();
    return spans;
}

int FirstPrintPass(bool advancedSetup)
{
    return advancedSetup ? 0 : 1;
}

bool IsPrintedInPass(int pass, int column)
{
    if (column == kSystemNumber)
        return true;
    switch (pass) {
    case 0:
        return IsAdvancedColumn(column);
    case 1:
        return column < kFirstAdvanced;
    // Pass 2, and also a number outside the known passes, selects the decode codes.
    default:
        return IsDecodeCodeColumn(column);
    }
}

} // namespace tone5sys
