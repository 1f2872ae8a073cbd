/*
 * Decides which pane fills which view of the main window for each pane set, and builds those
 * panes. The factory functions turn a PaneContext into a pane, the slot arrays pair each factory
 * with a view and a role, and kPaneSets ties the arrays to a layout mode and a settings section. A
 * caller finds a row with FindPaneSet and hands it to PlacePanes, which runs the factories in slot
 * order. Panes reach one another through callbacks that read the main view's pointers at the
 * moment of the call, so a neighbour may be built later or replaced.
 */
#include "app/ui/PaneSetTable.h"

#include "app/ui/MainInfoDlg.h"
#include "channel/ui/CHInfoSub.h"
#include "channel/ui/ChannelList.h"
#include "channel/ui/ChannelSetting_LTRGrp.h"
#include "channel/ui/ChannelSetting_LTRRF.h"
#include "channel/ui/LTRSystemInfo.h"
#include "frame/ui/HelpTopics.h"
#include "help/ui/RelatedItem.h"
#include "share/ui/HPainBaseView.h"
#include "zone/ui/ZoneInfoDlg.h"
#include "zone/ui/ZoneList.h"
#include "zone/ui/ZoneList_LTRGrp.h"
#include "zone/ui/ZoneList_LTRRF.h"

#include <QPointer>

#include <algorithm>
#include <functional>

