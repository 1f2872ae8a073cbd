/*
 * Fills the grid's Edit popup each time it opens. Both handlers set the global g_menuGridRowMode
 * and then call BuildMenu, in that order, so that the flag is current while the entries are made.
 */
#include "frame/ui/GridDialogMenus.h"

#include "core/ProgramGlobals.h"
#include "frame/ui/MenuBuilder.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/ui/GridSupport.h"

#include <QMenu>
#include <QMenuBar>

QMenu* GridEditPopup(QMenuBar* bar)
{
    if (bar == nullptr || bar->actions().isEmpty())
        return nullptr;
    return bar->actions().front()->menu();
}

void OnGridDialogInitMenu(QMenu* menu, const CVSFlexGrid& grid)
{
    if (menu == nullptr)
        return;
    g_menuGridRowMode = grid.hasFocus() && grid.Col() == grid.FixedCols();
    BuildMenu(kMenuKindGrid, menu);
}

void OnInitMenuPopup(QMenu* menu)
{
    if (menu == nullptr)
        return;
    g_menuGridRowMode = false;
    BuildMenu(kMenuKindGrid, menu);
}

int OnGridContextMenu(QWidget* owner, CVSFlexGrid& grid, int x, int y,
                      const std::function<void(QMenu*)>& initMenu)
{
    // Focus moves first because OnGridDialogInitMenu, when initMenu leads to it, tests
    // grid.hasFocus() to choose row mode.
    grid.setFocus();
    QMenu menu(owner);
    initMenu(&menu);
    return TrackGridContextMenu({&menu, owner, x, y, kGridEditMenuId}, grid);
}
