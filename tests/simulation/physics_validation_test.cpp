// The calculation against physics: small calculations, each checked
// against its analytic answer with the tolerance stated in its case.
//   far-field column under a yearly periodic surface temperature
//     (semi-infinite solution: amplitude e^(−z/d), lag z/d·P/2π), both models;
//   cooling of a column after a step of the surface temperature
//     (T_s + (T_0 − T_s)·erf(z/2√(at))), both models;
//   frost depth under a constant cold surface against Neumann's
//     two-phase solution, conservative model, for several freezing bands
//     and time steps, and as the runs report it on the default grid;
//   steady-state balance between what the rooms lose and what the ground
//     surface gives away, conservative model;
//   no temperature rises under a constant cold surface, conservative model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>

#include "results/results_store.h"
#include "results/run_history.h"
#include "solver/conservative_solver.h"
#include "solver/field_solver.h"
#include "solver/physical_constants.h"
#include "solver/thermal_solver.h"
#include "support/soil_column.h"

namespace kellerix {
namespace {

constexpr double Pi = std::numbers::pi;

// The conservative model on a uniform grid at Δx, and on the graded grid
// (10 cm at the building's planes and the ground surface, growing by 1.3 up
// to Δx).
enum class Model { Standard, Conservative, ConservativeGraded };
const char* modelName(Model m)
{
    return m == Model::Standard ? "standard" : m == Model::Conservative ? "conservative" : "conservative_graded";
}

// A soil like the shipped calculation's: dry density 1600 kg/m³, moisture
// 0.15, freezing at −0.1 °C (moved far away where a case must not freeze).
struct SoilData {
    double DryDensity = 1600, Moisture = 0.15, FreezingTemp = -0.1;
    double ThawedHeat = 1050, ThawedConductivity = 1.45, FrozenHeat = 900, FrozenConductivity = 1.75;
    double density() const { return (1 + Moisture) * DryDensity; }
    double thawedDiffusivity() const { return ThawedConductivity / (ThawedHeat * density()); }
    double frozenDiffusivity() const { return FrozenConductivity / (FrozenHeat * density()); }
    double latentHeat() const { return double(LatentHeatOfFusion) * DryDensity * Moisture; }  // J/m³
};

SoilPars soilPars(const SoilData& d, float dx, float smoothing)
{
    SoilPars s;
    s.Density = static_cast<float>(d.density());
    s.ThawedHeat = static_cast<float>(d.ThawedHeat);
    s.ThawedConductivity = static_cast<float>(d.ThawedConductivity);
    s.ThawedDiffusivity = static_cast<float>(d.thawedDiffusivity());
    s.FrozenHeat = static_cast<float>(d.FrozenHeat);
    s.FrozenConductivity = static_cast<float>(d.FrozenConductivity);
    s.FrozenDiffusivity = static_cast<float>(d.frozenDiffusivity());
    s.FreezingTemperature = static_cast<float>(d.FreezingTemp);
    s.HalfBand = smoothing;
    s.DimensionStep = dx;
    s.AlfaInside = 8.7f;
    return s;
}

// A block of either model. Its building is the corner of nx × ny × nz
// spacings in the origin corner; the enclosures are 0.4 m concrete (the
// standard model reduces them to one spacing: resistance 0.4/2.04, heat
// capacity 840·2500 J/(m³·K)). The conservative model places its planes
// where the block's dimensions are, so its node counts are its own;
// Depths gives every node row's depth.
struct Block {
    GridCounts Grid;
    SolverSetup Setup;
    Field3D T;
    std::unique_ptr<FieldSolver> Solver;
    ConservativeSolver* Conservative = nullptr;
    std::vector<double> Depths;  // m

