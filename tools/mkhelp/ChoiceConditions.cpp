#include "tools/mkhelp/ChoiceConditions.h"

#include "app/ui/FileConvDlg.h"
#include "app/ui/PageTable.h"
#include "image/ProjectFile.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"
#include "settings/operation/OptionSettings.h"
#include "tools/mkhelp/FieldFacts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <set>

namespace {

constexpr auto kTypeNames = std::to_array<const char*>({"KR-611", "KR-614", "KR-619", "KR-6100", "KR-6200"});
constexpr auto kLevelPlaces =
    std::to_array<const char*>({"at the normal access level", "in Engineer Mode", "in Manufacture Mode"});
constexpr auto kVariantNames = std::to_array<const char*>({"standard", "LTR", "AUS"});

ModelIdentity IdentityOf(ModelCode model)
{
    for (const ModelIdentificationRow& row : ModelIdentificationTable())
        if (row.code == model)
            return row.identity;
    return {};
}

} // namespace

int RadioTypeOf(ModelCode model)
{
    RadioImage image{};
    WriteModelIdentity(image.data(), IdentityOf(model));
    return GetRadioType(image.data());
}

namespace {

std::string Joined(const std::vector<std::string>& words, const char* last)
{
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? last : ", ") + words[i];
    return text;
}

} // namespace

std::string LevelWords(const std::set<int>& levels)
{
    std::vector<std::string> places;
    for (int level : levels)
        places.emplace_back(kLevelPlaces[static_cast<std::size_t>(level)]);
    return Joined(places, " or ");
}

namespace {

int ProductTypeOf(ModelCode model)
{
    return IdentityOf(model).productType;
}

// "a portable (Product Type Portable)": every model of the product type is one; a person changes the
// product type only by converting the file to another model.
std::string ProductTypeWords(int productType)
{
    const std::string name = GetOptionText(ConvertProductTypeOptions, productType);
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "a " + lower + " (Product Type " + name + ")";
}

} // namespace

std::string ModelsText(const std::set<ModelCode>& models, const std::set<ModelCode>& shown)
{
    // A product type whose every shown model is among them is named by the product type.
    std::set<int> shownProducts;
    std::set<int> wholeProducts;
    for (ModelCode model : shown)
        shownProducts.insert(ProductTypeOf(model));
    for (int product : shownProducts)
        if (std::all_of(shown.begin(), shown.end(), [&](ModelCode model) {
                return ProductTypeOf(model) != product || models.count(model) != 0;
            }))
            wholeProducts.insert(product);
    if (shownProducts.size() < 2)
        wholeProducts.clear();
    std::vector<std::string> names;
    for (int type = 0; type < static_cast<int>(kTypeNames.size()); ++type) {
        std::vector<ModelCode> ofType;
        bool whole = true;
        for (ModelCode model : shown)
            if (RadioTypeOf(model) == type && wholeProducts.count(ProductTypeOf(model)) == 0) {
                if (models.count(model) != 0)
                    ofType.push_back(model);
                else
                    whole = false;
            }
        if (whole && !ofType.empty())
            names.emplace_back(kTypeNames[static_cast<std::size_t>(type)]);
        else
            for (ModelCode model : ofType)
                names.push_back(ModelName(model));
    }
    for (int product : wholeProducts)
        names.push_back(ProductTypeWords(product));
    return Joined(names, ", ");
}

