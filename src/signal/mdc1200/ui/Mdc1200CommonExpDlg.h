#pragma once
// "MDC1200 Common (Expert)": the common record's IDs, ANI, side tone, courtesy tone, duty, preamble and
// times, edited on the caller's copy of the image when the MDC1200 setup type is Expert. The record keeps
// what it held until OK; loading shows the IDs as stored, and leaving an edit puts its text into range.

#include "signal/mdc1200/ui/Mdc1200CommonPage.h"

#include <cstdint>
#include <memory>

class CMDC1200CommonExpDlg : public Mdc1200CommonPage {
public:
    explicit CMDC1200CommonExpDlg(Byte* image, QWidget* parent = nullptr);

protected:
    std::unique_ptr<CRestraction> CreateRestraction() override;
    std::string& GetHtmlCache() override;
    bool& GetHtmlCacheValid() override;
};

const PageTables& Mdc1200CommonExpTables();
std::unique_ptr<TableDialog> CreateMdc1200CommonExpDlg(std::uint8_t* image, QWidget* parent);
