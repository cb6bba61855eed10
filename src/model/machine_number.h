// Numbers for the files that programs read, written as printf writes them
// in the "C" locale: always with '.', whatever LC_NUMERIC the process has
// (the window's comes from the user's settings and may have a comma). Part
// of the number texts of number_text.cpp.
#pragma once

#include <string>

namespace kellerix {

// printf's "%.<precision>g" (conversion 'g') or "%.<precision>f" ('f').
std::string formatPrintfC(double value, char conversion, int precision);

}  // namespace kellerix
