// A study: several parameter files, each calculated as the runner's `run`
// calculates one (see file_run.h), side by side, and a summary of their
// peaks in one CSV file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/parameter_sweep.h"
#include "simulation/file_run.h"

namespace kellerix {

struct StudyOptions {
    std::vector<std::string> ParametersPaths;
    // What every file is run with. Run.OutputDirectory holds the study's
    // folders; Run.ParametersPath is not read (each file is one of
    // ParametersPaths); no pictures are painted. Run.Threads: sweep threads
    // of each run, 0 the cores shared among the jobs.
    RunOptions Run;
    int Jobs = 0;  // files calculated at the same time; 0: one per core, at most one per file
    // Columns the summary puts before its own (a sweep's varied entries):
    // their titles, and per file, in the order of ParametersPaths, its
    // values.
    std::vector<std::string> LeadingTitles;
    std::vector<std::vector<std::string>> LeadingValues;
};

// A sweep's study: its varied entries as the summary's leading columns,
// with each combination's values ('.' as the decimal point), in the order
// of the sweep's files.
void addSweepColumns(StudyOptions& study, const ParameterSweep& sweep);

// The path of the sweep's file in `folder` that would be the file at
// `path` (the base file, which writing the sweep would replace), or
// nothing.
std::optional<std::string> sweepFileReplacing(const ParameterSweep& sweep, const std::string& folder,
                                              const std::string& path);

// A variant of a sweep that the input rules refuse.
struct VariantRefusal {
    std::uint64_t Index = 0;  // the combination
    ParameterEntry Entry;     // the entry the refusal names; no key for a climate file
    std::string Text;         // as a study's run refuses it: the file, section, key, value and why
};

// The first variant of `sweep` whose run the input rules would refuse,
// found before any file is written; the climate files are looked for in
// `workingFolder`, as the study's runs look for them. `cancelRequested`
// is asked between variants: a true answer ends the search with none.
std::optional<VariantRefusal> firstRefusedVariant(const ParameterSweep& sweep, char decimalSeparator,
                                                  const std::string& workingFolder,
                                                  const std::function<bool()>& cancelRequested = {});

// What a study tells while it goes, and how it is stopped. Both are called
// from the study's worker threads.
class StudyProgress {
public:
    virtual ~StudyProgress() = default;
    // The calculation of file `index` ended, done or failed; `finished`
    // of `total` files have ended so far. Calls come one at a time.
    virtual void fileFinished(std::size_t index, std::size_t finished, std::size_t total) = 0;
    // True stops the study: the calculations under way end as cancelled,
    // the files not begun are not calculated (their rows say so).
    virtual bool cancelRequested() = 0;
};

struct StudyOutcome {
    std::string SummaryPath;
    std::size_t Files = 0;
    std::size_t Failed = 0;  // stopped ones included
    bool Cancelled = false;
};

// The summary's file name in the output directory.
inline constexpr const char* StudySummaryFileName = "summary.csv";
// The lock file in the output directory that holds it for one study at a
// time.
inline constexpr const char* StudyLockFileName = ".kellerix-study-lock";

// Calculates every file into its own folder under the output directory,
// named after the file without its extension (surface temperature files
// and report workbooks included), and writes the output directory's
// summary: one row per file, in the order given, with every level's peak
// loss and date, the floor total, the three whole-enclosure sums of the
// results window and the run time, or the file's error. A file that fails
// does not stop the others; each file's warnings and how it ended go to
// `err` as lines that name it; a file whose folder holds no whole set
// (resultSetIncomplete) is no "ok" row. The output directory is locked for
// the whole study: a second study into it is refused (RunRefused) before
// anything is calculated, and so is a summary's name that stands as
// anything but a regular file (IoError). Throws IoError when the output
// directory cannot be made or the summary cannot be written.
StudyOutcome runStudy(const StudyOptions& options, std::ostream& err, StudyProgress* progress = nullptr);

// A summary read back: the varied entries (the columns before "file"),
// and per file its values of them, its file, whether it was calculated,
// every level's peak loss and the floor total as written ('.'), and its
// message.
struct StudySummaryRow {
    std::vector<std::string> Varied;
    std::string File;
    std::string Folder;  // under the study's folder
    bool Ok = false;
    std::vector<std::string> LevelPeaks;  // empty where the file has no such level
    std::string FloorTotal;
    std::string Message;
};
struct StudySummary {
    std::vector<std::string> VariedKeys;
    std::size_t LevelCount = 0;
    std::vector<StudySummaryRow> Rows;
};

// Reads a summary's text. Throws Error for a text that is not a study's
// summary (no "file" and "status" columns, a row of another length).
StudySummary parseStudySummary(std::string_view text);

// The rows of `summary`, a summary of the study in `studyFolder`, that say
// "ok" of a folder whose set of results is not whole (its move was cut
// off, see resultSetIncomplete) become rows without a result, with a
// message that names the folder.
void markIncompleteSets(StudySummary& summary, const std::string& studyFolder);

}  // namespace kellerix
