#pragma once
// The Alignment menu (dialog 205): one button per tuning page, the field-strength unit of the receiver
// pages, and the two ends of the run. A page works on a copy of the run image; the run image takes the copy
// only when the page ends with OK. OK and Cancel end the run in the radio (see EndAlignmentRun), each after
// its question, and only while the button itself has the focus for OK, so Enter in the unit list does not
// end the run.

#include "alignment/AlignmentRun.h"
#include "alignment/ui/AlignmentPageTable.h"
#include "platform/ui/TableDialog.h"

#include <span>
#include <string>

class CCHBaselineADJ : public TableDialog {
public:
    // The run image and the backup name that operation 8 handed back; the pages of the table (the program's
    // by default).
    CCHBaselineADJ(Byte* image, std::string backupName, QWidget* parent = nullptr,
                   std::span<const AlignmentPageRow> pages = AlignmentPageRows());

    // How the run ended for the document (valid once the dialog has closed).
    AlignmentRunEnd RunEnd() const { return runEnd_; }

    static std::span<const ControlRow> ControlTable();

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnCommand(int controlId, ControlEvent event) override;

private:
    void OnAlignmentButton(int buttonId);
    void OnUnitSelChange();
    // Runs the row's steps; false when one of them stopped the page from opening.
    bool PrepareForPage(const AlignmentPageRow& row, AlignmentPageRequest& request);
    void EndRun(bool keepAlignment);
    const AlignmentPageRow* PageRowOf(int buttonId) const;

    Byte* m_pImage;
    std::string m_strBackupName;
    std::span<const AlignmentPageRow> pages_;
    AlignmentRunEnd runEnd_ = AlignmentRunEnd::DocumentTakesImage;
};

// The generator type dialog (635), asked before the deviation and modulation pages where the radio's
// product type does not decide it.
class CCHBaseSelect : public TableDialog {
public:
    CCHBaseSelect(const Byte* image, int kind, QWidget* parent = nullptr);

    // The chosen generator type once the dialog ended with OK; -1 before.
    int Value() const { return m_nValue; }

    static std::span<const ControlRow> ControlTable();

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int controlId, ControlEvent event) override;
    int HelpFormId() const override;

private:
    int FormId() const;

    const Byte* m_pImage; // kept for the pages' common shape; the dialog itself reads nothing of it
    int m_nKind;
    int m_nValue = -1;
};
