#pragma once

#include <ostream>
#include <string>

#include "cli/run_command.h"
#include "simulation/grid_convergence.h"

namespace kellerix::cli {

// The run's options (its file, output folder, separator, threads,
// strictness) and the ratio between the grids.
struct ConvergeOptions {
    RunOptions Run;
    double Ratio = DefaultRefinementRatio;
};

// Calculates a parameter file on its own grid and on two grids coarser by
// the ratio and by its square, writes "convergence.csv" into the output
// directory (one row per level's peak loss and for the floor total: the
// three values, finest first, how they converge, the observed order, the
// Richardson-extrapolated value and the Grid Convergence Index of the
// finest grid in per cent) and prints the same as a table. Returns the
// process exit code.
int runConvergeCommand(const ConvergeOptions& options, std::ostream& out, std::ostream& err);

// The text of "convergence.csv".
std::string convergenceCsv(const GridConvergenceStudy& study);

}  // namespace kellerix::cli
