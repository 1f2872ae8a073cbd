#pragma once
// The sub-audio picker of one side of a conventional channel: the CTCSS tones or the DCS codes, as the
// side's tone kind says, opened on the stored code (the first entry when it is not listed). OK writes the
// picked code; a decode code goes to the encode side too, with the decode kind, so both sides stay one
// tone. A side without a tone kind lists nothing and OK changes nothing.

#include "channel/SubAudioCodes.h"
#include "image/RadioImage.h"
#include "share/ui/PopupDlg.h"

#include <vector>

// The rows the picker lists for a side of the kind: every CTCSS tone in Hz ("67.0"), or every DCS code in
// octal ("023"); the end row last.
std::vector<ST_DISPDATA> SubAudioPickerRows(bool dcs);

class CChSetupSubAudio : public CPopupDlg {
public:
    // side: 0 decode, 1 encode (SubAudioSide). DoModal returns IDOK when the code was written.
    CChSetupSubAudio(RadioImage& image, int record, int side, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    RadioImage& image_;
    int record_;
    int side_;
    std::vector<ST_DISPDATA> rows_; // the listed codes and the end row
};
