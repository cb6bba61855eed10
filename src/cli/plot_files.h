// The pictures of a run's results as PNG files, for the runner.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "simulation/run.h"

class QGuiApplication;

namespace kellerix::cli {

// A GUI application on the offscreen platform, for text in pictures and
// reports without a display; none when an application exists already.
// Kept for as long as anything is painted.
std::unique_ptr<QGuiApplication> offscreenApplication();

// Paints the temperature section, the peak flux maps and the level losses
// into temperature_section.png, peak_flux.png and level_losses.png in
// `folder`. Needs no display. Throws IoError when a file cannot be written.
// Their texts are Russian unless `translated`: then in the interface's
// language.
void writePlotFiles(const std::string& folder, const RunResults& run, const std::vector<std::string>& levelNames,
                    char decimalSeparator, bool translated);

}  // namespace kellerix::cli
