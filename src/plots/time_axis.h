// The time axis of the charts: a tick at the start of every calendar month,
// labelled with the month's short name ("янв", "фев", …) and, on a second
// line, the year at January and at the first label; labels thinned to
// every 2nd, 3rd, 6th, 12th … month when months are too narrow for them.
// The dates are the run's own (days since 30 December 1899); the months
// come from the calendar of the results, never from a calendar of its own.
#pragma once

#include <QString>

#include <vector>

#include "model/calendar.h"

class QFontMetricsF;

namespace kellerix::plots {

// A calendar month: its year, its number 1..12 and the date of its start
// (the first day, 00:00).
struct CalendarMonth {
    int year = 0;
    int month = 0;
    Date start = 0;
    bool operator==(const CalendarMonth&) const = default;
};

// The months whose start lies within [first, last], in order.
std::vector<CalendarMonth> monthStartsWithin(Date first, Date last);
// The months that [first, last] touches, the month of `first` first.
std::vector<CalendarMonth> monthsTouched(Date first, Date last);

// "янв" … "дек" for months 1..12.
QString shortMonthName(int month);
// A year as the date texts write it: two digits and "г" ("02г").
QString yearLabel(int year);

// The text under one month's tick: the short name, and the year when it
// is shown there (empty otherwise).
struct MonthLabel {
    double x = 0;  // pixels, the tick's position
    QString month;
    QString year;
    bool operator==(const MonthLabel&) const = default;
};

// Every how many months a label goes: the smallest of 1, 2, 3, 6, 12 and
// then whole multiples of 12 years (24, 60, 120, …) at which labels
// `labelWidth` pixels wide, `monthWidth` pixels per month apart, leave a
// gap of at least `gap` pixels.
int monthLabelStep(double monthWidth, double labelWidth, double gap = 8);

// The labels of `months`, month n at xs[n]: every month whose number of
// months since January of year 0 is a multiple of the step (so January
// always carries one when any January does); the year at January and at
// the first label. The step follows the narrowest distance between
// neighbouring months.
std::vector<MonthLabel> monthLabels(const std::vector<CalendarMonth>& months, const std::vector<double>& xs,
                                    double labelWidth, double gap = 8);

// The width a month label needs in `fm`: the widest month name or year.
double monthLabelWidth(const QFontMetricsF& fm);

}  // namespace kellerix::plots
