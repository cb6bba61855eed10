#include "cli/report_file.h"

#include <filesystem>
#include <mutex>

#include "model/file_io.h"
#include "model/io_error.h"
#include "plots/calculation_report.h"
#include "plots/qt_text.h"

namespace kellerix::cli {

void writeReportFile(const RunOptions& options, const std::string& path, const RunResults& run,
                     const CalculationParameters& parameters, const std::vector<std::string>& levelNames,
                     const std::vector<std::string>& written)
{
    plots::ReportSource source =
        plots::reportSource(run, parameters, levelNames, options.DecimalSeparator, options.Norms);
    source.ParametersPath = options.ParametersPath;
    // The bytes the run read a moment ago; the file gone since names none.
    try {
        source.ParametersBytes = readFile(options.ParametersPath);
    } catch (const Error&) {
    }
    // `converge` writes its table into the folder it is given; a table
    // standing in this run's output folder is taken as this file's.
    const std::filesystem::path convergence = std::filesystem::path(options.OutputDirectory) / "convergence.csv";
    std::error_code error;
    if (std::filesystem::is_regular_file(convergence, error)) {
        try {
            source.ConvergenceCsv = readFile(convergence.string());
        } catch (const Error&) {
        }
    }
    source.FilesWritten = written;
    source.FilesWritten.emplace_back(plots::ReportFileName);
    source.CommandLine = plots::reproducingCommand(source, options.OutputDirectory);
    // The files of a study are calculated on several threads at once; their
    // reports are laid out and painted one at a time.
    static std::mutex painting;
    try {
        const std::lock_guard<std::mutex> one(painting);
        plots::writeReportPdf(source, qtext(path));
    } catch (const Error& e) {
        // Named where the user looks for it, not in the staging folder.
        const std::string shown = (std::filesystem::path(options.OutputDirectory) / plots::ReportFileName).string();
        std::string message = e.what();
        if (const std::size_t at = message.find(path); at != std::string::npos) message.replace(at, path.size(), shown);
        throw IoError(message);
    }
}

}  // namespace kellerix::cli
