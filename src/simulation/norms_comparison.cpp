/*
 * Sets a finished run's heat losses beside the values of two design methods, one row per level and
 * a last row for the floor. The parameters are turned into numbers and handed to the methods,
 * while the run's history is reduced to the mean loss of the coldest month, which the methods'
 * result names; so the methods must come before that mean. Rows are matched by index alone, so the
 * run's maxima, the energy balance and the methods' level lists must share one level order. A
 * conversion or method error becomes the reason shown in the affected cells, and the peaks, filled
 * in earlier, remain.
 */
#include "simulation/norms_comparison.h"

#include "results/energy_balance.h"

#include <cmath>
#include <limits>

#include "model/calendar.h"
#include "model/number_text.h"
#include "simulation/derived_constants.h"

namespace kellerix {
namespace {

// Adds up a border's layers in series, each contributing d / λ: 0.4 m at 2 W/(m·K) and 0.1 m at
// 0.04 give 0.2 + 2.5 = 2.7 m²·K/W over 0.5 m.
StandardEnclosure enclosureOf(const CalculationParameters& p, int border)
{
    StandardEnclosure e;
    const int n = layerCount(p, border);
    for (int l = 0; l < n; ++l) {
        const auto& layer = p.LayerParsArray[static_cast<std::size_t>(border)][static_cast<std::size_t>(l)];
        const double d = layer[Thickness], lambda = layer[Conductivity];
        e.Thickness += d;
        // Written as a negation so that a NaN conductivity is caught too. The early return leaves
        // Thickness summed only up to and including this layer.
        if (!(lambda > 0)) {  // no resistance: the methods say why they give no value
            e.Resistance = e.InsulationResistance = std::numeric_limits<double>::quiet_NaN();
            return e;
        }
        e.Resistance += d / lambda;
        // The comparison is strict: a layer exactly at the limit counts in the total resistance
        // but not as insulation.
        if (lambda < InsulatingConductivity) e.InsulationResistance += d / lambda;
    }
    return e;
}

double real(const std::string& text, char sep) { return static_cast<double>(parseReal(text, sep)); }

}  // namespace

StandardMethodsInput standardMethodsInput(const CalculationParameters& p, char sep, const NormsOptions& options)
{
    StandardMethodsInput in;
    in.HouseLength = real(p.HouseLength, sep);
    in.HouseWidth = real(p.HouseWidth, sep);
    in.HouseDepth = real(p.HouseDepth, sep);
    in.WarmWallDepth = real(p.WarmWallDepth, sep);
    in.Wall = enclosureOf(p, WallInGround);
    in.UpperWall = enclosureOf(p, InsulatedWallInGround);
    in.FloorSlab = enclosureOf(p, Floor);
    const auto& soil = p.SoilLayerParsArray;
    in.SoilConductivity = soil[ThawedSoilThermalConductivity];
    // Moisture enters as a fraction of the density, not as a percentage: 1000 J/(kg·K), 0.2 and
    // 1500 kg/m³ give 1000 · 1.2 · 1500 = 1.8e6. With a conductivity of 1.8 W/(m·K) the
    // diffusivity is then 1e-6 m²/s.
    const double capacity =
        double(soil[ThawedSoilHeat]) * (1 + double(soil[SoilMoisture])) * double(soil[SoilDensity]);  // J/(m³·K)
    // A capacity of zero gives a diffusivity of 0 instead of a division by zero.
    in.SoilDiffusivity = capacity > 0 ? in.SoilConductivity / capacity : 0;
    in.InsideTransfer = real(p.ConvectiveHeatTransferCoefficient, sep);
    const InputInfo info = GetInputInfo(p, sep);
    double alfa = 0;
    // The run's climate tables count months from 1, the methods' arrays from 0, hence the shift.
    // The mean transfer coefficient weights the twelve months equally, whatever their length.
    for (int m = 1; m <= 12; ++m) {
        alfa += info.Climate.MonthAlfaOut[m] / 12.0;
        in.OutsideTemperature[static_cast<std::size_t>(m - 1)] = info.Climate.MonthAirTemp[m];
    }
    in.OutsideTransfer = alfa;
    // Heights and temperatures are appended together, so one index means the same level in both
    // lists.
    for (int v = 1; v <= info.LevelCount; ++v) {
        in.LevelHeights.push_back(real(levelRow(p, v).Height, sep));
        std::array<double, 12> t{};
        for (int m = 1; m <= 12; ++m)
            t[static_cast<std::size_t>(m - 1)] = info.LevelMonthTemp[static_cast<std::size_t>(v - 1)][m];
        in.LevelTemperature.push_back(t);
    }
    in.JunctionPsi = options.JunctionPsi;
    in.DesignOutsideTemperature = options.DesignOutsideTemperature;
    return in;
}

std::optional<std::vector<double>> monthMeanLosses(const LevelLossHistory& h, int month)
{
    // The heat of every time the results period spends in that calendar
    // month over that time, as the energy balance splits the steps.
    const EnergyBalance balance = energyBalance(h);
    // The floor's column is the last one used, so its index plus one is the number of columns.
    const std::size_t columns = balance.floorColumn() + 1;  // the levels, then the whole floor
    std::vector<double> kWh(columns, 0.0);
    double seconds = 0;
    for (const EnergyRow& row : balance.Months) {
        // A results period of several years meets the same calendar month more than once; heat and
        // time are both summed, so longer stretches weigh more.
        if (row.Month != month) continue;
        for (std::size_t c = 0; c < columns; ++c) kWh[c] += row.Energy[c];
        seconds += row.Seconds;
    }
    if (!(seconds > 0)) return std::nullopt;
    std::vector<double> watts(columns);
    // One kWh is 3.6e6 J: 72 kWh over 30 days (2,592,000 s) is a mean of 100 W.
    for (std::size_t c = 0; c < columns; ++c) watts[c] = kWh[c] * 3.6e6 / seconds;
    return watts;
}

NormsTable normsComparison(const RunResults& run, const CalculationParameters& p,
                           const std::vector<std::string>& levelNames, char sep, const NormsOptions& options)
{
    NormsTable table;
    const ResultsStore& store = run.Results;
    const int levels = static_cast<int>(store.LevelMaxLoss.size());
    for (int v = 0; v < levels; ++v) {
        NormsRow row;
        // With fewer names than levels, the surplus rows keep an empty name.
        row.Name = v < static_cast<int>(levelNames.size()) ? levelNames[static_cast<std::size_t>(v)] : std::string();
        row.SimulatedPeak = NormValue::of(store.LevelMaxLoss[static_cast<std::size_t>(v)]);
        table.Rows.push_back(row);
    }
    NormsRow floor;
    floor.Name = "Пол";
    floor.ShownName = translate("Norms", "Пол");
    floor.SimulatedPeak = NormValue::of(store.FloorTotalMaxLoss);
    table.Rows.push_back(floor);

    // Only Error is caught below; any other exception leaves the function. Once past the catch, at
    // least one of these two is set, which the reasons in the cells rely on.
    std::optional<StandardMethodsResult> methods;
    std::optional<Message> failure;
    try {
        const StandardMethodsInput in = standardMethodsInput(p, sep, options);
        methods = computeStandardMethods(in);
        table.ColdestMonth = methods->ColdestMonth;
        table.DesignOutsideTemperature = methods->DesignOutsideTemperature;
        static const char* const monthName[] = {
            QT_TRANSLATE_NOOP("Norms", "январь"),   QT_TRANSLATE_NOOP("Norms", "февраль"),
            QT_TRANSLATE_NOOP("Norms", "март"),     QT_TRANSLATE_NOOP("Norms", "апрель"),
            QT_TRANSLATE_NOOP("Norms", "май"),      QT_TRANSLATE_NOOP("Norms", "июнь"),
            QT_TRANSLATE_NOOP("Norms", "июль"),     QT_TRANSLATE_NOOP("Norms", "август"),
            QT_TRANSLATE_NOOP("Norms", "сентябрь"), QT_TRANSLATE_NOOP("Norms", "октябрь"),
            QT_TRANSLATE_NOOP("Norms", "ноябрь"),   QT_TRANSLATE_NOOP("Norms", "декабрь")};
        // Each note is stored in its source and its shown wording together, so the two lists stay
        // parallel.
        const auto note = [&table](const Message& text) {
            table.Notes.push_back(text.sourceText());
            table.ShownNotes.push_back(text.shownText());
        };
        note(Message("Norms", "Самый холодный месяц климатической таблицы: %1; расчетная наружная температура "
                              "зонного метода %2 °C")
                 .arg(Message("Norms", monthName[table.ColdestMonth - 1]))
                 .arg(formatGeneral(roundTo(methods->DesignOutsideTemperature, -2), sep)));
        if (methods->Iso) {
            const Iso13370Figures& f = *methods->Iso;
            const auto n = [sep](double v) { return formatGeneral(roundTo(v, -3), sep); };
            // Nine values at most to a text: the coefficients are a second one.
            const Message coefficients =
                Message("Norms", "U_bf = %1 Вт/(м²·К), U_bw = %2 Вт/(м²·К), H_g блока = %3 Вт/К, δ = %4 м, "
                                 "ψ = %5 Вт/(м·К)")
                    .arg(n(f.FloorU))
                    .arg(n(f.WallU))
                    .arg(n(f.SteadyCoefficient))
                    .arg(n(f.PenetrationDepth))
                    .arg(n(f.JunctionPsi));
            note(Message("Norms", "ISO 13370: A = %1 м², P = %2 м, B' = %3 м, z = %4 м, d_t = %5 м, d_w = %6 м "
                                  "(верх %7 м), %8")
                     .arg(n(f.FloorArea))
                     .arg(n(f.Perimeter))
                     .arg(n(f.CharacteristicDimension))
                     .arg(n(f.Depth))
                     .arg(n(f.FloorThickness))
                     .arg(n(f.WallThickness))
                     .arg(n(f.UpperWallThickness))
                     .arg(coefficients));
        }
    } catch (const Error& e) {
        failure = Message(e);
    }

    // The month is looked up only once the methods have named one.
    const std::optional<std::vector<double>> cold =
        table.ColdestMonth > 0 ? monthMeanLosses(run.History, table.ColdestMonth) : std::nullopt;
    // The last index, equal to the level count, is the floor, both in the rows and in the month
    // means.
    for (int r = 0; r <= levels; ++r) {
        NormsRow& row = table.Rows[static_cast<std::size_t>(r)];
        const bool isFloor = r == levels;
        if (cold)
            row.SimulatedColdestMonth = NormValue::of((*cold)[static_cast<std::size_t>(r)]);
        else
            row.SimulatedColdestMonth = NormValue::none(
                failure ? *failure : Message("Norms", "в периоде вывода результатов нет самого холодного месяца"));
        if (!methods) {
            row.Iso13370 = row.ZoneMethod = failure ? NormValue::none(*failure) : NormValue::none(std::string());
            continue;
        }
        // Level rows come from the run but method values from the level table, so a level beyond
        // the methods' list gets a reason instead of an out-of-range read.
        const auto pick = [&](const std::vector<NormValue>& perLevel, const NormValue& floorValue) {
            if (isFloor) return floorValue;
            return r < static_cast<int>(perLevel.size())
                       ? perLevel[static_cast<std::size_t>(r)]
                       : NormValue::none(Message("Norms", "уровень не задан в таблице уровней"));
        };
        row.Iso13370 = pick(methods->IsoLevel, methods->IsoFloor);
        row.ZoneMethod = pick(methods->ZoneLevel, methods->ZoneFloor);
    }
    return table;
}

}  // namespace kellerix
