// Every digit of the calculation, guarded: stored calculations are run
// through the runner and their result files compared byte for byte with
// the files kept beside them (the large ones as SHA-256 digests). A change
// that is meant to move results rewrites them with
// scripts/update-stored-results.sh.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_files.h"

namespace kellerix {
namespace {

namespace fs = std::filesystem;

struct StoredCase {
    const char* name;     // folder under tests/data/stored, and the parameter file's name
    const char* threads;  // threads of the sweeps; "auto": the run's own choice
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name << ", " << c.threads << " threads"; }

class StoredResultsTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredResultsTest, ResultsAreByteIdentical)
{
    const StoredCase c = GetParam();
    const fs::path stored = fs::path(KELLERIX_TEST_DATA_DIR) / "stored" / c.name;
    test::TempDir dir;
    for (const fs::directory_entry& input : fs::directory_iterator(stored / "input"))
        fs::copy_file(input.path(), fs::path(dir.path()) / input.path().filename());

    const test::CommandResult run =
        test::runCommand("cd " + test::shellQuote(dir.path()) + " && " + test::shellQuote(KELLERIX_CLI_PATH) + " run " +
                         c.name + ".gvp --out results --field" +
                         (std::string(c.threads) == "auto" ? "" : std::string(" --threads ") + c.threads));
    ASSERT_EQ(run.exitCode, 0) << run.err;

    for (const char* table : {"wall1.csv", "wall2.csv", "floor.csv", "levels.csv", "floor_total.csv"})
        EXPECT_EQ(test::readBytes(dir.file("results/") + table),
                  test::readBytes((stored / "expected" / table).string()))
            << c.name << ": " << table;
    const test::CommandResult digests =
        test::runCommand("cd " + test::shellQuote(dir.path()) + " && sha256sum --check --strict " +
                         test::shellQuote((stored / "expected" / "digests.txt").string()));
    EXPECT_EQ(digests.exitCode, 0) << c.name << ":\n" << digests.out << digests.err;
}

INSTANTIATE_TEST_SUITE_P(Calculations, StoredResultsTest,
                         ::testing::Values(StoredCase{"default", "1"}, StoredCase{"default", "2"},
                                           StoredCase{"default", "auto"}, StoredCase{"hourly", "1"},
                                           StoredCase{"hourly", "3"}),
                         [](const ::testing::TestParamInfo<StoredCase>& info) {
                             return std::string(info.param.name) + "_threads" + info.param.threads;
                         });

}  // namespace
}  // namespace kellerix
