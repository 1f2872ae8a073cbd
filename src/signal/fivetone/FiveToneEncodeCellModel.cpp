#include "signal/fivetone/FiveToneEncodeCellModel.h"

#include "image/FiveToneItems.h"
#include "image/SharedOptionTables.h"
#include "share/EditFieldRules.h"
#include "signal/fivetone/FiveToneOptionTables.h"

#include <array>

using namespace tone5enc;

// clang-format off
const SystemGridColumn FiveToneEncodeColumns[] = {
    // column        width options                     editKind         max                   space                  double click           enter                  click
    {kEntryNumber,     480, nullptr,                    kCellEditNone,   0,                    kCellActionNone,       kCellActionNone,       kCellActionNone,       kCellActionNone},
    {kCode,           1080, nullptr,                    kCellEditText,   kFiveToneCodeTextMax, kCellActionOpenEditor, kCellActionOpenEditor, kCellActionOpenEditor, kCellActionNone},
    {kTag,            1080, nullptr,                    kCellEditText,   8,                    kCellActionOpenEditor, kCellActionOpenEditor, kCellActionOpenEditor, kCellActionNone},
    {kMuteMode,        900, Tone5EncodeMuteModeOptions, kCellEditStep,   0,                    kCellActionStep,       kCellActionStep,       kCellActionStep,       kCellActionNone},
    {4,                480, InvertedCheckMarkOptions,    kCellEditFlag,   0,                    kCellActionToggle,     kCellActionToggle,     kCellActionToggle,     kCellActionNone},
    {kSelect,          480, InvertedCheckMarkOptions,    kCellEditFlag,   0,                    kCellActionToggle,     kCellActionToggle,     kCellActionToggle,     kCellActionNone},
    {6,                540, InvertedCheckMarkOptions,    kCellEditFlag,   0,                    kCellActionToggle,     kCellActionToggle,     kCellActionToggle,     kCellActionNone},
    {7,                540, InvertedCheckMarkOptions,    kCellEditFlag,   0,                    kCellActionToggle,     kCellActionToggle,     kCellActionToggle,     kCellActionNone},
    {8,                540, InvertedCheckMarkOptions,    kCellEditFlag,   0,                    kCellActionToggle,     kCellActionToggle,     kCellActionToggle,     kCellActionNone},
    {kLastFlag,        480, InvertedCheckMarkOptions,    kCellEditFlag,   0,                    kCellActionToggle,     kCellActionToggle,     kCellActionToggle,     kCellActionNone},
    {kFirstInputDigit, 480, CheckMarkOptions,            kCellEditFlag,   0,                    kCellActionToggle,     kCellActionToggle,     kCellActionToggle,     kCellActionNone},
    {11,               480, CheckMarkOptions,            kCellEditFlag,   0,                    kCellActionToggle,     kCellActionToggle,     kCellActionToggle,     kCellActionNone},
    {12,               480, CheckMarkOptions,            kCellEditFlag,   0,                    kCellActionToggle,     kCellActionToggle,     kCellActionToggle,     kCellActionNone},
    {13,               480, CheckMarkOptions,            kCellEditFlag,   0,                    kCellActionToggle,     kCellActionToggle,     kCellActionToggle,     kCellActionNone},
    {14,               480, CheckMarkOptions,            kCellEditFlag,   0,                    kCellActionToggle,     kCellActionToggle,     kCellActionToggle,     kCellActionNone},
    {15,               480, CheckMarkOptions,            kCellEditFlag,   0,                    kCellActionToggle,     kCellActionToggle,     kCellActionToggle,     kCellActionNone},
    {16,               480, CheckMarkOptions,            kCellEditFlag,   0,                    kCellActionToggle,     kCellActionToggle,     kCellActionToggle,     kCellActionNone},
    {kLastInputDigit,  480, CheckMarkOptions,            kCellEditFlag,   0,                    kCellActionToggle,     kCellActionToggle,     kCellActionToggle,     kCellActionNone},
    {kColumnTableEnd,    0, nullptr,                    kCellEditNone,   0,                    kCellActionNone,       kCellActionNone,       kCellActionNone,       kCellActionNone},
};
// clang-format on

std::vector<SystemCell> FiveToneEncodeUnlistedCells;

