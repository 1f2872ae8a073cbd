#pragma once
// The single-value transmit page (template 235): one test channel, one value moved with a scroll bar, an
// edit and an up-down control, and PTT. Every change goes to the radio at once while it transmits; OK
// stores the value and writes the alignment block, Cancel switches the transmitter off and leaves the image
// alone. The DTMF, reference frequency and sequential-tone pages differ only by their table row.

#include "alignment/AlignmentRun.h"
#include "alignment/SingleValueMembers.h"
#include "platform/ui/TableDialog.h"

#include <memory>

class HEditBase;
class QScrollBar;
class QSpinBox;

constexpr int kTemplateSingleValue = 235;

class SingleValuePage : public TableDialog {
public:
    SingleValuePage(SingleValueKind kind, int channel, Byte* image, QWidget* parent = nullptr);

    int Value() const;
    bool Transmitting() const { return transmitting_; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnCommand(int controlId, ControlEvent event) override;
    int HelpFormId() const override { return formId_; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetRowValue(int value);
    void OnScrollAction(int action);
    void ApplyEditText();
    void PressPtt();
    bool SendLiveCommands(int flags);

    const SingleValueMember& member_;
    int channel_;
    Byte* image_;
    int formId_;
    int partnerLevel_ = 0;
    bool transmitting_ = false;
    QScrollBar* scroll_;
    HEditBase* edit_;
    QSpinBox* upDown_;
};

class CCHBaseDTMF : public SingleValuePage {
public:
    CCHBaseDTMF(int channel, Byte* image, QWidget* parent = nullptr)
        : SingleValuePage(SingleValueKind::Dtmf, channel, image, parent)
    {
    }
};

class CCHBaseFrequency : public SingleValuePage {
public:
    CCHBaseFrequency(int channel, Byte* image, QWidget* parent = nullptr)
        : SingleValuePage(SingleValueKind::Frequency, channel, image, parent)
    {
    }
};

class CCHBaseSeqTone : public SingleValuePage {
public:
    CCHBaseSeqTone(int channel, Byte* image, QWidget* parent = nullptr)
        : SingleValuePage(SingleValueKind::SeqTone, channel, image, parent)
    {
    }
};

// The menu's factories: the page on the request's test channel.
std::unique_ptr<TableDialog> CreateCCHBaseDTMF(const AlignmentPageRequest& request, QWidget* parent);
std::unique_ptr<TableDialog> CreateCCHBaseFrequency(const AlignmentPageRequest& request, QWidget* parent);
std::unique_ptr<TableDialog> CreateCCHBaseSeqTone(const AlignmentPageRequest& request, QWidget* parent);
