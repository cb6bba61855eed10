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

#include <optional>
#include <string>

#include "model/calculation_parameters.h"

namespace kellerix {

inline constexpr double MinimumSoilMargin = 12.0;  // m, between the building and each face of the block

// A warning naming the faces of the block that are closer to the building
// than MinimumSoilMargin, or nothing. Texts that are not numbers give
// nothing here: the run reports them itself.
std::optional<std::string> blockSizeWarning(const CalculationParameters& p, char decimalSeparator);

}  // namespace kellerix
