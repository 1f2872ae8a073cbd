#pragma once
// The list picker of one record field: the scan group, VOX or encryption of a conventional channel, or the
// encryption of an LTR group record. It lists the field's choices on the popup list dialog, opens on the
// stored value (the first choice when the value is not listed) and writes the picked value on OK.

#include "image/RadioImage.h"
#include "share/ui/PopupDlg.h"

#include <string>
#include <vector>

class CChSetupPopup : public CPopupDlg {
public:
    enum Kind : int {
        kScanGroup = 0,     // channel scan group: "CurrentGrp" and the groups that exist
        kVox = 1,           // channel VOX
        kEncryption = 2,    // channel encryption
        kLtrEncryption = 3, // LTR group record encryption
    };

    // The caption the picker of a kind shows; "" for any other kind.
    static const char* Caption(int kind);
    // The texts the picker of a kind may list, in the help's words (a scan group picker lists the groups up
    // to the radio's Max Group); empty for any other kind.
    static std::vector<std::string> ChoiceTexts(int kind);

    // Any other kind lists nothing, and OK then changes nothing.
    CChSetupPopup(RadioImage& image, int record, int kind, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    RadioImage& image_;
    int record_;
    int kind_;
    std::vector<ST_DISPDATA> rows_; // the listed choices and the end row
};
