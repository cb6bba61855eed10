// The checks of a calculation's input before it starts.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "simulation/climate_file.h"
#include "simulation/input_check.h"
#include "support/sample_parameters.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

InputField text(std::string CalculationParameters::*member)
{
    InputField f;
    f.Text = member;
    return f;
}

InputField cell(InputField::Kind kind, int row, int column,
                Monthly<std::string> CalculationParameters::*series = nullptr)
{
    InputField f;
    f.What = kind;
    f.Row = row;
    f.Column = column;
    f.Series = series;
    return f;
}

struct CheckCase {
    const char* Name;
    std::function<void(CalculationParameters&)> Edit;
    InputField Field;
    InputRule Rule;
    const char* Reason;  // a part of the reason
    bool Warning = false;
};

class InputCheck : public ::testing::TestWithParam<CheckCase> {
protected:
    test::TempDir folder_;
};

// One fault in a calculation that runs: exactly that problem, naming the
// field that holds it.
TEST_P(InputCheck, FindsTheFaultWhereItIs)
{
    CalculationParameters p = test::smallCalculation(2);
    ASSERT_TRUE(checkInputs(p, ',', folder_.path()).empty());
    GetParam().Edit(p);
    const std::vector<InputProblem> problems = checkInputs(p, ',', folder_.path());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Field, GetParam().Field);
    EXPECT_EQ(problems[0].Rule, GetParam().Rule);
    EXPECT_NE(problems[0].Reason.find(GetParam().Reason), std::string::npos) << problems[0].Reason;
    EXPECT_EQ(problems[0].Warning, GetParam().Warning);
}

using P = CalculationParameters;
using K = InputField::Kind;

INSTANTIATE_TEST_SUITE_P(Faults, InputCheck, ::testing::Values(
    CheckCase{"EmptyDepth",          [](P& p) { p.Depth = ""; },                   text(&P::Depth),             InputRule::NotANumber,   "значение не задано"},
    CheckCase{"LetterInStep",        [](P& p) { p.DimensionStep = "0,5x"; },       text(&P::DimensionStep),     InputRule::NotANumber,   "«0,5x» не число"},
    CheckCase{"FractionalPeriod",    [](P& p) { p.CalculationPeriod = "2,5"; },    text(&P::CalculationPeriod), InputRule::NotAnInteger, "«2,5» не целое число"},
    CheckCase{"CalculationZero",     [](P& p) { p.CalculationPeriod = "0"; },      text(&P::CalculationPeriod), InputRule::CalculationPeriodZero, "0 месяцев"},
    CheckCase{"ResultsZero",         [](P& p) { p.ResultsPeriod = "0"; },          text(&P::ResultsPeriod),     InputRule::ResultsPeriodZero, "ни одного результата"},
    CheckCase{"ResultsTooLong",      [](P& p) { p.ResultsPeriod = "3"; },          text(&P::ResultsPeriod),     InputRule::ResultsLongerThanCalculation, "(3 мес.) длиннее расчетного периода (2 мес.)"},
    CheckCase{"StepZero",            [](P& p) { p.TimeStep = "0"; },               text(&P::TimeStep),          InputRule::TimeStepNotPositive, "больше нуля"},
    CheckCase{"NoLevel",             [](P& p) { p.TemperatureLevelsCount = "0"; }, text(&P::TemperatureLevelsCount), InputRule::NoLevel, "не меньше одного"},
    CheckCase{"EmptyHeight",         [](P& p) { p.Levels[0].Height = ""; },        cell(K::LevelCell, 0, 1),    InputRule::NotANumber,   "значение не задано"},
    CheckCase{"BadMay",              [](P& p) { p.Levels[0].Temp[5] = "тепло"; },  cell(K::LevelCell, 0, 6),    InputRule::NotANumber,   "«тепло» не число"},
    CheckCase{"CountBeyondTheTable", [](P& p) { p.TemperatureLevelsCount = "2"; }, cell(K::LevelCell, 1, 1),    InputRule::NotANumber,   "значение не задано"},
    CheckCase{"BadSoil",             [](P& p) { p.SoilTexts[SoilMoisture] = "damp"; }, cell(K::SoilValue, SoilMoisture, 0), InputRule::NotANumber, "«damp» не число"},
    CheckCase{"BadWindInMarch",      [](P& p) { p.WindVelocity[3] = ""; },         cell(K::ClimateCell, 0, 3, &P::WindVelocity), InputRule::NotANumber, "значение не задано"},
    CheckCase{"BadAlfa",             [](P& p) { p.ConvectiveHeatTransferCoefficient = "-"; }, text(&P::ConvectiveHeatTransferCoefficient), InputRule::NotANumber, "«-» не число"},
    CheckCase{"BadGrowthConservative", [](P& p) { p.ConservativeModel = true; p.GridGrowth = "1,3,"; }, text(&P::GridGrowth), InputRule::NotANumber, "«1,3,» не число"},
    // The standard model's grid: the building one node deep, one node of
    // soil beside it (the run would refuse both by their node counts).
    CheckCase{"StepCoarserThanTheBuilding", [](P& p) { p.DimensionStep = "2,5"; }, text(&P::DimensionStep), InputRule::GridTooCoarse, "здание заняло бы узлов сетки: 1"},
    CheckCase{"BlockOneStepBeyond",  [](P& p) { p.Length = "1,4"; },              text(&P::Length),            InputRule::GridTooCoarse, "длина расчетного массива «1,4» м больше, чем у здания («1» м), меньше чем на два шага"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.Name); });

