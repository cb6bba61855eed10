// Speed of the calculation. The solver and whole-run figures use the
// reference calculation (the 16 × 10 × 6 m block of the stored results,
// 34 × 22 × 14 nodes at Δx 0.5 m), the sizes the speed targets are set
// in; the shipped default (a larger block) is timed as a whole run.
//   build/<type>/bench/kellerix_bench
#include <benchmark/benchmark.h>

#include "model/parameter_file.h"
#include "results/results_store.h"
#include "simulation/boundary_values.h"
#include "simulation/conservative_building.h"
#include "simulation/derived_constants.h"
#include "simulation/equivalent_enclosure.h"
#include "simulation/grid.h"
#include "simulation/grid_grading.h"
#include "simulation/run.h"
#include "simulation/run_calendar.h"
#include "solver/conservative_solver.h"
#include "solver/sweep_workers.h"
#include "solver/thermal_solver.h"

namespace {

using namespace kellerix;

CalculationParameters load(const char* path)
{
    CalculationParameters p;
    loadParameters(p, path, ',');
    return p;
}

CalculationParameters reference() { return load(KELLERIX_REFERENCE_GVP); }
CalculationParameters defaults() { return load(KELLERIX_DATA_DIR "/default.gvp"); }

// The reference grid at Δx `cm` (50: 34 × 22 × 14 nodes, 10: about a
// million), frozen soil near the surface and thawed below so that both
// states and the freezing band occur.
struct SolverCase {
    explicit SolverCase(long cm)
    {
        CalculationParameters p = reference();
        p.DimensionStep = cm == 50 ? "0,5" : "0,1";
        setup.Soil = CalcPars(p, ',');
        setup.TimeStep = 13800;
        setup.Grid = sizeGrid(p, setup.Soil.DimensionStep, ',');
        for (int border = 0; border < BorderCount; ++border)
            setup.Enclosures[static_cast<std::size_t>(border)] = EquiWall(p, border, setup.Soil.DimensionStep);
        t = Field3D(setup.Grid);
        for (int i = 0; i < t.depthSize(); ++i)
            for (int j = 0; j < t.lengthSize(); ++j)
                for (int k = 0; k < t.widthSize(); ++k)
                    t(i, j, k) = -6.0f + 13.0f * static_cast<float>(i) / static_cast<float>(t.depthSize());
    }
    double nodes() const { return static_cast<double>(fieldValueCount(setup.Grid)); }

