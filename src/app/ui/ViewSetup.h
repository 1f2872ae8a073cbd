#pragma once
// View > Setup Type: chooses the Basic or the Expert presentation of the 5-Tone, MDC1200 and Scan pages. The
// 5-Tone choice is part of the radio data (the 5-Tone setup mode of the image); the MDC1200 and Scan choices
// are the user's settings ("SetupType"), which the pages read when they open.

#include "image/RadioImage.h"
#include "platform/ui/TableDialog.h"

#include <memory>

struct PageTables;

// One row of the dialog: its name and its Basic radio button (the Expert button follows it).
struct SetupTypeRow {
    const char* name;
    int basicButtonId;
};
// {"FiveTone", 1070}, {"MDC1200", 1072}, {"Scan", 1074}, ended by id -1.
extern const SetupTypeRow SetupTypeRows[];

const PageTables& ViewSetupTables();

class CViewSetup : public TableDialog {
public:
    static constexpr int kDialogId = 624;

    // The image is the caller's copy: the 5-Tone setup mode is stored in it on OK.
    explicit CViewSetup(Byte* image, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    bool IsExpertStored(const SetupTypeRow& row) const;
    void StoreChoice(const SetupTypeRow& row, bool expert);

    Byte* image_;
};

// The Setup Type command's page: the dialog on a copy of the document's image; on OK the copy goes back
// and every pane shows it.
std::unique_ptr<TableDialog> CreateViewSetupDlg(Byte* image, QWidget* parent);
