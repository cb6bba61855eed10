// Layers of an enclosure far thinner than the grid's finest step
// (membranes, foils, thin insulation boards) are not given node planes of
// their own: each is joined to its thicker neighbour as a series
// resistance. The joined layer has the sum of their thicknesses, the sum of
// their thermal resistances and the sum of their heat capacities, so a
// membrane changes the enclosure's steady loss by exactly its resistance,
// and no plane of it slices the soil into sliver cells through the whole
// block.
#pragma once

#include <vector>

#include "solver/conservative_solver.h"

namespace kellerix {

// A layer thinner than this part of the finest step is joined to its
// neighbour: it would give cells far smaller than those around it, and
// the grid could not resolve the temperature inside it anyway.
constexpr double ThinLayerFraction = 0.5;

// The layers with every layer thinner than ThinLayerFraction·finestStep
// joined to its thicker neighbour (an enclosure of one layer stays as it
// is).
std::vector<WallLayer> joinThinLayers(std::vector<WallLayer> layers, double finestStep);

// The building with every enclosure's thin layers joined.
BuildingBlock withThinLayersJoined(BuildingBlock building, double finestStep);

}  // namespace kellerix
