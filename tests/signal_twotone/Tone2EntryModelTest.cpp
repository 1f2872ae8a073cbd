// The 2-Tone Encode and Decode grids' cell models on a small fake grid: texts, commits, steps, toggles, the
// LED and alert couplings, the beep list by product and firmware, hidden columns, row paste and OK.

#include "FakeSystemGrid.h"

#include "image/FlashPage0Items.h"
#include "image/FlashTagItems.h"
#include "image/TwoToneItems.h"
#include "signal/twotone_dtmf/Tone2DecodeCellModel.h"
#include "signal/twotone_dtmf/Tone2EncodeCellModel.h"
#include "signal/twotone_dtmf/Tone2EntryCells.h"
#include "signal/twotone_dtmf/Tone2SystemOptions.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// Checks the 2-Tone Encode and Decode cell models from both ends: the bytes they leave in a radio
// image and the texts they put on a grid without a window. A test prepares an image, builds an
// EntryGrid on it, acts through the model by paste, step, commit or save, then compares bytes and
// cell texts. The grid holds its own copy of the texts, so bytes poked into the image after
// construction show only after another FillGrid. The model works on the test's image in place, so
// that image has to outlive the grid built on it.
constexpr int kFixedRows = 3;

// A grid of text cells with the three heading rows of the entry grids.
class FakeEntryGrid : public SystemGridSurface {
public:
    // Rows() is called while cells_ is still being built; that works because it reads only
    // constants, and a virtual call made during construction resolves to this class.
    explicit FakeEntryGrid(int cols) : cols_(cols), cells_(static_cast<std::size_t>(Rows() * cols)) {}

    int Rows() const override { return kFixedRows + kTwoToneEntryCount; }
    int Cols() const override { return cols_; }
    int FixedRows() const override { return kFixedRows; }
    std::string CellText(int row, int column) const override { return cells_[Index(row, column)]; }
    bool ColHidden(int column) const override { return std::count(hidden.begin(), hidden.end(), column) > 0; }
    void SetCellText(int row, int column, const std::string& text) override
    {
        cells_[Index(row, column)] = text;
    }
    // Pictures are keyed by the same flat index as the texts, and a cell gets an entry only once a
    // picture state has been set for it.
    void SetFlagPicture(int row, int column, bool on) override { pictures[Index(row, column)] = on; }
    int FixedCols() const override { return 0; }
    void SetRedraw(bool) override {}

    std::vector<int> selected;
    std::vector<int> hidden;
    std::map<std::size_t, bool> pictures;
    // Starts on the first data row, below the headings; a paste of several lines fills rows
    // downwards from here.
    int currentRow = kFixedRows;

    // Uses find because operator[] would insert an entry and cannot be called in a const method; a
    // cell that was never given a picture state reads as off.
    bool Picture(int row, int column) const
    {
        const auto found = pictures.find(Index(row, column));
        return found != pictures.end() && found->second;
    }

private:
    // Row-major position: with five columns, row 4 column 2 is 4 * 5 + 2 = 22. Nothing checks the
    // range, so callers must pass a row and column inside the grid.
    std::size_t Index(int row, int column) const { return static_cast<std::size_t>(row * cols_ + column); }

    int cols_;
    std::vector<std::string> cells_;
};

// Turns a zero-based entry into its grid row, below the three headings: entry 0 is row 3, entry 5
// is row 8.
int GridRow(int entry)
{
    return kFixedRows + entry;
}

// Writes the frequency in tenths of a hertz, low byte first. Tone 2 at 375.6 Hz is 3756 = 0x0EAC,
// so 0xAC goes to 0x224 and 0x0E to 0x225 of the flash page.
void SetUserToneWord(RadioImage& image, int tone, int word)
{
    image[FlashOffset(3, 0x220 + 2 * tone)] = static_cast<Byte>(word & 0xFF);
    image[FlashOffset(3, 0x221 + 2 * tone)] = static_cast<Byte>(word >> 8);
}

// Returns a reference, so tests use it both to set and to read a byte. Entries are 32 bytes apart:
// byte 3 of entry 2 is at 0x200 + 64 + 3 = 0x243. The tests use byte 0 and 1 for the tones, 2 for
// AF mute, 3 for the LED and 4 to 6 for the alert.
Byte& DecodeByte(RadioImage& image, int entry, int byte)
{
    return image[FlashOffset(7, 0x200 + 32 * entry + byte)];
}
// Same 32-byte spacing as the decode entries but another layout: the second tone is byte 2, not
// byte 1, and byte 5 carries SEL, where 0x80 means off.
Byte& EncodeByte(RadioImage& image, int entry, int byte)
{
    return image[FlashOffset(7, 0x400 + 32 * entry + byte)];
}

