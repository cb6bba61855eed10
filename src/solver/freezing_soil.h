// Freezing soil per cubic metre: its enthalpy over temperature with the
// latent heat of its water released evenly over the freezing band, and
// its conductivity, frozen and thawed.
#pragma once

#include "solver/physical_constants.h"
#include "solver/soil_pars.h"

namespace kellerix {

// The soil of the conservative model, per cubic metre.
struct FreezingSoil {
    double FrozenCapacity = 0;       // c_f·ρ, J/(m³·K)
    double ThawedCapacity = 0;       // c_t·ρ, J/(m³·K)
    double FrozenConductivity = 0;   // λ_f, W/(m·K)
    double ThawedConductivity = 0;   // λ_t, W/(m·K)
    double LatentHeat = 0;           // L·ρ_dry·w, J/m³
    double FreezingTemperature = 0;  // T_f, °C
    double HalfBand = 0;             // Δ, K (at least MinimumHalfBand)

    static constexpr double MinimumHalfBand = 1e-3;  // K

    // Enthalpy relative to thawed soil at T_f less half the latent heat,
    // J/m³: sensible heat of each state plus the latent heat released
    // linearly over the band.
    double enthalpy(double t) const;
    double temperature(double h) const;
    // dH/dT at t, J/(m³·K), the slope of the piece t lies on.
    double capacity(double t) const;
    // Fraction of the water frozen at t: 0 above the band, 1 below.
    double frozenFraction(double t) const;
    // λ of the frozen and thawed parts by the frozen fraction.
    double conductivity(double t) const;
    // ∫ λ dT from T_f to t, W/m (the Kirchhoff potential).
    double conductionPotential(double t) const;
    // λ of a link whose ends are at t1 and t2: the mean of λ over the
    // temperatures between them. With the temperature varying along the
    // link as steady conduction has it, this is the frozen and the thawed
    // part of the link in series, each as long as its state reaches; with
    // both ends in one state, that state's λ.
    double linkConductivity(double t1, double t2) const;
};

// `latentHeat`: L·ρ_dry·w, J/m³.
FreezingSoil freezingSoil(const SoilPars& soil, double latentHeat);

}  // namespace kellerix
