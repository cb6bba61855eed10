#include "simulation/run_completion.h"

#include "results/spreadsheet_report.h"

namespace kellerix {

std::vector<std::string> completeRun(RunResults& run, const CalculationParameters& parameters,
                                     const std::vector<std::string>& levelNames, ResultsView& view,
                                     const std::string& folder, char decimalSeparator)
{
    const GridCounts& g = run.Grid;
    view.PrepareResults({parameters.HouseDepth, parameters.HouseLength, parameters.HouseWidth, g.HouseDepthKnots,
                         g.HouseLengthKnots, g.HouseWidthKnots, run.DimensionStep, run.NodeCoordinates});
    for (int panel = 1; panel <= ResultsView::PanelCount; ++panel) view.ByKnots(panel, run.Results);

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
            run.UnwrittenOutputs.emplace_back("файлы температур поверхности");
        }
        run.SurfaceLines.reset();
    }
    if (run.Report) {
        try {
            finishReport(run.Report, finalFieldSection(run.FinalField, g), {view.table(1), view.sumText(1)},
                         {view.table(2), view.sumText(2)}, {view.table(3), view.sumText(3)}, levelNames,
                         run.Results, decimalSeparator);
        } catch (const Error& e) {
            errors.emplace_back(e.what());
            run.UnwrittenOutputs.emplace_back("отчет в электронной таблице");
        }
    }
    view.ByLevels1(run.Results, levelNames);
    for (const std::string& warning : run.Warnings) errors.push_back(warning);
    return errors;
}

std::vector<std::string> levelNames(const CalculationParameters& parameters, int count)
{
    std::vector<std::string> names;
    for (int v = 0; v < count; ++v)
        names.push_back(v < static_cast<int>(parameters.Levels.size()) ? parameters.Levels[v].Name : std::string());
    return names;
}

}  // namespace kellerix
