#include "simulation/derived_constants.h"

#include <cmath>

#include "model/number_text.h"
#include "simulation/climate_constants.h"

namespace kellerix {

SoilPars CalcPars(const CalculationParameters& p, char sep)
{
    const auto& s = p.SoilLayerParsArray;
    SoilPars soil;
    soil.Density = static_cast<float>((1.0L + Ext(s[SoilMoisture])) * Ext(s[SoilDensity]));
    soil.ThawedConductivity = s[ThawedSoilThermalConductivity];
    soil.ThawedHeat = s[ThawedSoilHeat];
    soil.ThawedDiffusivity =
        static_cast<float>(Ext(soil.ThawedConductivity) / (Ext(soil.ThawedHeat) * Ext(soil.Density)));
    soil.FrozenConductivity = s[FrozenSoilThermalConductivity];
    soil.FrozenHeat = s[FrozenSoilHeat];
    soil.FrozenDiffusivity =
        static_cast<float>(Ext(soil.FrozenConductivity) / (Ext(soil.FrozenHeat) * Ext(soil.Density)));
    soil.HalfBand = parseFloat(p.FrostPenetrationSmoothing, sep);
    soil.FreezingTemperature = s[FreezingTemperature];
    soil.DimensionStep = parseFloat(p.DimensionStep, sep);
    soil.AlfaInside = parseFloat(p.ConvectiveHeatTransferCoefficient, sep);
    return soil;
}

float outsideHeatTransfer(float windVelocity)
{
    using namespace climate;
    return static_cast<float>((std::sqrt(Ext(windVelocity)) * WindSlope + StillAir) * KcalToWatt);
}

float solAirTemperature(float irradiance, float absorption, float solarAlfa, float airTemperature, float longWaveAlfa)
{
    return static_cast<float>(Ext(irradiance) * Ext(absorption) / Ext(solarAlfa) + Ext(airTemperature) -
                              climate::SkyLongWaveLoss / Ext(longWaveAlfa));
}

const TemperatureLevel& levelRow(const CalculationParameters& p, int level)
{
    static const TemperatureLevel empty{};
    const auto index = static_cast<std::size_t>(level - 1);
    return index < p.Levels.size() ? p.Levels[index] : empty;
}

InputInfo GetInputInfo(const CalculationParameters& p, char sep)
{
    InputInfo info;
    MonthlyClimate& c = info.Climate;
    for (int m = 1; m <= 12; ++m) c.MonthWindVelocity[m] = parseFloat(p.WindVelocity[m], sep);
    for (int m = 1; m <= 12; ++m) c.MonthAlfaOut[m] = outsideHeatTransfer(c.MonthWindVelocity[m]);
    for (int m = 1; m <= 12; ++m) c.MonthAirTemp[m] = parseFloat(p.AirTemperature[m], sep);
    c.MonthAirTemp[1] = static_cast<float>(
        (climate::JanuaryDecemberDays * Ext(c.MonthAirTemp[1]) - climate::JanuaryShiftDays * Ext(c.MonthAirTemp[12])) /
        climate::JanuaryCorrectionSpan);
    for (int m = 1; m <= 12; ++m) c.MonthIrradiance[m] = parseFloat(p.Irradiance[m], sep);
    for (int m = 1; m <= 12; ++m) c.MonthAbsorption[m] = parseFloat(p.SoilSolarEmissivity[m], sep);
    for (int m = 1; m <= 12; ++m)
        c.MonthSolAirTemp[m] = solAirTemperature(c.MonthIrradiance[m], c.MonthAbsorption[m], c.MonthAlfaOut[m],
                                                 c.MonthAirTemp[m], c.MonthAlfaOut[m]);
    for (int m = 1; m <= 12; ++m) c.MonthAmplitude[m] = parseFloat(p.AirTemperatureAmplitude[m], sep);

    info.LevelCount = parseInt(p.TemperatureLevelsCount);
    // Rows are added as they convert: a count beyond the table meets an
    // empty text and stops there, before anything large is allocated.
    for (int n = 1; n <= info.LevelCount; ++n) {
        const TemperatureLevel& row = levelRow(p, n);
        Monthly<float> temps;
        for (int m = 1; m <= 12; ++m) temps[m] = parseFloat(row.Temp[m], sep);
        info.LevelMonthTemp.push_back(temps);
    }
    return info;
}

}  // namespace kellerix
