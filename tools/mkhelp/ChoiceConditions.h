#pragma once
// The condition under which a control offers each of its choices, read off the contexts that offer it: a
// choice offered in every context the control is shown in needs none; otherwise the condition names the
// radios that offer it and, on them, the access levels, firmware versions and variants; in a window that
// picks in combos of its own, the picks that offer it ("when Product Type is Portable and LCD Type is LCD").
// What a setting of the document or another control of the window brings is found by changing it
// (FoundConditions.h).
// Each context changes one thing of a model's default file, so each part of a condition names one thing.

#include "tools/mkhelp/HelpContexts.h"

#include <set>
#include <span>
#include <string>
#include <vector>

struct ConditionedChoice {
    std::string text;
    std::string condition; // as it reads after "offered"; "": offered wherever the control is shown
};

// The choices in the order they first come, each with its condition.
std::vector<ConditionedChoice> ChoicesWithConditions(const HelpContextOffers& offers,
                                                     std::span<const ContextOffer> offered);

// The access levels in a sentence's words: "in Engineer Mode or in Manufacture Mode".
std::string LevelWords(const std::set<int>& levels);

// The models, by their radio types where they are all the shown models of a type: "KR-611, KR-6100 UD".
std::string ModelsText(const std::set<ModelCode>& models, const std::set<ModelCode>& shown);

// The radio type of a model (GetRadioType's: KR-611 0 to KR-6200 4).
int RadioTypeOf(ModelCode model);

// What one radio model is called: its radio type and its band ("KR-6200 UD").
std::string ModelName(ModelCode model);