namespace {

// Along one thing a context changes: the values it was read at, and those that offered the choice.
template <typename Value> struct Axis {
    std::set<Value> shown;
    std::set<Value> offering;
    void Add(const Value& value, bool offers)
    {
        shown.insert(value);
        if (offers)
            offering.insert(value);
    }
    // The choice depends on this thing.
    bool Decides() const { return !offering.empty() && offering != shown; }
};

std::string VersionText(const std::array<int, 3>& version)
{
    return "1." + std::to_string(version[0]) + "." + std::to_string(version[1]) + "." +
           std::to_string(version[2]);
}

// Offered from a version on, or before one; else at the versions that offer it.
std::string FirmwareWordsOf(const Axis<std::array<int, 3>>& axis)
{
    const auto first = *axis.offering.begin();
    const bool upward = std::all_of(axis.shown.begin(), axis.shown.end(), [&](const auto& version) {
        return (version >= first) == (axis.offering.count(version) != 0);
    });
    if (upward)
        return FirmwareWords(FirmwareVersion{first[0], first[1], first[2]});
    const auto after = std::find_if(axis.shown.begin(), axis.shown.end(),
                                    [&](const auto& version) { return axis.offering.count(version) == 0; });
    const bool downward = std::all_of(axis.shown.begin(), axis.shown.end(), [&](const auto& version) {
        return (version < *after) == (axis.offering.count(version) != 0);
    });
    if (downward)
        return "with firmware before " + VersionText(*after);
    std::vector<std::string> versions;
    for (const auto& version : axis.offering)
        versions.push_back(VersionText(version));
    return "with firmware " + Joined(versions, " or ");
}

std::string VariantWords(const std::set<int>& variants)
{
    std::vector<std::string> names;
    for (int variant : variants)
        names.emplace_back(kVariantNames[static_cast<std::size_t>(variant)]);
    return "with the " + Joined(names, " or ") + " firmware variant";
}

// The label of the window's gating combo at a place in its picks.
std::string GatingLabel(int form, std::size_t pick)
{
    static const std::map<int, const PageTables*> tablesByForm = [] {
        std::map<int, const PageTables*> byForm;
        for (const RegisteredWindow& window : PageRegistry())
            byForm.emplace(window.tables->formId, window.tables);
        return byForm;
    }();
    const PageTables* tables = tablesByForm.at(form);
    return ControlLabel(*tables, *FindControl(*tables, tables->gatingCombos[pick]));
}

// The sequences of picks that offer a choice, in words: those that share their earlier picks are one
// alternative, naming the last pick's texts, or the few it does not take ("when Product Type is Portable
// and LCD Type is LCD", "when DTMF Pause Code is not Disable").
std::vector<std::string> PicksWords(int form, const Axis<std::vector<std::string>>& picks)
{
    std::map<std::vector<std::string>, std::pair<std::vector<std::string>, std::vector<std::string>>>
        lastByEarlier; // earlier picks -> (the last texts that offer it, those that do not)
    for (const std::vector<std::string>& sequence : picks.shown) {
        const std::vector<std::string> earlier(sequence.begin(), sequence.end() - 1);
        auto& [offering, others] = lastByEarlier[earlier];
        (picks.offering.count(sequence) != 0 ? offering : others).push_back(sequence.back());
    }
    std::vector<std::string> alternatives;
    for (const auto& [earlier, last] : lastByEarlier) {
        const auto& [offering, others] = last;
        if (offering.empty())
            continue;
        std::string words;
        for (std::size_t pick = 0; pick < earlier.size(); ++pick)
            words += (pick == 0 ? "when " : " and ") + GatingLabel(form, pick) + " is " + earlier[pick];
        words += (earlier.empty() ? "when " : " and ") + GatingLabel(form, earlier.size());
        const bool fewerOthers = !others.empty() && others.size() < offering.size();
        words += fewerOthers ? " is not " + Joined(others, " or ") : " is " + Joined(offering, " or ");
        alternatives.push_back(std::move(words));
    }
    return alternatives;
}

bool Offers(const ContextOffer& offer, const std::string& choice)
{
    return std::find(offer.choices.begin(), offer.choices.end(), choice) != offer.choices.end();
}

bool OffersAtBase(const HelpContextOffers& all, const std::vector<const ContextOffer*>& offered,
                  const std::string& choice)
{
    return std::any_of(offered.begin(), offered.end(), [&](const ContextOffer* offer) {
        return all.contexts[offer->context].IsBase() && Offers(*offer, choice);
    });
}

// Where one model offers the choice: the alternatives, each in words ("" everywhere); none when it never
// does. A context changes one thing of the default file: where the file as it comes offers the choice, each
// thing that withdraws it is one more part of the one alternative; where it does not, each thing that
// offers it is an alternative of its own.
std::optional<std::vector<std::string>> ConditionOnModel(const HelpContextOffers& all, ModelCode model,
                                                         const std::vector<const ContextOffer*>& offered,
                                                         const std::string& choice)
{
    Axis<int> levels;
    Axis<std::array<int, 3>> firmware;
    Axis<int> variants;
    Axis<std::vector<std::string>> picks; // each sequence of picks, in the window `pickForm`
    int pickForm = 0;
    for (const ContextOffer* offer : offered) {
        const HelpContext& context = all.contexts[offer->context];
        const bool offers = Offers(*offer, choice);
        if (context.picks) {
            picks.Add(context.picks->texts, offers);
            pickForm = context.picks->form;
        } else if (context.firmware)
            firmware.Add(*context.firmware, offers);
        else if (context.variant)
            variants.Add(*context.variant, offers);
        else if (context.model == model)
            levels.Add(context.accessLevel, offers);
        if (context.IsBase() && context.model == model)
            if (const auto base = all.baseFirmware.find(model); base != all.baseFirmware.end())
                firmware.Add(base->second, offers);
    }
    // A window that picks in its own gating combos offers its other choices after the picks: each sequence
    // of picks that offers the choice is an alternative.
    if (!picks.shown.empty()) {
        if (picks.offering.empty())
            return std::nullopt;
        if (!picks.Decides())
            return std::vector<std::string>{""};
        return PicksWords(pickForm, picks);
    }
    if (levels.offering.empty() && firmware.offering.empty() && variants.offering.empty())
        return std::nullopt;
    std::vector<std::string> parts;
    if (levels.Decides())
        parts.push_back(LevelWords(levels.offering));
    if (firmware.Decides())
        parts.push_back(FirmwareWordsOf(firmware));
    if (variants.Decides())
        parts.push_back(VariantWords(variants.offering));
    if (!OffersAtBase(all, offered, choice) && !parts.empty())
        return parts;
    std::string words;
    for (const std::string& part : parts)
        words += (words.empty() ? "" : " and ") + part;
    return std::vector<std::string>{words};
}

bool ReadsVariant(const HelpContextOffers& all, const std::vector<const ContextOffer*>& offered)
{
    return std::any_of(offered.begin(), offered.end(), [&](const ContextOffer* offer) {
        return all.contexts[offer->context].variant.has_value();
    });
}

} // namespace

