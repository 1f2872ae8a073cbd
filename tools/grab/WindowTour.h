#pragma once
// Every window of the three programs, opened in turn the way the programs open it, under whatever platform
// runs (offscreen in the tests and in the grab program): the pages, panes and dialogs of the page registry,
// the main window with each set of list panes, the Alignment menu with its pages, and Brelm's and Vocamint's
// windows. A stop opens its window on a realistic image, shows it (and each of its tabs) to a visitor, then
// closes it without changing anything. The layout check and the grab program walk the same stops.

#include "frame/ui/PageTables.h"
#include "image/RadioImage.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

// Sees one shown window: a name unique in the tour (a file name needs no quoting) and the window.
using WindowVisitor = std::function<void(const std::string& name, QWidget& window)>;

struct TourStop {
    std::string name;
    // The windows of the programs' registries this stop shows (a tabbed dialog shows its pages too).
    std::vector<std::string> registryWindows;
    std::function<void(const WindowVisitor& visit)> run;
    // A stop whose window opens on an image names it again, for a visitor that runs the window itself and
    // ends it as it likes: its factory and a copy of the image the stop opens it on. Null for the others.
    PageFactory openOnImage = nullptr;
    std::function<std::unique_ptr<RadioImage>()> image = {};
    // A page of a menu command: runs the command in RD482's main window on a document holding that image,
    // `answer` answering the page; gives the document's image afterwards, none when the command opened
    // another page for the image (a two-page command). Null for the other stops.
    using PageAnswer = std::function<int(QWidget& page)>;
    std::function<std::optional<RadioImage>(const PageAnswer& answer)> runFromMenu = {};
};

// The world the stops open their windows in, while it lives: a program folder of its own holding the
// default files, messages answered with OK and recorded, the highest access level (every control shown),
// and no modal run that waits for a person.
class TourWorld {
public:
    TourWorld();
    ~TourWorld();
    TourWorld(const TourWorld&) = delete;
    TourWorld& operator=(const TourWorld&) = delete;

    const std::string& ProgramFolder() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

std::vector<TourStop> TourStops();

// The windows of the programs' registries that no stop shows, each with the reason: the registry lists a
// window for its ids, but the person sees another (Qt's own file or folder dialog).
struct UntouredWindow {
    const char* name;
    const char* reason;
};
std::vector<UntouredWindow> UntouredRegistryWindows();
