#pragma once

#include <ostream>

#include "cli/run_command.h"
#include "simulation/study.h"

namespace kellerix::cli {

using kellerix::StudyOptions;

// Calculates the study (see runStudy) with each file's lines on `err` and
// the summary's place on `out`. Returns 0, or 1 when any file failed or
// the summary could not be written.
int runStudyCommand(const StudyOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kellerix::cli
