// How far the soil block must reach beyond the building for the results
// not to depend on where it ends. The faces of the block are adiabatic: a
// face close to the building holds heat next to it, and the deep levels'
// peak losses then come out too small.
//
// Measured on the shipped calculation (a 12 m deep, 6 × 4 m corner, sandy
// loam, cold continental climate, 36 months), with the same distance a
// between the building and the block's bottom, length and width faces:
// from a = 8 m to 12 m the four level peaks rose by 0.9, 5.5, 13 and 16 %;
// from 12 m to 16 m by 0.2, 0.4, 1.5 and 2.0 %, and at most 2.1 % on to
// 24 m. So each face at least 12 m from the building.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/calculation_parameters.h"
#include "model/number_text.h"

namespace kellerix {

inline constexpr double MinimumSoilMargin = 12.0;  // m, between the building and each face of the block

// The far faces of the block, each with the building dimension it faces.
enum class BlockFace { Bottom, Length, Width };  // under the floor, beyond wall 2, beyond wall 1
inline constexpr int BlockFaceCount = 3;

struct FaceMargin {
    BlockFace Face;
    const char* Name;  // "нижняя (под полом)", ...
    Ext Margin;        // m, from the building to the face
    bool TooClose;     // closer than MinimumSoilMargin
};

// The distance from the building to each far face of the block, in the
// order of BlockFace; nothing when a dimension text is not a number.
std::optional<std::array<FaceMargin, BlockFaceCount>> faceMargins(const CalculationParameters& p,
                                                                  char decimalSeparator);

// A warning naming the faces of the block that are closer to the building
// than MinimumSoilMargin, or nothing. Texts that are not numbers give
// nothing here: the run reports them itself.
std::optional<std::string> blockSizeWarning(const CalculationParameters& p, char decimalSeparator);

}  // namespace kellerix
