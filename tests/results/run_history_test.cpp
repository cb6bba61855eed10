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

// A frozen layer of known thickness per column of the section at length
// index 1: column k froze down to row `frozenRows[k]` − 1 (none when 0);
// the rows below stayed warm. Another length plane is frozen through and
// must not be read.
TEST(FrostDepthTest, DeepestFrozenNodeOfEveryColumn)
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

    const std::vector<std::optional<float>> depth = frostDepth(lowest, 1, 0.0f, 0.5f);
    ASSERT_EQ(depth.size(), 4u);
    EXPECT_FALSE(depth[0].has_value());
    EXPECT_EQ(depth[1], 2.0f);  // the lens at row 4
    EXPECT_EQ(depth[2], 1.0f);  // rows 0..2 frozen
    EXPECT_EQ(depth[3], 2.5f);  // frozen through to the bottom row 5

    // The freezing temperature of the soil decides, not 0 °C.
    const std::vector<std::optional<float>> deeper = frostDepth(lowest, 1, 5.0f, 0.5f);
    for (const std::optional<float>& d : deeper) EXPECT_EQ(d, 2.5f);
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
