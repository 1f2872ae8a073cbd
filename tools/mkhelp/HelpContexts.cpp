#include "tools/mkhelp/HelpContexts.h"

#include "app/ui/PageTable.h"
#include "app/ui/PaneSetTable.h"
#include "core/ProgramGlobals.h"
#include "image/EepromItems.h"
#include "image/FirmwareAsked.h"
#include "image/FlashPage1Items.h"
#include "image/ProjectFile.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "settings/operation/OptionSettings.h"
#include "share/ui/HPainBaseDlg.h"
#include "share/ui/QuietPaneHost.h"
#include "tools/mkhelp/ShownWindows.h"

#include <QComboBox>

#include <algorithm>
#include <set>

namespace {

int Bcd(int value)
{
    return (value / 10) << 4 | value % 10;
}

int FromBcd(int byte)
{
    return (byte >> 4) * 10 + (byte & 0x0F);
}

std::array<int, 3> FirmwareOf(const Byte* image)
{
    return {FromBcd(GetEepromItem(kEepromFirmwareSecond, 0, image, 0)),
            FromBcd(GetEepromItem(kEepromFirmwareThird, 0, image, 0)),
            FromBcd(GetEepromItem(kEepromFirmwareFourth, 0, image, 0))};
}

// The version just before 1.a.b.c, as the radio counts its parts (two decimal digits each).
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

// The combos a window shows and the lists of its grids' list columns, by the form of the pane holding them.
void ReadOffers(const QWidget& window, int formId, int helpGroup, std::size_t context,
                const std::map<int, std::set<int>>& topicControls, HelpContextOffers& into)
{
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        const auto* controls = dynamic_cast<const ControlPane*>(child);
        if (controls == nullptr)
            continue;
        for (const QComboBox* combo : controls->findChildren<const QComboBox*>()) {
            const int controlId = controls->ControlIdOf(combo);
            if (controlId <= 0 || controls->GetWidget(controlId) != combo || combo->isHidden())
                continue;
            std::vector<std::string> texts;
            for (int item = 0; item < combo->count(); ++item)
                if (std::string text = combo->itemText(item).toStdString(); !text.empty())
                    texts.push_back(std::move(text));
            into.offers[{controls->DialogId(), controlId}].push_back({context, helpGroup, std::move(texts)});
        }
    }
    static const std::set<int> none;
    const auto topics = topicControls.find(formId);
    for (const auto& [gridId, grid] :
         ReadGridColumns(window, topics != topicControls.end() ? topics->second : none))
        for (const auto& [column, list] : grid.lists)
            into.offers[{formId, gridId, column}].push_back({context, helpGroup, GridListTexts(list)});
}

// A registry window opened on a copy of the image, read while it runs, and cancelled.
void ReadWindowOffers(const RegisteredWindow& registered, const Byte* image, std::size_t context,
                      const std::map<int, std::set<int>>& topicControls, HelpContextOffers& into)
{
    RadioImage copy;
    std::copy_n(image, copy.size(), copy.begin());
    std::unique_ptr<TableDialog> window = registered.openToShow(copy.data(), nullptr);
    ScopedModalResponder responder(ModalKind::Dialog, window->DialogId(), [&](const ModalRequest&) {
        ReadOffers(*window, registered.tables->formId, window->HelpGroup(), context, topicControls, into);
        return static_cast<int>(kIdCancel);
    });
    window->DoModal();
    TakeUnansweredModalRuns();
}

// The main window's panes, each template once.
std::vector<PaneSlot> PaneSlots()
{
    std::vector<PaneSlot> built;
    std::set<int> seen;
    for (const PaneSetRow& row : PaneSetTable())
        for (const PaneSlot& slot : row.panes)
            if (slot.factory != nullptr && seen.insert(slot.templateId).second)
                built.push_back(slot);
    return built;
}

