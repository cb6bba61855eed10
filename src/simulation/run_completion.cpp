#include "simulation/run_completion.h"

#include <string>

#include "model/machine_number.h"
#include "results/energy_balance.h"
#include "results/spreadsheet_report.h"

namespace kellerix {

std::string runInfoText(const RunResults& run)
{
    std::string text = run.ModelAndGrid + "\n";
    if (!run.Convergence) return text;
    const ConservativeSolver::EnergyAccount& e = *run.Convergence;
    // With '.' whatever the process's locale: the window writes what the
    // runner writes.
    const auto g = [](double v, int digits) { return formatPrintfC(v, 'g', digits); };
    text += "Тепло из помещений в грунт: " + g(e.RoomHeat / 1e6, 6) + " МДж; с поверхности грунта: " +
            g(e.SurfaceHeat / 1e6, 6) + " МДж; накоплено в блоке: " + g(e.Stored / 1e6, 6) + " МДж\n";
    text += "Невязка баланса энергии за расчет: " + g(e.imbalance(), 3) + " от тепла через поверхности (" +
            g(e.Throughput / 1e6, 6) + " МДж)\n";
    text += "Наибольшая невязка шага: " + g(e.LargestResidual, 3) + " от тепла через поверхности; неявных шагов: " +
            std::to_string(static_cast<long long>(e.SubSteps)) + " на " +
            std::to_string(static_cast<long long>(run.StepCount)) + " шагов расчета\n";
    return text;
}

std::vector<std::string> completeRun(RunResults& run, const CalculationParameters& parameters,
                                     const std::vector<std::string>& levelNames, ResultsView& view,
                                     const std::string& folder, char decimalSeparator, const NormsOptions& norms)
{
    const GridCounts& g = run.Grid;
    view.PrepareResults({parameters.HouseDepth, parameters.HouseLength, parameters.HouseWidth, g.HouseDepthKnots,
                         g.HouseLengthKnots, g.HouseWidthKnots, run.DimensionStep, run.NodeCoordinates});
    for (int panel = 1; panel <= ResultsView::PanelCount; ++panel) view.ByKnots(panel, run.Results);

    const EnergyBalance energy = energyBalance(run.History);
    view.setEnergy(energy, levelNames);

    std::vector<std::string> errors;
    for (int panel = 1; panel <= ResultsView::PanelCount; ++panel) {
        try {
            view.Sum(panel);
        } catch (const Error& e) {
            view.clearSum(panel);
            errors.emplace_back(e.what());
        }
    }

    // Each output on its own: one that fails is reported and the others
    // are still made.
    if (run.SurfaceLines) {
        try {
            run.SurfaceLines->save(folder);
        } catch (const Error& e) {
            errors.emplace_back(e.what());
            run.UnwrittenOutputs.push_back(translate("Run", "файлы температур поверхности"));
        }
        run.SurfaceLines.reset();
    }
    run.Norms = normsComparison(run, parameters, levelNames, decimalSeparator, norms);
    view.setNorms(run.Norms);
    if (run.Report) {
        try {
            finishReport(run.Report, finalFieldSection(run.FinalField, g), {view.table(1), view.sumText(1)},
                         {view.table(2), view.sumText(2)}, {view.table(3), view.sumText(3)}, levelNames, run.Results,
                         decimalSeparator, &run.Norms,
                         {energyReportSheet(energy, levelNames), calculationReportSheet(runInfoText(run))});
        } catch (const Error& e) {
            errors.emplace_back(e.what());
            run.UnwrittenOutputs.push_back(translate("Run", "отчет в электронной таблице"));
        }
    }
    view.ByLevels1(run.Results, levelNames);
    for (const std::string& warning : run.Warnings) errors.push_back(warning);
    return errors;
}

namespace {

bool anyEmpty(const Grid2<std::string>& dates)
{
    for (int r = 0; r < dates.rows(); ++r)
        for (int c = 0; c < dates.columns(); ++c)
            if (dates(r, c).empty()) return true;
    return false;
}

}  // namespace

std::optional<Message> noResultMessage(const ResultsStore& store)
{
    std::vector<Message> unreached;
    if (anyEmpty(store.Wall1MaxDate)) unreached.push_back(Message("Run", "потоки стены 1"));
    if (anyEmpty(store.Wall2MaxDate)) unreached.push_back(Message("Run", "потоки стены 2"));
    if (anyEmpty(store.FloorMaxDate)) unreached.push_back(Message("Run", "потоки пола"));
    std::string levels;
    for (std::size_t v = 0; v < store.LevelMaxDate.size(); ++v)
        if (store.LevelMaxDate[v].empty()) levels += (levels.empty() ? "" : ", ") + std::to_string(v + 1);
    if (!levels.empty()) unreached.push_back(Message("Run", "потери уровней %1").arg(levels));
    if (store.FloorTotalMaxDate.empty()) unreached.push_back(Message("Run", "потери всего пола"));
    if (unreached.empty()) return std::nullopt;
    Message names = unreached.front();
    for (std::size_t i = 1; i < unreached.size(); ++i) names = Message("Run", "%1, %2").arg(names).arg(unreached[i]);
    return Message("Run",
                   "Расчет завершен без результата: ни один шаг периода вывода не превысил начальных значений (%1)")
        .arg(names);
}

std::vector<std::string> levelNames(const CalculationParameters& parameters, int count)
{
    std::vector<std::string> names;
    for (int v = 0; v < count; ++v)
        names.push_back(v < static_cast<int>(parameters.Levels.size()) ? parameters.Levels[v].Name : std::string());
    return names;
}

}  // namespace kellerix
