// Speed of the calculation. The solver and whole-run figures use the
// reference calculation (the 16 × 10 × 6 m block of the stored results,
// 34 × 22 × 14 nodes at Δx 0.5 m), the sizes the speed targets are set
// in; the shipped default (a larger block) is timed as a whole run.
//   build/<type>/bench/kellerix_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <unistd.h>

#include "model/parameter_file.h"
#include "results/results_store.h"
#include "simulation/boundary_values.h"
#include "simulation/conservative_building.h"
#include "simulation/derived_constants.h"
#include "simulation/equivalent_enclosure.h"
#include "simulation/file_run.h"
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

// ---- Steps on the field of a real run -------------------------------------

// The run of `p` cut to `months` calculation months (the run adds one),
// its final field: soil frozen from the surface in a real pattern, nodes
// in and about the freezing band, as the steps of a run meet them.
Field3D fieldAfter(CalculationParameters p, const char* months)
{
    p.CalculationPeriod = std::string(months);
    p.ResultsPeriod = std::string("1");
    p.Report = false;
    p.SurfTempWrite = false;
    HourlyClimate climate;
    RunContext ctx{climate, ".", nullptr};
    return runCalculation(p, ',', ctx).FinalField;
}

// The share of the field's values at or below 0 °C.
double frozenShare(const Field3D& t)
{
    std::size_t frozen = 0;
    for (std::size_t p = 0; p < t.size(); ++p)
        if (t.data()[p] <= 0) ++frozen;
    return double(frozen) / double(t.size());
}

// The standard model's step (three sweeps) on the field the reference
// calculation reaches after 13 months (the end of its second January) at
// Δx 0.5 m, or after its first month at Δx 0.1 m (about a million nodes);
// arguments: threads, Δx in cm. Reports ns per node and sweep, like
// SolverStep, whose field is a plain gradient.
void SolverStepOnARunsField(benchmark::State& state)
{
    SolverCase c(state.range(1));
    CalculationParameters p = reference();
    p.DimensionStep = state.range(1) == 50 ? "0,5" : "0,1";
    static std::map<long, Field3D> fields;  // one run per grid, whatever the threads
    if (!fields.contains(state.range(1))) fields[state.range(1)] = fieldAfter(p, state.range(1) == 50 ? "12" : "0");
    c.t = fields[state.range(1)];
    ThermalSolver solver(c.setup, c.t);
    solver.setThreads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        solver.widthSweep();
        solver.lengthSweep();
        solver.depthSweep(-10, 20);
        benchmark::DoNotOptimize(c.t.data());
    }
    state.counters["frozen_share"] = frozenShare(fields[state.range(1)]);
    reportPerNode(state, 3.0 * c.nodes());
}
BENCHMARK(SolverStepOnARunsField)->ArgsProduct({{1, 2}, {50, 10}})->UseRealTime()->Unit(benchmark::kMicrosecond);

// The accurate model's step on the shipped example's field after 13
// months (its second January); argument: threads. Reports ns per node and
// step, like ConservativeStep, whose field is a plain gradient.
void ConservativeStepOnARunsField(benchmark::State& state)
{
    const CalculationParameters p = defaults();
    static const Field3D field = fieldAfter(p, "12");
    const SoilPars soil = CalcPars(p, ',');
    const int levels = GetInputInfo(p, ',').LevelCount;
    const BuildingBlock building = conservativeBuilding(p, ',', levels);
    const ConservativeGrid grid = conservativeGrid(building, gridGrading(p, ',', soil.DimensionStep));
    Field3D t = field;
    const double latent = double(LatentHeatOfFusion) * double(p.SoilLayerParsArray[SoilDensity]) *
                          double(p.SoilLayerParsArray[SoilMoisture]);
    ConservativeSolver solver(grid, building, freezingSoil(soil, latent), soil.AlfaInside, 13800, t);
    solver.setThreads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        solver.step(-10, 20);
        benchmark::DoNotOptimize(t.data());
    }
    const double nodes = double(grid.Z.size()) * double(grid.X.size()) * double(grid.Y.size());
    state.counters["frozen_share"] = frozenShare(field);
    state.counters["ns_per_node_step"] =
        benchmark::Counter(nodes / 1e9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(ConservativeStepOnARunsField)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// ---- Whole runs by phase ------------------------------------------------------

class QuietProgress : public RunProgress {
public:
    void setMaximum(int) override {}
    void setPosition(int) override {}
    bool cancelRequested() override { return false; }
};

// A parameter file run as the runner runs it, into a folder of its own,
// with the run's own thread choice; argument: 0 the reference calculation
// (standard model), 1 the shipped example (accurate model). Reports the
// seconds of each phase and the steps' ns per node and step.
void WholeRun(benchmark::State& state)
{
    char name[40];
    std::snprintf(name, sizeof name, "kellerix-bench-%d", static_cast<int>(::getpid()));
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    RunOptions options;
    options.ParametersPath = state.range(0) == 0 ? KELLERIX_REFERENCE_GVP : KELLERIX_DATA_DIR "/default.gvp";
    options.OutputDirectory = (folder / "results").string();
    QuietProgress progress;
    RunResults::Phases time;
    double nodeSteps = 0;
    for (auto _ : state) {
        std::ostringstream err;
        const FileRun file = runParameterFile(options, folder.string(), progress, err);
        time = file.Run.Time;
        const auto& c = file.Run.BlockCoordinates;
        const double nodes = c[0].empty() ? double(fieldValueCount(file.Run.Grid))
                                          : double(c[0].size()) * double(c[1].size()) * double(c[2].size());
        nodeSteps = nodes * double(file.Run.StepCount);
    }
    std::filesystem::remove_all(folder);
    state.counters["preparation_s"] = time.Preparation;
    state.counters["steps_s"] = time.Steps;
    state.counters["recording_s"] = time.Recording;
    state.counters["closing_s"] = time.Closing;
    state.counters["files_s"] = time.Files;
    state.counters["steps_ns_per_node_step"] = time.Steps / nodeSteps * 1e9;
}
BENCHMARK(WholeRun)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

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
