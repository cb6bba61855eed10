#include "cli/study_command.h"

#include <string>

#include "cli/command_guard.h"
#include "model/message_catalogue.h"

namespace kellerix::cli {

int runStudyCommand(const StudyOptions& options, std::ostream& out, std::ostream& err)
{
    return runGuarded(err, [&] {
        const StudyOutcome outcome = runStudy(options, err);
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
