// Studies that resume and studies joined from parts: a study killed
// halfway and resumed gives the summary of one that ran through, a file
// changed since its calculation is calculated again, and the join of
// parts names every file without whole results and fails.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli_test_support.h"
#include "simulation/study_record.h"
#include "support/test_files.h"

extern char** environ;

namespace kellerix {
namespace {

namespace fs = std::filesystem;
using test::cli;
using test::fields;
using test::lines;
using test::runIn;


// A summary without its run times (the column "seconds").
std::string withoutSeconds(const std::string& summary)
{
    const std::vector<std::string> rows = lines(summary);
    if (rows.empty()) return {};
    const std::vector<std::string> header = fields(rows[0]);
    const auto seconds = std::find(header.begin(), header.end(), "seconds") - header.begin();
    std::string text;
    for (const std::string& row : rows) {
        std::vector<std::string> f = fields(row);
        if (static_cast<std::size_t>(seconds) < f.size()) f[static_cast<std::size_t>(seconds)] = "-";
        for (const std::string& field : f) text += field + '|';
        text += '\n';
    }
    return text;
}

std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The folders under `study` whose whole set holds a variant's record (a
// folder killed while its set moved in has the record but is not whole).
std::size_t recordedVariants(const std::string& study)
{
    std::size_t n = 0;
    std::error_code ignored;
    for (const auto& e : fs::directory_iterator(study, ignored))
        if (wholeSetRecord(e.path())) ++n;
    return n;
}

// Six short variants in `dir`/v: moisture × initial soil temperature.
std::vector<std::string> sixVariants(const test::TempDir& dir)
{
    test::writeBytes(dir.file("base.gvp"), test::shortSampleText());
    const test::CommandResult r = runIn(
        dir, "vary base.gvp --set 'Soil moisture=0.1,0.2,0.3' --set 'Initial soil temperature=5,7' --out v");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return {"v/0.1_5.gvp", "v/0.1_7.gvp", "v/0.2_5.gvp", "v/0.2_7.gvp", "v/0.3_5.gvp", "v/0.3_7.gvp"};
}

std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items) text += ' ' + item;
    return text;
}

