// EnergyPlus weather texts for tests, written here field by field: 8
// header lines and 35 fields per hourly record.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/floating_point.h"
#include "model/number_text.h"

namespace kellerix::test {

struct EpwHour {
    int Month, Day, Hour;
    Ext AirTemperature, Irradiance, WindVelocity;
};

inline std::string epwHeader()
{
    return "LOCATION,TESTVILLE,-,RUS,Test,000000,55.75,37.63,3.0,156.0\n"
           "DESIGN CONDITIONS,0\n"
           "TYPICAL/EXTREME PERIODS,0\n"
           "GROUND TEMPERATURES,0\n"
           "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\n"
           "COMMENTS 1,written by a test\n"
           "COMMENTS 2,\n"
           "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\n";
}

// One record line (without its line end); `year` goes into field 1.
inline std::string epwRecord(const EpwHour& h, int year = 1999)
{
    auto n = [](Ext v) { return formatGeneral(v, '.'); };
    return std::to_string(year) + "," + std::to_string(h.Month) + "," + std::to_string(h.Day) + "," +
           std::to_string(h.Hour) + ",60,?9?9?9?9E0?9?9?9?9?9?9?9?9?9?9?9?9?9?9?9*9*9?9?9?9," + n(h.AirTemperature) +
           ",-5.0,80,99500,0,0,280," + n(h.Irradiance) + ",0,0,0,0,0,0,180," + n(h.WindVelocity) +
           ",10,10,20.0,77777,9,999999999,0,0.0,0,88,0.2,0.0,0.0";
}

inline int epwDaysInMonth(int month, bool leap)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap ? 29 : days[month - 1];
}

// `days` whole days of hours from (month, day), each filled by `values`.
inline std::vector<EpwHour> epwHours(int month, int day, int days, bool leap,
                                     const std::function<void(EpwHour&)>& values)
{
    std::vector<EpwHour> out;
    for (int d = 0; d < days; ++d) {
        for (int hour = 1; hour <= 24; ++hour) {
            EpwHour h{month, day, hour, 0, 0, 0};
            values(h);
            out.push_back(h);
        }
        if (++day > epwDaysInMonth(month, leap)) {
            day = 1;
            month = month % 12 + 1;
        }
    }
    return out;
}

inline std::string epwText(const std::vector<EpwHour>& hours)
{
    std::string text = epwHeader();
    for (const EpwHour& h : hours) text += epwRecord(h) + "\r\n";
    return text;
}

}  // namespace kellerix::test
