#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "results/results_view.h"
#include "simulation/norms_comparison.h"
#include "simulation/run.h"

namespace kellerix::cli {

struct RunOptions {
    std::string ParametersPath;
    std::string OutputDirectory = "results";
    char DecimalSeparator = ',';
    bool WriteField = false;
    bool WritePlots = false;  // the pictures of the results as PNG files
    // The pictures' texts in the interface's language; otherwise Russian,
    // like every other result file.
    bool TranslatePictures = false;
    int Threads = 0;          // threads of the sweeps, at most one per core; 0: chosen by the grid's size
    // A missing or unreadable entry of a listed level or layer refuses the
    // file instead of taking a default.
    bool Strict = false;
    // The design methods of norms.csv: ψ of the junction of the walls and
    // the outdoor design temperature of the zone method.
    NormsOptions Norms;
};

// Runs the calculation of a parameter file in the current working
// directory and writes the results as CSV files into the output directory
// (with the pictures as PNG files when asked for). Returns the process
// exit code.
int runRunCommand(const RunOptions& options, std::ostream& out, std::ostream& err);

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

// The progress of a run as "месяц N из M" lines on `err`.
class StderrProgress : public RunProgress {
public:
    explicit StderrProgress(std::ostream& err) : err_(err) {}
    void setMaximum(int maximum) override { maximum_ = maximum; }
    void setPosition(int position) override;
    bool cancelRequested() override { return false; }

private:
    std::ostream& err_;
    int maximum_ = 0;
};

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

}  // namespace kellerix::cli
