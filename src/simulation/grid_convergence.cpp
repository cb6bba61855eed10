#include "simulation/grid_convergence.h"

#include <algorithm>
#include <cmath>

#include "model/number_text.h"
#include "simulation/grid_grading.h"
#include "simulation/run_completion.h"

namespace kellerix {
namespace {

// The progress of one of the three runs within the study's: each run has
// the same months, so run n of 3 covers the n-th third of the bar.
class StudyProgress : public RunProgress {
public:
    StudyProgress(RunProgress* outer, int run) : outer_(outer), run_(run) {}
    void setMaximum(int months) override
    {
        months_ = months;
        if (outer_) outer_->setMaximum(3 * months);
    }
    void setPosition(int month) override
    {
        if (outer_) outer_->setPosition(run_ * months_ + month);
    }
    bool cancelRequested() override { return outer_ && outer_->cancelRequested(); }

private:
    RunProgress* outer_;
    int run_;
    int months_ = 0;
};

std::string factorText(double factor, char sep) { return formatGeneral(roundTo(factor, -3), sep); }

}  // namespace

CalculationParameters coarsenedGrid(const CalculationParameters& p, char sep, double factor)
{
    CalculationParameters coarse = p;
    const float dx = parseFloat(p.DimensionStep, sep);
    coarse.DimensionStep = formatGeneral(Ext(dx) * Ext(factor), sep);
    if (p.ConservativeModel) {
        const GridGrading g = gridGrading(p, sep, dx);
        if (!g.uniform()) {
            coarse.FinestStep = formatGeneral(Ext(g.FinestStep) * Ext(factor), sep);
            coarse.GridGrowth = formatGeneral(1 + (Ext(g.Growth) - 1) * Ext(factor), sep);
            // No spacing can be larger than the block: a coarsest step
            // scaled beyond its largest dimension is that dimension.
            Ext largest = 0;
            for (const std::string* text : {&p.Depth, &p.Length, &p.Width}) {
                Ext block;
                if (tryParseReal(*text, sep, block) && std::isfinite(double(block))) largest = std::max(largest, block);
            }
            Ext coarsest = Ext(g.CoarsestStep) * Ext(factor);
            if (largest >= Ext(g.CoarsestStep) && coarsest > largest) coarsest = largest;
            coarse.CoarsestStep = formatGeneral(coarsest, sep);
        }
    }
    return coarse;
}

const char* convergenceKindKey(ConvergenceKind kind)
{
    switch (kind) {
    case ConvergenceKind::Monotone: return "monotone";
    case ConvergenceKind::Oscillatory: return "oscillatory";
    case ConvergenceKind::Divergent: return "divergent";
    case ConvergenceKind::Unchanged: return "unchanged";
    case ConvergenceKind::Indeterminate: break;
    }
    return "indeterminate";
}

std::string convergenceKindText(ConvergenceKind kind)
{
    switch (kind) {
    case ConvergenceKind::Monotone: return translate("Convergence", "монотонная сходимость");
    case ConvergenceKind::Oscillatory: return translate("Convergence", "колебания: порядок не определяется");
    case ConvergenceKind::Divergent: return translate("Convergence", "нет сходимости: разности не убывают");
    case ConvergenceKind::Unchanged: return translate("Convergence", "значения на трех сетках равны");
    case ConvergenceKind::Indeterminate: break;
    }
    return translate("Convergence", "порядок не определяется");
}

RichardsonEstimate richardson(double f1, double f2, double f3, double r, double safety,
                              std::optional<double> formalOrder)
{
    RichardsonEstimate e;
    if (!(std::isfinite(f1) && std::isfinite(f2) && std::isfinite(f3) && r > 1)) return e;
    const double e21 = f2 - f1;
    const double e32 = f3 - f2;
    if (e21 == 0 && e32 == 0) {
        e.Kind = ConvergenceKind::Unchanged;
        e.Extrapolated = f1;
        e.Gci = 0.0;
        return e;
    }
    if (e21 == 0) return e;  // f1 = f2 ≠ f3: no ratio of differences
    // s = r^p: the ratio of successive differences is the ratio of the
    // spacings raised to the order.
    const double s = e32 / e21;
    if (s < 0) {
        e.Kind = ConvergenceKind::Oscillatory;
        return e;
    }
    if (!(s > 1)) {
        e.Kind = ConvergenceKind::Divergent;
        return e;
    }
    e.Kind = ConvergenceKind::Monotone;
    const double p = std::log(s) / std::log(r);
    e.Order = p;
    const double q = formalOrder ? std::min(p, *formalOrder) : p;
    e.UsedOrder = q;
    e.Asymptotic = !formalOrder || (p >= *formalOrder / 2 && p <= 2 * *formalOrder);
    // r^q − 1 is s − 1 when the observed order is used.
    const double stretch = q == p ? s - 1 : std::pow(r, q) - 1;
    e.Extrapolated = f1 - e21 / stretch;
    if (f1 != 0) e.Gci = safety * std::fabs(e21 / f1) / stretch;
    return e;
}

GridConvergenceStudy runGridConvergence(const CalculationParameters& parameters, char sep, RunContext& context,
                                        double ratio)
{
    if (!(ratio >= SmallestRefinementRatio && std::isfinite(ratio)))
        throw RunRefused(Message("Convergence", "Отношение шагов сеток должно быть не меньше %1 (задано: %2).")
                             .arg(formatGeneral(SmallestRefinementRatio, sep))
                             .arg(formatGeneral(ratio, sep)));
    GridConvergenceStudy study;
    study.Ratio = ratio;

    CalculationParameters base = parameters;
    base.Report = false;
    base.SurfTempWrite = false;
    const std::array<double, 3> factors{1.0, ratio, ratio * ratio};

    std::array<std::vector<double>, 3> peaks;  // the levels, then the floor total
    // Every run starts from the climate table the study found, as a single
    // run would: a short climate file leaves the records it lacks as they were.
    const HourlyClimate climate = context.Climate;
    // The file's own grid is the finest: one that cannot be made is
    // refused before the coarser grids are calculated.
    refuseCalculationBeyondMemory(base, sep, context);
    int levelCount = 0;
    for (int n = 2; n >= 0; --n) {
        const auto grid = static_cast<std::size_t>(n);
        const CalculationParameters p = n == 0 ? base : coarsenedGrid(base, sep, factors[grid]);
        StudyProgress progress(context.Progress, 2 - n);
        RunContext runContext = context;
        runContext.Progress = &progress;
        runContext.Report = nullptr;
        RunResults run;
        context.Climate = climate;
        try {
            run = runCalculation(p, sep, runContext);
        } catch (const RunRefused& e) {
            if (n == 0) throw;
            throw RunRefused(Message("Convergence", "Сетка, в %1 раза более грубая, чем заданная (шаг %2 м), не "
                                                    "годится для расчета: %3")
                                 .arg(factorText(factors[grid], sep))
                                 .arg(p.DimensionStep)
                                 .arg(Message(e)));
        }
        study.Grids[grid] = run.ShownModelAndGrid;
        for (const std::string& w : run.Warnings)
            if (std::find(study.Warnings.begin(), study.Warnings.end(), w) == study.Warnings.end())
                study.Warnings.push_back(w);
        const ResultsStore& store = run.Results;
        levelCount = static_cast<int>(store.LevelMaxLoss.size());
        for (float v : store.LevelMaxLoss) peaks[grid].push_back(v);
        peaks[grid].push_back(store.FloorTotalMaxLoss);
    }

    const std::vector<std::string> names = levelNames(parameters, levelCount);
    for (std::size_t q = 0; q < peaks[0].size(); ++q) {
        ConvergenceQuantity quantity;
        const bool floor = q + 1 == peaks[0].size();
        quantity.Key = floor ? "floor_total" : "level_" + std::to_string(q + 1);
        quantity.Name = floor ? "Пол (всего)" : names[q];
        quantity.ShownName = floor ? translate("Convergence", "Пол (всего)") : names[q];
        // Every grid has the same levels: the count comes from the table.
        for (std::size_t g = 0; g < 3; ++g) quantity.Values[g] = q < peaks[g].size() ? peaks[g][q] : std::nan("");
        quantity.Estimate = richardson(quantity.Values[0], quantity.Values[1], quantity.Values[2], ratio,
                                       GciSafetyFactor, FormalOrder);
        study.Quantities.push_back(std::move(quantity));
    }
    return study;
}

}  // namespace kellerix
