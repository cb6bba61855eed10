#include <gtest/gtest.h>

#include "model/parameter_file.h"
#include "simulation/block_size.h"

namespace kellerix {
namespace {

TEST(BlockSizeTest, FacesCloserThanTheRuleAreNamedWithTheirDistance)
{
    struct Case {
        const char *depth, *length, *width;  // of the block; the building is 12 × 6 × 4 m
        const char* expected;                // a piece of the warning, or nullptr for none
    };
    const Case cases[] = {
        {"24", "18", "16", nullptr},  // 12 m everywhere: no warning
        {"30", "40", "20", nullptr},
        {"16", "10", "6", "нижняя (под полом) — 4 м, по длине (за стеной 2) — 4 м, по ширине (за стеной 1) — 2 м"},
        {"24", "17,99", "16", "(по длине (за стеной 2) — 11,99 м)"},
        {"23,5", "18", "16", "(нижняя (под полом) — 11,5 м)"},
        {"глубина", "10", "6", nullptr},  // not a number: the run itself reports it
    };
    for (const Case& c : cases) {
        CalculationParameters p;
        p.HouseDepth = "12";
        p.HouseLength = "6";
        p.HouseWidth = "4";
        p.Depth = c.depth;
        p.Length = c.length;
        p.Width = c.width;
        const auto warning = blockSizeWarning(p, ',');
        if (!c.expected) {
            EXPECT_FALSE(warning) << c.depth << " " << c.length << " " << c.width << ": " << warning.value_or("");
            continue;
        }
        ASSERT_TRUE(warning) << c.depth << " " << c.length << " " << c.width;
        EXPECT_NE(warning->find("ближе 12 м к зданию"), std::string::npos) << *warning;
        EXPECT_NE(warning->find(c.expected), std::string::npos) << *warning;
    }
}

// Each face on its own: its distance, and closeness exactly below the rule
// (12 m itself is far enough), in the faces' fixed order.
TEST(BlockSizeTest, FaceMarginsGiveEachFaceItsDistanceAndCloseness)
{
    CalculationParameters p;
    p.HouseDepth = "12";
    p.HouseLength = "6";
    p.HouseWidth = "4";
    p.Depth = "24";
    p.Length = "17,5";
    p.Width = "20";
    const auto margins = faceMargins(p, ',');
    ASSERT_TRUE(margins);
    const struct {
        BlockFace face;
        double margin;
        bool tooClose;
    } expected[] = {{BlockFace::Bottom, 12, false}, {BlockFace::Length, 11.5, true}, {BlockFace::Width, 16, false}};
    for (int n = 0; n < BlockFaceCount; ++n) {
        const FaceMargin& m = (*margins)[static_cast<std::size_t>(n)];
        EXPECT_EQ(m.Face, expected[n].face) << n;
        EXPECT_DOUBLE_EQ(static_cast<double>(m.Margin), expected[n].margin) << n;
        EXPECT_EQ(m.TooClose, expected[n].tooClose) << n;
    }
    p.HouseWidth = "x";
    EXPECT_FALSE(faceMargins(p, ','));
}

// The shipped calculation keeps the rule it was measured for.
TEST(BlockSizeTest, TheShippedCalculationNeedsNoWarning)
{
    CalculationParameters p;
    loadParameters(p, KELLERIX_DATA_DIR "/default.gvp", ',');
    EXPECT_FALSE(blockSizeWarning(p, ',')) << blockSizeWarning(p, ',').value_or("");
}

}  // namespace
}  // namespace kellerix
