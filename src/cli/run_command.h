#pragma once

#include <ostream>

#include "simulation/file_run.h"

namespace kellerix::cli {

using kellerix::RunOptions;

// Runs the calculation of a parameter file in the current working
// directory and writes the results as CSV files into the output directory
// (with the pictures as PNG files when asked for). Returns the process
// exit code.
int runRunCommand(const RunOptions& options, std::ostream& out, std::ostream& err);

// The progress of a run as "месяц N из M" lines on `err`.
class StderrProgress : public RunProgress {
public:
    explicit StderrProgress(std::ostream& err) : err_(err) {}
    void setMaximum(int maximum) override { maximum_ = maximum; }
    void setPosition(int position) override;
    bool cancelRequested() override { return false; }

private:
    std::ostream& err_;
    int maximum_ = 0;
};

}  // namespace kellerix::cli
