#pragma once
// The grid's colour form: 0x00BBGGRR, red in the low byte, as the pages store and compare cell colours.

#include <QColor>

inline int ToGridColour(const QColor& colour)
{
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

inline QColor FromGridColour(int colour)
{
    return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
}
