#pragma once
// The hundred 5-Tone status texts (8-character tags, numbered 0-99), window-free: the five pages of twenty
// texts each, their labels, edit rows and print items, and the bindings that show and store the texts. An
// unchanged text keeps its bytes on OK; a changed one is stored under the tag rules.

#include "frame/SettingsFrame.h"
#include "image/Restriction.h"
#include "share/EditFieldRules.h"

#include <array>
#include <span>
#include <string>

constexpr int kFiveToneStatusFormId = 411;
constexpr int kFiveToneStatusPageFormId = 412;
constexpr const char* kFiveToneStatusSection = "Tone5_Status";
constexpr int kFiveToneStatusPages = 5;
constexpr int kFiveToneStatusTextsPerPage = 20;
constexpr int kIdcStatusLabel0 = 2001; // 2001-2020
constexpr int kIdcStatusText0 = 2301;  // 2301-2320
constexpr int kIdcStatusNumberCaption1 = 3202;
constexpr int kIdcStatusTagCaption1 = 3203;
constexpr int kIdcStatusNumberCaption2 = 3204;
constexpr int kIdcStatusTagCaption2 = 3205;

// One edit row per text of a page: 8 characters of tag text.
extern const std::array<EditFieldDescriptor, kFiveToneStatusTextsPerPage> Tone5StatusTextFields;
// Label k, then edit k, for k = 0 to 19; ended by id -1.
extern const std::array<RestrictionEntry, 2 * kFiveToneStatusTextsPerPage + 1> Tone5StatusPrintItems;
// Pages printed since the dialog's first print request: it chooses which half of page 2 each section shows.
extern int Tone5StatusPrintCounter;

// The label of row k (0-19) of a page: the number with its last digit (rows 0-9) or the letters A-J
// (rows 10-19) as the access key.
std::string Tone5StatusLabel(int number, int row);
// The bindings of the page whose first text is `firstIndex` (0, 20, 40, 60 or 80).
std::span<const ControlBinding> Tone5StatusBindings(int firstIndex);
// The print items a page prints for the counter's value: its first ten texts, its last ten, or all.
std::span<const RestrictionEntry> Tone5StatusPrintSlice(int counter);
