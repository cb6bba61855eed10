#include "simulation/grid_grading.h"

#include <gtest/gtest.h>

#include "model/number_text.h"
#include "simulation/run.h"

namespace kellerix {
namespace {

// The three texts of the graded grid, the dimension step, and either the
// grid they give or the start of the refusal.
struct GradingCase {
    const char* finest;
    const char* growth;
    const char* coarsest;
    float dimensionStep;
    GridGrading expected;
    const char* refusal;  // nullptr: accepted
};

void PrintTo(const GradingCase& c, std::ostream* os)
{
    *os << "«" << c.finest << "» «" << c.growth << "» «" << c.coarsest << "» Δx " << c.dimensionStep;
}

class GridGradingTest : public ::testing::TestWithParam<GradingCase> {};

TEST_P(GridGradingTest, ConvertsDefaultsAndRefuses)
{
    const GradingCase& c = GetParam();
    CalculationParameters p;
    p.Depth = "24";  // the shipped block: 24 × 18 × 16 m
    p.Length = "18";
    p.Width = "16";
    p.FinestStep = c.finest;
    p.GridGrowth = c.growth;
    p.CoarsestStep = c.coarsest;
    if (c.refusal) {
        try {
            gridGrading(p, ',', c.dimensionStep);
            FAIL() << "accepted";
        } catch (const RunRefused& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.refusal, 0), 0u) << e.what();
        }
        return;
    }
    const GridGrading g = gridGrading(p, ',', c.dimensionStep);
    EXPECT_DOUBLE_EQ(g.FinestStep, c.expected.FinestStep);
    EXPECT_DOUBLE_EQ(g.Growth, c.expected.Growth);
    EXPECT_DOUBLE_EQ(g.CoarsestStep, c.expected.CoarsestStep);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, GridGradingTest, ::testing::Values(
    //          finest   growth  coarsest  Δx     grid                    refusal
    GradingCase{"",      "",     "",       0.5f,  {0.1,  1.3,  2.0},      nullptr},  // every default
    GradingCase{"",      "",     "",       0.25f, {0.1,  1.3,  1.0},      nullptr},  // the coarsest four Δx
    GradingCase{"",      "",     "",       0.015625f, {0.0625, 1.3, 0.0625}, nullptr},  // the finest at most the coarsest
    GradingCase{"0,05",  "1,2",  "0,8",    0.5f,  {0.05, 1.2,  0.8},      nullptr},  // as given, beyond Δx
    GradingCase{"",      "",     "0,08",   0.5f,  {0.08, 1.3,  0.08},     nullptr},
    GradingCase{"0,2",   "1",    "0,4",    0.5f,  {0.5,  1,    0.5},      nullptr},  // growth 1: uniform at Δx
    GradingCase{"0,25",  "",     "0,25",   0.5f,  {0.25, 1.3,  0.25},     nullptr},  // finest = coarsest
    GradingCase{"",      "0,99", "",       0.5f,  {},  "Рост шага сетки («Grid growth») должен быть не меньше 1 (задано: «0,99»)"},
    GradingCase{"0",     "",     "",       0.5f,  {},  "Наименьший шаг сетки («Finest step») должен быть больше нуля (задано: «0»)"},
    GradingCase{"-0,1",  "",     "",       0.5f,  {},  "Наименьший шаг сетки («Finest step») должен быть больше нуля"},
    GradingCase{"",      "",     "0",      0.5f,  {},  "Наибольший шаг сетки («Coarsest step») должен быть больше нуля (задано: «0»)"},
    GradingCase{"0,6",   "",     "0,4",    0.5f,  {},  "Наименьший шаг сетки («Finest step») не может быть больше наибольшего («0,4»)"},
    GradingCase{"2,5",   "",     "",       0.5f,  {},  "Наименьший шаг сетки («Finest step») не может быть больше наибольшего шага, принятого по умолчанию (2 м)"},
    GradingCase{"0,6",   "1",    "0,4",    0.5f,  {},  "Наименьший шаг сетки («Finest step») не может быть больше наибольшего"},
    GradingCase{"0,005", "",     "",       0.5f,  {},  "Наименьший шаг сетки («Finest step») должен быть не меньше 0,01 м (задано: «0,005»)"},
    GradingCase{"0,6",   "",     "1",      0.5f,  {},  "Наименьший шаг сетки («Finest step») должен быть не больше 0,5 м (задано: «0,6»)"},
    GradingCase{"",      "2,5",  "",       0.5f,  {},  "Рост шага сетки («Grid growth») должен быть не больше 2 (задано: «2,5»)"},
    GradingCase{"0,01",  "2",    "",       0.5f,  {0.01, 2,    2.0},      nullptr},  // the ends of the ranges
    GradingCase{"",      "",     "1E300",  0.5f,  {},  "Наибольший шаг сетки («Coarsest step») не может быть больше наибольшего размера расчетного массива"}));
// clang-format on

TEST(GridGradingTest, TextThatIsNoNumberNamesTheKey)
{
    CalculationParameters p;
    p.CoarsestStep = "1.5";  // the separator is ','
    try {
        gridGrading(p, ',', 0.5f);
        FAIL() << "accepted";
    } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()), "Наибольший шаг сетки («Coarsest step»): «1.5» — не число.");
    }
}

TEST(GridGradingTest, LineAboutTheModelAndGrid)
{
    CalculationParameters p;
    p.FinestStep = "not read";  // the standard model has no graded grid
    EXPECT_EQ(modelAndGridText(p, ',', 0.5f).sourceText(), "Модель: по методике, шаг сетки 0,5 м");
    p.ConservativeModel = true;
    p.FinestStep.clear();
    EXPECT_EQ(modelAndGridText(p, ',', 0.5f).sourceText(),
              "Модель: точная, с сохранением энергии; сетка: наименьший шаг 0,1 м, рост 1,3, наибольший шаг 2 м");
    p.GridGrowth = "1";
    EXPECT_EQ(modelAndGridText(p, '.', 0.25f).sourceText(), "Модель: точная, с сохранением энергии; равномерная сетка с шагом 0.25 м");
    p.GridGrowth = "0,5";
    EXPECT_THROW(modelAndGridText(p, ',', 0.5f), RunRefused);
}

}  // namespace
}  // namespace kellerix
