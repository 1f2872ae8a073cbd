#pragma once
// Choices that move with a setting's number: the Lead In Tone Gap Time offers every 10 msec up to the Last
// Gap, the Periodic ANI Time the fifteen times that follow the ANI Lockout Period. Where the numbered
// choices a control adds to those it holds at the reference (or withholds from them), read at three or more
// numbered positions of a cause, are at each one run of even steps whose ends are fixed or the cause's
// number plus a fixed amount, and one end moves, that run is stated once: "every 5 sec from 80 sec to ANI
// Lockout Period Time + 75 sec". A long list read at its first few positions and its last is so stated for
// the positions between too, which a line per choice would leave out.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct ChoiceRun {
    bool added;                         // offered besides the reference's choices, else withheld from them
    std::string words;                  // "every 10 msec from 10 msec to Last Gap"
    std::vector<std::string> positions; // the cause's numbered positions it holds at
    std::set<std::string> choices;      // the choices it covers at one position or another
};

// The runs of a control read at the cause's positions (the reference's choices apart); none where the
// choices that change are not such runs, or a position without a number changes one of them.
std::vector<ChoiceRun> ChoiceRunsOf(const std::map<std::string, std::vector<std::string>>& choicesAt,
                                    const std::vector<std::string>& atReference, const std::string& cause);
