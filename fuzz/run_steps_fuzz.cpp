// A few time steps of a tiny block with fuzzed values, through the soil
// model the input picks (the standard one or the conservative one). Input
// the rules refuse is skipped, and so is an enclosure too stiff for the
// standard model's step; accepted input must end with results, with
// a refusal the run words before its first step (a grid or a month it
// cannot make), or with the conservative model's own stop on a field it
// cannot hand out. Every value a run hands back is finite, and every
// temperature of the conservative model within its boundary values (the
// initial soil temperature, the rooms' temperatures and the outside
// temperatures it applies); anything else aborts with the run's words and
// the parameter file that made it.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "model/calculation_parameters.h"
#include "model/number_text.h"
#include "model/parameter_file.h"
#include "simulation/derived_constants.h"
#include "simulation/input_check.h"
#include "simulation/physical_range.h"
#include "simulation/run.h"
#include "simulation/wall_stiffness.h"

using namespace kellerix;

namespace {

constexpr char Sep = ',';

// A value between `lowest` and `highest` from two bytes of the input
// (`lowest` when the input is used up).
double number(FuzzedDataProvider& in, double lowest, double highest)
{
    return lowest + (highest - lowest) * in.ConsumeIntegral<std::uint16_t>() / 65535.0;
}

// The same as a parameter text, rounded to `digits` decimals.
std::string text(FuzzedDataProvider& in, double lowest, double highest, int digits = 3)
{
    return formatGeneral(roundTo(static_cast<Ext>(number(in, lowest, highest)), -digits), Sep);
}

// The run's months: the first month and one of the calculation period,
// in steps of two days to a fortnight: some steps, each quick on a tiny
// block (the conservative model iterates every step and splits one that
// does not converge).
CalculationParameters fuzzedCalculation(FuzzedDataProvider& in)
{
    CalculationParameters p;
    p.ConservativeModel = in.ConsumeBool();
    p.CalculationPeriod = "1";
    p.ResultsPeriod = "1";
    p.TimeStep = std::to_string(static_cast<int>(number(in, 2 * 86400, 14 * 86400)));
    p.DimensionStep = text(in, 0.2, 0.8, 2);
    // The conservative model's graded grid kept coarse: some hundreds of
    // nodes.
    p.FinestStep = text(in, 0.3, std::max(0.3, std::min(0.5, double(parseReal(p.DimensionStep, Sep)))), 2);
    p.GridGrowth = text(in, 1, 2, 2);
    p.CoarsestStep = text(in, parseReal(p.DimensionStep, Sep), 1.5, 2);
    p.FrostPenetrationSmoothing = text(in, 0, 5);
    // Temperatures up to a little beyond what a soil or a room can be:
    // those are refused and skipped.
    p.InitialSoilTemperature = text(in, -100, 103);

    // The levels make the building's depth; the block is a little larger
    // than the building on every side.
    const int levels = in.ConsumeIntegralInRange(1, 3);
    p.TemperatureLevelsCount = std::to_string(levels);
    p.Levels.assign(static_cast<std::size_t>(levels), {});
    Ext depth = 0;
    for (int v = 0; v < levels; ++v) {
        TemperatureLevel& level = p.Levels[static_cast<std::size_t>(v)];
        level.Name = "L" + std::to_string(v + 1);
        level.Height = text(in, 0.2, 1, 2);
        depth += parseReal(level.Height, Sep);
        for (int m = 1; m <= 12; ++m) level.Temp[m] = text(in, -100, 103);
    }
    p.HouseDepth = formatGeneral(roundTo(depth, -2), Sep);
    p.HouseLength = text(in, 0.5, 1.5, 2);
    p.HouseWidth = text(in, 0.5, 1.5, 2);
    p.Depth = formatGeneral(roundTo(depth + number(in, 0.5, 2), -2), Sep);
    p.Length = formatGeneral(roundTo(parseReal(p.HouseLength, Sep) + number(in, 0.5, 1.5), -2), Sep);
    p.Width = formatGeneral(roundTo(parseReal(p.HouseWidth, Sep) + number(in, 0.5, 1.5), -2), Sep);
    p.WarmWallDepth = formatGeneral(roundTo(depth * number(in, 0, 1), -2), Sep);

    // The soil over the whole range of the rules.
    const std::string density = text(in, 100, 5000, 0);
    const std::string moisture = text(in, 0, 1000 / parseReal(density, Sep), 4);
    p.SoilTexts = {density,
                   moisture,
                   text(in, -60, 0),
                   text(in, 100, 5000, 0),
                   text(in, 0.02, 10),
                   text(in, 100, 5000, 0),
                   text(in, 0.02, 10)};
    convertSoilTable(p, Sep);

    for (int m = 1; m <= 12; ++m) {
        p.AirTemperature[m] = text(in, -100, 100);
        p.AirTemperatureAmplitude[m] = text(in, -30, 30);
        p.WindVelocity[m] = text(in, 0, 150);
        p.Irradiance[m] = text(in, 0, 1500, 1);
        p.SoilSolarEmissivity[m] = text(in, 0, 1);
    }

    p.ConvectiveHeatTransferCoefficient = text(in, 1, 100);
    for (int b = 0; b < BorderCount; ++b) {
        const int layers = in.ConsumeIntegralInRange(1, 2);
        for (int l = 0; l < layers; ++l) {
            p.LayerNamesArray[static_cast<std::size_t>(b)][static_cast<std::size_t>(l)] = "layer";
            p.LayerParsArray[static_cast<std::size_t>(b)][static_cast<std::size_t>(l)] = {
                static_cast<float>(number(in, 0.001, 0.5)), static_cast<float>(number(in, 100, 10000)),
                static_cast<float>(number(in, 1, 25000)), static_cast<float>(number(in, 0.001, 500))};
        }
    }
    return p;
}

// The calculation of the input at hand, written out with a finding so
// that the runner can repeat it.
const CalculationParameters* current = nullptr;

[[noreturn]] void finding(const std::string& what)
{
    std::fprintf(stderr, "run_steps: %s\n", what.c_str());
    if (current) {
        const std::string file = parameterFileBytes(*current, std::nullopt, Sep);
        std::fprintf(stderr, "run_steps: the parameter file (Windows-1251):\n%s\n", file.c_str());
    }
    std::abort();
}

// The coldest and the warmest value the run's boundaries hold.
struct Bounds {
    double Lowest, Highest;
};

Bounds boundaryValues(const CalculationParameters& p)
{
    const InputInfo info = GetInputInfo(p, Sep);
    double lowest = parseReal(p.InitialSoilTemperature, Sep), highest = lowest;
    for (const Monthly<float>& level : info.LevelMonthTemp)
        for (int m = 1; m <= 12; ++m) {
            lowest = std::min(lowest, double(level[m]));
            highest = std::max(highest, double(level[m]));
        }
    // Outside: the sol-air temperature, between the months' values as the
    // steps go, and the daily swing around it.
    double swing = 0;
    for (int m = 1; m <= 12; ++m) swing = std::max(swing, std::fabs(double(info.Climate.MonthAmplitude[m])));
    for (int m = 1; m <= 12; ++m) {
        lowest = std::min(lowest, double(info.Climate.MonthSolAirTemp[m]) - swing);
        highest = std::max(highest, double(info.Climate.MonthSolAirTemp[m]) + swing);
    }
    return {lowest - PhysicalRangeMargin, highest + PhysicalRangeMargin};
}

void checkField(const Field3D& field, const Bounds& b, const char* name)
{
    for (std::size_t i = 0; i < field.size(); ++i) {
        const double t = field.data()[i];
        if (!(t >= b.Lowest && t <= b.Highest))  // false for NaN too
            finding(std::string(name) + ": " + formatGeneral(t, '.') + " °C at node " + std::to_string(i) +
                    ", outside " + formatGeneral(b.Lowest, '.') + " .. " + formatGeneral(b.Highest, '.') + " °C");
    }
}

void checkFinite(const std::vector<float>& values, const char* name)
{
    for (const float v : values)
        if (!std::isfinite(v)) finding(std::string(name) + " not finite");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const CalculationParameters p = fuzzedCalculation(in);
    current = &p;
    for (const InputProblem& problem : unattendedInputProblems(p, Sep, "/nonexistent"))
        if (!problem.Warning) return 0;
    // An enclosure too stiff for the standard model's step is beyond what
    // that model claims (the run warns of it): its field diverges there.
    if (!p.ConservativeModel && stiffWallWarning(p, Sep)) return 0;

    HourlyClimate climate;
    RunContext context{climate, "/nonexistent", nullptr};
    context.Threads = 1;
    RunResults results;
    try {
        results = runCalculation(p, Sep, context);
    } catch (const RunRefused&) {
        return 0;  // a grid or a month the run cannot make, refused before the first step
    } catch (const RunFailed&) {
        // The conservative model stopped itself on a field beyond its
        // boundary values or a step that did not converge: a failure in
        // its words, nothing handed out.
        return 0;
    } catch (const Error& e) {
        finding(std::string(p.ConservativeModel ? "conservative" : "standard") + " model, accepted input: " + e.what());
    }
    if (results.StepCount < 1) finding("no step was made");
    // The conservative model's fields stay within the boundary values.
    // The standard model's are only held to be finite: at a long step a
    // stiff enclosure drives its surface far beyond them, and even the
    // sample calculation leaves a node at the block's far face below the
    // coldest boundary value.
    const Bounds bounds = p.ConservativeModel
                              ? boundaryValues(p)
                              : Bounds{-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    checkField(results.FinalField, bounds, "final field");
    checkField(results.LowestField, bounds, "lowest field");
    const LevelLossHistory& history = results.History;
    for (const std::vector<float>& level : history.LevelLoss) checkFinite(level, "level loss");
    checkFinite(history.FloorTotal, "floor loss");
    checkFinite(history.Wall1Total, "wall 1 loss");
    checkFinite(history.Wall2Total, "wall 2 loss");
    checkFinite(results.Results.LevelMaxLoss, "level peak");
    return 0;
}
