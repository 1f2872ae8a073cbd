#include "alignment/SgSettings.h"

#include "image/AlignmentChecksums.h"
#include "share/LanguageText.h"

#include <array>
#include <cstdio>

namespace {

constexpr const char* kKhz = "kHz";
constexpr const char* kDbuv = "dBuV";

constexpr SgSettingRow Deviation(int controlId, int offset)
{
    return {controlId, offset, false, "%.1f", 0.1, kKhz};
}
constexpr SgSettingRow Modulation(int controlId, int offset)
{
    return Deviation(controlId, offset);
}
constexpr SgSettingRow RfLevel(int controlId, int offset)
{
    return {controlId, offset, true, "%.0f", 1.0, kDbuv};
}

// The RX tune settings: deviation 0x1E1, modulation 0x1E2, RF level 0x1E0.
constexpr SgSettingRow kRxTunePageRows[] = {Deviation(2803, 0x1E1), Modulation(2804, 0x1E2),
                                            RfLevel(2805, 0x1E0)};
constexpr SgSettingRow kAutoTuneStepRows[] = {Deviation(2801, 0x1E1), Modulation(2802, 0x1E2),
                                              RfLevel(2803, 0x1E0)};

struct SquelchSgBytes {
    int deviation;
    int modulation;
    int rfLevel;
};
// The RSSI and TX-save levels are measured on an unmodulated carrier.
constexpr SquelchSgBytes kSquelchSgBytes[] = {
    {0x1EA, 0x1EB, 0x1E9},         {0x1E4, 0x1E5, 0x1E3},         {kNoSgByte, kNoSgByte, 0x1EF},
    {kNoSgByte, kNoSgByte, 0x1F1}, {0x1ED, 0x1EE, 0x1EC},         {0x1E7, 0x1E8, 0x1E6},
    {kNoSgByte, kNoSgByte, 0x1F0}, {kNoSgByte, kNoSgByte, 0x1F2},
};
constexpr int kSquelchLevelRows = static_cast<int>(std::size(kSquelchSgBytes));

using SquelchStepTable = std::array<SgSettingRow, 3>;

constexpr std::array<SquelchStepTable, kSquelchLevelRows> MakeSquelchStepTables()
{
    std::array<SquelchStepTable, kSquelchLevelRows> tables{};
    for (int row = 0; row < kSquelchLevelRows; ++row) {
        const SquelchSgBytes& bytes = kSquelchSgBytes[row];
        tables[row] = {Deviation(2801, bytes.deviation), Modulation(2802, bytes.modulation),
                       RfLevel(2803, bytes.rfLevel)};
    }
    return tables;
}
constexpr auto kSquelchStepTables = MakeSquelchStepTables();

} // namespace

std::span<const SgSettingRow> RxTunePageSgRows()
{
    return kRxTunePageRows;
}

std::span<const SgSettingRow> AutoTuneStepSgRows()
{
    return kAutoTuneStepRows;
}

std::span<const SgSettingRow> SquelchStepSgRows(int levelRow)
{
    if (levelRow < 0 || levelRow >= kSquelchLevelRows)
        return {};
    return kSquelchStepTables[static_cast<std::size_t>(levelRow)];
}

std::string FormatSgSetting(const SgSettingRow& row, const Byte* image)
{
    if (row.alignPageOffset == kNoSgByte)
        return "----";
    const int byte = image[FlashOffset(kFlashAlignPage, row.alignPageOffset)];
    const int value = row.signMagnitude && (byte & 0x80) != 0 ? -(byte & 0x7F) : byte;
    char text[32];
    std::snprintf(text, sizeof text, row.format, value * row.scale);
    return std::string(text) + " " + TranslateFixedText(row.unit);
}
