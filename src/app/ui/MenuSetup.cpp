/*
 * Prepares the inputs for the menu builders and runs them in the right order. It works out from
 * the focus, the list pane, the selected grid row and the image which row and Pri-1 commands
 * apply, and publishes the result in global g_menu flags. The flags are set before the BuildMenu
 * call that reads them, and the command registry applies its states last, because a build may
 * delete actions and create new ones.
 */
#include "app/ui/MenuSetup.h"

#include "app/ui/PageTable.h"
#include "core/CoreHooks.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/CommandRegistry.h"
#include "share/ProfileStore.h"
#include "share/ui/HPainBaseView.h"
#include "share/ui/HSplitterWnd.h"
#include "share/ui/PaneInterfaces.h"

#include <QMenu>
#include <QMenuBar>

namespace {

constexpr int kMenuSetupConventionalListKind = 1;
constexpr int kLtrGroupListKind = 3;
constexpr int kFirstChannelRow = 2; // below the grid's two header rows
// Stored value for "no Pri-1 channel". It is ruled out before the comparison with the selected
// channel; LTR records use kNoLtrPri1Record in the same way.
constexpr int kMenuSetupNoPri1Channel = 0xFFFF;
constexpr int kNoLtrPri1Record = 0xFF;

// The display types of the radios with a display.
bool HasDisplay(int displayType)
{
    return displayType == 2 || displayType == 5 || displayType == 6;
}

const Byte* ImageOf(const MenuSetupContext& context)
{
    return context.image != nullptr ? context.image : CurrentDocumentImage();
}

// The main menu's builds, with the page table's commands at their places.
MenuContext MainMenuContext(const MenuSetupContext& context)
{
    return {ImageOf(context), context.listPane, PageMenuCommands()};
}

// The whole-row commands apply while the list pane's row header is selected in the list layout, unless the
// focus is on a splitter (or on a view without a pane).
bool RowCommandsApply(const MenuSetupContext& context)
{
    QWidget* window = context.focus;
    // A view stands for the pane dialog inside it. If it has none, window becomes null and the
    // final test refuses the row commands.
    if (auto* view = dynamic_cast<HPainBaseView*>(window))
        window = view->GetPaneDialog();
    else if (dynamic_cast<HSplitterWnd*>(window) != nullptr)
        return false;
    ListPane* list = PaneAs<ListPane>(context.listPane);
    return window != nullptr && g_displayMode == 0 && list != nullptr && list->IsRowHeaderSelected();
}

struct Pri1State {
    bool isPri1 = false;
    bool inGroup = false;
};

// Reads the two facts behind the Pri-1 commands from the place that fits the list kind. Pane kinds
// other than these two leave both false, so neither command is offered. The image must not be
// null; the caller checks that.
Pri1State ReadPri1State(int kind, int channel, bool oneRowSelected, const Byte* image)
{
    Pri1State state;
    // Group membership is looked up only for one real channel row; with a header row or several
    // rows selected, inGroup stays false.
    const bool lookInGroups = channel >= 0 && oneRowSelected;
    if (kind == kMenuSetupConventionalListKind) {
        const int pri1 = GetPri1Channel(image);
        state.isPri1 = pri1 != kMenuSetupNoPri1Channel && pri1 == channel;
        state.inGroup = lookInGroups && IsChannelInAnyGroup(image, channel);
    } else if (kind == kLtrGroupListKind) {
        const int pri1 = GetFlashItem(0, kFlashLtrPri1Record, image, 0);
        state.isPri1 = pri1 != kNoLtrPri1Record && pri1 == channel;
        state.inGroup = lookInGroups && IsLtrRecordInGroup(channel, image);
    }
    return state;
}

void BuildRadioMenus(QMenuBar* bar, const MenuSetupContext& context)
{
    const MenuContext menuContext = MainMenuContext(context);
    BuildMenu(kMenuKindView, MainMenuAt(bar, kMenuPosView), menuContext);
    BuildMenu(kMenuKindCommon, MainMenuAt(bar, kMenuPosCommon), menuContext);
    // Has to come before the Signaling build, whose 5-Tone and MDC1200 rows are conditional on
    // these flags.
    SetRadioMenuFlags(menuContext.image);
    BuildMenu(kMenuKindSignaling, MainMenuAt(bar, kMenuPosSignaling), menuContext);
    BuildMenu(kMenuKindRadio, MainMenuAt(bar, kMenuPosRadio), menuContext);
}

} // namespace

void SetRowCommandFlags(const MenuSetupContext& context)
{
    g_menuRowCommands = RowCommandsApply(context);
    // Cleared up front so that each early return below leaves both Pri-1 commands out, not as the
    // previous selection set them.
    g_menuCanSetPri1 = false;
    g_menuCanCancelPri1 = false;
    const Byte* image = ImageOf(context);
    if (!g_menuRowCommands || context.listGrid == nullptr || image == nullptr)
        return;
    // Grid row 5 is channel 3; the header rows 0 and 1 give -2 and -1, which the test below
    // rejects.
    const int channel = context.listGrid->Row() - kFirstChannelRow;
    const bool oneRowSelected = context.listGrid->SelectedRows() == 1;
    // listPane needs no null check here: g_menuRowCommands is true only if RowCommandsApply
    // obtained a ListPane from it.
    const Pri1State state = ReadPri1State(context.listPane->GetPaneKind(), channel, oneRowSelected, image);
    if (channel < 0 || !oneRowSelected)
        return;
    // At most one of the two flags ends up set. A grouped channel that is not Pri-1 can be set,
    // the Pri-1 channel can be cancelled whether grouped or not, and an ungrouped ordinary channel
    // gets neither.
    if (state.inGroup && !state.isPri1)
        g_menuCanSetPri1 = true;
    else
        g_menuCanCancelPri1 = state.isPri1;
}

void SetRadioMenuFlags(const Byte* image)
{
    g_menuHasDisplay = image != nullptr && HasDisplay(GetDisplayType(image));
    // Comes from the profile, not the image, so it is valid without a document; a missing entry
    // reads as 0 and leaves the flag off.
    g_menuMdcExpert = ReadProfileInt("SetupType", "MDC1200", 0) == 1;
}

// Refreshes a bar that is already loaded; it does not create the menus.
void SetUpMainMenus(QMenuBar* bar, const MenuSetupContext& context, const CommandRegistry& commands)
{
    if (bar == nullptr)
        return;
    SetRowCommandFlags(context);
    BuildMenu(kMenuKindEdit, MainMenuAt(bar, kMenuPosEdit), MainMenuContext(context));
    BuildRadioMenus(bar, context);
    commands.ApplyStates(bar);
}

// Whatever the menu held is replaced by the edit commands, chosen by the same flags as the bar's
// Edit menu.
void SetUpContextMenu(QMenu* menu, const MenuSetupContext& context, const CommandRegistry& commands)
{
    if (menu == nullptr)
        return;
    SetRowCommandFlags(context);
    BuildMenu(kMenuKindEdit, menu, MainMenuContext(context));
    commands.ApplyStates(menu);
}

void InstallMainMenu(QMenuBar* bar, const CommandRegistry& commands, const MenuContext& context)
{
    MenuContext withPages = context;
    withPages.windows = PageMenuCommands();
    LoadMainMenu(bar, withPages);
    // Localises what LoadMainMenu has just created, so it cannot come earlier. The conditional
    // rows are fitted to the image only when SetUpMainMenus runs.
    BuildMenu(kMenuKindBar, bar, withPages);
    commands.ApplyStates(bar);
}
