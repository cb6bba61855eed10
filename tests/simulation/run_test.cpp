#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>
#include <filesystem>

#include "model/calendar.h"
#include "model/number_text.h"
#include "results/energy_balance.h"
#include "simulation/run.h"
#include "support/sample_parameters.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

class RecordingProgress : public RunProgress {
public:
    void setMaximum(int m) override { maximum = m; }
    void setPosition(int p) override { positions.push_back(p); }
    bool cancelRequested() override
    {
        ++questions;
        return static_cast<int>(positions.size()) >= cancelAfter || questions >= cancelAtQuestion;
    }
    int maximum = 0;
    std::vector<int> positions;
    int cancelAfter = 1 << 30;  // months
    int questions = 0;
    int cancelAtQuestion = 1 << 30;
};

class RunTest : public ::testing::Test {
protected:
    RunResults run(const CalculationParameters& p)
    {
        RunContext ctx{climate, dir.path(), &progress};
        return runCalculation(p, ',', ctx);
    }
    bool folderIsEmpty() const { return std::filesystem::is_empty(dir.path()); }

    test::TempDir dir;
    HourlyClimate climate;
    RecordingProgress progress;
};

TEST_F(RunTest, BadCalculationsAreRefusedBeforeAnythingIsAllocated)
{
    struct Case {
        const char* what;
        void (*change)(CalculationParameters&);
        const char* message;
    };
    const Case cases[] = {
        {"dx 0", [](CalculationParameters& p) { p.DimensionStep = "0"; }, "параметр «Dimension step»: шаг сетки «0» м вне возможного"},
        {"dx < 0", [](CalculationParameters& p) { p.DimensionStep = "-0,5"; }, "«Dimension step»: шаг сетки «-0,5» м"},
        {"no level", [](CalculationParameters& p) { p.TemperatureLevelsCount = "0"; },
         "параметр «Temperature levels count»: число уровней должно быть не меньше одного"},
        {"time step", [](CalculationParameters& p) { p.TimeStep = "0"; }, "параметр «Time step»: шаг по времени должен быть больше нуля"},
        {"period", [](CalculationParameters& p) { p.CalculationPeriod = "-1"; },
         "параметр «Calculation period»: расчетный период «-1» мес. вне календаря"},
        {"results", [](CalculationParameters& p) { p.ResultsPeriod = "-2"; },
         "параметр «Results period»: период результатов «-2» мес. не может быть отрицательным"},
        {"shallow", [](CalculationParameters& p) { p.HouseDepth = "0,25"; },
         "параметр «Level1 Depth»: сумма высот 1 уровней 1 м не равна глубине здания «0,25» м"},
        {"short", [](CalculationParameters& p) { p.HouseLength = "-0,5"; },
         "параметр «Houselength»: размер здания «-0,5» м вне возможного"},
        {"narrow", [](CalculationParameters& p) { p.HouseWidth = "-1"; }, "параметр «HouseWidth»: размер здания «-1» м вне возможного"},
        {"warm wall 0", [](CalculationParameters& p) { p.WarmWallDepth = "-0,5"; }, "утепленной стены"},
        {"warm wall deep", [](CalculationParameters& p) { p.WarmWallDepth = "2"; },
         "параметр «Warm wall depth»: утепленная стена заглублена на «2» м, ниже пола здания"},
        // The grid: named at the block's size, before the run counts nodes.
        {"depth", [](CalculationParameters& p) { p.Depth = "1,5"; },
         "параметр «Depth»: глубина расчетного массива «1,5» м больше, чем у здания («1» м), меньше чем на два шага"},
        {"length", [](CalculationParameters& p) { p.Length = "1,5"; },
         "параметр «Length»: длина расчетного массива «1,5» м больше, чем у здания («1» м), меньше чем на два шага"},
        {"width", [](CalculationParameters& p) { p.Width = "1"; },
         "параметр «Width»: ширина расчетного массива «1» м не больше, чем у здания"},
        {"beyond the range",
         [](CalculationParameters& p) {
             p.Depth = "1e7";
             p.Length = "1e5";
         },
         "параметр «Depth»: размер расчетного массива «1e7» м вне возможного"},
        {"memory", [](CalculationParameters& p) { p.DimensionStep = "0,001"; }, "не помещаются в память"},
        {"not a number", [](CalculationParameters& p) { p.Depth = "глубина"; },
         "Раздел «Calculation dimensions», параметр «Depth»: «глубина» не число."},
        {"no floor layer", [](CalculationParameters& p) { p.LayerNamesArray[Floor] = {}; },
         "параметр «Surface 2 layer count»: у ограждения «Пол» нет ни одного слоя."},
        {"no results", [](CalculationParameters& p) { p.ResultsPeriod = "0"; },
         "параметр «Results period»: период результатов 0 месяцев: расчет не даст ни одного результата."},
        {"grid growth",
         [](CalculationParameters& p) {
             p.ConservativeModel = true;
             p.GridGrowth = "0,5";
         },
         "Рост шага сетки («Grid growth») должен быть не меньше 1 (задано: «0,5»)"},
    };
    for (const Case& c : cases) {
        CalculationParameters p = test::smallCalculation(1);
        p.SurfTempWrite = true;
        c.change(p);
        try {
            run(p);
            ADD_FAILURE() << c.what << ": not refused";
        } catch (const RunRefused& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
        EXPECT_EQ(progress.maximum, 0) << c.what;
        EXPECT_TRUE(folderIsEmpty()) << c.what;
    }
}

// The boundary increments divide by the steps of a month: a month without
// steps is refused by name, not left to a division by zero.
TEST_F(RunTest, AMonthWithoutStepsIsRefused)
{
    CalculationParameters p = test::smallCalculation(1);
    p.TimeStep = "6000000";
    try {
        run(p);
        ADD_FAILURE() << "not refused";
    } catch (const RunRefused& e) {
        EXPECT_NE(std::string(e.what()).find("6000000 с"), std::string::npos) << e.what();
    }
}

TEST_F(RunTest, ProgressAndResultsPeriod)
{
    CalculationParameters p = test::smallCalculation(3);
    p.ResultsPeriod = "1";
    p.SurfTempWrite = true;
    const RunResults s = run(p);
    EXPECT_EQ(s.MonthCount, 3);
    EXPECT_EQ(progress.maximum, 3);
    EXPECT_EQ(progress.positions, (std::vector<int>{1, 2, 3}));
    // Only the steps of the last month are results: the history and the
    // surface lines (D 3 rows a step) hold them, the earlier months not.
    const std::size_t steps = s.History.stepCount();
    EXPECT_GE(steps, 28u);
    EXPECT_LE(steps, 31u);
    EXPECT_GT(s.StepCount, static_cast<long long>(2 * steps));
    ASSERT_TRUE(s.SurfaceLines);
    EXPECT_EQ(s.SurfaceLines->list1().size(), 3 * steps);
    EXPECT_GT(s.Results.FloorTotalMaxLoss, 0.0f);
    EXPECT_NE(s.Results.FloorTotalMaxDate, "");
    // The run hands its outputs back and writes nothing itself.
    EXPECT_TRUE(folderIsEmpty());
}

TEST_F(RunTest, ACompletedRunHandsBackWhatItMade)
{
    CalculationParameters p = test::smallCalculation(2, 20, -10, 5);
    p.ResultsPeriod = "1";
    const RunResults s = run(p);
    EXPECT_FALSE(s.SurfaceLines);  // not asked for
    const Field3D& t = s.FinalField;
    EXPECT_EQ(t.depthSize(), s.Grid.DepthKnots + 1);
    EXPECT_EQ(t.widthSize(), s.Grid.WidthKnots + 1);
    // The room corner node holds the room air, the far soil has moved off
    // its start value.
    EXPECT_EQ(t(0, 0, 0), 20.0f);
    EXPECT_NE(t(s.Grid.DepthKnots, s.Grid.LengthKnots, s.Grid.WidthKnots), 5.0f);
    EXPECT_GT(s.Results.FloorTotalMaxLoss, 0.0f);
    EXPECT_NE(s.Results.FloorTotalMaxDate, "");
    // Where its time went: the preparation, the steps and, in the results
    // month, their recording.
    EXPECT_GT(s.Time.Preparation, 0.0);
    EXPECT_GT(s.Time.Steps, 0.0);
    EXPECT_GT(s.Time.Recording, 0.0);
}

TEST_F(RunTest, CancelStopsAtAMonthStartOrWithinAMonth)
{
    progress.cancelAfter = 2;
    EXPECT_THROW(run(test::smallCalculation(5)), RunCancelled);
    EXPECT_EQ(progress.positions.size(), 2u);

    // Every step asks: a stop in the middle of the first month is taken
    // there, long before the month ends.
    progress = RecordingProgress();
    progress.cancelAtQuestion = 10;
    CalculationParameters p = test::smallCalculation(5);
    p.SurfTempWrite = true;
    EXPECT_THROW(run(p), RunCancelled);
    EXPECT_EQ(progress.positions, (std::vector<int>{1}));
    EXPECT_EQ(progress.questions, 10);
    EXPECT_TRUE(folderIsEmpty());
}

TEST_F(RunTest, SurfaceTemperatureFiles)
{
    CalculationParameters p = test::smallCalculation(2);
    p.ResultsPeriod = "1";
    p.SurfTempWrite = true;
    const RunResults s = run(p);
    ASSERT_TRUE(s.SurfaceLines);
    s.SurfaceLines->save(dir.path());
    const std::string one = test::readBytes(dir.file("SurfTempFile1.txt"));
    const std::string two = test::readBytes(dir.file("SurfTempFile2.txt"));
    // The second month starts on 15 Feb 12:00 and has round(29.5) = 30
    // daily steps; the building has D 3 rows and W 3 width rows.
    const long long steps = 30;
    EXPECT_EQ(s.StepCount, 30 + steps);
    EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), steps * 3);
    EXPECT_EQ(std::count(two.begin(), two.end(), '\n'), steps * 3);
    // Windows-1251 letters, ';' fields, the length index L, CR LF.
    EXPECT_EQ(one.substr(0, 16), "12\xF7"
                                 "16\xE4"
                                 "2\xEC"
                                 "00\xE3;0;3;");
    EXPECT_EQ(one.substr(one.size() - 2), "\r\n");
}

