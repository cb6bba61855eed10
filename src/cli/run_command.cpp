#include "cli/run_command.h"

#include <new>

#include "cli/plot_files.h"

namespace kellerix::cli {

void StderrProgress::setPosition(int position)
{
    err_ << "месяц " << position << " из " << maximum_ << '\n' << std::flush;
}

int runRunCommand(const RunOptions& options, std::ostream& out, std::ostream& err)
{
    try {
        StderrProgress progress(err);
        RunOptions one = options;
        if (one.WritePlots && !one.WritePictures) one.WritePictures = writePlotFiles;
        const FileRun file = runParameterFile(one, "", progress, err);
        out << "Расчет завершен: " << file.Run.MonthCount << " мес., " << file.Run.StepCount << " шагов; результаты в "
            << options.OutputDirectory << '\n';
        return 0;
    } catch (const std::bad_alloc&) {
        err << "Не хватило памяти для расчета (поля температур и таблицы результатов сетки): уменьшите расчетную "
               "область или увеличьте шаг сетки.\n";
        return 1;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
}

}  // namespace kellerix::cli
