/*
 * Loads a model's default file into an image, changes it as a context says, opens windows and
 * panes on copies of it, and records what their combos and grid list columns offer.
 * ReadOffersInContexts drives this through one ContextReader: each context gets an index, and
 * every reading is filed under its control's key with that index. The plain reading of a model has
 * to come first, because it notes the firmware versions each window compared with, and those
 * decide which further contexts are read. Windows run modally and are read from inside a responder
 * that then cancels them. The access level is a global that changes from context to context and is
 * put back at the end.
 */
#include "tools/mkhelp/HelpContexts.h"

#include "app/ui/PageTable.h"
#include "app/ui/PaneSetTable.h"
#include "core/ProgramGlobals.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FirmwareAsked.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ProjectFile.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "share/ui/HPainBaseDlg.h"
#include "share/ui/QuietPaneHost.h"
#include "tools/mkhelp/FieldFacts.h"
#include "tools/mkhelp/ShownWindows.h"

#include <QComboBox>

#include <algorithm>
#include <functional>
#include <set>

namespace {

// Packs two decimal digits into one byte, tens in the high four bits: 27 becomes 0x27. The value
// must lie in 0 to 99, since 100 would put ten, which is no decimal digit, in the high half.
int Bcd(int value)
{
    return (value / 10) << 4 | value % 10;
}

// The reverse of Bcd: 0x27 gives 2 * 10 + 7 = 27. Halves above 9 are not rejected, so 0xFF gives
// 165.
int FromBcd(int byte)
{
    return (byte >> 4) * 10 + (byte & 0x0F);
}

// The three parts after the leading 1, in the order PutFirmwareVersion stores them; the major part
// is not read.
std::array<int, 3> FirmwareOf(const Byte* image)
{
    return {FromBcd(GetEepromItem(kEepromFirmwareSecond, 0, image, 0)),
            FromBcd(GetEepromItem(kEepromFirmwareThird, 0, image, 0)),
            FromBcd(GetEepromItem(kEepromFirmwareFourth, 0, image, 0))};
}

// Where a window's offers go: the control, the help group its window was opened for, and its choices.
using OfferSink =
    std::function<void(const OfferKey&, int helpGroup, std::vector<std::string>, std::string shown)>;

// The combos a window shows and the lists of its grids' list columns, by the form of the pane holding them.
// A combo disabled with nothing chosen offers nothing where `blankOffersNothing` (a window whose gating
// combos decide what its others offer).
void ReadOffers(const QWidget& window, int formId, int helpGroup,
                const std::map<int, std::set<int>>& topicControls, const OfferSink& sink,
                bool blankOffersNothing = false)
{
    // The search goes through all descendants, so panes nested in tabs or in other panes are read
    // too.
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        const auto* controls = dynamic_cast<const ControlPane*>(child);
        if (controls == nullptr)
            continue;
        for (const QComboBox* combo : controls->findChildren<const QComboBox*>()) {
            const int controlId = controls->ControlIdOf(combo);
            // The combo search is recursive as well, so an outer pane also finds the combos of
            // panes inside it. Only a combo the pane itself returns for the id is kept. isHidden
            // asks about the combo's own state; isVisible would also be false while a parent is
            // not on screen.
            if (controlId <= 0 || controls->GetWidget(controlId) != combo || combo->isHidden())
                continue;
            std::vector<std::string> texts;
            const int listed = blankOffersNothing && OffersNothing(*combo) ? 0 : combo->count();
            for (int item = 0; item < listed; ++item)
                if (std::string text = combo->itemText(item).toStdString(); !text.empty())
                    texts.push_back(std::move(text));
            // Sent even when the list is empty: a control that was read and offered nothing stays
            // distinct from one that was not read in this context.
            sink({controls->DialogId(), controlId}, helpGroup, std::move(texts),
                 combo->currentText().toStdString());
        }
    }
    static const std::set<int> none;
    const auto topics = topicControls.find(formId);
    // Grid lists are filed under the form passed in, while combos are filed under the dialog id of
    // the pane that holds them. A list column has no single shown choice, so that text stays
    // empty.
    for (const auto& [gridId, grid] :
         ReadGridColumns(window, topics != topicControls.end() ? topics->second : none))
        for (const auto& [column, list] : grid.lists)
            sink({formId, gridId, column}, helpGroup, GridListTexts(list), {});
}