// Killed with SIGKILL once two variants are whole, the study leaves no
// summary; resumed, it calculates only the rest, takes the whole ones as
// they are, and its summary is that of a study that ran through.
TEST(StudyResumeTest, AStudyKilledHalfwayAndResumedGivesTheSummaryOfOneThatRanThrough)
{
    const test::TempDir dir;
    const std::vector<std::string> files = sixVariants(dir);
    const test::CommandResult whole = runIn(dir, "run" + joined(files) + " --out whole --jobs 1");
    ASSERT_EQ(whole.exitCode, 0) << whole.err;

    // The same study, killed: the runner itself, not a shell around it.
    std::vector<std::string> args = {KELLERIX_CLI_PATH, "run"};
    for (const std::string& f : files) args.push_back(dir.file(f));
    for (const char* a : {"--out", "", "--jobs", "1"}) args.emplace_back(a);
    args[args.size() - 3] = dir.file("cut");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (recordedVariants(dir.file("cut")) < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the study ended before it was killed";
    const std::size_t done = recordedVariants(dir.file("cut"));
    ASSERT_GE(done, 2u);
    ASSERT_LT(done, files.size()) << "the study ended before it was killed";
    EXPECT_FALSE(fs::exists(dir.file("cut/summary.csv")));

    // The records of the whole variants, to see they are taken, not redone.
    std::vector<std::pair<std::string, std::string>> kept;
    for (const auto& e : fs::directory_iterator(dir.file("cut")))
        if (wholeSetRecord(e.path()))
            kept.emplace_back(e.path().string(), test::readBytes((e.path() / "study_record.csv").string()));

    // Relative paths, as the uninterrupted study had them.
    const test::CommandResult resumed = runIn(dir, "run" + joined(files) + " --out cut --jobs 1 --resume");
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
    EXPECT_EQ(countOf(resumed.err, "уже рассчитан"), done) << resumed.err;
    EXPECT_EQ(countOf(resumed.err, "готово за"), files.size() - done) << resumed.err;
    EXPECT_NE(resumed.out.find("Взято из прежних расчетов без пересчета: " + std::to_string(done)), std::string::npos)
        << resumed.out;
    for (const auto& [folder, record] : kept) EXPECT_EQ(test::readBytes(folder + "/study_record.csv"), record);
    EXPECT_EQ(withoutSeconds(test::readBytes(dir.file("cut/summary.csv"))),
              withoutSeconds(test::readBytes(dir.file("whole/summary.csv"))));

    // One line of progress per variant: done, failed, left.
    EXPECT_NE(resumed.err.find("[6/6] готово 6 из 6 (из них прежних " + std::to_string(done) +
                               "), с ошибкой 0, осталось 0"),
              std::string::npos)
        << resumed.err;
}

// A file changed since its calculation, a folder whose set is cut off and
// a different option are calculated again; the rest is taken.
TEST(StudyResumeTest, CalculatesAgainWhatChangedOrIsNotWhole)
{
    const test::TempDir dir;
    const std::vector<std::string> files = sixVariants(dir);
    const test::CommandResult first = runIn(dir, "run" + joined(files) + " --out study --resume");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(countOf(first.err, "уже рассчитан"), 0u) << first.err;
    const std::string before = test::readBytes(dir.file("study/summary.csv"));

    std::string changed = test::readBytes(dir.file("v/0.2_5.gvp"));
    changed.replace(changed.find("Initial soil temperature=5"), 26, "Initial soil temperature=9");
    test::writeBytes(dir.file("v/0.2_5.gvp"), changed);
    test::writeBytes(dir.file("study/0.3_7/.kellerix-moving"), "levels.csv\n");
    const test::CommandResult again = runIn(dir, "run" + joined(files) + " --out study --resume");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(countOf(again.err, "уже рассчитан"), 4u) << again.err;
    EXPECT_NE(again.err.find("v/0.2_5.gvp: готово за"), std::string::npos) << again.err;
    EXPECT_NE(again.err.find("v/0.3_7.gvp: готово за"), std::string::npos) << again.err;
    const std::string after = test::readBytes(dir.file("study/summary.csv"));
    EXPECT_NE(withoutSeconds(after), withoutSeconds(before)) << "the changed file's row stayed";

    // Another decimal separator reads the files otherwise: nothing is taken.
    const test::CommandResult other = runIn(dir, "run v/0.1_5.gvp --out study --resume --decimal-separator .");
    EXPECT_EQ(countOf(other.err, "уже рассчитан"), 0u) << other.err;
    // Another ψ or design temperature changes norms.csv: nothing is taken,
    // while the same options take the set.
    const test::CommandResult same = runIn(dir, "run v/0.2_7.gvp --out study --resume");
    EXPECT_EQ(countOf(same.err, "уже рассчитан"), 1u) << same.err;
    for (const char* option : {" --psi 0.5", " --design-temperature -30"}) {
        const test::CommandResult norms = runIn(dir, std::string("run v/0.2_7.gvp --out study --resume") + option);
        EXPECT_EQ(countOf(norms.err, "уже рассчитан"), 0u) << option << '\n' << norms.err;
    }
}

// vary --run --resume: the second study of the same sweep takes every
// variant; without --run, --resume is no command.
TEST(StudyResumeTest, ASweepResumesToo)
{
    const test::TempDir dir;
    test::writeBytes(dir.file("base.gvp"), test::shortSampleText());
    const std::string sweep = "vary base.gvp --set 'Soil moisture=0.1,0.3' --out s --run";
    const test::CommandResult first = runIn(dir, sweep);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string summary = test::readBytes(dir.file("s/summary.csv"));
    const test::CommandResult second = runIn(dir, sweep + " --resume");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(countOf(second.err, "уже рассчитан"), 2u) << second.err;
    EXPECT_EQ(test::readBytes(dir.file("s/summary.csv")), summary) << "the recorded times are taken too";
    EXPECT_EQ(runIn(dir, "vary base.gvp --set 'Soil moisture=0.1,0.3' --out s --resume").exitCode, 2);
}

// A study calculated in two parts and joined: the summary of one study;
// a part missing, a variant half-written or changed since, and a variant
// that failed in its part are each named, have error rows, and the join
// fails.
TEST(StudyJoinTest, JoinsPartsAndNamesWhatHasNoWholeResults)
{
    const test::TempDir dir;
    std::vector<std::string> files = sixVariants(dir);
    std::string broken = test::shortSampleText();
    broken.replace(broken.find("Time step="), 10, "Time step=-");
    test::writeBytes(dir.file("v/broken.gvp"), broken);
    const test::CommandResult local = runIn(dir, "run" + joined(files) + " --out local");
    ASSERT_EQ(local.exitCode, 0) << local.err;
    ASSERT_EQ(runIn(dir, "run v/0.1_5.gvp v/0.1_7.gvp v/0.2_5.gvp --out part1 --resume").exitCode, 0);
    ASSERT_EQ(runIn(dir, "run v/0.2_7.gvp v/0.3_5.gvp v/0.3_7.gvp --out part2 --resume").exitCode, 0);

    const test::CommandResult join = runIn(dir, "join" + joined(files) + " --parts part1 part2 --out summary.csv");
    ASSERT_EQ(join.exitCode, 0) << join.err;
    EXPECT_EQ(withoutSeconds(test::readBytes(dir.file("summary.csv"))),
              withoutSeconds(test::readBytes(dir.file("local/summary.csv"))));

    // Part 2 never ran.
    const test::CommandResult missing = runIn(dir, "join" + joined(files) + " --parts part1 --out missing.csv");
    EXPECT_EQ(missing.exitCode, 1) << missing.err;
    for (const char* name : {"v/0.2_7.gvp", "v/0.3_5.gvp", "v/0.3_7.gvp"})
        EXPECT_NE(missing.err.find(std::string(name) + ": Вариант «" + name + "» не рассчитан"), std::string::npos)
            << missing.err;
    EXPECT_NE(missing.err.find("Исследование не завершено: без результатов файлов 3 из 6"), std::string::npos)
        << missing.err;
    const std::vector<std::string> rows = lines(test::readBytes(dir.file("missing.csv")));
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(fields(rows[3])[2], "ok");
    EXPECT_EQ(fields(rows[4])[2], "error");

    // A move cut off in one variant and another changed since.
    test::writeBytes(dir.file("part2/0.3_5/.kellerix-moving"), "levels.csv\n");
    const std::string original = test::readBytes(dir.file("v/0.1_7.gvp"));
    test::writeBytes(dir.file("v/0.1_7.gvp"), original + "\n");
    const test::CommandResult half = runIn(dir, "join" + joined(files) + " --parts part1 part2 --out half.csv");
    EXPECT_EQ(half.exitCode, 1) << half.err;
    EXPECT_NE(half.err.find("Результаты варианта «v/0.3_5.gvp» в «part2/0.3_5» неполны"), std::string::npos)
        << half.err;
    EXPECT_NE(half.err.find("Результаты варианта «v/0.1_7.gvp» в «part1/0.1_7» неполны"), std::string::npos)
        << half.err;
    EXPECT_EQ(countOf(half.err, "неполны"), 2u) << half.err;

    // A variant that fails in its part has the row of a local study; the
    // half-written one calculated again, the changed one changed back.
    test::writeBytes(dir.file("v/0.1_7.gvp"), original);
    const test::CommandResult mended = runIn(dir, "run v/0.3_5.gvp --out part2 --resume");
    ASSERT_EQ(mended.exitCode, 0) << mended.err;
    EXPECT_EQ(countOf(mended.err, "уже рассчитан"), 0u) << mended.err;
    files.push_back("v/broken.gvp");
    EXPECT_EQ(runIn(dir, "run v/broken.gvp --out part3 --resume").exitCode, 1);
    const test::CommandResult withBroken = runIn(dir, "run" + joined(files) + " --out local2");
    EXPECT_EQ(withBroken.exitCode, 1);
    const test::CommandResult failed =
        runIn(dir, "join" + joined(files) + " --parts part1 part2 part3 --out failed.csv");
    EXPECT_EQ(failed.exitCode, 1) << failed.err;
    EXPECT_NE(failed.err.find("v/broken.gvp: Файл «v/broken.gvp»"), std::string::npos) << failed.err;
    EXPECT_EQ(withoutSeconds(test::readBytes(dir.file("failed.csv"))),
              withoutSeconds(test::readBytes(dir.file("local2/summary.csv"))));

    EXPECT_EQ(runIn(dir, "join" + joined(files) + " --out x.csv").exitCode, 2) << "no --parts";
}

}  // namespace
}  // namespace kellerix
