#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "cli/cli_test_support.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

using test::cli;
using test::fields;
using test::lines;

// A full calculation (the small-block sample), run as a user runs it: 36
// months.
TEST(RunCommandTest, DefaultCalculationWritesEveryTable)
{
    test::TempDir dir;
    std::filesystem::copy_file(KELLERIX_SAMPLE_GVP, dir.file("default.gvp"));
    const test::CommandResult r =
        test::runCommand("cd " + test::shellQuote(dir.path()) + " && " + cli() + " run default.gvp --field --plots");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("месяц 36 из 36"), std::string::npos);

    const auto wall1 = lines(test::readBytes(dir.file("results/wall1.csv")));
    ASSERT_EQ(wall1.size(), 1u + 25 * 13);
    EXPECT_EQ(wall1[0], "i,j,peak,date");
    EXPECT_EQ(wall1[1].rfind("0,0,", 0), 0u);
    EXPECT_EQ(wall1.back().rfind("24,12,", 0), 0u);
    EXPECT_EQ(lines(test::readBytes(dir.file("results/wall2.csv"))).size(), 1u + 25 * 9);
    const auto floor = lines(test::readBytes(dir.file("results/floor.csv")));
    ASSERT_EQ(floor.size(), 1u + 9 * 13);
    EXPECT_EQ(floor[0], "k,j,peak,date");
    EXPECT_EQ(floor.back().rfind("8,12,", 0), 0u);

    const auto levels = lines(test::readBytes(dir.file("results/levels.csv")));
    ASSERT_EQ(levels.size(), 5u);
    EXPECT_EQ(levels[0], "level,name,max_loss,date");
    EXPECT_EQ(levels[1].rfind("1,Автостоянка,", 0), 0u);
    // Every peak of the results period (the third year) is dated in it.
    for (std::size_t v = 1; v < levels.size(); ++v) EXPECT_NE(levels[v].find("м02г"), std::string::npos) << levels[v];
    const auto total = lines(test::readBytes(dir.file("results/floor_total.csv")));
    ASSERT_EQ(total.size(), 2u);
    EXPECT_EQ(total[0], "max_loss,date");
    EXPECT_GT(std::stod(total[1]), 0.0);

    const auto field = lines(test::readBytes(dir.file("results/field.csv")));
    EXPECT_EQ(field.size(), 1u + 34 * 22 * 14);
    EXPECT_EQ(field[0], "i,j,k,t,x,y,z");
    // Each node with its place in metres: the last node of the uniform
    // 0.5 m grid lies at the block's far corner.
    EXPECT_EQ(field[1].rfind("0,0,0,", 0), 0u) << field[1];
    EXPECT_NE(field[1].find(",0.000000,0.000000,0.000000"), std::string::npos) << field[1];
    EXPECT_EQ(field.back().rfind("33,21,13,", 0), 0u) << field.back();
    EXPECT_NE(field.back().find(",10.500000,6.500000,16.500000"), std::string::npos) << field.back();

    // The level losses of every step of the results period: each column
    // peaks at the stored peak (the tables' 4 decimals) on the stored date.
    const auto history = lines(test::readBytes(dir.file("results/levels_history.csv")));
    EXPECT_EQ(history[0], "step,date,level_1,level_2,level_3,level_4,floor_total");
    EXPECT_GT(history.size(), 2000u);  // a year of 4-hour steps and more
    for (std::size_t column = 2; column <= 6; ++column) {
        const std::vector<std::string> peakRow = fields(column <= 5 ? levels[column - 1] : total[1]);
        const double peak = std::stod(peakRow[column <= 5 ? 2 : 0]);
        const std::string peakDate = peakRow[column <= 5 ? 3 : 1];
        double highest = -1e30;
        std::string highestDate;
        for (std::size_t n = 1; n < history.size(); ++n) {
            const std::vector<std::string> f = fields(history[n]);
            ASSERT_EQ(f.size(), 7u) << history[n];
            if (std::stod(f[column]) > highest) {
                highest = std::stod(f[column]);
                highestDate = f[1];
            }
        }
        EXPECT_NEAR(highest, peak, 0.00005) << column;
        EXPECT_EQ(highestDate, peakDate) << column;
    }
    // The frost depth of the section's 14 columns: the open ground froze,
    // the building's rooms did not.
    const auto frost = lines(test::readBytes(dir.file("results/frost_depth.csv")));
    ASSERT_EQ(frost.size(), 1u + 14);
    EXPECT_EQ(frost[0], "k,width,frost_depth");
    EXPECT_EQ(frost[1], "0,0,");
    EXPECT_EQ(fields(frost[14])[1], "6.5");
    EXPECT_GT(std::stod(fields(frost[14])[2]), 0.0);
    // The energy of every calendar month the results period reaches (from
    // mid-January to mid-January: both Januaries in part), then the
    // totals. Each level's total is its history integrated over the steps
    // of 13800 s.
    const auto energy = lines(test::readBytes(dir.file("results/energy.csv")));
    ASSERT_EQ(energy.size(), 1u + 13 + 1);
    EXPECT_EQ(energy[0], "month,level_1_kwh,level_2_kwh,level_3_kwh,level_4_kwh,floor_kwh,wall_1_kwh,wall_2_kwh,"
                         "floor_enclosure_kwh,level_1_w,level_2_w,level_3_w,level_4_w,floor_w,wall_1_w,wall_2_w,"
                         "floor_enclosure_w,hours");
    EXPECT_EQ(fields(energy[1])[0], "1902-01");
    EXPECT_EQ(fields(energy[2])[0], "1902-02");
    EXPECT_EQ(fields(energy[13])[0], "1903-01");
    EXPECT_EQ(fields(energy[14])[0], "total");
    for (std::size_t column = 1; column <= 5; ++column) {
        double integral = 0;
        for (std::size_t n = 1; n < history.size(); ++n)
            integral += std::stod(fields(history[n])[column + 1]) * 13800 / 3.6e6;
        double months = 0;
        for (std::size_t m = 1; m <= 13; ++m) {
            const std::vector<std::string> f = fields(energy[m]);
            ASSERT_EQ(f.size(), 18u) << energy[m];
            months += std::stod(f[column]);
        }
        const double totalEnergy = std::stod(fields(energy[14])[column]);
        EXPECT_GT(totalEnergy, 0.0) << column;
        EXPECT_NEAR(totalEnergy, integral, 1e-6 * integral + 0.01) << column;
        EXPECT_NEAR(months, totalEnergy, 13 * 0.00005 + 1e-9 * totalEnergy) << column;
    }
    // The floor as a whole and as an enclosure is the same heat; a whole
    // February covers 28 days.
    EXPECT_EQ(fields(energy[14])[5], fields(energy[14])[8]);
    EXPECT_EQ(fields(energy[2])[17], "672");
    // Which model and grid made the tables.
    EXPECT_EQ(test::readBytes(dir.file("results/run_info.txt")), "Модель: по методике, шаг сетки 0,5 м\n");
    // The pictures, as PNG files.
    for (const char* name : {"temperature_section.png", "peak_flux.png", "level_losses.png", "monthly_energy.png"})
        EXPECT_EQ(test::readBytes(dir.file(std::string("results/") + name)).substr(0, 8), "\x89PNG\r\n\x1a\n") << name;
}

