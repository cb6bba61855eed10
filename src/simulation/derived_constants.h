// The constants a run derives from the parameters: the soil record and the
// monthly climate and level temperature tables.
#pragma once

#include <vector>

#include "model/calculation_parameters.h"
#include "solver/soil_pars.h"

namespace kellerix {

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
