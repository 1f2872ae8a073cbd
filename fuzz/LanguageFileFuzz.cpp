// Language files from outside: parsing into the text map and the fonts, the culture and its category, and
// the look-ups every window then makes with the loaded texts.

#include "FuzzSupport.h"

#include "share/CodePage.h"
#include "share/LanguageText.h"
#include "share/ui/LanguageFile.h"

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

void LookUpEveryText()
{
    std::vector<int> textIds;
    for (const auto& [textId, node] : g_languageTexts)
        textIds.push_back(textId);
    for (int textId : textIds) {
        std::string out;
        (void)LookupLanguageText(textId, "", out);
        (void)LookupLanguageText(textId, "OK", out);
        (void)LoadLanguageString(textId);
        (void)HasLanguageText(textId);
        (void)LocalizeText("Cancel", textId);
    }
    InitCommonWordTable();
    (void)TranslateCommonWord("OK");
    (void)TranslateByCommonWord("100 msec");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static auto* application = new QApplication(*argc, *argv); // fonts need the GUI; lives for the run
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::ProgramFolder() + "language.xml";
    fuzz::WriteFile(path, data, size);
    if (ParseLanguageFile(path)) {
        SetLanguageCategory(GetLanguageFileCulture(path));
        LookUpEveryText();
    }
    ClearLanguageTables();
    return 0;
}
