// The simulated losses beside those of the two design methods, one row per
// underground level and one for the floor, as the runner's norms.csv, the
// results workbook and the results window show them. Every value of a
// method may be missing; a missing value carries the reason why the method
// gives none for that row.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/message_catalogue.h"
#include "results/spreadsheet.h"

namespace kellerix {

// A value, W, or the reason why there is none: in Russian, as files
// record it, and in the interface's language, as the window shows it.
struct NormValue {
    std::optional<double> Value;
    std::string Reason;
    std::string ShownReason;  // empty when it is the Russian one

    static NormValue of(double v) { return {v, {}, {}}; }
    static NormValue none(std::string why) { return {std::nullopt, std::move(why), {}}; }
    static NormValue none(const Message& why) { return {std::nullopt, why.sourceText(), why.shownText()}; }
    explicit operator bool() const { return Value.has_value(); }
    const std::string& shownReason() const { return ShownReason.empty() ? Reason : ShownReason; }
};

// `numerator` / `denominator`, or the reason of the first that is missing;
// missing too where the denominator is zero.
NormValue normRatio(const NormValue& numerator, const NormValue& denominator);

struct NormsRow {
    std::string Name;                 // the level's name, or "Пол"
    std::string ShownName;            // the same in the interface's language; empty when it is Name
    NormValue SimulatedPeak;          // W, the run's peak simultaneous loss
    NormValue SimulatedColdestMonth;  // W, the run's mean loss over the coldest month
    NormValue Iso13370;               // W, the monthly method in the coldest month
    NormValue ZoneMethod;             // W, design loss of the zone method

    // The ratios the table shows.
    NormValue peakToIso() const { return normRatio(SimulatedPeak, Iso13370); }
    NormValue coldestMonthToIso() const { return normRatio(SimulatedColdestMonth, Iso13370); }
    NormValue peakToZone() const { return normRatio(SimulatedPeak, ZoneMethod); }
};

// The whole comparison: levels 1..n, then the floor.
struct NormsTable {
    std::vector<NormsRow> Rows;
    int ColdestMonth = 0;                            // 1..12, of the climate table; 0 when unknown
    std::optional<double> DesignOutsideTemperature;  // °C, of the zone method
    std::vector<std::string> Notes;                  // the inputs taken, one line each, for a person
    std::vector<std::string> ShownNotes;             // the same in the interface's language
};

inline constexpr const char* NormsTableTitle = "Сравнение с нормативными методиками";

// Column captions of the table, in the order of the row's values and
// ratios: name, simulated peak, simulated coldest-month mean, ISO 13370,
// zone method, peak/ISO, coldest month/ISO, peak/zone method.
const std::vector<std::string>& normsColumnCaptions();

// The table as norms.csv: a header line, one line per row (level number or
// "floor", name, the four values in W and the three ratios, '.' as the
// decimal separator, W to 3 decimals and ratios to 4; empty where a value is
// missing), and a last column with the reasons of the missing values of the
// row.
std::string normsCsvText(const NormsTable& table);

// The reasons of a row's missing values, "ISO 13370: …; зонный метод: …";
// a reason shared by several values is named once.
std::string normsRowReasons(const NormsRow& row);
// The same in the interface's language, for the window.
std::string normsRowShownReasons(const NormsRow& row);

// The table as a section of a worksheet from (row, column), 1-based: the
// title, the captions, one row per table row (values as numbers rounded as
// in the CSV, a missing value as an empty cell, the reasons in the column
// after the ratios), then the table's notes, one per row. Returns the
// number of rows written.
int writeNormsSection(SpreadsheetApplication& app, const NormsTable& table, int row, int column);

}  // namespace kellerix
