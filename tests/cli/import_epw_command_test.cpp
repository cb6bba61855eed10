#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "support/epw_text.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

using test::cli;
using test::fields;
using test::lines;

// A year whose hour n (from 0) has n mod 40 − 20.5 °C, n mod 1000 W/m² and
// (n mod 9)/2 m/s.
std::string yearText()
{
    int n = 0;
    return test::epwText(test::epwHours(1, 1, 365, false, [&n](test::EpwHour& h) {
        h.AirTemperature = n % 40 - 20.5L;
        h.Irradiance = n % 1000;
        h.WindVelocity = Ext(n % 9) / 2;
        ++n;
    }));
}

TEST(ImportEpwCommandTest, WritesTheClimateFile)
{
    test::TempDir dir;
    test::writeBytes(dir.file("moscow.epw"), yearText());
    const std::string in = "cd " + test::shellQuote(dir.path()) + " && " + cli() + " import-epw moscow.epw";

    const test::CommandResult r = test::runCommand(in);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto comma = lines(test::readBytes(dir.file("Climate.csv")));
    ASSERT_EQ(comma.size(), 8760u);
    EXPECT_EQ(comma[0], "0;-20,5;0");
    EXPECT_EQ(comma[1001], "1;-19,5;1");   // 1001 mod 40 = 1, mod 9 = 2
    EXPECT_EQ(comma[8759], "759;18,5;1");  // 8759 mod 40 = 39, mod 9 = 2

    const test::CommandResult dots = test::runCommand(in + " --out extreme.csv --decimal-separator .");
    ASSERT_EQ(dots.exitCode, 0) << dots.err;
    EXPECT_EQ(lines(test::readBytes(dir.file("extreme.csv")))[0], "0;-20.5;0");
}

TEST(ImportEpwCommandTest, AFaultyFileWritesNothing)
{
    test::TempDir dir;
    std::string text = yearText();
    // Line 13 holds hour 5 of January 1st (n = 4: −16.5 °C); its
    // temperature becomes the missing-value marker.
    const std::size_t at = text.find("\n1999,1,1,5,");
    ASSERT_NE(at, std::string::npos);
    text.replace(text.find(",-16.5,", at), 7, ",99.9,");
    test::writeBytes(dir.file("gaps.epw"), text);
    const test::CommandResult r =
        test::runCommand("cd " + test::shellQuote(dir.path()) + " && " + cli() + " import-epw gaps.epw");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("«gaps.epw», строка 13, поле 7"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("Climate.csv")));
}

}  // namespace
}  // namespace kellerix
