// The runner writes only regular files at the names it is given: a pipe, a
// device, a folder or a symbolic link standing at an output name is
// refused with a message that names it, before anything is written, and
// nothing outside the chosen output changes. One row per case: what
// stands in the working folder, the command line, the exit code, the
// words of the message and the entries that must stay exactly as they
// were (their kind, their bytes, a link's target, a folder's contents).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/epw_text.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

namespace fs = std::filesystem;

// The sample calculation cut to its first month with daily steps.
std::string shortCalculation()
{
    std::string text = test::readBytes(KELLERIX_SAMPLE_GVP);
    for (const auto& [key, value] :
         {std::pair{"Calculation period", "0"}, {"Results period", "1"}, {"Time step", "86400"}}) {
        const std::size_t at = text.find(std::string("\n") + key + "=");
        text.replace(at + 1, text.find("\r\n", at + 1) - (at + 1), std::string(key) + "=" + value);
    }
    return text;
}

// What stands at a path, followed nowhere: its kind, and a file's bytes,
// a link's target or a folder's entries with theirs.
std::string snapshot(const fs::path& path)
{
    const fs::file_status status = fs::symlink_status(path);
    switch (status.type()) {
    case fs::file_type::not_found:
        return "absent";
    case fs::file_type::symlink:
        return "link to " + fs::read_symlink(path).string();
    case fs::file_type::fifo:
        return "fifo";
    case fs::file_type::regular:
        return "file: " + test::readBytes(path.string());
    case fs::file_type::directory: {
        std::map<std::string, std::string> entries;
        for (const fs::directory_entry& e : fs::directory_iterator(path))
            entries[e.path().filename().string()] = snapshot(e.path());
        std::string text = "folder:";
        for (const auto& [name, what] : entries) text += "\n" + name + " = " + what;
        return text;
    }
    default:
        return "other";
    }
}

void write(const test::TempDir& d, const std::string& name, const std::string& bytes)
{
    fs::create_directories(fs::path(d.file(name)).parent_path());
    test::writeBytes(d.file(name), bytes);
}

void link(const test::TempDir& d, const std::string& target, const std::string& name)
{
    fs::create_directories(fs::path(d.file(name)).parent_path());
    fs::create_symlink(target, d.file(name));
}

void fifo(const test::TempDir& d, const std::string& name)
{
    fs::create_directories(fs::path(d.file(name)).parent_path());
    ASSERT_EQ(::mkfifo(d.file(name).c_str(), 0644), 0);
}

// Another run's results folder, with its list of the set.
void otherResults(const test::TempDir& d)
{
    write(d, "other/.kellerix-results", "levels.csv\nwall1.csv\n");
    write(d, "other/levels.csv", "theirs\n");
    write(d, "other/wall1.csv", "theirs too\n");
}

struct HostileOutput {
    const char* name;
    std::function<void(const test::TempDir&)> prepare;
    std::string arguments;  // after "kellerix-cli"; calc.gvp and weather.epw are there
    int exitCode;
    std::vector<std::string> words;      // each in the output (stderr, then stdout)
    std::vector<std::string> untouched;  // entries that stay exactly as they were
    std::vector<std::string> absent;     // entries that are not there afterwards
};

void PrintTo(const HostileOutput& c, std::ostream* os) { *os << c.name; }

class OutputTargetTest : public ::testing::TestWithParam<HostileOutput> {};

TEST_P(OutputTargetTest, NothingOutsideTheOutputChanges)
{
    const HostileOutput& c = GetParam();
    test::TempDir dir;
    test::writeBytes(dir.file("calc.gvp"), shortCalculation());
    test::writeBytes(dir.file("weather.epw"), test::epwText(test::epwHours(1, 1, 365, false, [](test::EpwHour& h) {
                         h.AirTemperature = -5;
                         h.WindVelocity = 3;
                     })));
    c.prepare(dir);
    std::map<std::string, std::string> before;
    for (const std::string& name : c.untouched) before[name] = snapshot(dir.file(name));

    // A pipe opened for writing would wait for a reader: `timeout` ends a
    // runner that does so, and its exit code fails the row.
    const test::CommandResult r = test::runCommand("cd " + test::shellQuote(dir.path()) + " && timeout 120 " +
                                                   test::shellQuote(KELLERIX_CLI_PATH) + " " + c.arguments);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    for (const std::string& word : c.words)
        EXPECT_NE((r.err + r.out).find(word), std::string::npos) << "«" << word << "» not in:\n" << r.err << r.out;
    for (const std::string& name : c.untouched) EXPECT_EQ(snapshot(dir.file(name)), before[name]) << name;
    for (const std::string& name : c.absent) EXPECT_EQ(snapshot(dir.file(name)), "absent") << name;
}

