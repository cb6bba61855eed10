#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/run_command.h"

namespace kellerix::cli {

// A study: several parameter files, each calculated as `run` calculates
// one, side by side in one process.
struct StudyOptions {
    std::vector<std::string> ParametersPaths;
    // What every file is run with. Run.OutputDirectory holds the study's
    // folders; Run.ParametersPath is not read (each file is one of
    // ParametersPaths); no pictures are painted. Run.Threads: sweep threads
    // of each run, 0 the cores shared among the jobs.
    RunOptions Run;
    int Jobs = 0;  // files calculated at the same time; 0: one per core, at most one per file
    // Columns the summary puts before its own (a sweep's varied entries):
    // their titles, and per file, in the order of ParametersPaths, its
    // values.
    std::vector<std::string> LeadingTitles;
    std::vector<std::vector<std::string>> LeadingValues;
};

// Calculates every file into its own folder under the output directory,
// named after the file without its extension (surface temperature files
// and report workbooks included), and writes the output directory's
// "summary.csv": one row per file, in the order given, with every level's
// peak loss and date, the floor total, the three whole-enclosure sums of
// the results window and the run time, or the file's error. A file that
// fails does not stop the others. Returns 0, or 1 when any file failed.
int runStudyCommand(const StudyOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kellerix::cli
