#include <gtest/gtest.h>

#include <cmath>

#include "model/number_text.h"
#include "simulation/boundary_values.h"
#include "simulation/grid.h"
#include "support/sample_parameters.h"

namespace kellerix {
namespace {

InputInfo monthlyInputs()
{
    InputInfo in;
    in.LevelCount = 2;
    in.LevelMonthTemp.resize(2);
    for (int m = 1; m <= 12; ++m) {
        in.Climate.MonthAlfaOut[m] = 10.0f + m;
        in.Climate.MonthSolAirTemp[m] = -20.0f + 2 * m;
        in.Climate.MonthAbsorption[m] = 0.7f;
        in.Climate.MonthAmplitude[m] = 0;
        in.LevelMonthTemp[0][m] = 15.0f + m * 0.5f;
        in.LevelMonthTemp[1][m] = 18;
    }
    return in;
}

TEST(BoundaryValuesTest, MonthlyValuesMoveTowardsTheNextMonth)
{
    const InputInfo in = monthlyInputs();
    HourlyClimate climate;
    BoundaryValues b(in, climate, false, 3600);
    b.startMonth(1, 708);
    EXPECT_EQ(b.AlfaOutIncrement, static_cast<float>(1.0L / 708));
    b.setStep(1, 1);
    EXPECT_EQ(b.AlfaOut, static_cast<float>(1.0L * b.AlfaOutIncrement + 11.0L));
    b.setStep(708, 1);
    EXPECT_FLOAT_EQ(b.AlfaOut, in.Climate.MonthAlfaOut[2]);
    EXPECT_FLOAT_EQ(b.OutsideTemp, in.Climate.MonthSolAirTemp[2]);
    EXPECT_FLOAT_EQ(b.LevelTemp[0], in.LevelMonthTemp[0][2]);

    // December moves towards January.
    b.startMonth(12, 744);
    b.setStep(744, 1);
    EXPECT_FLOAT_EQ(b.AlfaOut, in.Climate.MonthAlfaOut[1]);
    EXPECT_FLOAT_EQ(b.LevelTemp[0], in.LevelMonthTemp[0][1]);
}

TEST(BoundaryValuesTest, AMonthWithoutStepsIsAnArithmeticError)
{
    const InputInfo in = monthlyInputs();
    HourlyClimate climate;
    BoundaryValues b(in, climate, false, 3600);
    clearFloatingPoint();
    b.startMonth(3, 0);
    EXPECT_THROW(checkFloatingPoint(), ArithmeticError);
}

TEST(BoundaryValuesTest, DailySwing)
{
    struct Case {
        int step, timeStep;
        long long t;
        double factor;
    };
    const Case cases[] = {
        {15, 3600, 54000, 1.0},
        {3, 3600, 10800, -1.0},
        {24, 3600, 86400, -0.70710678},
        {25, 3600, 3600, -0.86602540},
        {7, 13800, 10200, std::cos((10200 - 54000) * 7.27220521664304e-5)},
        {48, 3600, 86400, -0.70710678},
    };
    InputInfo in = monthlyInputs();
    for (int m = 1; m <= 12; ++m) {
        in.Climate.MonthSolAirTemp[m] = 0;
        in.Climate.MonthAmplitude[m] = 5;
    }
    HourlyClimate climate;
    for (const Case& c : cases) {
        EXPECT_EQ(swingSeconds(c.step, c.timeStep), c.t);
        BoundaryValues b(in, climate, false, c.timeStep);
        b.startMonth(4, 700);
        b.setStep(c.step, 1);
        EXPECT_NEAR(b.OutsideTemp, 5 * c.factor, 1e-5) << "step " << c.step;
    }
}

TEST(BoundaryValuesTest, ImportedRecordDrivesTheSurface)
{
    InputInfo in = monthlyInputs();
    in.Climate.MonthAlfaOut[5] = 5.8f;
    HourlyClimate climate;
    climate[17] = {200, -5, 4};
    BoundaryValues b(in, climate, true, 3600);
    b.startMonth(5, 744);
    b.setStep(3, 17);
    EXPECT_FLOAT_EQ(b.AlfaOut, 29.0f);
    EXPECT_NEAR(b.OutsideTemp, 200 * 0.7 / 29 - 5 - 63.96 / 5.8, 1e-5);
    EXPECT_NEAR(b.OutsideTemp, -11.2, 0.01);
}

TEST(BoundaryValuesTest, RoomAirOfFourLevels)
{
    CalculationParameters p = test::smallCalculation(1);
    test::setLevels(p, 4, "3", "0");
    GridCounts g{34, 21, 13, 25, 13, 9, 4};
    InputInfo in = monthlyInputs();
    in.LevelCount = 4;
    in.LevelMonthTemp.resize(4);
    for (int v = 0; v < 4; ++v)
        for (int m = 1; m <= 12; ++m) in.LevelMonthTemp[static_cast<std::size_t>(v)][m] = 10.0f * (v + 1);
    HourlyClimate climate;
    BoundaryValues b(in, climate, false, 3600);
    b.startMonth(1, 700);
    b.setStep(1, 1);
    Field3D t(g, -1);
    const LevelLayout levels = computeLevelLayout(p, 4, 0.5f, ',');
    b.writeRoomAir(t, g, levels);
    const int expectedLevel[25] = {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4};
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(t(i, 0, 0), 10.0f * expectedLevel[i]) << "row " << i;
        EXPECT_EQ(t(i, 12, 8), 10.0f * expectedLevel[i]) << "row " << i;
        EXPECT_EQ(t(i, 13, 8), -1.0f);  // wall 2 plane untouched
        EXPECT_EQ(t(i, 12, 9), -1.0f);  // wall 1 plane untouched
    }
    EXPECT_EQ(t(25, 0, 0), -1.0f);  // the floor is not room air
}

TEST(BoundaryValuesTest, LevelRowsBelowTheRoomAreClipped)
{
    CalculationParameters p = test::smallCalculation(1);
    test::setLevels(p, 2, "3", "0");
    p.Levels[1].Height = "-1";  // moves nothing above the ground plane
    GridCounts g{10, 6, 6, 4, 2, 2, 1};
    InputInfo in = monthlyInputs();
    HourlyClimate climate;
    BoundaryValues b(in, climate, false, 3600);
    b.startMonth(1, 700);
    b.setStep(1, 1);
    Field3D t(g, -1);
    b.writeRoomAir(t, g, computeLevelLayout(p, 2, 0.5f, ','));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t(i, 1, 1), b.LevelTemp[0]) << i;
    for (int i = 4; i <= 10; ++i) EXPECT_EQ(t(i, 1, 1), -1.0f) << i;
}

}  // namespace
}  // namespace kellerix
