#pragma once
// What a page's restriction rule decides for a control whose row hands the control to the rule (codes 2
// and 5), in words, for the help: when the rule enables the control (code 2) or shows it (code 5). Each
// page declares its gates beside its rule, built from the constants and option rows the rule tests, so the
// help names the gate the window applies.

#include "image/OptionTable.h"
#include "image/RadioImage.h"

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

enum class GateKind {
    Always, // the rule always enables or shows the control
    Never,  // ... never does
    When,   // ... does under the condition
    // The control (a grid column's cell) is enabled only where the condition says, by what the help does
    // not change to find it: the structure of its window (a grid row that takes no entry of it) or the text
    // of an edit. What a choice of another control or a setting of the document changes, the help finds
    // by changing it.
    While,
    // The control's enabled state follows another control of its window, which the window applies after
    // the restriction codes: that control decides over a code that would disable it. The help finds how.
    FollowsControl,
};

struct RuleGate {
    int controlId;
    GateKind kind;
    // For When: what the rule asks, as it reads after "enabled" or "shown" ("with firmware 1.16.1.0 or
    // later"); for While: where the control takes input, as it reads after "enabled" ("in every row but the
    // Grp SC row").
    std::string condition = {};
    // A code-2 rule that shows or hides its control where other rules enable or disable theirs.
    bool shows = false;
};

// What a variant says of the control's choices.
enum class ChoiceEffect {
    Offers, // the choices under the condition, in place of any others
    Adds,   // choices offered besides the others under the condition
    Drops,  // choices withdrawn under the condition
    Note,   // a rule on the choices, as a sentence (the condition), without rows
    Sets,   // what a choice sets of another control, as a sentence (the condition), without rows
};

constexpr int kEveryHelpGroup = -1;

// The choices a rule offers a control under a condition (the emergency alert's by firmware, System No.'s
// by Signaling Type, the key functions by model, firmware and option unit).
struct ChoiceVariant {
    int controlId;
    // As it reads before the choices: "with firmware 1.17.2.0 or later"; "": the rule offers these always,
    // fewer than the control's option table holds.
    std::string condition;
    std::vector<ST_DISPDATA> rows;
    ChoiceEffect effect = ChoiceEffect::Offers;
    // The help group of the pages it holds on, where a window serves models of other lists under another
    // group (the key functions of radios with and without a display).
    int helpGroup = kEveryHelpGroup;
};

// The rows of an option table without its end row, as a variant lists them.
std::vector<ST_DISPDATA> ChoiceRowsOf(const ST_DISPDATA* options);

// "while <field> is <the texts of the option rows of the values>": a While gate's condition.
std::string WhileFieldWords(const std::string& field, const ST_DISPDATA* options,
                            std::initializer_list<int> values);
// "while <field> is not <text of the value's row>".
std::string WhileFieldIsNotWords(const std::string& field, const ST_DISPDATA* options, int value);

// Decode LED Color offers only noneRow while the LED mode (of `modes`, DecodeLedModeOptions where not
// given) is "------" or lit without a colour (noColourMode), and the colours of its table otherwise.
void AddDecodeLedColorVariants(std::vector<ChoiceVariant>& variants, int controlId,
                               const std::string& modeField, int noColourMode, const ST_DISPDATA& noneRow,
                               const ST_DISPDATA* colours, const ST_DISPDATA* modes = nullptr);

// One gate for each of the controls.
void AddGates(std::vector<RuleGate>& gates, std::initializer_list<int> controlIds, GateKind kind,
              const std::string& condition = {});

// A firmware version a rule asks of the radio: 1.a.b.c, as CompareFirmwareVersion takes it.
struct FirmwareVersion {
    int a;
    int b;
    int c;
};

bool IsFirmwareAtLeast(const Byte* image, FirmwareVersion version);
// "with firmware 1.a.b.c or later".
std::string FirmwareWords(FirmwareVersion version);
// "with firmware later than 1.a.b.c".
std::string FirmwareLaterWords(FirmwareVersion version);
// A version asked of a portable radio and another of a mobile one; a radio of any other product passes.
struct ProductFirmware {
    FirmwareVersion portable;
    FirmwareVersion mobile;
};

bool IsFirmwareAtLeast(const Byte* image, ProductFirmware versions);
// The alert beep types from "H" on (2-Tone, 5-Tone and MDC1200) came with these versions.
inline constexpr ProductFirmware kExtendedAlertBeepsFrom{.portable = {16, 2, 5}, .mobile = {16, 2, 0}};
// Whether a portable or mobile radio plays them; a radio of any other product does not.
bool HasExtendedAlertBeeps(const Byte* image);
std::string FirmwareWords(ProductFirmware versions);
// The texts of the option rows of the values, as a list that ends in "or": "OPV-5, OPV-7 or OPV-9".
std::string ChoiceWords(const ST_DISPDATA* options, std::span<const int> values);
std::string ChoiceWords(const ST_DISPDATA* options, std::initializer_list<int> values);
