// The conservative model's step as the threads share it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "solver/conservative_solver.h"
#include "solver/thin_layers.h"

namespace kellerix {
namespace {

BuildingBlock smallBuilding()
{
    BuildingBlock b;
    b.BlockDepth = 8;
    b.BlockLength = 7;
    b.BlockWidth = 6;
    b.HouseDepth = 3;
    b.HouseLength = 3;
    b.HouseWidth = 2;
    b.WarmWallDepth = 1;
    b.Layers[WallInGround] = {{0.4, 2.04, 2.1e6}};
    b.Layers[InsulatedWallInGround] = {{0.4, 2.04, 2.1e6}, {0.1, 0.04, 4.7e4}};
    b.Layers[Floor] = {{0.2, 2.04, 2.1e6}};
    b.LevelHeights = {3};
    return b;
}

FreezingSoil freezingSoil()
{
    FreezingSoil s;
    s.FrozenCapacity = 1.6e6;
    s.ThawedCapacity = 2.0e6;
    s.FrozenConductivity = 2.0;
    s.ThawedConductivity = 1.5;
    s.LatentHeat = 8e7;
    s.FreezingTemperature = 0;
    s.HalfBand = 0.03;
    return s;
}

// Days of hard frost over soil just above freezing: the frost front
// crosses many nodes in every step, and those are settled one by one.
Field3D frostDays(int threads, int& crossingSteps)
{
    const BuildingBlock b = smallBuilding();
    const ConservativeGrid grid = conservativeGrid(b, GridGrading{0.1, 1.3, 0.5});
    Field3D field(grid.Counts, 0.5f);
    ConservativeSolver solver(grid, b, freezingSoil(), 8.7, 86400, field);
    if (threads > 1) solver.setThreads(threads);
    crossingSteps = 0;
    for (int day = 0; day < 6; ++day) {
        solver.step(-25, 20);
        if (solver.lastIterations() > 1) ++crossingSteps;
    }
    return field;
}

TEST(ConservativeSolverTest, ThreadsGiveTheSameField)
{
    int crossing = 0;
    const Field3D one = frostDays(1, crossing);
    EXPECT_GT(crossing, 0) << "no node crossed the freezing band: nothing checked";
    for (int threads : {2, 3}) {
        const Field3D many = frostDays(threads, crossing);
        ASSERT_EQ(many.size(), one.size());
        int differing = 0;
        for (std::size_t p = 0; p < one.size(); ++p)
            if (many.data()[p] != one.data()[p]) ++differing;
        EXPECT_EQ(differing, 0) << threads << " threads";
    }
}

// Walls, grids and time steps users meet, from hard frost on soil just
// above freezing (every surface node crosses the band) to a thaw: every
// step converges, every node stays within the boundary values, the heat
// through the surfaces is what the block stored, and the rooms lose what
// they lose on a fine grid with short steps. Each wall, finest step,
// growth and time step of the table below appears in at least one row.
struct HostileCase {
    const char* name;
    std::vector<WallLayer> wall;  // of the lower wall; the upper one adds 0.1 m of insulation
    GridGrading grading;
    int timeStep;  // s
    // At most, from the heat the rooms give on a fine grid (finest 0.025 m)
    // with hour steps: 2 % on the default grid and finer, more where the
    // finest step is twice the default (the error falls about in
    // proportion to it).
    double deviation;
};

constexpr WallLayer Concrete{0.4, 2.04, 2.1e6};
constexpr WallLayer Bitumen{0.002, 0.27, 2.35e6};
constexpr WallLayer Film{0.0002, 0.4, 1.8e6};
constexpr WallLayer Steel{0.001, 58, 3.8e6};
WallLayer insulation(double thickness) { return {thickness, 0.04, 4.7e4}; }

class HostileWallsAndGrids : public ::testing::TestWithParam<HostileCase> {};

// The run of a case: the upper wall, the case's wall and 0.1 m of
// insulation below it, 6 days of frost, then 6 days of thaw.
struct HostileRun {
    ConservativeSolver::EnergyAccount Energy;
    double RoomHeatOfTheThaw = 0;   // J, over the second half
    float Lowest = 0, Highest = 0;  // °C, of the field at the end
};

constexpr double Room = 20, Cold = -25, Warm = 15;

HostileRun hostileRun(const std::vector<WallLayer>& wall, const GridGrading& grading, int timeStep)
{
    BuildingBlock b = smallBuilding();
    b.Layers[WallInGround] = wall;
    b.Layers[InsulatedWallInGround] = wall;
    b.Layers[InsulatedWallInGround].push_back(insulation(0.1));
    b = withThinLayersJoined(b, grading.FinestStep);  // as a run makes it
    const ConservativeGrid grid = conservativeGrid(b, grading);
    Field3D field(grid.Counts, 0.5f);
    ConservativeSolver solver(grid, b, freezingSoil(), 8.7, timeStep, field);
    solver.setThreads(2);
    const GridCounts& g = grid.Counts;
    const int steps = 6 * 86400 / timeStep;
    HostileRun run;
    for (int s = 0; s < 2 * steps; ++s) {
        if (s == steps) run.RoomHeatOfTheThaw = -solver.energyAccount().RoomHeat;
        for (int z = 0; z < g.HouseDepthKnots; ++z)
            for (int x = 0; x < g.HouseLengthKnots; ++x)
                for (int y = 0; y < g.HouseWidthKnots; ++y) field(z, x, y) = float(Room);
        solver.step(float(s < steps ? Cold : Warm), 20);
    }
    run.Energy = solver.energyAccount();
    run.RoomHeatOfTheThaw += run.Energy.RoomHeat;
    const auto [lowest, highest] = std::minmax_element(field.data(), field.data() + field.size());
    run.Lowest = *lowest;
    run.Highest = *highest;
    return run;
}

TEST_P(HostileWallsAndGrids, StepsConvergeWithinTheBoundaryValuesAndConserveHeat)
{
    const HostileCase& c = GetParam();
    HostileRun run;
    ASSERT_NO_THROW(run = hostileRun(c.wall, c.grading, c.timeStep));
    EXPECT_GE(run.Lowest, Cold - 0.5);
    EXPECT_LE(run.Highest, Room + 0.5);
    const ConservativeSolver::EnergyAccount& e = run.Energy;
    EXPECT_GT(e.Throughput, 0);
    EXPECT_LT(std::abs(e.imbalance()), 1e-6)
        << "room " << e.RoomHeat << " J, surface " << e.SurfaceHeat << " J, stored " << e.Stored << " J";
    EXPECT_LE(e.LargestResidual, ConservativeSolver::ResidualTolerance);
    // Against the same wall on a fine grid with hour steps.
    const HostileRun reference = hostileRun(c.wall, {0.025, 1.3, 0.5}, 3600);
    const double deviation = run.RoomHeatOfTheThaw / reference.RoomHeatOfTheThaw - 1;
    std::printf("%s: room heat of the thaw %.4g MJ, fine grid %.4g MJ (%+.2f %%)\n", c.name,
                run.RoomHeatOfTheThaw / 1e6, reference.RoomHeatOfTheThaw / 1e6, 100 * deviation);
    EXPECT_LE(std::abs(deviation), c.deviation);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileWallsAndGrids,
    ::testing::Values(HostileCase{"Concrete", {Concrete}, {0.1, 1.3, 0.5}, 13800, 0.02},
                      HostileCase{"Bitumen", {Concrete, Bitumen}, {0.1, 1.3, 0.5}, 13800, 0.02},
                      HostileCase{"FilmDaySteps", {Concrete, Film}, {0.1, 1.3, 0.5}, 86400, 0.02},
                      HostileCase{"SteelHourSteps", {Steel, Concrete}, {0.1, 1.3, 0.5}, 3600, 0.02},
                      HostileCase{"ThinBoardFineGrid", {Concrete, insulation(0.01)}, {0.025, 1.3, 0.5}, 13800, 0.02},
                      HostileCase{"BoardInside", {insulation(0.02), Concrete}, {0.05, 1.6, 1.0}, 13800, 0.02},
                      HostileCase{"BoardFineGridDaySteps", {Concrete, insulation(0.05)}, {0.05, 1.3, 0.5}, 86400, 0.02},
                      HostileCase{"SlowGrowth", {Concrete, insulation(0.1)}, {0.1, 1.05, 0.5}, 13800, 0.02},
                      HostileCase{"CoarseGrid", {Concrete, Bitumen, insulation(0.1)}, {0.2, 1.6, 1.0}, 86400, 0.06}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kellerix
