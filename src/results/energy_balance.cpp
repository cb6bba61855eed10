/*
 * Turns the losses recorded at each step, in watts, into energies per calendar month, and words
 * the result as labels, column titles and CSV text. energyBalance walks the steps in time order,
 * cuts each one at the month starts it crosses, and gathers joules and whole milliseconds per
 * month; conversion to kWh and seconds comes last. The column order set in stepLosses is shared by
 * the titles, the CSV names and the index functions of EnergyBalance, so a new column has to be
 * added to all of them.
 */
#include "results/energy_balance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "model/calendar.h"
#include "model/number_text.h"

namespace kellerix {
namespace {

// One kilowatt-hour is 1000 W over 3600 s, 3.6e6 J.
constexpr Ext JoulesPerKilowattHour = 3.6e6L;
constexpr std::int64_t MsPerDay = 86'400'000;

// Milliseconds of the first instant of a calendar month.
std::int64_t monthStartMs(int year, int month) { return dateToMilliseconds(encodeDate(year, month, 1)); }

DateParts partsOfMs(std::int64_t ms) { return decodeDate(static_cast<Date>(static_cast<Ext>(ms) / MsPerDay)); }

// The loss of every column in step n, W, in the balance's order.
void stepLosses(const LevelLossHistory& h, std::size_t n, std::vector<Ext>& loss)
{
    // Writes by index only, so `loss` must already hold columnCount() elements. The floor is
    // written twice on purpose: once as the floor total and once as an enclosure beside the two
    // walls.
    std::size_t c = 0;
    for (const std::vector<float>& level : h.LevelLoss) loss[c++] = level[n];
    loss[c++] = h.FloorTotal[n];
    loss[c++] = h.Wall1Total[n];
    loss[c++] = h.Wall2Total[n];
    loss[c++] = h.FloorTotal[n];
}

std::string machineNumber(double value) { return formatGeneral(roundTo(static_cast<Ext>(value), -4), '.'); }

}  // namespace

// Goes back from kWh to joules before dividing by the time: 7.2 kWh over 36000 s is 25.92e6 J /
// 36000 s = 720 W. The negated test also catches a NaN time.
double EnergyRow::meanPower(std::size_t column) const
{
    if (!(Seconds > 0)) return 0;
    return static_cast<double>(static_cast<Ext>(Energy[column]) * JoulesPerKilowattHour / static_cast<Ext>(Seconds));
}

EnergyBalance energyBalance(const LevelLossHistory& h)
{
    EnergyBalance b;
    b.LevelCount = h.levelCount();
    const std::size_t columns = b.columnCount();
    b.Total.Energy.assign(columns, 0.0);
    // The step length becomes whole milliseconds so that cutting at month starts is exact. A
    // length that rounds to zero leaves no months, but the totals row already has a zero for every
    // column.
    const auto stepMs = static_cast<std::int64_t>(std::llround(h.StepSeconds * 1000));
    if (stepMs <= 0) return b;

    // Sums in joules and milliseconds, rounded to kWh and seconds once.
    struct Sum {
        int year, month;
        std::int64_t ms = 0;
        std::vector<Ext> joules;
        std::int64_t first = 0, last = 0;  // the row's first instant and the end of its last interval
    };
    std::vector<Sum> months;
    std::vector<Ext> loss(columns);
    for (std::size_t n = 0; n < h.stepCount(); ++n) {
        stepLosses(h, n, loss);
        const std::int64_t end = dateToMilliseconds(h.StepDate[n]);
        // The step is the interval (end − step, end]: a step that ends at
        // midnight of the 1st lies wholly in the month before.
        std::int64_t from = end - stepMs;
        // Each pass takes the piece up to the next month start or the step's end, whichever is
        // earlier. A 6 h step ending on 1 March at 03:00 gives 3 h to February and 3 h to March; a
        // step longer than a month passes through several rows.
        while (from < end) {
            const DateParts at = partsOfMs(from);
            const int nextYear = at.month == 12 ? at.year + 1 : at.year;
            const int nextMonth = at.month == 12 ? 1 : at.month + 1;
            const std::int64_t to = std::min(end, monthStartMs(nextYear, nextMonth));
            // Only the newest row is compared, which relies on the steps being in time order; a
            // step going back in time would open a second row for its month.
            if (months.empty() || months.back().year != at.year || months.back().month != at.month)
                months.push_back({at.year, at.month, 0, std::vector<Ext>(columns, 0.0L), from, from});
            Sum& m = months.back();
            m.last = to;
            m.ms += to - from;
            const Ext seconds = static_cast<Ext>(to - from) / 1000;
            // The loss holds over the whole step, so each piece gets W × s = J in proportion to
            // its length.
            for (std::size_t c = 0; c < columns; ++c) m.joules[c] += loss[c] * seconds;
            from = to;
        }
    }

    std::vector<Ext> total(columns, 0.0L);
    std::int64_t totalMs = 0;
    for (const Sum& m : months) {
        EnergyRow row{m.year, m.month, static_cast<double>(static_cast<Ext>(m.ms) / 1000), {}};
        // The last day is that of the last instant inside the row's time.
        row.FirstDay = partsOfMs(m.first).day;
        // A row that fills January ends at 1 February 00:00, whose day is 1; one millisecond
        // earlier gives 31.
        row.LastDay = partsOfMs(m.last - 1).day;
        for (std::size_t c = 0; c < columns; ++c) {
            row.Energy.push_back(static_cast<double>(m.joules[c] / JoulesPerKilowattHour));
            // The total adds the unrounded joules, not the kWh already narrowed to double.
            total[c] += m.joules[c];
        }
        totalMs += m.ms;
        b.Months.push_back(std::move(row));
    }
    // Year, Month and the days of the totals row stay 0, which is how monthLabel and partial()
    // recognise it.
    b.Total.Seconds = static_cast<double>(static_cast<Ext>(totalMs) / 1000);
    for (std::size_t c = 0; c < columns; ++c) b.Total.Energy[c] = static_cast<double>(total[c] / JoulesPerKilowattHour);
    return b;
}

std::string partDays(const EnergyRow& row)
{
    if (row.FirstDay == row.LastDay) return std::to_string(row.FirstDay);
    return std::to_string(row.FirstDay) + "–" + std::to_string(row.LastDay);
}

bool EnergyRow::partial() const
{
    return Month >= 1 && Month <= 12 && FirstDay > 0 && (FirstDay > 1 || LastDay < daysInMonth(Year, Month));
}

std::string monthName(int month)
{
    static const char* const Names[12] = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                                          "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};
    return month >= 1 && month <= 12 ? Names[month - 1] : std::string();
}

std::string monthLabel(const EnergyRow& row)
{
    if (row.Month == 0) return "Итого";
    char year[8];
    // The second remainder keeps the result in 0..99 for negative years too: 1902 gives 02, −1
    // gives 99.
    std::snprintf(year, sizeof year, "%02d", ((row.Year % 100) + 100) % 100);
    std::string label = monthName(row.Month) + " " + year + "г";
    if (row.partial()) label += " (" + partDays(row) + ")";
    return label;
}

std::vector<std::string> energyColumnTitles(const EnergyBalance& balance, const std::vector<std::string>& levelNames)
{
    std::vector<std::string> titles;
    for (int v = 0; v < balance.LevelCount; ++v) {
        const auto i = static_cast<std::size_t>(v);
        titles.push_back(i < levelNames.size() && !levelNames[i].empty() ? levelNames[i]
                                                                         : "Уровень " + std::to_string(v + 1));
    }
    titles.emplace_back("Пол");
    titles.emplace_back("Стена 1");
    titles.emplace_back("Стена 2");
    titles.emplace_back("Пол (ограждение)");
    return titles;
}

// With two levels there are six names, so a line has 14 fields: the label, six energies, six
// powers and the hours.
std::string energyCsv(const EnergyBalance& b)
{
    std::vector<std::string> names;
    for (int v = 1; v <= b.LevelCount; ++v) names.push_back("level_" + std::to_string(v));
    for (const char* name : {"floor", "wall_1", "wall_2", "floor_enclosure"}) names.emplace_back(name);

    std::string text = "month";
    for (const std::string& name : names) text += "," + name + "_kwh";
    for (const std::string& name : names) text += "," + name + "_w";
    text += ",hours\n";
    const auto row = [&](const std::string& label, const EnergyRow& r) {
        text += label;
        for (double e : r.Energy) text += "," + machineNumber(e);
        for (std::size_t c = 0; c < r.Energy.size(); ++c) text += "," + machineNumber(r.meanPower(c));
        text += "," + machineNumber(r.hours()) + "\n";
    };
    for (const EnergyRow& m : b.Months) {
        char month[16];
        std::snprintf(month, sizeof month, "%04d-%02d", m.Year, m.Month);
        row(month, m);
    }
    // The mean powers here are total energy over total time, so longer months weigh more than in a
    // plain average of the rows.
    row("total", b.Total);
    return text;
}

}  // namespace kellerix