// A registry window opened on a copy of the image, read while it runs (after the context's picks, where it
// has them), and cancelled.
void ReadWindowOffers(const RegisteredWindow& registered, const Byte* image, const HelpContext& context,
                      const std::map<int, std::set<int>>& topicControls, const OfferSink& sink)
{
    RadioImage copy;
    std::copy_n(image, copy.size(), copy.begin());
    std::unique_ptr<TableDialog> window = registered.openToShow(copy.data(), nullptr);
    // Set up before DoModal, which returns only once the window closes: the reading happens inside
    // this callback, while the window runs, and the returned cancel ends the run.
    ScopedModalResponder responder(ModalKind::Dialog, window->DialogId(), [&](const ModalRequest&) {
        const std::span<const int> gating = registered.tables->gatingCombos;
        if (!context.picks) {
            ReadOffers(*window, registered.tables->formId, window->HelpGroup(), topicControls, sink,
                       !gating.empty());
        } else if (PickInWindow(*window, gating, context.picks->texts)) {
            const std::size_t picked = context.picks->texts.size();
            ReadOffers(
                *window, registered.tables->formId, window->HelpGroup(), topicControls,
                [&](const OfferKey& key, int group, std::vector<std::string> choices, std::string shown) {
                    // Keeps only what these picks settle. With two gating combos and one pick
                    // made, the second gating combo is recorded and all else is dropped; after two
                    // picks, the combos that do not gate are recorded. Grid columns are left out
                    // of contexts with picks.
                    if (key.column < 0 && ReadsAfterPicks(gating, picked, key.control))
                        sink(key, group, std::move(choices), std::move(shown));
                },
                true);
        }
        return static_cast<int>(kIdCancel);
    });
    window->DoModal();
    TakeUnansweredModalRuns();
}

// What a window's gating combo lists after the picks before it; opened on a copy of the image.
std::vector<std::string> GatingChoices(const RegisteredWindow& registered, const Byte* image,
                                       const std::vector<std::string>& picks)
{
    RadioImage copy;
    std::copy_n(image, copy.size(), copy.begin());
    std::unique_ptr<TableDialog> window = registered.openToShow(copy.data(), nullptr);
    std::vector<std::string> texts;
    ScopedModalResponder responder(ModalKind::Dialog, window->DialogId(), [&](const ModalRequest&) {
        const std::span<const int> gating = registered.tables->gatingCombos;
        // A failed pick leaves the list empty, so PickSequences does not extend that sequence.
        if (!PickInWindow(*window, gating, picks))
            return static_cast<int>(kIdCancel);
        // The number of picks is the index of the next gating combo, so there must be fewer picks
        // than gating combos.
        if (const QComboBox* combo = FindCombo(*window, gating[picks.size()]);
            combo && !OffersNothing(*combo))
            for (int item = 0; item < combo->count(); ++item)
                texts.push_back(combo->itemText(item).toStdString());
        return static_cast<int>(kIdCancel);
    });
    window->DoModal();
    TakeUnansweredModalRuns();
    return texts;
}

} // namespace

// Works level by level, opening the window once for each sequence found so far to see what the
// next combo lists after it. If the first combo lists A and B, and the second lists x after A and
// y after B, the result is A; B; A x; B y.
std::vector<std::vector<std::string>> PickSequences(const RegisteredWindow& registered, const Byte* image)
{
    std::vector<std::vector<std::string>> sequences;
    // Starts with one empty sequence, not with none: the first round needs it to ask what the
    // first combo lists before any pick.
    std::vector<std::vector<std::string>> shorter{{}};
    for (std::size_t combo = 0; combo < registered.tables->gatingCombos.size(); ++combo) {
        std::vector<std::vector<std::string>> longer;
        for (const std::vector<std::string>& before : shorter)
            for (const std::string& text : GatingChoices(registered, image, before)) {
                longer.push_back(before);
                longer.back().push_back(text);
            }
        // Copied into the result before the move below empties it. A level that finds nothing
        // leaves no sequences to extend, and the remaining rounds add nothing.
        sequences.insert(sequences.end(), longer.begin(), longer.end());
        shorter = std::move(longer);
    }
    return sequences;
}

