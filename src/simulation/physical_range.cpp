/*
 * Holds the interval of boundary temperatures a run has seen and turns a field that leaves it, or
 * a step that failed to converge, into an error with month and place. The interval only widens, so
 * a step's outside temperature must be included before the resulting field is checked; otherwise a
 * new extreme could be reported as a failure. Both errors describe the node through the same place
 * text.
 */
#include "simulation/physical_range.h"

#include <algorithm>
#include <cmath>

#include "model/number_text.h"

namespace kellerix {
namespace {

std::string shown(double value) { return formatGeneral(roundTo(value, -3), '.'); }

Message placeText(const ConservativeSolver::Place& at)
{
    // The order is depth, length, width, so Z comes first, then X and Y.
    return Message("Run", "глубина %1 м, длина %2 м, ширина %3 м").arg(shown(at.Z)).arg(shown(at.X)).arg(shown(at.Y));
}

}  // namespace

PhysicalRange::PhysicalRange(double initialSoil, double coldestRoom, double warmestRoom)
    : coldest_(std::min(initialSoil, coldestRoom)), warmest_(std::max(initialSoil, warmestRoom))
{
}

void PhysicalRange::include(double boundaryTemperature)
{
    coldest_ = std::min(coldest_, boundaryTemperature);
    warmest_ = std::max(warmest_, boundaryTemperature);
}

void PhysicalRange::check(const ConservativeSolver& solver, const Field3D& field, int month) const
{
    const float* t = field.data();
    // With boundaries from -20 to 22, nodes from -20.5 to 22.5 pass; the message quotes the limits
    // without the margin.
    const double low = coldest_ - PhysicalRangeMargin, high = warmest_ + PhysicalRangeMargin;
    for (std::size_t p = 0; p < field.size(); ++p) {
        const double v = t[p];
        // Testing for inside matters: a test for v < low || v > high would let NaN through.
        if (v >= low && v <= high) continue;  // false for NaN too
        // The first offending node in storage order is reported, not necessarily the worst one.
        const ConservativeSolver::Place at = solver.place(p);
        throw RunFailed(Message("Run", "Месяц %1: температура %2 °C в узле (%3) вне того, что допускают границы "
                                       "(от %4 до %5 °C). Расчет остановлен, результаты не записаны; уменьшите шаг "
                                       "по времени или измените сетку.")
                            .arg(std::to_string(month))
                            .arg(shown(v))
                            .arg(placeText(at))
                            .arg(shown(coldest_))
                            .arg(shown(warmest_)));
    }
}

// Returns the error instead of throwing it; runStep throws it from its catch block, adding the
// month that the solver's failure does not carry.
RunFailed notConverged(const ConservativeSolver& solver, const StepNotConverged& failure, int month)
{
    return RunFailed(Message("Run", "Месяц %1: шаг по времени не сошелся и после дробления (невязка %2 от потока "
                                    "тепла, наибольшая в узле: %3). Расчет остановлен, результаты не записаны; "
                                    "уменьшите шаг по времени или измените сетку.")
                         .arg(std::to_string(month))
                         .arg(formatGeneral(roundTo(failure.Residual, -6), '.'))
                         .arg(placeText(solver.place(failure.Node))));
}

}  // namespace kellerix