std::string ModelName(ModelCode model)
{
    // "default6200ud.R482" -> "UD"
    std::string file = GetTemplateFileName(model, false);
    file = file.substr(0, file.find('.'));
    std::string band;
    for (auto it = file.rbegin(); it != file.rend() && std::isalpha(static_cast<unsigned char>(*it)); ++it)
        band.insert(band.begin(), static_cast<char>(std::toupper(static_cast<unsigned char>(*it))));
    return std::string(kTypeNames[static_cast<std::size_t>(RadioTypeOf(model))]) + " " + band;
}

std::vector<ConditionedChoice> ChoicesWithConditions(const HelpContextOffers& offers,
                                                     std::span<const ContextOffer> offered)
{
    std::vector<std::string> order;
    std::map<ModelCode, std::vector<const ContextOffer*>> byModel;
    for (const ContextOffer& offer : offered) {
        byModel[offers.contexts[offer.context].model].push_back(&offer);
        for (const std::string& choice : offer.choices)
            if (std::find(order.begin(), order.end(), choice) == order.end())
                order.push_back(choice);
    }
    std::set<ModelCode> shown;
    std::map<int, ModelCode> readOnType; // the model of each radio type the variants were read on
    for (const auto& [model, list] : byModel) {
        shown.insert(model);
        if (ReadsVariant(offers, list))
            readOnType.emplace(RadioTypeOf(model), model);
    }
    std::vector<ConditionedChoice> choices;
    for (const std::string& choice : order) {
        std::vector<std::pair<std::vector<std::string>, std::set<ModelCode>>> byCondition;
        for (const auto& [model, own] : byModel) {
            // The variants read on its type's model hold for it where that model's file
            // offers the choice as its own does.
            std::vector<const ContextOffer*> list = own;
            if (const auto read = readOnType.find(RadioTypeOf(model));
                read != readOnType.end() && read->second != model) {
                const auto& other = byModel.at(read->second);
                if (OffersAtBase(offers, other, choice) == OffersAtBase(offers, own, choice))
                    for (const ContextOffer* offer : other)
                        if (offers.contexts[offer->context].variant)
                            list.push_back(offer);
            }
            const std::optional<std::vector<std::string>> words =
                ConditionOnModel(offers, model, list, choice);
            if (!words)
                continue;
            auto same = std::find_if(byCondition.begin(), byCondition.end(),
                                     [&](const auto& entry) { return entry.first == *words; });
            if (same == byCondition.end())
                same = byCondition.insert(byCondition.end(), {*words, {}});
            same->second.insert(model);
        }
        std::string condition;
        const bool everywhere = byCondition.size() == 1 && byCondition.front().second == shown;
        for (const auto& [alternatives, models] : byCondition)
            for (const std::string& words : alternatives) {
                std::string group =
                    everywhere ? words
                               : "on " + ModelsText(models, shown) + (words.empty() ? "" : " " + words);
                condition += (condition.empty() ? "" : "; ") + group;
            }
        choices.push_back({choice, condition});
    }
    return choices;
}
