#pragma once
// F1 in a value popup as a person presses it, and the help pages it opens: the popup shown and active, F1
// on its list and on its Cancel button, then Cancel.

#include "help/HelpTopicTable.h"
#include "platform/ui/ContextHelp.h"
#include "platform/ui/ModalRun.h"
#include "share/ui/PopupDlg.h"
#include "support/ActiveWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The help pages opened while it lives, by their paths in the help folder.
class HelpPagesOpened {
public:
    HelpPagesOpened()
    {
        SetHelpHooks({.hasTopic = [](int topicId) { return HasHelpTopic(topicId); },
                      .showTopic = [this](QWidget*, int topicId) { opened_.push_back(topicId); }});
    }
    ~HelpPagesOpened() { SetHelpHooks({}); }
    HelpPagesOpened(const HelpPagesOpened&) = delete;
    HelpPagesOpened& operator=(const HelpPagesOpened&) = delete;

    void Clear() { opened_.clear(); }
    std::vector<std::string> Pages() const
    {
        std::vector<std::string> pages;
        for (const int topic : opened_) {
            std::string path = "no page for " + std::to_string(topic);
            FindHelpTopicPath(topic, path);
            pages.push_back(path);
        }
        return pages;
    }

private:
    std::vector<int> opened_;
};

// Answers every value popup opened while it lives: F1 on the list, F1 on Cancel, then Cancel.
class PopupF1Responder {
public:
    PopupF1Responder()
        : responder_(ModalKind::Dialog, kPopupDialogId, [this](const ModalRequest& request) {
              ++answered_;
              EXPECT_TRUE(ShowActive(*request.controls->window()));
              for (const int control : {kIdcPopupList, static_cast<int>(kIdCancel)}) {
                  request.controls->GetWidget(control)->setFocus();
                  PressKeyOnFocus(Qt::Key_F1);
              }
              return kIdCancel;
          })
    {
    }

    int Answered() const { return answered_; }

private:
    int answered_ = 0;
    ScopedModalResponder responder_;
};
