#pragma once
// The curve tuning pages of the Alignment menu, each a thin ChannelRowPage: the TX power, maximum deviation,
// CTCSS and DCS deviation pages (template 636), the RX and TX VCO pages (240) and the modulation balance page
// (237). The menu opens a page through its factory; IDOK means the curve was stored in the image and
// written to the radio.

#include "alignment/AlignmentRun.h"
#include "alignment/ChannelRowMembers.h"
#include "alignment/ui/ChannelRowPage.h"

#include <memory>

class QWidget;

class CCHBaseTxPower : public ChannelRowPage {
public:
    CCHBaseTxPower(Byte* image, int subMode, QWidget* parent = nullptr);

protected:
    void OnPageOpened() override;
};

class CCHBaseMaxDev : public ChannelRowPage {
public:
    CCHBaseMaxDev(Byte* image, int subMode, int generatorType, QWidget* parent = nullptr);

protected:
    void OnPageOpened() override;
};

class CCHBaseSubAudioCTCSS : public ChannelRowPage {
public:
    CCHBaseSubAudioCTCSS(Byte* image, int subMode, QWidget* parent = nullptr);

protected:
    void OnRowBecameCurrent(int row) override;
    void OnRowValueSet(int row) override;
};

class CCHBaseSubAudioDCS : public ChannelRowPage {
public:
    CCHBaseSubAudioDCS(Byte* image, int subMode, int adjustmentType, QWidget* parent = nullptr);

protected:
    void InitPageControls() override;
    void OnRowBecameCurrent(int row) override;
};

// The two VCO pages: the meter's VCO voltage and lock state after each tuning step.
class VcoRowPage : public ChannelRowPage {
protected:
    using ChannelRowPage::ChannelRowPage;
    void OnMeterReading(const MeterReading& reading) override;
    void ClearReadout();
};

class CCHBaseRXVCO : public VcoRowPage {
public:
    explicit CCHBaseRXVCO(Byte* image, QWidget* parent = nullptr);
};

class CCHBaseTXVCO : public VcoRowPage {
public:
    explicit CCHBaseTXVCO(Byte* image, QWidget* parent = nullptr);

protected:
    void OnPageOpened() override;
    void OnTransmitterOff() override;
};

class CCHBaseModBal : public ChannelRowPage {
public:
    CCHBaseModBal(Byte* image, int variant, int generatorType, QWidget* parent = nullptr);

protected:
    void InitPageControls() override;
    void OnPageOpened() override;
    void OnPageCommand(int controlId, ControlEvent event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::pair<int, int> TestTone() override;

private:
    int generatorType_;
};

// Factories for the Alignment menu's page table.
std::unique_ptr<TableDialog> CreateCCHBaseTxPower(const AlignmentPageRequest& request, QWidget* parent);
std::unique_ptr<TableDialog> CreateCCHBaseMaxDev(const AlignmentPageRequest& request, QWidget* parent);
std::unique_ptr<TableDialog> CreateCCHBaseSubAudioCTCSS(const AlignmentPageRequest& request, QWidget* parent);
std::unique_ptr<TableDialog> CreateCCHBaseSubAudioDCS(const AlignmentPageRequest& request, QWidget* parent);
std::unique_ptr<TableDialog> CreateCCHBaseRXVCO(const AlignmentPageRequest& request, QWidget* parent);
std::unique_ptr<TableDialog> CreateCCHBaseTXVCO(const AlignmentPageRequest& request, QWidget* parent);
std::unique_ptr<TableDialog> CreateCCHBaseModBal(const AlignmentPageRequest& request, QWidget* parent);