TEST_F(RunTest, ExtremeClimateIsReadOnceAtTheResultsPeriod)
{
    CalculationParameters p = test::smallCalculation(3);
    p.ResultsPeriod = "1";
    // Without import the files are never read: missing files do no harm.
    EXPECT_NO_THROW(run(p));

    p.ClimateImport = true;
    try {
        run(p);
        ADD_FAILURE() << "the missing typical-year file was not noticed";
    } catch (const RunRefused& e) {
        EXPECT_NE(std::string(e.what()).find("нужен файл «Climate.csv»"), std::string::npos) << e.what();
    }
    std::string year;
    for (int i = 0; i < 8760; ++i) year += "0;-5;2\r\n";
    test::writeBytes(dir.file("Climate.csv"), year);
    progress.positions.clear();
    try {
        run(p);
        ADD_FAILURE() << "the missing extreme file was not noticed";
    } catch (const RunRefused& e) {
        EXPECT_NE(std::string(e.what()).find("нужен файл «extremeclimate.csv»"), std::string::npos) << e.what();
    }
    // Noticed before the first step, not after most of the calculation.
    EXPECT_TRUE(progress.positions.empty());

    test::writeBytes(dir.file("extremeclimate.csv"), "0;-30;2\r\n");
    progress.positions.clear();
    EXPECT_NO_THROW(run(p));
    EXPECT_EQ(climate[1].AirTemperature, -30.0f);
    EXPECT_EQ(climate[2].AirTemperature, -5.0f);
}