// A display model whose user tones 0-13 are 300.0 Hz + 10 Hz each; 14 and 15 are unset. Every entry has
// its first tone 0, its second tone 255, SEL off and the decode fields 0.
std::unique_ptr<RadioImage> MakeEntryImage()
{
    auto image = MakeBlankImage(0x00);
    // Type 2 is one that shows the TAG column; the tests for hidden columns switch to 1 or 3.
    SetDisplayType(image->data(), 2);
    for (int tone = 0; tone < 16; ++tone)
        SetUserToneWord(*image, tone, tone < 14 ? 3000 + 100 * tone : 0xFFFF);
    // A zeroed entry would not be neutral: second tone 0 names the 300.0 Hz tone and SEL 0 means
    // on. 255 is the code for no tone.
    for (int entry = 0; entry < kTwoToneEntryCount; ++entry) {
        EncodeByte(*image, entry, 2) = 255;
        EncodeByte(*image, entry, 5) = 0x80;
        DecodeByte(*image, entry, 1) = 255;
    }
    return image;
}

// Pairs a model with the grid it writes to, attached and filled in that order. The model keeps the
// addresses of this grid and of the image, so a copied EntryGrid would hold a model still working
// on the first one's grid. The grid is declared first and so is destroyed after the model.
template <typename Model, int Columns> struct EntryGrid {
    explicit EntryGrid(RadioImage& image) : grid(Columns)
    {
        model.Attach(&grid, image.data());
        model.FillGrid();
    }
    // A pasted cell text, as the Paste command gives it.
    bool Paste(int entry, int column, const std::string& text)
    {
        return model.PasteCellText(GridRow(entry), column, text);
    }
    std::string Text(int entry, int column) const { return grid.CellText(GridRow(entry), column); }

    FakeEntryGrid grid;
    Model model;
};

using EncodeGrid = EntryGrid<Tone2EncodeCellModel, kTone2EncColumnCount>;
using DecodeGrid = EntryGrid<Tone2DecodeCellModel, kTone2DecColumnCount>;

} // namespace

// ---- Tone cells
// --------------------------------------------------------------------------------------------

TEST(Tone2ToneCells, ShowTheFrequencyOfTheUserToneACodeNames)
{
    auto image = MakeEntryImage();
    SetUserToneWord(*image, 2, 3756);
    // Codes 0 to 15 name a user tone, and an unset one reads "0.0". Codes from 16 up name none and
    // read "-", just like 255.
    const struct {
        int code;
        const char* text;
    } cases[] = {{2, "375.6"}, {0, "300.0"}, {14, "0.0"}, {255, "-"}, {16, "-"}, {254, "-"}};
    for (const auto& c : cases)
        EXPECT_EQ(TwoToneCodeCellText(Tone2EncToneOptions, image->data(), c.code), c.text) << c.code;
}

TEST(Tone2ToneCells, ATextNamesTheFirstToneWithItsFrequency)
{
    auto image = MakeEntryImage();
    SetUserToneWord(*image, 2, 3756);
    // Matching is done on tenths of a hertz: 375.64 rounds to 3756 and finds tone 2, while 375.66
    // rounds to 3757, which no tone has. Empty, trailing, negative and overflowing input gives no
    // code, which differs from "-", whose code is 255.
    const struct {
        const char* text;
        std::optional<int> code;
    } cases[] = {
        {"-", 255},
        {"375.6", 2},
        {"375,6", 2},  // ',' is a decimal point too
        {"375.64", 2}, // rounded to 0.1 Hz
        {"375.66", std::nullopt},
        {"0.0", 14}, // two unset tones: the first
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"375.6Hz", std::nullopt},
        {"1e309", std::nullopt},
        {"-5", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindTwoToneCodeByText(Tone2EncToneOptions, image->data(), c.text), c.code) << c.text;
}

// ---- Encode grid
// -------------------------------------------------------------------------------------------

