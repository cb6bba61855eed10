// Fixed values of the sweeps: the ground surface, and the inner surface and
// outer face of an enclosure. All are formed from the temperatures at the
// start of the sweep, evaluated in extended precision, stored as float.
#pragma once

#include "model/floating_point.h"
#include "solver/soil_diffusivity.h"

namespace kellerix {

// The equivalent enclosure of one border type: the layers reduced to one
// layer Δx thick, as the sweeps see it.
struct EquivalentEnclosure {
    float Diffusivity = 0;   // A_b = EquiWallTempprov[b], m²/s
    float Conductivity = 0;  // K_b = EquiWallTeploprov[b] = Δx / R, W/(m·K)
};

// Temperature at which the heat from the outside air equals the
// conduction into the ground: (α_out·T_out + (λ_s/Δx)·T_1) / (λ_s/Δx + α_out).
inline float groundSurfaceValue(float alfaOut, float outsideTemp, float soilConductivity, float dx, float t1)
{
    const Ext g = Ext(soilConductivity) / Ext(dx);
    return static_cast<float>((Ext(alfaOut) * Ext(outsideTemp) + g * Ext(t1)) / (g + Ext(alfaOut)));
}

// Steady room-side surface temperature of an enclosure:
// (α_in·T_room + (K_b/Δx)·T_o) / (K_b/Δx + α_in).
inline float innerSurfaceValue(float alfaInside, float roomTemp, const EquivalentEnclosure& b, float dx,
                               float outerTemp)
{
    const Ext g = Ext(b.Conductivity) / Ext(dx);
    return static_cast<float>((Ext(alfaInside) * Ext(roomTemp) + g * Ext(outerTemp)) / (g + Ext(alfaInside)));
}

// Explicit energy balance of the outer-face node (half a cell of enclosure,
// half a cell of soil): T_o + (2Δt/(C·Δx))·(K_b·(T_e − T_o) − λ_s·(T_o − T_s2))/Δx
// with C = K_b/A_b + λ_s/a_s and a_s, λ_s of the soil node beyond.
inline float outerFaceValue(const SoilPars& soil, const EquivalentEnclosure& b, int timeStep, float enclosureTemp,
                            float outerTemp, float soilTemp)
{
    const SoilState s = GetTempProv(soil, soilTemp);
    const Ext c = Ext(b.Conductivity) / Ext(b.Diffusivity) + Ext(s.Conductivity) / Ext(s.Diffusivity);
    const Ext dx = soil.DimensionStep;
    const Ext twoDt = static_cast<Ext>(2 * static_cast<long long>(timeStep));
    return static_cast<float>(Ext(outerTemp) + twoDt / (c * dx) *
                                                   (Ext(b.Conductivity) * (Ext(enclosureTemp) - Ext(outerTemp)) -
                                                    Ext(s.Conductivity) * (Ext(outerTemp) - Ext(soilTemp))) /
                                                   dx);
}

}  // namespace kellerix
