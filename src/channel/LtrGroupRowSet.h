#pragma once
// The model between the LTR group grid and the image: 250 LTR group records, one grid row each, 28
// columns. For every column the text a cell shows, how a typed, picked or pasted text becomes the stored
// value (through the record's edit rules), the next choice of a stepped cell, and which pasted texts a cell
// takes. The signalling number, decode LED and announce number cells offer lists of the record's own,
// which follow its signalling type, decode LED mode and announce type.

#include "channel/ChannelCellModel.h"
#include "channel/LtrGroupDATA.h"
#include "image/RadioImage.h"
#include "image/RuleGate.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

constexpr int kLtrGroupColumnCount = 28;

enum LtrGroupColumn : int {
    kLtrColListNo = 0,
    kLtrColTag = 1,
    kLtrColRxId = 2,
    kLtrColTxId = 3,
    kLtrColTxInhibit = 4,
    kLtrColSaveRx = 5,
    kLtrColSaveTx = 6,
    kLtrColPower2nd = 7,
    kLtrColPowerHigh = 8,
    kLtrColPowerLow = 9,
    kLtrColTot = 10,
    kLtrColAni = 11,
    kLtrColEncryption = 12,
    kLtrColComp = 13,
    kLtrColEmphasis = 14,
    kLtrColMic = 15,
    kLtrColFlatRx = 16,
    kLtrColFlatTx = 17,
    kLtrColDsubAfOut = 18,
    kLtrColSignalingType = 19,
    kLtrColSignalingNo = 20,
    kLtrColHornAlert = 21,
    kLtrColDecodeLedMode = 22,
    kLtrColDecodeLedColor = 23,
    kLtrColAnnounceType = 24,
    kLtrColAnnounceNo = 25,
    kLtrColTalkAroundUser = 26,
    kLtrColTalkAroundFixed = 27,
};

// The grid's own tables: signalling type {0 "-", 1 "2T", 2 "5T", 4 "MDC", 7 "OP", 6 "MSK"} and decode LED
// colour {0 "------", 3 "Yellow", 2 "Green", 1 "Red"}.
extern ST_DISPDATA LtrSignalingTypeOptions[];
extern ST_DISPDATA LtrGroupLedColorOptions[];

std::span<const GridColumn, kLtrGroupColumnCount> LtrGroupColumnTable();
// What the record's rules make of a column's choices by the row's other cells, for the help.
std::vector<ChoiceVariant> LtrGroupChoiceVariants();

// The option tables the grid translates, each under its text id (0, 172, n).
struct OptionTableTextId {
    ST_DISPDATA* table;
    int textId;
};
std::span<const OptionTableTextId> LtrGroupOptionTableIds();

// The record's own choice lists, each ended by a -1 row. fullTexts false gives the grid's short texts, in
// which the option-unit systems show only their numbers.
std::vector<ST_DISPDATA> LtrSignalingNoList(const Byte* image, int record, bool fullTexts);
std::vector<ST_DISPDATA> LtrDecodeLedModeList(const Byte* image, int record);
std::vector<ST_DISPDATA> LtrDecodeLedColorList(const Byte* image, int record);
std::vector<ST_DISPDATA> LtrAnnounceNoList(const Byte* image, int record);

// A typed ID: empty, or a whole decimal number from 1 to 250.
bool IsTypedLtrIdValid(const std::string& text);
// The in-cell editor's key filter: the character to insert, or 0 to drop it. Backspace, Enter and Esc
// pass; Tab is dropped; the TAG takes the characters of the active tag rule, the IDs only digits.
int FilterLtrGroupKey(int column, int key);

class LtrGroupRowSet : public ChannelCellModel {
public:
    LtrGroupRowSet(Byte* image, int fixedRows);

    LtrGroupDATA* Row(int record) const;
    Byte* Image() const { return image_; }

    std::string LtrGroupCellText(int record, int column);
    // A text equal to the shown one writes nothing, so showing and storing never rewrite a field.
    void SetLtrGroupCellText(int column, int record, const std::string& text);
    bool IsValidLtrGroupCellText(int column, int record, const std::string& text);
    void StepLtrGroupCell(int column, int record, const std::string& currentText);

    std::span<const GridColumn> Columns() const override { return LtrGroupColumnTable(); }
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    std::string CellText(int row, int column) override { return LtrGroupCellText(row, column); }
    void SetCellText(int row, int column, const std::string& text) override
    {
        SetLtrGroupCellText(column, row, text);
    }
    std::string PastedCellText(int row, int column, const std::string& text) override;
    bool IsValidCellText(int row, int column, const std::string& text) override
    {
        return IsValidLtrGroupCellText(column, row, text);
    }
    void StepCell(int row, int column, const std::string& currentText) override
    {
        StepLtrGroupCell(column, row, currentText);
    }
    std::vector<ST_DISPDATA> CellList(int row, int column) override;

private:
    std::string TextOrMark(int record, int column, const ST_DISPDATA* list, int value);
    std::string IdText(int value) const;
    void WriteValue(int column, LtrGroupDATA& data, int value);

    Byte* image_;
    int fixedRows_;
    std::vector<std::unique_ptr<LtrGroupDATA>> rows_;
};
