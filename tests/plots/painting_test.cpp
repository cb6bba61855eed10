#include <gtest/gtest.h>

#include <QLineF>
#include <QPointF>

#include <vector>

#include "plots/painting.h"

namespace kellerix::plots {
namespace {

struct StepCase {
    double range;
    int ticks;
    double step;
};

class NiceStep : public testing::TestWithParam<StepCase> {};

TEST_P(NiceStep, IsOneTwoOrFiveTimesAPowerOfTenAtLeastTheRawStep)
{
    const StepCase& c = GetParam();
    EXPECT_DOUBLE_EQ(niceStep(c.range, c.ticks), c.step);
}

INSTANTIATE_TEST_SUITE_P(Ranges, NiceStep,
                         testing::Values(StepCase{10, 5, 2},      // exactly 2
                                         StepCase{7, 6, 2},       // 1.17 up to 2
                                         StepCase{1234, 6, 500},  // 205.7 up to 500
                                         StepCase{95, 10, 10},    // 9.5 up to the next power
                                         StepCase{0.3, 3, 0.1},   // below one
                                         StepCase{1, 0, 1},       // no ticks asked: one
                                         StepCase{0, 5, 1},       // an empty range
                                         StepCase{-3, 5, 1}));    // a reversed range

TEST(TicksOver, CoverTheRangeAndPutZeroExactlyOnZero)
{
    // 0.1 added to -0.3 three times is not zero in binary; the tick is.
    const std::vector<double> ticks = ticksOver(-0.3, 0.3, 6);
    ASSERT_EQ(ticks.size(), 7u);
    EXPECT_EQ(ticks[3], 0.0);
    for (std::size_t n = 0; n < ticks.size(); ++n) EXPECT_NEAR(ticks[n], -0.3 + 0.1 * static_cast<double>(n), 1e-12);

    // Ends that are not multiples of the step: only the multiples inside.
    EXPECT_EQ(ticksOver(-3.2, 7.9, 5), (std::vector<double>{0.0, 5.0}));
}

// Node (r, c) at x = c, y = r.
QPointF at(int r, int c) { return QPointF(c, r); }

Grid2<float> square(float tl, float tr, float bl, float br)
{
    Grid2<float> t(2, 2);
    t(0, 0) = tl;
    t(0, 1) = tr;
    t(1, 0) = bl;
    t(1, 1) = br;
    return t;
}

TEST(Isoline, CrossesEachEdgeWhereTheLevelLiesBetweenItsNodes)
{
    // Cold on the left, warm on the right: one vertical segment at a
    // quarter of the way for level 1 over 0…4.
    const std::vector<QLineF> lines = isoline(square(0, 4, 0, 4), 1.0, at);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], QLineF(QPointF(0.25, 0), QPointF(0.25, 1)));
    EXPECT_TRUE(isoline(square(2, 2, 2, 2), 1.0, at).empty());
    EXPECT_TRUE(isoline(square(0, 0.5f, 0, 0.5f), 1.0, at).empty());
}

TEST(Isoline, SplitsASaddleByTheMeanOfItsCorners)
{
    // Warm top-left and bottom-right corners, mean 0.5.
    const Grid2<float> saddle = square(1, 0, 0, 1);
    // Mean above the level: the warm corners join, the cold ones are cut off.
    const std::vector<QLineF> joined = isoline(saddle, 0.4, at);
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined[0], QLineF(QPointF(0.6, 0), QPointF(1, 0.4)));
    EXPECT_EQ(joined[1], QLineF(QPointF(0.4, 1), QPointF(0, 0.6)));
    // Mean below the level: the warm corners are cut off.
    const std::vector<QLineF> cut = isoline(saddle, 0.6, at);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0], QLineF(QPointF(0, 0.4), QPointF(0.4, 0)));
    EXPECT_EQ(cut[1], QLineF(QPointF(1, 0.6), QPointF(0.6, 1)));
}

}  // namespace
}  // namespace kellerix::plots
