// The words of a run's progress: durations rounded for reading, the time
// left from the pace of the months done, the month a stop interrupted.
#include <gtest/gtest.h>

#include "jobs/run_progress.h"

namespace kellerix::ui {
namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

struct DurationCase {
    double Seconds;
    const char* Text;
};

class DurationText : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationText, RoundsToWhatIsWorthReading) { EXPECT_EQ(durationText(GetParam().Seconds), q(GetParam().Text)); }

INSTANTIATE_TEST_SUITE_P(Durations, DurationText,
                         ::testing::Values(DurationCase{0.0, "0,0 с"},          //
                                           DurationCase{-0.3, "0,0 с"},         // a clock never runs back
                                           DurationCase{4.24, "4,2 с"},         //
                                           DurationCase{9.96, "10 с"},          // no "10,0 с"
                                           DurationCase{12.4, "12 с"},          //
                                           DurationCase{59.6, "1 мин 00 с"},    // no "60 с"
                                           DurationCase{185.0, "3 мин 05 с"},   //
                                           DurationCase{3599.7, "1 ч 00 мин"},  // no "60 мин 00 с"
                                           DurationCase{4020.0, "1 ч 07 мин"}));

TEST(ProgressText, EstimatesTheTimeLeftFromTheMonthsDone)
{
    // Five months in 2 s: 0,4 s a month, 31 months to go.
    EXPECT_EQ(progressText(5, 36, 2.0), q("Месяц 5 из 36, осталось около 12 с"));
    EXPECT_EQ(progressText(1, 3, 40.0), q("Месяц 1 из 3, осталось около 1 мин 20 с"));
    // Before the first month there is no pace to go by; after the last
    // nothing is left.
    EXPECT_EQ(progressText(0, 36, 5.0), q("Месяц 0 из 36"));
    EXPECT_EQ(progressText(36, 36, 14.4), q("Месяц 36 из 36"));
}

TEST(RunEndText, NamesTheMonthInWorkAndTheTimeTaken)
{
    // The month being calculated is the one after those done.
    EXPECT_EQ(stoppedText(0, 36), q("Расчет прерван на месяце 1"));
    EXPECT_EQ(stoppedText(4, 36), q("Расчет прерван на месяце 5"));
    EXPECT_EQ(stoppedText(36, 36), q("Расчет прерван на месяце 36"));
    EXPECT_EQ(finishedText(12.4), q("Расчет завершен за 12 с"));
    EXPECT_EQ(finishedText(3.25), q("Расчет завершен за 3,3 с"));
}

}  // namespace
}  // namespace kellerix::ui