INSTANTIATE_TEST_SUITE_P(
    Runner, OutputTargetTest,
    ::testing::Values(
        // Climate files of import-epw.
        HostileOutput{"ImportOverAPipe", [](const auto& d) { fifo(d, "Climate.csv"); },
                      "import-epw weather.epw --out Climate.csv", 1,
                      {"«Climate.csv»", "не обычный файл"}, {"Climate.csv"}, {}},
        HostileOutput{"ImportOverALinkToAFile",
                      [](const auto& d) {
                          write(d, "victim.csv", "keep\n");
                          link(d, "victim.csv", "Climate.csv");
                      },
                      "import-epw weather.epw --out Climate.csv", 1,
                      {"«Climate.csv»", "символическая ссылка"}, {"Climate.csv", "victim.csv"}, {}},
        HostileOutput{"ImportOverADanglingLink", [](const auto& d) { link(d, "nowhere.csv", "Climate.csv"); },
                      "import-epw weather.epw", 1, {"«Climate.csv»", "символическая ссылка"},
                      {"Climate.csv"}, {"nowhere.csv"}},
        HostileOutput{"ImportOverAFolder", [](const auto& d) { write(d, "Climate.csv/inside.txt", "keep\n"); },
                      "import-epw weather.epw --out Climate.csv", 1, {"«Climate.csv»", "это папка"},
                      {"Climate.csv"}, {}},
        HostileOutput{"ImportOverARegularFile", [](const auto& d) { write(d, "Climate.csv", "old\n"); },
                      "import-epw weather.epw --out Climate.csv", 0, {"Записано 8760 часовых записей в Climate.csv"},
                      {}, {}},
        // Result sets of a run.
        HostileOutput{"StagingLinkToAnotherResultsFolder",
                      [](const auto& d) {
                          otherResults(d);
                          link(d, "../other", "out/.kellerix-new");
                      },
                      "run calc.gvp --out out", 0, {"Расчет завершен"}, {"other"},
                      {"out/.kellerix-new", "out/.kellerix-moving"}},
        HostileOutput{"StagingLinkWithAMarkerLeftBehind",
                      [](const auto& d) {
                          otherResults(d);
                          link(d, "../other", "out/.kellerix-new");
                          write(d, "out/.kellerix-moving", "levels.csv\n");
                      },
                      "run calc.gvp --out out", 0, {"Расчет завершен"}, {"other"},
                      {"out/.kellerix-new", "out/.kellerix-moving"}},
        HostileOutput{"StagingNameAsAPipe", [](const auto& d) { fifo(d, "out/.kellerix-new"); },
                      "run calc.gvp --out out", 0, {"Расчет завершен"}, {}, {"out/.kellerix-new"}},
        HostileOutput{"ResultNameLinkedToAFile",
                      [](const auto& d) {
                          write(d, "victim.csv", "keep\n");
                          link(d, "../victim.csv", "out/levels.csv");
                      },
                      "run calc.gvp --out out", 1, {"«out/levels.csv»", "символическая ссылка"},
                      {"victim.csv", "out"}, {}},
        HostileOutput{"ListOfTheSetLinkedToAnotherList",
                      [](const auto& d) {
                          otherResults(d);
                          link(d, "../other/.kellerix-results", "out/.kellerix-results");
                      },
                      "run calc.gvp --out out", 1, {"«out/.kellerix-results»", "символическая ссылка"},
                      {"other", "out"}, {}},
        // The table of converge.
        HostileOutput{"ConvergenceTableAsAPipe", [](const auto& d) { fifo(d, "out/convergence.csv"); },
                      "converge calc.gvp --out out", 1, {"«out/convergence.csv»", "не обычный файл"},
                      {"out/convergence.csv"}, {}},
        // A study's summary and lock, refused before any file is calculated.
        HostileOutput{"StudySummaryLinkedToAFile",
                      [](const auto& d) {
                          write(d, "victim.csv", "keep\n");
                          link(d, "../victim.csv", "study/summary.csv");
                          write(d, "second.gvp", shortCalculation());
                      },
                      "run calc.gvp second.gvp --out study", 1, {"«study/summary.csv»", "символическая ссылка"},
                      {"victim.csv", "study"}, {}},
        HostileOutput{"StudyLockLinkedToAFile",
                      [](const auto& d) {
                          write(d, "victim.csv", "keep\n");
                          link(d, "../victim.csv", "study/.kellerix-study-lock");
                          write(d, "second.gvp", shortCalculation());
                      },
                      "run calc.gvp second.gvp --out study", 1,
                      {"«study/.kellerix-study-lock»", "символическая ссылка"}, {"victim.csv", "study"}, {}}),
    [](const ::testing::TestParamInfo<HostileOutput>& info) { return std::string(info.param.name); });

// A study into a folder another study holds is refused before it
// calculates, naming the folder; the holder's files stay as they were.
TEST(StudyFolderLockTest, SecondStudyIntoAHeldFolderIsRefused)
{
    test::TempDir dir;
    test::writeBytes(dir.file("calc.gvp"), shortCalculation());
    test::writeBytes(dir.file("second.gvp"), shortCalculation());
    fs::create_directories(dir.file("study"));
    test::writeBytes(dir.file("study/summary.csv"), "the first study's\n");
    // The first study's hold, taken as every study takes it.
    const int held = ::open(dir.file("study/.kellerix-study-lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const std::string before = snapshot(dir.file("study"));
    const std::string command = "cd " + test::shellQuote(dir.path()) + " && " + test::shellQuote(KELLERIX_CLI_PATH) +
                                " run calc.gvp second.gvp --out study";
    const test::CommandResult refused = test::runCommand(command);
    EXPECT_EQ(refused.exitCode, 1) << refused.err;
    EXPECT_NE(refused.err.find("Папка исследования «study» занята другим исследованием"), std::string::npos)
        << refused.err;
    EXPECT_EQ(snapshot(dir.file("study")), before);

    // Released, the folder takes the study.
    ::close(held);
    const test::CommandResult after = test::runCommand(command);
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_TRUE(fs::exists(dir.file("study/calc/levels.csv")));
    EXPECT_TRUE(fs::exists(dir.file("study/second/levels.csv")));
}

}  // namespace
}  // namespace kellerix
