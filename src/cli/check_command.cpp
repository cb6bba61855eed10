/*
 * Loads one parameter file, prints the resulting record as text lines and then puts it through the
 * input rules. The whole sequence runs inside runGuarded, so a failed load or a broken rule leaves
 * as a message on the error stream and an exit code. Printing works from the record alone and
 * never goes back to the file. The decimal separator that was used for loading is passed on to the
 * printing and to the rules, so the three steps agree on how numbers are written.
 */
#include "cli/check_command.h"

#include "cli/command_guard.h"
#include "simulation/input_check.h"
#include "simulation/parameter_loading.h"
#include "model/calculation_parameters.h"
#include "model/number_text.h"

namespace kellerix::cli {
namespace {

// Indexed together with SoilTexts and SoilLayerParsArray, so the order here must follow theirs. If
// SoilParameterCount grows without a name being added, the last entry is a null pointer, which
// must not be streamed.
constexpr const char* SoilNames[SoilParameterCount] = {
    "SoilDensity",
    "SoilMoisture",
    "FreezingTemperature",
    "ThawedSoilHeat",
    "ThawedSoilThermalConductivity",
    "FrozenSoilHeat",
    "FrozenSoilThermalConductivity",
};

// Follows the last index of LayerParsArray; the loop in printRecord repeats the size 4 as a
// literal, so the two change together.
constexpr const char* LayerValueNames[4] = {"Thickness", "HeatCapacity", "Density", "Conductivity"};

// The series is subscripted by the calendar month itself, 1 to 12, so no offset is applied: the
// first line for WindVelocity starts "WindVelocity[1]=".
void printMonthly(std::ostream& out, const std::string& name, const Monthly<std::string>& series)
{
    for (int month = 1; month <= 12; ++month) out << name << '[' << month << "]=" << series[month] << '\n';
}

void printRecord(std::ostream& out, const CalculationParameters& p, char sep)
{
    out << "Depth=" << p.Depth << '\n'
        << "Length=" << p.Length << '\n'
        << "Width=" << p.Width << '\n'
        << "HouseDepth=" << p.HouseDepth << '\n'
        << "HouseLength=" << p.HouseLength << '\n'
        << "HouseWidth=" << p.HouseWidth << '\n'
        << "WarmWallDepth=" << p.WarmWallDepth << '\n';

    out << "CalculationPeriod=" << p.CalculationPeriod << '\n'
        << "ResultsPeriod=" << p.ResultsPeriod << '\n'
        << "TimeStep=" << p.TimeStep << '\n'
        << "DimensionStep=" << p.DimensionStep << '\n'
        << "FrostPenetrationSmoothing=" << p.FrostPenetrationSmoothing << '\n'
        << "InitialSoilTemperature=" << p.InitialSoilTemperature << '\n'
        << "Report=" << p.Report << '\n'
        << "ClimateImport=" << p.ClimateImport << '\n'
        << "SurfTempWrite=" << p.SurfTempWrite << '\n'
        << "ConservativeModel=" << p.ConservativeModel << '\n'
        << "FinestStep=" << p.FinestStep << '\n'
        << "GridGrowth=" << p.GridGrowth << '\n'
        << "CoarsestStep=" << p.CoarsestStep << '\n';

    out << "TemperatureLevelsCount=" << p.TemperatureLevelsCount << '\n';
    // The blocks follow the size of Levels, not the count printed just above, so a disagreement
    // between the two shows in the output. Rows are stored from 0 and printed from 1: row 0
    // becomes "Levels[1].".
    for (std::size_t row = 0; row < p.Levels.size(); ++row) {
        const TemperatureLevel& level = p.Levels[row];
        const std::string prefix = "Levels[" + std::to_string(row + 1) + "].";
        out << prefix << "Name=" << level.Name << '\n' << prefix << "Height=" << level.Height << '\n';
        printMonthly(out, prefix + "Temp", level.Temp);
    }

    for (std::size_t i = 0; i < p.SoilTexts.size(); ++i)
        out << SoilNames[i] << ".Text=" << p.SoilTexts[i] << '\n'
            << SoilNames[i] << ".Value=" << formatGeneral(p.SoilLayerParsArray[i], sep) << '\n';

    printMonthly(out, "AirTemperature", p.AirTemperature);
    printMonthly(out, "AirTemperatureAmplitude", p.AirTemperatureAmplitude);
    printMonthly(out, "WindVelocity", p.WindVelocity);
    printMonthly(out, "Irradiance", p.Irradiance);
    printMonthly(out, "SoilSolarEmissivity", p.SoilSolarEmissivity);

    out << "ConvectiveHeatTransferCoefficient=" << p.ConvectiveHeatTransferCoefficient << '\n';
    // A border keeps its zero-based number while its layers are printed from 1, so border 0, slot
    // 0 gives "Border[0].Layer[1].". Slots at or past layerCount are not printed.
    for (int border = 0; border < BorderCount; ++border) {
        const auto b = static_cast<std::size_t>(border);
        const std::string prefix = "Border[" + std::to_string(border) + "].";
        const int count = layerCount(p, border);
        out << prefix << "Name=" << borderName(border) << '\n' << prefix << "LayerCount=" << count << '\n';
        for (int slot = 0; slot < count; ++slot) {
            const auto s = static_cast<std::size_t>(slot);
            const std::string layer = prefix + "Layer[" + std::to_string(slot + 1) + "].";
            out << layer << "Name=" << p.LayerNamesArray[b][s] << '\n';
            for (std::size_t v = 0; v < 4; ++v)
                out << layer << LayerValueNames[v] << '=' << formatGeneral(p.LayerParsArray[b][s][v], sep) << '\n';
        }
    }
}

}  // namespace

// A load that throws leaves `out` without a line, whereas a record refused by the rules has
// already been printed in full. The exit code therefore has to be read along with the output.
int runCheckCommand(const std::string& path, char decimalSeparator, std::ostream& out, std::ostream& err, bool strict)
{
    return runGuarded(err, [&] {
        CalculationParameters p;
        loadParameterFile(p, path, decimalSeparator, err, strict);
        printRecord(out, p, decimalSeparator);
        // The record as read, then the rules a run applies to it (the
        // climate files of an hourly calculation in the working folder).
        refuseInput(p, decimalSeparator, "", path, &err);
        return ExitSuccess;
    });
}

}  // namespace kellerix::cli