    Block(Model model, const SoilData& soil, float dx, float smoothing, int timeStep, GridCounts g, float initial)
    {
        Setup.Soil = soilPars(soil, dx, smoothing);
        Setup.TimeStep = timeStep;
        if (model == Model::Standard) {
            Grid = g;
            Setup.Grid = g;
            T = Field3D(g, initial);
            const double K = 2.04 / 0.4 * dx, C = 840.0 * 2500.0;
            for (int b = 0; b < BorderCount; ++b) {
                Setup.Enclosures[static_cast<std::size_t>(b)] = {static_cast<float>(K / C), static_cast<float>(K)};
            }
            for (int z = 0; z <= g.DepthKnots; ++z) Depths.push_back(z * double(dx));
            Solver = std::make_unique<FieldSolverOf<ThermalSolver>>(Setup, T);
            return;
        }
        BuildingBlock b;
        b.BlockDepth = g.DepthKnots * double(dx);
        b.BlockLength = g.LengthKnots * double(dx);
        b.BlockWidth = g.WidthKnots * double(dx);
        b.HouseDepth = g.HouseDepthKnots * double(dx);
        b.HouseLength = g.HouseLengthKnots * double(dx);
        b.HouseWidth = g.HouseWidthKnots * double(dx);
        b.WarmWallDepth = g.WarmWallKnots * double(dx);
        for (auto& layers : b.Layers) layers = {{0.4, 2.04, 840.0 * 2500.0}};
        b.LevelHeights = {b.HouseDepth};
        const GridGrading grading = model == Model::Conservative ? GridGrading{dx, 1.0, dx} : GridGrading{0.1, 1.3, dx};
        const ConservativeGrid grid = conservativeGrid(b, grading);
        Grid = grid.Counts;
        T = Field3D(Grid, initial);
        Depths = grid.Z;
        auto s = std::make_unique<ConservativeSolver>(grid, b, freezingSoil(Setup.Soil, soil.latentHeat()), 8.7,
                                                      timeStep, T);
        Conservative = s.get();
        Solver = std::move(s);
    }

    void setRooms(float temp)
    {
        for (int z = 0; z < Grid.HouseDepthKnots; ++z)
            for (int x = 0; x < Grid.HouseLengthKnots; ++x)
                for (int y = 0; y < Grid.HouseWidthKnots; ++y) T(z, x, y) = temp;
    }

    void step(float outside, float alfaOut)
    {
        if (Solver->stepsWhole()) {
            Solver->step(outside, alfaOut);
            return;
        }
        Solver->widthSweep();
        Solver->lengthSweep();
        Solver->depthSweep(outside, alfaOut);
    }

