#include "cli/run_command.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "model/io_error.h"
#include "model/parameter_file.h"
#include "results/results_store.h"
#include "simulation/run.h"

namespace kellerix::cli {
namespace {

class StderrProgress : public RunProgress {
public:
    explicit StderrProgress(std::ostream& err) : err_(err) {}
    void setMaximum(int maximum) override { maximum_ = maximum; }
    void setPosition(int position) override
    {
        err_ << "месяц " << position << " из " << maximum_ << '\n' << std::flush;
    }
    bool cancelRequested() override { return false; }

private:
    std::ostream& err_;
    int maximum_ = 0;
};

std::string number(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

std::string csvText(const std::string& s)
{
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

class CsvFile {
public:
    CsvFile(const std::filesystem::path& path, const char* header) : path_(path), out_(path, std::ios::binary)
    {
        if (!out_) throw ioErrorFor("создать", path.string(), errno);
        out_ << header << '\n';
    }
    template <class... T>
    void row(const T&... fields)
    {
        bool first = true;
        ((out_ << (first ? "" : ",") << fields, first = false), ...);
        out_ << '\n';
    }
    void close()
    {
        out_.close();
        if (!out_) throw ioErrorFor("записать", path_.string(), errno);
    }

private:
    std::filesystem::path path_;
    std::ofstream out_;
};

void writeNodeTable(const std::filesystem::path& path, const char* header, const Grid2<float>& peak,
                    const Grid2<std::string>& date)
{
    CsvFile f(path, header);
    for (int r = 0; r < peak.rows(); ++r)
        for (int c = 0; c < peak.columns(); ++c) f.row(r, c, number(peak(r, c)), csvText(date(r, c)));
    f.close();
}

void writeResults(const std::filesystem::path& dir, const ResultsStore& store, const CalculationParameters& p,
                  const RunSummary& summary, bool withField)
{
    std::filesystem::create_directories(dir);
    writeNodeTable(dir / "wall1.csv", "i,j,peak,date", store.Wall1MaxLoss, store.Wall1MaxDate);
    writeNodeTable(dir / "wall2.csv", "i,k,peak,date", store.Wall2MaxLoss, store.Wall2MaxDate);
    writeNodeTable(dir / "floor.csv", "k,j,peak,date", store.FloorMaxLoss, store.FloorMaxDate);
    {
        CsvFile f(dir / "levels.csv", "level,name,max_loss,date");
        for (std::size_t v = 0; v < store.LevelMaxLoss.size(); ++v) {
            const std::string name = v < p.Levels.size() ? p.Levels[v].Name : std::string();
            f.row(v + 1, csvText(name), number(store.LevelMaxLoss[v]), csvText(store.LevelMaxDate[v]));
        }
        f.close();
    }
    {
        CsvFile f(dir / "floor_total.csv", "max_loss,date");
        f.row(number(store.FloorTotalMaxLoss), csvText(store.FloorTotalMaxDate));
        f.close();
    }
    if (withField && summary.FinalField) {
        CsvFile f(dir / "field.csv", "i,j,k,t");
        const Field3D& t = *summary.FinalField;
        for (int i = 0; i < t.depthSize(); ++i)
            for (int j = 0; j < t.lengthSize(); ++j)
                for (int k = 0; k < t.widthSize(); ++k) f.row(i, j, k, number(t(i, j, k)));
        f.close();
    }
}

}  // namespace

int runRunCommand(const RunOptions& options, std::ostream& out, std::ostream& err)
{
    try {
        CalculationParameters parameters;
        loadParameters(parameters, options.ParametersPath, options.DecimalSeparator);
        HourlyClimate climate;
        ResultsStore store;
        StderrProgress progress(err);
        RunContext context{climate, store, "", &progress};
        const unsigned cores = std::max(1u, std::min(std::thread::hardware_concurrency(), 4u));
        context.Threads = options.Threads > 0 ? options.Threads : static_cast<int>(cores);
        context.KeepFinalField = options.WriteField;
        const RunSummary summary = runCalculation(parameters, options.DecimalSeparator, context);
        writeResults(options.OutputDirectory, store, parameters, summary, options.WriteField);
        out << "Расчет завершен: " << summary.MonthCount << " мес., " << summary.StepCount << " шагов; результаты в "
            << options.OutputDirectory << '\n';
        return 0;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
}

}  // namespace kellerix::cli
