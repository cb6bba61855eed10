// The result files of a run replace those of the run before as one set:
// the runner killed at any step of writing them, then run again into the
// folder, leaves the old set or the new one, never a mix, and no temporary
// file; two runs into one folder do not mix their files either.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/test_files.h"

namespace kellerix {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;  // name -> bytes

std::string withEntry(std::string text, const std::string& key, const std::string& value)
{
    const std::size_t at = text.find("\n" + key + "=");
    const std::size_t end = text.find("\r\n", at + 1);
    text.replace(at + 1, end - (at + 1), key + "=" + value);
    return text;
}

// The sample calculation of `months` months with daily steps, the last
// month in the results, started from `soilTemperature`.
std::string calculation(const std::string& soilTemperature, int months = 1)
{
    std::string text = test::readBytes(KELLERIX_SAMPLE_GVP);
    text = withEntry(text, "Time step", "86400");
    text = withEntry(text, "Calculation period", std::to_string(months));
    text = withEntry(text, "Results period", "1");
    return withEntry(text, "Initial soil temperature", soilTemperature);
}

// The files a person sees in `folder`, with their bytes.
Files visibleFiles(const std::string& folder)
{
    Files files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.front() != '.') files[name] = test::readBytes(e.path());
    }
    return files;
}

// Hidden entries besides the list of the set: temporary files, staging.
std::vector<std::string> leftovers(const std::string& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.front() == '.' && name != ".kellerix-results") names.push_back(name);
    }
    return names;
}

class ResultSetTest : public ::testing::Test {
protected:
    ResultSetTest()
    {
        test::writeBytes(dir.file("old.gvp"), calculation("7"));
        test::writeBytes(dir.file("new.gvp"), calculation("2"));
        // Refused after the output folder is taken, before the calculation:
        // its grid of millimetre spacing does not fit in memory (a value
        // the input rules refuse would be refused before the folder).
        test::writeBytes(dir.file("refused.gvp"), withEntry(calculation("7"), "Dimension step", "0,001"));
    }

    test::CommandResult run(const std::string& arguments, const std::string& environment = "")
    {
        return test::runCommand("cd " + test::shellQuote(dir.path()) + " && " + environment + " " +
                                test::shellQuote(KELLERIX_CLI_PATH) + " " + arguments);
    }

    test::TempDir dir;
};

TEST_F(ResultSetTest, KilledAtAnyStepOfWritingLeavesOneWholeSet)
{
    // The old set has the field table, the new one has not: a mix, or an
    // old file the new set lacks, shows.
    ASSERT_EQ(run("run old.gvp --field --threads 1 --out old").exitCode, 0);
    ASSERT_EQ(run("run new.gvp --threads 1 --out new").exitCode, 0);
    const Files oldSet = visibleFiles(dir.file("old")), newSet = visibleFiles(dir.file("new"));
    ASSERT_TRUE(oldSet.count("field.csv"));
    ASSERT_FALSE(newSet.count("field.csv"));
    ASSERT_NE(oldSet.at("levels.csv"), newSet.at("levels.csv"));

    const std::string preload = "KELLERIX_KILL_AT=%d LD_PRELOAD=" + test::shellQuote(KELLERIX_FAULT_INJECTION_LIBRARY) +
                                " ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0";
    int keptOld = 0, madeNew = 0, mixed = 0, step = 1;
    for (;; ++step) {
        ASSERT_LT(step, 400) << "the run never got through";
        fs::remove_all(dir.file("out"));
        fs::copy(dir.file("old"), dir.file("out"), fs::copy_options::recursive);
        char environment[512];
        std::snprintf(environment, sizeof environment, preload.c_str(), step);
        const test::CommandResult killed = run("run new.gvp --threads 1 --out out", environment);
        if (killed.exitCode == 0) {  // fewer steps than `step`: the whole run went through
            EXPECT_EQ(visibleFiles(dir.file("out")), newSet);
            EXPECT_EQ(leftovers(dir.file("out")), std::vector<std::string>{});
            break;
        }
        ASSERT_EQ(killed.exitCode, 128 + 9) << "step " << step << ": " << killed.err;
        // Killed in the middle of the move, the folder holds no one set and
        // says so to its readers.
        const Files left = visibleFiles(dir.file("out"));
        if (left != oldSet && left != newSet) {
            ++mixed;
            EXPECT_TRUE(fs::exists(dir.file("out/.kellerix-moving"))) << "killed at step " << step << ": a mix unmarked";
        }

        // The next run into the folder finishes or discards what was left.
        const test::CommandResult next = run("run refused.gvp --out out");
        ASSERT_EQ(next.exitCode, 1) << next.err;
        ASSERT_NE(next.err.find("Расчетная сетка слишком велика"), std::string::npos) << next.err;
        const Files now = visibleFiles(dir.file("out"));
        EXPECT_TRUE(now == oldSet || now == newSet) << "killed at step " << step << ": a mix of two runs";
        keptOld += now == oldSet;
        madeNew += now == newSet;
        EXPECT_EQ(leftovers(dir.file("out")), std::vector<std::string>{}) << "killed at step " << step;
    }
    std::cout << "killed at " << step - 1 << " steps: old set kept " << keptOld << " times, new set made " << madeNew
              << " times\n";
    // Killed before the set was decided the old one stays; after, the new
    // one is completed.
    EXPECT_GT(keptOld, 0);
    EXPECT_GT(madeNew, 0);
    EXPECT_GT(mixed, 0);  // the move's own steps were among those killed
}

