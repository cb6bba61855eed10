#include <gtest/gtest.h>

#include "results/results_store.h"

namespace kellerix {
namespace {

// A building of D node rows, L × W nodes, with the given level rows.
class ResultsStoreTest : public ::testing::Test {
protected:
    void reset(int D, int L, int W, std::vector<std::int64_t> knots)
    {
        levelKnots = std::move(knots);
        store.ResetResults(D, L, W, static_cast<int>(levelKnots.size()), 0.5f);
    }
    static void fill(Grid2<float>& g, float v)
    {
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.columns(); ++c) g(r, c) = v;
    }
    void step(Date d, float wall1, float wall2, float floor)
    {
        fill(store.Wall1Loss, wall1);
        store.RecordWall1Step(d, levelKnots);
        fill(store.Wall2Loss, wall2);
        store.RecordWall2Step(d, levelKnots);
        fill(store.FloorLoss, floor);
        store.RecordFloorStep(d);
    }

    ResultsStore store;
    std::vector<std::int64_t> levelKnots;
};

TEST_F(ResultsStoreTest, CellLoss)
{
    reset(3, 3, 3, {1});
    store.Wall1Loss(0, 0) = 10;
    store.Wall1Loss(0, 1) = 12;
    store.Wall1Loss(1, 0) = 14;
    store.Wall1Loss(1, 1) = 16;
    EXPECT_FLOAT_EQ(store.cellLoss(store.Wall1Loss, 0, 0), 3.25f);
}

TEST_F(ResultsStoreTest, StartValuesUntilRaised)
{
    reset(5, 3, 2, {1, 1});
    EXPECT_EQ(store.Wall1MaxLoss(4, 2), -300.0f);
    EXPECT_EQ(store.LevelMaxLoss[1], -9000.0f);
    EXPECT_EQ(store.FloorTotalMaxLoss, -5000.0f);
    step(17.5, -400, -400, -400);  // nothing beats the node start values
    EXPECT_EQ(store.Wall1MaxLoss(0, 0), -300.0f);
    EXPECT_EQ(store.Wall1MaxDate(0, 0), "");
    EXPECT_EQ(store.FloorMaxDate(0, 0), "");
}

TEST_F(ResultsStoreTest, EqualPeaksKeepTheEarliestDate)
{
    reset(5, 3, 2, {1, 1});
    step(17.5, 10, 10, 10);
    step(18.5, 10, 10, 10);
    step(19.5, 9, 9, 9);
    EXPECT_EQ(store.Wall1MaxLoss(2, 1), 10.0f);
    EXPECT_EQ(store.Wall1MaxDate(2, 1), "12ч16д1м00г");
    EXPECT_EQ(store.Wall2MaxDate(0, 0), "12ч16д1м00г");
    EXPECT_EQ(store.LevelMaxDate[0], "12ч16д1м00г");
    EXPECT_EQ(store.FloorTotalMaxDate, "12ч16д1м00г");
    step(20.5, 11, 9, 9);
    EXPECT_EQ(store.Wall1MaxDate(2, 1), "12ч19д1м00г");
    EXPECT_EQ(store.Wall2MaxDate(2, 1), "12ч16д1м00г");
}

TEST_F(ResultsStoreTest, LevelSumsAndTheFloorInTheLowestLevel)
{
    // D 7: cell rows 0..5. Level 1 owns node rows 1..2 (+ row 0): cell rows 0..2;
    // level 2 owns node rows 3..4: cell rows 3..4; cell row 5 is in no level.
    reset(7, 3, 2, {1, 1});
    step(17.5, 4, 8, 2);
    // A wall-1 cell of 4 W/m² loses 4·0.25 = 1 W; a row has L − 1 = 2 cells.
    EXPECT_FLOAT_EQ(store.LevelWall1Loss[0], 3 * 2 * 1.0f);
    EXPECT_FLOAT_EQ(store.LevelWall1Loss[1], 2 * 2 * 1.0f);
    // A wall-2 row has W − 1 = 1 cell of 8·0.25 = 2 W.
    EXPECT_FLOAT_EQ(store.LevelWall2Loss[0], 3 * 2.0f);
    EXPECT_FLOAT_EQ(store.LevelWall2Loss[1], 2 * 2.0f);
    // The floor has (W − 1)(L − 1) = 2 cells of 0.5 W.
    EXPECT_FLOAT_EQ(store.FloorTotalMaxLoss, 1.0f);
    EXPECT_FLOAT_EQ(store.LevelMaxLoss[0], 6 + 6);
    EXPECT_FLOAT_EQ(store.LevelMaxLoss[1], 4 + 4 + 1);
}

TEST_F(ResultsStoreTest, LevelsThatReachPastTheWallStopAtItsLastCellRow)
{
    struct Case {
        int D, L;
        std::vector<std::int64_t> knots;
        std::vector<float> wall1;  // per level, W
    };
    const Case cases[] = {
        {7, 3, {1, 10}, {6, 6}},  // level 2 would run to row 13: stops at cell row 5
        {5, 3, {5, 1}, {8, 0}},   // level 2 begins below the last cell row (3): sums 0
        {5, 3, {-1, 1}, {2, 4}},  // a level of no rows: level 1 is cell row 0 alone
        {5, 1, {1, 1}, {0, 0}},   // one node along the length: no cells
        {4, 3, {-3, 5}, {2, 6}},  // a negative height moves the next level above the ground plane
    };
    for (const Case& c : cases) {
        reset(c.D, c.L, 2, c.knots);
        fill(store.Wall1Loss, 4);
        store.RecordWall1Step(17.5, levelKnots);
        for (std::size_t v = 0; v < c.wall1.size(); ++v)
            EXPECT_FLOAT_EQ(store.LevelWall1Loss[v], c.wall1[v]) << "D " << c.D << " level " << v + 1;
    }
}

TEST_F(ResultsStoreTest, OneLevelHoldsBothWallsAndTheFloor)
{
    reset(4, 3, 3, {2});
    step(17.5, 4, 4, 4);
    // Walls: cell rows 0..2, 2 cells each of 1 W; floor 4 cells of 1 W.
    EXPECT_FLOAT_EQ(store.LevelMaxLoss[0], 6 + 6 + 4);
    EXPECT_FLOAT_EQ(store.FloorTotalMaxLoss, 4);
}

TEST_F(ResultsStoreTest, ResetForgetsThePreviousRun)
{
    reset(4, 3, 3, {2});
    step(17.5, 4, 4, 4);
    reset(4, 3, 3, {2});
    EXPECT_EQ(store.Wall1MaxLoss(0, 0), -300.0f);
    EXPECT_EQ(store.Wall1MaxDate(0, 0), "");
    EXPECT_EQ(store.LevelMaxLoss[0], -9000.0f);
    EXPECT_EQ(store.FloorTotalMaxLoss, -5000.0f);
    EXPECT_EQ(store.FloorTotalMaxDate, "");
}

}  // namespace
}  // namespace kellerix
