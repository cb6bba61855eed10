// The calculation report an engineer hands on and signs: one A4 document
// with the title block (parameter file and its SHA-256, date, program
// version, model and grid, fields for the engineer's name and signature),
// the input data, the method with its measured accuracy, the results with
// the pictures of the window (painted by the same code, as vectors), the
// comparison with the design methods with their formulas and numbers, and
// the files of the run with the command that repeats it.
//
// The runner writes it as report.pdf; the results window writes it to a
// PDF file or sends it to a printer. Both make it from a ReportSource, so
// the two give the same text.
#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/calculation_parameters.h"
#include "plots/picture.h"
#include "results/norms_table.h"
#include "results/results_store.h"
#include "results/run_history.h"
#include "simulation/norms_comparison.h"
#include "simulation/run.h"

class QPagedPaintDevice;

namespace kellerix::plots {

// What the report shows, copied from a completed run and its parameters
// (the run's fields are reduced to the pictures).
struct ReportSource {
    // The parameter file as the run named it, and its bytes as read for the
    // run; none when the record was calculated without being saved as it is.
    std::string ParametersPath;
    std::optional<std::string> ParametersBytes;
    CalculationParameters Parameters;
    char DecimalSeparator = ',';
    NormsOptions Norms;

    ResultsStore Results;
    LevelLossHistory History;
    NormsTable Comparison;
    std::vector<std::string> LevelNames;
    std::vector<std::shared_ptr<const Picture>> Pictures;  // section, flux maps, level losses
    std::string ModelAndGrid;                              // in the interface's language
    GridCounts Grid;
    BlockCoordinates Coordinates;  // the graded grid's nodes; empty for the uniform grid
    float DimensionStep = 0;
    int MonthCount = 0;
    long long StepCount = 0;
    std::vector<std::string> RunWarnings;  // what the run took on a rule of its input
    std::optional<ConservativeSolver::EnergyAccount> Balance;

    // The grid error estimate of this file (convergence.csv of `converge`),
    // when it was made; its text as written.
    std::optional<std::string> ConvergenceCsv;
    // The files the run wrote, and the command line that repeats the run.
    std::vector<std::string> FilesWritten;
    std::string CommandLine;
    // The report's date, "дд.мм.гггг"; today when empty.
    QString Date;
};

// The source of a completed run: everything but the parameter file's
// bytes, the convergence table, the files and the command line.
ReportSource reportSource(const RunResults& run, const CalculationParameters& parameters,
                          const std::vector<std::string>& levelNames, char decimalSeparator,
                          const NormsOptions& norms = {});

// The runner's command that repeats the run of `source` from its
// parameter file, into `outputFolder` when one is given.
std::string reproducingCommand(const ReportSource& source, const std::string& outputFolder = {});

// Paints the report onto `device` (a PDF writer or a printer), A4 pages.
// Returns the number of pages.
int paintReport(const ReportSource& source, QPagedPaintDevice& device);

// Writes the report as a PDF file at `path`: whole or not at all (a file
// that cannot be written, a full disk or a read-only folder throw IoError
// naming the path and leave no partial file). Returns the number of pages.
int writeReportPdf(const ReportSource& source, const QString& path);

// The report's file name in a results folder.
inline constexpr const char* ReportFileName = "report.pdf";

}  // namespace kellerix::plots
