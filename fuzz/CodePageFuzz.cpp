// Code page conversions of tag text and culture names from the settings and language files. Every byte
// string of a code page must survive the trip through UTF-8 unchanged.

#include "FuzzSupport.h"

#include "share/CodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the code page: the two we convert and a number we do not.
    static constexpr int kCodePages[] = {kCodePageWestern, kCodePageCyrillic, 932};
    const int codePage = kCodePages[data[0] % 3];
    const std::string_view bytes = fuzz::AsText(data + 1, size - 1);

    if (Utf8ToCodePage(codePage, CodePageToUtf8(codePage, bytes)) != bytes)
        __builtin_trap();
    const std::string fromText = Utf8ToCodePage(codePage, bytes); // the bytes read as (maybe broken) UTF-8
    if (Utf8ToCodePage(codePage, CodePageToUtf8(codePage, fromText)) != fromText)
        __builtin_trap();
    (void)TagTextToUtf8(bytes);
    (void)TagTextFromUtf8(bytes);

    (void)FindCultureCodePage(bytes);
    (void)IsCultureCompatible(codePage, bytes);
    (void)CodePageForLocaleName(bytes);
    SetLanguageCategory(bytes);
    return 0;
}
