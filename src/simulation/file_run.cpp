#include "simulation/file_run.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>

#include "model/file_io.h"
#include "model/machine_number.h"
#include "model/message_catalogue.h"
#include "model/number_text.h"
#include "model/parameter_file.h"
#include "results/energy_balance.h"
#include "results/surface_temperature_files.h"
#include "results/workbook_model.h"
#include "simulation/block_size.h"
#include "simulation/derived_constants.h"
#include "simulation/grid.h"
#include "simulation/input_check.h"
#include "simulation/parameter_loading.h"
#include "simulation/result_set.h"
#include "simulation/run.h"
#include "simulation/run_completion.h"
#include "simulation/wall_stiffness.h"
#include "solver/sweep_workers.h"

namespace kellerix {
namespace {

// The numbers of the CSV files, with '.' under every locale.
std::string number(float v) { return formatPrintfC(static_cast<double>(v), 'g', 9); }

// A coordinate, m, to the millimetre's thousandth.
std::string coordinate(double v) { return formatPrintfC(v, 'f', 6); }

// A CSV file built in memory and written atomically.
class CsvFile {
public:
    CsvFile(std::filesystem::path path, const char* header) : path_(std::move(path)) { (text_ += header) += '\n'; }
    template <class... T>
    void row(const T&... fields)
    {
        bool first = true;
        ((text_ += first ? "" : ",", text_ += field(fields), first = false), ...);
        text_ += '\n';
    }
    void write() const { writeFileAtomically(path_.string(), text_); }

private:
    static std::string field(const std::string& s) { return s; }
    template <class N>
    static std::string field(N n)
    {
        return std::to_string(n);
    }

