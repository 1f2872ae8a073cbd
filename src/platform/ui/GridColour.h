#pragma once
// The grid's colour form: 0x00BBGGRR, red in the low byte, as the pages store and compare cell colours.

#include <QColor>

inline int ToGridColour(const QColor& colour)
{
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}
