// Physical constants of the soil models, each with its unit and origin.
// Held in extended precision: an expression that uses one evaluates it
// exactly as the literal it replaces.
#pragma once

#include "model/floating_point.h"

namespace kellerix {

// L, J/kg: latent heat of fusion of water (334 kJ/kg at 0 °C, the usual
// handbook value). The standard model spreads L over the freezing band
// (GetTempProv); the conservative model multiplies it by the dry density
// and the moisture to get the latent heat of a cubic metre of soil.
constexpr Ext LatentHeatOfFusion = 334000.0L;

}  // namespace kellerix
