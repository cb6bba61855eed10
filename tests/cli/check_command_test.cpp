#include <gtest/gtest.h>

#include "support/test_files.h"

namespace kellerix {
namespace {

test::CommandResult check(const std::string& path)
{
    return test::runCommand(test::shellQuote(KELLERIX_CLI_PATH) + " check " + test::shellQuote(path));
}

TEST(CheckCommandTest, PrintsAWindows1251FileInUtf8)
{
    test::TempDir dir;
    const std::string path = dir.file("cellar.gvp");
    test::writeBytes(path,
                     "[Calculation dimensions]\r\nDepth=16,5\r\n"
                     "[Temperature levels]\r\nTemperature levels count=1\r\nLevel1 Name=\xCF\xEE\xE4\xE2\xE0\xEB\r\n"
                     "[Soil parametres]\r\nSoil moisture=0,25\r\n"
                     "[Surface data]\r\nSurface 0 layer count=0\r\n"
                     "Surface 0 layer1 name=\xC6\xE5\xEB\xE5\xE7\xEE\xE1\xE5\xF2\xEE\xED\r\n"
                     "Surface 0 layer1 width=0,4\r\n");
    const test::CommandResult result = check(path);
    // The record is printed as read; the rules a run applies then refuse
    // what the file lacks (its level has no height).
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find("параметр «"), std::string::npos) << result.err;
    for (const char* line :
         {"Depth=16,5\n", "TemperatureLevelsCount=1\n", "Levels[1].Name=Подвал\n", "SoilMoisture.Text=0,25\n",
          "SoilMoisture.Value=0,25\n", "Border[0].Layer[1].Name=Железобетон\n",
          "Border[0].Layer[1].Thickness=0,400000005960464\n"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(result.out.find(line), std::string::npos) << result.out;
    }
    EXPECT_EQ(result.out.find("Levels[2]."), std::string::npos);
}

// The graded grid's keys are printed as the record holds them: the file's
// texts with the conservative model on, empty (the run's defaults) where a
// key is absent or the model is off.
TEST(CheckCommandTest, PrintsTheGridGradingKeys)
{
    test::TempDir dir;
    const std::string path = dir.file("graded.gvp");
    const std::string keys = "Finest step=0,05\r\nCoarsest step=0,75\r\n";
    test::writeBytes(path, "[Calculation parametres]\r\nConservative model=1\r\n" + keys);
    // Files this short are refused by the rules after their record.
    const test::CommandResult on = check(path);
    EXPECT_EQ(on.exitCode, 1) << on.err;
    EXPECT_NE(on.out.find("ConservativeModel=1\nFinestStep=0,05\nGridGrowth=\nCoarsestStep=0,75\n"), std::string::npos)
        << on.out;

    test::writeBytes(path, "[Calculation parametres]\r\nTime step=3600\r\n" + keys);
    const test::CommandResult off = check(path);
    EXPECT_EQ(off.exitCode, 1) << off.err;
    EXPECT_NE(off.out.find("ConservativeModel=0\nFinestStep=\nGridGrowth=\nCoarsestStep=\n"), std::string::npos)
        << off.out;
}

TEST(CheckCommandTest, FailsWithTheConversionMessage)
{
    test::TempDir dir;
    const std::string path = dir.file("bad.gvp");
    test::writeBytes(path, "[Temperature levels]\r\nTemperature levels count=abc\r\n");
    const test::CommandResult bad = check(path);
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("раздел «Temperature levels», параметр «Temperature levels count»: «abc» не целое число."),
              std::string::npos)
        << bad.err;
    EXPECT_EQ(bad.out, "");

    const test::CommandResult missing = check(dir.file("absent.gvp"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("absent.gvp"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace kellerix