TEST(Tone2EncodeModel, FillShowsNumberTagTonesAndSel)
{
    auto image = MakeEntryImage();
    Set2ToneEncode3Tag(image->data(), "CALL 3");
    EncodeByte(*image, 2, 0) = 4;
    EncodeByte(*image, 2, 2) = 20; // names no tone
    EncodeByte(*image, 2, 5) = 0x00;
    // Built after the bytes are set, because the constructor fills the grid.
    EncodeGrid g(*image);
    EXPECT_EQ(g.Text(2, kTone2EncNumber), "3");
    // The tag is shown padded with spaces to its eight characters.
    EXPECT_EQ(g.Text(2, kTone2EncTag), "CALL 3  ");
    EXPECT_EQ(g.Text(2, kTone2EncFirstTone), "340.0");
    EXPECT_EQ(g.Text(2, kTone2EncSecondTone), "-");
    // A flag that is on has a single space as its text and is told apart by its picture; an off
    // flag is the text "-" without one.
    EXPECT_EQ(g.Text(2, kTone2EncSel), " ");
    EXPECT_TRUE(g.grid.Picture(GridRow(2), kTone2EncSel));
    EXPECT_EQ(g.Text(3, kTone2EncSel), "-");
    EXPECT_FALSE(g.grid.Picture(GridRow(3), kTone2EncSel));
}

TEST(Tone2EncodeModel, SelFlipsOnEverySelectedRowAndCopiesAsVOrDash)
{
    auto image = MakeEntryImage();
    EncodeGrid g(*image);
    g.grid.selected = {GridRow(0), GridRow(5)};
    EXPECT_TRUE(StepSelectedRows(g.model, g.grid, kTone2EncSel));
    EXPECT_EQ(EncodeByte(*image, 0, 5), 0x00);
    EXPECT_EQ(EncodeByte(*image, 5, 5), 0x00);
    EXPECT_EQ(EncodeByte(*image, 1, 5), 0x80);
    EXPECT_EQ(g.model.CopyCellText(GridRow(0), kTone2EncSel), "v");
    EXPECT_EQ(g.model.CopyCellText(GridRow(1), kTone2EncSel), "-");

    g.grid.selected.clear();
    // With no row selected the step still counts as taken, but the image must stay byte for byte
    // the same.
    const RadioImage before = *image;
    EXPECT_TRUE(StepSelectedRows(g.model, g.grid, kTone2EncSel));
    EXPECT_EQ(*image, before);
}

TEST(Tone2EncodeModel, PastedTonesNameAUserToneByFrequency)
{
    auto image = MakeEntryImage();
    EncodeGrid g(*image);
    // 320,0 reads as 3200 tenths, which is 3000 + 100 * 2, so tone 2 is stored; 390.0 below gives
    // tone 9 the same way.
    EXPECT_TRUE(g.Paste(1, kTone2EncFirstTone, "320,0"));
    EXPECT_EQ(EncodeByte(*image, 1, 0), 2);
    EXPECT_EQ(g.Text(1, kTone2EncFirstTone), "320.0");
    EXPECT_TRUE(g.Paste(1, kTone2EncSecondTone, "390.0"));
    EXPECT_EQ(EncodeByte(*image, 1, 2), 9);
    EXPECT_TRUE(g.Paste(1, kTone2EncSecondTone, "-"));
    EXPECT_EQ(EncodeByte(*image, 1, 2), 255);

    const RadioImage before = *image;
    // An empty text is refused and not read as "no tone"; only "-" clears a tone.
    for (const char* text : {"999.9", "F", "", "v"})
        EXPECT_FALSE(g.Paste(1, kTone2EncFirstTone, text)) << text;
    EXPECT_EQ(*image, before);
}

TEST(Tone2EncodeModel, OkKeepsUntouchedCodesAndUnchangedTags)
{
    auto image = MakeEntryImage();
    // Looking "0.0" up again would give 14, so saving must leave out cells whose text has not
    // changed or this 15 would be lost. The 200 below would turn into 255 in the same way.
    EncodeByte(*image, 0, 0) = 15;         // an unset tone: shows "0.0" like tone 14
    EncodeByte(*image, 1, 0) = 200;        // no tone: shows "-"
    (*image)[FlashOffset(7, 0x410)] = 'a'; // a tag byte the tag rule would write as "A"
    const RadioImage before = *image;
    EncodeGrid g(*image);
    g.model.SaveToImage();
    EXPECT_EQ(*image, before);

    // An edit that ends with the text the cell was written with keeps the code too.
    g.grid.SetCellText(GridRow(0), kTone2EncFirstTone, "0.0");
    // The commit compares with the text the cell was filled with, so retyping the same text does
    // not run the lookup that would store 14.
    g.model.CommitCell(GridRow(0), kTone2EncFirstTone);
    EXPECT_EQ(EncodeByte(*image, 0, 0), 15);
}

