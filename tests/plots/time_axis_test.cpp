#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

#include "model/calendar.h"
#include "plots/time_axis.h"

namespace kellerix::plots {
namespace {

QStringList monthsOf(const std::vector<MonthLabel>& labels)
{
    QStringList out;
    for (const MonthLabel& l : labels) out << l.month;
    return out;
}

QStringList yearsOf(const std::vector<MonthLabel>& labels)
{
    QStringList out;
    for (const MonthLabel& l : labels) out << l.year;
    return out;
}

// Positions of the month starts on an axis of `width` pixels from `first`
// to `last`, as a chart places them.
std::vector<double> positions(const std::vector<CalendarMonth>& months, Date first, Date last, double width)
{
    std::vector<double> xs;
    for (const CalendarMonth& m : months) xs.push_back((m.start - first) / (last - first) * width);
    return xs;
}

// Fourteen months from 1 October 2020 with room for every label: each
// month's name, the year at the first tick and at January.
TEST(TimeAxis, FourteenMonthsFromOctoberNameEveryMonthAndTheYearAtJanuary)
{
    const Date first = encodeDate(2020, 10, 1), last = encodeDate(2021, 11, 30, 18 * 3600000LL);
    const std::vector<CalendarMonth> months = monthStartsWithin(first, last);
    ASSERT_EQ(months.size(), 14u);
    EXPECT_EQ(months.front(), (CalendarMonth{2020, 10, first}));
    EXPECT_EQ(months.back(), (CalendarMonth{2021, 11, encodeDate(2021, 11, 1)}));

    const std::vector<MonthLabel> labels = monthLabels(months, positions(months, first, last, 1000), 30);
    EXPECT_EQ(monthsOf(labels), QStringList({"окт", "ноя", "дек", "янв", "фев", "мар", "апр", "май", "июн", "июл",
                                             "авг", "сен", "окт", "ноя"}));
    EXPECT_EQ(yearsOf(labels), QStringList({"20г", "", "", "21г", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(labels[3].x, (encodeDate(2021, 1, 1) - first) / (last - first) * 1000);
}

// A results period that starts in the middle of a month (the monthly
// climate's runs start on the 16th at noon): the first tick is the next
// month's start, and it carries the year.
TEST(TimeAxis, AMidMonthStartTicksFromTheNextMonth)
{
    const Date first = encodeDate(1902, 1, 16, 12 * 3600000LL);
    const Date last = encodeDate(1903, 1, 16, 12 * 3600000LL);
    const std::vector<CalendarMonth> months = monthStartsWithin(first, last);
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months.front().month, 2);
    EXPECT_EQ(months.back(), (CalendarMonth{1903, 1, encodeDate(1903, 1, 1)}));
    const std::vector<MonthLabel> labels = monthLabels(months, positions(months, first, last, 900), 30);
    EXPECT_EQ(labels.front().month, QStringLiteral("фев"));
    EXPECT_EQ(labels.front().year, QStringLiteral("02г"));
    EXPECT_EQ(labels.back().year, QStringLiteral("03г"));
    // The months touched include the one the period starts in.
    EXPECT_EQ(monthsTouched(first, last).size(), 13u);
    EXPECT_EQ(monthsTouched(first, last).front(), (CalendarMonth{1902, 1, encodeDate(1902, 1, 1)}));
    // Nothing for a reversed or empty range.
    EXPECT_TRUE(monthStartsWithin(last, first).empty());
    EXPECT_TRUE(monthLabels({}, {}, 30).empty());
}

struct StepCase {
    double monthWidth;
    double labelWidth;
    int step;
};

class MonthLabelStep : public testing::TestWithParam<StepCase> {};

// Labels 30 pixels wide with a gap of 8 need 38 pixels between ticks.
TEST_P(MonthLabelStep, IsTheFirstStepThatLeavesTheGap)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(monthLabelStep(c.monthWidth, c.labelWidth), c.step);
}

INSTANTIATE_TEST_SUITE_P(Widths, MonthLabelStep,
                         testing::Values(StepCase{50, 30, 1},      // room for every month
                                         StepCase{38, 30, 1},      // exactly room
                                         StepCase{20, 30, 2},      // every other month
                                         StepCase{13, 30, 3},      // quarters
                                         StepCase{12, 30, 6},      // 36 < 38: half years
                                         StepCase{3.5, 30, 12},    // years
                                         StepCase{1.5, 30, 60},    // 24 months give 36 < 38: five years
                                         StepCase{0.3, 30, 240},   // twenty years
                                         StepCase{0, 30, 12000000}));  // no room at all: stops

// A ten-year run on 1000 pixels: the labels thin out to every sixth month,
// on January and July, never closer than a label's width and the gap, and
// the year under every January.
TEST(TimeAxis, ALongRunThinsItsLabelsSoTheyNeverOverlap)
{
    const Date first = encodeDate(1900, 1, 16, 12 * 3600000LL), last = encodeDate(1910, 1, 16);
    const std::vector<CalendarMonth> months = monthStartsWithin(first, last);
    ASSERT_EQ(months.size(), 120u);
    const double width = 30, gap = 8;
    const std::vector<MonthLabel> labels = monthLabels(months, positions(months, first, last, 1000), width, gap);
    ASSERT_FALSE(labels.empty());
    for (std::size_t n = 1; n < labels.size(); ++n)
        EXPECT_GE(labels[n].x - labels[n - 1].x, width + gap) << n;
    for (const MonthLabel& l : labels) EXPECT_TRUE(l.month == "янв" || l.month == "июл") << l.month.toStdString();
    EXPECT_EQ(labels.size(), 20u);  // July 1900 … January 1910
    for (const MonthLabel& l : labels) EXPECT_EQ(!l.year.isEmpty(), l.month == "янв" || &l == &labels.front());

    // A century squeezed into the same width: a label every so many years,
    // still apart.
    const std::vector<CalendarMonth> century = monthStartsWithin(first, encodeDate(2000, 1, 1));
    const std::vector<MonthLabel> sparse =
        monthLabels(century, positions(century, first, encodeDate(2000, 1, 1), 800), width, gap);
    ASSERT_GE(sparse.size(), 2u);
    for (std::size_t n = 1; n < sparse.size(); ++n) EXPECT_GE(sparse[n].x - sparse[n - 1].x, width + gap) << n;
    for (const MonthLabel& l : sparse) EXPECT_EQ(l.month, QStringLiteral("янв"));
}

TEST(TimeAxis, YearsAreWrittenAsTheDateTextsWriteThem)
{
    EXPECT_EQ(yearLabel(1902), QStringLiteral("02г"));
    EXPECT_EQ(yearLabel(2020), QStringLiteral("20г"));
    EXPECT_EQ(yearLabel(1999), QStringLiteral("99г"));
    EXPECT_EQ(shortMonthName(5), QStringLiteral("май"));
    EXPECT_EQ(shortMonthName(12), QStringLiteral("дек"));
    EXPECT_EQ(shortMonthName(13), QString());
}

}  // namespace
}  // namespace kellerix::plots
