#pragma once
// The ComboControl verbs over the two list widgets: a combo box's drop-down list and a list box. Filling or
// selecting through them never counts as the person's choice, so no change handler runs.

#include "core/DialogControls.h"

class QComboBox;
class QListWidget;

class ComboBoxList final : public ComboControl {
public:
    explicit ComboBoxList(QComboBox* combo) : combo_(combo) {}

    void ResetContent() override;
    // Appends without changing the selection, also when the list was empty.
    int AddString(const std::string& text) override;
    int GetCount() const override;
    void SetCurSel(int position) override;
    int GetCurSel() const override;
    std::string GetLBText(int position) const override;

private:
    QComboBox* combo_;
};

class ListBoxList final : public ComboControl {
public:
    explicit ListBoxList(QListWidget* list) : list_(list) {}

    void ResetContent() override;
    int AddString(const std::string& text) override;
    int GetCount() const override;
    void SetCurSel(int position) override;
    int GetCurSel() const override;
    std::string GetLBText(int position) const override;

private:
    QListWidget* list_;
};
