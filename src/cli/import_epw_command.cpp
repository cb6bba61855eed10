#include "cli/import_epw_command.h"

#include <filesystem>
#include <system_error>

#include "model/file_io.h"
#include "simulation/epw_file.h"
#include "simulation/run.h"

namespace kellerix::cli {

int runImportEpwCommand(const std::string& epwPath, const std::string& outputPath, char decimalSeparator,
                        std::ostream& out, std::ostream& err)
{
    try {
        std::error_code error;
        if (epwPath == outputPath || std::filesystem::equivalent(epwPath, outputPath, error))
            throw RunRefused("Файл климата («--out») «" + outputPath + "» — это сам файл погоды «" + epwPath +
                             "»: импорт записал бы климат поверх погоды. Укажите другой файл.");
        const std::vector<EpwRecord> year = readEpwYear(epwPath);
        writeFileAtomically(outputPath, climateFileText(year, decimalSeparator));
        out << "Записано " << year.size() << " часовых записей в " << outputPath << '\n';
        return 0;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
}

}  // namespace kellerix::cli
