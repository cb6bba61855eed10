#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/calendar.h"
#include "simulation/run_calendar.h"
#include "support/date_text.h"

namespace kellerix {
namespace {

using test::at;

struct MonthTrace {
    std::vector<std::string> starts;
    std::vector<int> steps;
    long long totalSteps = 0;
    Date nextStart = 0;
};

// Steps a calendar through `months` months as the run does.
MonthTrace trace(RunCalendar& c, int months)
{
    MonthTrace t;
    for (int month = 1; month <= months; ++month) {
        t.starts.push_back(at(c.CurrentDate));
        const int steps = c.beginMonth(month);
        t.steps.push_back(steps);
        for (int s = 0; s < steps; ++s) c.advanceClock();
        t.totalSteps += steps;
    }
    t.nextStart = c.CurrentDate;
    return t;
}

TEST(RunCalendarTest, MonthlyClimateYearWithHourlySteps)
{
    RunCalendar c(false, 3600, 12, 12);
    const MonthTrace t = trace(c, 12);
    const std::vector<std::string> starts = {"16.1.1900 12:00",  "15.2.1900 0:00",  "16.3.1900 12:00",
                                             "16.4.1900 0:00",   "16.5.1900 12:00", "16.6.1900 0:00",
                                             "16.7.1900 12:00",  "16.8.1900 12:00", "16.9.1900 0:00",
                                             "16.10.1900 12:00", "16.11.1900 0:00", "16.12.1900 12:00"};
    EXPECT_EQ(t.starts, starts);
    EXPECT_EQ(t.steps, (std::vector<int>{708, 708, 732, 732, 732, 732, 744, 732, 732, 732, 732, 744}));
    EXPECT_EQ(t.totalSteps, 8760);
    EXPECT_EQ(at(t.nextStart), "16.1.1901 12:00");
}

TEST(RunCalendarTest, ImportedClimateYearWithHourlySteps)
{
    RunCalendar c(true, 3600, 12, 12);
    const MonthTrace t = trace(c, 12);
    EXPECT_EQ(t.starts[0], "1.1.1900 0:00");
    EXPECT_EQ(t.starts[1], "30.1.1900 12:00");
    EXPECT_EQ(t.starts[2], "2.3.1900 12:00");
    EXPECT_EQ(t.starts[3], "2.4.1900 0:00");
    EXPECT_EQ(t.starts[11], "2.12.1900 12:00");
    EXPECT_EQ(t.totalSteps, 8796);
    EXPECT_EQ(at(t.nextStart), "2.1.1901 12:00");
}

TEST(RunCalendarTest, LeapYearJanuaryAndFebruaryLastThirtyDays)
{
    RunCalendar c(false, 3600, 60, 12);
    const MonthTrace t = trace(c, 50);
    // Months 49 and 50 are January and February 1904.
    EXPECT_EQ(t.starts[48], "16.1.1904 12:00");
    EXPECT_EQ(t.steps[48], 720);
    EXPECT_EQ(t.steps[49], 720);
    EXPECT_EQ(at(t.nextStart), "16.3.1904 12:00");
    EXPECT_EQ(t.steps[36], 708);  // January 1903
}

TEST(RunCalendarTest, LongTimeSteps)
{
    RunCalendar c13800(false, 13800, 12, 12);
    const MonthTrace a = trace(c13800, 2);
    EXPECT_EQ(a.steps[0], 185);
    EXPECT_EQ(a.starts[1], "15.2.1900 1:10");

    RunCalendar day(false, 86400, 12, 12);
    const MonthTrace b = trace(day, 2);
    EXPECT_EQ(b.steps[0], 30);  // 29.5 days: ties to even
    EXPECT_EQ(b.starts[1], "15.2.1900 12:00");
}

TEST(RunCalendarTest, MonthCountAndResultsPeriod)
{
    const std::vector<std::pair<int, int>> periods = {{0, 1}, {1, 2}, {12, 12}, {13, 14}, {24, 24}, {36, 36}};
    for (const auto& [period, months] : periods)
        EXPECT_EQ(RunCalendar(false, 13800, period, 12).MonthCount, months) << "period " << period;
    EXPECT_EQ(RunCalendar(true, 3600, 13, 12).MonthCount, 14);

    const RunCalendar c(false, 13800, 36, 12);
    for (int m = 1; m <= 36; ++m) EXPECT_EQ(c.inResultsPeriod(m), m >= 25) << m;
    const RunCalendar all(false, 13800, 12, 40);
    const RunCalendar none(false, 13800, 12, 0);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_TRUE(all.inResultsPeriod(m));
        EXPECT_FALSE(none.inResultsPeriod(m));
    }
    EXPECT_EQ(RunCalendar::monthIndex(1), 1);
    EXPECT_EQ(RunCalendar::monthIndex(12), 12);
    EXPECT_EQ(RunCalendar::monthIndex(25), 1);
}

// The accumulated clock drifts by tiny amounts; the date text of every
// step of a year must still show the whole hour the step ends on.
TEST(RunCalendarTest, ClockDriftNeverLosesAnHour)
{
    RunCalendar c(false, 3600, 12, 12);
    long long step = 0;
    for (int month = 1; month <= 12; ++month) {
        const int steps = c.beginMonth(month);
        for (int s = 0; s < steps; ++s) {
            c.advanceClock();
            ++step;
            const Date exact = 17.5 + static_cast<double>(step) / 24.0;
            ASSERT_EQ(dateText(c.CurrentDate), dateText(exact)) << "step " << step;
        }
    }
}

}  // namespace
}  // namespace kellerix
