#pragma once

#include <ostream>
#include <string>

#include "simulation/grid_convergence.h"

namespace kellerix::cli {

struct ConvergeOptions {
    std::string ParametersPath;
    std::string OutputDirectory = "results";
    char DecimalSeparator = ',';
    int Threads = 0;  // threads of the sweeps of each run; 0: chosen by the grid's size
    double Ratio = DefaultRefinementRatio;
    bool Strict = false;  // as RunOptions::Strict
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
