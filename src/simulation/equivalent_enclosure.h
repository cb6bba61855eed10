// Reduction of a layered enclosure to one equivalent layer one grid
// spacing thick: same thermal resistance, and a diffusivity whose slowest
// temperature mode decays as fast as that of the layered enclosure.
#pragma once

#include "model/calculation_parameters.h"
#include "solver/boundary_conditions.h"

namespace kellerix {

// One layer of the working copy.
struct EnclosureLayer {
    float Thickness;     // m
    float Diffusivity;   // m²/s
    float Conductivity;  // W/(m·K)
};

// Equivalent layer of border `border` for grid spacing dx. A border
// without layers gives zeros.
EquivalentEnclosure EquiWall(const CalculationParameters& p, int border, float dx);

// Two adjacent layers folded into one with the slowest mode of the pair.
EnclosureLayer combineLayers(const EnclosureLayer& first, const EnclosureLayer& second);

// How the root of the pair's characteristic function is scanned for: every
// point of the scan evaluated, or points that cannot reach the tolerance
// passed over (the default; the same root, far fewer evaluations).
enum class RootScan { EveryPoint, SkipAhead };
EnclosureLayer combineLayers(const EnclosureLayer& first, const EnclosureLayer& second, RootScan scan);

}  // namespace kellerix
