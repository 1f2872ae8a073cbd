#include "signal/fivetone/FiveToneEncodeCellModel.h"

#include "image/FiveToneItems.h"
#include "image/SharedOptionTables.h"
#include "share/EditFieldRules.h"
#include "signal/fivetone/FiveToneOptionTables.h"

#include <array>

using namespace tone5enc;

const GridColumn FiveToneEncodeColumns[kColumnCount] = {
    SystemNumberColumn(480),
    WithEntry(SystemTextColumn(1080, kFiveToneCodeTextMax), kFiveToneCodeEntry),
    WithEntry(SystemTextColumn(1080, 8), kFiveToneTagEntry),
    SystemStepColumn(900, Tone5EncodeMuteModeOptions),
    SystemTickColumn(480, InvertedCheckMarkOptions), // the flags
    SystemTickColumn(480, InvertedCheckMarkOptions),
    SystemTickColumn(540, InvertedCheckMarkOptions),
    SystemTickColumn(540, InvertedCheckMarkOptions),
    SystemTickColumn(540, InvertedCheckMarkOptions),
    SystemTickColumn(480, InvertedCheckMarkOptions),
    SystemTickColumn(480, CheckMarkOptions), // the input digits
    SystemTickColumn(480, CheckMarkOptions),
    SystemTickColumn(480, CheckMarkOptions),
    SystemTickColumn(480, CheckMarkOptions),
    SystemTickColumn(480, CheckMarkOptions),
    SystemTickColumn(480, CheckMarkOptions),
    SystemTickColumn(480, CheckMarkOptions),
    SystemTickColumn(480, CheckMarkOptions),
};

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
        return TypedEntryKey(kFiveToneCodeEntry, key);
    if (tagColumn && key >= 32)
        return TypedEntryKey(kFiveToneTagEntry, key);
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
