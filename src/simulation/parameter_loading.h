// Loading a parameter file named by its path, refusing what is no parameter
// file; for the runner's commands and for studies.
#pragma once

#include <ostream>
#include <string>

#include "model/calculation_parameters.h"

namespace kellerix {

// Loads the file into `p`. Unlike the window's start-up load, the runner
// refuses a file that is not there (almost always a mistyped name) and a
// file that holds none of the program's entries (empty, another format, or
// UTF-16 without a byte-order mark) with an Error naming the file. Every
// entry the file lacks or holds unreadably goes to `err` as a warning
// naming the key and the default it took. With `strict`, such an entry
// of a level or layer the file's counts list refuses the file (RunRefused)
// after the warnings.
void loadParameterFile(CalculationParameters& p, const std::string& path, char decimalSeparator, std::ostream& err,
                       bool strict = false);

// The decimal separator of --decimal-separator: one character that cannot
// be part of a number otherwise (not a digit, sign, exponent letter or
// blank) nor separates the fields of a climate file (';').
bool isUsableDecimalSeparator(const std::string& text);
// Why the text is no usable decimal separator, naming it; empty when it is.
std::string decimalSeparatorProblem(const std::string& text);

}  // namespace kellerix
