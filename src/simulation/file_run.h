// One parameter file calculated into a results folder, as the runner's
// `run` and every file of a study calculate it: the file loaded and
// checked, the run, its closing sequence and the result files written as
// one set.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "results/results_view.h"
#include "simulation/norms_comparison.h"
#include "simulation/run.h"

namespace kellerix {

// Paints a run's pictures as files into a folder (the pictures need Qt,
// which this layer does not link; the runner hands its painter in).
using PictureWriter = std::function<void(const std::string& folder, const RunResults& run,
                                         const std::vector<std::string>& levelNames, char decimalSeparator)>;

struct FileRun;
struct RunOptions;

// Writes the calculation report of a run of the file `options` name as a
// PDF file at `path` (Qt again, handed in by the runner); `written` names
// the result files of the set. Throws IoError naming the file when it
// cannot be written.
using ReportWriter = std::function<void(const RunOptions& options, const std::string& path, const RunResults& run,
                                        const CalculationParameters& parameters,
                                        const std::vector<std::string>& levelNames,
                                        const std::vector<std::string>& written)>;

struct RunOptions {
    std::string ParametersPath;
    std::string OutputDirectory = "results";
    char DecimalSeparator = ',';
    bool WriteField = false;
    bool WritePlots = false;      // the pictures of the results as PNG files, by WritePictures
    PictureWriter WritePictures;  // needed for WritePlots
    // The pictures' texts in the interface's language; otherwise Russian,
    // like every other result file (read by the writer the caller gives).
    bool TranslatePictures = false;
    bool WriteReport = false;     // the calculation report as report.pdf, by WriteReportPdf
    ReportWriter WriteReportPdf;  // needed for WriteReport
    int Threads = 0;              // threads of the sweeps, at most one per core; 0: chosen by the grid's size
    // A missing or unreadable entry of a listed level or layer refuses the
    // file instead of taking a default.
    bool Strict = false;
    // The design methods of norms.csv: ψ of the junction of the walls and
    // the outdoor design temperature of the zone method.
    NormsOptions Norms;
    // Called with the staging folder once every result file is written,
    // just before the set moves in: the files it adds there are part of
    // the set (a study's record of the file). What it throws fails the run
    // and keeps the earlier set.
    std::function<void(const std::filesystem::path& staging, const FileRun& file)> AddToSet;
};

// One parameter file as the runner calculates it: the run, its closing
// sequence (surface temperature files into `surfaceFolder`, warnings of
// the range sums to `err`) and the CSV files in the output directory,
// which replace its earlier results as one set (see ResultSet; a
// `surfaceFolder` equal to the output directory puts the surface files
// into the set). Throws what the run throws; a result file that cannot be
// written is reported to `err` and keeps the whole earlier set; a surface
// file or report that cannot be written is reported, the set written, and
// an Error names the outputs that were and were not written; a run whose
// peaks stayed at their start values writes nothing and throws as no
// result.
struct FileRun {
    RunResults Run;
    std::vector<std::string> LevelNames;
    ResultsView View;  // as the results window shows it after the run
};
FileRun runParameterFile(const RunOptions& options, const std::string& surfaceFolder, RunProgress& progress,
                         std::ostream& err);

// Threads asked for beyond the machine's cores only wait for each other:
// they are capped, with a note on `err`.
int sweepThreads(int asked, std::ostream& err);

// The output folder, made when missing and tried with a file of its own,
// so a folder that cannot take the results is found before the
// calculation. Throws IoError.
void prepareOutputFolder(const std::filesystem::path& dir);

// A value as the runner's CSV files write it (texts are quoted by
// csvField of model/file_io.h).
std::string numberText(float value);

}  // namespace kellerix
