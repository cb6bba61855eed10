#include "cli/study_command.h"

#include <QGuiApplication>

#include <memory>
#include <string>

#include "cli/command_guard.h"
#include "cli/plot_files.h"
#include "cli/report_file.h"
#include "model/message_catalogue.h"
#include "plots/interface_language.h"

namespace kellerix::cli {

int runStudyCommand(const StudyOptions& options, std::ostream& out, std::ostream& err)
{
    return runGuarded(err, [&] {
        // Each file's report asks for the one application of the process.
        StudyOptions study = options;
        std::unique_ptr<QGuiApplication> application;
        if (study.Run.WriteReport) {
            application = offscreenApplication();
            if (study.Run.TranslatePictures) plots::installInterfaceTranslators();
            study.Run.WriteReportPdf = writeReportFile;
        }
        const StudyOutcome outcome = runStudy(study, err);
        out << fillPlaceholders(translate("Runner", "Исследование завершено: файлов %1, с ошибкой %2; сводка в %3"),
                                {std::to_string(outcome.Files), std::to_string(outcome.Failed), outcome.SummaryPath})
            << '\n';
        if (outcome.Reused > 0)
            out << fillPlaceholders(translate("Runner", "Взято из прежних расчетов без пересчета: %1"),
                                    {std::to_string(outcome.Reused)})
                << '\n';
        return outcome.Failed > 0 ? ExitInputRefused : ExitSuccess;
    });
}

}  // namespace kellerix::cli
