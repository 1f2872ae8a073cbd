#pragma once
// The main window: tool bar, status bar and a splitter of three rows, each split again into two pane
// views. The top row shows the main information and the zone information, the middle row the channel or
// zone lists of the selected group's system type (chosen through the pane selector), the bottom row the
// Help Topics and Related Items. The frame keeps its splitter layout in the settings, runs the file and
// radio commands, and saves its settings when it closes.

#include "app/ui/PaneSetTable.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/FocusReturn.h"
#include "share/ui/PaneHost.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <string>

class CRD482Doc;
struct MainItemEntry;
struct PageDescriptor;
class CRD482View;
class HPainBaseDlg;
class HPainBaseView;
class HPaneSplitterView;
class HSplitterWnd;
struct MenuSetupContext;
class PaneSelectorDialog;
class QLabel;
class QMenu;
class QToolBar;
class ListPane;
class ZoneSelectorPane;

struct RadioCommandServices;

class CMainFrame : public QMainWindow, public PaneHost {
public:
    explicit CMainFrame(CRD482Doc& document);
    ~CMainFrame() override;

    // Bars, title, the splitters and the fixed panes; false when the window cannot be built.
    bool OnCreate();
    // Splitter layout kept in the settings, applied once the window is shown.
    void RestoreLayout();
    // Shows the window, maximized or not, and restores its layout.
    void ShowWithStoredLayout(bool maximized);

    // The command of a menu item, tool bar button or accelerator; nothing when it is not enabled.
    void OnCommand(int commandId);
    // Registered and available now.
    bool IsCommandEnabled(int commandId) const;
    const CommandRegistry& Commands() const { return commands_; }
    CommandRegistry& Commands() { return commands_; }
    // Enables the tool bar buttons and menu items whose commands are available now, disables the others:
    // after each command and each change of the document, and before a menu opens.
    void UpdateCommandStates();

    // Runs the page on a copy of the document's image, remembering and giving back the focus. On OK the
    // copy goes back into the document as the page's protocol says; on Cancel the document is untouched.
    // Returns how the page ended.
    int RunPageOnCopy(const PageDescriptor& page);

    // What the panes ask of the frame.
    void RequestPaneSet(PaneSet set) override;
    void SelectGroup(int group) override;
    void SelectNextZone() override;
    void SelectPreviousZone() override;
    void ShowGroupPanes(int group, int type) override;
    void RefreshAllPanes() override;
    // The zone information pane picks its group, which shows the middle row's panes.
    void OnPaneLayoutReady() override;
    void ShowHelpTopic(int topicId, int formId) override;
    // The Edit menu at the grid, set up as the menu bar sets it up; the chosen command runs as from the bar.
    void ShowEditContextMenu(CVSFlexGrid& grid, int x, int y) override;
    // Saves the outgoing set's column layout, puts the set's panes into the middle row and restores its
    // layout.
    void ShowPaneSet(PaneSet set);

    // The group the zone information pane selected (-1: none), which the LTR system pane edits.
    void SetSelectedGroup(int group) { selectedGroup_ = group; }
    int SelectedGroup() const override { return selectedGroup_; }

    void ShowSystemPanes(int type);
    // The panes standing now are those a group of this type gets, and none of them is tied to one group.
    bool PanesServeGroupType(int type) const;
    void ShowConvSelector();
    void ShowLtrSelector();
    void ShowPassportSelector();
    // The next ShowSystemPanes switches between the list and the zone-list layout.
    void SetDisplayModeToggle() { displayModeToggle_ = true; }

    void HideBottomRow();
    void ShowBottomRow();
    void ShowOneBottomPane();
    void ShowBothBottomPanes();
    void SaveMiddleLayout();
    void RestoreMiddleLayout();

    void UpdateStatusPortText();
    void UpdateFrameTitle();
    // The minimum size the model allows (lower for radios with 8 group members), within the work area the
    // window was fitted on.
    void UpdateMinimumSize();
    // Fits the window, its size and its minimum size, on the work area (of the screen it opens on).
    void FitOnScreen(const QRect& workArea);
    // After the document's image changed: panes reload, list panes go to their first cell.
    void OnDocumentImageReplaced();
    // The list panes go to their first cell, and the focus into the list grid.
    void MoveListPanesToFirstCell();
    // The list grid takes the focus once the middle row's panes are next placed: at start-up, and after a
    // language change has built the panes again.
    void FocusListGridOncePlaced() { focusListOncePlaced_ = true; }

    void OnUpload();
    // The Radio menu's writing and service commands (MainFrameRadio.cpp).
    void RegisterRadioCommands();
    void OnDownload();
    void DownloadDocumentImage(bool refresh);
    void OnMaintenance();
    void OnRadioService(int question, int operation);
    // Radio > Alignment: the alignment run on a copy of the document's image.
    void OnAlignmentCommand();
    RadioCommandServices RadioServices();
    void OnConfigure();
    // View > Main Items > Visible.
    void OnViewItemVisible();

