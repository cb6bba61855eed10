/*
 * Calculates many parameter files in parallel, one result folder per file, and gathers one CSV row
 * per file into a summary that can also be joined from several parts or read back. Rows are laid
 * out before any thread starts; workers then claim indices from a shared counter, fill their own
 * row, and update the shared tally and log under one mutex. A folder's record, matched by the hash
 * of the parameter file, lets a resumed study or a join take a finished row without recalculating.
 * The folder lock must be held before workers start, and they must be joined before the rows are
 * checked and written.
 */
#include "simulation/study.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

#include "model/file_io.h"
#include "model/message_catalogue.h"
#include "model/number_text.h"
#include "simulation/input_check.h"
#include "simulation/result_set.h"
#include "simulation/study_record.h"
#include "solver/sweep_workers.h"

namespace kellerix {
namespace {

// A study's runs do not report their months (their lines would
// interleave); they stop when the study is stopped.
class FileProgress : public RunProgress {
public:
    // The pointer may be null, which means the study cannot be stopped from outside; it is not
    // owned and must outlive the run.
    explicit FileProgress(StudyProgress* study) : study_(study) {}
    void setMaximum(int) override {}
    void setPosition(int) override {}
    bool cancelRequested() override { return study_ && study_->cancelRequested(); }

private:
    StudyProgress* study_;
};

// Holds a study's folder for the whole study: a lock file inside it,
// locked with flock, so a second study into the folder is refused instead
// of mixing its folders and summary with this one's. The file stays (one
// removed while another study opens it would let both in).
class StudyFolderLock {
public:
    explicit StudyFolderLock(const std::string& folder)
    {
        const std::string path = fileInFolder(folder, StudyLockFileName);
        // A link or anything but a regular file at the name is not opened.
        refuseIrregularTarget(path);
        // O_NOFOLLOW covers a link put at the name after the check above, and O_NONBLOCK keeps the
        // open from waiting on a special file. O_CLOEXEC matters for the lock itself: flock
        // belongs to the open file description, so a program started with an inherited descriptor
        // would keep the folder locked after this object is gone.
        lock_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                       static_cast<mode_t>(newFileMode()));
        if (lock_ < 0) throw ioErrorFor("открыть", path, errno);
        struct stat status {};
        // Asks the opened descriptor rather than the name, so the answer concerns the very file
        // that will be locked. The descriptor is closed by hand on each failing path, because the
        // destructor does not run for an object whose constructor throws.
        if (::fstat(lock_, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(lock_);
            refuseIrregularTarget(path);
            throw ioErrorFor("открыть", path, EINVAL);
        }
        if (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
            // Saved before close, which may overwrite errno and so turn a busy folder into some
            // other error.
            const int reason = errno;
            ::close(lock_);
            if (reason == EWOULDBLOCK)
                throw RunRefused(Message("Runner", "Папка исследования «%1» занята другим исследованием: папки и "
                                                   "сводки двух исследований в одной папке смешались бы. Дождитесь "
                                                   "его окончания или укажите другую папку (--out).")
                                     .arg(folder));
            throw IoError(
                Message("Runner", "Не удалось заблокировать папку «%1»: %2").arg(folder).arg(std::strerror(reason)));
        }
    }
    // Closing the descriptor releases the flock, as no other copy of it is made here. The object
    // must therefore live until the summary is written.
    ~StudyFolderLock() { ::close(lock_); }
    StudyFolderLock(const StudyFolderLock&) = delete;
    StudyFolderLock& operator=(const StudyFolderLock&) = delete;

private:
    int lock_ = -1;
};

// The message of a file whose folder holds no whole set of results.
Message incompleteSetMessage(const std::string& folder)
{
    return Message("Runner", "Результаты в папке «%1» перенесены не целиком: перенос прерван, в папке смешаны "
                             "старые и новые файлы. Следующий расчет в эту папку завершит перенос.")
        .arg(folder);
}

// The state of one parameter file throughout the study. Error decides the status column and the
// failure count; Values can still carry the elapsed seconds when Error is set.
struct StudyRow {
    std::string Folder;            // under the output directory
    std::optional<Message> Error;  // the file's message when it failed
    StudyRowValues Values;
    bool Reused = false;  // taken from the record of an earlier calculation
};

// A sum as the results window shows it, with the decimal point of the CSV
// files: the same digits.
std::string sumForCsv(const std::string& shown, char decimalSeparator)
{
    // An empty text means there is no sum to show and stays an empty field instead of being
    // parsed. The conversion to a point is needed because summaryText writes sums unquoted: with a
    // decimal comma, 12,5 would become two fields and shift the rest of the row.
    if (shown.empty()) return {};
    return formatGeneral(parseReal(shown, decimalSeparator), '.');
}

// Why a file's stem cannot name its run's folder under the output folder,
// or nothing when it can.
const char* unusableFolderName(const std::string& folder)
{
    // The odd names do arise from stems: a file called "..txt" has the stem "." and "...txt" has
    // "..", which would send results into the study folder itself or its parent. A run folder
    // bearing the summary's name would stand where the summary has to be written.
    if (folder.empty()) return QT_TRANSLATE_NOOP("Runner", "пустое имя");
    if (folder == ".") return QT_TRANSLATE_NOOP("Runner", "это сама папка исследования");
    if (folder == "..") return QT_TRANSLATE_NOOP("Runner", "это папка над папкой исследования");
    if (folder == StudySummaryFileName) return QT_TRANSLATE_NOOP("Runner", "так называется сводка исследования");
    return nullptr;
}

// The options of a study's runs that change what a file's results are:
// a record made under others is not taken.
std::string recordedOptions(const RunOptions& run)
{
    // recordedRow compares this text for exact equality, so changing its order, wording or number
    // format makes existing records unusable for a resume. The number of threads is left out, so a
    // study resumed with another count still takes earlier results.
    std::string text = std::string("decimal_separator=") + run.DecimalSeparator + ";field=" +
                       (run.WriteField ? "1" : "0") + ";strict=" + (run.Strict ? "1" : "0");
    if (run.WriteReport) text += ";report=1";
    // norms.csv follows the design methods' options: a set written with
    // another ψ or design temperature is not this study's.
    if (run.Norms.JunctionPsi) text += ";psi=" + formatGeneral(*run.Norms.JunctionPsi, '.');
    // Added only when given, so a study without this option keeps the same text as one that has
    // nothing to say about it.
    if (run.Norms.DesignOutsideTemperature)
        text += ";design_temperature=" + formatGeneral(*run.Norms.DesignOutsideTemperature, '.');
    return text;
}

// The values of a file's row from its run.
StudyRowValues rowValues(const FileRun& file, char decimalSeparator)
{
    StudyRowValues values;
    const ResultsStore& store = file.Run.Results;
    // LevelMaxDate is read at the same index as LevelMaxLoss and must be at least as long. Panels
    // are numbered from 1 while Sums starts at 0, hence the shift below.
    for (std::size_t v = 0; v < store.LevelMaxLoss.size(); ++v)
        values.Levels.emplace_back(numberText(store.LevelMaxLoss[v]), store.LevelMaxDate[v]);
    values.FloorTotal = numberText(store.FloorTotalMaxLoss);
    values.FloorTotalDate = store.FloorTotalMaxDate;
    for (int panel = 1; panel <= 3; ++panel)
        values.Sums[panel - 1] = sumForCsv(file.View.sumText(panel), decimalSeparator);
    return values;
}

std::string secondsText(double seconds) { return formatGeneral(roundTo(seconds, -2), '.'); }

// The row of a file whose folder holds a whole set recorded from the
// file's present bytes under the same options; nothing otherwise.
std::optional<StudyRowValues> recordedRow(const std::string& path, const std::filesystem::path& folder,
                                          const std::string* options)
{
    // A null `options` accepts a set made under whatever options, which joinStudy relies on;
    // runStudy passes its own text and so demands a match. Each doubt, be it no record, other
    // options, an unreadable file or another hash, gives nothing, so the caller falls back to
    // calculating or reporting.
    const std::optional<StudyRecord> record = wholeSetRecord(folder);
    if (!record || (options && record->Options != *options)) return std::nullopt;
    std::optional<std::string> bytes;
    try {
        bytes = readFileIfExists(path);
    } catch (const Error&) {
        return std::nullopt;
    }
    if (!bytes || sha256Hex(*bytes) != record->ParametersSha256) return std::nullopt;
    return record->Values;
}

// Runs one file on a worker thread and turns the outcome into its row and its log lines.
// Exceptions derived from std::exception end here as the row's error, so one bad file does not
// stop the others; one that left the thread function would end the whole program. Warnings go to a
// private stream and are handed back in `notes`, which the worker prints in one piece.
void calculate(const StudyOptions& options, const std::string& path, int threads, StudyProgress* study, StudyRow& row,
               std::string& notes)
{
    const std::filesystem::path folder = std::filesystem::path(options.Run.OutputDirectory) / row.Folder;
    const auto start = std::chrono::steady_clock::now();
    std::ostringstream warnings;
    std::string recordedSeconds;  // the time the record holds, the row's too
    try {
        // A private copy: the workers share `options`, so the per-file paths and thread count must
        // not be set there.
        RunOptions one = options.Run;
        one.ParametersPath = path;
        one.OutputDirectory = folder.string();
        one.WritePlots = false;  // pictures need the one GUI application of a single run
        one.Threads = threads;
        // The file's bytes as the run read them: read before the run, so a
        // file changed while it is calculated is not recorded as the run's.
        // One that cannot be read is the run's to report.
        std::string sha256;
        // If the read fails or the file is gone, the hash stays empty, AddToSet then writes no
        // record, and a later resume calculates the file again.
        try {
            if (const std::optional<std::string> bytes = readFileIfExists(path)) sha256 = sha256Hex(*bytes);
        } catch (const Error&) {
        }
        // The set carries the file's row and what it was made from, unless
        // the run's outputs are not all written (the row is an error then).
        one.AddToSet = [&](const std::filesystem::path& staging, const FileRun& file) {
            if (!file.Run.UnwrittenOutputs.empty() || sha256.empty()) return;
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            StudyRecord record{sha256, recordedOptions(options.Run), rowValues(file, options.Run.DecimalSeparator)};
            record.Values.Seconds = secondsText(took.count());
            writeFileAtomically((staging / StudyRecordFileName).string(), studyRecordText(record));
            // Kept for the row, so that this summary and one made later from the record show the
            // same time, although the clock runs on while the set is being finished.
            recordedSeconds = record.Values.Seconds;
        };
        FileProgress progress(study);
        const FileRun file = runParameterFile(one, one.OutputDirectory, progress, warnings);
        // Reached only when the run did not throw, so a failed row keeps empty results. This
        // assignment replaces the whole of Values, which is why Seconds is set after it.
        row.Values = rowValues(file, options.Run.DecimalSeparator);
    } catch (const std::exception& e) {
        row.Error = Message(e);
        // A run that stopped leaves no empty folder behind.
        std::error_code ignored;
        // is_empty gives false on an error, so a missing folder is skipped. A folder that still
        // holds files, such as results of an earlier run, stays.
        if (std::filesystem::is_empty(folder, ignored)) std::filesystem::remove(folder, ignored);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // A failed run reports the time it really took, even when a record had been prepared before
    // the failure. The measured time also serves a successful run that wrote no record.
    row.Values.Seconds = !row.Error && !recordedSeconds.empty() ? recordedSeconds : secondsText(took.count());
    std::istringstream lines(warnings.str());
    for (std::string line; std::getline(lines, line);) notes += path + ": " + line + '\n';
    notes += path + ": " +
             (row.Error ? row.Error->shownText()
                        : fillPlaceholders(translate("Runner", "готово за %1 с"), {row.Values.Seconds})) +
             '\n';
}

// Builds the whole CSV in memory. `rows` must match ParametersPaths index for index, and
// LeadingValues needs one value per title for each file, or the fields shift against the header.
// With 2 leading titles and 3 levels a line has 2 + 3 + 2·3 + 7 = 18 fields.
std::string summaryText(const StudyOptions& options, const std::vector<StudyRow>& rows)
{
    const std::vector<std::string>& paths = options.ParametersPaths;
    std::size_t levels = 0;
    // The widest row sets the level columns for all of them: with files of 2 and 3 levels the
    // header gets 3 pairs, and the shorter row fills its third pair with two empty fields. A
    // failed row has no levels and gets empty pairs throughout.
    for (const StudyRow& row : rows) levels = std::max(levels, row.Values.Levels.size());
    std::string text;
    for (const std::string& title : options.LeadingTitles) text += csvField(title) + ',';
    text += "file,folder,status";
    for (std::size_t v = 1; v <= levels; ++v)
        text += ",level" + std::to_string(v) + "_max_loss,level" + std::to_string(v) + "_date";
    text += ",floor_total_max_loss,floor_total_date,sum_wall1,sum_wall2,sum_floor,seconds,message\n";
    for (std::size_t f = 0; f < rows.size(); ++f) {
        const StudyRow& row = rows[f];
        if (f < options.LeadingValues.size())
            for (const std::string& value : options.LeadingValues[f]) text += csvField(value) + ',';
        text += csvField(paths[f]) + ',' + csvField(row.Folder) + ',' + (row.Error ? "error" : "ok");
        const StudyRowValues& values = row.Values;
        for (std::size_t v = 0; v < levels; ++v) {
            if (v < values.Levels.size())
                text += ',' + values.Levels[v].first + ',' + csvField(values.Levels[v].second);
            else
                text += ",,";
        }
        text += ',' + values.FloorTotal + ',' + csvField(values.FloorTotalDate);
        for (const std::string& sum : values.Sums) text += ',' + sum;
        // The summary is a result file: its messages in Russian, whatever the
        // language of the screen.
        text += ',' + values.Seconds + ',' + csvField(row.Error ? row.Error->sourceText() : "") + '\n';
    }
    return text;
}

}  // namespace

// Appends one title per swept entry and one row of values per combination, in combination order.
// The study's file list must follow the same order, because summaryText pairs them by index;
// calling this twice would double the columns.
void addSweepColumns(StudyOptions& study, const ParameterSweep& sweep)
{
    for (const ParameterEntry& entry : sweep.entries()) study.LeadingTitles.push_back(entry.Key);
    for (std::uint64_t i = 0; i < sweep.combinationCount(); ++i) {
        std::vector<std::string> row;
        for (const SweepValue* value : sweep.combination(i)) row.push_back(value->Shown);
        study.LeadingValues.push_back(std::move(row));
    }
}

std::optional<std::string> sweepFileReplacing(const ParameterSweep& sweep, const std::string& folder,
                                              const std::string& path)
{
    for (std::uint64_t i = 0; i < sweep.combinationCount(); ++i) {
        const std::string target = fileInFolder(folder, sweep.fileName(i));
        std::error_code ignored;
        // Compares file identity, not spelling, so a relative path or a link to the same file is
        // caught as well. A target that does not exist yet gives false with the error ignored,
        // which is right: there is nothing to replace.
        if (std::filesystem::equivalent(target, path, ignored)) return target;
    }
    return std::nullopt;
}

// Checks the variants in order and returns the first that cannot be calculated. An empty result
// also comes back when the check is cancelled, so the caller has to ask its own cancel state
// before taking it as approval of the sweep.
std::optional<VariantRefusal> firstRefusedVariant(const ParameterSweep& sweep, char decimalSeparator,
                                                  const std::string& workingFolder,
                                                  const std::function<bool()>& cancelRequested)
{
    // The climate files are the same for every variant: once read without
    // a problem, they are not read again for the next ones.
    bool climateFilesRead = false;
    for (std::uint64_t i = 0; i < sweep.combinationCount(); ++i) {
        if (cancelRequested && cancelRequested()) return std::nullopt;
        const std::string name = sweep.fileName(i);
        CalculationParameters p;
        try {
            readParameterBytes(p, sweep.fileBytes(i), decimalSeparator);
        } catch (const Error& e) {
            // The bytes could not be read as parameters, so there is no field to blame and the
            // entry stays empty.
            return VariantRefusal{i, {}, fillPlaceholders(translate("Runner", "Файл «%1»: %2"), {name, e.what()})};
        }
        const bool climateImport = p.ClimateImport;
        // Switching the import off skips the climate files for this variant. If variant 0 does not
        // import and variant 1 does, the flag is still false at variant 1, whose files are read;
        // from variant 2 on they are skipped.
        if (climateFilesRead) p.ClimateImport = false;
        for (const InputProblem& problem : unattendedInputProblems(p, decimalSeparator, workingFolder))
            if (!problem.Warning) return VariantRefusal{i, entryOf(problem.Field), inputProblemText(problem, name)};
        climateFilesRead = climateFilesRead || climateImport;
    }
    return std::nullopt;
}

StudyOutcome runStudy(const StudyOptions& options, std::ostream& err, StudyProgress* progress)
{
    const std::vector<std::string>& paths = options.ParametersPaths;
    const int cores = coreCount();
    const int files = static_cast<int>(paths.size());
    // With 8 cores, 3 files and no limits given, this makes 3 jobs of 8 / 3 = 2 threads. Asking
    // for 10 jobs on 12 files gives 8 / 10 = 0, raised to 1 thread. An empty file list still
    // yields 1 job, which keeps the division valid.
    const int jobs = std::max(1, std::min(options.Jobs > 0 ? options.Jobs : cores, files));
    const int threads = options.Run.Threads > 0 ? options.Run.Threads : std::max(1, cores / jobs);

    // Sized once and not resized later: workers write to their own elements without a lock, and a
    // reallocation would pull those elements away from under them.
    std::vector<StudyRow> rows(paths.size());
    std::map<std::string, std::string> folders;  // folder -> the file that has it
    for (std::size_t f = 0; f < paths.size(); ++f) {
        rows[f].Folder = std::filesystem::path(paths[f]).stem().string();
        if (const char* reason = unusableFolderName(rows[f].Folder)) {
            rows[f].Error = Message("Runner", "Имя файла «%1» не годится для папки результатов: «%2» — %3; расчет "
                                              "этого файла не выполнен, переименуйте файл")
                                .arg(paths[f])
                                .arg(rows[f].Folder)
                                .arg(Message("Runner", reason));
            continue;
        }
        // Files from different directories can share a stem: a/x.txt and b/x.txt both want folder
        // x. The first in the list gets it and the second becomes an error row, as two runs in one
        // folder would overwrite each other.
        const auto [taken, added] = folders.try_emplace(rows[f].Folder, paths[f]);
        if (!added)
            rows[f].Error = Message("Runner", "Папка результатов «%1» уже занята файлом «%2»")
                                .arg(rows[f].Folder)
                                .arg(taken->second);
    }

    std::error_code error;
    std::filesystem::create_directories(options.Run.OutputDirectory, error);
    if (error)
        throw IoError(Message("Runner", "Не удалось создать папку «%1»: %2")
                          .arg(options.Run.OutputDirectory)
                          .arg(error.message()));
    // The summary's name is tried before anything is calculated or made.
    StudyOutcome outcome;
    outcome.SummaryPath = fileInFolder(options.Run.OutputDirectory, StudySummaryFileName);
    refuseIrregularTarget(outcome.SummaryPath);
    // Declared before the worker threads, so it is destroyed after them even when an exception
    // leaves this function; no worker can write into a folder already released.
    const StudyFolderLock lock(options.Run.OutputDirectory);

    std::atomic<std::size_t> next{0};
    std::atomic<bool> cancelled{false};
    std::mutex noteMutex;
    const std::string recordOptions = recordedOptions(options.Run);
    StudyTally tally;  // under noteMutex
    tally.Total = paths.size();
    double calculatedSeconds = 0;  // under noteMutex: the files calculated by this study
    std::size_t calculated = 0;
    std::size_t concurrent = static_cast<std::size_t>(jobs);  // files calculated at a time
    auto worker = [&] {
        // The atomic increment hands out each index once, whichever worker asks. After a stop the
        // loop still goes through the remaining files, giving each an error row, so the tally
        // reaches the total and no row is left looking successful.
        for (std::size_t f = next++; f < paths.size(); f = next++) {
            std::string notes;
            const std::filesystem::path folder = std::filesystem::path(options.Run.OutputDirectory) / rows[f].Folder;
            if (progress && progress->cancelRequested()) {
                cancelled = true;
                rows[f].Error = Message("Runner", "Исследование остановлено до расчета этого файла");
            } else if (rows[f].Error) {
                notes = paths[f] + ": " + rows[f].Error->shownText() + '\n';
            } else if (const auto recorded = options.Resume ? recordedRow(paths[f], folder, &recordOptions)
                                                            : std::nullopt) {
                rows[f].Values = *recorded;
                rows[f].Reused = true;
                notes = paths[f] + ": " +
                        fillPlaceholders(translate("Runner", "уже рассчитан (%1 с), результаты в «%2» взяты как есть"),
                                         {recorded->Seconds, folder.string()}) +
                        '\n';
            } else {
                const auto start = std::chrono::steady_clock::now();
                calculate(options, paths[f], threads, progress, rows[f], notes);
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
                // Lives only to the end of this branch. The mutex is taken again right below, and
                // std::mutex must not be locked twice by one thread, so this guard must not move
                // out of the block. The calculation itself runs unlocked.
                const std::lock_guard lock(noteMutex);
                calculatedSeconds += took.count();
                ++calculated;
            }
            const std::lock_guard lock(noteMutex);
            (rows[f].Error ? tally.Failed : tally.Done) += 1;
            if (rows[f].Reused) ++tally.Reused;
            // Mean time per calculated file times the files left, divided by how many run at once:
            // 3 files in 90 s with 8 left and 4 at a time gives 30 · 8 / 4 = 60 s. With 2 left the
            // divisor drops to 2, giving 30 s. Reused files are kept out of the mean, which they
            // would pull towards zero.
            if (calculated > 0)
                tally.SecondsLeft = calculatedSeconds / double(calculated) * double(tally.left()) /
                                    double(std::max<std::size_t>(1, std::min(concurrent, tally.left())));
            err << notes << "[" << tally.finished() << "/" << tally.Total << "] " << studyTallyText(tally) << '\n'
                << std::flush;
            // Called on the worker's thread with noteMutex held, so calls come one at a time and
            // in tally order. A slow handler holds up the other workers as they finish their
            // files.
            if (progress) progress->fileFinished(f, tally);
        }
    };
    // Under a limit of threads the study goes on with the workers it got,
    // or in this thread alone; it is told, not fatal.
    std::vector<std::jthread> workers;
    for (int j = 0; j < jobs; ++j) {
        try {
            workers.emplace_back(worker);
        } catch (const std::system_error& e) {
            err << fillPlaceholders(translate("Runner", "Не удалось запустить поток для параллельных расчетов "
                                                        "(%1): одновременных расчетов %2."),
                                    {e.code().message(), std::to_string(std::max<std::size_t>(workers.size(), 1))})
                << '\n';
            // Workers already running read `concurrent` for their estimate, so the change needs
            // their mutex.
            const std::lock_guard lock(noteMutex);
            concurrent = std::max<std::size_t>(workers.size(), 1);
            break;
        }
    }
    if (workers.empty()) worker();
    // The threads take no stop token, so joining waits for them to run out of files. Only after
    // this may rows and tally be read without the mutex.
    workers.clear();  // joins

    // An "ok" row describes a whole set: a folder whose move was cut off
    // is named as such.
    for (StudyRow& row : rows) {
        const std::filesystem::path folder = std::filesystem::path(options.Run.OutputDirectory) / row.Folder;
        if (!row.Error && resultSetIncomplete(folder)) row.Error = incompleteSetMessage(folder.string());
    }
    writeFileAtomically(outcome.SummaryPath, summaryText(options, rows));
    outcome.Files = paths.size();
    // Counted from the rows and not taken from the tally, since the check above may have turned
    // rows the tally holds as done into errors.
    outcome.Failed = static_cast<std::size_t>(
        std::count_if(rows.begin(), rows.end(), [](const StudyRow& r) { return r.Error.has_value(); }));
    outcome.Reused = tally.Reused;
    // The flag is set only by a worker that finds the stop before starting a file. Asking again
    // covers a stop that came while the last files were being calculated.
    outcome.Cancelled = cancelled || (progress && progress->cancelRequested());
    return outcome;
}

std::string durationText(double seconds)
{
    // Rounding comes before the unit is chosen, so 59.6 s becomes 60 and reads as 1 min 00 s, not
    // as 60 s. Negative input counts as 0.
    const long long s = std::llround(std::max(0.0, seconds));
    const auto two = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    if (s < 60) return fillPlaceholders(translate("Runner", "%1 с"), {std::to_string(s)});
    if (s < 3600)
        return fillPlaceholders(translate("Runner", "%1 мин %2 с"), {std::to_string(s / 60), two(s % 60)});
    // Rounds to whole minutes first and splits afterwards: 7190 s gives (7190 + 30) / 60 = 120
    // minutes, shown as 2 h 00 min. Rounding the minutes after the split could show 60 of them.
    const long long minutes = (s + 30) / 60;
    return fillPlaceholders(translate("Runner", "%1 ч %2 мин"), {std::to_string(minutes / 60), two(minutes % 60)});
}

std::string studyTallyText(const StudyTally& tally)
{
    std::string text = fillPlaceholders(translate("Runner", "готово %1 из %2"),
                                         {std::to_string(tally.Done), std::to_string(tally.Total)});
    if (tally.Reused > 0)
        text += fillPlaceholders(translate("Runner", " (из них прежних %1)"), {std::to_string(tally.Reused)});
    text += fillPlaceholders(translate("Runner", ", с ошибкой %1, осталось %2"),
                             {std::to_string(tally.Failed), std::to_string(tally.left())});
    // The estimate exists once some file has been calculated, so a study that has only reused or
    // failed rows from the start shows none.
    if (tally.left() > 0 && tally.SecondsLeft)
        text += fillPlaceholders(translate("Runner", ", еще около %1"), {durationText(*tally.SecondsLeft)});
    return text;
}

namespace {

// The error rows of the parts' summaries, by file.
std::map<std::string, std::pair<std::string, std::string>> failedRowsOfParts(const std::vector<std::string>& parts)
{
    std::map<std::string, std::pair<std::string, std::string>> failed;  // file -> message, seconds
    for (const std::string& part : parts) {
        std::optional<std::string> text;
        try {
            // A part without a readable summary is passed over and not fatal; its finished
            // variants can still be found through their folders' records.
            text = readFileIfExists(fileInFolder(part, StudySummaryFileName));
        } catch (const Error&) {
            continue;
        }
        if (!text) continue;
        const std::vector<std::string> lines = csvLines(*text);
        if (lines.empty()) continue;
        const std::vector<std::string> header = csvFields(lines[0]);
        const auto column = [&](const char* name) {
            // Gives header.size() for a column that is absent. Columns the rows cannot do without
            // are tested against that value below, while a missing `seconds` just leaves the time
            // empty.
            return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
        };
        const std::size_t file = column("file"), status = column("status"), message = column("message"),
                          seconds = column("seconds");
        if (file == header.size() || status == header.size() || message == header.size()) continue;
        for (std::size_t n = 1; n < lines.size(); ++n) {
            const std::vector<std::string> fields = csvFields(lines[n]);
            if (fields.size() != header.size() || fields[status] != "error") continue;
            // When a file failed in several parts, the last one listed wins.
            failed[fields[file]] = {fields[message], seconds < fields.size() ? fields[seconds] : std::string()};
        }
    }
    return failed;
}

}  // namespace

// Settles each file in a fixed order: a matching set in any part, else the error a part's summary
// recorded, else a folder with an unusable set, else not calculated. A success in one part thus
// outweighs a failure in another. Nothing is calculated here.
StudyOutcome joinStudy(const StudyJoinOptions& options, std::ostream& err)
{
    const std::vector<std::string>& paths = options.ParametersPaths;
    const auto failed = failedRowsOfParts(options.Parts);
    std::string partList;
    for (const std::string& part : options.Parts) partList += (partList.empty() ? "" : ", ") + part;
    std::vector<StudyRow> rows(paths.size());
    for (std::size_t f = 0; f < paths.size(); ++f) {
        StudyRow& row = rows[f];
        row.Folder = std::filesystem::path(paths[f]).stem().string();
        std::optional<std::string> stale;  // a folder of the file that holds no usable set
        for (const std::string& part : options.Parts) {
            const std::filesystem::path folder = std::filesystem::path(part) / row.Folder;
            // The first part in the given order with a matching set supplies the row. No options
            // are compared, so parts made under different options can end up in one summary.
            if (const auto recorded = recordedRow(paths[f], folder, nullptr)) {
                row.Values = *recorded;
                row.Reused = true;
                break;
            }
            std::error_code ignored;
            if (!stale && std::filesystem::is_directory(folder, ignored)) stale = folder.string();
        }
        if (row.Reused) continue;
        // Looked up by the exact path text in the part's summary, so a path spelled differently
        // there is not found.
        if (const auto at = failed.find(paths[f]); at != failed.end()) {
            row.Error = Message::worded(at->second.first, at->second.first);
            row.Values.Seconds = at->second.second;
        } else if (stale) {
            row.Error = Message("Runner", "Результаты варианта «%1» в «%2» неполны или рассчитаны по другому файлу "
                                          "параметров: рассчитайте вариант снова (run … --resume).")
                            .arg(paths[f])
                            .arg(*stale);
        } else {
            row.Error = Message("Runner", "Вариант «%1» не рассчитан: его результатов нет ни в одной из частей (%2).")
                            .arg(paths[f])
                            .arg(partList.empty() ? std::string("—") : partList);
        }
        err << paths[f] << ": " << row.Error->shownText() << '\n';
    }
    // Only the paths are filled in, so the joined summary has no leading columns and starts with
    // `file`.
    StudyOptions study;
    study.ParametersPaths = paths;
    refuseIrregularTarget(options.SummaryPath);
    writeFileAtomically(options.SummaryPath, summaryText(study, rows));
    StudyOutcome outcome;
    outcome.SummaryPath = options.SummaryPath;
    outcome.Files = paths.size();
    outcome.Failed = static_cast<std::size_t>(
        std::count_if(rows.begin(), rows.end(), [](const StudyRow& r) { return r.Error.has_value(); }));
    // Each row ends either reused or with an error, which makes the difference exact.
    outcome.Reused = outcome.Files - outcome.Failed;
    return outcome;
}

// Reads back what summaryText writes, finding columns by name. Everything before `file` is taken
// as varied keys: a header starting a,b,file,folder,status gives the keys a and b. Unlike the
// reading of the parts' summaries, a line with the wrong number of fields is an error here.
StudySummary parseStudySummary(std::string_view text)
{
    const std::vector<std::string> lines = csvLines(text);
    if (lines.empty()) throw Error(Message("Study", "Сводка исследования пуста."));
    const std::vector<std::string> header = csvFields(lines[0]);
    const auto column = [&](const std::string& name) -> std::optional<std::size_t> {
        const auto at = std::find(header.begin(), header.end(), name);
        if (at == header.end()) return std::nullopt;
        return static_cast<std::size_t>(at - header.begin());
    };
    const auto file = column("file"), status = column("status"), floor = column("floor_total_max_loss"),
               message = column("message"), folder = column("folder");
    // The order is checked too, because the columns up to `file` are cut off as the varied keys.
    if (!file || !status || *status <= *file)
        throw Error(Message("Study", "Это не сводка исследования: нет столбцов «file» и «status»."));
    StudySummary summary;
    summary.VariedKeys.assign(header.begin(), header.begin() + static_cast<std::ptrdiff_t>(*file));
    std::vector<std::size_t> levelColumns;
    // Asks for level1, level2 and so on until a name is missing, so a gap in the numbering ends
    // the list.
    while (const auto c = column("level" + std::to_string(levelColumns.size() + 1) + "_max_loss"))
        levelColumns.push_back(*c);
    summary.LevelCount = levelColumns.size();
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::vector<std::string> fields = csvFields(lines[n]);
        if (fields.size() != header.size())
            throw Error(Message("Study", "Строка %1 сводки исследования: полей %2, а в заголовке %3.")
                            .arg(std::to_string(n + 1))
                            .arg(std::to_string(fields.size()))
                            .arg(std::to_string(header.size())));
        StudySummaryRow row;
        row.Varied.assign(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(*file));
        row.File = fields[*file];
        row.Ok = fields[*status] == "ok";
        for (const std::size_t c : levelColumns) row.LevelPeaks.push_back(fields[c]);
        // These columns may be absent; the row's field is then left as constructed.
        if (floor) row.FloorTotal = fields[*floor];
        if (message) row.Message = fields[*message];
        if (folder) row.Folder = fields[*folder];
        summary.Rows.push_back(std::move(row));
    }
    return summary;
}

void markIncompleteSets(StudySummary& summary, const std::string& studyFolder)
{
    for (StudySummaryRow& row : summary.Rows) {
        // Failed rows keep their own message, and without a folder name the path would lead to the
        // study folder itself.
        if (!row.Ok || row.Folder.empty()) continue;
        const std::filesystem::path folder = std::filesystem::path(studyFolder) / row.Folder;
        if (!resultSetIncomplete(folder)) continue;
        row.Ok = false;
        row.Message = incompleteSetMessage(folder.string()).shownText();
    }
}

}  // namespace kellerix
