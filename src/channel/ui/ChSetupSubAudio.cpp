/*
 * Lets the user pick a CTCSS tone or DCS code for one side of a channel. The side's tone kind,
 * read from the image on opening, decides the caption, the text group and the list; the popup base
 * then shows that list from rows_. OK turns the picked position back into a code through rows_ and
 * leaves the writing to the shared store function, whose answer becomes the dialog's result.
 */
#include "channel/ui/ChSetupSubAudio.h"

#include "channel/ChannelDATA.h"
#include "channel/ChannelTones.h"
#include "image/ChannelOptionTables.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kChSetupSubAudioCaptionTextGroup = 77;
constexpr int kChSetupSubAudioCaptionTextControl = 3901;
constexpr int kChSetupSubAudioCtcssTextGroup = 3;
constexpr int kChSetupSubAudioDcsTextGroup = 4;
// The help topics of the picker follow the side the channel opened it for.
constexpr int kDecodeSideHelpGroup = 3;
constexpr int kEncodeSideHelpGroup = 4;

bool IsDcsKind(int kind)
{
    return kind == kToneDcsNormal || kind == kToneDcsInverted;
}

// Row of the caption table: CTCSS decode/encode, DCS decode/encode; a side without a kind shows row 0.
int CaptionRow(int kind, int side)
{
    // Decode is 0 and encode 1, so CTCSS encode gives row 1 and DCS encode gives 2 + 1 = row 3.
    if (kind == kToneCtcss)
        return side;
    return IsDcsKind(kind) ? 2 + side : 0;
}

// CTCSS codes are tenths of a hertz, so 670 becomes "67.0". DCS codes are plain numbers shown as
// three octal digits, so 19 becomes "023".
std::string ToneText(int code, bool dcs)
{
    char text[16];
    if (dcs)
        std::snprintf(text, sizeof text, "%03o", code);
    else
        std::snprintf(text, sizeof text, "%4.1f", code / 10.0);
    return text;
}

} // namespace

std::vector<ST_DISPDATA> SubAudioPickerRows(bool dcs)
{
    std::vector<ST_DISPDATA> rows;
    for (int code : dcs ? DcsCodeList() : CtcssToneList())
        rows.push_back({code, ToneText(code, dcs), ""});
    rows.push_back({kOptionTableEnd, "", ""});
    return rows;
}

CChSetupSubAudio::CChSetupSubAudio(RadioImage& image, int record, int side, QWidget* parent)
    : CPopupDlg("", nullptr, -1, parent), image_(image), record_(record), side_(side)
{
}

void CChSetupSubAudio::OnInitDialog()
{
    SaveOriginalTexts(SubAudioPickerTitleTable);
    LocalizeTable(SubAudioPickerTitleTable, MakeTextId(kChSetupSubAudioCaptionTextGroup, kPopupDialogId,
                                                       kChSetupSubAudioCaptionTextControl));
    const int kind = GetSubAudioKind(image_.data(), record_, side_);
    caption = SubAudioPickerTitleTable[CaptionRow(kind, side_)].text;
    helpGroup = side_ == kSubAudioDecode ? kDecodeSideHelpGroup : kEncodeSideHelpGroup;

    rows_.assign(1, {kOptionTableEnd, "", ""});
    initialIndex = -1;
    const bool dcs = IsDcsKind(kind);
    if (kind == kToneCtcss || dcs) {
        languageGroup = dcs ? kChSetupSubAudioDcsTextGroup : kChSetupSubAudioCtcssTextGroup;
        rows_ = SubAudioPickerRows(dcs);
    }
    if (rows_.size() > 1) {
        const int stored = GetSubAudioCode(image_.data(), record_, side_);
        // Brings a stored code outside the range to the nearest limit before the lookup. A code
        // within the range that is still not in the list falls back to the first row.
        const int shown = dcs ? std::clamp(stored, 0, kDcsMax) : std::clamp(stored, kCtcssMin, kCtcssMax);
        initialIndex = std::max(0, FindOptionIndex(rows_.data(), shown));
    }
    // Points into rows_, which must stay unchanged while the popup is open.
    options = rows_.data();
    CPopupDlg::OnInitDialog();
}

// The kind is read again: a side without a tone, or no choice, changes nothing.
void CChSetupSubAudio::OnOK()
{
    if (!IsSelectionValid()) {
        EndDialog(kIdCancel);
        return;
    }
    const int position = Controls().GetDlgItemCurSel(kIdcPopupList);
    const bool stored = StorePickedSubAudioCode(image_.data(), record_, side_,
                                                rows_[static_cast<std::size_t>(position)].value);
    // When the store function refuses the code, the dialog reports Cancel, so the caller does not
    // take the channel as changed.
    EndDialog(stored ? kIdOk : kIdCancel);
}
