#pragma once

#include <ostream>
#include <string>

namespace kellerix::cli {

struct RunOptions {
    std::string ParametersPath;
    std::string OutputDirectory = "results";
    char DecimalSeparator = ',';
    bool WriteField = false;
    bool WritePlots = false;  // the pictures of the results as PNG files
    int Threads = 0;  // threads of the sweeps, at most one per core; 0: chosen by the grid's size
};

// Runs the calculation of a parameter file in the current working
// directory and writes the results as CSV files into the output directory
// (with the pictures as PNG files when asked for). Returns the process
// exit code.
int runRunCommand(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kellerix::cli
