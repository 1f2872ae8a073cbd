#pragma once
// The size texts of Vocamint's main window: a phrase's size in the grid and the memory use in the status bar.
#include <cstddef>
#include <string>

// "%d.%d KB" with the tenths cut off; any size from 1 to 102 bytes shows "0.1 KB" so that no present
// phrase reads as empty.
std::string FormatPhraseSizeText(std::size_t bytes);

// "%6d / %6d bytes".
std::string FormatDataSizeText(std::size_t dataSize, std::size_t capacity);
