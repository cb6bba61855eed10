#include "cli/study_command.h"

#include <algorithm>
#include <atomic>
#include <chrono>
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
#include "solver/sweep_workers.h"

namespace kellerix::cli {
namespace {

constexpr const char* SummaryFileName = "summary.csv";

// A study's runs do not report their months: their lines would interleave.
class SilentProgress : public RunProgress {
public:
    void setMaximum(int) override {}
    void setPosition(int) override {}
    bool cancelRequested() override { return false; }
};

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
    if (folder == SummaryFileName) return QT_TRANSLATE_NOOP("Runner", "так называется сводка исследования");
    return nullptr;
}

void calculate(const StudyOptions& options, const std::string& path, int threads, StudyRow& row, std::string& notes)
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
        SilentProgress progress;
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
    notes += path + ": " +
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

}  // namespace

int runStudyCommand(const StudyOptions& options, std::ostream& out, std::ostream& err)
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

    try {
        std::error_code error;
        std::filesystem::create_directories(options.Run.OutputDirectory, error);
        if (error)
            throw IoError(Message("Runner", "Не удалось создать папку «%1»: %2")
                              .arg(options.Run.OutputDirectory)
                              .arg(error.message()));

        std::atomic<std::size_t> next{0};
        std::mutex noteMutex;
        auto worker = [&] {
            for (std::size_t f = next++; f < paths.size(); f = next++) {
                std::string notes;
                if (rows[f].Error)
                    notes = paths[f] + ": " + rows[f].Error->shownText() + '\n';
                else
                    calculate(options, paths[f], threads, rows[f], notes);
                const std::lock_guard lock(noteMutex);
                err << notes << std::flush;
            }
        };
        // Under a limit of threads the study goes on with the workers it
        // got, or in this thread alone; it is told, not fatal.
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

        const std::string summary = fileInFolder(options.Run.OutputDirectory, SummaryFileName);
        writeFileAtomically(summary, summaryText(options, rows));
        const auto failed =
            std::count_if(rows.begin(), rows.end(), [](const StudyRow& r) { return r.Error.has_value(); });
        out << fillPlaceholders(translate("Runner", "Исследование завершено: файлов %1, с ошибкой %2; сводка в %3"),
                                {std::to_string(files), std::to_string(failed), summary})
            << '\n';
        return failed > 0 ? 1 : 0;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
}

}  // namespace kellerix::cli
