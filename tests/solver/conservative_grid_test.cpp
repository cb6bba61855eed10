// The conservative model's graded grid: planes where the building puts
// them, spacing within the grading, and level rows that leave no room row
// without the air of a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "solver/conservative_solver.h"

namespace kellerix {
namespace {

bool hasPlane(const std::vector<double>& c, double at)
{
    return std::any_of(c.begin(), c.end(), [&](double v) { return std::abs(v - at) < 1e-12; });
}

BuildingBlock shippedLikeBuilding(double warmWallDepth)
{
    BuildingBlock b;
    b.BlockDepth = 24;
    b.BlockLength = 18;
    b.BlockWidth = 16;
    b.HouseDepth = 12;
    b.HouseLength = 6;
    b.HouseWidth = 4;
    b.WarmWallDepth = warmWallDepth;
    b.Layers[WallInGround] = {{0.4, 2.04, 2.1e6}};
    b.Layers[InsulatedWallInGround] = {{0.4, 2.04, 2.1e6}, {0.1, 0.04, 4.7e4}};
    b.Layers[Floor] = {{0.2, 2.04, 2.1e6}, {0.05, 0.04, 4.7e4}};
    b.LevelHeights = {3, 3, 3, 3};
    return b;
}

TEST(ConservativeGridTest, PlanesWhereTheBuildingIsAndSpacingWithinTheGrading)
{
    const GridGrading grading{0.1, 1.3, 0.5};
    const ConservativeGrid g = conservativeGrid(shippedLikeBuilding(1.5), grading);
    for (double z : {0.0, 1.5, 12.0, 12.2, 12.25, 24.0}) EXPECT_TRUE(hasPlane(g.Z, z)) << "depth " << z;
    for (double x : {0.0, 6.0, 6.4, 6.5, 18.0}) EXPECT_TRUE(hasPlane(g.X, x)) << "length " << x;
    for (double y : {0.0, 4.0, 4.4, 4.5, 16.0}) EXPECT_TRUE(hasPlane(g.Y, y)) << "width " << y;
    EXPECT_DOUBLE_EQ(g.Z[static_cast<std::size_t>(g.Counts.HouseDepthKnots)], 12.0);
    EXPECT_DOUBLE_EQ(g.X[static_cast<std::size_t>(g.Counts.HouseLengthKnots)], 6.0);
    EXPECT_DOUBLE_EQ(g.Y[static_cast<std::size_t>(g.Counts.HouseWidthKnots)], 4.0);
    for (const auto* c : {&g.Z, &g.X, &g.Y})
        for (std::size_t i = 1; i < c->size(); ++i) {
            const double h = (*c)[i] - (*c)[i - 1];
            EXPECT_GT(h, 0.0);
            EXPECT_LE(h, grading.CoarsestStep * 1.0001);
        }
    // Fine at the ground surface and at the inner surfaces: the first cell
    // holds the mean spacing over itself, within one growth of the finest.
    EXPECT_LE(g.Z[1], 0.1 * 1.3);
    EXPECT_LE(6.0 - g.X[static_cast<std::size_t>(g.Counts.HouseLengthKnots) - 1], 0.1 * 1.3);
}

// A refined plane with a step of its own starts the spacing from that
// step; where it meets a plane refined to the finest step, the finer one
// holds.
TEST(GradedMeshTest, APlaneStartsTheSpacingFromItsOwnStep)
{
    const GridGrading grading{0.1, 1.3, 1.0};
    const std::vector<double> own = gradedCoordinates({{0, false}, {5, true, 0.3}, {10, false}}, grading);
    const auto at = std::find(own.begin(), own.end(), 5.0);
    ASSERT_NE(at, own.end());
    const double below = *at - *(at - 1), above = *(at + 1) - *at;
    for (double h : {below, above}) {
        EXPECT_GE(h, 0.3);
        EXPECT_LE(h, 0.3 * 1.3);
    }
    const std::vector<double> merged =
        gradedCoordinates({{0, false}, {5, true, 0.3}, {5 + 1e-6, true}, {10, false}}, grading);
    const auto m = std::lower_bound(merged.begin(), merged.end(), 5.0);
    ASSERT_NE(m, merged.end());
    EXPECT_LE(*(m + 1) - *m, 0.1 * 1.3);
    EXPECT_LT(own.size(), merged.size());
}

// Every room row below the ground plane belongs to exactly one level, also
// when another plane of the building (the insulated wall's lower end)
// falls on a boundary between levels.
TEST(ConservativeGridTest, EveryRoomRowHasTheAirOfOneLevel)
{
    for (double warm : {1.5, 3.0, 6.0}) {
        const ConservativeGrid g = conservativeGrid(shippedLikeBuilding(warm), GridGrading{0.1, 1.3, 0.5});
        std::vector<int> owners(static_cast<std::size_t>(g.Counts.HouseDepthKnots), 0);
        for (std::size_t v = 0; v < g.FirstRow.size(); ++v)
            for (std::int64_t r = g.FirstRow[v]; r <= g.LastRow[v]; ++r) ++owners[static_cast<std::size_t>(r)];
        for (int r = 1; r < g.Counts.HouseDepthKnots; ++r)
            EXPECT_EQ(owners[static_cast<std::size_t>(r)], 1)
                << "warm wall " << warm << " m, row " << r << " at " << g.Z[static_cast<std::size_t>(r)] << " m";
    }
}

}  // namespace
}  // namespace kellerix
