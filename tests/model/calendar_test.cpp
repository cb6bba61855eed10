#include <gtest/gtest.h>

#include "model/calendar.h"
#include "support/date_text.h"

namespace kellerix {
namespace {

using test::at;

TEST(CalendarTest, DatesAndTheirParts)
{
    EXPECT_EQ(at(2.0), "1.1.1900 0:00");
    EXPECT_EQ(at(17.5), "16.1.1900 12:00");
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    EXPECT_EQ(daysInMonth(1904, 2), 29);
    EXPECT_EQ(daysInMonth(2000, 2), 29);
    EXPECT_DOUBLE_EQ(encodeDate(1900, 1, 16, 43'200'000), 17.5);
    EXPECT_EQ(at(withYear(17.5, 1903)), "16.1.1903 12:00");
    EXPECT_EQ(at(withMonth(17.5, 7)), "16.7.1900 12:00");
    EXPECT_THROW(withDay(2.0, 30 + 1 + 1), CalendarError);
    EXPECT_THROW(withMonth(encodeDate(1900, 1, 31), 2), CalendarError);
    EXPECT_EQ(monthsBetween(17.5, withYear(17.5, 1903)), 35);
    EXPECT_EQ(secondsBetween(17.5, 18.5), 86400);
    EXPECT_EQ(secondsBetween(18.5, 17.5), 86400);
}

TEST(CalendarTest, DateText)
{
    EXPECT_EQ(dateText(17.5), "12ч16д1м00г");
    EXPECT_EQ(dateText(encodeDate(1900, 2, 15)), "0ч15д2м00г");
    EXPECT_EQ(dateText(encodeDate(1903, 11, 5, 23 * 3'600'000LL)), "23ч5д11м03г");
    // A date a hair before the hour still shows that hour.
    EXPECT_EQ(dateText(17.5 - 1e-10), "12ч16д1м00г");
}

}  // namespace
}  // namespace kellerix
