#pragma once
// A radio tag (name) both as display text and as the radio's fixed-width bytes, converted under the active
// tag character rule (g_activeTagCharRule). Edits, grids and the tag field readers and writers go through it
// so that what a field shows is exactly what the radio will hold.

#include <cstdint>
#include <string>
#include <vector>

// Width argument of NVTagString::FromText: as many bytes as the text produces.
constexpr int kNaturalTagWidth = -1;

class NVTagString {
public:
    // Natural width; the text is the normalised text.
    static NVTagString FromText(const std::string& text);
    // Fixed width (kNaturalTagWidth, or any negative width, for the natural width): the bytes are cut or
    // padded with blanks, and the text is rebuilt from them so that it shows exactly what the radio will
    // hold.
    static NVTagString FromText(const std::string& text, int width);
    // Stored radio bytes; the width is count.
    static NVTagString FromBytes(int count, const std::uint8_t* bytes);

    std::string GetText() const { return text; }
    const std::uint8_t* GetBytes() const { return bytes.data(); }
    int GetLength() const { return static_cast<int>(bytes.size()); }

private:
    NVTagString(std::string text, std::vector<std::uint8_t> bytes);
    static std::vector<std::uint8_t> BuildBytes(const std::string& normalizedText, int width);

    std::string text;                // display text
    std::vector<std::uint8_t> bytes; // radio bytes; their number is the field width
};

// Each character replaced by the active rule's normalised character (upper case, invalid ones as blanks).
std::string NormalizeTagText(const std::string& text);