// A warm room in a cold, constant climate with no freezing: heat flows out
// everywhere and the loss settles as the soil warms up.
TEST_F(RunTest, LossSettlesTowardsASteadyValue)
{
    std::vector<float> lastMonthFloor;
    for (int months : {4, 8, 16}) {
        CalculationParameters p = test::smallCalculation(months, 20, -10, 0);
        p.ResultsPeriod = "1";
        const RunResults s = run(p);
        const ResultsStore& store = s.Results;
        for (int r = 0; r < store.Wall1Loss.rows(); ++r)
            for (int c = 0; c < store.Wall1Loss.columns(); ++c) EXPECT_GT(store.Wall1Loss(r, c), 0.0f);
        for (int r = 0; r < store.FloorLoss.rows(); ++r)
            for (int c = 0; c < store.FloorLoss.columns(); ++c) EXPECT_GT(store.FloorLoss(r, c), 0.0f);
        EXPECT_GT(store.LevelMaxLoss[0], 0.0f);
        lastMonthFloor.push_back(store.LevelMaxLoss[0]);
    }
    EXPECT_GT(lastMonthFloor[0], lastMonthFloor[1]);
    EXPECT_GT(lastMonthFloor[1], lastMonthFloor[2]);
    EXPECT_LT(lastMonthFloor[1] - lastMonthFloor[2], lastMonthFloor[0] - lastMonthFloor[1]);
}

