#pragma once
// The MDC1200 system (expert) grid as cell texts: sixteen system rows of 33 columns over the system
// records 1-16 of the MDC1200 page (record 0 is the common record, which this grid never touches). The
// grid and the four time arrays are the only store of the edited values between the load and OK; the
// write-back stores each field from its cell, or leaves it alone when the cell holds no text its own list
// offers. Typed values are normalised into range as they are loaded or edited, so OK needs no check.
//
// The model reaches the grid through GridCellSurface, so that every rule runs and is tested without a
// window; the dialog hands it its grid control behind that interface. Rows and columns are grid rows and
// columns (system i is row i + 3); a "system" argument is the index 0-15.

#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "share/GridColumn.h"
#include "share/GridColumnRestriction.h"
#include "signal/mdc1200/Mdc1200GridCells.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

constexpr int kMdc1200SysFixedRows = 3;
constexpr int kMdc1200SysSystems = 16;
constexpr int kMdc1200SysRows = kMdc1200SysFixedRows + kMdc1200SysSystems;
constexpr int kMdc1200SysCols = 33;
constexpr int kMdc1200SysFirstRow = kMdc1200SysFixedRows;
constexpr int kMdc1200SysLastRow = kMdc1200SysRows - 1;

constexpr int Mdc1200SystemRow(int system)
{
    return system + kMdc1200SysFirstRow;
}

enum Mdc1200SystemColumn : int {
    kSysColNumber = 0,
    kSysColPrimaryId = 1,
    kSysColGroupId = 2,
    kSysColAniTransType = 3,
    kSysColPttSideTone = 4,
    kSysColMenuCallAlert = 5,
    kSysColMenuSelCall = 6,
    kSysColMenuRadioCheck = 7,
    kSysColMenuStunRevive = 8,
    kSysColBasicSelCall = 9,
    kSysColSubAudioTrans = 10,
    kSysColDecodeIdDisplay = 11,
    kSysColDecodeRadioCheck = 12,
    kSysColDecodeEmergency = 13,
    kSysColDecodeSelCall = 14,
    kSysColDecodeCallAlert = 15,
    kSysColReleaseAniDisp = 16,
    kSysColTransLed = 17,
    kSysColLedMode = 18,
    kSysColLedColor = 19,
    kSysColAlertMode = 20,
    kSysColAlertRepeat = 21,
    kSysColCdComp = 22,
    kSysColDuty = 23,
    kSysColBeepToneType = 24,
    kSysColAutoResetBeep = 25,
    kSysColAutoResetTime = 26,
    kSysColAlertBeepLevel = 27,
    kSysColPreamble = 28,
    kSysColClearToTrans = 29,
    kSysColTranspondDelay = 30,
    kSysColLeadInDelay = 31,
    kSysColAckDecodeTime = 32,
};

// The grid's columns; the option tables are the ones below.
extern const GridColumn kSystemGridColumns[kMdc1200SysCols];

// The option tables the dialog reaches by name (all the tables are localised in place by the dialog). The
// preamble and clear-to-trans tables are generated: BuildGeneratedSystemTables makes them afresh.
ST_DISPDATA* Mdc1200AniTransTypeOptions();
ST_DISPDATA* Mdc1200RepeatTimeOptions();
ST_DISPDATA* Mdc1200BeepToneTypeOptions();
void BuildGeneratedSystemTables();
// The text id control (form 614) under which the column's table is localised; 0 for none.
int SystemColumnTextControl(int column);

// Beep tone types 8-10 ("H" to "J") exist from portable firmware 1.16.2.5 and mobile firmware 1.16.2.0.
constexpr int kFirstExtendedBeepToneType = 8;
bool HasExtendedBeepTypes(const Byte* image);

// The column's visibility for the image and the access level: ID Disp needs a display; Release ANI Disp a
// display and mobile firmware 1.12.1.0 or portable 1.11.1.0; C/D Comp mobile 1.12.2.0 or portable 1.11.2.0.
bool IsSystemColumnShown(int column, const Byte* image);
// The column codes and rule gates IsSystemColumnShown goes by.
const GridColumnRules& Mdc1200SystemColumnRules();

