/*
 * Turns lengths given as text into whole numbers of grid steps, from which sizeGrid takes node
 * counts and computeLevelLayout stacks the levels' rows from row 1 down.
 */
#include "simulation/grid.h"

#include <algorithm>
#include <climits>

#include "model/number_text.h"
#include "simulation/derived_constants.h"

namespace kellerix {
namespace {

std::int64_t roundedQuotient(const std::string& length, float dx, char sep)
{
    return roundHalfEven(parseReal(length, sep) / Ext(dx));
}

int count(const std::string& length, float dx, char sep)
{
    // A stretch of n steps has n + 1 nodes: 10 m at 0.5 m gives 21. The clamp to a quarter of the
    // int range keeps the narrowing cast defined.
    const std::int64_t c = roundedQuotient(length, dx, sep) + 1;
    return static_cast<int>(std::clamp<std::int64_t>(c, INT_MIN / 4, INT_MAX / 4));
}

}  // namespace

GridCounts sizeGrid(const CalculationParameters& p, float dx, char sep)
{
    GridCounts g;
    g.DepthKnots = count(p.Depth, dx, sep);
    g.LengthKnots = count(p.Length, dx, sep);
    g.WidthKnots = count(p.Width, dx, sep);
    g.HouseDepthKnots = count(p.HouseDepth, dx, sep);
    g.HouseLengthKnots = count(p.HouseLength, dx, sep);
    g.HouseWidthKnots = count(p.HouseWidth, dx, sep);
    g.WarmWallKnots = count(p.WarmWallDepth, dx, sep);
    return g;
}

LevelLayout computeLevelLayout(const CalculationParameters& p, int levelCount, float dx, char sep)
{
    LevelLayout layout;
    std::int64_t row = 1;
    for (int v = 1; v <= levelCount; ++v) {
        // Six steps give 5 here, so rows 1 to 6, and the next level starts at row 7.
        const std::int64_t knots = roundedQuotient(levelRow(p, v).Height, dx, sep) - 1;
        layout.LevelKnots.push_back(knots);
        layout.FirstRow.push_back(row);
        layout.LastRow.push_back(row + knots);
        row += knots + 1;
    }
    return layout;
}

}  // namespace kellerix
