// The comparison of a completed run with the design methods: the run's
// peak and coldest-month mean of every level and of the floor beside
// ISO 13370 and the zone method for the same building, soil and climate.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/calculation_parameters.h"
#include "results/norms_table.h"
#include "results/run_history.h"
#include "simulation/run.h"
#include "simulation/standard_methods.h"

namespace kellerix {

// What the user may set beside the parameters.
struct NormsOptions {
    std::optional<double> JunctionPsi;               // W/(m·K); defaultJunctionPsi when absent
    std::optional<double> DesignOutsideTemperature;  // °C; the coldest month of the climate table when absent
};

// The methods' input from the parameters, converted with `decimalSeparator`
// (throws ConversionError for a text that does not convert, as a run does).
// The climate is the monthly table as the run converts it (January
// corrected), α_out its annual mean; the walls' layers are those of the
// wall in the ground (below WarmWallDepth) and of the insulated wall (above).
StandardMethodsInput standardMethodsInput(const CalculationParameters& p, char decimalSeparator,
                                          const NormsOptions& options = {});

// Mean loss, W, of each level and of the floor (last entry) over the time
// the results period spends in `month` (1..12): the month's heat in the
// energy balance over its time (a step split between the months it spans).
// Empty when the results period never reaches that month.
std::optional<std::vector<double>> monthMeanLosses(const LevelLossHistory& history, int month);

// The whole table for a completed run started from `p`; level names as the
// level table holds them. A parameter that does not convert leaves every
// method's value empty with the conversion's message.
NormsTable normsComparison(const RunResults& run, const CalculationParameters& p,
                           const std::vector<std::string>& levelNames, char decimalSeparator,
                           const NormsOptions& options = {});

}  // namespace kellerix