    std::filesystem::path path_;
    std::string text_;
};

void writeNodeTable(const std::filesystem::path& path, const char* header, const Grid2<float>& peak,
                    const Grid2<std::string>& date)
{
    CsvFile f(path, header);
    for (int r = 0; r < peak.rows(); ++r)
        for (int c = 0; c < peak.columns(); ++c) f.row(r, c, number(peak(r, c)), csvField(date(r, c)));
    f.write();
}

// About how many bytes the result files of the parameters take: the node
// tables, the level history of every step of the results period and,
// with `withField`, a row per node of the field. Nothing when the
// parameters do not convert (the run reports them).
std::optional<double> resultBytes(const CalculationParameters& p, char sep, bool withField)
{
    try {
        const float dx = CalcPars(p, sep).DimensionStep;
        if (!(dx > 0)) return std::nullopt;
        const GridCounts g = sizeGrid(p, dx, sep);
        int timeStep = 0, months = 0, levels = 0;
        if (!tryParseInt(p.TimeStep, timeStep) || timeStep <= 0 || !tryParseInt(p.ResultsPeriod, months) ||
            !tryParseInt(p.TemperatureLevelsCount, levels))
            return std::nullopt;
        const double rowBytes = 40;  // "i,j,peak,date" and the like
        const double nodeRows = (g.HouseDepthKnots + 1.0) * (g.HouseLengthKnots + g.HouseWidthKnots + 2.0) +
                                (g.HouseWidthKnots + 1.0) * (g.HouseLengthKnots + 1.0);
        const double steps = std::max(0, months) * 30.44 * 86400 / timeStep;
        double bytes = nodeRows * rowBytes + steps * (std::max(0, levels) + 3) * 14;
        if (withField) bytes += (g.DepthKnots + 1.0) * (g.LengthKnots + 1.0) * (g.WidthKnots + 1.0) * 30;
        return bytes;
    } catch (const Error&) {
        return std::nullopt;
    }
}

// Results larger than the free space of their disk are found before the
// calculation, not after it.
void refuseWithoutRoom(const std::string& folder, std::optional<double> bytes)
{
    struct statvfs disk {};
    if (!bytes || ::statvfs(folder.c_str(), &disk) != 0) return;
    const double free = double(disk.f_bavail) * double(disk.f_frsize);
    constexpr double MiB = 1024.0 * 1024;
    if (*bytes > free)
        throw RunRefused(Message("Runner", "На диске папки результатов «%1» свободно %2 МБ, а результаты займут "
                                           "около %3 МБ: освободите место или укажите другую папку (--out).")
                             .arg(folder)
                             .arg(formatGeneral(roundTo(free / MiB, -1), '.'))
                             .arg(formatGeneral(roundTo(*bytes / MiB, -1), '.')));
}

// A value as the result tables show it: rounded to `decimals`, '.'.
std::string machineNumber(Ext value, int decimals) { return formatGeneral(roundTo(value, -decimals), '.'); }

// The level losses of every step of the results period.
void writeLevelHistory(const std::filesystem::path& path, const RunResults& run)
{
    const LevelLossHistory& h = run.History;
    std::string header = "step,date";
    for (int v = 1; v <= h.levelCount(); ++v) header += ",level_" + std::to_string(v);
    header += ",floor_total";
    CsvFile levels(path, header.c_str());
    for (std::size_t n = 0; n < h.stepCount(); ++n) {
        std::string line = std::to_string(n + 1) + ',' + csvField(dateText(h.StepDate[n]));
        for (const std::vector<float>& loss : h.LevelLoss) line += ',' + machineNumber(loss[n], 4);
        line += ',' + machineNumber(h.FloorTotal[n], 4);
        levels.row(line);
    }
    levels.write();
}

// The frost depth of every column of the report's temperature section.
void writeFrostDepth(const std::filesystem::path& path, const RunResults& run)
{
    CsvFile frost(path, "k,width,frost_depth");
    const auto& block = run.BlockCoordinates;  // the conservative model's own nodes
    const std::vector<std::optional<float>> depth =
        frostDepth(run.LowestField, run.Grid.HouseLengthKnots / 2, run.FreezingTemperature,
                   block[0].empty() ? uniformNodeDepths(run.LowestField.depthSize(), run.DimensionStep) : block[0],
                   run.FreezingHalfBand);
    for (std::size_t k = 0; k < depth.size(); ++k)
        frost.row(k,
                  block[2].empty() ? machineNumber(Ext(k) * Ext(run.DimensionStep), 2)
                                   : machineNumber(Ext(block[2][k]), 2),
                  depth[k] ? machineNumber(*depth[k], 2) : std::string());
    frost.write();
}

constexpr const char* ReportPdfName = "report.pdf";

struct WrittenFiles {
    std::vector<std::string> Written, NotWritten, Messages;
};

// Writes each result file on its own; a file that fails is reported and
// the others are still written.
WrittenFiles writeResults(const std::filesystem::path& dir, const RunResults& run,
                          const CalculationParameters& parameters, const std::vector<std::string>& names,
                          const RunOptions& options)
{
    const ResultsStore& store = run.Results;
    WrittenFiles files;
    const auto attempt = [&](const char* name, const auto& write) {
        try {
            write(dir / name);
            files.Written.emplace_back(name);
        } catch (const Error& e) {
            files.NotWritten.emplace_back(name);
            files.Messages.emplace_back(e.what());
        } catch (const std::bad_alloc&) {
            files.NotWritten.emplace_back(name);
            files.Messages.push_back(
                fillPlaceholders(translate("Runner", "Не хватило памяти для файла «%1»."), {name}));
        }
    };
    attempt("wall1.csv",
            [&](const auto& path) { writeNodeTable(path, "i,j,peak,date", store.Wall1MaxLoss, store.Wall1MaxDate); });
    attempt("wall2.csv",
            [&](const auto& path) { writeNodeTable(path, "i,k,peak,date", store.Wall2MaxLoss, store.Wall2MaxDate); });
    attempt("floor.csv",
            [&](const auto& path) { writeNodeTable(path, "k,j,peak,date", store.FloorMaxLoss, store.FloorMaxDate); });
    attempt("levels.csv", [&](const auto& path) {
        CsvFile f(path, "level,name,max_loss,date");
        for (std::size_t v = 0; v < store.LevelMaxLoss.size(); ++v)
            f.row(v + 1, csvField(names[v]), number(store.LevelMaxLoss[v]), csvField(store.LevelMaxDate[v]));
        f.write();
    });
    attempt("floor_total.csv", [&](const auto& path) {
        CsvFile f(path, "max_loss,date");
        f.row(number(store.FloorTotalMaxLoss), csvField(store.FloorTotalMaxDate));
        f.write();
    });
    attempt("levels_history.csv", [&](const auto& path) { writeLevelHistory(path, run); });
    attempt("frost_depth.csv", [&](const auto& path) { writeFrostDepth(path, run); });
    attempt("energy.csv",
            [&](const auto& path) { writeFileAtomically(path.string(), energyCsv(energyBalance(run.History))); });
    attempt("norms.csv", [&](const auto& path) { writeFileAtomically(path.string(), normsCsvText(run.Norms)); });
    // The model and the grid that made the tables; levels.csv keeps its
    // columns and rows.
    attempt("run_info.txt", [&](const auto& path) { writeFileAtomically(path.string(), runInfoText(run)); });
    if (options.WriteField) {
        // Every node of the field: written as it is formatted, a megabyte
        // at a time, not built whole in memory (tens of millions of rows).
        attempt("field.csv", [&](const auto& path) {
            writeFileAtomically(path.string(), [&](const ByteSink& put) {
                // i, j, k: the node's indices along the depth, the length
                // and the width; t its temperature; x, y, z its place, m
                // (z down from the ground surface), after the columns
                // readers of the earlier files know.
                std::string text = "i,j,k,t,x,y,z\n";
                const Field3D& t = run.FinalField;
                const auto coordinates = [&](int axis, int count) {
                    std::vector<std::string> c;
                    const std::vector<double>& graded = run.BlockCoordinates[static_cast<std::size_t>(axis)];
                    for (int n = 0; n < count; ++n)
                        c.push_back(coordinate(graded.empty() ? double(run.DimensionStep) * n
                                                             : graded[static_cast<std::size_t>(n)]));
                    return c;
                };
                const std::vector<std::string> z = coordinates(0, t.depthSize()), x = coordinates(1, t.lengthSize()),
                                               y = coordinates(2, t.widthSize());
                for (int i = 0; i < t.depthSize(); ++i)
                    for (int j = 0; j < t.lengthSize(); ++j)
                        for (int k = 0; k < t.widthSize(); ++k) {
                            ((((((text += std::to_string(i)) += ',') += std::to_string(j)) += ',') +=
                              std::to_string(k)) += ',') += number(t(i, j, k));
                            ((((((text += ',') += x[static_cast<std::size_t>(j)]) += ',') +=
                               y[static_cast<std::size_t>(k)]) += ',') += z[static_cast<std::size_t>(i)]);
                            text += '\n';
                            if (text.size() >= (1u << 20)) {
                                put(text);
                                text.clear();
                            }
                        }
                put(text);
            });
        });
    }
    if (options.WritePlots && options.WritePictures) {
        try {
            options.WritePictures(dir.string(), run, names, options.DecimalSeparator);
            files.Written.push_back(translate("Runner", "рисунки"));
        } catch (const Error& e) {
            files.NotWritten.push_back(translate("Runner", "рисунки"));
            files.Messages.emplace_back(e.what());
        }
    }
    // The report last: it lists the files written before it.
    if (options.WriteReport && options.WriteReportPdf) {
        try {
            options.WriteReportPdf(options, (dir / ReportPdfName).string(), run, parameters, names, files.Written);
            files.Written.emplace_back(ReportPdfName);
        } catch (const Error& e) {
            files.NotWritten.emplace_back(ReportPdfName);
            files.Messages.emplace_back(e.what());
        }
    }
    return files;
}

std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text.empty() ? translate("Runner", "ничего") : text;
}

}  // namespace

