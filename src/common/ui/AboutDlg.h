#pragma once
// The about box (dialog 100): program name and version, edition, product line, the maker and two further
// lines. It names no web address: the program has none to offer. RD482 shows it localised with the edition
// "USA"; the announcement phrase editor shows it in English with the edition "EXP". The version is the one
// the build gives the program.

#include "platform/ui/TableDialog.h"

#include <QFont>

#include <functional>
#include <string>

enum AboutControls : int {
    kIdcAboutVersion = 3202,
    kIdcAboutEdition = 2001,
    kIdcAboutProductLine = 2002,
    kIdcAboutMaker = 2004,
    kIdcAboutLine1 = 2005,
    kIdcAboutLine2 = 2006,
};

enum class AboutEdition {
    Rd482,    // "USA", localised
    Vocamint, // "EXP", English
};

class CAbout : public TableDialog {
public:
    static constexpr int kDialogId = 100;

    explicit CAbout(AboutEdition edition = AboutEdition::Rd482, QWidget* parent = nullptr);

    // The control table, for the page registry.
    static std::span<const ControlRow> ControlTable();

protected:
    void OnInitDialog() override;

private:
    void LocalizeControls();
    void SetUpFonts();

    AboutEdition edition_;
    QFont versionFont_;
};

// Runs the about box modally; returns how it ended.
int RunAboutDlg(QWidget* parent = nullptr, AboutEdition edition = AboutEdition::Rd482);

// The program's version as the build gives it (major.minor[.third]): 1 with the three numbers, 0 when the
// build gives none or it does not read as numbers (the outputs are then left alone).
int GetProgramVersion(int& third, int& major, int& minor);
// "1.06" for 1.6.0, "1.06.02" for 1.6.2, "0.00" when there is no version.
std::string GetProgramVersionText();
// The same from a version text such as "1.6.2" or "1.6.0.0".
int ParseProgramVersion(const std::string& version, int& third, int& major, int& minor);
std::string FormatProgramVersion(const std::string& version);
