#include "simulation/parameter_loading.h"

#include <cerrno>
#include <sys/stat.h>

#include "model/io_error.h"
#include "model/parameter_file.h"
#include "simulation/run.h"

namespace kellerix {

void loadParameterFile(CalculationParameters& p, const std::string& path, char decimalSeparator, std::ostream& err,
                       bool strict)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR))
        throw IoError("Файл параметров «" + path + "» не найден");
    const ParameterLoadReport report = loadParameters(p, path, decimalSeparator);
    if (report.EntriesFound == 0)
        throw IoError("В файле «" + path +
                      "» нет ни одного параметра расчета: файл пуст, в другом формате, с концами строк CR "
                      "или в кодировке UTF-16 без метки порядка байтов");
    for (const std::string& warning : report.Warnings) err << "Предупреждение: " << warning << '\n';
    if (strict && !report.ListedEntryWarnings.empty())
        throw RunRefused("Строгая проверка (--strict): в файле «" + path + "» у перечисленных уровней и слоев " +
                         std::to_string(report.ListedEntryWarnings.size()) +
                         " записей нет или они не читаются, первая: " + report.ListedEntryWarnings.front());
}

std::string decimalSeparatorProblem(const std::string& text)
{
    const std::string start = "Десятичный разделитель «" + text + "» (--decimal-separator) не годится: ";
    if (text.size() != 1) return start + "нужен один знак.";
    const unsigned char c = static_cast<unsigned char>(text[0]);
    if (c <= ' ' || c >= 0x7F) return start + "нужен видимый знак ASCII.";
    if (c >= '0' && c <= '9') return start + "цифра — часть числа.";
    if (c == '+' || c == '-') return start + "знак — часть числа.";
    if (c == 'e' || c == 'E') return start + "буква порядка — часть числа (1E5).";
    if (c == ';') return start + "этим знаком разделены поля файлов климата, и -34;2 прочиталось бы как два числа.";
    return {};
}

bool isUsableDecimalSeparator(const std::string& text) { return decimalSeparatorProblem(text).empty(); }

}  // namespace kellerix
