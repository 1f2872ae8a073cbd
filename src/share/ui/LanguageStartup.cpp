#include "share/ui/LanguageStartup.h"

#include "core/TagCharRule.h"
#include "share/CodePage.h"
#include "share/LanguageText.h"
#include "share/ProfileStore.h"
#include "share/ui/LanguageFile.h"

#include <QFont>
#include <QFontDatabase>
#include <QWidget>

#include <memory>


namespace {

std::unique_ptr<QFont> g_screenFont;
std::unique_ptr<QFont> g_printFont;

constexpr int kFaceNameLimit = 31;
// In points, so that the desktop's scaling applies (8 points is 11 pixels at 96 dots per inch).
constexpr int kFontPointSize = 8;

QString FaceName(const std::string& name)
{
    return QString::fromStdString(name).left(kFaceNameLimit);
}

std::unique_ptr<QFont> CreateFixedFont(const std::string& faceName)
{
    auto font = std::make_unique<QFont>(FaceName(faceName));
    // A face this system lacks gives way to the system's own fixed-pitch font, not to an arbitrary one.
    font->setFamilies({FaceName(faceName), QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    font->setPointSize(kFontPointSize);
    font->setWeight(QFont::Normal);
    font->setItalic(false);
    font->setUnderline(false);
    font->setStrikeOut(false);
    font->setFixedPitch(true);
    font->setStyleHint(QFont::TypeWriter);
    return font;
}

bool FaceDiffers(const std::unique_ptr<QFont>& font, const std::string& name)
{
    return font == nullptr || font->family() != FaceName(name);
}

void SelectTagCharRule()
{
    if (g_languageCategory == kLanguageRussian)
        g_activeTagCharRule = &GetCyrillicTagCharRule();
    else
        g_activeTagCharRule = &GetDefaultTagCharRule();
}

} // namespace

void InitLanguage()
{
    // Language texts stay Unicode from the file to the screen, so unlike a code-page system nothing has to
    // be bound to the system locale first.
    const std::string path = ReadProfileString(kLanguageSection, kLanguageEntry, "");
    if (!LoadLanguageFile(path))
        LoadLanguageFile("");
}

bool LoadLanguageFile(const std::string& path)
{
    g_printCachesInvalid = true;
    ClearLanguageTables();
    InitCommonWordTable();
    if (g_screenFont == nullptr) {
        CreateScreenFont(kDefaultLanguageFont);
        CreatePrintFont(kDefaultLanguageFont);
    }
    if (!ParseLanguageFile(path))
        return false;
    UpdateLanguageFonts();
    SetLanguageCategory(GetLanguageFileCulture(path));
    SelectTagCharRule();
    WriteProfileString(kLanguageSection, kLanguageEntry, path);
    return true;
}

void ApplyLanguageFont(QWidget* dialog)
{
    if (dialog == nullptr || g_screenFontName.empty() || g_screenFont == nullptr)
        return;
    dialog->setFont(*g_screenFont);
    for (QWidget* child : dialog->findChildren<QWidget*>())
        child->setFont(*g_screenFont);
}

void UpdateLanguageFonts()
{
    if (FaceDiffers(g_screenFont, g_screenFontName))
        CreateScreenFont(g_screenFontName);
    if (FaceDiffers(g_printFont, g_printFontName))
        CreatePrintFont(g_printFontName);
}

void CreateScreenFont(const std::string& faceName)
{
    g_screenFont = CreateFixedFont(faceName);
}

void CreatePrintFont(const std::string& faceName)
{
    g_printFont = CreateFixedFont(faceName);
}

const QFont* ScreenFont()
{
    return g_screenFont.get();
}

const QFont* PrintFont()
{
    return g_printFont.get();
}
