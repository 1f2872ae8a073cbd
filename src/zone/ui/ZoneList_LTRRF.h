#pragma once
// The zone list of an LTR system in its RF view (pane 175): up to 20 conventional channels that serve as
// the system's repeaters, with their frequencies, and the system's Home channel. Whatever moves the
// members (typing, Insert, Delete, paste, channels dropped or assigned from the grid), a system with
// members keeps exactly one Home on an occupied slot.

#include "zone/ui/ZoneListBase.h"

class CZoneList_LTRRF : public ZoneListBase {
public:
    static constexpr int kTemplateId = 175;

    CZoneList_LTRRF(Byte* image, PaneHost* host, int group, QWidget* parent = nullptr);

    // The Home goes to the first occupied slot of the system (unchanged when it has none) and the Home
    // column is shown again.
    void SelectGroup(int group);

protected:
    int SlotCount() const override;
    void FillRow(int row, int group) override;
    ZoneSlotStore StoreSlotText(int group, int slot, const std::string& text) override;
    void AfterListStored(int row, const std::string& text) override;
    bool IsCellShownEditable(int row, int column) const override;
    // Home toggles.
    bool StepCell(int row, int column) override;
    void PasteIntoCell(int row, int column, const std::string& text) override;
    void AfterInsertShift() override;
    void BeforeDeleteRow(int row) override;
    void BeforeMoveUp(int row) override;
    void AfterInsertChannels() override;
    int KeyColumn() const override { return kSlotColumn; }

private:
    // Applies one of the model's Home rules for the selected system, then shows the Home column again.
    template <class Rule> void KeepHome(Rule rule);
    void ShowHomeColumn();
};
