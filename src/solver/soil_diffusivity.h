// Thermal diffusivity of the soil at one temperature, with the latent heat
// of the soil water spread over a band of half-width Δ around the freezing
// temperature (an apparent heat capacity).
#pragma once

#include "model/floating_point.h"
#include "solver/physical_constants.h"
#include "solver/soil_pars.h"

namespace kellerix {

struct SoilState {
    float Diffusivity;   // m²/s; negative inside the lower half of the band when c_eff < 0
    float Conductivity;  // λ_t or λ_f, the state chosen by the temperature
};

// Thawed above the freezing temperature (strictly), frozen at or below it.
// Inside the band (Δ > |T − T_f|, strictly) the heat capacity becomes
// c + L·(T − T_f)/(2Δ) with the signed difference (L: LatentHeatOfFusion).
// A zero effective heat capacity divides by zero (caught at the next check
// point).
inline SoilState GetTempProv(const SoilPars& soil, float lastTemp)
{
    const bool thawed = Ext(lastTemp) > Ext(soil.FreezingTemperature);
    const float conductivity = thawed ? soil.ThawedConductivity : soil.FrozenConductivity;
    const float heat = thawed ? soil.ThawedHeat : soil.FrozenHeat;
    float result = thawed ? soil.ThawedDiffusivity : soil.FrozenDiffusivity;
    const Ext d = Ext(lastTemp) - Ext(soil.FreezingTemperature);
    if (Ext(soil.HalfBand) > (d < 0 ? -d : d)) {
        const float effectiveHeat =
            static_cast<float>(Ext(heat) + (LatentHeatOfFusion * d) / (2.0L * Ext(soil.HalfBand)));
        result = static_cast<float>(Ext(conductivity) / (Ext(effectiveHeat) * Ext(soil.Density)));
    }
    return {result, conductivity};
}

}  // namespace kellerix