namespace {

// The main window's panes, each template once.
std::vector<PaneSlot> PaneSlots()
{
    std::vector<PaneSlot> built;
    // Tested after the factory check, so a slot without a factory does not use up its template id
    // for a later slot that has one.
    std::set<int> seen;
    for (const PaneSetRow& row : PaneSetTable())
        for (const PaneSlot& slot : row.panes)
            if (slot.factory != nullptr && seen.insert(slot.templateId).second)
                built.push_back(slot);
    return built;
}

// A pane built on its own on a copy of the image, and read.
void ReadPaneOffers(const PaneSlot& slot, const Byte* image,
                    const std::map<int, std::set<int>>& topicControls, const OfferSink& sink)
{
    RadioImage copy;
    std::copy_n(image, copy.size(), copy.begin());
    // Declared before the pane so that it is destroyed after it; the pane is given a context
    // naming this host.
    QuietPaneHost host(kHelpPaneGroup);
    std::unique_ptr<HPainBaseDlg> pane = slot.factory(PaneContext{copy.data(), host, kHelpPaneGroup});
    pane->Create(slot.templateId, nullptr);
    // A pane is not opened for a help group, hence -1.
    ReadOffers(*pane, slot.templateId, -1, topicControls, sink);
    TakeUnansweredModalRuns();
}

// Holds the windows, the panes and the offers gathered so far. Windows and panes share one
// numbering: registry windows first, then panes, so with 40 windows number 42 is the third pane.
// The sets of windows and the firmware notes passed around all use it.
class ContextReader {
public:
    explicit ContextReader(std::filesystem::path folder)
        : folder_(std::move(folder)), registry_(PageRegistry()), panes_(PaneSlots()),
          topicControls_(TopicControlsByForm())
    {
    }

    std::size_t WindowCount() const { return registry_.size() + panes_.size(); }

    // A context with every window and pane read in it; what the firmware comparisons asked, by window (the
    // registry's windows, then the panes).
    std::vector<FirmwareAsked> ReadAll(const HelpContext& context)
    {
        // Sized before reading, because ReadWindows indexes it by window number. If the model's
        // file cannot be read, the entries stay empty and no firmware contexts follow from them.
        std::vector<FirmwareAsked> asked(WindowCount());
        std::set<std::size_t> every;
        for (std::size_t window = 0; window < asked.size(); ++window)
            every.insert(window);
        ReadWindows(context, every, &asked);
        return asked;
    }

    // A context with the given windows read in it, noting what each asked of the firmware where asked.
    void ReadWindows(const HelpContext& context, const std::set<std::size_t>& windows,
                     std::vector<FirmwareAsked>* asked = nullptr)
    {
        RadioImage image{};
        const std::size_t index = Add(context, image);
        if (index == kUnread)
            return;
        FirmwareAsked ignored;
        for (std::size_t window : windows) {
            const OfferSink sink = [&](const OfferKey& key, int group, std::vector<std::string> choices,
                                       std::string shown) {
                // Appends without looking for an earlier entry: a control read in two windows of
                // one form has two entries for the same context, with the help group of each.
                offers_.offers[key].push_back({index, group, std::move(choices), std::move(shown)});
            };
            // Lives for one turn of the loop, so the comparisons made while this window is read
            // are noted under its number and not under the next one's.
            ScopedFirmwareAsked recording(asked != nullptr ? (*asked)[window] : ignored);
            if (window >= registry_.size())
                ReadPaneOffers(panes_[window - registry_.size()], image.data(), topicControls_, sink);
            else if (registry_[window].openToShow != nullptr)
                ReadWindowOffers(registry_[window], image.data(), context, topicControls_, sink);
        }
    }

    // The windows that pick in gating combos of their own, after each sequence of picks a person can make.
    void ReadPicks(ModelCode model)
    {
        RadioImage image{};
        if (!ReadContextImage(folder_, {model}, image.data()))
            return;
        for (std::size_t window = 0; window < registry_.size(); ++window) {
            const RegisteredWindow& registered = registry_[window];
            if (registered.openToShow == nullptr || registered.tables->gatingCombos.empty())
                continue;
            // Each sequence becomes a context of its own, read in this window alone. The picks are
            // moved into it, as the list is not used again.
            for (std::vector<std::string>& picks : PickSequences(registered, image.data()))
                ReadWindows(
                    {.model = model, .picks = WindowPicks{registered.tables->formId, std::move(picks)}},
                    {window});
        }
    }

    // The index the next context read gets.
    std::size_t NextContext() const { return offers_.contexts.size(); }

    HelpContextOffers Take() { return std::move(offers_); }

private:
    // The largest value of the type, which no index into the contexts reaches.
    static constexpr std::size_t kUnread = static_cast<std::size_t>(-1);

