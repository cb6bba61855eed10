#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "model/calendar.h"
#include "results/energy_balance.h"

namespace kellerix {
namespace {

constexpr double Hour = 3600;

// Appends a step ending at `end` with the given losses, W: levels, floor,
// wall 1, wall 2.
void addStep(LevelLossHistory& h, Date end, const std::vector<float>& levels, float floor, float wall1, float wall2)
{
    h.StepDate.push_back(end);
    for (std::size_t v = 0; v < levels.size(); ++v) h.LevelLoss[v].push_back(levels[v]);
    h.FloorTotal.push_back(floor);
    h.Wall1Total.push_back(wall1);
    h.Wall2Total.push_back(wall2);
}

Date at(int year, int month, int day, int hour) { return encodeDate(year, month, day, hour * 3'600'000LL); }

// Daily steps ending at noon: the one ending on 1 February lies half in
// January, half in February; the one ending at midnight of 1 March lies
// wholly in February.
TEST(EnergyBalanceTest, StepsAcrossAMonthStartAreSplitByTime)
{
    LevelLossHistory h;
    h.reset(1);
    h.StepSeconds = 24 * Hour;
    addStep(h, at(1902, 1, 31, 12), {100}, 10, 40, 50);
    addStep(h, at(1902, 2, 1, 12), {200}, 20, 80, 100);
    addStep(h, at(1902, 2, 2, 12), {300}, 30, 120, 150);
    addStep(h, at(1902, 3, 1, 0), {400}, 40, 160, 200);

    const EnergyBalance b = energyBalance(h);
    ASSERT_EQ(b.LevelCount, 1);
    ASSERT_EQ(b.columnCount(), 5u);
    ASSERT_EQ(b.Months.size(), 2u);
    const EnergyRow& jan = b.Months[0];
    const EnergyRow& feb = b.Months[1];
    EXPECT_EQ(jan.Year, 1902);
    EXPECT_EQ(jan.Month, 1);
    EXPECT_EQ(feb.Month, 2);
    EXPECT_DOUBLE_EQ(jan.Seconds, 36 * Hour);
    EXPECT_DOUBLE_EQ(feb.Seconds, 60 * Hour);

    // January: 24 h at 100 W and 12 h at 200 W; February: 12 h at 200 W,
    // 24 h at 300 W and 24 h at 400 W.
    EXPECT_NEAR(jan.Energy[0], 4.8, 1e-12);
    EXPECT_NEAR(feb.Energy[0], 19.2, 1e-12);
    EXPECT_NEAR(feb.meanPower(0), 19200.0 / 60, 1e-9);
    // Every column is split the same way; the floor appears twice.
    EXPECT_NEAR(jan.Energy[b.floorColumn()], 0.48, 1e-12);
    EXPECT_NEAR(jan.Energy[b.wall1Column()], 1.92, 1e-12);
    EXPECT_NEAR(jan.Energy[b.wall2Column()], 2.4, 1e-12);
    EXPECT_EQ(jan.Energy[b.floorEnclosureColumn()], jan.Energy[b.floorColumn()]);

    EXPECT_DOUBLE_EQ(b.Total.Seconds, 96 * Hour);
    EXPECT_NEAR(b.Total.Energy[0], 24.0, 1e-12);
    EXPECT_NEAR(b.Total.meanPower(0), 250.0, 1e-9);
    EXPECT_EQ(monthLabel(jan), "январь 02г (30–31)");  // from 30 January 12:00: part of the month
    EXPECT_EQ(monthLabel(b.Total), "Итого");
}

// Six-hourly steps over a season with a loss that changes every step: for
// every column the months add up to the integral of the history (each
// step's loss times its length), and their time to the steps' time.
TEST(EnergyBalanceTest, MonthsAddUpToTheIntegralOfTheHistory)
{
    LevelLossHistory h;
    h.reset(3);
    h.StepSeconds = 6 * Hour;
    const Date start = at(1901, 10, 16, 12);
    const int steps = 4 * 200;  // past the new year
    for (int n = 1; n <= steps; ++n) {
        const double x = n * 0.037;
        addStep(h, start + n * 0.25,
                {float(500 + 300 * std::sin(x)), float(200 - 50 * std::cos(x)), float(-30 + n % 7)},
                float(120 + 40 * std::sin(2 * x)), float(900 + 10 * std::cos(x)), float(700 - n % 11));
    }
    const EnergyBalance b = energyBalance(h);
    ASSERT_EQ(b.Months.size(), 8u);  // October 1901 to May 1902
    EXPECT_EQ(b.Months.front().Month, 10);
    EXPECT_EQ(b.Months[3].Year, 1902);
    EXPECT_EQ(b.Months[3].Month, 1);

    const std::vector<const std::vector<float>*> series{
        &h.LevelLoss[0], &h.LevelLoss[1], &h.LevelLoss[2], &h.FloorTotal, &h.Wall1Total, &h.Wall2Total, &h.FloorTotal};
    ASSERT_EQ(series.size(), b.columnCount());
    for (std::size_t c = 0; c < b.columnCount(); ++c) {
        long double integral = 0;
        for (float p : *series[c]) integral += static_cast<long double>(p) * h.StepSeconds / 3.6e6L;
        double months = 0;
        for (const EnergyRow& m : b.Months) months += m.Energy[c];
        EXPECT_NEAR(months, static_cast<double>(integral), 1e-9 * std::fabs(static_cast<double>(integral)))
            << "column " << c;
        EXPECT_NEAR(b.Total.Energy[c], static_cast<double>(integral), 1e-9 * std::fabs(static_cast<double>(integral)))
            << "column " << c;
    }
    double seconds = 0;
    for (const EnergyRow& m : b.Months) seconds += m.Seconds;
    EXPECT_DOUBLE_EQ(seconds, steps * h.StepSeconds);
    // A whole month inside the period covers all its days.
    EXPECT_DOUBLE_EQ(b.Months[1].Seconds, 30 * 24 * Hour);  // November
    // The first and the last month are covered in part (from 16 October
    // 12:00 to 4 May 12:00) and labelled with their days; the months
    // between are whole.
    EXPECT_EQ(b.Months.front().FirstDay, 16);
    EXPECT_EQ(b.Months.front().LastDay, 31);
    EXPECT_EQ(monthLabel(b.Months.front()), "октябрь 01г (16–31)");
    EXPECT_EQ(b.Months.back().FirstDay, 1);
    EXPECT_EQ(b.Months.back().LastDay, 4);
    EXPECT_EQ(monthLabel(b.Months.back()), "май 02г (1–4)");
    for (std::size_t m = 1; m + 1 < b.Months.size(); ++m) EXPECT_FALSE(b.Months[m].partial()) << m;
    EXPECT_EQ(monthLabel(b.Months[3]), "январь 02г");
}

TEST(EnergyBalanceTest, AnEmptyHistoryHasNoMonthsAndZeroTotals)
{
    LevelLossHistory h;
    h.reset(2);
    h.StepSeconds = 3600;
    const EnergyBalance b = energyBalance(h);
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.Total.Energy, std::vector<double>(6, 0.0));
    EXPECT_EQ(b.Total.meanPower(0), 0.0);
    EXPECT_EQ(energyCsv(b).substr(energyCsv(b).find('\n') + 1), "total,0,0,0,0,0,0,0,0,0,0,0,0,0\n");
}

// The file: the month, the energies, the mean powers and the hours of each
// row, rounded to 4 decimals with '.', the totals last.
TEST(EnergyBalanceTest, CsvHasAColumnPerLevelTheFloorAndTheEnclosures)
{
    LevelLossHistory h;
    h.reset(2);
    h.StepSeconds = 24 * Hour;
    addStep(h, at(1902, 12, 31, 0), {100, 1000.5f}, 10, 40, 50);
    addStep(h, at(1903, 1, 1, 0), {100, 1000.5f}, 10, 40, 50);
    addStep(h, at(1903, 1, 2, 0), {300, 3}, 12.34567f, 0, -50);
    const std::string csv = energyCsv(energyBalance(h));
    std::istringstream lines(csv);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "month,level_1_kwh,level_2_kwh,floor_kwh,wall_1_kwh,wall_2_kwh,floor_enclosure_kwh,"
                       "level_1_w,level_2_w,floor_w,wall_1_w,wall_2_w,floor_enclosure_w,hours");
    EXPECT_EQ(rows[1], "1902-12,4.8,48.024,0.48,1.92,2.4,0.48,100,1000.5,10,40,50,10,48");
    EXPECT_EQ(rows[2], "1903-01,7.2,0.072,0.2963,0,-1.2,0.2963,300,3,12.3457,0,-50,12.3457,24");
    EXPECT_EQ(rows[3], "total,12,48.096,0.7763,1.92,1.2,0.7763,166.6667,668,10.7819,26.6667,16.6667,10.7819,72");
}

}  // namespace
}  // namespace kellerix
