// A study outside the runner: its summary read back as written, a stop
// that skips the files not begun, a file that fails without stopping the
// others, and a sweep's columns and the file a sweep would replace.
#include "simulation/study.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "model/parameter_file.h"
#include "model/parameter_sweep.h"
#include "support/sample_parameters.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

// A summary as a sweep's study writes it: two varied entries (a value
// with a comma quoted), two levels, and a file that failed with a quoted
// message.
constexpr const char* SweepSummary =
    "Soil moisture,Surface 1 layer1 name,file,folder,status,level1_max_loss,level1_date,level2_max_loss,level2_date,"
    "floor_total_max_loss,floor_total_date,sum_wall1,sum_wall2,sum_floor,seconds,message\n"
    "0.15,\"Бетон, М300\",v/0.15_a.gvp,0.15_a,ok,343.179565,\"0ч5д1м02г\",237.5,\"0ч5д1м02г\",73.12,\"1ч5д1м02г\","
    "1,2,3,4.5,\n"
    "0.25,\"Бетон, М300\",v/0.25_a.gvp,0.25_a,error,,,,,,,,,,0.1,\"Файл «v/0.25_a.gvp»: «x, y» не число\"\n";

TEST(StudySummaryTest, ReadsTheVariedValuesPeaksAndMessagesAsWritten)
{
    const StudySummary s = parseStudySummary(SweepSummary);
    EXPECT_EQ(s.VariedKeys, (std::vector<std::string>{"Soil moisture", "Surface 1 layer1 name"}));
    EXPECT_EQ(s.LevelCount, 2u);
    ASSERT_EQ(s.Rows.size(), 2u);
    EXPECT_EQ(s.Rows[0].Varied, (std::vector<std::string>{"0.15", "Бетон, М300"}));
    EXPECT_EQ(s.Rows[0].File, "v/0.15_a.gvp");
    EXPECT_TRUE(s.Rows[0].Ok);
    EXPECT_EQ(s.Rows[0].LevelPeaks, (std::vector<std::string>{"343.179565", "237.5"}));
    EXPECT_EQ(s.Rows[0].FloorTotal, "73.12");
    EXPECT_EQ(s.Rows[0].Message, "");
    EXPECT_FALSE(s.Rows[1].Ok);
    EXPECT_EQ(s.Rows[1].LevelPeaks, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(s.Rows[1].Message, "Файл «v/0.25_a.gvp»: «x, y» не число");
}

TEST(StudySummaryTest, RefusesTextsThatAreNoSummary)
{
    EXPECT_THROW(parseStudySummary(""), Error);
    EXPECT_THROW(parseStudySummary("i,j,peak,date\n0,0,1.5,x\n"), Error);
    // A row cut short: its values would land in the wrong columns.
    EXPECT_THROW(parseStudySummary("file,folder,status,message\na.gvp,a,ok\n"), Error);
}

// Answers "stop" from the start and counts what it is told.
class StoppedStudy : public StudyProgress {
public:
    void fileFinished(std::size_t, const StudyTally& tally) override
    {
        Finished.push_back(tally.finished());
        Total = tally.Total;
        EXPECT_EQ(tally.Done, 0u);
        EXPECT_EQ(tally.left(), tally.Total - tally.Failed);
    }
    bool cancelRequested() override { return true; }
    std::vector<std::size_t> Finished;
    std::size_t Total = 0;
};

TEST(StudyTest, AStoppedStudyCalculatesNothingAndSaysSoInEveryRow)
{
    const test::TempDir dir;
    StudyOptions options;
    options.Run.OutputDirectory = dir.file("out");
    options.ParametersPaths = {dir.file("a.gvp"), dir.file("b.gvp"), dir.file("c.gvp")};
    options.LeadingTitles = {"Soil moisture"};
    options.LeadingValues = {{"0.1"}, {"0.2"}, {"0.3"}};
    options.Jobs = 2;
    StoppedStudy progress;
    std::ostringstream err;
    const StudyOutcome outcome = runStudy(options, err, &progress);

    EXPECT_TRUE(outcome.Cancelled);
    EXPECT_EQ(outcome.Files, 3u);
    EXPECT_EQ(outcome.Failed, 3u);
    EXPECT_EQ(progress.Finished, (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(progress.Total, 3u);
    EXPECT_EQ(outcome.SummaryPath, dir.file("out/summary.csv"));
    const StudySummary s = parseStudySummary(test::readBytes(outcome.SummaryPath));
    EXPECT_EQ(s.VariedKeys, options.LeadingTitles);
    ASSERT_EQ(s.Rows.size(), 3u);
    for (std::size_t f = 0; f < 3; ++f) {
        EXPECT_EQ(s.Rows[f].Varied, options.LeadingValues[f]);
        EXPECT_EQ(s.Rows[f].File, options.ParametersPaths[f]);
        EXPECT_FALSE(s.Rows[f].Ok);
        EXPECT_NE(s.Rows[f].Message.find("остановлено"), std::string::npos) << s.Rows[f].Message;
        // No results folder for a file not calculated.
        EXPECT_FALSE(std::filesystem::exists(dir.file("out/" + std::string(1, char('a' + f)))));
    }
}

// An "ok" row whose folder a cut-off move left mixed is read as no
// result, naming the folder; a whole folder and a failed row stay as read.
TEST(StudySummaryTest, AFolderWhoseMoveWasCutOffIsNoResult)
{
    const test::TempDir dir;
    std::filesystem::create_directories(dir.file("0.15_a"));
    StudySummary whole = parseStudySummary(SweepSummary);
    ASSERT_EQ(whole.Rows.size(), 2u);
    EXPECT_EQ(whole.Rows[0].Folder, "0.15_a");
    markIncompleteSets(whole, dir.path());
    EXPECT_TRUE(whole.Rows[0].Ok);

    test::writeBytes(dir.file("0.15_a/.kellerix-moving"), "levels.csv\n");
    StudySummary cut = parseStudySummary(SweepSummary);
    markIncompleteSets(cut, dir.path());
    EXPECT_FALSE(cut.Rows[0].Ok);
    EXPECT_NE(cut.Rows[0].Message.find(dir.file("0.15_a")), std::string::npos) << cut.Rows[0].Message;
    EXPECT_NE(cut.Rows[0].Message.find("перенесены не целиком"), std::string::npos) << cut.Rows[0].Message;
    EXPECT_FALSE(cut.Rows[1].Ok);
    EXPECT_EQ(cut.Rows[1].Message, whole.Rows[1].Message);
}

TEST(StudyTest, AFileThatFailsIsReportedAndTheOthersStillRun)
{
    const test::TempDir dir;
    StudyOptions options;
    options.Run.OutputDirectory = dir.file("out");
    options.ParametersPaths = {dir.file("missing.gvp"), dir.file("x/missing.gvp")};
    std::ostringstream err;
    const StudyOutcome outcome = runStudy(options, err);
    EXPECT_FALSE(outcome.Cancelled);
    EXPECT_EQ(outcome.Failed, 2u);
    const StudySummary s = parseStudySummary(test::readBytes(outcome.SummaryPath));
    ASSERT_EQ(s.Rows.size(), 2u);
    EXPECT_FALSE(s.Rows[0].Ok);
    // Two files with the same stem would share a results folder: the
    // second is refused before any calculation, naming the first.
    EXPECT_NE(s.Rows[1].Message.find(dir.file("missing.gvp")), std::string::npos) << s.Rows[1].Message;
    EXPECT_NE(err.str().find(dir.file("missing.gvp") + ": "), std::string::npos) << err.str();
}

TEST(StudyTest, ASweepLeadsTheSummaryWithItsEntriesAndFindsTheFileItWouldReplace)
{
    const std::string base = parameterFileBytes(test::smallCalculation(2), std::nullopt, ',');
    const ParameterSweep sweep(
        base, {parseSweepSetting("Soil moisture=0,1;0,2"), parseSweepSetting("Time step=3600,7200")}, {}, ',');
    StudyOptions study;
    addSweepColumns(study, sweep);
    EXPECT_EQ(study.LeadingTitles, (std::vector<std::string>{"Soil moisture", "Time step"}));
    // The last entry changes fastest, as the files are numbered.
    EXPECT_EQ(study.LeadingValues, (std::vector<std::vector<std::string>>{
                                       {"0.1", "3600"}, {"0.1", "7200"}, {"0.2", "3600"}, {"0.2", "7200"}}));

    const test::TempDir dir;
    test::writeBytes(dir.file("0.2_3600.gvp"), base);
    EXPECT_EQ(sweepFileReplacing(sweep, dir.path(), dir.file("0.2_3600.gvp")), dir.file("0.2_3600.gvp"));
    EXPECT_EQ(sweepFileReplacing(sweep, dir.file("elsewhere"), dir.file("0.2_3600.gvp")), std::nullopt);
}

}  // namespace
}  // namespace kellerix
