// The constants a run derives from the parameters: the soil record and the
// monthly climate and level temperature tables.
#pragma once

#include <vector>

#include "model/calculation_parameters.h"

namespace kellerix {

// Soil constants of a run. All values are stored as float.
struct SoilPars {
    float FrozenDiffusivity = 0;     // a_f = λ_f / (c_f·ρ), m²/s
    float ThawedDiffusivity = 0;     // a_t = λ_t / (c_t·ρ), m²/s
    float Density = 0;               // ρ of the moist soil, kg/m³
    float FrozenHeat = 0;            // c_f, J/(kg·K)
    float ThawedHeat = 0;            // c_t, J/(kg·K)
    float Smoothing = 0;             // Δ, half-width of the freezing band, K
    float FrozenConductivity = 0;    // λ_f, W/(m·K)
    float ThawedConductivity = 0;    // λ_t, W/(m·K)
    float DimensionStep = 0;         // Δx, m
    float FreezingTemperature = 0;   // T_f, °C
    float AlfaInside = 0;            // α_in, W/(m²·K)
};

// Monthly climate arrays, months 1..12.
struct MonthlyClimate {
    Monthly<float> MonthWindVelocity;  // m/s
    Monthly<float> MonthAlfaOut;       // W/(m²·K)
    Monthly<float> MonthAirTemp;       // °C, January corrected
    Monthly<float> MonthIrradiance;    // W/m²
    Monthly<float> MonthAbsorption;    // –
    Monthly<float> MonthSolAirTemp;    // °C
    Monthly<float> MonthAmplitude;     // °C
};

struct InputInfo {
    MonthlyClimate Climate;
    int LevelCount = 0;
    std::vector<Monthly<float>> LevelMonthTemp;  // [level - 1][month]
};

SoilPars CalcPars(const CalculationParameters& p, char decimalSeparator);

// Converts the monthly climate tables and the level temperatures, in the
// documented order. The typical-year climate file is loaded by the caller
// before this when climate import is on.
InputInfo GetInputInfo(const CalculationParameters& p, char decimalSeparator);

// Outside heat-transfer coefficient for a wind speed: (√v·10 + 5)·1.16.
float outsideHeatTransfer(float windVelocity);

// Text of a level cell; an absent row reads as an empty text.
const TemperatureLevel& levelRow(const CalculationParameters& p, int level);

}  // namespace kellerix
