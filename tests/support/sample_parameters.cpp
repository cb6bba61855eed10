#include "support/sample_parameters.h"

#include <string>

#include "model/number_text.h"

namespace kellerix::test {

void setLevels(CalculationParameters& p, int levels, const char* height, const char* temp)
{
    p.TemperatureLevelsCount = std::to_string(levels);
    p.Levels.assign(static_cast<std::size_t>(levels), {});
    for (int n = 0; n < levels; ++n) {
        TemperatureLevel& l = p.Levels[static_cast<std::size_t>(n)];
        l.Name = "Уровень " + std::to_string(n + 1);
        l.Height = height;
        for (int m = 1; m <= 12; ++m) l.Temp[m] = temp;
    }
}

void setConcreteLayers(CalculationParameters& p)
{
    for (int b = 0; b < BorderCount; ++b) {
        p.LayerNamesArray[static_cast<std::size_t>(b)] = {};
        p.LayerParsArray[static_cast<std::size_t>(b)] = {};
        p.LayerNamesArray[static_cast<std::size_t>(b)][0] = "Железобетон";
        p.LayerParsArray[static_cast<std::size_t>(b)][0] = {0.4f, 840.0f, 2500.0f, 2.04f};
    }
}

CalculationParameters smallCalculation(int months, float room, float outside, float initial)
{
    CalculationParameters p;
    p.Depth = "3";
    p.Length = "2,5";
    p.Width = "2,5";
    p.HouseDepth = "1";
    p.HouseLength = "1";
    p.HouseWidth = "1";
    p.WarmWallDepth = "0,5";
    p.CalculationPeriod = std::to_string(months);
    p.ResultsPeriod = std::to_string(months);
    p.TimeStep = "86400";
    p.DimensionStep = "0,5";
    p.FrostPenetrationSmoothing = "0,03";
    p.InitialSoilTemperature = formatGeneral(initial, ',');
    setLevels(p, 1, "1", formatGeneral(room, ',').c_str());
    p.SoilTexts = {"1600", "0,2", "-50", "1000", "1,5", "900", "2"};
    p.SoilLayerParsArray = {1600, 0.2f, -50, 1000, 1.5f, 900, 2};
    for (int m = 1; m <= 12; ++m) {
        p.AirTemperature[m] = formatGeneral(outside, ',');
        p.AirTemperatureAmplitude[m] = "0";
        p.WindVelocity[m] = "4";
        p.Irradiance[m] = "0";
        p.SoilSolarEmissivity[m] = "0,7";
    }
    setConcreteLayers(p);
    return p;
}

CalculationParameters shippedBlock(int months)
{
    CalculationParameters p = smallCalculation(months);
    p.Depth = "24";
    p.Length = "18";
    p.Width = "16";
    p.HouseDepth = "12";
    p.HouseLength = "6";
    p.HouseWidth = "4";
    setLevels(p, 4, "3", "18");
    return p;
}

}  // namespace kellerix::test
