/*
 * Turns the choices read at several positions of a cause into sentences about evenly spaced
 * numbers, one for choices that come in against the reference list and one for those that drop
 * out. All numbers are first gathered under one unit and checked for even spacing. Then the
 * changed stretch at each numbered position is reduced to its two ends, and each end is fitted as
 * a constant or as the cause plus an amount. A misfit in either direction empties the whole
 * result, even if the other run was already built.
 */
#include "tools/mkhelp/ChoiceRuns.h"

#include "tools/mkhelp/FoundConditions.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr std::size_t kFewestPositions = 3;
// Differences of decimal fractions are rarely exact in binary (0.3 - 0.2 is not quite 0.1), so
// values are matched within this margin.
constexpr double kTolerance = 1e-6;

bool Same(double a, double b)
{
    return std::abs(a - b) < kTolerance;
}

// The numbers of a list of texts of one unit; none where a text without a number is among them, or the unit
// differs, or a number would be written otherwise.
std::optional<std::map<double, std::string>> NumbersOf(const std::vector<std::string>& texts,
                                                       std::string& unit)
{
    std::map<double, std::string> numbers;
    for (const std::string& text : texts) {
        const std::optional<ShownNumber> number = NumberOf(text);
        // A text without a number adds nothing and does not stop the reading; a list made only of
        // such texts gives an empty map.
        if (!number)
            continue;
        // The sentence is later built with NumberText, so a text it would not reproduce exactly is
        // refused. A unit left by an earlier call binds this list too.
        if (NumberText(*number) != text || (!unit.empty() && number->unit != unit))
            return std::nullopt;
        unit = number->unit;
        numbers.emplace(number->value, text);
    }
    return numbers;
}

// One end of a run at each position: the same number, or the cause's number plus the same amount.
struct End {
    // Exactly one of the two is set: At reads beyond unchecked when fixed is empty.
    std::optional<double> fixed;
    std::optional<double> beyond;
    double At(double cause) const { return fixed ? *fixed : cause + *beyond; }
};

// Needs at least one pair. The constant is tried first, so a single pair comes out fixed. Ends 5
// and 10 at causes 10 and 15 differ, but both lie 5 below the cause, giving beyond = -5.
std::optional<End> EndOf(const std::vector<std::pair<double, double>>& causeAndEnd, bool sameUnit)
{
    const auto all = [&](const std::function<bool(double, double)>& test) {
        return std::all_of(causeAndEnd.begin(), causeAndEnd.end(),
                           [&](const auto& pair) { return test(pair.first, pair.second); });
    };
    const auto [firstCause, firstEnd] = causeAndEnd.front();
    if (all([&](double, double end) { return Same(end, firstEnd); }))
        return End{firstEnd, std::nullopt};
    if (sameUnit && all([&](double cause, double end) { return Same(end - cause, firstEnd - firstCause); }))
        return End{std::nullopt, firstEnd - firstCause};
    return std::nullopt;
}

std::string EndWords(const End& end, const std::string& cause, const std::string& unit)
{
    if (end.fixed)
        return NumberText({*end.fixed, unit});
    if (Same(*end.beyond, 0))
        return cause;
    // The sign goes into the operator, hence the absolute value after it.
    return cause + (*end.beyond > 0 ? " + " : " - ") + NumberText({std::abs(*end.beyond), unit});
}

} // namespace

