#include "simulation/run_calendar.h"

#include "model/number_text.h"

namespace kellerix {

RunCalendar::RunCalendar(bool climateImport, int timeStep, int calculationPeriod, int resultsPeriod)
    : timeStep_(timeStep), resultsPeriod_(resultsPeriod)
{
    StartDate = climateImport ? 2.0 : 17.5;
    EndDate = StartDate;
    CurrentDate = StartDate;
    int p = calculationPeriod;
    while (p >= 12) {
        EndDate = withYear(EndDate, yearOf(EndDate) + 1);
        p -= 12;
    }
    EndDate = withMonth(EndDate, p + 1);
    MonthCount = static_cast<int>(monthsBetween(StartDate, EndDate)) + 1;
}

bool RunCalendar::inResultsPeriod(int monthNumber) const
{
    return static_cast<long long>(MonthCount) - resultsPeriod_ <= monthNumber - 1;
}

int RunCalendar::monthIndex(int monthNumber)
{
    int m = monthNumber;
    while (m > 12) m -= 12;
    return m;
}

int RunCalendar::beginMonth(int monthNumber)
{
    const int m = monthIndex(monthNumber);
    const int nextDays = m == 12 ? 31 : daysInMonth(yearOf(CurrentDate), m + 1);
    const float halfSum = static_cast<float>(Ext(daysInMonthOf(CurrentDate)) / 2 + Ext(nextDays) / 2);
    MonthEndDate = CurrentDate + static_cast<double>(halfSum);
    StepsInMonth =
        static_cast<int>(roundHalfEven(static_cast<Ext>(secondsBetween(CurrentDate, MonthEndDate)) / Ext(timeStep_)));
    return StepsInMonth;
}

void RunCalendar::advanceClock()
{
    CurrentDate = static_cast<double>(static_cast<Ext>(CurrentDate) + Ext(timeStep_) / 86400);
}

}  // namespace kellerix