// A pane built on its own on a copy of the image, and read.
void ReadPaneOffers(const PaneSlot& slot, const Byte* image, std::size_t context,
                    const std::map<int, std::set<int>>& topicControls, HelpContextOffers& into)
{
    RadioImage copy;
    std::copy_n(image, copy.size(), copy.begin());
    QuietPaneHost host;
    std::unique_ptr<HPainBaseDlg> pane = slot.factory(PaneContext{copy.data(), host, 0});
    pane->Create(slot.templateId, nullptr);
    ReadOffers(*pane, slot.templateId, -1, context, topicControls, into);
    TakeUnansweredModalRuns();
}

class ContextReader {
public:
    explicit ContextReader(std::filesystem::path folder)
        : folder_(std::move(folder)), registry_(PageRegistry()), panes_(PaneSlots()),
          topicControls_(TopicControlsByForm())
    {
    }

    // A context with every window and pane read in it; what the firmware comparisons asked, by window (the
    // registry's windows, then the panes).
    std::vector<FirmwareAsked> ReadAll(const HelpContext& context)
    {
        std::vector<FirmwareAsked> asked(registry_.size() + panes_.size());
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
            ScopedFirmwareAsked recording(asked != nullptr ? (*asked)[window] : ignored);
            if (window >= registry_.size())
                ReadPaneOffers(panes_[window - registry_.size()], image.data(), index, topicControls_,
                               offers_);
            else if (registry_[window].openToShow != nullptr)
                ReadWindowOffers(registry_[window], image.data(), index, topicControls_, offers_);
        }
    }

    HelpContextOffers Take() { return std::move(offers_); }

private:
    static constexpr std::size_t kUnread = static_cast<std::size_t>(-1);

    std::size_t Add(const HelpContext& context, RadioImage& image)
    {
        if (!ReadContextImage(folder_, context, image.data()))
            return kUnread;
        if (context.IsBase()) {
            offers_.baseFirmware[context.model] = FirmwareOf(image.data());
            offers_.baseOptionUnit[context.model] = GetEeprom207(image.data());
        }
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
        if (types.insert(GetRadioType(image.data())).second)
            models.push_back(row.code);
    }
    return models;
}

} // namespace

bool ReadContextImage(const std::filesystem::path& programFolder, const HelpContext& context, Byte* image)
{
    const std::string file = GetTemplateFileName(context.model, false);
    if (file.empty() || ReadProjectFile((programFolder / file).string(), image) != 1)
        return false;
    if (context.firmware) {
        const auto [a, b, c] = *context.firmware;
        SetEepromItem(kEepromFirmwareMajor, image, 0, 0, 1);
        SetEepromItem(kEepromFirmwareSecond, image, 0, 0, Bcd(a));
        SetEepromItem(kEepromFirmwareThird, image, 0, 0, Bcd(b));
        SetEepromItem(kEepromFirmwareFourth, image, 0, 0, Bcd(c));
    }
    if (context.variant)
        SetEepromItem(kEepromFirmwareVariant, image, 0, 0, *context.variant);
    if (context.optionUnit)
        SetEeprom207(image, *context.optionUnit);
    if (context.oneGroupMode)
        SetOneGroupMode(image, 1);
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
        reader.ReadAll({.model = model.code, .oneGroupMode = true});
        std::map<std::array<int, 3>, std::set<std::size_t>> windowsByVersion;
        for (std::size_t window = 0; window < asked.size(); ++window)
            for (const std::array<int, 3>& version : asked[window].versions) {
                windowsByVersion[version].insert(window);
                windowsByVersion[VersionBefore(version)].insert(window);
            }
        for (const auto& [version, windows] : windowsByVersion)
            reader.ReadWindows({model.code, kAccessNormal, version}, windows);
    }
    for (ModelCode model : TypeRepresentatives()) {
        for (int variant : {kFirmwareStandard, kFirmwareLtr, kFirmwareAus})
            reader.ReadAll({model, kAccessNormal, {}, variant});
        for (const ST_DISPDATA* unit = OptionUnitOptions; unit->value != kOptionTableEnd; ++unit)
            reader.ReadAll({model, kAccessNormal, {}, {}, unit->value});
    }
    g_accessLevel = accessLevel;
    TakeUnansweredModalRuns(); // messages a window shows while it opens are no concern of the help
    return reader.Take();
}
