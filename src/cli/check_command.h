// kellerix-cli check: loads a parameter file and prints what it holds.
#pragma once

#include <ostream>
#include <string>

namespace kellerix::cli {

// Loads the file into a fresh record and prints every field as a
// "Name=value" line (UTF-8); the entries the file lacks or holds
// unreadably go to `err` as warnings with the default each took. Answers
// 0, or 1 after printing the error to `err` when the file is missing,
// holds no entry of the program or does not load.
int runCheckCommand(const std::string& path, char decimalSeparator, std::ostream& out, std::ostream& err,
                    bool strict = false);

}  // namespace kellerix::cli
