// The runner on a disk that fills up, made with a file-size limit the
// test sets for the runner's process (SIGXFSZ ignored, so a write beyond
// it fails with EFBIG as on a full disk): files that cannot be written
// keep their previous contents byte for byte, and the message says which
// were and which were not written; result files are one set, kept whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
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

    // Runs with files limited to `limitKiB` KiB (none: no limit); the
    // signal a write beyond it raises is ignored unless `signal`.
    test::CommandResult run(int limitKiB = 0, bool signal = false)
    {
        const std::string limit = limitKiB > 0 ? std::string(signal ? "" : "trap '' XFSZ; ") + "ulimit -f " +
                                                     std::to_string(limitKiB * 2) + "; "
                                               : std::string();
        return test::runCommand("cd " + test::shellQuote(dir.path()) + " && " + limit +
                                test::shellQuote(KELLERIX_CLI_PATH) + " run calc.gvp");
    }

    std::size_t entries(const std::string& folder) const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    test::TempDir dir;
};

TEST_F(FailingDiskTest, ResultsThatDoNotFitKeepTheWholePreviousSet)
{
    writeCalculation("7", false);
    ASSERT_EQ(run().exitCode, 0);
    std::map<std::string, std::string> old;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.file("results")))
        old[e.path().filename().string()] = test::readBytes(e.path().string());
    ASSERT_GT(old["wall1.csv"].size(), 4096u);  // beyond the limit below
    ASSERT_LT(old["levels.csv"].size(), 4096u);

    writeCalculation("12", false);
    const test::CommandResult r = run(4);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("Не удалось записать файл «results/.kellerix-new/wall1.csv»: "), std::string::npos) << r.err;
    // The wall tables (325 and 225 rows) and the history of every step
    // exceed 4 KiB, the floor table (117 rows of about 30 bytes), the level
    // tables, the frost depths and the line about the model and grid do
    // not; none of the new files replaces an old one, so the folder holds
    // no mix of two runs.
    EXPECT_NE(r.err.find("Не записаны: wall1.csv, wall2.csv, levels_history.csv. Результаты в «results» остались "
                         "прежними целиком"),
              std::string::npos)
        << r.err;
    std::map<std::string, std::string> now;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.file("results")))
        now[e.path().filename().string()] = test::readBytes(e.path().string());
    EXPECT_EQ(now, old);  // byte for byte, and no temporary file left
}

// With the signal left at its default the runner does not die of it: the
// limit is reported as a full disk is.
TEST_F(FailingDiskTest, FileSizeLimitIsReportedNotFatal)
{
    writeCalculation("7", false);
    const test::CommandResult r = run(4, true);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("Не записаны: wall1.csv, wall2.csv, levels_history.csv."), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir.file("results/wall1.csv")));
    EXPECT_FALSE(fs::exists(dir.file("results/levels.csv")));
}

// Results larger than the free space of their disk (100 kB here: enough
// for the tables, not for the field) are refused before the run.
TEST_F(FailingDiskTest, ResultsBeyondTheFreeSpaceAreRefusedBeforeTheRun)
{
    writeCalculation("7", false);
    const std::string command =
        "cd " + test::shellQuote(dir.path()) +
        " && KELLERIX_FREE_BYTES=100000 LD_PRELOAD=" + test::shellQuote(KELLERIX_FAULT_INJECTION_LIBRARY) +
        " ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 " + test::shellQuote(KELLERIX_CLI_PATH) +
        " run calc.gvp";
    const test::CommandResult withField = test::runCommand(command + " --field");
    EXPECT_EQ(withField.exitCode, 1) << withField.err;
    EXPECT_NE(withField.err.find("На диске папки результатов «results» свободно 0.1 МБ, а результаты займут около"),
              std::string::npos)
        << withField.err;
    EXPECT_EQ(withField.err.find("месяц 1 из"), std::string::npos) << withField.err;
    const test::CommandResult tables = test::runCommand(command);
    EXPECT_EQ(tables.exitCode, 0) << tables.err;
}

// A working folder that cannot take the surface files is found before the
// first step, not after the calculation.
TEST_F(FailingDiskTest, WorkingFolderIsTriedBeforeTheRun)
{
    writeCalculation("7", true);
    fs::create_directory(dir.file("SurfTempFile1.txt"));
    const test::CommandResult r = run();
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("Не удалось записать файл «SurfTempFile1.txt»: это папка, а не файл"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("месяц 1 из"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir.file("results/levels.csv")));
}

// A grid beyond the memory the process may take (a 2 cm step, 1.4 GB of
// fields, under a 400 MB cap) ends with words, not a library's name.
TEST_F(FailingDiskTest, MemoryThatRunsOutIsSaidInWords)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the cap leaves";
#endif
    writeCalculation("7", false);
    test::writeBytes(dir.file("calc.gvp"), withEntry(test::readBytes(dir.file("calc.gvp")), "Dimension step", "0,02"));
    const test::CommandResult r = test::runCommand("cd " + test::shellQuote(dir.path()) + " && ulimit -v 400000; " +
                                                   test::shellQuote(KELLERIX_CLI_PATH) + " run calc.gvp");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("Не хватило памяти для расчета"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("std::"), std::string::npos) << r.err;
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
