#include "simulation/norms_comparison.h"

#include "results/energy_balance.h"

#include <cmath>
#include <limits>

#include "model/calendar.h"
#include "model/number_text.h"
#include "simulation/derived_constants.h"

namespace kellerix {
namespace {

StandardEnclosure enclosureOf(const CalculationParameters& p, int border)
{
    StandardEnclosure e;
    const int n = layerCount(p, border);
    for (int l = 0; l < n; ++l) {
        const auto& layer = p.LayerParsArray[static_cast<std::size_t>(border)][static_cast<std::size_t>(l)];
        const double d = layer[Thickness], lambda = layer[Conductivity];
        e.Thickness += d;
        if (!(lambda > 0)) {  // no resistance: the methods say why they give no value
            e.Resistance = e.InsulationResistance = std::numeric_limits<double>::quiet_NaN();
            return e;
        }
        e.Resistance += d / lambda;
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
    const double capacity =
        double(soil[ThawedSoilHeat]) * (1 + double(soil[SoilMoisture])) * double(soil[SoilDensity]);  // J/(m³·K)
    in.SoilDiffusivity = capacity > 0 ? in.SoilConductivity / capacity : 0;
    in.InsideTransfer = real(p.ConvectiveHeatTransferCoefficient, sep);
    const InputInfo info = GetInputInfo(p, sep);
    double alfa = 0;
    for (int m = 1; m <= 12; ++m) {
        alfa += info.Climate.MonthAlfaOut[m] / 12.0;
        in.OutsideTemperature[static_cast<std::size_t>(m - 1)] = info.Climate.MonthAirTemp[m];
    }
    in.OutsideTransfer = alfa;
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
    const std::size_t columns = balance.floorColumn() + 1;  // the levels, then the whole floor
    std::vector<double> kWh(columns, 0.0);
    double seconds = 0;
    for (const EnergyRow& row : balance.Months) {
        if (row.Month != month) continue;
        for (std::size_t c = 0; c < columns; ++c) kWh[c] += row.Energy[c];
        seconds += row.Seconds;
    }
    if (!(seconds > 0)) return std::nullopt;
    std::vector<double> watts(columns);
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
        row.Name = v < static_cast<int>(levelNames.size()) ? levelNames[static_cast<std::size_t>(v)] : std::string();
        row.SimulatedPeak = NormValue::of(store.LevelMaxLoss[static_cast<std::size_t>(v)]);
        table.Rows.push_back(row);
    }
    NormsRow floor;
    floor.Name = "Пол";
    floor.SimulatedPeak = NormValue::of(store.FloorTotalMaxLoss);
    table.Rows.push_back(floor);

    std::optional<StandardMethodsResult> methods;
    std::string failure;
    try {
        const StandardMethodsInput in = standardMethodsInput(p, sep, options);
        methods = computeStandardMethods(in);
        table.ColdestMonth = methods->ColdestMonth;
        table.DesignOutsideTemperature = methods->DesignOutsideTemperature;
        static const char* const monthName[] = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                                                "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};
        table.Notes.push_back(
            "Самый холодный месяц климатической таблицы: " + std::string(monthName[table.ColdestMonth - 1]) +
            "; расчетная наружная температура зонного метода " +
            formatGeneral(roundTo(methods->DesignOutsideTemperature, -2), sep) + " °C");
        if (methods->Iso) {
            const Iso13370Figures& f = *methods->Iso;
            const auto n = [sep](double v) { return formatGeneral(roundTo(v, -3), sep); };
            table.Notes.push_back(
                "ISO 13370: A = " + n(f.FloorArea) + " м², P = " + n(f.Perimeter) +
                " м, B' = " + n(f.CharacteristicDimension) + " м, z = " + n(f.Depth) +
                " м, d_t = " + n(f.FloorThickness) + " м, d_w = " + n(f.WallThickness) + " м (верх " +
                n(f.UpperWallThickness) + " м), U_bf = " + n(f.FloorU) + " Вт/(м²·К), U_bw = " + n(f.WallU) +
                " Вт/(м²·К), H_g блока = " + n(f.SteadyCoefficient) + " Вт/К, δ = " + n(f.PenetrationDepth) +
                " м, ψ = " + n(options.JunctionPsi) + " Вт/(м·К)");
        }
    } catch (const Error& e) {
        failure = e.what();
    }

    const std::optional<std::vector<double>> cold =
        table.ColdestMonth > 0 ? monthMeanLosses(run.History, table.ColdestMonth) : std::nullopt;
    for (int r = 0; r <= levels; ++r) {
        NormsRow& row = table.Rows[static_cast<std::size_t>(r)];
        const bool isFloor = r == levels;
        if (cold)
            row.SimulatedColdestMonth = NormValue::of((*cold)[static_cast<std::size_t>(r)]);
        else
            row.SimulatedColdestMonth =
                NormValue::none(failure.empty() ? "в периоде вывода результатов нет самого холодного месяца" : failure);
        if (!methods) {
            row.Iso13370 = row.ZoneMethod = NormValue::none(failure);
            continue;
        }
        const auto pick = [&](const std::vector<NormValue>& perLevel, const NormValue& floorValue) {
            if (isFloor) return floorValue;
            return r < static_cast<int>(perLevel.size()) ? perLevel[static_cast<std::size_t>(r)]
                                                         : NormValue::none("уровень не задан в таблице уровней");
        };
        row.Iso13370 = pick(methods->IsoLevel, methods->IsoFloor);
        row.ZoneMethod = pick(methods->ZoneLevel, methods->ZoneFloor);
    }
    return table;
}

}  // namespace kellerix
