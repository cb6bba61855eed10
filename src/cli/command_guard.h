// The one boundary every runner command ends at: a user's mistake (any
// kellerix::Error: an input refused, a file that cannot be read or
// written, a run that failed) prints its message; anything else that
// escapes is a fault of the program itself and says so, with an exit code
// of its own, so that a script can tell a bug from bad input.
#pragma once

#include <functional>
#include <ostream>

namespace kellerix::cli {

// The runner's exit codes (listed in --help and the README).
constexpr int ExitSuccess = 0;
constexpr int ExitInputRefused = 1;  // bad input, a file problem, a run refused or failed, out of memory
constexpr int ExitUsage = 2;         // a command line the runner does not understand
constexpr int ExitInternalFault = 3; // a fault of the program, not of its input

// Runs `command` and returns its exit code; an exception it throws ends up
// on `err` as described above.
int runGuarded(std::ostream& err, const std::function<int()>& command);

}  // namespace kellerix::cli
