// The conservative model's step as the threads share it.
#include <gtest/gtest.h>

#include "solver/conservative_solver.h"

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

}  // namespace
}  // namespace kellerix
