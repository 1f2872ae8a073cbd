#pragma once
// The cells of the 2-Tone System grid: one row per 2-Tone system (16), one column per setting: Call Code,
// the flags, Auto Reset Time, Moni and CH SW, the 16 decode codes and the three tone periods.

#include "frame/SystemCellModel.h"

#include <array>
#include <cstdint>

enum Tone2SystemColumn : int {
    kTone2SysNumber = 0,
    kTone2SysCallCode = 1,
    kTone2SysSyncMute = 2,
    kTone2SysDuty = 3,
    kTone2SysAutoResetBeep = 4,
    kTone2SysAutoResetTime = 5,
    kTone2SysMoniSw = 6,
    kTone2SysChSw = 7,
    kTone2SysPttSw = 8,
    kTone2SysCdComp = 9,
    kTone2SysSprImp = 10,
    kTone2SysFirstDecodeCode = 11, // decode codes 1-16 in columns 11-26
    kTone2SysLastDecodeCode = 26,
    kTone2SysPeriod1st = 27,
    kTone2SysPeriod2nd = 28,
    kTone2SysPeriodGrp = 29,
    kTone2SysColumnCount = 30,
};

constexpr int kTone2SysFixedRows = 3;
constexpr int kTone2SysPeriodMaxLength = 5;

extern const GridColumn Tone2SystemColumns[kTone2SysColumnCount];
extern std::vector<SystemCell> Tone2SystemUnlistedCells;

// A tone period text in seconds as its 50 ms units: the number the text starts with, or the cell's shown
// text, x 20 rounded to the nearest unit, limited to 0-255; no number gives 0. Nothing for a text that no
// typed period holds ("1e3", "-1").
std::optional<int> ParseTonePeriod(const std::string& text);
// A period in 50 ms units: "------" for 0, else seconds with two decimals and the unit.
std::string FormatTonePeriod(int units);

// The rows dragged between the three 2-Tone views: the Encode and Decode views fill it when a drag starts
// there, the System view takes it when the rows are dropped on it.
struct Tone2DragRecord {
    static constexpr int kEntryPlaces = 16;
    static constexpr std::uint8_t kEmptyPlace = 255;
    enum Source : std::int32_t { kNothing = 0, kEncodeEntries = 2, kDecodeEntries = 3 };

    std::int32_t source = kNothing;
    std::int32_t reserved = 0;
    std::array<std::uint8_t, kEntryPlaces> entries{}; // entry numbers 1-16 in order, 255 for an empty place

    void Clear()
    {
        source = kNothing;
        reserved = 0;
        entries.fill(kEmptyPlace);
    }
};

// The one record of the process (UI thread only).
extern Tone2DragRecord Tone2DragData;

class Tone2SystemCellModel : public SystemCellModel {
public:
    Tone2SystemCellModel();

    std::string GetCellText(int dataRow, int column) override;
    void StoreOptionValue(int dataRow, int column, int value) override;
    std::optional<int> StoreEditText(int dataRow, int column, const std::string& text) override;
    std::optional<std::string> EditorText(int dataRow, int column) override;
    int FilterEditKey(int column, int key) const override;
    bool StepsColumn(int column) const override;
    bool TogglesColumn(int column) const override;
    bool IsPopupColumn(int column) const override { return column == kTone2SysAutoResetTime; }
    std::vector<int> ApplyUserEditRules(int dataRow, int column, int value) override;
    bool DropAt(int gridRow, int column) override;
    std::span<const HeaderSpan> HeaderSpans() const override;
    const GridColumnRules* ColumnRules() const override;
};

// The grid's form: the banner over columns 1-29 and the headings of fixed rows 1 and 2 ("\n" breaks a
// heading's line; a heading that spans both rows is written in both).
extern const char Tone2SystemBanner[];
struct Tone2SystemHeading {
    int column;
    const char* upper;
    const char* lower;
};
extern const Tone2SystemHeading Tone2SystemHeadings[kTone2SysColumnCount];
