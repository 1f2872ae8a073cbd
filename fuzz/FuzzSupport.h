#pragma once
// What the fuzz targets share. Each target runs from a folder of its own (the build puts every target in
// one), which is then its program folder: the readers that look there (log settings, settings file) find
// the fuzzer's files, and everything written lands there too.

#include "image/ProjectFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace fuzz {

// The target's program folder, with a trailing '/'; aborts when there is none, so nothing is ever written
// relative to the working folder.
inline const std::string& ProgramFolder()
{
    static const std::string folder = [] {
        std::string found = GetProgramFolder();
        if (found.empty())
            __builtin_trap();
        return found;
    }();
    return folder;
}

// Replaces the file's content by the bytes.
inline void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        __builtin_trap();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        __builtin_trap();
    std::fclose(file);
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz
