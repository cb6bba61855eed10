#include <gtest/gtest.h>

#include "model/number_text.h"
#include "simulation/grid.h"
#include "support/sample_parameters.h"

namespace kellerix {
namespace {

TEST(GridTest, CountsOfTheInitialTexts)
{
    const CalculationParameters p;
    const GridCounts g = sizeGrid(p, 0.5f, ',');
    EXPECT_EQ(g.DepthKnots, 33);
    EXPECT_EQ(g.LengthKnots, 21);
    EXPECT_EQ(g.WidthKnots, 13);
    EXPECT_EQ(g.HouseDepthKnots, 25);
    EXPECT_EQ(g.HouseLengthKnots, 13);
    EXPECT_EQ(g.HouseWidthKnots, 9);
    EXPECT_EQ(g.WarmWallKnots, 4);
    EXPECT_EQ(fieldValueCount(g), 34u * 22u * 14u);
    const Field3D f(g, 7.0f);
    EXPECT_EQ(f.size(), 34u * 22u * 14u);
    EXPECT_EQ(f(33, 21, 13), 7.0f);
}

TEST(GridTest, CountsRoundHalvesToEven)
{
    CalculationParameters p;
    const std::pair<const char*, int> cases[] = {{"1,25", 3}, {"1,75", 5}, {"1,1", 3}, {"0,25", 1}, {"0,75", 3}};
    for (const auto& [width, knots] : cases) {
        p.HouseWidth = width;
        EXPECT_EQ(sizeGrid(p, 0.5f, ',').HouseWidthKnots, knots) << width;
    }
}

TEST(GridTest, LevelRows)
{
    CalculationParameters p;
    test::setLevels(p, 4, "3", "18");
    const LevelLayout four = computeLevelLayout(p, 4, 0.5f, ',');
    EXPECT_EQ(four.LevelKnots, (std::vector<std::int64_t>{5, 5, 5, 5}));
    EXPECT_EQ(four.FirstRow, (std::vector<std::int64_t>{1, 7, 13, 19}));
    EXPECT_EQ(four.LastRow, (std::vector<std::int64_t>{6, 12, 18, 24}));

    test::setLevels(p, 3, "0,75", "18");
    p.Levels[1].Height = "0,25";  // rounds to no row: the next level starts on the same row
    const LevelLayout thin = computeLevelLayout(p, 3, 0.5f, ',');
    EXPECT_EQ(thin.LevelKnots, (std::vector<std::int64_t>{1, -1, 1}));
    EXPECT_EQ(thin.FirstRow, (std::vector<std::int64_t>{1, 3, 3}));
    EXPECT_EQ(thin.LastRow, (std::vector<std::int64_t>{2, 2, 4}));

    p.Levels[2].Height = "высота";
    EXPECT_THROW(computeLevelLayout(p, 3, 0.5f, ','), ConversionError);
}

}  // namespace
}  // namespace kellerix
