#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "simulation/study.h"

namespace kellerix::cli {

// kellerix-cli join A.gvp B.gvp ... --parts DIR... [--out FILE]: the
// arguments after "join"; nothing when they make no command.
std::optional<StudyJoinOptions> parseJoinArguments(const std::vector<std::string>& args);

// Writes the summary of a study calculated in parts (see joinStudy).
// Returns 0 when every file has its results, 1 when any failed, was not
// calculated or is half-written (each named on `err`), or the summary
// could not be written.
int runJoinCommand(const StudyJoinOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kellerix::cli
