// The runner's calculation report, report.pdf in the results.
#pragma once

#include <string>
#include <vector>

#include "simulation/file_run.h"

namespace kellerix::cli {

// Writes the report of `run` at `path`, one report at a time in the process (the run's staging folder): the
// parameter file's bytes hashed, the convergence table of the output
// folder when `converge` wrote one there, the files written and the
// command that repeats the run. Throws IoError naming the report's place
// in the output folder; nothing is left at `path` then.
void writeReportFile(const RunOptions& options, const std::string& path, const RunResults& run,
                     const CalculationParameters& parameters, const std::vector<std::string>& levelNames,
                     const std::vector<std::string>& written);

}  // namespace kellerix::cli