namespace {

// Dialog templates of the panes.
constexpr int kZoneInfoTemplate = CZoneInfoDlg::kTemplateId;
constexpr int kHelpTopicsTemplate = 138;
constexpr int kRelatedItemsTemplate = 133;
constexpr int kChannelListTemplate = ChannelList::kTemplateId;
constexpr int kLtrRfChannelsTemplate = CChannelSetting_LTRRF::kTemplateId;
constexpr int kLtrGroupChannelsTemplate = 172;
constexpr int kLtrSystemInfoTemplate = CLTRSystemInfo::kTemplateId;
constexpr int kZoneListTemplate = CZoneList::kTemplateId;
constexpr int kLtrRfZoneListTemplate = CZoneList_LTRRF::kTemplateId;
constexpr int kLtrGroupZoneListTemplate = CZoneList_LTRGrp::kTemplateId;
constexpr int kChannelDetailTemplate = CCHInfoSub::kTemplateId;

// The main view a pane reaches its neighbours through; it clears itself should the view go first.
using MainViewRef = QPointer<CRD482View>;

// The zone list shown beside a channel grid, which its "Assign to Current Group" fills.
std::function<HPainBaseDlg*()> ShownZoneList(const PaneContext& context)
{
    // The lambda holds the view, not the list, because the left pane of a conventional or LTR row
    // is built before the zone list on its right. Reading the pointer here would catch the
    // outgoing list; reading it on each call gives the current one, or null when there is no view
    // or no list.
    return [view = MainViewRef(context.mainView)] {
        return view != nullptr ? view->m_pSecondListPane.data() : nullptr;
    };
}

// Takes the concrete grid type because SetZoneListSource is called on it before the pointer is
// returned as the base pane.
template <class Grid>
std::unique_ptr<HPainBaseDlg> WithZoneList(std::unique_ptr<Grid> grid, const PaneContext& context)
{
    grid->SetZoneListSource(ShownZoneList(context));
    return grid;
}

// The panes beside a zone list that follow its edits, reached through the main view.
ZoneListNeighbours ViewNeighbours(const PaneContext& context)
{
    // Each lambda below copies this guarded pointer instead of keeping the context, which lives
    // only as long as the placing call.
    const MainViewRef view(context.mainView);
    return {
        .refreshZoneMarks =
            [view] {
                // The list pane role is filled by the channel grids and by the LTR system pane
                // alike, so the cast lets through only what is a ChannelGridPane. A null pointer
                // casts to null and the call does nothing.
                if (auto* grid =
                        view != nullptr ? dynamic_cast<ChannelGridPane*>(view->m_pListPane.data()) : nullptr)
                    grid->RefreshZoneMarks();
            },
        .channelChanged =
            [view](int channel) {
                // Among the sets here only the zone-list set places a channel detail pane; without
                // one the notice is dropped.
                if (auto* detail =
                        view != nullptr ? dynamic_cast<CCHInfoSub*>(view->m_pChannelDetail.data()) : nullptr)
                    detail->OnChannelChanged(channel);
            },
        .showChannel =
            [view](int channel) {
                // Goes to the main view itself, so unlike the two callbacks above it does not look
                // for a pane first.
                if (view != nullptr)
                    view->ShowChannelDetail(channel);
            },
    };
}

// The list reads the group the zone information pane selected whenever it fills its rows.
template <class List> std::unique_ptr<HPainBaseDlg> MakeZoneListOf(const PaneContext& context)
{
    auto pane = std::make_unique<List>(context.image, &context.host, context.group);
    // Captures the host's address and not the context, since PlacePanes passes a local copy that
    // is gone when it returns. The host must therefore outlive the pane.
    pane->SetGroupSource([host = &context.host] { return host->SelectedGroup(); });
    pane->SetNeighbours(ViewNeighbours(context));
    return pane;
}

std::unique_ptr<HPainBaseDlg> MakeMainInfo(const PaneContext& context)
{
    return std::make_unique<CMainInfoDlg>(context.image);
}

std::unique_ptr<HPainBaseDlg> MakeZoneInfo(const PaneContext& context)
{
    return std::make_unique<CZoneInfoDlg>(context.image, &context.host);
}

std::unique_ptr<HPainBaseDlg> MakeChannelList(const PaneContext& context)
{
    return WithZoneList(std::make_unique<ChannelList>(context.image, &context.host), context);
}

std::unique_ptr<HPainBaseDlg> MakeLtrRfChannels(const PaneContext& context)
{
    return WithZoneList(std::make_unique<CChannelSetting_LTRRF>(context.image, &context.host), context);
}

std::unique_ptr<HPainBaseDlg> MakeLtrGroupChannels(const PaneContext& context)
{
    return WithZoneList(std::make_unique<CChannelSetting_LTRGrp>(context.image, &context.host), context);
}

// The LTR system of a group is the record of the same number.
std::unique_ptr<HPainBaseDlg> MakeLtrSystemInfo(const PaneContext& context)
{
    // The group number is taken once, at construction, and passed on unchanged, including the -1
    // that stands for no selected group.
    return std::make_unique<CLTRSystemInfo>(context.image, context.group, &context.host);
}

// The detail pane keeps the zone list beside it in step, once that list exists.
std::unique_ptr<HPainBaseDlg> MakeChannelDetail(const PaneContext& context)
{
    auto pane = std::make_unique<CCHInfoSub>(context.image, -1, 0);
    pane->SetZoneListSource(ShownZoneList(context));
    pane->SetHelpTopicHost(&context.host);
    return pane;
}

std::unique_ptr<HPainBaseDlg> MakeRelatedItems(const PaneContext& context)
{
    return std::make_unique<CRelatedItem>(nullptr, std::string(), &context.host, context.image);
}

std::unique_ptr<HPainBaseDlg> MakeHelpTopics(const PaneContext& context)
{
    return std::make_unique<CHelpTopics>(&context.host, context.image);
}

// These views appear in no other slot array, so changing the set in the middle row leaves these
// four panes alone.
constexpr PaneSlot kFixedPanes[] = {
    {kViewTopLeft, PaneRole::MainInfo, CMainInfoDlg::kTemplateId, true, MakeMainInfo},
    {kViewTopRight, PaneRole::ZoneInfo, kZoneInfoTemplate, true, MakeZoneInfo},
    {kViewBottomLeft, PaneRole::HelpTopics, kHelpTopicsTemplate, false, MakeHelpTopics},
    {kViewBottomRight, PaneRole::RelatedItems, kRelatedItemsTemplate, false, MakeRelatedItems},
};

constexpr PaneSlot kConventionalPanes[] = {
    {kViewMiddleLeft, PaneRole::ListPane, kChannelListTemplate, false, MakeChannelList},
    {kViewMiddleRight, PaneRole::SecondListPane, kZoneListTemplate, false, MakeZoneListOf<CZoneList>},
};

constexpr PaneSlot kLtrRfPanes[] = {
    {kViewMiddleLeft, PaneRole::ListPane, kLtrRfChannelsTemplate, false, MakeLtrRfChannels},
    {kViewMiddleRight, PaneRole::SecondListPane, kLtrRfZoneListTemplate, false,
     MakeZoneListOf<CZoneList_LTRRF>},
};

constexpr PaneSlot kLtrGroupPanes[] = {
    {kViewMiddleLeft, PaneRole::ListPane, kLtrGroupChannelsTemplate, false, MakeLtrGroupChannels},
    {kViewMiddleRight, PaneRole::SecondListPane, kLtrGroupZoneListTemplate, false,
     MakeZoneListOf<CZoneList_LTRGrp>},
};

// The right side is the same zone list as in the LTR group set; only the left pane differs, a form
// that keeps its own size and scrolls.
constexpr PaneSlot kLtrSystemPanes[] = {
    {kViewMiddleLeft, PaneRole::ListPane, kLtrSystemInfoTemplate, true, MakeLtrSystemInfo},
    {kViewMiddleRight, PaneRole::SecondListPane, kLtrGroupZoneListTemplate, false,
     MakeZoneListOf<CZoneList_LTRGrp>},
};

// The zone list moves to the left view here but keeps the SecondListPane role, which is how
// ShownZoneList still finds it for the detail pane.
constexpr PaneSlot kZoneListPanes[] = {
    {kViewMiddleLeft, PaneRole::SecondListPane, kZoneListTemplate, false, MakeZoneListOf<CZoneList>},
    {kViewMiddleRight, PaneRole::ChannelDetail, kChannelDetailTemplate, true, MakeChannelDetail},
};

// Passport has no row on purpose: FindPaneSet returns null for it and the panes stay. The three
// LTR sets name one settings section, so they share their column layout.
constexpr PaneSetRow kPaneSets[] = {
    {PaneSet::None, kListLayout, nullptr, kFixedPanes},
    {PaneSet::Conventional, kListLayout, "Spl3A", kConventionalPanes},
    {PaneSet::LtrRf, kListLayout, "Spl22A_LTR", kLtrRfPanes},
    {PaneSet::LtrGroup, kListLayout, "Spl22A_LTR", kLtrGroupPanes},
    {PaneSet::LtrSystem, kListLayout, "Spl22A_LTR", kLtrSystemPanes},
    {PaneSet::ZoneList, kZoneListLayout, "Spl3B", kZoneListPanes},
};

} // namespace

