// The calendar of a run: start and end dates, the months of the run, the
// steps of each month and the clock.
#pragma once

#include "model/calendar.h"

namespace kellerix {

class RunCalendar {
public:
    // The run starts on 16 January 1900, 12:00 (monthly climate) or on
    // 1 January 1900, 00:00 (imported climate) and ends calculationPeriod
    // calendar months later.
    RunCalendar(bool climateImport, int timeStep, int calculationPeriod, int resultsPeriod);

    Date StartDate = 0;
    Date EndDate = 0;
    Date CurrentDate = 0;
    Date MonthEndDate = 0;
    int MonthCount = 0;
    int StepsInMonth = 0;

    // The month is one of the last ResultsPeriod months of the run.
    bool inResultsPeriod(int monthNumber) const;
    // Calendar month (1..12) of the climate data of a month of the run.
    static int monthIndex(int monthNumber);

    // Fixes the planned end and the number of steps of the month starting
    // at CurrentDate; returns StepsInMonth.
    int beginMonth(int monthNumber);
    // Advances the clock by one time step.
    void advanceClock();

    int timeStep() const { return timeStep_; }
    int resultsPeriod() const { return resultsPeriod_; }

private:
    int timeStep_;
    int resultsPeriod_;
};

}  // namespace kellerix
