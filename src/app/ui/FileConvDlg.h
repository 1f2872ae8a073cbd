#pragma once
// File Convert: a two-step wizard that turns the current data into data for another model. The model
// dialog (616) shows the current model and takes the new band, product type, capacity, display and keypad;
// the data dialog (617) takes what to keep from the current data and rebuilds the image from the new
// model's default file. Both work on the caller's copy of the image, which the caller takes only on IDOK.

#include "app/FileConvert.h"
#include "image/OptionTable.h"
#include "platform/ui/TableDialog.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct PageTables;

enum FileConvControls : int {
    // Model dialog: the current model's texts and the new model's combos, one line each.
    kIdcConvCurrentBand = 2801,
    kIdcConvCurrentProductType = 2802,
    kIdcConvCurrentMaxCh = 2803,
    kIdcConvCurrentLcdType = 2804,
    kIdcConvCurrentKeyType = 2805,
    kIdcConvBand = 2101,
    kIdcConvProductType = 2102,
    kIdcConvMaxCh = 2103,
    kIdcConvLcdType = 2104,
    kIdcConvKeyType = 2105,
    // Data dialog.
    kIdcConvKeepCommon = 2201,
    kIdcConvKeepSignaling = 2202,
    kIdcConvKeepChannels = 2203,
    kIdcConvReturn = 2401,
};

// The new model's choices, localised in place when the model dialog opens; ended by value -1. The bands
// are ConvertBandOptions (ConvertBandOptions.h).
extern ST_DISPDATA ConvertProductTypeOptions[];
extern ST_DISPDATA ConvertMaxChOptions[];
extern ST_DISPDATA ConvertLcdTypeOptions[];
extern ST_DISPDATA ConvertKeyTypeOptions[];

// The dialogs' tables, for the page registry.
const PageTables& FileConvModelTables();
const PageTables& FileConvDataTables();

class CFileConvModelDlg : public TableDialog {
public:
    static constexpr int kDialogId = 616;

    // Converts the image in place; keeps a copy of the data as it was before.
    explicit CFileConvModelDlg(std::uint8_t* image, QWidget* parent = nullptr);
    ~CFileConvModelDlg() override;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int controlId, ControlEvent event) override;
    bool PreTranslateMessage(QKeyEvent* event) override;

private:
    using Rows = std::vector<ST_DISPDATA>;
    static constexpr int kProductKinds = 3; // the per-product lists: mobile, repeater, portable

    void BuildOfferedLists();
    void ShowCurrentModel();
    void FillNewModel();
    void FillProductLists(int lcdValue, int keyValue);
    void OnProductTypeChanged();
    ConvertModelSelection Selection();
    std::optional<int> SelectedValue(int controlId, const Rows& rows);
    const Rows& LcdRows() const;
    const Rows& KeyRows() const;

    std::uint8_t* image_;
    std::unique_ptr<RadioImage> before_;
    Rows bandOffer_;
    Rows productTypeOffer_;
    Rows maxChOffer_;
    Rows maxChTexts_;
    std::array<Rows, kProductKinds> lcdTypeByProduct_;
    std::array<Rows, kProductKinds> keyTypeByProduct_;
    int selectedProductType_ = 0;
};

class CFileConvDataDlg : public TableDialog {
public:
    static constexpr int kDialogId = 617;
    static constexpr int kReturnResult = 1001; // "Return": back to the model dialog

    CFileConvDataDlg(std::uint8_t* image, ConversionKind kind, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int controlId, ControlEvent event) override;

private:
    ConvertKeepChoice KeepChoice();
    void UpdateOkButton();

    std::uint8_t* image_;
    ConversionKind kind_;
};

// The File Convert command's page: the wizard on a copy of the document's image; on OK the image replaces
// the document's, which no longer belongs to its file.
std::unique_ptr<TableDialog> CreateFileConvModelDlg(std::uint8_t* image, QWidget* parent);
