#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "kellerix_version.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

using test::cli;
using test::fields;
using test::lines;
using test::runIn;


// Two moistures × two initial temperatures, calculated: four files named
// after their values, four result folders, and a summary that leads with
// the varied values in combination order; the moisture reaches the
// calculation.
TEST(VaryCommandTest, RunsTheCombinationsAsAStudy)
{
    test::TempDir dir;
    test::writeBytes(dir.file("base.gvp"), test::shortSampleText());
    const test::CommandResult r = runIn(dir, "vary base.gvp --set 'Soil moisture=0.1,0.3' "
                                             "--set 'initial soil temperature=5,7' --out sweep --run --jobs 2");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Записано файлов параметров: 4"), std::string::npos) << r.out;

    const std::vector<std::string> names = {"0.1_5", "0.1_7", "0.3_5", "0.3_7"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("sweep/" + name + ".gvp")));
        EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("sweep/" + name + "/levels.csv")));
    }

    const std::vector<std::string> summary = lines(test::readBytes(dir.file("sweep/summary.csv")));
    ASSERT_EQ(summary.size(), 5u);
    const std::vector<std::string> header = fields(summary[0]);
    ASSERT_GE(header.size(), 6u);
    EXPECT_EQ(header[0], "Soil moisture");
    EXPECT_EQ(header[1], "Initial soil temperature");
    EXPECT_EQ(header[2], "file");
    EXPECT_EQ(header[5], "level1_max_loss");
    const char* values[4][2] = {{"0.1", "5"}, {"0.1", "7"}, {"0.3", "5"}, {"0.3", "7"}};
    std::vector<std::vector<std::string>> rows;
    for (std::size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        rows.push_back(fields(summary[n + 1]));
        ASSERT_EQ(rows[n].size(), header.size()) << summary[n + 1];
        EXPECT_EQ(rows[n][0], values[n][0]);
        EXPECT_EQ(rows[n][1], values[n][1]);
        EXPECT_EQ(rows[n][2], "sweep/" + names[n] + ".gvp");
        EXPECT_EQ(rows[n][3], names[n]);
        EXPECT_EQ(rows[n][4], "ok");
    }
    // Each value reaches its calculation: a warmer start, another peak; a
    // wetter soil, another sum over wall 1 (in one month its peak is that
    // of the first steps).
    const auto column = std::find(header.begin(), header.end(), "sum_wall1") - header.begin();
    ASSERT_LT(static_cast<std::size_t>(column), header.size());
    EXPECT_NE(rows[0][5], rows[1][5]);
    EXPECT_NE(rows[0][column], rows[2][column]);
    EXPECT_NE(rows[0][column], "");
}

// Without --run only the files are written, with the file's separator.
TEST(VaryCommandTest, WritesOnlyTheFilesWithoutRun)
{
    test::TempDir dir;
    test::writeBytes(dir.file("base.gvp"), test::shortSampleText());
    const test::CommandResult r = runIn(dir, "vary base.gvp --set 'Surface 1 layer1 width=0.05,0.1' --out sweep");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("sweep")))
        entries.push_back(entry.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"0.05.gvp", "0.1.gvp"}));
    const test::CommandResult check = runIn(dir, "check sweep/0.05.gvp");
    ASSERT_EQ(check.exitCode, 0) << check.err;
    EXPECT_NE(check.out.find("Thickness=0,0500000007450581"), std::string::npos) << check.out;
}

struct VaryRefusal {
    const char* arguments;  // after "vary base.gvp"
    int exitCode;
    const char* message;  // a part of stderr
};

class VaryRefusalTest : public ::testing::TestWithParam<VaryRefusal> {};

// Every refusal comes before anything is written: no folder appears.
TEST_P(VaryRefusalTest, WritesNothing)
{
    const VaryRefusal& c = GetParam();
    test::TempDir dir;
    test::writeBytes(dir.file("base.gvp"), test::shortSampleText());
    const test::CommandResult r = runIn(dir, std::string("vary base.gvp ") + c.arguments);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("sweep")));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, VaryRefusalTest,
    ::testing::Values(
        VaryRefusal{"--set 'Soil wetness=0.1,0.2' --out sweep", 2, "Параметра «Soil wetness» нет в файле параметров"},
        VaryRefusal{"--set 'Soil moisture=' --out sweep", 2, "пустой список значений"},
        VaryRefusal{"--set 'Soil moisture=0.1' --set 'Time step=3600,half' --out sweep", 2, "«half» — не целое число"},
        VaryRefusal{"--set 'Soil moisture=0.1' --section 'Climate data' --out sweep", 2,
                    "нет в файле параметров в разделе"},
        VaryRefusal{"--set 'Air temperature 1=0,1,2,3,4,5,6,7,8,9' --set 'Air temperature 2=0,1,2,3,4,5,6,7,8,9' "
                    "--set 'Air temperature 3=0,1,2,3,4,5,6,7,8,9' --set 'Air temperature 4=0,1,2,3,4,5,6,7,8,9' "
                    "--set 'Air temperature 5=0,1' --out sweep",
                    2, "Вариантов 20000 — больше 10000"},
        VaryRefusal{"--set 'Soil moisture=0.1'", 2, "Не задана папка вариантов (--out DIR)"},
        VaryRefusal{"--set 'Soil moisture=0.1' --out sweep --plots", 2, "usage:"}));

TEST(VaryCommandTest, RefusesAMissingBaseFile)
{
    test::TempDir dir;
    const test::CommandResult r = runIn(dir, "vary none.gvp --set 'Soil moisture=0.1' --out sweep");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Файл параметров «none.gvp» не найден"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("sweep")));
}

TEST(VaryCommandTest, NeverReplacesTheBaseFile)
{
    test::TempDir dir;
    test::writeBytes(dir.file("0.2.gvp"), test::shortSampleText());
    const test::CommandResult r = runIn(dir, "vary 0.2.gvp --set 'Soil moisture=0.1,0.2' --out .");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("заменил бы сам основной файл"), std::string::npos) << r.err;
    EXPECT_EQ(test::readBytes(dir.file("0.2.gvp")), test::shortSampleText());
    EXPECT_FALSE(std::filesystem::exists(dir.file("0.1.gvp")));
}

// --help and --version show the version the build was configured with.
TEST(RunnerVersionTest, HelpAndVersionShowTheBuildsVersion)
{
    const std::string expected = std::string("kellerix-cli ") + KELLERIX_VERSION;
    const test::CommandResult version = test::runCommand(cli() + " --version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, expected + "\n");
    const test::CommandResult help = test::runCommand(cli() + " --help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(lines(help.out).front(), expected);
    EXPECT_NE(help.out.find("kellerix-cli vary BASE.gvp --set"), std::string::npos);
}

}  // namespace
}  // namespace kellerix
