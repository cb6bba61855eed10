#include "simulation/study.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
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
#include "solver/sweep_workers.h"

namespace kellerix {
namespace {

// A study's runs do not report their months (their lines would
// interleave); they stop when the study is stopped.
class FileProgress : public RunProgress {
public:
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
        lock_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                       static_cast<mode_t>(newFileMode()));
        if (lock_ < 0) throw ioErrorFor("открыть", path, errno);
        struct stat status {};
        if (::fstat(lock_, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(lock_);
            refuseIrregularTarget(path);
            throw ioErrorFor("открыть", path, EINVAL);
        }
        if (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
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

struct StudyRow {
    std::string Folder;                                       // under the output directory
    std::optional<Message> Error;                             // the file's message when it failed
    std::vector<std::pair<std::string, std::string>> Levels;  // peak loss, date
    std::string FloorTotal, FloorTotalDate;
    std::string Sums[3];  // wall 1, wall 2, floor, W
    std::string Seconds;
};

// A sum as the results window shows it, with the decimal point of the CSV
// files: the same digits.
std::string sumForCsv(const std::string& shown, char decimalSeparator)
{
    if (shown.empty()) return {};
    return formatGeneral(parseReal(shown, decimalSeparator), '.');
}

// Why a file's stem cannot name its run's folder under the output folder,
// or nothing when it can.
const char* unusableFolderName(const std::string& folder)
{
    if (folder.empty()) return QT_TRANSLATE_NOOP("Runner", "пустое имя");
    if (folder == ".") return QT_TRANSLATE_NOOP("Runner", "это сама папка исследования");
    if (folder == "..") return QT_TRANSLATE_NOOP("Runner", "это папка над папкой исследования");
    if (folder == StudySummaryFileName) return QT_TRANSLATE_NOOP("Runner", "так называется сводка исследования");
    return nullptr;
}

void calculate(const StudyOptions& options, const std::string& path, int threads, StudyProgress* study, StudyRow& row,
               std::string& notes)
{
    const std::filesystem::path folder = std::filesystem::path(options.Run.OutputDirectory) / row.Folder;
    const auto start = std::chrono::steady_clock::now();
    std::ostringstream warnings;
    try {
        RunOptions one = options.Run;
        one.ParametersPath = path;
        one.OutputDirectory = folder.string();
        one.WritePlots = false;  // pictures need the one GUI application of a single run
        one.Threads = threads;
        FileProgress progress(study);
        const FileRun file = runParameterFile(one, one.OutputDirectory, progress, warnings);
        const ResultsStore& store = file.Run.Results;
        for (std::size_t v = 0; v < store.LevelMaxLoss.size(); ++v)
            row.Levels.emplace_back(numberText(store.LevelMaxLoss[v]), store.LevelMaxDate[v]);
        row.FloorTotal = numberText(store.FloorTotalMaxLoss);
        row.FloorTotalDate = store.FloorTotalMaxDate;
        for (int panel = 1; panel <= 3; ++panel)
            row.Sums[panel - 1] = sumForCsv(file.View.sumText(panel), options.Run.DecimalSeparator);
    } catch (const std::exception& e) {
        row.Error = Message(e);
        // A run that stopped leaves no empty folder behind.
        std::error_code ignored;
        if (std::filesystem::is_empty(folder, ignored)) std::filesystem::remove(folder, ignored);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    row.Seconds = formatGeneral(roundTo(took.count(), -2), '.');
    std::istringstream lines(warnings.str());
    for (std::string line; std::getline(lines, line);) notes += path + ": " + line + '\n';
    notes +=
        path + ": " +
        (row.Error ? row.Error->shownText() : fillPlaceholders(translate("Runner", "готово за %1 с"), {row.Seconds})) +
        '\n';
}

std::string summaryText(const StudyOptions& options, const std::vector<StudyRow>& rows)
{
    const std::vector<std::string>& paths = options.ParametersPaths;
    std::size_t levels = 0;
    for (const StudyRow& row : rows) levels = std::max(levels, row.Levels.size());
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
        for (std::size_t v = 0; v < levels; ++v) {
            if (v < row.Levels.size())
                text += ',' + row.Levels[v].first + ',' + csvField(row.Levels[v].second);
            else
                text += ",,";
        }
        text += ',' + row.FloorTotal + ',' + csvField(row.FloorTotalDate);
        for (const std::string& sum : row.Sums) text += ',' + sum;
        // The summary is a result file: its messages in Russian, whatever the
        // language of the screen.
        text += ',' + row.Seconds + ',' + csvField(row.Error ? row.Error->sourceText() : "") + '\n';
    }
    return text;
}

// The fields of one line of a CSV file as csvField writes them.
std::vector<std::string> csvFields(std::string_view line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') {
                fields.back() += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The lines of a CSV text; a line break inside quotes stays in its field.
std::vector<std::string> csvLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string line;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') quoted = !quoted;
        if (c == '\n' && !quoted) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace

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
        if (std::filesystem::equivalent(target, path, ignored)) return target;
    }
    return std::nullopt;
}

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
            return VariantRefusal{i, {}, fillPlaceholders(translate("Runner", "Файл «%1»: %2"), {name, e.what()})};
        }
        const bool climateImport = p.ClimateImport;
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
    const int jobs = std::max(1, std::min(options.Jobs > 0 ? options.Jobs : cores, files));
    const int threads = options.Run.Threads > 0 ? options.Run.Threads : std::max(1, cores / jobs);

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
    const StudyFolderLock lock(options.Run.OutputDirectory);

