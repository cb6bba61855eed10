// The depth of the building corner from the level heights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/calculation_parameters.h"
#include "model/number_text.h"

namespace kellerix {
namespace {

CalculationParameters withHeights(const std::vector<std::string>& heights)
{
    CalculationParameters p;
    p.Levels.assign(heights.size(), TemperatureLevel{});
    for (std::size_t i = 0; i < heights.size(); ++i) p.Levels[i].Height = heights[i];
    return p;
}

struct DepthCase {
    std::vector<std::string> Heights;
    std::string Count;
    std::string Depth;
};

class HouseDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(HouseDepth, SumsTheHeightsInSinglePrecisionAndRoundsToOneDecimal)
{
    EXPECT_EQ(houseDepthFromLevels(withHeights(GetParam().Heights), GetParam().Count, ','), GetParam().Depth);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, HouseDepth,
    ::testing::Values(DepthCase{{"3", "3", "3", "3"}, "4", "12"},
                      DepthCase{{"2,25", "3"}, "2", "5,2"},  // 5.25: ties go to the even digit
                      DepthCase{{"2,25", "3,5"}, "2", "5,8"},
                      DepthCase{{"2,8", "2,8", "2,8"}, "3", "8,4"},  // the float sum lies just below 8.4
                      DepthCase{{"3", "4,5", "x"}, "2", "7,5"},      // levels after the count are not read
                      DepthCase{{"3"}, "0", "0"}));

TEST(HouseDepthFromLevels, ACountOrHeightThatDoesNotConvertIsAConversionError)
{
    const CalculationParameters p = withHeights({"3", "", "3"});
    EXPECT_THROW(houseDepthFromLevels(p, "3", ','), ConversionError);                   // empty height
    EXPECT_THROW(houseDepthFromLevels(p, "", ','), ConversionError);                    // empty count
    EXPECT_THROW(houseDepthFromLevels(withHeights({"3"}), "2", ','), ConversionError);  // beyond the levels
    EXPECT_EQ(houseDepthFromLevels(withHeights({"2.5"}), "1", '.'), "2.5");
}

}  // namespace
}  // namespace kellerix
