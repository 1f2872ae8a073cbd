#pragma once
// The Alignment menu's pages for values the operator types in, with no live command to the radio: the VOX
// page (one level: VOX ON, Ext AF output or TX MSK) and the LTR deviation page (six levels). Each shows
// the current and the factory value beside an edit for the new one. OK, only with the focus on it, stores
// the edits that hold a value (an empty one keeps the radio's value) and writes the EEPROM alignment
// block; Cancel stores nothing.

#include "alignment/AlignmentRun.h"
#include "alignment/TypedAlignmentValues.h"
#include "platform/ui/TableDialog.h"

#include <memory>
#include <span>

class TypedValuePage : public TableDialog {
protected:
    // Edit 2301 + i takes the value of items[i].
    TypedValuePage(int dialogId, std::span<const ControlRow> table, Byte* image,
                   std::span<const TypedAlignmentItem> items, int formId, QWidget* parent);

    void OnOK() override;
    void OnCommand(int controlId, ControlEvent event) override;
    int HelpFormId() const override { return formId_; }

    // Enables "?" while a help system is installed.
    void EnableHelpButton();

    Byte* Image() const { return image_; }
    int FormId() const { return formId_; }
    std::span<const TypedAlignmentItem> Items() const { return items_; }

private:
    int EditIndexOf(int controlId) const;

    Byte* image_;
    std::span<const TypedAlignmentItem> items_;
    int formId_;
};

// Dialog 468; index 0 VOX ON level, 2 Ext AF output level, 3 TX MSK level (any other: VOX ON level).
class CCHBaseVOX : public TypedValuePage {
public:
    CCHBaseVOX(Byte* image, int index, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;

private:
    const VoxLevel& level_;
};

// Dialog 176: the LTR deviations, wide and narrow, each high, middle and low.
class CBasicADJLTRPassport : public TypedValuePage {
public:
    explicit CBasicADJLTRPassport(Byte* image, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
};

constexpr int kVoxDialogId = 468;
constexpr int kLtrDeviationDialogId = 176;
constexpr int kIdcTypedValueLabel = 3201;
constexpr int kIdcTypedValueCurrent = 2801; // the LTR page's row r: + r
constexpr int kIdcTypedValueNew = 2301;     // the LTR page's row r: + r
constexpr int kIdcVoxDefault = 2802;
constexpr int kIdcLtrDefault = 2807; // + r

// Factories for the Alignment menu's page table.
std::unique_ptr<TableDialog> CreateCCHBaseVOX(const AlignmentPageRequest& request, QWidget* parent);
std::unique_ptr<TableDialog> CreateCBasicADJLTRPassport(const AlignmentPageRequest& request, QWidget* parent);
