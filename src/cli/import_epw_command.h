#pragma once

#include <ostream>
#include <string>

namespace kellerix::cli {

// Writes the 8760 hours of an EnergyPlus weather file as the program's
// climate file ("irradiance;temperature;wind", numbers with
// `decimalSeparator`), replacing `outputPath`. Returns the exit code.
int runImportEpwCommand(const std::string& epwPath, const std::string& outputPath, char decimalSeparator,
                        std::ostream& out, std::ostream& err);

}  // namespace kellerix::cli