    // Registers a context only once its image has been read, so a model without a readable file
    // takes up no index. The base context also leaves its firmware and image by model, for use
    // after the reading.
    std::size_t Add(const HelpContext& context, RadioImage& image)
    {
        if (!ReadContextImage(folder_, context, image.data()))
            return kUnread;
        if (context.IsBase()) {
            offers_.baseFirmware[context.model] = FirmwareOf(image.data());
            offers_.baseImages[context.model] = image;
        }
        // Must be set before the windows are opened. It is not put back here; ReadOffersInContexts
        // does that after the last context.
        g_accessLevel = context.accessLevel;
        offers_.contexts.push_back(context);
        return offers_.contexts.size() - 1;
    }

    std::filesystem::path folder_;
    std::vector<RegisteredWindow> registry_;
    std::vector<PaneSlot> panes_;
    std::map<int, std::set<int>> topicControls_;
    HelpContextOffers offers_;
};

// The first model of each radio type: the option units and firmware variants are read on it.
std::vector<ModelCode> TypeRepresentatives()
{
    std::vector<ModelCode> models;
    std::set<int> types;
    RadioImage image{};
    for (const ModelIdentificationRow& row : ModelIdentificationTable()) {
        WriteModelIdentity(image.data(), row.identity);
        // insert reports true only for a type not met before, so the first model in table order
        // stands for its type. Writing the identity into a blank image is enough to ask for the
        // type, without loading the model's file.
        if (types.insert(GetRadioType(image.data())).second)
            models.push_back(row.code);
    }
    return models;
}

} // namespace

// Picks go in order, since a later combo's list can depend on the earlier ones. There must be no
// more texts than gating combos. On false, the picks already made remain in the window.
bool PickInWindow(const QWidget& window, std::span<const int> gatingCombos,
                  const std::vector<std::string>& texts)
{
    for (std::size_t pick = 0; pick < texts.size(); ++pick) {
        QComboBox* combo = FindCombo(window, gatingCombos[pick]);
        const int item = combo != nullptr ? combo->findText(QString::fromStdString(texts[pick])) : -1;
        if (item < 0)
            return false;
        combo->setCurrentIndex(item);
        // Qt sends activated only when a person chooses an item, not for setCurrentIndex, so it is
        // sent by hand to run the handlers that listen for it.
        emit combo->activated(item);
    }
    return true;
}

// With gating combos 10 and 20, one pick reads only 20, and two picks read only the controls that
// are neither. Combo 10 would need zero picks; PickSequences gives no empty sequence, so its list
// comes from the contexts without picks.
bool ReadsAfterPicks(std::span<const int> gatingCombos, std::size_t picked, int controlId)
{
    const auto gating = std::find(gatingCombos.begin(), gatingCombos.end(), controlId);
    if (gating == gatingCombos.end())
        return picked == gatingCombos.size();
    return static_cast<std::size_t>(gating - gatingCombos.begin()) == picked;
}

// Returns the first match, so where two panes use the same id the search order decides. A widget
// of that id that is not a combo is passed over.
QComboBox* FindCombo(const QWidget& window, int controlId)
{
    for (const QWidget* child : window.findChildren<QWidget*>())
        if (const auto* controls = dynamic_cast<const ControlPane*>(child))
            if (auto* combo = dynamic_cast<QComboBox*>(controls->GetWidget(controlId)))
                return combo;
    return nullptr;
}

// Both conditions are needed: an enabled combo with nothing chosen can still be opened, and a
// disabled one with a choice still shows it.
bool OffersNothing(const QComboBox& combo)
{
    return !combo.isEnabled() && combo.currentIndex() < 0;
}

void PutGroupMembers(Byte* image, std::span<const GroupMember> members)
{
    SetMaxGroup(image, kGroupCount);
    for (const GroupMember& member : members) {
        SetGroupMember(member.group, member.channel, image, member.slot);
        // A cleared bit marks the channel as in use.
        SetFlashBitMsb(member.channel, kChannelAllocationBits, image, 0);
    }
    // Comes after the loop, so that the flags are brought up to date with the members just
    // written.
    UpdateGroupEmptyFlags(image);
}

