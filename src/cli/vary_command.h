#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/study_command.h"

namespace kellerix::cli {

// kellerix-cli vary BASE.gvp --set "KEY=V1,V2,…" [--set …] [--section NAME] --out DIR [--run [--resume]] [--yes]
//                  [--jobs N] [--threads N] [--decimal-separator C] [--strict]
struct VaryOptions {
    std::string BasePath;
    std::vector<std::string> Settings;  // "KEY=V1,V2,…" as typed
    std::string Section;                // the keys' section, empty: any
    bool Run = false;                   // calculate the files as a study
    bool Yes = false;                   // more than SweepConfirmationLimit files are wanted
    // Study.Run.OutputDirectory: the folder of the files and, with Run,
    // of the study's results; the rest as `run` takes it.
    StudyOptions Study;
};

// The vary command's arguments (those after "vary"); nothing, with the
// reason on `err` when there is one to tell, when they make no command.
std::optional<VaryOptions> parseVaryArguments(const std::vector<std::string>& args, std::ostream& err);

// Writes one parameter file per combination of the values into the output
// folder, named after the values; with Run calculates them as a study
// whose summary leads with the varied values. A sweep that cannot be made
// as described (see ParameterSweep), or one of more files than
// SweepConfirmationLimit without Yes, is refused with exit code 2 before
// anything is written. Returns the process exit code: otherwise 0, or 1
// when the base file, a file or a calculation failed.
int runVaryCommand(const VaryOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kellerix::cli
