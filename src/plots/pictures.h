// The three pictures of a run's results: the vertical temperature section
// with its isotherms and the frost depth, the peak flux of every node of
// the two walls and the floor, and the simultaneous loss of every level
// and of the floor over the results period. Each copies the values the
// result tables show when it is made and paints them into any QPainter
// area (a widget, an image, an SVG file).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plots/flux_maps_picture.h"
#include "plots/level_loss_picture.h"
#include "plots/picture.h"
#include "plots/temperature_section_picture.h"
#include "results/results_store.h"
#include "results/run_history.h"
#include "solver/field.h"

namespace kellerix::plots {

// The three pictures of a run, in the order the window shows them.
std::vector<std::shared_ptr<const Picture>> makePictures(const ResultsStore& store, const LevelLossHistory& history,
                                                         const Field3D& finalField, const Field3D& lowestField,
                                                         const GridCounts& grid, float dx, float freezingTemperature,
                                                         const std::vector<std::string>& levelNames,
                                                         char decimalSeparator,
                                                         const BlockCoordinates& coordinates = {},
                                                         float freezingHalfBand = 0);

}  // namespace kellerix::plots
