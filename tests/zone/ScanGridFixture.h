/*
 * Keeps in plain arrays what a grid control would show, so the code under test writes through the
 * surface interface and a test reads the arrays back. The combos expect the order revert, group,
 * channel: the revert choice decides what the other two accept, and each later call applies that
 * to its own text. Nothing here checks an index or reports an error; a group or channel text that
 * is not accepted simply becomes blank.
 */
#pragma once
// A grid without a window for the scan grid rules: texts, back colours and tick pictures in memory; and
// selection combos that follow the revert rule in small: PRI-1 shows the Pri-1 group and channel locked,
// PRI-2 lets the group be chosen, Select both, any other choice blanks and locks both.

#include "zone/ScanGridModel.h"

#include <array>
#include <string>
#include <vector>

namespace zone_test {

class MemoryGridSurface : public GridCellSurface {
public:
    int Rows() const override { return kScanGridRows; }
    int Cols() const override { return kScanGridCols; }
    int FixedRows() const override { return kScanGridFixedRows; }
    // Hiding goes by column, so only row 0 of the array counts; At(0, column) equals column, which
    // lets a test index hidden with the column itself.
    bool ColHidden(int column) const override { return hidden[At(0, column)]; }
    std::string CellText(int row, int column) const override { return text[At(row, column)]; }
    void SetCellText(int row, int column, const std::string& value) override
    {
        text[At(row, column)] = value;
    }
    int CellBackColor(int row, int column) const override { return color[At(row, column)]; }
    // Both ends are inclusive. One call adds one to rangeCalls whatever its size, so a test can
    // tell a row painted at once from cells painted singly.
    void SetRangeBackColor(int row1, int column1, int row2, int column2, int value) override
    {
        ++rangeCalls;
        for (int row = row1; row <= row2; ++row)
            for (int column = column1; column <= column2; ++column)
                color[At(row, column)] = value;
    }
    int CellForeColor(int row, int column) const override { return fore[At(row, column)]; }
    void SetCellForeColor(int row, int column, int value) override { fore[At(row, column)] = value; }
    void SetCellTickPicture(int row, int column, bool on) override { picture[At(row, column)] = on; }

    bool IsGrey(int row, int column) const { return CellBackColor(row, column) == kScanGridGrey; }
    static std::size_t At(int row, int column)
    {
        return static_cast<std::size_t>(row * kScanGridCols + column);
    }

    std::array<std::string, kScanGridRows * kScanGridCols> text{};
    std::array<int, kScanGridRows * kScanGridCols> color{};
    std::array<int, kScanGridRows * kScanGridCols> fore{};
    std::array<bool, kScanGridRows * kScanGridCols> picture{};
    std::array<bool, kScanGridRows * kScanGridCols> hidden{};
    int rangeCalls = 0;
};

class FakeSelectCombos : public ScanSelectChCombos {
public:
    // Blanks the three texts only; the enable flags and forced_ keep the state of the last revert
    // choice until SelectRevert runs again.
    void ClearSelections() override { revert_ = group_ = channel_ = ""; }
    void SelectRevert(const std::string& text, bool warn) override
    {
        revert_ = text;
        if (text == "PRI-1" && refusePri1) {
            warnings += warn ? 1 : 0;
            revert_ = "CH Posi";
        }
        // Worked out from revert_ and not from text, so a refused PRI-1 gets the locks of CH Posi.
        // The group and channel texts stay as they were until SelectGroup and SelectChannel are
        // called.
        groupEnabled_ = revert_ == "PRI-2" || revert_ == "Select";
        channelEnabled_ = revert_ == "Select";
        if (revert_ == "PRI-1")
            forced_ = {"Group02", "B"};
        else
            forced_ = {"", ""};
    }
    void SelectGroup(const std::string& text) override
    {
        // A forced text wins over the argument: after PRI-1 any argument gives Group02, while
        // after PRI-2 "Group01" is taken and an unknown name gives a blank.
        group_ = !forced_[0].empty() ? forced_[0] : groupEnabled_ && IsGroup(text) ? text : "";
    }
    void SelectChannel(const std::string& text) override
    {
        channel_ = !forced_[1].empty() ? forced_[1] : channelEnabled_ && IsChannel(text) ? text : "";
    }
    std::string RevertText() const override { return revert_; }
    std::string GroupText() const override { return group_; }
    std::string ChannelText() const override { return channel_; }
    bool GroupEnabled() const override { return groupEnabled_; }
    bool ChannelEnabled() const override { return channelEnabled_; }
    std::vector<ST_DISPDATA> GroupRows() const override
    {
        return {{0, "Group01", {}}, {1, "Group02", {}}, {kOptionTableEnd, {}, {}}};
    }
    std::vector<ST_DISPDATA> ChannelRows() const override
    {
        // Without a group no channel is offered, but the list still carries its end row.
        if (group_.empty())
            return {{kOptionTableEnd, {}, {}}};
        return {{0, "A", {}}, {1, "B", {}}, {kOptionTableEnd, {}, {}}};
    }

    bool refusePri1 = false;
    // Counts refusals only when the caller asked for a warning, so a silent fallback leaves it
    // unchanged.
    int warnings = 0;

private:
    static bool IsGroup(const std::string& text) { return text == "Group01" || text == "Group02"; }
    static bool IsChannel(const std::string& text) { return text == "A" || text == "B"; }

    std::string revert_, group_, channel_;
    std::array<std::string, 2> forced_;
    bool groupEnabled_ = false;
    bool channelEnabled_ = false;
};

} // namespace zone_test
