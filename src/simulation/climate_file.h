// The imported climate table: 8760 records of irradiance, air temperature
// and wind speed, read from "Climate.csv" (typical year) and
// "extremeclimate.csv" (extreme year).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kellerix {

struct ClimateRecord {
    float Irradiance = 0;      // W/m²
    float AirTemperature = 0;  // °C
    float WindVelocity = 0;    // m/s
};

constexpr int ClimateRecordCount = 8760;

// Records numbered 1..8760; all values start at 0. A load overwrites only
// what its file supplies.
class HourlyClimate {
public:
    ClimateRecord& operator[](int record) { return records_[static_cast<std::size_t>(record - 1)]; }
    const ClimateRecord& operator[](int record) const { return records_[static_cast<std::size_t>(record - 1)]; }

private:
    std::array<ClimateRecord, ClimateRecordCount> records_{};
};

inline constexpr const char* TypicalClimateFileName = "Climate.csv";
inline constexpr const char* ExtremeClimateFileName = "extremeclimate.csv";

// Reads the file line by line into records 1, 2, ...: the values of a line
// separated by `separator` go into the fields in column order. Lines after
// the 8760th and values after the third are not read. A UTF-8 byte-order
// mark is skipped; lines end with LF or CR LF. Answers the number of
// records the file supplied. A missing file throws IoError with the table
// unchanged; a value that is not a number, or one no climate has
// (irradiance outside 0..1500 W/m², air outside -100..100 °C, wind outside
// 0..150 m/s), throws ConversionError naming the file, the line (and the
// field of a value out of range), with the lines before it already stored.
int LoadCSVFile(const std::string& fileName, char separator, char decimalSeparator, HourlyClimate& table);

// LoadCSVFile on the file's text; `fileName` names it in messages.
int readClimateText(std::string_view text, const std::string& fileName, char separator, char decimalSeparator,
                    HourlyClimate& table);

}  // namespace kellerix
