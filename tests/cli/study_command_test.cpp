#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

using test::cli;
using test::fields;
using test::lines;

// The shipped calculation shortened to one month, with replacements.
std::string variant(std::vector<std::pair<std::string, std::string>> changes)
{
    std::string text = test::readBytes(KELLERIX_SAMPLE_GVP);
    changes.insert(changes.begin(),
                   {{"Calculation period=36", "Calculation period=0"}, {"Results period=12", "Results period=1"}});
    for (const auto& [from, to] : changes) text.replace(text.find(from), from.size(), to);
    return text;
}

// Three variants, one broken: two result folders, a summary of three rows
// in the order given whose numbers are those of each folder.
TEST(StudyCommandTest, ThreeFilesOneBroken)
{
    test::TempDir dir;
    test::writeBytes(dir.file("warm.gvp"), variant({{"SurfTempWrite=0", "SurfTempWrite=1"}}));
    test::writeBytes(dir.file("broken.gvp"), variant({{"Time step=", "Time step=-"}}));
    test::writeBytes(dir.file("cold.gvp"), variant({{"Initial soil temperature=7", "Initial soil temperature=2"}}));
    const test::CommandResult r = test::runCommand("cd " + test::shellQuote(dir.path()) + " && " + cli() +
                                                   " run warm.gvp broken.gvp cold.gvp --out study --jobs 2");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("broken.gvp: Файл «broken.gvp», раздел «Calculation parametres», параметр «Time step»: шаг "
                         "по времени должен быть больше нуля."),
              std::string::npos)
        << r.err;

    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("study")))
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{"cold", "warm"}));
    // The surface files of a study run stay in its own folder.
    EXPECT_GT(std::filesystem::file_size(dir.file("study/warm/SurfTempFile1.txt")), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.file("SurfTempFile1.txt")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("study/cold/SurfTempFile1.txt")));

    const auto summary = lines(test::readBytes(dir.file("study/summary.csv")));
    ASSERT_EQ(summary.size(), 4u);
    const std::vector<std::string> header = fields(summary[0]);
    ASSERT_EQ(header.size(), 3u + 2 * 4 + 2 + 3 + 2);
    EXPECT_EQ(header[3], "level1_max_loss");
    EXPECT_EQ(header[10], "level4_date");
    EXPECT_EQ(header[11], "floor_total_max_loss");
    EXPECT_EQ(header[15], "sum_floor");
    EXPECT_EQ(header[17], "message");

    std::map<std::string, std::vector<std::string>> rows;
    for (std::size_t n = 1; n < summary.size(); ++n) {
        std::vector<std::string> row = fields(summary[n]);
        ASSERT_EQ(row.size(), header.size()) << summary[n];
        rows[row[0]] = row;
    }
    EXPECT_EQ(fields(summary[1])[0], "warm.gvp");
    EXPECT_EQ(fields(summary[2])[0], "broken.gvp");
    EXPECT_EQ(fields(summary[3])[0], "cold.gvp");

    const auto& broken = rows["broken.gvp"];
    EXPECT_EQ(broken[2], "error");
    EXPECT_EQ(broken[3], "");
    EXPECT_EQ(broken[17], "Файл «broken.gvp», раздел «Calculation parametres», параметр «Time step»: шаг по времени "
                          "должен быть больше нуля.");

    for (const char* name : {"warm", "cold"}) {
        SCOPED_TRACE(name);
        const auto& row = rows[std::string(name) + ".gvp"];
        EXPECT_EQ(row[1], name);
        EXPECT_EQ(row[2], "ok");
        EXPECT_EQ(row[17], "");
        EXPECT_GE(std::stod(row[16]), 0.0);  // seconds
        const std::string folder = "study/" + std::string(name) + "/";
        const auto levels = lines(test::readBytes(dir.file(folder + "levels.csv")));
        ASSERT_EQ(levels.size(), 5u);
        for (std::size_t v = 1; v <= 4; ++v) {
            const auto level = fields(levels[v]);  // level,name,max_loss,date
            EXPECT_EQ(row[1 + 2 * v], level[2]) << v;
            EXPECT_EQ(row[2 + 2 * v], level[3]) << v;
        }
        const auto total = fields(lines(test::readBytes(dir.file(folder + "floor_total.csv")))[1]);
        EXPECT_EQ(row[11], total[0]);
        EXPECT_EQ(row[12], total[1]);

        // The floor's sum is the results window's: every cell of the floor,
        // the mean of its four corner peaks times Δx² (0.5 m).
        std::map<std::pair<int, int>, double> peak;
        int lastK = 0, lastJ = 0;
        const auto floor = lines(test::readBytes(dir.file(folder + "floor.csv")));
        for (std::size_t n = 1; n < floor.size(); ++n) {
            const auto f = fields(floor[n]);  // k,j,peak,date
            lastK = std::stoi(f[0]);
            lastJ = std::stoi(f[1]);
            peak[{lastK, lastJ}] = std::stod(f[2]);
        }
        ASSERT_EQ(lastK, 8);
        ASSERT_EQ(lastJ, 12);
        double sum = 0;
        for (int k = 0; k < lastK; ++k)
            for (int j = 0; j < lastJ; ++j)
                sum += (peak[{k, j}] + peak[{k, j + 1}] + peak[{k + 1, j}] + peak[{k + 1, j + 1}]) / 4 * 0.25;
        EXPECT_GT(sum, 0.0);
        EXPECT_NEAR(std::stod(row[15]), sum, 1e-3 * sum);
        EXPECT_GT(std::stod(row[13]), 0.0);
        EXPECT_GT(std::stod(row[14]), 0.0);
    }
    // Runs side by side in one process calculate what a single run does.
    const test::CommandResult single =
        test::runCommand("cd " + test::shellQuote(dir.path()) + " && " + cli() + " run cold.gvp --out single");
    ASSERT_EQ(single.exitCode, 0) << single.err;
    for (const char* table : {"wall1.csv", "wall2.csv", "floor.csv", "levels.csv", "floor_total.csv"})
        EXPECT_EQ(test::readBytes(dir.file("study/cold/" + std::string(table))),
                  test::readBytes(dir.file("single/" + std::string(table))))
            << table;
    // Each run calculated its own file: the colder soil takes more heat.
    EXPECT_GT(std::stod(rows["cold.gvp"][11]), std::stod(rows["warm.gvp"][11]));
}

