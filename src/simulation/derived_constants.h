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

// Converts the monthly climate tables and the level temperatures, in this
// order: wind speed (then α_out of every month), air temperature (then
// the January correction), irradiance, absorption coefficient (then the
// sol-air temperature of every month), amplitude, the level count and the
// level rows, each row's twelve months in turn. The first text that does
// not convert stops there. The typical-year climate file is loaded by the
// caller before this when climate import is on.
InputInfo GetInputInfo(const CalculationParameters& p, char decimalSeparator);

// Outside heat-transfer coefficient α_out for a wind speed v in m/s:
// (√v·10 + 5)·1.16, W/(m²·K) (climate::WindSlope, StillAir, KcalToWatt).
float outsideHeatTransfer(float windVelocity);

// Sol-air temperature, °C: the air temperature that would bring into the
// ground surface what the air, the sun and the sky bring together,
//   I·A/α_sun + T − SkyLongWaveLoss/α_sky,
// evaluated left to right in extended precision and stored as float.
// The month's mean (GetInputInfo) passes its one coefficient twice. An
// hour of the imported climate (BoundaryValues::setStep) passes the hour's
// coefficient for the sun and the month's for the sky. That mix is how
// the calculation is defined, and it stays so that its results stay bit
// for bit the same; read physically, the sky's long-wave loss is a
// monthly mean correction, so it follows the month and not the wind of
// each hour, while the solar gain, an hourly quantity, is divided by the
// hour's coefficient.
float solAirTemperature(float irradiance, float absorption, float solarAlfa, float airTemperature, float longWaveAlfa);

// Text of a level cell; an absent row reads as an empty text.
const TemperatureLevel& levelRow(const CalculationParameters& p, int level);

}  // namespace kellerix