TEST(InputCheckTest, GradingFieldsCountOnlyWithTheConservativeModel)
{
    test::TempDir folder;
    CalculationParameters p = test::smallCalculation(2);
    p.GridGrowth = "fast";
    EXPECT_TRUE(checkInputs(p, ',', folder.path()).empty());
    p.ConservativeModel = true;
    p.GridGrowth = "";  // the run's default
    EXPECT_TRUE(checkInputs(p, ',', folder.path()).empty());
}

TEST(InputCheckTest, EveryFaultOnceInTheOrderOfThePages)
{
    test::TempDir folder;
    CalculationParameters p = test::smallCalculation(2);
    p.WarmWallDepth = "x";
    p.Irradiance[12] = "x";
    p.Irradiance[1] = "y";
    p.SoilTexts[SoilDensity] = "";
    p.Width = "";
    const std::vector<InputProblem> problems = checkInputs(p, ',', folder.path());
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0].Field, text(&P::Width));
    EXPECT_EQ(problems[1].Field, cell(K::SoilValue, SoilDensity, 0));
    EXPECT_EQ(problems[2].Field, cell(K::ClimateCell, 0, 1, &P::Irradiance));  // the first month only
    EXPECT_EQ(problems[3].Field, text(&P::WarmWallDepth));
}

// Hourly climate needs both files of the working folder, each readable;
// a step other than an hour is a warning, not a refusal.
TEST(InputCheckTest, HourlyClimateFilesAndStep)
{
    test::TempDir folder;
    CalculationParameters p = test::smallCalculation(2);
    p.ClimateImport = true;
    p.TimeStep = "3600";
    std::vector<InputProblem> problems = checkInputs(p, ',', folder.path());
    ASSERT_EQ(problems.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(problems[i].Rule, InputRule::ClimateFileUnreadable);
        EXPECT_EQ(problems[i].Field.What, K::ClimateFile);
        EXPECT_FALSE(problems[i].Warning);
    }
    EXPECT_EQ(problems[0].Field.File, TypicalClimateFileName);
    EXPECT_EQ(problems[1].Field.File, ExtremeClimateFileName);
    EXPECT_NE(problems[0].Reason.find("«Climate.csv»"), std::string::npos) << problems[0].Reason;

    test::writeBytes(folder.file(TypicalClimateFileName), "0;-5;3\n100;-4,5;2\n");
    test::writeBytes(folder.file(ExtremeClimateFileName), "0;-5;3\n0;cold;2\n");
    problems = checkInputs(p, ',', folder.path());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Field.File, ExtremeClimateFileName);
    EXPECT_NE(problems[0].Reason.find("cold"), std::string::npos) << problems[0].Reason;

    test::writeBytes(folder.file(ExtremeClimateFileName), "0;-5;3\n");
    EXPECT_TRUE(checkInputs(p, ',', folder.path()).empty());
    p.TimeStep = "13800";
    problems = checkInputs(p, ',', folder.path());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Rule, InputRule::HourlyStepNotAnHour);
    EXPECT_EQ(problems[0].Field, text(&P::TimeStep));
    EXPECT_TRUE(problems[0].Warning);
    EXPECT_NE(problems[0].Reason.find("13800 с"), std::string::npos);
}

TEST(InputCheckTest, PeriodRulesAloneForTheRunner)
{
    CalculationParameters p;
    p.CalculationPeriod = "12";
    p.ResultsPeriod = "12";
    EXPECT_FALSE(periodProblem(p));
    p.ResultsPeriod = "13";
    ASSERT_TRUE(periodProblem(p));
    EXPECT_EQ(periodProblem(p)->Rule, InputRule::ResultsLongerThanCalculation);
    p.ResultsPeriod = "abc";  // left to the number checks
    EXPECT_FALSE(periodProblem(p));
    p.CalculationPeriod = "0";
    EXPECT_EQ(periodProblem(p)->Rule, InputRule::CalculationPeriodZero);
}

// What stops the building's depth from the level heights: the count, or
// the first counted height that is no number, a missing row reading as
// an empty height.
TEST(InputCheckTest, HouseDepthProblemNamesTheCountOrTheHeight)
{
    CalculationParameters p = test::smallCalculation(1);
    test::setLevels(p, 3, "3", "18");
    EXPECT_FALSE(houseDepthProblem(p, "3", ','));
    const std::optional<InputProblem> count = houseDepthProblem(p, "", ',');
    ASSERT_TRUE(count);
    EXPECT_EQ(count->Field, text(&CalculationParameters::TemperatureLevelsCount));
    EXPECT_EQ(count->Rule, InputRule::NotAnInteger);

    p.Levels[1].Height = "2.5";  // a point where the separator is a comma
    p.Levels[2].Height = "x";
    const std::optional<InputProblem> height = houseDepthProblem(p, "3", ',');
    ASSERT_TRUE(height);
    EXPECT_EQ(height->Field, cell(InputField::Kind::LevelCell, 1, 1));
    EXPECT_EQ(height->Reason, "«2.5» не число.");
    EXPECT_FALSE(houseDepthProblem(p, "1", ','));  // only the counted levels

    p.Levels[1].Height = "2,5";
    p.Levels[2].Height = "3";
    const std::optional<InputProblem> missing = houseDepthProblem(p, "4", ',');
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->Field, cell(InputField::Kind::LevelCell, 3, 1));
    EXPECT_EQ(missing->Reason, "значение не задано.");
}

}  // namespace
}  // namespace kellerix
