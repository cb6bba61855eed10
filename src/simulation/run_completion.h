// The closing sequence of a completed run, the same for the window and
// the headless runner: the per-node views of the three result panels,
// their range sums, the surface temperature files, the spreadsheet report
// and the per-level view of panel 1. Showing the results is the caller's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/calculation_parameters.h"
#include "results/results_view.h"
#include "simulation/norms_comparison.h"
#include "simulation/run.h"

namespace kellerix {

// run_info.txt: the model and the grid that made the tables; with the
// conservative model also the heat balance of the whole run and how well
// its steps converged (levels.csv keeps its columns and rows).
std::string runInfoText(const RunResults& run);

// Runs the sequence on what `run` handed back. `parameters` are those the
// run started from (the building's dimension texts label the panels);
// `levelNames` are the level names as the level table holds them now; the
// surface temperature files go into `folder`.
//
// A range sum that fails (a range edit that holds no number), a surface
// file that cannot be written or a report that fails is reported in the
// returned messages and the sequence goes on, so the run's other outputs
// are not lost; the outputs that were not made are also named in
// `run.UnwrittenOutputs`. The run's own warnings (`run.Warnings`) follow
// the messages. The comparison with the design methods (`run.Norms`) is
// made before the report, which shows it beside the level totals.
std::vector<std::string> completeRun(RunResults& run, const CalculationParameters& parameters,
                                     const std::vector<std::string>& levelNames, ResultsView& view,
                                     const std::string& folder, char decimalSeparator, const NormsOptions& norms = {});

// A run some of whose peaks no step of the results period raised above
// their start values (-9000 W, -300 W/m², -21600 W, no date) has no
// result: "Расчет завершен без результата: …", naming those peaks. Nothing
// for a run with a result.
std::optional<Message> noResultMessage(const ResultsStore& store);

// The names of levels 1..count from the parameters' level table.
std::vector<std::string> levelNames(const CalculationParameters& parameters, int count);

}  // namespace kellerix
