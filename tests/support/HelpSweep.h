#pragma once
// F1 over a window of a registry: with the focus on each control of its table that can take it, F1 opens
// that control's topic when the help has one, else the window's form topic. Used inside the window's
// modal run, with help hooks that record the topics opened.

#include "help/HelpTopicTable.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "frame/ui/PageTables.h"
#include "share/TextIds.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace help_sweep {

constexpr int kTopicsPerForm = 10000;

// Presses F1 on each control; `opened` is what the help hooks record. Returns how many controls took F1.
inline int PressF1OnEachControl(TableDialog& window, const ModalRequest& request, const PageTables& tables,
                                std::vector<int>& opened)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    int tried = 0;
    for (const ControlRow& row : tables.controls) {
        QWidget* widget = row.id > 0 ? request.controls->GetWidget(row.id) : nullptr;
        if (widget == nullptr || !widget->isVisible() || !widget->isEnabled() ||
            !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        widget->setFocus();
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || (focus != widget && !widget->isAncestorOf(focus)))
            continue;
        opened.clear();
        QTest::keyClick(focus, Qt::Key_F1);
        ++tried;
        if (opened.size() != 1) {
            ADD_FAILURE() << tables.name << ": F1 on control " << row.id << " opened " << opened.size()
                          << " topics";
            continue;
        }
        const int topic = opened.front();
        const int control = topic % kTopicsPerForm;
        EXPECT_EQ(topic / kTopicsPerForm % 1000, tables.formId)
            << tables.name << ": F1 on control " << row.id;
        if (control == 0)
            EXPECT_FALSE(HasHelpTopic(topic + row.id))
                << tables.name << ": control " << row.id << " has a topic of its own";
        else
            EXPECT_TRUE(HasHelpTopic(topic)) << tables.name << ": control " << row.id << " opened " << topic;
    }
    return tried;
}

} // namespace help_sweep
