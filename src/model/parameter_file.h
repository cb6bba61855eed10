// The parameter file: one CalculationParameters record as an INI-style
// text (extension "gvp"). Values are stored as the texts the user entered,
// so a file carries the user's decimal separator.
#pragma once

#include <stdexcept>
#include <string>

#include "model/calculation_parameters.h"
#include "model/io_error.h"

namespace kellerix {

// A parameter file that cannot be read or written.
using FileError = IoError;

// Writes the record into the file. An existing file is read first: its
// other sections and entries stay, and its encoding is kept when it has a
// byte-order mark or is UTF-8 with non-ASCII text. Otherwise the file is
// written in Windows-1251 when every character fits, else in UTF-8 with a
// byte-order mark. The file is replaced atomically: on failure the old
// file stays as it was and FileError is thrown.
void saveParameters(const CalculationParameters& p, const std::string& path, char decimalSeparator);

// Reads the file into the record, entry by entry in the file's order; a
// missing file reads as an empty one (every entry takes its default). A
// level count that is not an integer or a soil text that is not a number
// stops the load there with ConversionError; what was read before stays.
// An existing file that cannot be read throws FileError.
void loadParameters(CalculationParameters& p, const std::string& path, char decimalSeparator);

}  // namespace kellerix
