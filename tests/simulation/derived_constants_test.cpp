#include <gtest/gtest.h>

#include "model/number_text.h"
#include "simulation/derived_constants.h"
#include "support/sample_parameters.h"

namespace kellerix {
namespace {

TEST(CalcParsTest, SoilRecordFromTheSoilTable)
{
    CalculationParameters p = test::smallCalculation(1);
    p.SoilLayerParsArray = {1600, 0.2f, -0.5f, 1000, 1.5f, 900, 2.0f};
    const SoilPars s = CalcPars(p, ',');
    EXPECT_FLOAT_EQ(s.Density, 1920.0f);
    EXPECT_FLOAT_EQ(s.ThawedDiffusivity, 7.8125e-7f);
    EXPECT_EQ(s.FrozenDiffusivity, static_cast<float>(2.0L / (900.0L * 1920.0L)));
    EXPECT_EQ(s.FreezingTemperature, -0.5f);
    EXPECT_EQ(s.HalfBand, 0.03f);
    EXPECT_EQ(s.DimensionStep, 0.5f);
    EXPECT_EQ(s.AlfaInside, 8.7f);
}

TEST(CalcParsTest, SoilWithoutHeatCapacityIsAnArithmeticError)
{
    CalculationParameters p = test::smallCalculation(1);
    p.SoilLayerParsArray = {};
    clearFloatingPoint();
    CalcPars(p, ',');
    EXPECT_THROW(checkFloatingPoint(), ArithmeticError);
}

TEST(GetInputInfoTest, MonthlyClimate)
{
    CalculationParameters p = test::smallCalculation(1);
    p.WindVelocity[1] = "4";
    p.WindVelocity[2] = "0";
    p.AirTemperature[1] = "-10";
    p.AirTemperature[12] = "-6";
    p.AirTemperature[3] = "-10";
    p.Irradiance[3] = "100";
    p.SoilSolarEmissivity[3] = "0,7";
    p.WindVelocity[3] = "4";
    const InputInfo info = GetInputInfo(p, ',');
    EXPECT_FLOAT_EQ(info.Climate.MonthAlfaOut[1], 29.0f);
    EXPECT_FLOAT_EQ(info.Climate.MonthAlfaOut[2], 5.8f);
    EXPECT_NEAR(info.Climate.MonthAirTemp[1], -10.168067f, 1e-5f);
    EXPECT_EQ(info.Climate.MonthAirTemp[12], -6.0f);
    EXPECT_NEAR(info.Climate.MonthSolAirTemp[3], 70.0 / 29 - 10 - 63.96 / 29, 1e-5);
    EXPECT_EQ(info.LevelCount, 1);
    EXPECT_EQ(info.LevelMonthTemp.at(0)[7], 20.0f);

    p.AirTemperature[12] = "-10";
    EXPECT_EQ(GetInputInfo(p, ',').Climate.MonthAirTemp[1], -10.0f);  // January equal to December stays
}

TEST(GetInputInfoTest, EveryMonthlyCellMustBeANumber)
{
    CalculationParameters p = test::smallCalculation(1);
    p.ClimateImport = true;
    p.AirTemperature[5] = "";
    EXPECT_THROW(
        {
            try {
                GetInputInfo(p, ',');
            } catch (const ConversionError& e) {
                EXPECT_STREQ(e.what(), "'' is not a valid floating point value");
                throw;
            }
        },
        ConversionError);

    p = test::smallCalculation(1);
    p.Levels[0].Temp[4] = "тепло";
    EXPECT_THROW(GetInputInfo(p, ','), ConversionError);
    p = test::smallCalculation(1);
    p.TemperatureLevelsCount = "3";  // rows 2 and 3 do not exist: their texts are empty
    EXPECT_THROW(GetInputInfo(p, ','), ConversionError);
}

TEST(GetInputInfoTest, NegativeWindIsAnArithmeticError)
{
    CalculationParameters p = test::smallCalculation(1);
    p.WindVelocity[6] = "-1";
    clearFloatingPoint();
    GetInputInfo(p, ',');
    EXPECT_THROW(checkFloatingPoint(), ArithmeticError);
}

}  // namespace
}  // namespace kellerix
