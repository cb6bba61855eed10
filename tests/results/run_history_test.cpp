#include <gtest/gtest.h>

#include "results/run_history.h"

namespace kellerix {
namespace {

// A block of 6 node rows, 3 along the length, 4 along the width.
GridCounts smallGrid()
{
    GridCounts g;
    g.DepthKnots = 5;
    g.LengthKnots = 2;
    g.WidthKnots = 3;
    return g;
}

TEST(LowestTemperaturesTest, EveryNodeKeepsItsOwnLowestValue)
{
    const GridCounts g = smallGrid();
    Field3D t(g, 5.0f);
    LowestTemperatures lowest(t);
    t(1, 1, 1) = -3.0f;  // a cold spell at one node ...
    t(2, 0, 3) = 7.0f;   // ... a warm one at another
    lowest.update(t);
    t.fill(1.0f);  // everything cools, the first node recovers from its spell
    lowest.update(t);
    EXPECT_EQ(lowest.field()(1, 1, 1), -3.0f);
    EXPECT_EQ(lowest.field()(2, 0, 3), 1.0f);
    EXPECT_EQ(lowest.field()(0, 0, 0), 1.0f);
    // The initial field counts: a node that only warmed keeps its start.
    t.fill(9.0f);
    LowestTemperatures warming(Field3D(g, 2.0f));
    warming.update(t);
    EXPECT_EQ(warming.field()(4, 2, 1), 2.0f);
}

// Plane 1 of a grid of rows 0..5 at Δx 0.5 m: column 0 never froze,
// column 1 froze at the top and in a lens at row 4, column 2 froze down to
// row 2, column 3 froze through to the bottom. Plane 0 is frozen through
// and must not be read. The depth is where the freezing point is crossed
// below the deepest frozen node, linearly between it and the node under it.
TEST(FrostDepthTest, CrossingBelowTheDeepestFrozenNodeOfEveryColumn)
{
    const GridCounts g = smallGrid();
    const int frozenRows[4] = {0, 1, 3, 6};
    Field3D lowest(g, 4.0f);
    for (int i = 0; i <= g.DepthKnots; ++i)
        for (int k = 0; k <= g.WidthKnots; ++k) {
            lowest(i, 0, k) = -9.0f;
            if (i < frozenRows[k]) lowest(i, 1, k) = -0.5f;
        }
    // Exactly the freezing temperature is not below it.
    lowest(1, 1, 0) = 0.0f;
    // A frozen lens below a warm row still counts: the deepest node decides.
    lowest(4, 1, 1) = -0.01f;

    const std::vector<double> rows = uniformNodeDepths(g.DepthKnots + 1, 0.5f);
    ASSERT_EQ(rows, (std::vector<double>{0, 0.5, 1, 1.5, 2, 2.5}));
    const std::vector<std::optional<float>> depth = frostDepth(lowest, 1, 0.0f, rows);
    ASSERT_EQ(depth.size(), 4u);
    EXPECT_FALSE(depth[0].has_value());
    ASSERT_TRUE(depth[1] && depth[2]);
    EXPECT_FLOAT_EQ(*depth[1], 2.0f + 0.5f * 0.01f / 4.01f);  // from the lens at row 4 towards 4 °C at row 5
    EXPECT_FLOAT_EQ(*depth[2], 1.0f + 0.5f * 0.5f / 4.5f);    // from −0.5 °C at row 2 to 4 °C at row 3
    EXPECT_EQ(depth[3], 2.5f);                                // frozen through: the bottom row

    // The freezing temperature of the soil decides, not 0 °C: below 5 °C
    // every node froze, down to the bottom.
    for (const std::optional<float>& d : frostDepth(lowest, 1, 5.0f, rows)) EXPECT_EQ(d, 2.5f);
}

// Rows of growing spacing (as a graded grid has them) and a lowest
// temperature that rises linearly with depth, T = −5 + 4·z: the freezing
// point 0 °C is crossed at z = 1.25 m between the rows at 0.7 and 1.5 m.
// A column warmer than the freezing point everywhere never froze; one
// colder everywhere froze to the bottom row.
TEST(FrostDepthTest, LinearProfileOnUnevenRowsCrossesAtTheAnalyticDepth)
{
    const std::vector<double> rows{0, 0.1, 0.3, 0.7, 1.5, 3.1};
    GridCounts g{};
    g.DepthKnots = 5;
    g.LengthKnots = 0;
    g.WidthKnots = 2;
    Field3D lowest(g, 0.0f);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        lowest(static_cast<int>(i), 0, 0) = static_cast<float>(-5 + 4 * rows[i]);
        lowest(static_cast<int>(i), 0, 1) = static_cast<float>(0.5 + rows[i]);
        lowest(static_cast<int>(i), 0, 2) = static_cast<float>(-20 + rows[i]);
    }
    const std::vector<std::optional<float>> depth = frostDepth(lowest, 0, 0.0f, rows);
    ASSERT_EQ(depth.size(), 3u);
    ASSERT_TRUE(depth[0].has_value());
    EXPECT_NEAR(*depth[0], 1.25, 1e-6);
    EXPECT_FALSE(depth[1].has_value());
    EXPECT_EQ(depth[2], 3.1f);

    // Shifted by −0.3 °C the crossing moves 0.075 m deeper.
    for (std::size_t i = 0; i < rows.size(); ++i) lowest(static_cast<int>(i), 0, 0) -= 0.3f;
    EXPECT_NEAR(*frostDepth(lowest, 0, 0.0f, rows)[0], 1.325, 1e-6);
}

TEST(LevelLossHistoryTest, TakesTheStoresValuesOfTheStep)
{
    // Two levels over a wall of 3 node rows and 2 columns, Δx 1: the
    // levels sum their cells, the lowest adds the floor total.
    ResultsStore store;
    store.ResetResults(3, 2, 2, 2, 1.0f);
    LevelLossHistory history;
    history.reset(2);
    const std::vector<std::int64_t> knots{-1, 0};
    for (int step = 0; step < 3; ++step) {
        const float q = static_cast<float>(10 * (step + 1));
        for (int i = 0; i < 3; ++i)
            for (int b = 0; b < 2; ++b) {
                store.Wall1Loss(i, b) = q;
                store.Wall2Loss(i, b) = 2 * q;
                store.FloorLoss(b, i < 2 ? i : 1) = 3 * q;
            }
        store.RecordWall1Step(100.0 + step, knots);
        store.RecordWall2Step(100.0 + step, knots);
        store.RecordFloorStep(100.0 + step);
        history.record(100.0 + step, store);
    }
    ASSERT_EQ(history.stepCount(), 3u);
    EXPECT_EQ(history.StepDate[2], 102.0);
    // Level 1: cell row 0 of both walls (q + 2q) = 30, 60, 90 W.
    EXPECT_EQ(history.LevelLoss[0], (std::vector<float>{30, 60, 90}));
    // The floor: one cell of 3q; level 2 its walls' cell row 1 and the floor.
    EXPECT_EQ(history.FloorTotal, (std::vector<float>{30, 60, 90}));
    EXPECT_EQ(history.LevelLoss[1], (std::vector<float>{60, 120, 180}));
    EXPECT_EQ(history.LevelLoss[1].back(), store.LevelMaxLoss[1]);
    EXPECT_EQ(history.FloorTotal.back(), store.FloorTotalMaxLoss);
}

}  // namespace
}  // namespace kellerix
