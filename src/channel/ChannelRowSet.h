#pragma once
// The model between the conventional channel grid and the image: for every column the text a cell shows for
// a channel, how a typed, picked or pasted text becomes the value stored (through the channel edit rules),
// how a value steps to the next one, which characters may be typed, and which texts a paste may bring.
// Window-free, so the LTR grids can reuse its column handling.
//
// A cell text becomes its value through the list that the cell shows for that row (the row's own system or
// announce list), never through the column's full table, where one short text may stand for another value.
// A text that no row of that list holds writes nothing, and an edit whose text is unchanged writes nothing.

#include "channel/ChannelCellModel.h"
#include "channel/ChannelDATA.h"
#include "channel/ChannelTones.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/SharedOptionTables.h"
#include "share/EditFieldRules.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

constexpr int kConvGridColumnCount = 36;

// What the channel grids' TAG and frequency cells take; their key filters read it.
inline constexpr GridCellEntry kChannelTagEntry{.mode = kEditModeTag, .typedKey = &FilterTagKey};
inline constexpr GridCellEntry kChannelFrequencyEntry{
    .mode = kEditModeFrequency, .decimals = kMhzDecimals, .inRadioBand = true};
// A receive frequency also puts the transmit frequency at the default split.
std::string ChannelReceiveTypedWords();
inline constexpr GridCellEntry kChannelRxFrequencyEntry{.mode = kEditModeFrequency,
                                                        .decimals = kMhzDecimals,
                                                        .inRadioBand = true,
                                                        .typedWords = &ChannelReceiveTypedWords};
// A transmit frequency the blank frequency turns off.
inline constexpr GridCellEntry kChannelTxFrequencyEntry{
    .mode = kEditModeFrequency, .decimals = kMhzDecimals, .inRadioBand = true, .noneText = kBlankFrequency};

// The grid's columns, in grid order; the column table and the cell code both address columns by these ids.
enum ConvGridColumn : int {
    kColListNo = 0,
    kColBandwidth = 1,
    kColTag = 2,
    kColChannelInfo = 3,
    kColRxFrequency = 4,
    kColTxFrequency = 5,
    kColDecodeTone = 6,
    kColEncodeTone = 7,
    kColPowerSaveRx = 8,
    kColPowerSaveTx = 9,
    kColPowerHigh = 10,
    kColPowerLow = 11,
    kColScanGroup = 12,
    kColAutoScan = 13,
    kColTot = 14,
    kColSquelch = 15,
    kColRxClockShift = 16,
    kColTxClockShift = 17,
    kColClockShiftOption = 18,
    kColAni = 19,
    kColVox = 20,
    kColEncryption = 21,
    kColLockOut = 22,
    kColTrax = 23,
    kColComp = 24,
    kColSelectableTone = 25,
    kColSignalingType = 26,
    kColSignalingSystem = 27,
    kColSurveillanceLight = 28,
    kColSurveillanceBeep = 29,
    kColAnnounceType = 30,
    kColAnnounceNumber = 31,
    kColRxHpf = 32,
    kColTxHpf = 33,
    kColRxSpl = 34,
    kColTxSpl = 35,
};
static_assert(kColTxSpl + 1 == kConvGridColumnCount);

// The grid's columns in id order; equal upper and lower header texts make one merged cell.
std::span<const GridColumn, kConvGridColumnCount> ConvGridColumns();

// The announce columns' own tables: type {0 "CH", 1 "User"}; number {255 "-", 0 "0" ... 16 "16"}.
extern ST_DISPDATA AnnounceTypeOptions[];
extern ST_DISPDATA AnnounceNumberOptions[];

class ChannelRowSet {
public:
    ChannelRowSet() = default;
    ChannelRowSet(const ChannelRowSet&) = delete;
    ChannelRowSet& operator=(const ChannelRowSet&) = delete;

    // One row per channel slot (at most 640); fixedRows is added to the rows of the invalid-cell list.
    void Build(Byte* image, int rowCount, int fixedRows = 2);
    int RowCount() const { return static_cast<int>(rows_.size()); }
    ChannelDATA* Row(int row) const;

    std::string GetCellText(int column, int row);
    void SetCellText(int column, int row, const std::string& text);
    void CycleCell(int row, int column, const std::string& currentText);
    // The polarity key of the tone columns: a decode DCS tone steps N, I, B (both polarities), N; an encode
    // DCS tone alternates N and I. Other tones and columns are left alone. True when the tone changed.
    bool ToggleDcsPolarity(int row, int column);
    // What a pasted text stands for in the column's cell: a TAG holds what typing the text gives, so a paste
    // stores what typing it would; other cells take the text as it is.
    static std::string PastedCellText(int column, const std::string& text);
    // Whether a pasted text (as PastedCellText gives it) is a value that the row's cell offers.
    bool IsValidCellText(const std::string& text, int column, int row);
    // The option text of the value, or empty text with the cell put on the invalid-cell list.
    std::string OptionTextOrMark(int column, int row, const ST_DISPDATA* options, int value);

    // The list a cell of the column shows for the row (its rows ended by -1); empty for text columns.
    std::vector<ST_DISPDATA> CellList(int column, int row);

    std::vector<InvalidCell>& InvalidCells() { return invalidCells_; }
    Byte* Image() const { return image_; }

private:
    std::string ToneText(int column, int row) const;
    void WriteTone(int column, int row, const std::string& text);
    void WriteOption(int column, ChannelDATA& data, int value);

    Byte* image_ = nullptr;
    std::vector<std::unique_ptr<ChannelDATA>> rows_;
    const ST_DISPDATA* options_[kConvGridColumnCount] = {};
    std::vector<InvalidCell> invalidCells_;
    int fixedRows_ = 2;
};

// The signalling systems a record of the type may use, ended by a -1 row: none "-", 2-Tone 16, Page 10,
// MDC1200 16 in the Expert setup and 1 otherwise, the option unit's systems as the unit code allows, 32 for
// the rest. With fullTexts false the option-unit systems show only their numbers ("0" ... "3").
std::vector<ST_DISPDATA> SignalingSystemChoices(const Byte* image, int signalingType, bool fullTexts);
// The Channel Detail's list: every option unit system whatever the unit, in the texts it shows ("0:OFF").
std::vector<ST_DISPDATA> DetailSignalingSystemChoices(const Byte* image, int signalingType);
// The same for a radio whose MDC1200 setup type is Expert or not and whose option unit offers the systems.
std::vector<ST_DISPDATA> SignalingSystemChoicesFor(int signalingType, bool mdcExpert,
                                                   SystemRange optionSystems, bool fullTexts);

// Per-row lists of the signalling system and announce number columns, ended by a -1 row. With keepTexts
// false the option-unit systems show only their numbers ("0" ... "3").
void BuildSignalingSystemList(std::vector<ST_DISPDATA>& out, int row, const ChannelRowSet& rowSet,
                              bool keepTexts);
void BuildAnnounceNumberList(std::vector<ST_DISPDATA>& out, const ChannelRowSet& rowSet, int row);

// The in-cell editor's key filter: the character to insert, or 0 to reject it. For the tone columns the
// caret position and the edit text matter; typing a tone prefix letter at the start replaces the whole
// text with that prefix (editText then holds it, and the answer is 0).
int FilterCellKey(int column, int ch, int caret, std::string& editText);
