#include "image/SharedOptionTables.h"

// Defined in this order so that g_comBaudRate can take the first baud rate during static construction.

ST_DISPDATA BaudRateOptions[] = {
    {9600, "9600", ""}, {38400, "38400", ""}, {115200, "115200", ""}, {230400, "230400", ""}, {-1, "", ""},
};

ST_DISPDATA CheckMarkOptions[] = {{0, "-", ""}, {1, " ", ""}, {-1, "", ""}};
ST_DISPDATA CheckMarkClipOptions[] = {{0, "-", ""}, {1, "v", ""}, {-1, "", ""}};
ST_DISPDATA InvertedCheckMarkOptions[] = {{1, "-", ""}, {0, " ", ""}, {-1, "", ""}};
ST_DISPDATA InvertedCheckMarkClipOptions[] = {{1, "-", ""}, {0, "v", ""}, {-1, "", ""}};

// The first built-in serial port, as COM1 was on the original platform; the settings load replaces it
// with the stored port.
std::string g_comPort = "/dev/ttyS0";
int g_comInterfaceType = 1;
int g_comBaudRate = BaudRateOptions[0].value;

const std::string BlankFrequencyText = kBlankFrequency;

const ST_DISPDATA* GetCheckMarkClipTable(const ST_DISPDATA* displayTable)
{
    return displayTable == CheckMarkOptions ? CheckMarkClipOptions : InvertedCheckMarkClipOptions;
}

std::string CheckMarkCellToClip(const ST_DISPDATA* displayTable, const std::string& cellText)
{
    const ST_DISPDATA* clip = GetCheckMarkClipTable(displayTable);
    const int row = FindOptionIndexByText(displayTable, cellText);
    if (row < 0 || row >= CountOptionRows(clip))
        return std::string();
    return clip[row].text;
}

int CheckMarkClipToRow(const ST_DISPDATA* displayTable, const std::string& clipText)
{
    const int row = FindOptionIndexByText(GetCheckMarkClipTable(displayTable), clipText);
    // Both tables have the tick's two rows; a display table shorter than that must not be read past.
    return row < CountOptionRows(displayTable) ? row : -1;
}

OptionRowWriter& OptionRowWriter::Row(int value, const std::string& text)
{
    if (count_ < capacity_ - 1)
        rows_[count_++] = {value, text, ""};
    return *this;
}

OptionRowWriter& OptionRowWriter::Numbers(int firstValue, int count, int textOffset)
{
    for (int value = firstValue; value < firstValue + count; ++value)
        Row(value, std::to_string(value + textOffset));
    return *this;
}

int OptionRowWriter::End()
{
    rows_[count_] = {kOptionTableEnd, "", ""};
    return count_;
}
