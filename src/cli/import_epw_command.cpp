/*
 * Converts a weather file into a climate file, with the checks on the target made before the
 * source is read.
 */
#include "cli/import_epw_command.h"

#include <filesystem>
#include <system_error>

#include "cli/command_guard.h"
#include "model/file_io.h"
#include "simulation/epw_file.h"
#include "simulation/run.h"

namespace kellerix::cli {

int runImportEpwCommand(const std::string& epwPath, const std::string& outputPath, char decimalSeparator,
                        std::ostream& out, std::ostream& err)
{
    return runGuarded(err, [&] {
        // A device, a pipe, a folder or a link at the target is refused
        // before the weather file is read.
        refuseIrregularTarget(outputPath);
        std::error_code error;
        // Equal text is caught even when neither file exists; equivalent() also catches two
        // spellings of one file, such as "a.epw" and "./a.epw". With the error code passed in, a
        // target that does not exist yet gives false instead of an exception.
        if (epwPath == outputPath || std::filesystem::equivalent(epwPath, outputPath, error))
            throw RunRefused(Message("Runner", "Файл климата («--out») «%1» — это сам файл погоды «%2»: импорт "
                                               "записал бы климат поверх погоды. Укажите другой файл.")
                                 .arg(outputPath)
                                 .arg(epwPath));
        // The year is read completely before the target is touched, so a failed read leaves an
        // earlier climate file as it was.
        const std::vector<EpwRecord> year = readEpwYear(epwPath);
        writeFileAtomically(outputPath, climateFileText(year, decimalSeparator));
        out << fillPlaceholders(translate("Runner", "Записано %1 часовых записей в %2"),
                                {std::to_string(year.size()), outputPath})
            << '\n';
        return ExitSuccess;
    });
}

}  // namespace kellerix::cli
