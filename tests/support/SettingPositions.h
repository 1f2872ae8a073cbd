#pragma once
// The position of each setting the help's conditions name, where a sweep stands: an item of the document
// set in another window ("Max Group (Hardware)") by its value in the image, a control of the open window
// ("Decode LED Mode", "the row's Call Type") by what it shows. The names are the help generator's, on the
// windows as it read them. Read when first asked.

#include "image/RadioImage.h"
#include "tools/mkhelp/ShownWindows.h"
#include "tools/mkhelp/WindowStates.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace help_sweep {

// The windows as the help generator read them, on the file it reads them on.
const HelpWindowIndex& GeneratedHelpWindows();

class SettingPositions {
public:
    // `window` (of that form, as the help reads it) may be null where only the image's settings count. Both
    // must outlive the last question.
    SettingPositions(const Byte* image, const QWidget* window, int form);
    std::optional<std::string> operator()(const std::string& name) const;

    // The same, where two controls of the window go by one name (each tab's Scan Revert CH) naming the one
    // of the pane of that form, as a page of that pane means it.
    SettingPositions Preferring(int form) const;

    // The same, reading a grid's cells ("the row's Call Type") in the row of that index rather than the
    // first.
    SettingPositions InRow(int row) const;

private:
    const Byte* image_;
    const QWidget* window_;
    int form_;
    int preferredForm_ = 0;
    int row_ = -1;
    // The window's settings by name, read at the first question that names none of the document's.
    using Settings = std::multimap<std::string, Lever>;
    std::shared_ptr<std::optional<Settings>> windowSettings_;
};

} // namespace help_sweep