    // Depth of the first node row at or below `depth`.
    int rowAt(double depth) const
    {
        int z = 0;
        while (z + 1 < static_cast<int>(Depths.size()) && Depths[static_cast<std::size_t>(z)] < depth - 1e-9) ++z;
        return z;
    }
};

// A block whose building (0.5 m, rooms kept at the outside temperature)
// lies 5 m away from the column at the far corner.
GridCounts farFieldGrid(int depthNodes)
{
    GridCounts g;
    g.DepthKnots = depthNodes - 1;
    g.LengthKnots = g.WidthKnots = 10;
    g.HouseDepthKnots = 2;
    g.HouseLengthKnots = g.HouseWidthKnots = 1;
    g.WarmWallKnots = 1;
    return g;
}

constexpr float SurfaceAlfa = 1e5f;  // W/(m²·K): the surface follows the air

// ---- Far-field periodic column ----------------------------------------------

struct PeriodicCase {
    Model model;
    double amplitudeTolerance;  // relative
    double lagTolerance;        // days
};

class PeriodicColumn : public ::testing::TestWithParam<PeriodicCase> {};

// Surface T = 5 + 10·sin(2πt/P) for three periods of 2286 steps of 13 800 s
// (P ≈ 365 days) on 16 m of unfrozen soil at Δx 0.5 m; the first harmonic
// of every node over the last period against the surface node's.
TEST_P(PeriodicColumn, FollowsTheSemiInfiniteSolution)
{
    const PeriodicCase c = GetParam();
    SoilData soil;
    soil.FreezingTemp = -50;
    const float dx = 0.5f;
    const int timeStep = 13800, stepsPerPeriod = 2286, periods = 3;
    (void)dx;
    Block block(c.model, soil, dx, 0.03f, timeStep, farFieldGrid(33), 5.0f);
    const double period = double(stepsPerPeriod) * timeStep, omega = 2 * Pi / period;
    const int Nx = block.Grid.LengthKnots, Ny = block.Grid.WidthKnots, Nz = block.Grid.DepthKnots;
    std::vector<double> cosSum(static_cast<std::size_t>(Nz + 1)), sinSum(cosSum.size());
    for (int s = 1; s <= stepsPerPeriod * periods; ++s) {
        const double time = double(s) * timeStep;
        const float outside = static_cast<float>(5 + 10 * std::sin(omega * time));
        block.setRooms(outside);
        block.step(outside, SurfaceAlfa);
        if (s > stepsPerPeriod * (periods - 1))
            for (int z = 0; z <= Nz; ++z) {
                cosSum[static_cast<std::size_t>(z)] += block.T(z, Nx, Ny) * std::cos(omega * time);
                sinSum[static_cast<std::size_t>(z)] += block.T(z, Nx, Ny) * std::sin(omega * time);
            }
    }
    const auto amplitude = [&](int z) { return std::hypot(cosSum[std::size_t(z)], sinSum[std::size_t(z)]); };
    const auto phase = [&](int z) { return std::atan2(cosSum[std::size_t(z)], sinSum[std::size_t(z)]); };
    const double d = std::sqrt(2 * soil.thawedDiffusivity() / omega);                // damping depth, m
    for (int z = 1; block.Depths[static_cast<std::size_t>(z)] <= 4.0 + 1e-9; ++z) {  // down to 4 m
        const double depth = block.Depths[static_cast<std::size_t>(z)];
        const double ratio = amplitude(z) / amplitude(0), expectedRatio = std::exp(-depth / d);
        double lag = (phase(0) - phase(z)) / omega;  // s
        lag -= period * std::floor(lag / period + 0.5 - depth / d / (2 * Pi));
        const double expectedLag = depth / d / omega;
        std::printf("%s %.1f m: amplitude %+.2f %%, lag %+.2f d\n", modelName(c.model), depth,
                    100 * (ratio / expectedRatio - 1), (lag - expectedLag) / 86400);
        EXPECT_NEAR(ratio / expectedRatio, 1.0, c.amplitudeTolerance) << modelName(c.model) << " at " << depth << " m";
        EXPECT_NEAR((lag - expectedLag) / 86400, 0.0, c.lagTolerance) << modelName(c.model) << " at " << depth << " m";
    }
}

INSTANTIATE_TEST_SUITE_P(BothModels, PeriodicColumn,
                         ::testing::Values(PeriodicCase{Model::Standard, 0.02, 1.0},
                                           PeriodicCase{Model::Conservative, 0.02, 1.0},
                                           PeriodicCase{Model::ConservativeGraded, 0.02, 1.0}),
                         [](const auto& info) { return std::string(modelName(info.param.model)); });

// ---- Cooling after a step of the surface temperature ----------------------------

struct CoolingCase {
    Model model;
    double frontTolerance;  // m, position of the mid-temperature isotherm
};

class ColumnCooling : public ::testing::TestWithParam<CoolingCase> {};

// Column at 10 °C, surface at 0 °C from the start, 60 days of 3 600 s at
// Δx 0.5 m; the 5 °C isotherm (linear between nodes) against
// z = 2·erf⁻¹(1/2)·√(a·t), checked every ten days.
TEST_P(ColumnCooling, FollowsTheErfcSolution)
{
    const CoolingCase c = GetParam();
    SoilData soil;
    soil.FreezingTemp = -50;
    const float dx = 0.5f;
    const int timeStep = 3600;
    Block block(c.model, soil, dx, 0.03f, timeStep, farFieldGrid(33), 10.0f);
    const int Nx = block.Grid.LengthKnots, Ny = block.Grid.WidthKnots;
    const double inverseErfHalf = 0.4769362762044699;  // erf(x) = 1/2
    int checks = 0;
    for (int s = 1; s <= 60 * 24; ++s) {
        block.setRooms(0.0f);
        block.step(0.0f, SurfaceAlfa);
        if (s % (10 * 24) != 0) continue;
        const double time = double(s) * timeStep;
        double front = -1;
        for (int z = 0; z < block.Grid.DepthKnots && front < 0; ++z) {
            const double a = block.T(z, Nx, Ny), b = block.T(z + 1, Nx, Ny);
            const double za = block.Depths[static_cast<std::size_t>(z)],
                         zb = block.Depths[static_cast<std::size_t>(z) + 1];
            if (a <= 5 && b > 5) front = za + (5 - a) / (b - a) * (zb - za);
        }
        const double expected = 2 * inverseErfHalf * std::sqrt(soil.thawedDiffusivity() * time);
        std::printf("%s day %d: front %.3f m, erfc %.3f m\n", modelName(c.model), s / 24, front, expected);
        EXPECT_NEAR(front, expected, c.frontTolerance) << modelName(c.model) << " after " << s / 24 << " days";
        ++checks;
    }
    EXPECT_EQ(checks, 6);
}

INSTANTIATE_TEST_SUITE_P(BothModels, ColumnCooling,
                         ::testing::Values(CoolingCase{Model::Standard, 0.03}, CoolingCase{Model::Conservative, 0.03},
                                           CoolingCase{Model::ConservativeGraded, 0.03}),
                         [](const auto& info) { return std::string(modelName(info.param.model)); });

// ---- Frost depth against Neumann's solution ----------------------------------------

// Front X = 2k√(a_f·t) of a semi-infinite soil at T0 whose surface is held
// at Ts < T_f: k solves
//   λ_f(T_f − Ts)e^(−k²)/(erf(k)√(πa_f)) − λ_t(T0 − T_f)e^(−k²a_f/a_t)/(erfc(k√(a_f/a_t))√(πa_t)) = L·k·√a_f.
double neumannCoefficient(const SoilData& s, double surface, double initial)
{
    const double af = s.frozenDiffusivity(), at = s.thawedDiffusivity(), r = std::sqrt(af / at);
    const auto f = [&](double k) {
        return s.FrozenConductivity * (s.FreezingTemp - surface) * std::exp(-k * k) /
                   (std::erf(k) * std::sqrt(Pi * af)) -
               s.ThawedConductivity * (initial - s.FreezingTemp) * std::exp(-k * k * r * r) /
                   (std::erfc(k * r) * std::sqrt(Pi * at)) -
               s.latentHeat() * k * std::sqrt(af);
    };
    double lo = 1e-6, hi = 5;
    for (int i = 0; i < 200; ++i) (f((lo + hi) / 2) > 0 ? lo : hi) = (lo + hi) / 2;
    return (lo + hi) / 2;
}

struct FrostCase {
    float halfBand;  // Δ, K
    int timeStep;    // s
};

class NeumannFrost : public ::testing::TestWithParam<FrostCase> {};

// 40 m of soil at +5 °C at Δx 0.25 m, the surface held at −10 °C: the
// frozen thickness (the frozen fraction of every cell summed) after 1, 12
// and 24 months of 30.4375 days within 5 % of Neumann's front.
TEST_P(NeumannFrost, FrostDepthWithinFivePercent)
{
    const FrostCase c = GetParam();
    const SoilData soil;
    const double surface = -10, initial = 5, dx = 0.25;
    SoilColumn column(freezingSoil(soilPars(soil, float(dx), c.halfBand), soil.latentHeat()), dx, 161, initial);
    const double k = neumannCoefficient(soil, surface, initial);
    const double month = 30.4375 * 86400;
    long long steps = 0;
    for (int months : {1, 12, 24}) {
        while (double(steps) * c.timeStep < months * month - 0.5 * c.timeStep) {
            column.step(c.timeStep, surface, 1e6);
            ++steps;
        }
        const double time = double(steps) * c.timeStep;
        const double expected = 2 * k * std::sqrt(soil.frozenDiffusivity() * time);
        std::printf("Δ %.2f K, Δt %d s, %d months: %.3f m, Neumann %.3f m (%+.1f %%)\n", c.halfBand, c.timeStep, months,
                    column.frostDepth(), expected, 100 * (column.frostDepth() / expected - 1));
        EXPECT_NEAR(column.frostDepth() / expected, 1.0, 0.05)
            << "Δ " << c.halfBand << " K, Δt " << c.timeStep << " s, " << months << " months: " << column.frostDepth()
            << " m against " << expected << " m";
    }
}

INSTANTIATE_TEST_SUITE_P(BandsAndSteps, NeumannFrost,
                         ::testing::Values(FrostCase{0.03f, 3600}, FrostCase{0.5f, 3600}, FrostCase{1.0f, 3600},
                                           FrostCase{0.03f, 13800}, FrostCase{0.5f, 13800}, FrostCase{1.0f, 13800}));

// The conservative model's frost depth as the runs report it (from the
// frozen fraction of the nodes, results/run_history.h) on the default
// graded grid (0.1 m at the surface growing by 1.3 to 2 m), in the column
// farthest from a building that neither heats nor cools: within 2 % of
// Neumann's front at the end of every month of a year.
TEST(NeumannFrostOnTheDefaultGrid, FrostDepthWithinTwoPercentEveryMonth)
{
    const SoilData soil;
    const double surface = -10, initial = 5;
    const int timeStep = 13800;
    GridCounts g;
    g.DepthKnots = 10;  // 20 m
    g.LengthKnots = g.WidthKnots = 6;
    g.HouseDepthKnots = 2;
    g.HouseLengthKnots = g.HouseWidthKnots = 1;
    g.WarmWallKnots = 1;
    Block block(Model::ConservativeGraded, soil, 2.0f, 0.03f, timeStep, g, float(initial));
    const double k = neumannCoefficient(soil, surface, initial);
    const double month = 30.4375 * 86400;
    long long steps = 0;
    for (int m = 1; m <= 12; ++m) {
        while (double(steps) * timeStep < m * month - 0.5 * timeStep) {
            block.step(float(surface), 1e6f);
            ++steps;
        }
        const std::optional<float> depth =
            frostDepth(block.T, block.Grid.LengthKnots, float(soil.FreezingTemp), block.Depths, 0.03f)
                [static_cast<std::size_t>(block.Grid.WidthKnots)];
        ASSERT_TRUE(depth.has_value()) << "month " << m;
        const double expected = 2 * k * std::sqrt(soil.frozenDiffusivity() * double(steps) * timeStep);
        std::printf("month %d: frost depth %.3f m, Neumann %.3f m (%+.2f %%)\n", m, double(*depth), expected,
                    100 * (*depth / expected - 1));
        EXPECT_NEAR(*depth / expected, 1.0, 0.02) << "month " << m;
    }
}

// The column's heat changes by exactly what crossed its surface.
TEST(SoilColumnTest, HeatChangesByWhatCrossesTheSurface)
{
    const SoilData soil;
    const double dx = 0.5, dt = 13800, alfa = 20;
    SoilColumn column(freezingSoil(soilPars(soil, float(dx), 0.03f), soil.latentHeat()), dx, 21, 3.0);
    const double before = column.heat();
    double crossed = 0;
    for (int s = 0; s < 600; ++s) {
        column.step(dt, -15, alfa);
        crossed += dt * alfa * (-15 - column.temperatures().front());
    }
    // Half of the soil froze meanwhile: the latent heat is part of the change.
    EXPECT_GT(column.frostDepth(), 1.0);
    EXPECT_NEAR(column.heat() - before, crossed, 1e-6 * std::abs(crossed));
}

// ---- The block with a building --------------------------------------------------------

// A 4.5 × 4.5 × 6 m block at Δx 0.5 m around a 1.5 × 1.5 × 2.5 m corner of a
// building (walls insulated in their top metre).
GridCounts buildingGrid()
{
    GridCounts g;
    g.DepthKnots = 12;
    g.LengthKnots = g.WidthKnots = 9;
    g.HouseDepthKnots = 5;
    g.HouseLengthKnots = g.HouseWidthKnots = 3;
    g.WarmWallKnots = 2;
    return g;
}

// Rooms at 20 °C, outside air at −5 °C with α_out 20 W/(m²·K), soil that
// does not freeze: after 400 steps of ten days the heat the rooms lose
// (each inner-surface node's flux times its own area) equals the heat the
// ground surface gives the air, on the uniform and on the graded grid.
class ConservativeBalance : public ::testing::TestWithParam<Model> {};

TEST_P(ConservativeBalance, RoomLossesEqualWhatTheGroundGivesAway)
{
    SoilData soil;
    soil.FreezingTemp = -50;
    const float alfaOut = 20, outside = -5;
    Block block(GetParam(), soil, 0.5f, 0.03f, 864000, buildingGrid(), 5.0f);
    const ConservativeSolver& solver = *block.Conservative;
    for (int s = 0; s < 400; ++s) {
        block.setRooms(20);
        block.step(outside, alfaOut);
    }
    const ConservativeSolver::EnclosureLosses losses = solver.losses();
    const double rooms = losses.Wall1 + losses.Wall2 + losses.Floor;
    const double ground = solver.surfaceLoss();
    std::printf("%s: rooms %.4f W, ground surface %.4f W\n", modelName(GetParam()), rooms, ground);
    EXPECT_GT(rooms, 10.0);  // W: a building that loses heat
    EXPECT_NEAR(rooms / ground, 1.0, 5e-3) << rooms << " W from the rooms, " << ground << " W from the surface";
    // The inner surfaces are the building's as entered: 1.5 × 2.5 m walls,
    // a 1.5 × 1.5 m floor.
    const auto area = [](const Grid2<double>& a) {
        double total = 0;
        for (int r = 0; r < a.rows(); ++r)
            for (int c = 0; c < a.columns(); ++c) total += a(r, c);
        return total;
    };
    EXPECT_NEAR(area(solver.wall1Areas()), 1.5 * 2.5, 1e-9);
    EXPECT_NEAR(area(solver.wall2Areas()), 1.5 * 2.5, 1e-9);
    EXPECT_NEAR(area(solver.floorAreas()), 1.5 * 1.5, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Grids, ConservativeBalance, ::testing::Values(Model::Conservative, Model::ConservativeGraded),
                         [](const auto& info) { return std::string(modelName(info.param)); });

// Soil, rooms and enclosures at 2 °C, the surface at −10 °C from the start
// (α_out 20 W/(m²·K)), the default freezing band and Δx 0.5 m: over a
// year of 13 800 s steps no node's temperature rises from one step to the
// next by more than float rounding (none rises at all; with the
// conductance of a link taken from the temperatures at the start of a
// step, nodes beside a neighbour entering the band warmed by up to 1 mK).
TEST(ConservativeCooling, NoTemperatureRisesUnderAConstantColdSurface)
{
    const SoilData soil;
    Block block(Model::Conservative, soil, 0.5f, 0.03f, 13800, buildingGrid(), 2.0f);
    Field3D before = block.T;
    float largestRise = 0;
    int frozenNodes = 0;
    for (int s = 0; s < 2286; ++s) {
        block.step(-10, 20);
        for (std::size_t i = 0; i < before.size(); ++i)
            largestRise = std::max(largestRise, block.T.data()[i] - before.data()[i]);
        before = block.T;
    }
    for (std::size_t i = 0; i < before.size(); ++i) frozenNodes += before.data()[i] < soil.FreezingTemp - 0.03 ? 1 : 0;
    std::printf("largest rise %.2e K, frozen nodes %d\n", largestRise, frozenNodes);
    EXPECT_GT(frozenNodes, 100);  // the front went through the block
    EXPECT_LE(largestRise, 1e-6f);
}

}  // namespace
}  // namespace kellerix
