// The conservative model's building and block as entered: the lengths,
// the layers of every enclosure and the level heights of the parameters,
// in metres.
#pragma once

#include "model/calculation_parameters.h"
#include "solver/conservative_solver.h"

namespace kellerix {

// The levels 1..levelCount are read; a text that does not convert throws
// the conversion error.
BuildingBlock conservativeBuilding(const CalculationParameters& p, char decimalSeparator, int levelCount);

}  // namespace kellerix
