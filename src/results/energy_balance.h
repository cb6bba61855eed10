// The heat the building corner lost over the results period, by calendar
// month: the energy of every level, of the whole floor and of each of the
// three enclosures, kWh, and the mean power of each month, W. Made from the
// losses the run recorded at every step of the results period.
//
// A step's loss is the flux at its end, the value the implicit step holds
// over the whole step, so the step contributes loss × step length. A step
// that straddles the start of a month is split by time: each month gets the
// part of the step that lies in it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "results/run_history.h"

namespace kellerix {

// One row of the balance: a calendar month, or the whole results period.
struct EnergyRow {
    // The calendar year and month (1..12); 0 in the totals row.
    int Year = 0;
    int Month = 0;
    double Seconds = 0;          // time of the results period in the month, s
    std::vector<double> Energy;  // kWh, one per column of the balance
    // The days of the month the row's time touches, 1..31 (the first and
    // the last); 0 in the totals row.
    int FirstDay = 0;
    int LastDay = 0;

    // The row covers only part of its month: a results period that starts
    // or ends inside it (false while the days are not known, 0).
    bool partial() const;

    // Mean power of a column over the row's time, W; 0 for a row that
    // covers no time.
    double meanPower(std::size_t column) const;
    double hours() const { return Seconds / 3600; }
    bool operator==(const EnergyRow&) const = default;
};

struct EnergyBalance {
    // Columns: levels 1..LevelCount (index v − 1), each with its
    // simultaneous loss as the run records it, so the lowest level holds the
    // whole floor too; then the whole floor, wall 1, wall 2, and the floor
    // as an enclosure (the same heat as the whole floor: the floor is one
    // enclosure).
    int LevelCount = 0;
    std::vector<EnergyRow> Months;  // in calendar order, only months the results period reaches
    EnergyRow Total;                // the whole results period

    std::size_t columnCount() const { return static_cast<std::size_t>(LevelCount) + 4; }
    std::size_t floorColumn() const { return static_cast<std::size_t>(LevelCount); }
    std::size_t wall1Column() const { return floorColumn() + 1; }
    std::size_t wall2Column() const { return floorColumn() + 2; }
    std::size_t floorEnclosureColumn() const { return floorColumn() + 3; }
    bool empty() const { return Months.empty(); }
    bool operator==(const EnergyBalance&) const = default;
};

// The balance of a run's history. An empty history (or one without a step
// length) gives a balance without months and a totals row of zeros.
EnergyBalance energyBalance(const LevelLossHistory& history);

// The name of month 1..12 for people: "январь" … "декабрь".
std::string monthName(int month);
// A row's label for people: "январь 02г" (month name, two-digit year, as
// the date texts write years), with the days it covers when it covers
// part of the month, "январь 02г (16–31)"; "Итого" for the totals row.
std::string monthLabel(const EnergyRow& row);

// The days a row covers, "16–31", or "1" for a single day.
std::string partDays(const EnergyRow& row);

// The column titles for people, in the balance's order; a level without a
// name is "Уровень n".
std::vector<std::string> energyColumnTitles(const EnergyBalance& balance, const std::vector<std::string>& levelNames);

// energy.csv: "month", then one column per level ("level_1_kwh" …), the
// floor ("floor_kwh"), wall 1, wall 2 and the floor enclosure
// ("wall_1_kwh", "wall_2_kwh", "floor_enclosure_kwh"); then the mean powers
// in the same order ("level_1_w" …) and the hours the row covers. One row
// per month ("1902-01"), then the totals row ("total"). Numbers rounded to
// 4 decimals, written with '.'.
std::string energyCsv(const EnergyBalance& balance);

}  // namespace kellerix
