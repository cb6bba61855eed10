#include "model/calendar.h"

#include <chrono>
#include <cmath>

#include "model/number_text.h"

namespace kellerix {
namespace {

constexpr std::int64_t MsPerDay = 86'400'000;

// Day number of 30 December 1899 on the system clock's day count.
constexpr std::chrono::sys_days Epoch{std::chrono::year{1899} / std::chrono::December / 30};

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

Date fromDayAndTime(std::int64_t days, std::int64_t msOfDay)
{
    return static_cast<double>(static_cast<Ext>(days) + static_cast<Ext>(msOfDay) / MsPerDay);
}

Date recode(Date d, int year, int month, int day)
{
    const DateParts p = decodeDate(d);
    const std::int64_t ms =
        ((static_cast<std::int64_t>(p.hour) * 60 + p.minute) * 60 + p.second) * 1000 + p.millisecond;
    return encodeDate(year, month, day, ms);
}

}  // namespace

std::int64_t dateToMilliseconds(Date d) { return roundHalfEven(static_cast<Ext>(d) * MsPerDay); }

DateParts decodeDate(Date d)
{
    const std::int64_t ms = dateToMilliseconds(d);
    const std::int64_t days = floorDiv(ms, MsPerDay);
    std::int64_t rest = ms - days * MsPerDay;
    const std::chrono::year_month_day ymd{Epoch + std::chrono::days{days}};
    DateParts p{};
    p.year = static_cast<int>(ymd.year());
    p.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    p.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    p.hour = static_cast<int>(rest / 3'600'000);
    rest %= 3'600'000;
    p.minute = static_cast<int>(rest / 60'000);
    rest %= 60'000;
    p.second = static_cast<int>(rest / 1000);
    p.millisecond = static_cast<int>(rest % 1000);
    return p;
}

Date encodeDate(int year, int month, int day, std::int64_t millisecondOfDay)
{
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{static_cast<unsigned>(day)}};
    if (month < 1 || month > 12 || day < 1 || !ymd.ok())
        throw CalendarError("Недопустимая дата: " + std::to_string(day) + "." + std::to_string(month) + "." +
                            std::to_string(year));
    const std::int64_t days = (std::chrono::sys_days{ymd} - Epoch).count();
    return fromDayAndTime(days, millisecondOfDay);
}

int yearOf(Date d) { return decodeDate(d).year; }
int monthOf(Date d) { return decodeDate(d).month; }

int daysInMonth(int year, int month)
{
    using namespace std::chrono;
    return static_cast<int>(static_cast<unsigned>(
        year_month_day_last{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / last}.day()));
}

int daysInMonthOf(Date d)
{
    const DateParts p = decodeDate(d);
    return daysInMonth(p.year, p.month);
}

Date withYear(Date d, int year)
{
    const DateParts p = decodeDate(d);
    return recode(d, year, p.month, p.day);
}

Date withMonth(Date d, int month)
{
    const DateParts p = decodeDate(d);
    return recode(d, p.year, month, p.day);
}

Date withDay(Date d, int day)
{
    const DateParts p = decodeDate(d);
    return recode(d, p.year, p.month, day);
}

std::int64_t monthsBetween(Date a, Date b)
{
    const std::int64_t diff = std::llabs(dateToMilliseconds(a) - dateToMilliseconds(b));
    return diff / 2'629'800'000LL;
}

std::int64_t secondsBetween(Date a, Date b)
{
    const std::int64_t diff = std::llabs(dateToMilliseconds(a) - dateToMilliseconds(b));
    return diff / 1000;
}

std::string dateText(Date d)
{
    const DateParts p = decodeDate(d);
    const int yy = ((p.year % 100) + 100) % 100;
    std::string s = std::to_string(p.hour) + "ч" + std::to_string(p.day) + "д" + std::to_string(p.month) + "м";
    if (yy < 10) s += '0';
    s += std::to_string(yy) + "г";
    return s;
}

}  // namespace kellerix
