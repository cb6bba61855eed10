// The conservative model's step as the threads share it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
// step converges, every node stays within the boundary values, and the
// heat through the surfaces is what the block stored.
struct HostileCase {
    const char* name;
    std::vector<WallLayer> wall;  // of the lower wall; the upper one adds 0.1 m of insulation
    GridGrading grading;
    int timeStep;  // s
};

constexpr WallLayer Concrete{0.4, 2.04, 2.1e6};
constexpr WallLayer Bitumen{0.002, 0.27, 2.35e6};
constexpr WallLayer Film{0.0002, 0.4, 1.8e6};
constexpr WallLayer Steel{0.001, 58, 3.8e6};
WallLayer insulation(double thickness) { return {thickness, 0.04, 4.7e4}; }

class HostileWallsAndGrids : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileWallsAndGrids, StepsConvergeWithinTheBoundaryValuesAndConserveHeat)
{
    const HostileCase& c = GetParam();
    BuildingBlock b = smallBuilding();
    b.Layers[WallInGround] = c.wall;
    b.Layers[InsulatedWallInGround] = c.wall;
    b.Layers[InsulatedWallInGround].push_back(insulation(0.1));
    b = withThinLayersJoined(b, c.grading.FinestStep);  // as a run makes it
    const ConservativeGrid grid = conservativeGrid(b, c.grading);
    Field3D field(grid.Counts, 0.5f);
    ConservativeSolver solver(grid, b, freezingSoil(), 8.7, c.timeStep, field);
    solver.setThreads(2);
    const double room = 20, cold = -25, warm = 15;
    const GridCounts& g = grid.Counts;
    const int steps = std::max(4, 6 * 86400 / c.timeStep);
    for (int s = 0; s < 2 * steps; ++s) {
        for (int z = 0; z < g.HouseDepthKnots; ++z)
            for (int x = 0; x < g.HouseLengthKnots; ++x)
                for (int y = 0; y < g.HouseWidthKnots; ++y) field(z, x, y) = float(room);
        ASSERT_NO_THROW(solver.step(float(s < steps ? cold : warm), 20)) << "step " << s;
    }
    float lowest = field.data()[0], highest = lowest;
    for (std::size_t p = 0; p < field.size(); ++p) {
        lowest = std::min(lowest, field.data()[p]);
        highest = std::max(highest, field.data()[p]);
    }
    EXPECT_GE(lowest, cold - 0.5);
    EXPECT_LE(highest, room + 0.5);
    const ConservativeSolver::EnergyAccount e = solver.energyAccount();
    EXPECT_GT(e.Throughput, 0);
    EXPECT_LT(std::abs(e.imbalance()), 1e-6) << "room " << e.RoomHeat << " J, surface " << e.SurfaceHeat
                                             << " J, stored " << e.Stored << " J";
    EXPECT_LE(e.LargestResidual, ConservativeSolver::ResidualTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileWallsAndGrids,
    ::testing::Values(HostileCase{"Concrete", {Concrete}, {0.1, 1.3, 0.5}, 13800},
                      HostileCase{"Bitumen", {Concrete, Bitumen}, {0.1, 1.3, 0.5}, 13800},
                      HostileCase{"FilmDaySteps", {Concrete, Film}, {0.1, 1.3, 0.5}, 86400},
                      HostileCase{"SteelHourSteps", {Steel, Concrete}, {0.1, 1.3, 0.5}, 3600},
                      HostileCase{"ThinBoardFineGrid", {Concrete, insulation(0.01)}, {0.025, 1.3, 0.5}, 13800},
                      HostileCase{"BoardInside", {insulation(0.02), Concrete}, {0.05, 1.6, 1.0}, 13800},
                      HostileCase{"BoardFineGridDaySteps", {Concrete, insulation(0.05)}, {0.05, 1.3, 0.5}, 86400},
                      HostileCase{"SlowGrowth", {Concrete, insulation(0.1)}, {0.1, 1.05, 0.5}, 13800},
                      HostileCase{"CoarseGrid", {Concrete, Bitumen, insulation(0.1)}, {0.2, 1.6, 1.0}, 86400}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kellerix
