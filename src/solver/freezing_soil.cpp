#include "solver/freezing_soil.h"

#include <algorithm>
#include <cmath>

namespace kellerix {

// ---- Soil -----------------------------------------------------------------

FreezingSoil freezingSoil(const SoilPars& soil, double latentHeat)
{
    FreezingSoil s;
    s.FrozenCapacity = double(soil.FrozenHeat) * double(soil.Density);
    s.ThawedCapacity = double(soil.ThawedHeat) * double(soil.Density);
    s.FrozenConductivity = soil.FrozenConductivity;
    s.ThawedConductivity = soil.ThawedConductivity;
    s.LatentHeat = latentHeat;
    s.FreezingTemperature = soil.FreezingTemperature;
    s.HalfBand = std::max(double(soil.HalfBand), FreezingSoil::MinimumHalfBand);
    return s;
}

// Pieces of H(d), d = T − T_f: below the band C_f·d − L/2; in its lower
// half (C_f + L/2Δ)·d; in its upper half (C_t + L/2Δ)·d; above it
// C_t·d + L/2.
double FreezingSoil::enthalpy(double t) const
{
    const double d = t - FreezingTemperature, l = LatentHeat / (2 * HalfBand);
    if (d <= -HalfBand) return FrozenCapacity * d - LatentHeat / 2;
    if (d <= 0) return (FrozenCapacity + l) * d;
    if (d < HalfBand) return (ThawedCapacity + l) * d;
    return ThawedCapacity * d + LatentHeat / 2;
}

double FreezingSoil::temperature(double h) const
{
    const double l = LatentHeat / (2 * HalfBand);
    double d;
    if (h <= -FrozenCapacity * HalfBand - LatentHeat / 2)
        d = (h + LatentHeat / 2) / FrozenCapacity;
    else if (h <= 0)
        d = h / (FrozenCapacity + l);
    else if (h < ThawedCapacity * HalfBand + LatentHeat / 2)
        d = h / (ThawedCapacity + l);
    else
        d = (h - LatentHeat / 2) / ThawedCapacity;
    return FreezingTemperature + d;
}

double FreezingSoil::capacity(double t) const
{
    const double d = t - FreezingTemperature, l = LatentHeat / (2 * HalfBand);
    if (d <= -HalfBand) return FrozenCapacity;
    if (d <= 0) return FrozenCapacity + l;
    if (d < HalfBand) return ThawedCapacity + l;
    return ThawedCapacity;
}

double FreezingSoil::frozenFraction(double t) const
{
    return std::clamp((FreezingTemperature + HalfBand - t) / (2 * HalfBand), 0.0, 1.0);
}

double FreezingSoil::conductivity(double t) const
{
    const double f = frozenFraction(t);
    return f * FrozenConductivity + (1 - f) * ThawedConductivity;
}

// λ rises linearly over the band from λ_f at T_f − Δ to λ_t at T_f + Δ:
// Φ(d) = (λ_f + λ_t)/2·d + (λ_t − λ_f)/(4Δ)·d² inside it, linear beyond.
double FreezingSoil::conductionPotential(double t) const
{
    const double d = t - FreezingTemperature, mean = (FrozenConductivity + ThawedConductivity) / 2,
                 rise = (ThawedConductivity - FrozenConductivity) / (4 * HalfBand);
    const double e = std::clamp(d, -HalfBand, HalfBand);
    const double inBand = mean * e + rise * e * e;
    if (d > HalfBand) return inBand + ThawedConductivity * (d - HalfBand);
    if (d < -HalfBand) return inBand + FrozenConductivity * (d + HalfBand);
    return inBand;
}

double FreezingSoil::linkConductivity(double t1, double t2) const
{
    const double span = t2 - t1;
    // Ends this close: λ at their mean (the quotient would lose its digits).
    if (std::abs(span) < 1e-9) return conductivity((t1 + t2) / 2);
    return (conductionPotential(t2) - conductionPotential(t1)) / span;
}

}  // namespace kellerix