    std::atomic<std::size_t> next{0};
    std::atomic<bool> cancelled{false};
    std::mutex noteMutex;
    std::size_t finished = 0;  // under noteMutex
    auto worker = [&] {
        for (std::size_t f = next++; f < paths.size(); f = next++) {
            std::string notes;
            if (progress && progress->cancelRequested()) {
                cancelled = true;
                rows[f].Error = Message("Runner", "Исследование остановлено до расчета этого файла");
            } else if (rows[f].Error) {
                notes = paths[f] + ": " + rows[f].Error->shownText() + '\n';
            } else {
                calculate(options, paths[f], threads, progress, rows[f], notes);
            }
            const std::lock_guard lock(noteMutex);
            err << notes << std::flush;
            if (progress) progress->fileFinished(f, ++finished, paths.size());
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
            break;
        }
    }
    if (workers.empty()) worker();
    workers.clear();  // joins

    // An "ok" row describes a whole set: a folder whose move was cut off
    // is named as such.
    for (StudyRow& row : rows) {
        const std::filesystem::path folder = std::filesystem::path(options.Run.OutputDirectory) / row.Folder;
        if (!row.Error && resultSetIncomplete(folder)) row.Error = incompleteSetMessage(folder.string());
    }
    writeFileAtomically(outcome.SummaryPath, summaryText(options, rows));
    outcome.Files = paths.size();
    outcome.Failed = static_cast<std::size_t>(
        std::count_if(rows.begin(), rows.end(), [](const StudyRow& r) { return r.Error.has_value(); }));
    outcome.Cancelled = cancelled || (progress && progress->cancelRequested());
    return outcome;
}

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
    if (!file || !status || *status <= *file)
        throw Error(Message("Study", "Это не сводка исследования: нет столбцов «file» и «status»."));
    StudySummary summary;
    summary.VariedKeys.assign(header.begin(), header.begin() + static_cast<std::ptrdiff_t>(*file));
    std::vector<std::size_t> levelColumns;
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
        if (!row.Ok || row.Folder.empty()) continue;
        const std::filesystem::path folder = std::filesystem::path(studyFolder) / row.Folder;
        if (!resultSetIncomplete(folder)) continue;
        row.Ok = false;
        row.Message = incompleteSetMessage(folder.string()).shownText();
    }
}

}  // namespace kellerix