    SolverSetup setup;
    Field3D t;
};

void reportPerNode(benchmark::State& state, double nodeSweeps)
{
    state.counters["ns_per_node_sweep"] = benchmark::Counter(
        nodeSweeps / 1e9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One time step (three sweeps); arguments: threads, Δx in cm (50 or 10),
// most lines swept side by side (16: each sweep's own number; 1: the plain
// scalar sweep). Reports ns per node and sweep.
void SolverStep(benchmark::State& state)
{
    SolverCase c(state.range(1));
    ThermalSolver solver(c.setup, c.t);
    solver.setThreads(static_cast<int>(state.range(0)));
    solver.setLineGroupSize(static_cast<int>(state.range(2)));
    for (auto _ : state) {
        solver.widthSweep();
        solver.lengthSweep();
        solver.depthSweep(-10, 20);
        benchmark::DoNotOptimize(c.t.data());
    }
    reportPerNode(state, 3.0 * c.nodes());
}
BENCHMARK(SolverStep)
    ->Args({1, 50, 16})
    ->Args({2, 50, 16})
    ->Args({1, 50, 1})
    ->Args({1, 10, 16})
    ->Args({2, 10, 16})
    ->Args({1, 10, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// One time step of the conservative model on its default graded grid;
// arguments: threads, the calculation (0: the reference block, 1: the
// shipped default). Reports ns per node and step, beside SolverStep's ns
// per node and sweep (three sweeps make the standard model's step).
void ConservativeStep(benchmark::State& state)
{
    const CalculationParameters p = state.range(1) == 0 ? reference() : defaults();
    const SoilPars soil = CalcPars(p, ',');
    const int levels = GetInputInfo(p, ',').LevelCount;
    const BuildingBlock building = conservativeBuilding(p, ',', levels);
    const ConservativeGrid grid = conservativeGrid(building, gridGrading(p, ',', soil.DimensionStep));
    Field3D t(grid.Counts);
    for (int i = 0; i < t.depthSize(); ++i)
        for (int j = 0; j < t.lengthSize(); ++j)
            for (int k = 0; k < t.widthSize(); ++k)
                t(i, j, k) = static_cast<float>(-6.0 + 13.0 * grid.Z[static_cast<std::size_t>(i)] / grid.Z.back());
    const double latent = double(LatentHeatOfFusion) * double(p.SoilLayerParsArray[SoilDensity]) *
                          double(p.SoilLayerParsArray[SoilMoisture]);
    ConservativeSolver solver(grid, building, freezingSoil(soil, latent), soil.AlfaInside, 13800, t);
    solver.setThreads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        solver.step(-10, 20);
        benchmark::DoNotOptimize(t.data());
    }
    const double nodes = double(grid.Z.size()) * double(grid.X.size()) * double(grid.Y.size());
    state.counters["nodes"] = nodes;
    state.counters["ns_per_node_step"] =
        benchmark::Counter(nodes / 1e9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(ConservativeStep)->ArgsProduct({{1, 2}, {0, 1}})->UseRealTime()->Unit(benchmark::kMillisecond);

// Each sweep alone (0 width, 1 length, 2 depth); arguments: the sweep, Δx
// in cm, threads. Shows which direction of travel through memory costs
// what, and what each sweep gains from a second thread.
void SolverSweep(benchmark::State& state)
{
    SolverCase c(state.range(1));
    ThermalSolver solver(c.setup, c.t);
    solver.setThreads(static_cast<int>(state.range(2)));
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: solver.widthSweep(); break;
        case 1: solver.lengthSweep(); break;
        default: solver.depthSweep(-10, 20); break;
        }
        benchmark::DoNotOptimize(c.t.data());
    }
    reportPerNode(state, c.nodes());
}
BENCHMARK(SolverSweep)->ArgsProduct({{0, 1, 2}, {50, 10}, {1, 2}})->UseRealTime()->Unit(benchmark::kMicrosecond);

// What handing a sweep to the threads costs: `lines` lines of `work`
// busy iterations each, shared by the given number of threads.
void SweepHandOver(benchmark::State& state)
{
    SweepWorkers workers(static_cast<int>(state.range(0)));
    const int lines = 34;
    const long work = state.range(1);
    std::vector<long> sums(lines);
    for (auto _ : state) {
        workers.run(lines, [&](int begin, int end) {
            for (int l = begin; l < end; ++l) {
                long s = 0;
                for (long i = 0; i < work; ++i) benchmark::DoNotOptimize(s += i);
                sums[static_cast<std::size_t>(l)] = s;
            }
        });
    }
}
BENCHMARK(SweepHandOver)->ArgsProduct({{1, 2}, {0, 1000}})->UseRealTime();

// Reduction of the insulated two-layer wall (scan of the first root).
void EquivalentEnclosure(benchmark::State& state)
{
    const CalculationParameters p = defaults();
    for (auto _ : state) benchmark::DoNotOptimize(EquiWall(p, InsulatedWallInGround, 0.5f));
}
BENCHMARK(EquivalentEnclosure)->Unit(benchmark::kMicrosecond);

// The whole reference calculation: 36 months, 6858 steps.
void ReferenceCalculation(benchmark::State& state)
{
    const CalculationParameters p = reference();
    for (auto _ : state) {
        HourlyClimate climate;
        RunContext ctx{climate, ".", nullptr};
        ctx.Threads = static_cast<int>(state.range(0));
        benchmark::DoNotOptimize(runCalculation(p, ',', ctx).StepCount);
    }
}
BENCHMARK(ReferenceCalculation)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

// The calendar and the boundary values of the reference calculation
// without the solver: every month and step, the room air written into the
// field.
void ReferenceCalendarWithoutSolver(benchmark::State& state)
{
    const CalculationParameters p = reference();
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
BENCHMARK(ReferenceCalendarWithoutSolver)->Unit(benchmark::kMillisecond);

}  // namespace
