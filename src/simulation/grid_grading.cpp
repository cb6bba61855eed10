/*
 * Resolves the three optional grading texts into one checked set of steps and growth, and words
 * the line that describes the model and its grid. An empty text takes a default, while a given one
 * must pass its limits or the calculation is refused with the key, the rule and the text as
 * entered. The descriptive line goes through the same resolution, so it shows the values after
 * defaults and can throw the same errors.
 */
#include "simulation/grid_grading.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/number_text.h"
#include "simulation/run.h"

namespace kellerix {
namespace {

// Holds a reference to the parameter's text, so a key must not outlive the parameters it was made
// from.
struct GradingKey {
    const std::string& text;
    const char* key;
    const char* name;
};

// The value of a key, or nothing when its text is empty.
std::optional<double> valueOf(const GradingKey& k, char sep)
{
    // Empty means not given and leads to a default; text that is present but not a number throws
    // instead of falling back.
    if (k.text.empty()) return std::nullopt;
    Ext value;
    if (!tryParseReal(k.text, sep, value))
        throw ConversionError(
            Message("Grid", "%1 («%2»): «%3» — не число.").arg(Message("Grid", k.name)).arg(k.key).arg(k.text));
    return static_cast<double>(value);
}

// The message quotes the entered text, so callers check only keys that were given; a default would
// show up as empty quotes.
void refuseUnless(bool good, const GradingKey& k, const Message& rule)
{
    if (!good)
        throw RunRefused(Message("Grid", "%1 («%2») %3 (задано: «%4»).")
                             .arg(Message("Grid", k.name))
                             .arg(k.key)
                             .arg(rule)
                             .arg(k.text));
}

// A length or ratio as the line about the grid shows it: four decimals.
std::string shown(double value, char sep) { return formatGeneral(roundTo(value, -4), sep); }

}  // namespace

GridGrading gridGrading(const CalculationParameters& p, char sep, float dimensionStep)
{
    const GradingKey finestKey{p.FinestStep, "Finest step", QT_TRANSLATE_NOOP("Grid", "Наименьший шаг сетки")};
    const GradingKey growthKey{p.GridGrowth, "Grid growth", QT_TRANSLATE_NOOP("Grid", "Рост шага сетки")};
    const GradingKey coarsestKey{p.CoarsestStep, "Coarsest step", QT_TRANSLATE_NOOP("Grid", "Наибольший шаг сетки")};
    const std::optional<double> finest = valueOf(finestKey, sep);
    const std::optional<double> growth = valueOf(growthKey, sep);
    const std::optional<double> coarsest = valueOf(coarsestKey, sep);
    // A NaN fails the comparison and an infinity fails isfinite, so the later comparisons work on
    // finite numbers.
    if (finest)
        refuseUnless(*finest > 0 && std::isfinite(*finest), finestKey, Message("Grid", "должен быть больше нуля"));
    if (finest)
        refuseUnless(*finest >= SmallestFinestStep, finestKey,
                     Message("Grid", "должен быть не меньше %1 м").arg(shown(SmallestFinestStep, sep)));
    if (growth)
        refuseUnless(*growth >= 1 && std::isfinite(*growth), growthKey, Message("Grid", "должен быть не меньше 1"));
    if (coarsest)
        refuseUnless(*coarsest > 0 && std::isfinite(*coarsest), coarsestKey,
                     Message("Grid", "должен быть больше нуля"));

    GridGrading g;
    g.Growth = growth.value_or(DefaultGridGrowth);
    // The coarsest step is settled before the finest, whose default is capped by it: a given
    // coarsest step below DefaultFinestStep becomes the finest step too. Only a finest step that
    // was given can therefore exceed the coarsest.
    g.CoarsestStep = coarsest.value_or(DefaultCoarsestSteps * double(dimensionStep));
    g.FinestStep = finest.value_or(std::min(DefaultFinestStep, g.CoarsestStep));
    // Both branches apply the same limit; they differ in quoting the user's own coarsest text or
    // the computed default, which the user never typed.
    if (finest && coarsest)
        refuseUnless(*finest <= *coarsest, finestKey,
                     Message("Grid", "не может быть больше наибольшего («%1»)").arg(p.CoarsestStep));
    else if (finest)
        refuseUnless(*finest <= g.CoarsestStep, finestKey,
                     Message("Grid", "не может быть больше наибольшего шага, принятого по умолчанию (%1 м)")
                         .arg(shown(g.CoarsestStep, sep)));
    if (finest)
        refuseUnless(*finest <= LargestFinestStep, finestKey,
                     Message("Grid", "должен быть не больше %1 м").arg(shown(LargestFinestStep, sep)));
    if (growth)
        refuseUnless(*growth <= LargestGridGrowth, growthKey,
                     Message("Grid", "должен быть не больше %1").arg(shown(LargestGridGrowth, sep)));
    // No spacing is larger than the block: a coarsest step beyond its
    // largest dimension is a slip of the pen (and no grid could count it).
    if (coarsest) {
        // Stays 0 when no dimension can be read as a positive finite number, and the check is then
        // skipped. With dimensions 20, 30 and 15 the limit is 30: a coarsest step of 30 passes, 40
        // is refused.
        double block = 0;
        for (const std::string* text : {&p.Depth, &p.Length, &p.Width}) {
            Ext v;
            if (tryParseReal(*text, sep, v) && std::isfinite(double(v))) block = std::max(block, double(v));
        }
        if (block > 0)
            refuseUnless(*coarsest <= block, coarsestKey,
                         Message("Grid", "не может быть больше наибольшего размера расчетного массива (%1 м)")
                             .arg(shown(block, sep)));
    }
    // Comes after the checks, so a bad entry is refused even when the grid turns out uniform. Both
    // steps then become the dimension step, whatever was entered for them.
    if (g.uniform()) g.FinestStep = g.CoarsestStep = dimensionStep;
    return g;
}

Message modelAndGridText(const CalculationParameters& p, char sep, float dimensionStep)
{
    // Returns before the grading texts are read, so a malformed one does not throw here for this
    // model.
    if (!p.ConservativeModel)
        return Message("Grid", "Модель: по методике, шаг сетки %1 м").arg(shown(dimensionStep, sep));
    const GridGrading g = gridGrading(p, sep, dimensionStep);
    if (g.uniform())
        return Message("Grid", "Модель: точная, с сохранением энергии; равномерная сетка с шагом %1 м")
            .arg(shown(dimensionStep, sep));
    return Message("Grid",
                   "Модель: точная, с сохранением энергии; сетка: наименьший шаг %1 м, рост %2, наибольший шаг %3 м")
        .arg(shown(g.FinestStep, sep))
        .arg(shown(g.Growth, sep))
        .arg(shown(g.CoarsestStep, sep));
}

}  // namespace kellerix
