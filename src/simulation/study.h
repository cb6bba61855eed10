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
    // Files whose folder holds a whole set recorded from the same bytes of
    // the parameter file and the same options (see study_record.h) are not
    // calculated again: their rows are taken from the record.
    bool Resume = false;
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

// Where a study stands.
struct StudyTally {
    std::size_t Total = 0;
    std::size_t Done = 0;    // with results, the reused ones included
    std::size_t Reused = 0;  // taken from an earlier calculation (Resume)
    std::size_t Failed = 0;  // stopped ones included
    // The time still needed, s: the mean time of the files calculated so
    // far by this study times the files left, over the files calculated at
    // a time; nothing before the first one is calculated.
    std::optional<double> SecondsLeft;

    std::size_t finished() const { return Done + Failed; }
    std::size_t left() const { return Total - finished(); }
};

// The tally as the runner's line tells it (in the interface's language):
// "готово 3 из 6 (из них прежних 1), с ошибкой 0, осталось 3, еще около 12 с".
std::string studyTallyText(const StudyTally& tally);
// A time span as the progress tells it: "12 с", "3 мин 05 с", "2 ч 07 мин".
std::string durationText(double seconds);

// What a study tells while it goes, and how it is stopped. Both are called
// from the study's worker threads.
class StudyProgress {
public:
    virtual ~StudyProgress() = default;
    // File `index` ended: calculated, taken from an earlier calculation,
    // or failed; `tally` says where the study stands with it. Calls come
    // one at a time.
    virtual void fileFinished(std::size_t index, const StudyTally& tally) = 0;
    // True stops the study: the calculations under way end as cancelled,
    // the files not begun are not calculated (their rows say so).
    virtual bool cancelRequested() = 0;
};

struct StudyOutcome {
    std::string SummaryPath;
    std::size_t Files = 0;
    std::size_t Failed = 0;  // stopped ones included
    std::size_t Reused = 0;  // taken from an earlier calculation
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
// `err` as lines that name it, followed by a line of the study's tally
// ("[3/6] готово 3 из 6, …", see studyTallyText); a file whose folder
// holds no whole set (resultSetIncomplete) is no "ok" row. Each file
// calculated has its row recorded in its set (see study_record.h); with
// Resume a file whose record fits is taken instead of calculated. The output directory is locked for
// the whole study: a second study into it is refused (RunRefused) before
// anything is calculated, and so is a summary's name that stands as
// anything but a regular file (IoError). Throws IoError when the output
// directory cannot be made or the summary cannot be written.
StudyOutcome runStudy(const StudyOptions& options, std::ostream& err, StudyProgress* progress = nullptr);

// A study calculated in parts (batches of its files, each a study of its
// own into its own folder, as a cluster's job array calculates it).
struct StudyJoinOptions {
    std::vector<std::string> ParametersPaths;  // the study's files, in the summary's order
    std::vector<std::string> Parts;            // the folders of the parts
    std::string SummaryPath = StudySummaryFileName;
};

// Writes the summary of a study calculated in parts: for each file, in
// the order given, the row of its whole set in a part (found by its
// folder's name and recorded from the file's present bytes, see
// study_record.h), or else the error row of a part's summary, or else an
// error row that names the file as not calculated (no folder of it in
// any part) or as half-written (a folder whose set is cut off, lacks its
// record or was made from other bytes of the file); each of those is
// also told on `err`. The outcome counts them all as failed. Throws
// IoError when the summary cannot be written.
StudyOutcome joinStudy(const StudyJoinOptions& options, std::ostream& err);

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