std::vector<ChoiceRun> ChoiceRunsOf(const std::map<std::string, std::vector<std::string>>& choicesAt,
                                    const std::vector<std::string>& atReference, const std::string& cause)
{
    std::string unit;
    std::map<double, std::string> every; // each numbered choice read anywhere
    const auto gather = [&](const std::vector<std::string>& choices) {
        const auto numbers = NumbersOf(choices, unit);
        if (numbers)
            every.insert(numbers->begin(), numbers->end());
        return numbers.has_value();
    };
    if (!gather(atReference))
        return {};
    std::string causeUnit;
    std::map<double, const std::vector<std::string>*> byCause; // the numbered positions
    for (const auto& [position, choices] : choicesAt) {
        if (!gather(choices))
            return {};
        if (const std::optional<ShownNumber> number = NumberOf(position);
            number && NumberText(*number) == position && (causeUnit.empty() || causeUnit == number->unit)) {
            causeUnit = number->unit;
            byCause.emplace(number->value, &choices);
        } else if (std::any_of(choices.begin(), choices.end(),
                               [&](const std::string& choice) {
                                   return NumberOf(choice) &&
                                          (std::find(atReference.begin(), atReference.end(), choice) ==
                                           atReference.end());
                               }) ||
                   std::any_of(atReference.begin(), atReference.end(), [&](const std::string& choice) {
                       return NumberOf(choice) &&
                              std::find(choices.begin(), choices.end(), choice) == choices.end();
                   }))
            return {}; // a position without a number changes a numbered choice: a run cannot say so
    }
    if (byCause.size() < kFewestPositions || every.size() < 2)
        return {};
    // The map holds at least two distinct ascending values, so the step is above zero and can
    // divide below. 5, 10, 15, 20 give 5; 5, 10, 20 give no runs.
    const double step = std::next(every.begin())->first - every.begin()->first;
    for (auto it = std::next(every.begin()); it != every.end(); ++it)
        if (!Same(it->first - std::prev(it)->first, step))
            return {};
    const auto stepOf = [&](double value) { return std::lround((value - every.begin()->first) / step); };

    std::vector<ChoiceRun> runs;
    for (const bool added : {true, false}) {
        ChoiceRun run{added, "", {}, {}};
        std::vector<std::pair<double, double>> firsts;
        std::vector<std::pair<double, double>> lasts;
        // Positions without a change take no part in the fit but must agree with it. If 5 is
        // withdrawn at cause 10, and 5 and 10 at cause 15, the run goes from 5 to the cause - 5;
        // at cause 5 that ends at 0, below its start, so an empty position there fits.
        std::vector<double> empty;
        for (const auto& [at, choices] : byCause) {
            std::vector<double> changed;
            for (const auto& [value, text] : every) {
                const bool offered = std::find(choices->begin(), choices->end(), text) != choices->end();
                const bool held =
                    std::find(atReference.begin(), atReference.end(), text) != atReference.end();
                if (added ? offered && !held : held && !offered) {
                    changed.push_back(value);
                    run.choices.insert(text);
                }
            }
            if (changed.empty()) {
                empty.push_back(at);
                continue;
            }
            // The values ascend, so a gap shows as a span wider than the count: 10, 15, 25 in
            // steps of 5 from 5 have indexes 1, 2, 4, a span of 4 for 3 values.
            if (stepOf(changed.back()) - stepOf(changed.front()) + 1 != static_cast<long>(changed.size()))
                return {}; // not one run
            firsts.emplace_back(at, changed.front());
            lasts.emplace_back(at, changed.back());
        }
        if (firsts.empty())
            continue;
        const std::optional<End> first = EndOf(firsts, unit == causeUnit);
        const std::optional<End> last = EndOf(lasts, unit == causeUnit);
        // With both ends constant the run would not depend on the cause, so there is nothing to
        // say about it.
        if (!first || !last || (first->fixed && last->fixed))
            return {};
        // Where nothing changed, the ends must leave nothing between them.
        if (std::any_of(empty.begin(), empty.end(), [&](double at) { return first->At(at) <= last->At(at); }))
            return {};
        for (const auto& [at, choices] : byCause)
            run.positions.push_back(NumberText({at, causeUnit}));
        run.words = "every " + NumberText({step, unit}) + " from " + EndWords(*first, cause, unit) + " to " +
                    EndWords(*last, cause, unit);
        runs.push_back(std::move(run));
    }
    return runs;
}
