// One complete calculation: preparation and the month loop with its time
// steps. Works on its own copy of the parameters, so edits made while it
// runs do not reach it, and owns everything it makes until it hands it
// back.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/calculation_parameters.h"
#include "model/error.h"
#include "results/norms_table.h"
#include "results/results_store.h"
#include "results/run_history.h"
#include "results/spreadsheet.h"
#include "results/surface_temperature_files.h"
#include "simulation/climate_file.h"
#include "simulation/grid.h"
#include "solver/conservative_solver.h"

namespace kellerix {

// How a run reports and asks whether to go on: the progress maximum, the
// position once per month, and the question whether the user asked to
// stop, at every month start and every time step. A run calls these on
// its own thread.
class RunProgress {
public:
    virtual ~RunProgress() = default;
    virtual void setMaximum(int maximum) = 0;
    virtual void setPosition(int position) = 0;
    // Answering true stops the run at that point with RunCancelled.
    virtual bool cancelRequested() = 0;
};

// A calculation refused before anything is allocated, or a calculation
// whose calendar cannot be stepped; the message names the value.
class RunRefused : public Error {
public:
    using Error::Error;
};

// The user stopped the run.
class RunCancelled : public Error {
public:
    RunCancelled() : Error(Message("Run", "Расчет прерван пользователем")) {}
};

// What a completed run made and hands back: the results store, the
// surface temperature lines (when the run collected them), the final
// temperature field, the level losses of every step of the results period,
// the lowest temperature of every node, and the grid and level rows the
// views need.
struct RunResults {
    ResultsStore Results;
    std::optional<SurfaceTemperatureLists> SurfaceLines;  // only with SurfTempWrite on
    std::unique_ptr<SpreadsheetApplication> Report;       // only with Report on: workbook 1 with its labels
    Field3D FinalField;                                   // Rmain after the last step
    LevelLossHistory History;                             // every step of the results period
    Field3D LowestField;                                  // lowest temperature of every node during the run
    float FreezingTemperature = 0;                        // T_f, °C
    // Δ of the conservative model's freezing band, K (its frost depth is
    // read from the nodes' frozen fractions); 0 with the standard model.
    float FreezingHalfBand = 0;
    GridCounts Grid;
    LevelLayout Levels;
    float DimensionStep = 0;  // Δx, m
    // The conservative model's node coordinates, m (depth, length, width);
    // empty for the uniform grid of spacing DimensionStep.
    std::array<std::vector<double>, 3> NodeCoordinates;
    // The same for every node of the block (the fields' rows, lengths and
    // widths).
    std::array<std::vector<double>, 3> BlockCoordinates;
    // The model and the grid that made these results, one line for a
    // person ("Модель: по методике, шаг сетки 0,5 м").
    std::string ModelAndGrid;
    std::string ShownModelAndGrid;  // the same in the interface's language
    int MonthCount = 0;
    long long StepCount = 0;
    // What the run took on a rule of its input rather than from the input
    // itself (a climate file with fewer than 8760 records), one text each.
    std::vector<std::string> Warnings;
    // Outputs the closing sequence could not make, named for the user.
    std::vector<std::string> UnwrittenOutputs;
    // The design methods beside the run's losses; made by the closing
    // sequence.
    NormsTable Norms;
    // With the conservative model: the heat balance of the whole run and
    // how its steps converged.
    std::optional<ConservativeSolver::EnergyAccount> Convergence;    // Where the run's time went, s (wall clock): the benchmarks report it.
    struct Phases {
        double Preparation = 0;  // the input's checks, the grid, the fields
        double Steps = 0;        // the solver's steps
        double Recording = 0;    // the steps' fluxes, peaks, histories and lowest temperatures
        double Closing = 0;      // sums, views, surface files, report (the closing sequence)
        double Files = 0;        // the result files written and moved into place
    } Time;
};

struct RunContext {
    HourlyClimate& Climate;        // the imported climate table, program-wide; only the run in progress touches it
    std::string WorkingDirectory;  // the climate files are read here
    RunProgress* Progress = nullptr;
    int Threads = 0;  // threads of the sweeps; 0: chosen by the grid's size and by timing the steps
    // Reaches the spreadsheet program when the parameters ask for the
    // report; without it such a run is refused at its start.
    SpreadsheetFactory* Report = nullptr;
};

// Runs the calculation of `parameters` (copied at the start) and hands
// back what it made; it writes no file. Throws an Error (ConversionError,
// IoError, ArithmeticError, CalendarError, RunRefused or RunCancelled) and
// then returns nothing.
RunResults runCalculation(CalculationParameters parameters, char decimalSeparator, RunContext& context);

// The input rules and the grid of `parameters`, as runCalculation
// prepares them, without allocating the fields: throws what the
// preparation throws (a grid beyond memory among it). The context's
// climate table is not changed.
void refuseCalculationBeyondMemory(const CalculationParameters& parameters, char decimalSeparator,
                                   const RunContext& context);

}  // namespace kellerix
