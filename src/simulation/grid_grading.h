// The graded grid of the conservative model as numbers: its three texts
// converted, the defaults of those left empty, and the values refused that
// make no grid. Also the line that tells a reader which model and grid
// made a set of results.
#pragma once

#include <string>

#include "model/calculation_parameters.h"
#include "model/message_catalogue.h"
#include "solver/graded_mesh.h"

namespace kellerix {

// Values taken for keys left empty. The default coarsest step is
// DefaultCoarsestSteps dimension steps, and the default finest step never
// exceeds the coarsest. Chosen on the shipped building (36 months, 15 s on
// two cores): every level's peak and the floor within 0.6 % of their values
// extrapolated from coarser grids and within 1 % of a grid with three times
// the nodes whose far field keeps the dimension step (the far field adds
// nodes, not accuracy); a growth of 1.5 would halve the nodes again but
// puts the walls of a heated basement 3.7 % above the converged steady
// solution (1.3: 2.4 %).
constexpr double DefaultFinestStep = 0.1;   // m
constexpr double DefaultGridGrowth = 1.3;   // –
constexpr double DefaultCoarsestSteps = 4;  // dimension steps
// The range of grids the accurate model is checked on (tests of walls ×
// grids × time steps): below a centimetre no boundary needs a finer cell
// (thinner layers are joined to their neighbours as resistances), and the
// node count and the cost explode; above half a metre the cells near the
// enclosures no longer resolve the heat flow around the corner; a spacing
// that more than doubles from cell to cell is no longer graded.
constexpr double SmallestFinestStep = 0.01;  // m
constexpr double LargestFinestStep = 0.5;    // m
constexpr double LargestGridGrowth = 2;      // –

// Converts and checks the graded grid of `p` (whatever its model switch
// says). A text that is not a number throws ConversionError; a growth
// below 1, a step not above 0 and a finest step larger than the coarsest
// throw RunRefused naming the key and the value. A growth of 1 gives a
// uniform grid: both steps are then `dimensionStep`.
GridGrading gridGrading(const CalculationParameters& p, char decimalSeparator, float dimensionStep);

// One line for a person naming the model and the grid of a run, e.g.
// "Модель: по методике, шаг сетки 0,5 м". With the conservative model the
// graded grid is converted and checked as gridGrading does. In Russian for
// files (sourceText), in the interface's language for the screen.
Message modelAndGridText(const CalculationParameters& p, char decimalSeparator, float dimensionStep);

}  // namespace kellerix