TEST(Tone2EncodeModel, TagEditsStoreTheTagRulesText)
{
    auto image = MakeEntryImage();
    EncodeGrid g(*image);
    // The tag rule raises the letters to upper case and cuts at eight characters; the commit then
    // writes the stored form back to the cell.
    g.grid.SetCellText(GridRow(4), kTone2EncTag, "base 12345");
    g.model.CommitCell(GridRow(4), kTone2EncTag);
    EXPECT_EQ(Get2ToneEncode5Tag(image->data()), "BASE 123");
    EXPECT_EQ(g.Text(4, kTone2EncTag), "BASE 123");

    // Typed letters are raised at once, a tab is swallowed (0), and backspace, Enter and Escape
    // (8, 13, 27) pass through so that editing keeps working.
    EXPECT_EQ(g.model.FilterEditKey(kTone2EncTag, 'x'), 'X');
    EXPECT_EQ(g.model.FilterEditKey(kTone2EncTag, '\t'), 0);
    for (int key : {8, 13, 27})
        EXPECT_EQ(g.model.FilterEditKey(kTone2EncTag, key), key);
}

TEST(Tone2EncodeModel, RowPasteTakesLinesOfFiveFields)
{
    auto image = MakeEntryImage();
    EncodeGrid g(*image);
    g.grid.selected = {GridRow(0)};
    EncodeByte(*image, 0, 0) = 3;
    EncodeByte(*image, 0, 5) = 0x00;
    // The entry's bytes changed after the grid was built, so it is filled again before the row is
    // copied.
    g.model.FillGrid();
    const std::string row = CopySelectedRows(g.model, g.grid);
    EXPECT_EQ(row, "1\t\t330.0\t-\tv");

    g.grid.currentRow = GridRow(7);
    // Two lines go to entries 7 and 8 from the current row, although entry 0 is still the selected
    // one; a single line would go to the selected rows instead.
    PasteRows(g.model, g.grid, row + "\n" + row);
    for (int entry : {7, 8}) {
        EXPECT_EQ(EncodeByte(*image, entry, 0), 3);
        EXPECT_EQ(EncodeByte(*image, entry, 5), 0x00);
    }

    const RadioImage before = *image;
    g.grid.selected = {GridRow(12)};
    // A line with the wrong number of fields is dropped whole: the fields that would fit are not
    // stored either.
    PasteRows(g.model, g.grid, "13\tX\t330.0\t-");       // four fields
    PasteRows(g.model, g.grid, "13\tX\t330.0\t-\tv\tv"); // six fields
    EXPECT_EQ(*image, before);
}

TEST(Tone2EncodeModel, TagHiddenWithoutADisplayAndThePrintedBannerNarrows)
{
    auto image = MakeEntryImage();
    EncodeGrid g(*image);
    EXPECT_TRUE(Tone2EncodeColumnShown(image->data(), kTone2EncTag));
    SetDisplayType(image->data(), 1);
    for (int column = 0; column < kTone2EncColumnCount; ++column)
        EXPECT_EQ(Tone2EncodeColumnShown(image->data(), column), column != kTone2EncTag) << column;

    // The spans are one flat array, heading row after heading row, so adding the column count to a
    // column reaches the second row. With TAG hidden, the top banner starts at the first tone and
    // covers three columns.
    const auto spans = PruneHeaderSpans(g.model.HeaderSpans(), kFixedRows, kTone2EncColumnCount,
                                        [](int column) { return column == kTone2EncTag; });
    EXPECT_EQ(spans[kTone2EncTag], (HeaderSpan{0, 0}));
    EXPECT_EQ(spans[kTone2EncFirstTone], (HeaderSpan{1, 3}));
    EXPECT_EQ(spans[kTone2EncColumnCount + kTone2EncTag], (HeaderSpan{0, 0}));
}

// ---- Decode grid
// -------------------------------------------------------------------------------------------

void SetLed(RadioImage& image, int entry, int pattern, int color)
{
    // Pattern goes in the high half and colour in the low half, replacing the whole byte: pattern
    // 2 with colour 1 gives 0x21.
    DecodeByte(image, entry, 3) = static_cast<Byte>(pattern << 4 | color);
}