namespace {

// The banner over every column but the number; "Trans" over Dec and Beep, "Input Digit" over its eight
// digits; every other heading spans both heading rows.
constexpr HeaderSpan kFiveToneEncodeCellModelCovered{0, 0};
constexpr HeaderSpan kFiveToneEncodeCellModelOne{1, 1};
constexpr HeaderSpan kBoth{2, 1};
constexpr std::array<HeaderSpan, 3 * kColumnCount> kFiveToneEncodeCellModelHeaderSpans{{
    // banner row
    kFiveToneEncodeCellModelOne,
    {1, kColumnCount - 1},
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    // heading row 1
    kBoth,
    kBoth,
    kBoth,
    kBoth,
    kBoth,
    kBoth,
    kBoth,
    {1, 2},
    kFiveToneEncodeCellModelCovered,
    kBoth,
    {1, 8},
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    // heading row 2
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelOne,
    kFiveToneEncodeCellModelOne,
    kFiveToneEncodeCellModelCovered,
    kFiveToneEncodeCellModelOne,
    kFiveToneEncodeCellModelOne,
    kFiveToneEncodeCellModelOne,
    kFiveToneEncodeCellModelOne,
    kFiveToneEncodeCellModelOne,
    kFiveToneEncodeCellModelOne,
    kFiveToneEncodeCellModelOne,
    kFiveToneEncodeCellModelOne,
}};

// The grid shows at most 8 code digits, and the editor's OK has always stored the codes as shown.
void CutEncodeCodesToShownDigits(Byte* image)
{
    for (int entry = 0; entry < kFiveToneEncodeEntryCount; ++entry)
        if (GetFlashItem(entry, kFiveToneEncodeDigitCount, image, kFiveToneCodeStride) > kFiveToneCodeTextMax)
            SetFlashItem(kFiveToneEncodeDigitCount, image, kFiveToneCodeStride, entry, kFiveToneCodeTextMax);
}

constexpr KeptNormalisation kFiveToneEncodeCellModelKeptNormalisations[] = {
    {"encode code digit count cut to the 8 shown digits", &CutEncodeCodesToShownDigits},
};

} // namespace

std::string FiveToneCodePasteRefusal(const std::string& columnName, const std::string& text)
{
    switch (CheckFiveToneCodeText(text)) {
    case CodeTextError::kNotHex:
        return columnName + ": the code may hold only the digits 0-9 and A-F. The code is kept.";
    case CodeTextError::kTooLong:
        return columnName + ": the code may hold at most 8 digits. The code is kept.";
    default:
        return {};
    }
}

FiveToneEncodeCellModel::FiveToneEncodeCellModel()
    : SystemCellModel(FiveToneEncodeColumns, FiveToneEncodeUnlistedCells)
{
}

std::string FiveToneEncodeCellModel::GetCellText(int dataRow, int column)
{
    return FiveToneEncodeModel(image).CellText(column, dataRow);
}

void FiveToneEncodeCellModel::StoreOptionValue(int dataRow, int column, int value)
{
    if (column == kMuteMode || TogglesColumn(column))
        FiveToneEncodeModel(image).SetField(column, dataRow, value);
}

std::optional<int> FiveToneEncodeCellModel::StoreEditText(int dataRow, int column, const std::string& text)
{
    if (column != kCode && column != kTag)
        return std::nullopt;
    if (!FiveToneEncodeModel(image).StoreText(column, dataRow, text))
        return std::nullopt;
    return 0;
}

int FilterFiveToneEditKey(bool codeColumn, bool tagColumn, int key)
{
    if (key == '\t')
        return 0;
    if (codeColumn)
        return FilterFiveToneCodeKey(key);
    if (tagColumn && key >= 32)
        return FilterTagKey(key);
    return key;
}

int FiveToneEncodeCellModel::FilterEditKey(int column, int key) const
{
    return FilterFiveToneEditKey(column == kCode, column == kTag, key);
}

bool FiveToneEncodeCellModel::TogglesColumn(int column) const
{
    return column >= kFirstFlag && column <= kLastInputDigit;
}

std::span<const HeaderSpan> FiveToneEncodeCellModel::HeaderSpans() const
{
    return kFiveToneEncodeCellModelHeaderSpans;
}

std::span<const KeptNormalisation> FiveToneEncodeCellModel::KeptNormalisations() const
{
    return kFiveToneEncodeCellModelKeptNormalisations;
}

std::string FiveToneEncodeCellModel::PasteRefusal(int /*dataRow*/, int column, const std::string& text) const
{
    return column == kCode ? FiveToneCodePasteRefusal("Encode Code", text) : std::string();
}
