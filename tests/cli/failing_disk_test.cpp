// The runner on a disk that fills up, made with a file-size limit the
// test sets for the runner's process (SIGXFSZ ignored, so a write beyond
// it fails with EFBIG as on a full disk): files that cannot be written
// keep their previous contents byte for byte, the others are written, and
// the message says which were and which were not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_files.h"

namespace kellerix {
namespace {

namespace fs = std::filesystem;

std::string withEntry(std::string text, const std::string& key, const std::string& value)
{
    const std::size_t at = text.find("\n" + key + "=");
    const std::size_t end = text.find("\r\n", at + 1);
    text.replace(at + 1, end - (at + 1), key + "=" + value);
    return text;
}

class FailingDiskTest : public ::testing::Test {
protected:
    // A one-month calculation starting from `soilTemperature`.
    void writeCalculation(const std::string& soilTemperature, bool surfaceFiles)
    {
        std::string text = test::readBytes(KELLERIX_SAMPLE_GVP);
        text = withEntry(text, "Calculation period", "1");
        text = withEntry(text, "Results period", "1");
        text = withEntry(text, "Initial soil temperature", soilTemperature);
        text = withEntry(text, "SurfTempWrite", surfaceFiles ? "1" : "0");
        test::writeBytes(dir.file("calc.gvp"), text);
    }

    // Runs with files limited to `limitKiB` KiB (none: no limit).
    test::CommandResult run(int limitKiB = 0)
    {
        const std::string limit =
            limitKiB > 0 ? "trap '' XFSZ; ulimit -f " + std::to_string(limitKiB * 2) + "; " : std::string();
        return test::runCommand("cd " + test::shellQuote(dir.path()) + " && " + limit +
                                test::shellQuote(KELLERIX_CLI_PATH) + " run calc.gvp");
    }

    std::size_t entries(const std::string& folder) const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    test::TempDir dir;
};

TEST_F(FailingDiskTest, ResultsThatDoNotFitKeepTheirPreviousFiles)
{
    writeCalculation("7", false);
    ASSERT_EQ(run().exitCode, 0);
    const std::string oldWall1 = test::readBytes(dir.file("results/wall1.csv"));
    const std::string oldLevels = test::readBytes(dir.file("results/levels.csv"));
    ASSERT_GT(oldWall1.size(), 4096u);  // beyond the limit below
    ASSERT_LT(oldLevels.size(), 4096u);
    const std::size_t files = entries(dir.file("results"));

    writeCalculation("12", false);
    const test::CommandResult r = run(4);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("Не удалось записать файл «results/wall1.csv»"), std::string::npos) << r.err;
    // The wall tables (325 and 225 rows) and the history of every step
    // exceed 4 KiB, the floor table (117 rows of about 30 bytes), the level
    // tables, the frost depths and the line about the model and grid do not.
    EXPECT_NE(r.err.find("Записаны: floor.csv, levels.csv, floor_total.csv, frost_depth.csv, run_info.txt. "
                         "Не записаны: wall1.csv, wall2.csv, levels_history.csv."),
              std::string::npos)
        << r.err;
    EXPECT_EQ(test::readBytes(dir.file("results/wall1.csv")), oldWall1);
    EXPECT_NE(test::readBytes(dir.file("results/levels.csv")), oldLevels);  // the new run's
    EXPECT_EQ(entries(dir.file("results")), files);                         // no temporary file left
}

TEST_F(FailingDiskTest, SurfaceFilesThatDoNotFitLoseNeitherThemNorTheResults)
{
    writeCalculation("7", true);
    test::writeBytes(dir.file("SurfTempFile1.txt"), "previous 1\r\n");
    test::writeBytes(dir.file("SurfTempFile2.txt"), "previous 2\r\n");
    const test::CommandResult r = run(32);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("SurfTempFile"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Не записаны: файлы температур поверхности."), std::string::npos) << r.err;
    EXPECT_EQ(test::readBytes(dir.file("SurfTempFile1.txt")), "previous 1\r\n");
    EXPECT_EQ(test::readBytes(dir.file("SurfTempFile2.txt")), "previous 2\r\n");
    // The runner's own results are written all the same.
    EXPECT_TRUE(fs::exists(dir.file("results/levels.csv")));
    EXPECT_TRUE(fs::exists(dir.file("results/wall1.csv")));
    EXPECT_EQ(entries(dir.path()), 4u);  // calc.gvp, the two surface files, results
}

}  // namespace
}  // namespace kellerix