std::span<const PaneSetRow> PaneSetTable()
{
    return kPaneSets;
}

const PaneSetRow* FindPaneSet(PaneSet set)
{
    // Compares each row's set member, so LtrGroup yields the address of kPaneSets[3]. The table is
    // static, and the pointer stays valid for the whole run.
    const auto found = std::ranges::find(kPaneSets, set, &PaneSetRow::set);
    return found != std::end(kPaneSets) ? &*found : nullptr;
}

void PlacePanes(const PaneSetRow& row, const PaneViews& views, CRD482View& mainView,
                const PaneContext& context)
{
    // The caller's context is const and may carry no main view, so a copy is completed for the
    // factories.
    PaneContext placed = context;
    placed.mainView = &mainView;
    for (const PaneSlot& slot : row.panes) {
        // The pane leaves its unique_ptr here because the view takes ownership on the next call.
        HPainBaseDlg* pane = slot.factory(placed).release();
        // The view deletes the pane it held; the main view's pointer to that pane clears itself.
        views[slot.view]->SetPaneDialog(pane, slot.templateId, kSwShow, slot.scrollToDialog);
        // Going from Conventional to ZoneList, the first slot points SecondListPane at the new
        // list on the left; the second slot then deletes the old list on the right, which the main
        // view no longer refers to.
        mainView.SetPane(slot.role, pane);
    }
}