// The conservative model is chosen by the parameter and computes the same
// calculation differently; the standard model's results do not depend on
// whether the parameter was ever set before.
TEST_F(RunTest, TheConservativeModelIsChosenByItsParameter)
{
    CalculationParameters p = test::smallCalculation(4, 20, -10, 0);
    p.ResultsPeriod = "1";
    const RunResults standard = run(p);
    p.ConservativeModel = true;
    const RunResults conservative = run(p);
    EXPECT_GT(conservative.Results.LevelMaxLoss[0], 0.0f);
    EXPECT_GT(conservative.Results.Wall1Loss(0, 0), 0.0f);
    EXPECT_NE(conservative.Results.LevelMaxLoss[0], standard.Results.LevelMaxLoss[0]);
    p.ConservativeModel = false;
    const RunResults again = run(p);
    EXPECT_EQ(again.Results.LevelMaxLoss, standard.Results.LevelMaxLoss);
    EXPECT_EQ(again.Results.FloorTotalMaxLoss, standard.Results.FloorTotalMaxLoss);
}

// With the accurate model a boundary between levels stays where the user
// put it even where another plane of the building (here the insulated
// wall's depth) falls on it: the row on the boundary is shared by the two
// levels, and the split of the losses is that of a run whose planes miss
// the boundary.
TEST_F(RunTest, ALevelBoundaryOnAPlaneOfTheBuildingStaysWhereItIs)
{
    CalculationParameters p = test::smallCalculation(2, 20, -10, 5);
    p.Depth = "4";
    p.HouseDepth = "2";
    test::setLevels(p, 2, "1", "20");
    p.ConservativeModel = true;
    const auto split = [&](const char* warmWallDepth) {
        p.WarmWallDepth = warmWallDepth;  // the walls are the same above and below it
        const RunResults r = run(p);
        const auto& wall = r.Results;
        return double(wall.LevelMaxLoss[0]) / (double(wall.LevelMaxLoss[0]) + double(wall.LevelMaxLoss[1]));
    };
    const double onTheBoundary = split("1"), apart = split("0,5");
    std::printf("level 1's part: %.4f with a plane on the boundary, %.4f without\n", onTheBoundary, apart);
    EXPECT_NEAR(onTheBoundary / apart, 1.0, 0.005);
}

TEST_F(RunTest, TheRunWorksOnItsOwnCopyOfTheParameters)
{
    const CalculationParameters p = test::smallCalculation(2);
    const CalculationParameters before = p;
    const RunResults s = run(p);
    EXPECT_EQ(p, before);
    EXPECT_EQ(s.Grid.HouseDepthKnots, 3);
    EXPECT_EQ(s.Levels.LevelKnots, (std::vector<std::int64_t>{1}));
}

// A calculation whose losses vary from step to step: a building 2 m deep
// with two levels of 1 m, a daily swing of the outside air, four steps a
// day, soil that freezes at 0 °C.
CalculationParameters varyingCalculation(int months)
{
    CalculationParameters p = test::smallCalculation(months, 18, -12, 4);
    p.HouseDepth = "2";
    test::setLevels(p, 2, "1", "18");
    p.TimeStep = "21600";
    p.SoilTexts[2] = "0";
    p.SoilLayerParsArray[2] = 0;
    for (int m = 1; m <= 12; ++m) {
        p.AirTemperature[m] = formatGeneral(-12 + 3 * (m % 4), ',');
        p.AirTemperatureAmplitude[m] = "8";
    }
    return p;
}

// Every history's peak is the stored peak, and a step with that value
// carries the stored date.
TEST_F(RunTest, TheLevelHistoriesPeakWhereTheStoreDoes)
{
    CalculationParameters p = varyingCalculation(3);
    p.ResultsPeriod = "2";
    const RunResults s = run(p);
    const LevelLossHistory& h = s.History;
    const ResultsStore& store = s.Results;
    // One entry per step of the last two months (Feb and March 1900, four
    // steps a day, give or take the steps around the month ends).
    EXPECT_GT(h.stepCount(), 4u * 55);
    EXPECT_LT(h.stepCount(), 4u * 62);
    EXPECT_LT(h.stepCount(), static_cast<std::size_t>(s.StepCount));
    ASSERT_EQ(h.levelCount(), 2);
    ASSERT_EQ(h.FloorTotal.size(), h.stepCount());

    auto expectPeak = [&](const std::vector<float>& series, float peak, const std::string& date, const char* what) {
        ASSERT_EQ(series.size(), h.stepCount()) << what;
        EXPECT_EQ(*std::max_element(series.begin(), series.end()), peak) << what;
        bool found = false;
        for (std::size_t n = 0; n < series.size(); ++n)
            if (series[n] == peak && dateText(h.StepDate[n]) == date) found = true;
        EXPECT_TRUE(found) << what << ": no step of " << date << " with " << peak;
        // The series varies: its peak is a real maximum, not a constant.
        EXPECT_LT(*std::min_element(series.begin(), series.end()), peak) << what;
    };
    expectPeak(h.LevelLoss[0], store.LevelMaxLoss[0], store.LevelMaxDate[0], "level 1");
    expectPeak(h.LevelLoss[1], store.LevelMaxLoss[1], store.LevelMaxDate[1], "level 2");
    expectPeak(h.FloorTotal, store.FloorTotalMaxLoss, store.FloorTotalMaxDate, "floor");
    // The lowest level holds the floor: at every step it is its two walls
    // plus the floor, so it exceeds the floor total wherever the walls lose.
    for (std::size_t n = 0; n < h.stepCount(); ++n) EXPECT_GT(h.LevelLoss[1][n], h.FloorTotal[n]);
}

