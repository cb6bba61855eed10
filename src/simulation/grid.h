// Sizing the computational grid from the parameters: the node counts and
// the node rows of the underground levels.
#pragma once

#include <cstdint>
#include <vector>

#include "model/calculation_parameters.h"
#include "solver/field.h"

namespace kellerix {

// round(length / Δx) + 1 for the seven lengths, in order. Counts beyond
// the integer range are clamped there (such a grid is refused anyway).
GridCounts sizeGrid(const CalculationParameters& p, float dx, char decimalSeparator);

// Node rows of the underground levels. LevelKnots[v] = round(h_v/Δx) − 1;
// level 1 owns rows 1 .. 1 + LevelKnots[1] (and row 0); every further level
// starts on the row after the level above. Rows are not clipped here.
struct LevelLayout {
    std::vector<std::int64_t> LevelKnots;  // index v - 1
    std::vector<std::int64_t> FirstRow;    // index v - 1
    std::vector<std::int64_t> LastRow;     // index v - 1
    int levelCount() const { return static_cast<int>(LevelKnots.size()); }
};

// Converts the heights of levels 1..levelCount from their texts.
LevelLayout computeLevelLayout(const CalculationParameters& p, int levelCount, float dx, char decimalSeparator);

}  // namespace kellerix
