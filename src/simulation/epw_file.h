// EnergyPlus weather files (EPW): typical and extreme years of thousands
// of stations. A file is text: 8 header lines (the first starts with
// "LOCATION"), then one comma-separated record per hour, January 1st
// hour 1 first. Of a record the program takes, counted from 1: field 2
// month, 3 day, 4 hour (1..24, the hour that ends at that time), 7 dry-bulb
// temperature (°C), 14 global horizontal irradiance (Wh/m² over the hour,
// so the hour's mean in W/m²) and 22 wind speed (m/s). Numbers are written
// with a decimal point.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/calculation_parameters.h"
#include "model/error.h"
#include "model/floating_point.h"
#include "simulation/climate_file.h"

namespace kellerix {

// A weather file the program cannot take; the message names the file and,
// where there is one, the line and the field.
class EpwError : public Error {
public:
    using Error::Error;
};

struct EpwRecord {
    int Line = 0;  // line of the file, counted from 1 (the header is lines 1..8)
    int Month = 0, Day = 0, Hour = 0;
    Ext AirTemperature = 0;  // °C
    Ext Irradiance = 0;      // W/m²
    Ext WindVelocity = 0;    // m/s
};

// The records of an EPW text, in file order. Every record must be the hour
// after the one before it (the year is not compared: a typical year joins
// months of different years); February 29th is read and dropped, so a
// leap-year file gives the same 8760 hours as any other. A missing value
// (dry bulb 99.9, irradiance 9999, wind speed 999 and above), a value no
// weather has (air below -90 or above 70 °C, irradiance below 0 or above
// 1500 W/m², wind below 0 or above 40 m/s), a text that is not a number, a
// record out of order or a record with fewer than the 35 fields of the
// format (a cut line) throws EpwError naming `fileName`, the line and the
// field; control bytes of a field show as \xNN.
// Empty lines are allowed only after the last record.
std::vector<EpwRecord> parseEpw(std::string_view text, const std::string& fileName);

// The whole year of the file at `path`: parseEpw, then exactly 8760 hours
// from January 1st hour 1 to December 31st hour 24. A missing file throws
// IoError; anything else the file lacks throws EpwError.
std::vector<EpwRecord> readEpwYear(const std::string& path);

// The hours as lines of the program's climate file: "irradiance;air
// temperature;wind speed", numbers in the general format with
// `decimalSeparator`, every line ending with a line feed.
std::string climateFileText(const std::vector<EpwRecord>& hours, char decimalSeparator);

// Means of each month, January first, over every hour of the month that
// `hours` holds (a full year: every month has hours).
struct MonthlyClimateMeans {
    std::array<Ext, 12> AirTemperature{};  // mean air temperature, °C
    std::array<Ext, 12> Amplitude{};       // half the mean daily range (max − min of a day's hours), °C
    std::array<Ext, 12> WindVelocity{};    // mean wind speed, m/s
    std::array<Ext, 12> Irradiance{};      // mean global irradiance over all hours, night included, W/m²
};
MonthlyClimateMeans monthlyMeans(const std::vector<EpwRecord>& hours);

// Fills the monthly climate table of `p` with the means: air temperature,
// amplitude, wind velocity and irradiance, each rounded to two decimals
// (as such tables are usually written) and formatted in the general
// format with `decimalSeparator`. The absorption coefficients stay.
void fillMonthlyClimate(CalculationParameters& p, const MonthlyClimateMeans& means, char decimalSeparator);

}  // namespace kellerix
