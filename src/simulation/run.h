// One complete calculation: preparation, the month loop with its time
// steps, and the closing files. Works on its own copy of the parameters,
// so edits made while it runs do not reach it.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "model/calculation_parameters.h"
#include "simulation/climate_file.h"
#include "simulation/grid.h"

namespace kellerix {

class ResultsStore;

// How a run reports: the progress maximum, the position once per month,
// and, at the same moment, whether the user asked to stop.
class RunProgress {
public:
    virtual ~RunProgress() = default;
    virtual void setMaximum(int maximum) = 0;
    virtual void setPosition(int position) = 0;
    // Called once per month, just before the position moves; answering
    // true stops the run.
    virtual bool cancelRequested() = 0;
};

// A calculation refused before anything is allocated; the message names
// the value.
class RunRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user stopped the run.
class RunCancelled : public std::runtime_error {
public:
    RunCancelled() : std::runtime_error("Расчет прерван пользователем") {}
};

// What a run leaves besides the results store: the grid and the level rows
// for the views, and the final temperature field when asked for.
struct RunSummary {
    GridCounts Grid;
    LevelLayout Levels;
    float DimensionStep = 0;
    int MonthCount = 0;
    long long StepCount = 0;
    std::unique_ptr<Field3D> FinalField;  // only with keepFinalField
};

struct RunContext {
    HourlyClimate& Climate;          // the imported climate table, program-wide
    ResultsStore& Results;           // overwritten by the run
    std::string WorkingDirectory;    // climate files are read and surface files written here
    RunProgress* Progress = nullptr;
    int Threads = 1;                 // worker threads of the sweeps
    bool KeepFinalField = false;
};

// Runs the calculation of `parameters` (copied at the start). Throws
// ConversionError, IoError, ArithmeticError, CalendarError, RunRefused or
// RunCancelled; on an error nothing of the closing files is written.
RunSummary runCalculation(CalculationParameters parameters, char decimalSeparator, RunContext& context);

}  // namespace kellerix