TEST(StudyCommandTest, FilesOfTheSameNameGetOneFolder)
{
    test::TempDir dir;
    std::filesystem::create_directories(dir.file("a"));
    std::filesystem::create_directories(dir.file("b"));
    test::writeBytes(dir.file("a/base.gvp"), variant({}));
    test::writeBytes(dir.file("b/base.gvp"), variant({}));
    const test::CommandResult r = test::runCommand("cd " + test::shellQuote(dir.path()) + " && " + cli() +
                                                   " run a/base.gvp b/base.gvp --out study");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const auto summary = lines(test::readBytes(dir.file("study/summary.csv")));
    ASSERT_EQ(summary.size(), 3u);
    EXPECT_EQ(fields(summary[1])[2], "ok");
    EXPECT_EQ(fields(summary[2])[2], "error");
    EXPECT_NE(summary[2].find("«base» уже занята файлом «a/base.gvp»"), std::string::npos) << summary[2];
}

// File names whose stems would put a run's folder outside the study's
// folder, onto it, or onto its summary: those files are refused by name,
// the others run, nothing is written beside the study's folder.
TEST(StudyCommandTest, StemsThatCannotNameAFolderAreRefused)
{
    test::TempDir dir;
    std::filesystem::create_directories(dir.file("work"));
    test::writeBytes(dir.file("wall1.csv"), "mine\n");
    for (const char* name : {"...gvp", "..gvp", "summary.csv.gvp", "base.gvp"})
        test::writeBytes(dir.file(std::string("work/") + name), variant({}));
    const test::CommandResult r = test::runCommand("cd " + test::shellQuote(dir.file("work")) + " && " + cli() +
                                                   " run ...gvp ..gvp summary.csv.gvp base.gvp --out ../study");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(test::readBytes(dir.file("wall1.csv")), "mine\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("study/wall1.csv")));
    const auto summary = lines(test::readBytes(dir.file("study/summary.csv")));
    ASSERT_EQ(summary.size(), 5u);
    EXPECT_NE(summary[1].find("Имя файла «...gvp» не годится для папки результатов: «..» — это папка над папкой "
                              "исследования"),
              std::string::npos)
        << summary[1];
    EXPECT_NE(summary[2].find("«..gvp» не годится для папки результатов: «.» — это сама папка исследования"),
              std::string::npos)
        << summary[2];
    EXPECT_NE(summary[3].find("«summary.csv» — так называется сводка исследования"), std::string::npos) << summary[3];
    EXPECT_EQ(fields(summary[4])[2], "ok");
    EXPECT_TRUE(std::filesystem::exists(dir.file("study/base/wall1.csv")));
}

// Under a limit of threads the study still calculates what it can and
// writes its summary; a run that cannot start its sweep threads says so.
TEST(StudyCommandTest, ThreadLimitStillGivesTheSummary)
{
    test::TempDir dir;
    test::writeBytes(dir.file("one.gvp"), variant({}));
    test::writeBytes(dir.file("two.gvp"), variant({}));
    const std::string preload =
        "KELLERIX_THREADS_LEFT=0 LD_PRELOAD=" + test::shellQuote(KELLERIX_FAULT_INJECTION_LIBRARY) +
        " ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 ";
    const test::CommandResult oneThread = test::runCommand("cd " + test::shellQuote(dir.path()) + " && " + preload +
                                                           cli() + " run one.gvp two.gvp --jobs 2 --threads 1 --out a");
    EXPECT_EQ(oneThread.exitCode, 0) << oneThread.err;
    EXPECT_NE(oneThread.err.find("Не удалось запустить поток для параллельных расчетов"), std::string::npos)
        << oneThread.err;
    const auto summary = lines(test::readBytes(dir.file("a/summary.csv")));
    ASSERT_EQ(summary.size(), 3u);
    EXPECT_EQ(fields(summary[1])[2], "ok");
    EXPECT_EQ(fields(summary[2])[2], "ok");

    const test::CommandResult sweeps = test::runCommand("cd " + test::shellQuote(dir.path()) + " && " + preload +
                                                        cli() + " run one.gvp two.gvp --jobs 2 --threads 2 --out b");
    EXPECT_EQ(sweeps.exitCode, 1) << sweeps.err;
    EXPECT_NE(sweeps.err.find("one.gvp: Не удалось создать поток вычислений 2 из 2: "), std::string::npos)
        << sweeps.err;
    EXPECT_EQ(lines(test::readBytes(dir.file("b/summary.csv"))).size(), 3u);
}

}  // namespace
}  // namespace kellerix