TEST(RunCommandTest, ErrorsGoToStderrWithExitCodeOne)
{
    test::TempDir dir;
    std::string text = test::readBytes(KELLERIX_SAMPLE_GVP);
    const std::string from = "Dimension step=0,5";
    text.replace(text.find(from), from.size(), "Dimension step=0");
    test::writeBytes(dir.file("zero.gvp"), text);
    const test::CommandResult r =
        test::runCommand("cd " + test::shellQuote(dir.path()) + " && " + cli() + " run zero.gvp --out out");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("параметр «Dimension step»: шаг сетки «0» м вне возможного"), std::string::npos) << r.err;
    // Input is refused before anything is written: not even the output
    // folder is made.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out")));

    const test::CommandResult usage = test::runCommand(cli() + " run");
    EXPECT_EQ(usage.exitCode, 2);
}

// With the report and the surface files asked for, the runner writes the
// two workbooks into its output folder and the surface files where it
// runs, as the program does.
TEST(RunCommandTest, ReportAndSurfaceFiles)
{
    test::TempDir dir;
    std::string text = test::readBytes(KELLERIX_SAMPLE_GVP);
    for (const auto& [from, to] : {std::pair{"Calculation period=36", "Calculation period=0"},
                                   std::pair{"Results period=12", "Results period=1"},
                                   std::pair{"Report=0", "Report=1"}, std::pair{"SurfTempWrite=0", "SurfTempWrite=1"}})
        text.replace(text.find(from), std::string(from).size(), to);
    test::writeBytes(dir.file("report.gvp"), text);
    const test::CommandResult r =
        test::runCommand("cd " + test::shellQuote(dir.path()) + " && " + cli() + " run report.gvp --out out");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* f :
         {"out/report-section.xlsx", "out/report-results.xlsx", "SurfTempFile1.txt", "SurfTempFile2.txt"})
        EXPECT_GT(std::filesystem::file_size(dir.file(f)), 0u) << f;
}

TEST(RunCommandTest, DecimalSeparatorOfTheFile)
{
    test::TempDir dir;
    std::string text = test::readBytes(KELLERIX_SAMPLE_GVP);
    // A one-month calculation written with decimal points.
    std::replace(text.begin(), text.end(), ',', '.');
    for (const auto& [from, to] : {std::pair{"Calculation period=36", "Calculation period=0"},
                                   std::pair{"Results period=12", "Results period=1"}})
        text.replace(text.find(from), std::string(from).size(), to);
    test::writeBytes(dir.file("dots.gvp"), text);
    const std::string run = "cd " + test::shellQuote(dir.path()) + " && " + cli() + " run dots.gvp";
    const test::CommandResult withDots = test::runCommand(run + " --decimal-separator .");
    EXPECT_EQ(withDots.exitCode, 0) << withDots.err;
    const test::CommandResult withCommas = test::runCommand(run);
    EXPECT_EQ(withCommas.exitCode, 1);
    EXPECT_NE(withCommas.err.find("раздел «Soil parametres», параметр «Soil moisture»: «0.15» не число."),
              std::string::npos)
        << withCommas.err;
}

}  // namespace
}  // namespace kellerix
