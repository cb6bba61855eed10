#include "plots/time_axis.h"

#include <QCoreApplication>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace kellerix::plots {

namespace {

const char* const ShortMonthNames[12] = {
    QT_TRANSLATE_NOOP("TimeAxis", "янв"), QT_TRANSLATE_NOOP("TimeAxis", "фев"), QT_TRANSLATE_NOOP("TimeAxis", "мар"),
    QT_TRANSLATE_NOOP("TimeAxis", "апр"), QT_TRANSLATE_NOOP("TimeAxis", "май"), QT_TRANSLATE_NOOP("TimeAxis", "июн"),
    QT_TRANSLATE_NOOP("TimeAxis", "июл"), QT_TRANSLATE_NOOP("TimeAxis", "авг"), QT_TRANSLATE_NOOP("TimeAxis", "сен"),
    QT_TRANSLATE_NOOP("TimeAxis", "окт"), QT_TRANSLATE_NOOP("TimeAxis", "ноя"), QT_TRANSLATE_NOOP("TimeAxis", "дек")};

// Months since January of year 0: the count the label steps divide.
long long monthNumber(const CalendarMonth& m) { return static_cast<long long>(m.year) * 12 + (m.month - 1); }

CalendarMonth nextMonth(const CalendarMonth& m)
{
    const int year = m.month == 12 ? m.year + 1 : m.year;
    const int month = m.month == 12 ? 1 : m.month + 1;
    return {year, month, encodeDate(year, month, 1)};
}

}  // namespace

std::vector<CalendarMonth> monthStartsWithin(Date first, Date last)
{
    std::vector<CalendarMonth> out;
    if (!(first <= last)) return out;
    const DateParts d = decodeDate(first);
    CalendarMonth m{d.year, d.month, encodeDate(d.year, d.month, 1)};
    if (m.start < first) m = nextMonth(m);
    for (; m.start <= last; m = nextMonth(m)) out.push_back(m);
    return out;
}

std::vector<CalendarMonth> monthsTouched(Date first, Date last)
{
    std::vector<CalendarMonth> out;
    if (!(first <= last)) return out;
    const DateParts d = decodeDate(first);
    for (CalendarMonth m{d.year, d.month, encodeDate(d.year, d.month, 1)}; m.start <= last; m = nextMonth(m))
        out.push_back(m);
    return out;
}

QString shortMonthName(int month)
{
    if (month < 1 || month > 12) return {};
    return QCoreApplication::translate("TimeAxis", ShortMonthNames[month - 1]);
}

QString yearLabel(int year)
{
    return QCoreApplication::translate("TimeAxis", "%1г").arg(((year % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

int monthLabelStep(double monthWidth, double labelWidth, double gap)
{
    const double needed = labelWidth + gap;
    for (int step : {1, 2, 3, 6, 12})
        if (step * monthWidth >= needed) return step;
    // Whole years, 1, 2 or 5 times a power of ten, up to a million.
    for (int power = 1; power <= 100000; power *= 10)
        for (int years : {2 * power, 5 * power, 10 * power})
            if (years * 12.0 * monthWidth >= needed) return years * 12;
    return 12000000;
}

std::vector<MonthLabel> monthLabels(const std::vector<CalendarMonth>& months, const std::vector<double>& xs,
                                    double labelWidth, double gap)
{
    std::vector<MonthLabel> out;
    const std::size_t count = std::min(months.size(), xs.size());
    if (count == 0) return out;
    double narrowest = std::numeric_limits<double>::max();
    for (std::size_t n = 1; n < count; ++n) narrowest = std::min(narrowest, xs[n] - xs[n - 1]);
    const int step = count > 1 ? monthLabelStep(narrowest, labelWidth, gap) : 1;
    for (std::size_t n = 0; n < count; ++n) {
        const CalendarMonth& m = months[n];
        if (monthNumber(m) % step != 0) continue;
        out.push_back({xs[n], shortMonthName(m.month), out.empty() || m.month == 1 ? yearLabel(m.year) : QString()});
    }
    return out;
}

double monthLabelWidth(const QFontMetricsF& fm)
{
    double widest = fm.horizontalAdvance(yearLabel(0));
    for (int m = 1; m <= 12; ++m) widest = std::max(widest, fm.horizontalAdvance(shortMonthName(m)));
    return widest;
}

}  // namespace kellerix::plots