    // The View menu's commands.
    // Shows or hides the columns of the Main Items entry in the list pane's grid (flip: the entry changes
    // first); the restriction rules keep a column hidden whatever the entry says.
    void ToggleMainItem(bool flip, int commandId);
    void OnHelpTopicToggle();
    // F1 where no pane answers it: the focused control's topic on the main window's form, else the form's.
    void OnHelp();
    void OnRelatedItemToggle();
    // Switches the middle row between the list layout and the zone-list layout.
    void OnChangeDisplayMode();
    // After the language changed: the menus and every open pane are built again in the new language; the
    // document's image is untouched.
    void ReloadAfterLanguageChange();

    // The settings the frame keeps, written when it closes.
    void OnDestroy();

    CRD482View* MainView() const { return mainView_; }
    HPainBaseView* PaneView(int index) const { return views_[index]; }
    HSplitterWnd* OuterSplitter() const { return outer_; }
    HSplitterWnd* TopSplitter() const { return top_; }
    HSplitterWnd* MiddleSplitter() const { return middle_; }
    HSplitterWnd* BottomSplitter() const { return bottom_; }
    HPainBaseDlg* Selector() const;
    QToolBar* ToolBar() const { return toolBar_; }
    QString StatusPortText() const;
    PaneSet CurrentPaneSet() const { return paneSet_; }

    // Called once when the window is first exposed (start-up measurement).
    void SetFirstExposeHandler(std::function<void()> handler) { firstExpose_ = std::move(handler); }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A command's focus rule in the main window: the focus goes back where it was when the command ends,
    // unless the command moved the list panes to their first cells, which put it in the list grid. The
    // window is activated again either way.
    class CommandFocus {
    public:
        explicit CommandFocus(CMainFrame& frame)
            : back_(&frame), frame_(frame), firstCellMoves_(frame.firstCellMoves_)
        {
        }
        ~CommandFocus()
        {
            if (frame_.firstCellMoves_ != firstCellMoves_)
                back_.LeaveFocus();
        }
        CommandFocus(const CommandFocus&) = delete;
        CommandFocus& operator=(const CommandFocus&) = delete;

    private:
        FocusReturn back_;
        const CMainFrame& frame_;
        int firstCellMoves_;
    };

    bool CreateBars();
    void CreateToolBar();
    bool OnCreateClient();
    void PlacePaneSet(const PaneSetRow& row);
    ZoneSelectorPane* ZoneSelector() const;
    ListPane* ListPaneFor(int commandId) const;
    bool StoreTypedText();
    bool ShowsZoneListLayout() const;
    void RegisterCommands();
    void RegisterPageCommands();
    void RegisterViewCommands();
    void RegisterHelpCommands();
    void RegisterAccelerators();
    void InstallMenus();
    void ConnectMenuSetUp();
    // What the menus are set up for now: the focus, the list pane and its grid, the document's image.
    MenuSetupContext CurrentMenuContext() const;
    // The Main Items entry of the command in the list pane's table; null when there is none.
    MainItemEntry* MainItemOf(int commandId) const;
    bool IsMainItemEnabled(int commandId) const;
    // After a bottom pane was shown or hidden: the bottom row and its panes follow the two flags.
    void ArrangeBottomRow();
    // The selector in the row above the list pane, as high as its tabs (at least the given height; none
    // for 0).
    void ShowSelector(PaneSelectorDialog* selector, int rowHeight);
    void UpdateMiddleStretch();
    void WidenMiddleColumnToZoneList();
    void UpdateBottomStretch();
    // The panes just placed are those the list grid waited for to take the focus.
    void TakeFocusIfPlacedForIt();
    std::string MiddleSection() const;
    void SaveSplitters();
    void SaveWindowSettings();
    void SaveHardwareSettings();

    CRD482Doc& document_;
    CommandRegistry commands_;
    QToolBar* toolBar_ = nullptr;
    QLabel* portText_ = nullptr;
    HSplitterWnd* outer_ = nullptr;
    HSplitterWnd* top_ = nullptr;
    HSplitterWnd* middle_ = nullptr;
    HSplitterWnd* bottom_ = nullptr;
    CRD482View* mainView_ = nullptr;
    HPaneSplitterView* middleLeft_ = nullptr;
    std::array<HPainBaseView*, kPaneViewCount> views_{};
    PaneSet paneSet_ = PaneSet::None;
    int selectedGroup_ = -1;
    bool bottomRowShown_ = true;
    bool bothBottomShown_ = true;
    bool displayModeToggle_ = false;
    bool destroyed_ = false;
    int firstCellMoves_ = 0;           // how often the list panes went to their first cells
    bool focusListOncePlaced_ = false; // the next placed list grid takes the focus
    std::function<void()> firstExpose_;
    QRect workArea_; // where the window was fitted; none before
};
