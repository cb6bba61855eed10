#include "cli/run_command.h"

#include "cli/command_guard.h"
#include "cli/plot_files.h"
#include "cli/report_file.h"
#include "model/message_catalogue.h"
#include "plots/interface_language.h"

#include <QGuiApplication>

#include <memory>

namespace kellerix::cli {

void StderrProgress::setPosition(int position)
{
    err_ << fillPlaceholders(translate("Runner", "месяц %1 из %2"),
                             {std::to_string(position), std::to_string(maximum_)})
         << '\n'
         << std::flush;
}

int runRunCommand(const RunOptions& options, std::ostream& out, std::ostream& err)
{
    return runGuarded(err, [&] {
        StderrProgress progress(err);
        RunOptions one = options;
        if (one.WritePlots && !one.WritePictures)
            one.WritePictures = [translated =
                                     options.TranslatePictures](const std::string& folder, const RunResults& run,
                                                                const std::vector<std::string>& names, char separator) {
                writePlotFiles(folder, run, names, separator, translated);
            };
        // One application for the pictures and the report, for the whole run.
        std::unique_ptr<QGuiApplication> application;
        if (one.WriteReport) {
            application = offscreenApplication();
            if (options.TranslatePictures) plots::installInterfaceTranslators();
            one.WriteReportPdf = writeReportFile;
        }
        const FileRun file = runParameterFile(one, "", progress, err);
        out << fillPlaceholders(
                   translate("Runner", "Расчет завершен: %1 мес., %2 шагов; результаты в %3"),
                   {std::to_string(file.Run.MonthCount), std::to_string(file.Run.StepCount), options.OutputDirectory})
            << '\n';
        return ExitSuccess;
    });
}

}  // namespace kellerix::cli