// A second run into the folder of a run in progress is refused before it
// calculates; the first run's set is whole.
TEST_F(ResultSetTest, SecondRunIntoABusyFolderIsRefused)
{
    test::writeBytes(dir.file("long.gvp"), calculation("7", 24));
    const std::string first = "cd " + test::shellQuote(dir.path()) + " && " + test::shellQuote(KELLERIX_CLI_PATH) +
                              " run long.gvp --threads 1 --out out >/dev/null 2>&1";
    FILE* running = ::popen(first.c_str(), "r");
    ASSERT_NE(running, nullptr);
    for (int i = 0; i < 3000 && !fs::exists(dir.file("out/.kellerix-new")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const test::CommandResult second = run("run new.gvp --out out");
    const int firstStatus = ::pclose(running);
    EXPECT_EQ(second.exitCode, 1) << second.err;
    EXPECT_NE(second.err.find("Папка результатов «out» занята другим расчетом"), std::string::npos) << second.err;
    EXPECT_EQ(WEXITSTATUS(firstStatus), 0);
    ASSERT_EQ(run("run long.gvp --threads 1 --out alone").exitCode, 0);
    EXPECT_EQ(visibleFiles(dir.file("out")), visibleFiles(dir.file("alone")));
}

// The list of a set left by an interrupted run is read from the disk: a
// name that leads out of the folder is not followed.
TEST_F(ResultSetTest, ListedNamesStayInsideTheFolder)
{
    test::writeBytes(dir.file("victim.csv"), "keep\n");
    fs::create_directories(dir.file("out/.kellerix-new"));
    test::writeBytes(dir.file("out/.kellerix-results"), "../victim.csv\n/etc/passwd\n..\n");
    test::writeBytes(dir.file("out/.kellerix-new/.kellerix-results"), "levels.csv\n");
    const test::CommandResult r = run("run refused.gvp --out out");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(test::readBytes(dir.file("victim.csv")), "keep\n");
    EXPECT_EQ(leftovers(dir.file("out")), std::vector<std::string>{});
}

// A run without a result writes nothing: the earlier results stay.
TEST_F(ResultSetTest, RunWithoutResultKeepsTheEarlierSet)
{
    ASSERT_EQ(run("run old.gvp --out out").exitCode, 0);
    const Files before = visibleFiles(dir.file("out"));
    // The desert sun on a frozen cellar of the runner's bad-input table,
    // with its time step.
    std::string text = withEntry(calculation("100"), "Time step", "13800");
    for (int m = 1; m <= 12; ++m) {
        const std::string n = std::to_string(m);
        text = withEntry(text, "Air temperature " + n, "100");
        text = withEntry(text, "Irradiance " + n, "1500");
        text = withEntry(text, "Soil solar emissivity " + n, "1");
        text = withEntry(text, "Wind velocity " + n, "0");
        for (int v = 1; v <= 4; ++v) text = withEntry(text, "Level" + std::to_string(v) + " Temp " + n, "-100");
    }
    test::writeBytes(dir.file("noresult.gvp"), text);
    const test::CommandResult r = run("run noresult.gvp --out out");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("Расчет завершен без результата"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("прежние файлы в «out» оставлены как были"), std::string::npos) << r.err;
    EXPECT_EQ(visibleFiles(dir.file("out")), before);
    EXPECT_EQ(leftovers(dir.file("out")), std::vector<std::string>{});
}

}  // namespace
}  // namespace kellerix
