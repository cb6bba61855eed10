// Where the standard soil model is known to fail: an enclosure whose
// equivalent layer (the enclosure scaled to one grid step) exchanges heat
// within one time step faster than the model's sweeps can follow. Its
// measure is the equivalent layer's Fourier number a·Δt/Δx² (for one
// layer of thickness d, a·Δt/d²).
//
// Measured on the shipped calculation with the insulated wall replaced by
// one layer of concrete (3 months, the last in the results), level 1's
// peak loss of the standard model against the conservative model's,
// which rises steadily as the wall gets thinner:
//   Δt 13800 s: d 0.25 m (Fo 0.21) 825 W against 903; 0.2 m (0.33) 847
//     against 952; 0.15 m (0.60) 743 against 1008; 0.1 m (1.3) 603
//     against 1082; 0.07 m (2.7) 45 against 1134; 0.05 m (5.4) -472.
//   Δt 3600 s: 0.12 m (Fo 0.24) 1091 against 1113; 0.1 m (0.35) 1079
//     against 1157; 0.08 m (0.55) 950 against 1207; 0.05 m (1.4) 679.
// Beyond Fo ≈ 0.5 the standard model's peak falls as the wall thins,
// whatever the time step: the warning's threshold.
#pragma once

#include <optional>
#include <string>

#include "model/calculation_parameters.h"

namespace kellerix {

inline constexpr double HighestWallFourierNumber = 0.5;

// A warning naming each enclosure whose equivalent layer lies beyond
// HighestWallFourierNumber in the standard model, and pointing to the
// conservative model; nothing for the conservative model, for walls
// within it, or when the time step or grid step texts are not numbers
// (the run reports them itself).
std::optional<std::string> stiffWallWarning(const CalculationParameters& p, char decimalSeparator);

}  // namespace kellerix
