/*
 * Shows the about box and turns the build's version text into the form displayed there. The
 * control table holds the English texts; when the dialog opens, the edition is filled in, the
 * texts are localised for RD482 only, and then the version replaces the placeholder in its line.
 * The version functions do not depend on the dialog: parsing checks the whole text first, and
 * formatting falls back to "0.00" when parsing refuses it.
 */
#include "common/ui/AboutDlg.h"

#include "share/ui/PageSupport.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

namespace {

constexpr int kVersionFontPixels = 18;

const ControlRow kAboutControls[] = {
    {kIdcAboutVersion, ControlKind::Label, "RD482 Ver. %s", 0, 0, kNoGroup},
    {kIdcAboutEdition, ControlKind::Label, "", 1, 0, kNoGroup},
    {kIdcAboutProductLine, ControlKind::Label, "KR-6100/6200/610 Series Programming Software", 2, 0,
     kNoGroup},
    {kIdcAboutMaker, ControlKind::Label, "The RD482 developers", 4, 0, kNoGroup},
    {kIdcAboutLine1, ControlKind::Label, "Reads, edits and writes the data of the radios.", 5, 0, kNoGroup},
    {kIdcAboutLine2, ControlKind::Label, "Keep a copy of the radio's data before writing to it.", 6, 0,
     kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 7, 0, kNoGroup},
};

// The version line keeps its own format whatever the language file says.
std::vector<ControlRow> LocalizedControls()
{
    std::vector<ControlRow> rows;
    // Leaving the row out keeps LocalizeDialog from being given the version line, whose "%s"
    // OnInitDialog still has to find afterwards.
    std::copy_if(std::begin(kAboutControls), std::end(kAboutControls), std::back_inserter(rows),
                 [](const ControlRow& row) { return row.id != kIdcAboutVersion; });
    return rows;
}

} // namespace

std::span<const ControlRow> CAbout::ControlTable()
{
    return kAboutControls;
}

CAbout::CAbout(AboutEdition edition, QWidget* parent)
    : TableDialog(kDialogId, kAboutControls, EnterKey::IsOk, parent), edition_(edition)
{
    setWindowTitle(QStringLiteral("About RD482"));
}

void CAbout::OnInitDialog()
{
    Controls().SetDlgItemText(kIdcAboutEdition, edition_ == AboutEdition::Rd482 ? "USA" : "EXP");
    if (edition_ == AboutEdition::Rd482)
        LocalizeControls();
    // Only the version is put into the line's text; the text itself is never used as a format.
    QString line = QString::fromStdString(Controls().GetDlgItemText(kIdcAboutVersion));
    const qsizetype at = line.indexOf(QStringLiteral("%s"));
    // A line without the placeholder is left as it is; the 2 is the length of "%s".
    if (at >= 0)
        line.replace(at, 2, QString::fromStdString(GetProgramVersionText()));
    Controls().SetDlgItemText(kIdcAboutVersion, line.toStdString());
    SetUpFonts();
}

void CAbout::LocalizeControls()
{
    const std::vector<ControlRow> rows = LocalizedControls();
    LocalizeDialog(*this, rows, kDialogId, 0);
}

void CAbout::SetUpFonts()
{
    // Starts from the dialog's own font, so only size and weight differ from the other lines.
    versionFont_ = font();
    versionFont_.setPixelSize(kVersionFontPixels);
    versionFont_.setWeight(QFont::Normal);
    if (QWidget* version = Controls().GetWidget(kIdcAboutVersion))
        version->setFont(versionFont_);
}

int RunAboutDlg(QWidget* parent, AboutEdition edition)
{
    CAbout dialog(edition, parent);
    return dialog.DoModal();
}

int ParseProgramVersion(const std::string& version, int& third, int& major, int& minor)
{
    // Up to four dotted numbers (major.minor.third.build); the build number is not shown.
    constexpr std::size_t kMaxParts = 4;
    // Five digits give at most 99999, so std::stoi cannot run out of range.
    constexpr std::size_t kMaxDigits = 5;
    std::vector<int> parts;
    std::size_t start = 0;
    for (;;) {
        // After the last dot find returns npos; the minimum turns that into the text's length,
        // which marks the final part.
        const std::size_t dot = std::min(version.find('.', start), version.size());
        const std::string token = version.substr(start, dot - start);
        // An empty part refuses the whole text, which covers "1..2" and a trailing dot as in
        // "1.6."; signs and spaces fail the digit test.
        if (token.empty() || token.size() > kMaxDigits ||
            !std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return 0;
        parts.push_back(std::stoi(token));
        if (dot == version.size())
            break;
        // Reached only when another dot follows, so four parts pass and a fifth is refused.
        if (parts.size() == kMaxParts)
            return 0;
        start = dot + 1;
    }
    // The outputs are written only here, after every part has passed, so a refused text leaves
    // them untouched. Missing parts become 0: "2" gives 2, 0, 0.
    major = parts[0];
    minor = parts.size() > 1 ? parts[1] : 0;
    third = parts.size() > 2 ? parts[2] : 0;
    return 1;
}

std::string FormatProgramVersion(const std::string& version)
{
    int third = 0;
    int major = 0;
    int minor = 0;
    char text[48];
    if (ParseProgramVersion(version, third, major, minor) == 0)
        return "0.00";
    // A third number of 0 is left out. The two-digit width is a minimum, so 1.123 prints as
    // "1.123" and is not cut.
    if (third != 0)
        std::snprintf(text, sizeof text, "%d.%02d.%02d", major, minor, third);
    else
        std::snprintf(text, sizeof text, "%d.%02d", major, minor);
    return text;
}

#ifdef RD482_VERSION
// RD482_VERSION has to expand to a string literal for this to compile.
constexpr const char* kBuildVersion = RD482_VERSION;
#else
constexpr const char* kBuildVersion = "";
#endif

int GetProgramVersion(int& third, int& major, int& minor)
{
    return ParseProgramVersion(kBuildVersion, third, major, minor);
}

std::string GetProgramVersionText()
{
    return FormatProgramVersion(kBuildVersion);
}
