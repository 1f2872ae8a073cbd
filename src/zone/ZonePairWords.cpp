#include "zone/ZonePairWords.h"

#include "zone/ZoneSelection.h"

#include <algorithm>

namespace {

// What the group and channel combos list in a mode; the channel combo's list of the chosen group's channels
// names that group as its window does.
struct ZoneModeWords {
    ZoneComboMode mode;
    const char* group;
    const char* channel;
    bool channelOfGroup; // the channel words end in the group's name
};
constexpr ZoneModeWords kZoneModeWords[] = {
    {kZoneModeSelect, "the groups up to Max Group (Hardware) that hold a channel in use",
     "the channels in use of ", true},
    {kZoneModeFirstGroup, "the lowest group up to Max Group (Hardware) that holds a channel in use",
     "the channels in use of ", true},
    {kZoneModePri2, "the groups whose PRI-2 channel is in use", "nothing", false},
    {kZoneModePri1, "the lowest group that holds the radio's PRI-1 channel", "the radio's PRI-1 channel",
     false},
    {kZoneModeDisabled, "nothing", "nothing", false},
};

// When a mode refuses its choice (ZoneSelectionRefusal): the message, and what it finds missing.
struct ZoneModeRefusal {
    ZoneComboMode mode;
    int message;
    const char* missing;
};
constexpr ZoneModeRefusal kZoneModeRefusals[] = {
    {kZoneModeSelect, kNoActiveChStringId, "no group up to Max Group (Hardware) holds a channel in use"},
    {kZoneModeFirstGroup, kNoActiveChStringId, "no group up to Max Group (Hardware) holds a channel in use"},
    {kZoneModePri1, kNoPriorityChStringId, "no group holds the radio's PRI-1 channel"},
    {kZoneModePri2, kNoPriorityChStringId, "no group's PRI-2 channel is in use"},
};

// The words of the mode; a mode the rules do not know disables the pair (ZoneComboModeRuleOf).
const ZoneModeWords& WordsOf(int mode)
{
    const auto found = std::find_if(std::begin(kZoneModeWords), std::end(kZoneModeWords),
                                    [mode](const ZoneModeWords& words) { return words.mode == mode; });
    return found != std::end(kZoneModeWords) ? *found : WordsOf(kZoneModeDisabled);
}

std::string ChannelWords(const ZoneModeWords& words, const std::string& groupName)
{
    return words.channelOfGroup ? words.channel + groupName : words.channel;
}

// "while <field> is <the texts of its choices that pass>", each text once; "" when none passes. Texts, not
// values: two choices may share a value ("Last Busy" and "Vote" of the scan revert lists).
template <typename Test> std::string WhileFieldIs(const ZonePairModeField& field, Test passes)
{
    std::vector<std::string> texts;
    for (const ST_DISPDATA& row : ChoiceRowsOf(field.options))
        if (passes(field.modeOf(row.value)) && std::find(texts.begin(), texts.end(), row.text) == texts.end())
            texts.push_back(row.text);
    std::string words;
    for (std::size_t index = 0; index < texts.size(); ++index)
        words += (index == 0 ? "" : index + 1 == texts.size() ? " or " : ", ") + texts[index];
    return words.empty() ? words : "while " + field.name + " is " + words;
}

// What one combo of the pair does in a mode: "lists <what>", or "shows <what>, fixed" where it is disabled.
std::string ModeListing(const ZoneModeWords& words, bool channelCombo, const std::string& groupName)
{
    const ZoneComboModeRule& rule = ZoneComboModeRuleOf(words.mode);
    const bool enabled = channelCombo ? rule.channelEnabled : rule.groupEnabled;
    const std::string listed = channelCombo ? ChannelWords(words, groupName) : words.group;
    return enabled ? "lists " + listed : "shows " + listed + ", fixed";
}

// One line for each listing of the combo, under the field's choices whose modes give it.
void AddModeLines(std::vector<ChoiceVariant>& variants, int controlId, bool channelCombo,
                  const ZonePairModeField& field, const std::string& groupName)
{
    std::vector<std::string> listings;
    for (const ZoneModeWords& words : kZoneModeWords)
        if (const std::string listing = ModeListing(words, channelCombo, groupName);
            std::find(listings.begin(), listings.end(), listing) == listings.end())
            listings.push_back(listing);
    for (const std::string& listing : listings) {
        const std::string when = WhileFieldIs(
            field, [&](int mode) { return ModeListing(WordsOf(mode), channelCombo, groupName) == listing; });
        if (!when.empty())
            variants.push_back({controlId, when + ", it " + listing, {}, ChoiceEffect::Note});
    }
}

} // namespace

void AddZonePairModeVariants(std::vector<ChoiceVariant>& variants, int groupId, int channelId,
                             const ZonePairModeField& field, const std::string& groupName)
{
    AddModeLines(variants, groupId, false, field, groupName);
    AddModeLines(variants, channelId, true, field, groupName);
}

void AddZonePairRefusals(FieldRefusals& refusals, int fieldId, const ZonePairModeField& field)
{
    std::vector<std::pair<int, std::string>> seen;
    for (const ZoneModeRefusal& refusal : kZoneModeRefusals) {
        if (std::find(seen.begin(), seen.end(), std::pair(refusal.message, std::string(refusal.missing))) !=
            seen.end())
            continue;
        seen.emplace_back(refusal.message, refusal.missing);
        std::string when = WhileFieldIs(field, [&](int mode) {
            return std::any_of(std::begin(kZoneModeRefusals), std::end(kZoneModeRefusals),
                               [&](const ZoneModeRefusal& other) {
                                   return other.mode == mode && other.message == refusal.message &&
                                          std::string(other.missing) == refusal.missing;
                               });
        });
        if (when.empty())
            continue;
        // "while Emergency Channel is PRI-1" reads here as the choice: "when PRI-1 is chosen".
        when.replace(0, ("while " + field.name + " is ").size(), "when ");
        refusals.push_back({fieldId, refusal.message,
                            when + " is chosen while " + refusal.missing + "; " + field.name +
                                " goes back to the choice it held"});
    }
}

void AddLeadRowPairVariants(std::vector<ChoiceVariant>& variants, int groupId, int channelId,
                            const ST_DISPDATA& leadRow, std::span<const ZonePairGroupNames> groupNames)
{
    const ZoneModeWords& freeChoice = WordsOf(kZoneModeSelect);
    variants.push_back({groupId, "", {leadRow}});
    for (const ZonePairGroupNames& names : groupNames)
        variants.push_back({groupId,
                            std::string("for each of ") + freeChoice.group +
                                (names.kind.empty() ? "" : ", where it is " + names.kind),
                            names.names, ChoiceEffect::Adds});
    variants.push_back({channelId, "", {leadRow}});
    variants.push_back(
        {channelId,
         "Also offered, once a group is chosen beside it: " + ChannelWords(freeChoice, "that group") +
             " that no other row has chosen, as the zone list names them",
         {},
         ChoiceEffect::Note});
}
