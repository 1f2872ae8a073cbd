#pragma once
// The position of each setting the help's conditions name, where a sweep stands: an item of the document
// set in another window ("Max Group (Hardware)") by its value in the image, a control of the open window
// ("Decode LED Mode", "the row's Call Type") by what it shows. The names are the help generator's, on the
// windows as it read them.

#include "image/RadioImage.h"
#include "tools/mkhelp/ShownWindows.h"

#include <map>
#include <optional>
#include <string>

class QWidget;

namespace help_sweep {

// The windows as the help generator read them, on the file it reads them on.
const HelpWindowIndex& GeneratedHelpWindows();

class SettingPositions {
public:
    // `window` (of that form, as the help reads it) may be null where only the image's settings count.
    SettingPositions(const Byte* image, const QWidget* window, int form);
    std::optional<std::string> operator()(const std::string& name) const;

private:
    std::map<std::string, std::string> positions_;
};

} // namespace help_sweep