namespace {

// The groups a programmed document holds: groups 1 and 3 hold channels, the first two of group 1 with
// its PRI-2 channel in the second slot, and the radio's PRI-1 channel in group 3.
std::span<const GroupMember> ChannelsInGroups()
{
    // Each entry is group, slot, channel, all counted from 0: {2, 0, 2} is the third channel in
    // the first slot of group 3.
    static constexpr GroupMember members[] = {{0, 0, 0}, {0, 1, 1}, {2, 0, 2}};
    return members;
}

// Both constants must agree with ChannelsInGroups: slot 1 of the first group is filled there, and
// channel 2 is a member of the third group.
constexpr int kPri2Slot = 1;
constexpr int kPri1Channel = 2;

// What a programmed document's groups hold besides: group 1's PRI-2 channel, the radio's PRI-1 channel.
void PutPriorityChannels(Byte* image)
{
    for (int group = 0; group < kGroupCount; ++group)
        SetEepromItem(kEepromGroupPriority2Slot, image, 1, group, group == 0 ? kPri2Slot : 0xFF);
    // The channel number is split over two items; 2 fits in the low one, so the high one is zero.
    SetFlashItem(kFlashPri1ChannelLow, image, 0, 0, kPri1Channel);
    SetFlashItem(kFlashPri1ChannelHigh, image, 0, 0, 0);
}

} // namespace

// Counts down with a borrow from the last part: 2.0.0 becomes 1.99.99, and 1.5.0 becomes 1.4.99.
// Nothing comes before 0.0.0, which is returned unchanged.
std::array<int, 3> VersionBefore(std::array<int, 3> version)
{
    for (int part = 2; part >= 0; --part) {
        if (version[static_cast<std::size_t>(part)] > 0) {
            --version[static_cast<std::size_t>(part)];
            return version;
        }
        version[static_cast<std::size_t>(part)] = 99;
    }
    return {0, 0, 0};
}

// Each part must lie in 0 to 99 to fit its byte; FirmwareOf reads the same three back.
void PutFirmwareVersion(Byte* image, std::array<int, 3> version)
{
    const auto [a, b, c] = version;
    SetEepromItem(kEepromFirmwareMajor, image, 0, 0, 1);
    SetEepromItem(kEepromFirmwareSecond, image, 0, 0, Bcd(a));
    SetEepromItem(kEepromFirmwareThird, image, 0, 0, Bcd(b));
    SetEepromItem(kEepromFirmwareFourth, image, 0, 0, Bcd(c));
}

// The file is loaded first, since it supplies the image that the context's changes are then
// written over. The access level and the picks are not part of the image: the reader applies the
// one, and the opened window the other. False means the model has no template name or its file was
// not read.
bool ReadContextImage(const std::filesystem::path& programFolder, const HelpContext& context, Byte* image)
{
    const std::string file = GetTemplateFileName(context.model, false);
    if (file.empty() || ReadProjectFile((programFolder / file).string(), image) != 1)
        return false;
    if (context.firmware)
        PutFirmwareVersion(image, *context.firmware);
    if (context.variant)
        SetEepromItem(kEepromFirmwareVariant, image, 0, 0, *context.variant);
    if (context.channelsInGroups) {
        PutGroupMembers(image, ChannelsInGroups());
        PutPriorityChannels(image);
    }
    return true;
}

HelpContextOffers ReadOffersInContexts(const std::filesystem::path& programFolder)
{
    const int accessLevel = g_accessLevel;
    ContextReader reader(programFolder);
    for (const ModelIdentificationRow& model : ModelIdentificationTable()) {
        // What the rules compared the firmware with, by window, on the model as it comes.
        const std::vector<FirmwareAsked> asked = reader.ReadAll({model.code});
        for (int level : {kAccessEngineer, kAccessManufacture})
            reader.ReadAll({model.code, level});
        // Turned round from versions by window to windows by version, so each version is loaded
        // once and only the windows that compared with it are read again.
        std::map<std::array<int, 3>, std::set<std::size_t>> windowsByVersion;
        for (std::size_t window = 0; window < asked.size(); ++window)
            for (const std::array<int, 3>& version : asked[window].versions) {
                windowsByVersion[version].insert(window);
                windowsByVersion[VersionBefore(version)].insert(window);
            }
        for (const auto& [version, windows] : windowsByVersion)
            reader.ReadWindows({model.code, kAccessNormal, version}, windows);
        reader.ReadPicks(model.code);
    }
    for (ModelCode model : TypeRepresentatives())
        for (int variant : {kFirmwareStandard, kFirmwareLtr, kFirmwareAus})
            reader.ReadAll({model, kAccessNormal, {}, variant});
    g_accessLevel = accessLevel;
    TakeUnansweredModalRuns(); // messages a window shows while it opens are no concern of the help
    return reader.Take();
}
