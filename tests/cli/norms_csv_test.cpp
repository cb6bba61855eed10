// norms.csv from the runner: the run's peaks beside the design methods,
// and the runner's options for the junction's ψ and the design temperature.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_test_support.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

using test::cli;
using test::fields;
using test::lines;

std::vector<std::vector<std::string>> normsRows(const std::string& options)
{
    test::TempDir dir;
    std::filesystem::copy_file(KELLERIX_SAMPLE_GVP, dir.file("default.gvp"));
    const test::CommandResult r =
        test::runCommand("cd " + test::shellQuote(dir.path()) + " && " + cli() + " run default.gvp " + options);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto norms = lines(test::readBytes(dir.file("results/norms.csv")));
    const auto levels = lines(test::readBytes(dir.file("results/levels.csv")));
    EXPECT_EQ(norms.at(0),
              "level,name,simulated_peak,simulated_coldest_month,iso13370_coldest_month,zone_method,peak_to_iso13370,"
              "coldest_month_to_iso13370,peak_to_zone_method,reason");
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 1; i < norms.size(); ++i) rows.push_back(fields(norms[i]));
    // The simulated peaks are those of levels.csv, to 3 decimals.
    EXPECT_EQ(rows.size(), levels.size());  // four levels and the floor; levels.csv has its header
    for (std::size_t v = 1; v < levels.size() && v <= rows.size(); ++v)
        EXPECT_NEAR(std::stod(rows[v - 1][2]), std::stod(fields(levels[v])[2]), 5e-4) << norms[v];
    return rows;
}

TEST(NormsCsv, LevelsAndFloorBesideTheDesignMethods)
{
    const auto rows = normsRows("");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][0], "1");
    EXPECT_EQ(rows[0][1], "Автостоянка");
    EXPECT_EQ(rows[4][0], "floor");
    EXPECT_EQ(rows[4][1], "Пол");
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 10u);
        for (std::size_t c = 2; c <= 8; ++c) EXPECT_FALSE(row[c].empty()) << row[1] << ", column " << c;
        EXPECT_GT(std::stod(row[4]), 0.0) << row[1];  // ISO 13370 in the coldest month
        EXPECT_GT(std::stod(row[5]), 0.0) << row[1];  // zone method
        // The ratios are those of the columns (to the rounding of both).
        EXPECT_NEAR(std::stod(row[6]), std::stod(row[2]) / std::stod(row[4]), 2e-4) << row[1];
        EXPECT_NEAR(std::stod(row[7]), std::stod(row[3]) / std::stod(row[4]), 2e-4) << row[1];
        EXPECT_NEAR(std::stod(row[8]), std::stod(row[2]) / std::stod(row[5]), 2e-4) << row[1];
        EXPECT_EQ(row[9], "") << row[1];
    }
    // The floor is part of the lowest level in both.
    EXPECT_GT(std::stod(rows[3][4]), std::stod(rows[4][4]));
    EXPECT_GT(std::stod(rows[3][5]), std::stod(rows[4][5]));

    // ψ 0 in place of the default formula's (positive) lowers ISO 13370
    // only; a colder design temperature (the
    // coldest month of the sample is −17.3 °C, January corrected −17.44 °C) raises
    // the zone method only, by the ratio of the temperature differences.
    const auto changed = normsRows("--psi 0 --design-temperature -30");
    ASSERT_EQ(changed.size(), 5u);
    for (std::size_t r = 0; r < 5; ++r) {
        EXPECT_LT(std::stod(changed[r][4]), std::stod(rows[r][4])) << rows[r][1];
        EXPECT_EQ(changed[r][2], rows[r][2]) << rows[r][1];
        EXPECT_GT(std::stod(changed[r][5]), std::stod(rows[r][5])) << rows[r][1];
    }
}

// An option that is no number is a command-line mistake (the usage); a
// number outside the option's range is refused naming the option, before
// anything is written.
TEST(NormsCsv, OptionsOutOfRangeAreRefused)
{
    struct Case {
        const char* Option;
        int Exit;
        const char* Words;
    };
    for (const Case& c : {Case{"--psi -1", 1, "(--psi) -1 Вт/(м·К) вне возможного"},
                          Case{"--design-temperature 31", 1, "(--design-temperature) 31 °C вне возможного"},
                          Case{"--psi x", 2, "usage"}, Case{"--design-temperature", 2, "usage"}}) {
        test::TempDir dir;
        std::filesystem::copy_file(KELLERIX_SAMPLE_GVP, dir.file("default.gvp"));
        const test::CommandResult r = test::runCommand("cd " + test::shellQuote(dir.path()) + " && " + cli() +
                                                       " run default.gvp " + c.Option);
        EXPECT_EQ(r.exitCode, c.Exit) << c.Option;
        EXPECT_NE(r.err.find(c.Words), std::string::npos) << c.Option << ": " << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("results"))) << c.Option;
    }
}

}  // namespace
}  // namespace kellerix