int LedPattern(RadioImage& image, int entry)
{
    // The shift binds tighter than the mask, so this reads bits 4 to 6.
    return DecodeByte(image, entry, 3) >> 4 & 7;
}
int LedColor(RadioImage& image, int entry)
{
    return DecodeByte(image, entry, 3) & 3;
}

// Mode and beep sit in the high halves of their bytes, and the low halves are cleared; the repeat
// count takes a whole byte. Mode 3, repeat 1, beep 12 gives 0x30, 0x01, 0xC0.
void SetAlert(RadioImage& image, int entry, int mode, int repeat, int beep)
{
    DecodeByte(image, entry, 4) = static_cast<Byte>(mode << 4);
    DecodeByte(image, entry, 5) = static_cast<Byte>(repeat);
    DecodeByte(image, entry, 6) = static_cast<Byte>(beep << 4);
}

void SetFirmwareItems(RadioImage& image, int second, int third, int fourth)
{
    // Packs two decimal digits into one byte, so 16 becomes 0x16; it holds for 0 to 99.
    const auto bcd = [](int n) { return static_cast<Byte>(n / 10 << 4 | n % 10); };
    image[0] = 0x01;
    image[1] = bcd(second);
    image[4] = bcd(third);
    image[5] = bcd(fourth);
}

TEST(Tone2DecodeModel, LedAndColorTextsFollowPatternAndColor)
{
    // Pattern 0 hides the colour whatever its bits are. For other patterns colour 0 reads as OFF,
    // even for 7, which has no name of its own; pattern 6 has no name either but still shows its
    // colour.
    const struct {
        int pattern, color;
        const char* led;
        const char* ledColor;
    } cases[] = {
        {0, 0, "------", "------"},   {0, 3, "------", "------"},   {3, 0, "OFF", "------"},
        {1, 3, "Lighting", "Yellow"}, {2, 1, "Flash(Slow)", "Red"}, {5, 2, "User", "Green"},
        {6, 2, "------", "Green"},    {7, 0, "OFF", "------"},
    };
    auto image = MakeEntryImage();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        SetLed(*image, i, cases[i].pattern, cases[i].color);
    DecodeGrid g(*image);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        EXPECT_EQ(g.Text(i, kTone2DecLed), cases[i].led) << i;
        EXPECT_EQ(g.Text(i, kTone2DecLedColor), cases[i].ledColor) << i;
    }
}

TEST(Tone2DecodeModel, SteppingTheLedRunsThroughOffAndThePatterns)
{
    // The cycle is none, OFF, the named patterns, then none again. OFF is not a pattern of its own
    // but colour 0 beside a pattern, so stepping into it clears the colour, and stepping out must
    // set one (yellow) or the cell would still read OFF.
    auto image = MakeEntryImage();
    SetLed(*image, 0, 0, 2);
    DecodeGrid g(*image);
    g.grid.selected = {GridRow(0)};
    const auto step = [&] {
        StepSelectedRows(g.model, g.grid, kTone2DecLed);
        return g.Text(0, kTone2DecLed) + "/" + g.Text(0, kTone2DecLedColor);
    };
    EXPECT_EQ(step(), "OFF/------");
    EXPECT_EQ(LedColor(*image, 0), 0);
    EXPECT_EQ(step(), "Lighting/Yellow"); // leaving OFF lights the LED
    EXPECT_EQ(step(), "Flash(Slow)/Yellow");
    SetLed(*image, 0, 5, 1);
    // SetLed went straight to the image, so the grid must be filled again before the next step
    // starts from User.
    g.model.FillGrid();
    EXPECT_EQ(step(), "------/------");
    EXPECT_EQ(LedColor(*image, 0), 1); // the colour bits stay
}

TEST(Tone2DecodeModel, LedColorStepsOnlyBesideAShownPattern)
{
    auto image = MakeEntryImage();
    SetLed(*image, 0, 2, 1);
    SetLed(*image, 1, 2, 0); // OFF
    SetLed(*image, 2, 0, 1); // none
    DecodeGrid g(*image);
    g.grid.selected = {GridRow(0), GridRow(1), GridRow(2)};
    // The colour runs red, green, yellow and back to red, passing over 0 because that would turn
    // the LED off. The OFF and none rows keep their bytes.
    StepSelectedRows(g.model, g.grid, kTone2DecLedColor);
    EXPECT_EQ(g.Text(0, kTone2DecLedColor), "Green");
    StepSelectedRows(g.model, g.grid, kTone2DecLedColor);
    StepSelectedRows(g.model, g.grid, kTone2DecLedColor);
    EXPECT_EQ(g.Text(0, kTone2DecLedColor), "Red");
    EXPECT_EQ(DecodeByte(*image, 1, 3), 0x20);
    EXPECT_EQ(DecodeByte(*image, 2, 3), 0x01);
}

