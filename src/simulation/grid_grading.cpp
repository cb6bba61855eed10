#include "simulation/grid_grading.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/number_text.h"
#include "simulation/run.h"

namespace kellerix {
namespace {

struct GradingKey {
    const std::string& text;
    const char* key;
    const char* name;
};

std::string quoted(const std::string& text) { return "«" + text + "»"; }

// The value of a key, or nothing when its text is empty.
std::optional<double> valueOf(const GradingKey& k, char sep)
{
    if (k.text.empty()) return std::nullopt;
    Ext value;
    if (!tryParseReal(k.text, sep, value))
        throw ConversionError(std::string(k.name) + " («" + k.key + "»): " + quoted(k.text) + " — не число.");
    return static_cast<double>(value);
}

void refuseUnless(bool good, const GradingKey& k, const std::string& rule)
{
    if (!good)
        throw RunRefused(std::string(k.name) + " («" + k.key + "») " + rule + " (задано: " + quoted(k.text) + ").");
}

// A length or ratio as the line about the grid shows it: four decimals.
std::string shown(double value, char sep) { return formatGeneral(roundTo(value, -4), sep); }

}  // namespace

GridGrading gridGrading(const CalculationParameters& p, char sep, float dimensionStep)
{
    const GradingKey finestKey{p.FinestStep, "Finest step", "Наименьший шаг сетки"};
    const GradingKey growthKey{p.GridGrowth, "Grid growth", "Рост шага сетки"};
    const GradingKey coarsestKey{p.CoarsestStep, "Coarsest step", "Наибольший шаг сетки"};
    const std::optional<double> finest = valueOf(finestKey, sep);
    const std::optional<double> growth = valueOf(growthKey, sep);
    const std::optional<double> coarsest = valueOf(coarsestKey, sep);
    if (finest) refuseUnless(*finest > 0 && std::isfinite(*finest), finestKey, "должен быть больше нуля");
    if (finest)
        refuseUnless(*finest >= SmallestFinestStep, finestKey,
                     "должен быть не меньше " + shown(SmallestFinestStep, sep) + " м");
    if (growth) refuseUnless(*growth >= 1 && std::isfinite(*growth), growthKey, "должен быть не меньше 1");
    if (coarsest) refuseUnless(*coarsest > 0 && std::isfinite(*coarsest), coarsestKey, "должен быть больше нуля");

    GridGrading g;
    g.Growth = growth.value_or(DefaultGridGrowth);
    g.CoarsestStep = coarsest.value_or(DefaultCoarsestSteps * double(dimensionStep));
    g.FinestStep = finest.value_or(std::min(DefaultFinestStep, g.CoarsestStep));
    if (finest && coarsest)
        refuseUnless(*finest <= *coarsest, finestKey,
                     "не может быть больше наибольшего (" + quoted(p.CoarsestStep) + ")");
    else if (finest)
        refuseUnless(*finest <= g.CoarsestStep, finestKey,
                     "не может быть больше наибольшего шага, принятого по умолчанию (" + shown(g.CoarsestStep, sep) +
                         " м)");
    if (g.uniform()) g.FinestStep = g.CoarsestStep = dimensionStep;
    return g;
}

std::string modelAndGridText(const CalculationParameters& p, char sep, float dimensionStep)
{
    if (!p.ConservativeModel) return "Модель: стандартная, шаг сетки " + shown(dimensionStep, sep) + " м";
    const GridGrading g = gridGrading(p, sep, dimensionStep);
    if (g.uniform()) return "Модель: консервативная, равномерная сетка с шагом " + shown(dimensionStep, sep) + " м";
    return "Модель: консервативная, сетка: наименьший шаг " + shown(g.FinestStep, sep) + " м, рост " +
           shown(g.Growth, sep) + ", наибольший шаг " + shown(g.CoarsestStep, sep) + " м";
}

}  // namespace kellerix
