// How far a result is from its grid-converged value: the calculation on
// three grids refined by a constant ratio, the observed order of
// convergence, the Richardson-extrapolated value and the Grid Convergence
// Index (Roache) of the finest grid, for every level's peak loss and the
// floor total.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/calculation_parameters.h"
#include "simulation/run.h"

namespace kellerix {

// The ratio of neighbouring grids' spacings when none is given: √2 (each
// coarser grid has about a third of the nodes of the finer).
constexpr double DefaultRefinementRatio = 1.4142135623730951;
// Roache's safety factor for a three-grid study.
constexpr double GciSafetyFactor = 1.25;
// Grids closer than this ratio differ by too little for an order to be
// read from them (Celik et al. ask for about 1.3).
constexpr double SmallestRefinementRatio = 1.1;
// The order the error of either model falls with the spacing, used for
// the error bar wherever the observed order is higher (as the GCI
// procedure recommends): the corner between the walls and the floor is a
// re-entrant corner whose flux is singular, and the conservative model's
// error against the converged steady reference falls about in proportion
// to the finest step (2.4 % at 0.1 m, measured), i.e. first order.
constexpr double FormalOrder = 1;

// The parameters of a grid `factor` (≥ 1) times coarser than that of `p`,
// everything else the same. The dimension step is multiplied by the
// factor; with the conservative model also its finest and coarsest steps
// (their defaults written out), and its growth g becomes 1 + factor·(g − 1):
// the spacing at every distance from a refined plane, finest + (g − 1)·d
// up to the coarsest, is factor times the user's, so the grids are one
// family and every stretch holds factor times fewer cells. Throws what the
// conversion of the texts throws (ConversionError, RunRefused).
CalculationParameters coarsenedGrid(const CalculationParameters& p, char decimalSeparator, double factor);

// How three values f1 (finest grid), f2, f3 (coarsest) behave.
enum class ConvergenceKind {
    Monotone,       // the differences shrink towards the finest grid: an order
    Oscillatory,    // the differences change sign
    Divergent,      // the differences do not shrink towards the finest grid
    Unchanged,      // the three values are equal
    Indeterminate,  // f1 = f2 ≠ f3, or a value that is not a number
};

// Name of a kind for files ("monotone", …) and for a person, in the
// interface's language ("монотонная сходимость", …).
const char* convergenceKindKey(ConvergenceKind kind);
std::string convergenceKindText(ConvergenceKind kind);

struct RichardsonEstimate {
    ConvergenceKind Kind = ConvergenceKind::Indeterminate;
    std::optional<double> Order;         // observed order p (monotone only)
    std::optional<double> UsedOrder;     // the order of the error bar: p, at most the formal order
    bool Asymptotic = false;             // p within half and twice the formal order
    std::optional<double> Extrapolated;  // Richardson's value with the order used (monotone and unchanged)
    std::optional<double> Gci;           // GCI of the finest grid, a fraction of |f1| (needs f1 ≠ 0)
};

// Richardson's extrapolation for values on grids with spacings h, r·h and
// r²·h (r > 1): with ε21 = f2 − f1 and ε32 = f3 − f2 and s = ε32/ε21 > 1,
// p = ln s / ln r; with q = min(p, formalOrder) (p itself without a formal
// order), the extrapolated value f1 − ε21/(r^q − 1) and
// GCI = safety·|ε21/f1|/(r^q − 1). Other triples get their kind only.
RichardsonEstimate richardson(double fine, double medium, double coarse, double ratio, double safety = GciSafetyFactor,
                              std::optional<double> formalOrder = std::nullopt);

// One quantity of a study: Values[0] on the user's grid, [1] on the grid
// `ratio` times coarser, [2] on the grid ratio² times coarser.
struct ConvergenceQuantity {
    std::string Key;        // "level_1", …, "floor_total"
    std::string Name;       // the level's name, "Пол (всего)", as files record it
    std::string ShownName;  // the same in the interface's language
    std::array<double, 3> Values{};
    RichardsonEstimate Estimate;
};

struct GridConvergenceStudy {
    double Ratio = DefaultRefinementRatio;
    std::array<std::string, 3> Grids;             // the model and grid line of each run, the user's first, as shown
    std::vector<ConvergenceQuantity> Quantities;  // the levels in order, then the floor total
    std::vector<std::string> Warnings;            // the runs' own warnings, without repeats
};

// Runs the calculation of `parameters` on the user's grid and on the two
// coarser grids (coarsest first: a grid too coarse for the building is
// found soonest), without the report and the surface temperature files,
// and estimates every level's peak loss and the floor total. The progress
// counts the months of the three runs. A ratio not above 1 is refused; a
// coarser grid the run refuses is refused naming that grid.
GridConvergenceStudy runGridConvergence(const CalculationParameters& parameters, char decimalSeparator,
                                        RunContext& context, double ratio = DefaultRefinementRatio);

}  // namespace kellerix