TEST(Tone2DecodeModel, PastingAPatternOnOffKeepsTheLedOff)
{
    auto image = MakeEntryImage();
    SetLed(*image, 0, 3, 0);
    DecodeGrid g(*image);
    // Unlike a step, a paste into an OFF cell stores the pattern but lights nothing: the byte
    // becomes 0x10, the cell still reads OFF, and the colour cell goes on refusing text.
    EXPECT_TRUE(g.Paste(0, kTone2DecLed, "Lighting"));
    EXPECT_EQ(LedPattern(*image, 0), 1);
    EXPECT_EQ(LedColor(*image, 0), 0);
    EXPECT_EQ(g.Text(0, kTone2DecLed), "OFF");
    EXPECT_FALSE(g.Paste(0, kTone2DecLedColor, "Red"));
    EXPECT_EQ(LedColor(*image, 0), 0);
}

TEST(Tone2DecodeModel, ChoosingRepeatStartsEndlessAndOtherModesHideTheCount)
{
    auto image = MakeEntryImage();
    SetAlert(*image, 0, 2, 7, 0);
    DecodeGrid g(*image);
    EXPECT_EQ(g.Text(0, kTone2DecAlertRepeat), "------");
    EXPECT_FALSE(g.model.IsCellEditable(GridRow(0), kTone2DecAlertRepeat));
    // The count is refused while the mode is not Repeat, and the 7 hidden behind the dashes stays
    // in the image.
    EXPECT_FALSE(g.Paste(0, kTone2DecAlertRepeat, "5 times"));
    EXPECT_EQ(DecodeByte(*image, 0, 5), 7);

    g.grid.selected = {GridRow(0)};
    // Steps mode 2 to 3, Repeat. Choosing it resets the count to 0, Endless, so the old 7 does not
    // come back.
    StepSelectedRows(g.model, g.grid, kTone2DecAlertMode);
    EXPECT_EQ(g.Text(0, kTone2DecAlertMode), "Repeat");
    EXPECT_EQ(g.Text(0, kTone2DecAlertRepeat), "Endless");
    EXPECT_EQ(DecodeByte(*image, 0, 5), 0);
    EXPECT_TRUE(g.model.IsCellEditable(GridRow(0), kTone2DecAlertRepeat));
    EXPECT_TRUE(g.Paste(0, kTone2DecAlertRepeat, "5 times"));
    EXPECT_EQ(DecodeByte(*image, 0, 5), 5);
}

TEST(Tone2DecodeModel, UnlistedValuesShowBlankAndOkKeepsThem)
{
    auto image = MakeEntryImage();
    DecodeByte(*image, 0, 2) = 0x02; // AF mute 2
    SetAlert(*image, 1, 3, 1, 12);   // repeat count 1, beep 12
    SetAlert(*image, 2, 3, 200, 0);
    const RadioImage before = *image;
    DecodeGrid g(*image);
    EXPECT_EQ(g.Text(0, kTone2DecAfMute), "");
    EXPECT_EQ(g.Text(1, kTone2DecAlertRepeat), "");
    EXPECT_EQ(g.Text(1, kTone2DecAlertBeep), "");
    EXPECT_EQ(g.Text(2, kTone2DecAlertRepeat), "");
    // A blank cell must not be stored as an empty or first option; the values 2, 1, 12 and 200 all
    // have to survive OK.
    g.model.SaveToImage();
    EXPECT_EQ(*image, before);

    // A step from a blank cell starts at the first option.
    g.grid.selected = {GridRow(0)};
    StepSelectedRows(g.model, g.grid, kTone2DecAfMute);
    EXPECT_EQ(g.Text(0, kTone2DecAfMute), "-----");
}

