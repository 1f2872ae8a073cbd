#include "share/LanguageText.h"

namespace {

struct BuiltInString {
    int id;
    const char* text;
};

// The program's own English texts.
constexpr BuiltInString kBuiltInStrings[] = {
    {100, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
    {106, "The File's attribute is Read_Only.\nFile Name = "},
    {110, "Problem writing to file.\nFile Name = "},
};

const char* FindBuiltInString(int stringId)
{
    for (const BuiltInString& row : kBuiltInStrings)
        if (row.id == stringId)
            return row.text;
    return nullptr;
}

} // namespace

std::string LoadLanguageString(int stringId)
{
    const char* text = FindBuiltInString(stringId);
    return text != nullptr ? std::string(text) : std::string();
}
