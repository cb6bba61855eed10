// The soil record of a run: the constants the solver reads.
#pragma once

namespace kellerix {

// Soil constants of a run. All values are stored as float.
struct SoilPars {
    float FrozenDiffusivity = 0;    // a_f = λ_f / (c_f·ρ), m²/s
    float ThawedDiffusivity = 0;    // a_t = λ_t / (c_t·ρ), m²/s
    float Density = 0;              // ρ of the moist soil, kg/m³
    float FrozenHeat = 0;           // c_f, J/(kg·K)
    float ThawedHeat = 0;           // c_t, J/(kg·K)
    float HalfBand = 0;             // Δ, half-width of the freezing band, K (FreezingSoil::HalfBand)
    float FrozenConductivity = 0;   // λ_f, W/(m·K)
    float ThawedConductivity = 0;   // λ_t, W/(m·K)
    float DimensionStep = 0;        // Δx, m
    float FreezingTemperature = 0;  // T_f, °C
    float AlfaInside = 0;           // α_in, W/(m²·K)
};

}  // namespace kellerix