TEST(Tone2DecodeModel, BeepListFollowsProductAndFirmware)
{
    const struct {
        int product;
        int second, third, fourth;
        const char* last;
    } cases[] = {
        {2, 16, 2, 4, "G"},  {2, 16, 2, 5, "J"}, {2, 17, 0, 0, "J"}, {0, 16, 2, 0, "J"},
        {0, 16, 1, 99, "G"}, {1, 20, 0, 0, "G"}, {3, 20, 0, 0, "G"},
    };
    for (const auto& c : cases) {
        auto image = MakeEntryImage();
        SetProductType(image->data(), c.product);
        SetFirmwareItems(*image, c.second, c.third, c.fourth);
        const int rows = Tone2DecodeBeepRowCount(image->data());
        EXPECT_EQ(Tone2AlertBeepOptions[rows - 1].text, c.last)
            << c.product << " 1." << c.second << "." << c.third << "." << c.fourth;

        // A beep beyond the list is refused, typed or pasted.
        DecodeGrid g(*image);
        // "H" comes after "G", so it is accepted just where the list runs on to "J", while "G" is
        // in both lists.
        EXPECT_EQ(g.Paste(0, kTone2DecAlertBeep, "H"), std::string(c.last) == "J");
        EXPECT_TRUE(g.Paste(1, kTone2DecAlertBeep, "G"));
    }
}

TEST(Tone2DecodeModel, OkStoresTheLedAsTheGridShowsIt)
{
    auto image = MakeEntryImage();
    SetLed(*image, 0, 3, 0); // OFF: pattern 1
    SetLed(*image, 1, 6, 2); // no name: none
    SetLed(*image, 2, 7, 0); // OFF
    SetLed(*image, 3, 4, 3); // kept
    SetLed(*image, 4, 0, 2); // kept
    DecodeGrid g(*image);
    RadioImage expected = *image;
    // OFF is stored as pattern 1 with colour 0, so patterns 3 and 7 both end as 0x10. The unnamed
    // pattern 6 becomes 0 but keeps its colour bits, giving 0x02.
    DecodeByte(expected, 0, 3) = 0x10;
    DecodeByte(expected, 1, 3) = 0x02;
    DecodeByte(expected, 2, 3) = 0x10;
    g.model.SaveToImage();
    EXPECT_EQ(*image, expected);
}

TEST(Tone2DecodeModel, TagAndCallDispHiddenWithoutADisplay)
{
    auto image = MakeEntryImage();
    SetDisplayType(image->data(), 3);
    DecodeGrid g(*image);
    std::vector<int> hidden;
    for (int column = 0; column < kTone2DecColumnCount; ++column)
        if (!Tone2DecodeColumnShown(image->data(), column))
            hidden.push_back(column);
    EXPECT_EQ(hidden, (std::vector<int>{kTone2DecTag, kTone2DecCallDisp}));

    const auto spans =
        PruneHeaderSpans(g.model.HeaderSpans(), kFixedRows, kTone2DecColumnCount,
                         [&](int column) { return !Tone2DecodeColumnShown(image->data(), column); });
    // Eleven columns less the number, TAG and call display columns leave eight under the top
    // banner.
    EXPECT_EQ(spans[kTone2DecFirstTone], (HeaderSpan{1, 8}));
    EXPECT_EQ(spans[kTone2DecColumnCount + kTone2DecAlertMode], (HeaderSpan{1, 3}));
}

TEST(Tone2DecodeModel, RowPasteTakesLinesOfElevenFields)
{
    auto image = MakeEntryImage();
    SetLed(*image, 0, 2, 1);
    SetAlert(*image, 0, 3, 4, 2);
    DecodeByte(*image, 0, 2) = 0x31;
    SetLed(*image, 9, 1, 3); // a colour to change: an LED that is off takes none
    DecodeGrid g(*image);
    g.grid.selected = {GridRow(0)};
    const std::string row = CopySelectedRows(g.model, g.grid);

    g.grid.selected = {GridRow(9)};
    // The order of the cells matters here: entry 9 starts with mode 0, and its count cell takes
    // text only once the mode is Repeat, which itself resets the count to 0. The mode therefore
    // has to be stored before the count of 4.
    PasteRows(g.model, g.grid, row);
    for (int byte = 0; byte < 7; ++byte)
        EXPECT_EQ(DecodeByte(*image, 9, byte), DecodeByte(*image, 0, byte)) << byte;

    const RadioImage before = *image;
    g.grid.selected = {GridRow(10)};
    // Cutting at the last tab leaves ten fields, and the short line must change nothing.
    PasteRows(g.model, g.grid, row.substr(0, row.rfind('\t')));
    EXPECT_EQ(*image, before);
}
