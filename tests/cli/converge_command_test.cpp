#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_test_support.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

using test::cli;
using test::fields;
using test::lines;

class ConvergeCommandTest : public ::testing::Test {
protected:
    // The small-block sample cut to two months, all of them results.
    void SetUp() override
    {
        std::string text = test::readBytes(KELLERIX_SAMPLE_GVP);
        for (const auto& [from, to] : {std::pair{"Calculation period=36", "Calculation period=2"},
                                       std::pair{"Results period=12", "Results period=2"}}) {
            const std::size_t at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at, std::string(from).size(), to);
        }
        test::writeBytes(dir.file("calc.gvp"), text);
    }

    test::CommandResult run(const std::string& arguments) const
    {
        return test::runCommand("cd " + test::shellQuote(dir.path()) + " && " + cli() + " " + arguments);
    }

    test::TempDir dir;
};

// The table of the three grids: the user's grid gives the values a run of
// the file gives, the two coarser grids follow, and every quantity has its
// kind and, only when it converges, an order, a value and a GCI.
TEST_F(ConvergeCommandTest, WritesTheTableOfTheThreeGrids)
{
    const test::CommandResult r = run("converge calc.gvp --out conv");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("месяц 6 из 6"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("сетка 1 (заданная): Модель: по методике, шаг сетки 0,5 м\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("сетка 3 (грубее в r²): Модель: по методике, шаг сетки 1 м\n"), std::string::npos) << r.out;

    ASSERT_EQ(run("run calc.gvp --out single").exitCode, 0);
    const auto levels = lines(test::readBytes(dir.file("single/levels.csv")));
    const auto total = lines(test::readBytes(dir.file("single/floor_total.csv")));
    const auto table = lines(test::readBytes(dir.file("conv/convergence.csv")));
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[0],
              "quantity,name,fine,medium,coarse,ratio,convergence,order,extrapolated,gci_percent,order_used,asymptotic");
    for (std::size_t row = 1; row < table.size(); ++row) {
        const std::vector<std::string> f = fields(table[row]);
        ASSERT_EQ(f.size(), 12u) << table[row];
        const bool floor = row == 5;
        EXPECT_EQ(f[0], floor ? "floor_total" : "level_" + std::to_string(row)) << table[row];
        EXPECT_EQ(f[2], floor ? fields(total[1])[0] : fields(levels[row])[2]) << table[row];
        EXPECT_NE(f[3], f[2]) << table[row];
        EXPECT_EQ(f[5], "1.4142135623731");  // √2, the default
        const bool converges = f[6] == "monotone";
        EXPECT_TRUE(converges || f[6] == "oscillatory" || f[6] == "divergent") << table[row];
        for (std::size_t c : {7, 8, 10, 11}) EXPECT_EQ(f[c].empty(), !converges) << table[row];
        // The error bar's order is the observed one, at most the first.
        if (converges) {
            EXPECT_LE(std::stod(f[10]), 1.0) << table[row];
            EXPECT_EQ(f[11], std::stod(f[7]) > 2 || std::stod(f[7]) < 0.5 ? "no" : "yes") << table[row];
        }
    }
    EXPECT_EQ(fields(table[1])[1], "Автостоянка");
}

TEST_F(ConvergeCommandTest, ACoarseGridTheBuildingDoesNotFitIsNamed)
{
    const test::CommandResult r = run("converge calc.gvp --ratio 3");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Сетка, в 9 раза более грубая, чем заданная (шаг 4,5 м), не годится для расчета"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("results/convergence.csv")));

    for (const char* bad : {"converge calc.gvp --ratio x", "converge calc.gvp --field"})
        EXPECT_EQ(run(bad).exitCode, 2) << bad;
    // A ratio that is a number but none a grid study can use is refused
    // naming the option.
    const test::CommandResult one = run("converge calc.gvp --ratio 1");
    EXPECT_EQ(one.exitCode, 1);
    EXPECT_NE(one.err.find("(--ratio) 1 вне допустимого"), std::string::npos) << one.err;
}

}  // namespace
}  // namespace kellerix