int sweepThreads(int asked, std::ostream& err)
{
    const int cores = coreCount();
    if (asked <= cores) return asked;
    err << fillPlaceholders(translate("Runner", "Потоков задано %1, ядер %2: расчет идет в %2 потоках."),
                            {std::to_string(asked), std::to_string(cores)})
        << '\n';
    return cores;
}

void prepareOutputFolder(const std::filesystem::path& dir)
{
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error)
        throw IoError(Message("Runner", "Не удалось создать папку «%1»: %2").arg(dir.string()).arg(error.message()));
    probeFolder(dir.string());
}

FileRun runParameterFile(const RunOptions& options, const std::string& surfaceFolder, RunProgress& progress,
                         std::ostream& err)
{
    CalculationParameters parameters;
    loadParameterFile(parameters, options.ParametersPath, options.DecimalSeparator, err, options.Strict);
    // A results period of no months gives no result at all; one that
    // reaches back to the first month (a calculation runs its calculation
    // period plus one month) takes the soil's start-up for the climate's
    // peaks: said plainly when it is the first month, refused when the
    // results period is longer than the whole run.
    if (const std::optional<InputProblem> problem = periodProblem(parameters)) {
        if (problem->Rule == InputRule::ResultsPeriodZero)
            throw RunRefused(Message("Runner", "Период вывода результатов («Results period») равен 0: расчет не "
                                               "даст ни одного результата."));
        const int calculation = parseInt(parameters.CalculationPeriod);
        const int results = parseInt(parameters.ResultsPeriod);
        if (results > calculation + 1)
            throw RunRefused(Message("Runner", "Период вывода результатов («Results period») «%1» мес. длиннее "
                                               "всего расчета: расчетный период («Calculation period») «%2» мес. "
                                               "и первый месяц, %3 мес.")
                                 .arg(parameters.ResultsPeriod)
                                 .arg(parameters.CalculationPeriod)
                                 .arg(std::to_string(calculation + 1)));
        err << fillPlaceholders(translate("Runner", "Внимание: период вывода результатов («Results period») «%1» мес. "
                                                    "включает первый месяц расчета: пиковые теплопотери может дать "
                                                    "начальный прогрев грунта, а не климат. Расчет продолжается."),
                                {parameters.ResultsPeriod})
            << '\n';
    }
    // The one set of input rules, and the design methods' options, before
    // anything is written.
    refuseInput(parameters, options.DecimalSeparator, "", options.ParametersPath, &err);
    if (options.Norms.JunctionPsi && junctionPsiProblem(*options.Norms.JunctionPsi))
        throw RunRefused(Message::wordedTwice([&] { return *junctionPsiProblem(*options.Norms.JunctionPsi); }));
    if (const std::optional<double> design = options.Norms.DesignOutsideTemperature)
        if (designTemperatureProblem(*design, parameters, options.DecimalSeparator))
            throw RunRefused(Message::wordedTwice(
                [&] { return *designTemperatureProblem(*design, parameters, options.DecimalSeparator); }));
    // What makes the results doubtful, once the input is accepted.
    if (const auto warning = blockSizeWarning(parameters, options.DecimalSeparator)) err << *warning << '\n';
    if (const auto warning = stiffWallWarning(parameters, options.DecimalSeparator)) err << *warning << '\n';
    // The output folder first: it is locked for this run, what an
    // interrupted run left there is finished or discarded, and a folder
    // that cannot take the results is found before the calculation. The
    // run's files, the report's workbooks among them, go into its staging
    // folder and replace the folder's results together at the end.
    ResultSet results(options.OutputDirectory);
    const std::string staging = results.staging().string();
    refuseWithoutRoom(options.OutputDirectory, resultBytes(parameters, options.DecimalSeparator, options.WriteField));
    // The surface files of a single run go into the working folder: it is
    // tried now, not after hours of calculation.
    if (parameters.SurfTempWrite && surfaceFolder != options.OutputDirectory)
        probeFolder(surfaceFolder, {SurfTempFile1Name, SurfTempFile2Name});
    HourlyClimate climate;
    FolderWorkbookFactory report(staging);
    RunContext context{climate, "", &progress};
    context.Threads = sweepThreads(options.Threads, err);
    context.Report = &report;
    const auto calculate = [&] {
        try {
            return runCalculation(parameters, options.DecimalSeparator, context);
        } catch (const ConversionError& e) {
            throw placedInRecord(e, parameters, options.ParametersPath);
        }
    };
    FileRun file{calculate(), {}, ResultsView(options.DecimalSeparator)};
    // A run without a result writes nothing: the earlier results and
    // surface files stay as they were.
    if (const std::optional<Message> noResult = noResultMessage(file.Run.Results))
        throw RunRefused(Message("Runner", "%1; результаты не записаны, прежние файлы в «%2» оставлены как были.")
                             .arg(*noResult)
                             .arg(options.OutputDirectory));
    file.LevelNames = levelNames(parameters, static_cast<int>(file.Run.Results.LevelMaxLoss.size()));
    const std::string surfaces = surfaceFolder == options.OutputDirectory ? staging : surfaceFolder;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point closing = Clock::now();
    for (const std::string& warning : completeRun(file.Run, parameters, file.LevelNames, file.View, surfaces,
                                                  options.DecimalSeparator, options.Norms))
        err << warning << '\n';
    const Clock::time_point writing = Clock::now();
    file.Run.Time.Closing = std::chrono::duration<double>(writing - closing).count();
    const WrittenFiles files = writeResults(results.staging(), file.Run, parameters, file.LevelNames, options);
    for (const std::string& message : files.Messages) err << message << '\n';
    // The result files are one set: one that is missing keeps the whole
    // earlier set.
    if (!files.NotWritten.empty())
        throw IoError(Message("Runner", "Расчет завершен, но не все результаты записаны. Не записаны: %1. "
                                        "Результаты в «%2» остались прежними целиком: новые файлы без недостающих "
                                        "не перенесены.")
                          .arg(joined(files.NotWritten))
                          .arg(options.OutputDirectory));
    if (options.AddToSet) options.AddToSet(results.staging(), file);
    results.commit();
    file.Run.Time.Files = std::chrono::duration<double>(Clock::now() - writing).count();
    if (!file.Run.UnwrittenOutputs.empty())
        throw IoError(
            Message("Runner", "Расчет завершен, но не все результаты записаны. Записаны: %1. Не записаны: %2.")
                .arg(joined(files.Written))
                .arg(joined(file.Run.UnwrittenOutputs)));
    return file;
}

std::string numberText(float value) { return number(value); }

}  // namespace kellerix