// The words the rules compare and write, set from the localised tables and fixed words.
struct Mdc1200SystemTexts {
    std::string off = "OFF";       // LED modes row 1
    std::string noMode = "------"; // LED modes row 0
    std::string repeat = "Repeat"; // alert modes row 3
    std::string disable = "Disable";
    std::string sec = "sec";
    std::string msec = "msec";
};
// The texts taken from the option tables as they stand now, with the fixed words given.
Mdc1200SystemTexts CurrentSystemTexts(std::string disable, std::string sec, std::string msec);

constexpr char kSystemCellNotApplicable[] = "-----"; // a colour or repeat cell that does not apply

// A time pasted into a cell: 0 for the "Disable" word (any case), else the number that the text (bare or
// with its unit) starts with, 0 for none: milliseconds (at most 1,000,000) or tenths of seconds. Nothing
// for a text that no typed time holds ("1e400", "-5", "x"): the paste is refused.
std::optional<int> ParsePastedMilliseconds(const std::string& text, const Mdc1200SystemTexts& texts);
std::optional<int> ParsePastedTenths(const std::string& text, const Mdc1200SystemTexts& texts);

class MDC1200SystemGrid : public Mdc1200GridCells {
public:
    // Paints rows 3-18, columns 1 to the last, editable.
    MDC1200SystemGrid(GridCellSurface& grid, Mdc1200SystemTexts texts, bool extendedBeepTypes);

    // Fills rows 3-18; a cell whose stored value has no row in its table ends blank.
    void LoadFromImage(const Byte* image);
    void WriteToImage(Byte* image) const override;

    bool IsSystemCellEditable(int row, int column) const;
    // The cell's drop-down list; the beep tone types stop at "G" without the extended flag.
    std::string MakeSystemComboListText(const ST_DISPDATA* table) const;
    // The rows a cell of the column offers (ended by the end row): what a typed, picked or pasted text
    // must be one of, and what OK looks the text up in.
    std::vector<ST_DISPDATA> OfferedRows(int column) const;

    void NormalizePrimaryIdCell(int system);
    void NormalizeGroupIdCell(int system);
    void NormalizeAutoResetTimeCell(int system);
    void NormalizeTranspondDelayCell(int system);
    void NormalizeLeadInDelayCell(int system);
    void NormalizeAckDecodeTimeCell(int system);
    // The bare number of a time cell, for its editor.
    void ShowTimeForEditing(int column, int system);

    void ApplyLedModeRule(int system);
    void ApplyAlertModeRule(int system);
    // Enter, Space or double-click on a stepped or toggled column; false for columns they do not act on.
    bool StepOptionCell(int system, int column);
    bool ToggleTickCell(int system, int column);

    int FilterEditKey(int row, int column, int key) const override;
    void AfterEdit(int row, int column) override;
    bool PasteCellText(int row, int column, const std::string& text) override;
    bool IsTickColumn(int column) const override;

    const std::vector<std::pair<int, int>>& InvalidCells() const { return invalidCells_; }
    const Mdc1200SystemTexts& Texts() const { return texts_; }

    // Values of the typed time columns per system (units of 0.5 s, 10 ms, 10 ms and 0.1 s).
    std::array<int, kMdc1200SysSystems> autoResetTime{};
    std::array<int, kMdc1200SysSystems> transpondDelay{};
    std::array<int, kMdc1200SysSystems> leadInDelay{};
    std::array<int, kMdc1200SysSystems> ackDecodeTime{};

private:
    std::string Text(int system, int column) const;
    void SetText(int system, int column, const std::string& text);
    void SetOptionCell(int system, int column, int value);
    void LoadSystem(const Byte* image, int system);
    void WriteSystem(Byte* image, int system) const;
    int OfferedValue(int system, int column) const; // -1 when the cell holds no offered text
    void MarkEditable(int system, int column);
    void NormalizeHexId(int system, int column, int digits, const char* withoutF);
    std::string FormatSeconds(int tenths) const;
    std::string FormatMilliseconds(int milliseconds) const;

    Mdc1200SystemTexts texts_;
    bool extendedBeepTypes_;
    std::vector<std::pair<int, int>> invalidCells_;
};