// The lowest temperatures see every step: a longer run of the same
// calculation passes through the end state of every shorter one.
TEST_F(RunTest, LowestTemperaturesAndFrostDepth)
{
    const RunResults one = run(varyingCalculation(1));
    const RunResults three = run(varyingCalculation(3));
    const Field3D& low = three.LowestField;
    ASSERT_EQ(low.size(), three.FinalField.size());
    EXPECT_EQ(three.FreezingTemperature, 0.0f);
    for (int i = 0; i < low.depthSize(); ++i)
        for (int j = 0; j < low.lengthSize(); ++j)
            for (int k = 0; k < low.widthSize(); ++k) {
                ASSERT_LE(low(i, j, k), one.FinalField(i, j, k)) << i << ' ' << j << ' ' << k;
                ASSERT_LE(low(i, j, k), three.FinalField(i, j, k)) << i << ' ' << j << ' ' << k;
                ASSERT_LE(low(i, j, k), 4.0f);
            }
    // A cold winter freezes the open ground at the far side of the section
    // but not the bottom of the block; inside the building the room air
    // never freezes.
    const GridCounts& g = three.Grid;
    const std::vector<std::optional<float>> depth = frostDepth(low, g.HouseLengthKnots / 2, three.FreezingTemperature,
                                                               uniformNodeDepths(low.depthSize(), three.DimensionStep));
    ASSERT_EQ(depth.size(), static_cast<std::size_t>(g.WidthKnots + 1));
    ASSERT_TRUE(depth.back().has_value());
    EXPECT_GE(*depth.back(), 0.0f);
    EXPECT_LT(*depth.back(), static_cast<float>(g.DepthKnots) * three.DimensionStep);
    EXPECT_GT(low(0, g.HouseLengthKnots / 2, 0), 0.0f);
}

// Constant room and outside air for ten years, on both models: the soil
// has settled, so every step loses the same, and the energy of each month
// and of the year is that power times the time. The one level spans the
// whole depth, so its energy is the two walls' and the floor's together.
TEST_F(RunTest, EnergyOfASteadyCaseIsPowerTimesTime)
{
    for (const bool conservative : {false, true}) {
        CalculationParameters p = test::smallCalculation(120, 20, -10, 5);
        p.ResultsPeriod = "12";
        p.ConservativeModel = conservative;
        const RunResults s = run(p);
        const LevelLossHistory& h = s.History;
        ASSERT_EQ(h.StepSeconds, 86400.0);
        ASSERT_EQ(h.Wall1Total.size(), h.stepCount());
        const EnergyBalance b = energyBalance(h);
        // A results period of 12 months from mid-January: both Januaries
        // in part, the eleven months between whole.
        ASSERT_EQ(b.Months.size(), 13u) << conservative;
        EXPECT_NEAR(b.Total.Seconds, static_cast<double>(h.stepCount()) * 86400, 1e-6);

        const float power = h.LevelLoss[0].back();
        ASSERT_GT(power, 0.0f);
        for (const EnergyRow& m : b.Months) {
            EXPECT_NEAR(m.Energy[0], power * m.Seconds / 3.6e6, 1e-5 * m.Energy[0]) << monthLabel(m);
            EXPECT_NEAR(m.meanPower(0), power, 1e-5 * power) << monthLabel(m);
        }
        EXPECT_NEAR(b.Total.Energy[0], power * b.Total.Seconds / 3.6e6, 1e-5 * b.Total.Energy[0]);
        const double enclosures = b.Total.Energy[b.wall1Column()] + b.Total.Energy[b.wall2Column()] +
                                  b.Total.Energy[b.floorEnclosureColumn()];
        EXPECT_NEAR(b.Total.Energy[0], enclosures, 1e-5 * enclosures) << conservative;
        EXPECT_GT(b.Total.Energy[b.wall1Column()], 0.0);
        EXPECT_GT(b.Total.Energy[b.wall2Column()], 0.0);
        EXPECT_GT(b.Total.Energy[b.floorColumn()], 0.0);
    }
}

}  // namespace
}  // namespace kellerix
