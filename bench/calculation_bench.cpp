// Speed of the calculation on the shipped default parameters.
//   build/<type>/bench/kellerix_bench
#include <benchmark/benchmark.h>

#include "model/parameter_file.h"
#include "results/results_store.h"
#include "simulation/derived_constants.h"
#include "simulation/equivalent_enclosure.h"
#include "simulation/boundary_values.h"
#include "simulation/grid.h"
#include "simulation/run_calendar.h"
#include "simulation/run.h"
#include "solver/thermal_solver.h"

namespace {

using namespace kellerix;

CalculationParameters defaults()
{
    CalculationParameters p;
    loadParameters(p, KELLERIX_DATA_DIR "/default.gvp", ',');
    return p;
}

// One time step (three sweeps) on the default grid (Δx 0.5 m:
// 34 × 22 × 14 nodes) and on the fine grid (Δx 0.1 m: about a million
// nodes); arguments: threads, Δx in cm (50 or 10), lines swept side by
// side (1: the plain scalar sweep). Reports ns per node and sweep.
void SolverStep(benchmark::State& state)
{
    CalculationParameters p = defaults();
    p.DimensionStep = state.range(1) == 50 ? "0,5" : "0,1";
    SolverSetup setup;
    setup.Soil = CalcPars(p, ',');
    setup.TimeStep = 13800;
    setup.Grid = sizeGrid(p, setup.Soil.DimensionStep, ',');
    for (int b = 0; b < BorderCount; ++b) {
        const EquivalentLayer e = EquiWall(p, b, setup.Soil.DimensionStep);
        setup.EquiWallTempprov[static_cast<std::size_t>(b)] = e.Diffusivity;
        setup.EquiWallTeploprov[static_cast<std::size_t>(b)] = e.Conductivity;
    }
    // Frozen soil near the surface, thawed below: both states and the
    // freezing band occur.
    Field3D t(setup.Grid), a(setup.Grid), b(setup.Grid);
    for (int i = 0; i < t.depthSize(); ++i)
        for (int j = 0; j < t.lengthSize(); ++j)
            for (int k = 0; k < t.widthSize(); ++k) t(i, j, k) = -6.0f + 13.0f * static_cast<float>(i) / static_cast<float>(t.depthSize());
    ThermalSolver solver(setup, t, a, b);
    solver.setThreads(static_cast<int>(state.range(0)));
    solver.setLineGroupSize(static_cast<int>(state.range(2)));
    for (auto _ : state) {
        solver.widthSweep();
        solver.lengthSweep();
        solver.depthSweep(-10, 20);
        benchmark::DoNotOptimize(t.data());
    }
    const double nodeSweeps = 3.0 * static_cast<double>(fieldValueCount(setup.Grid));
    state.counters["ns_per_node_sweep"] =
        benchmark::Counter(nodeSweeps / 1e9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(SolverStep)
    ->Args({1, 50, 8})->Args({2, 50, 8})->Args({1, 50, 1})
    ->Args({1, 10, 8})->Args({2, 10, 8})->Args({1, 10, 1})
    ->UseRealTime()->Unit(benchmark::kMicrosecond);

// Reduction of the insulated two-layer wall (scan of the first root).
void EquivalentEnclosure(benchmark::State& state)
{
    const CalculationParameters p = defaults();
    for (auto _ : state) benchmark::DoNotOptimize(EquiWall(p, InsulatedWallInGround, 0.5f));
}
BENCHMARK(EquivalentEnclosure)->Unit(benchmark::kMicrosecond);

// The whole default calculation: 36 months, 6858 steps.
void DefaultCalculation(benchmark::State& state)
{
    const CalculationParameters p = defaults();
    for (auto _ : state) {
        HourlyClimate climate;
        RunContext ctx{climate, ".", nullptr};
        ctx.Threads = static_cast<int>(state.range(0));
        benchmark::DoNotOptimize(runCalculation(p, ',', ctx).StepCount);
    }
}
BENCHMARK(DefaultCalculation)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

// The calendar and the boundary values of the default calculation without
// the solver: every month and step, the room air written into the field.
void DefaultCalendarWithoutSolver(benchmark::State& state)
{
    const CalculationParameters p = defaults();
    const InputInfo inputs = GetInputInfo(p, ',');
    const GridCounts g = sizeGrid(p, 0.5f, ',');
    const LevelLayout levels = computeLevelLayout(p, inputs.LevelCount, 0.5f, ',');
    HourlyClimate climate;
    for (auto _ : state) {
        RunCalendar calendar(false, 13800, 36, 12);
        BoundaryValues boundary(inputs, climate, false, 13800);
        Field3D t(g, 7);
        long long steps = 0;
        for (int month = 1; month <= calendar.MonthCount; ++month) {
            const int n = calendar.beginMonth(month);
            boundary.startMonth(RunCalendar::monthIndex(month), n);
            for (int s = 1; s <= n; ++s, ++steps) {
                calendar.advanceClock();
                boundary.setStep(s, 1);
                boundary.writeRoomAir(t, g, levels);
            }
        }
        benchmark::DoNotOptimize(steps);
    }
}
BENCHMARK(DefaultCalendarWithoutSolver)->Unit(benchmark::kMillisecond);

}  // namespace
