// Dates as days since 30 December 1899, 00:00 (the fraction is the time of
// day), Gregorian calendar. Every decomposition works on the date rounded
// to the nearest millisecond, so the tiny drift of an accumulated clock
// never moves a whole hour or a month start.
#pragma once

#include "model/error.h"
#include <cstdint>
#include <string>

namespace kellerix {

using Date = double;

class CalendarError : public Error {
public:
    using Error::Error;
};

struct DateParts {
    int year, month, day;  // month 1..12, day 1..31
    int hour, minute, second, millisecond;
};

// Milliseconds since 30 December 1899 of the date, rounded to nearest.
std::int64_t dateToMilliseconds(Date d);

DateParts decodeDate(Date d);
Date encodeDate(int year, int month, int day, std::int64_t millisecondOfDay = 0);

int yearOf(Date d);
int monthOf(Date d);
int daysInMonth(int year, int month);
int daysInMonthOf(Date d);

// The same date with the year, month or day replaced; the time of day is
// kept. A day that does not exist throws CalendarError.
Date withYear(Date d, int year);
Date withMonth(Date d, int month);
Date withDay(Date d, int day);

// |a - b| in whole milliseconds, divided by 30.4375 days and truncated.
std::int64_t monthsBetween(Date a, Date b);
// |a - b| in whole milliseconds, divided by 1000 and truncated.
std::int64_t secondsBetween(Date a, Date b);

// "hчdдmмyг": hour, day and month without leading zeros, two-digit year.
std::string dateText(Date d);

}  // namespace kellerix
