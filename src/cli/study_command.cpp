#include "cli/study_command.h"

namespace kellerix::cli {

int runStudyCommand(const StudyOptions& options, std::ostream& out, std::ostream& err)
{
    try {
        const StudyOutcome outcome = runStudy(options, err);
        out << "Исследование завершено: файлов " << outcome.Files << ", с ошибкой " << outcome.Failed << "; сводка в "
            << outcome.SummaryPath << '\n';
        return outcome.Failed > 0 ? 1 : 0;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
}

}  // namespace kellerix::cli
