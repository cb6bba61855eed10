/*
 * Fills calculation parameters from a file named by its path, or throws an error naming that file,
 * and judges the text given as a decimal separator. Loading tests that the path exists, parses it,
 * then acts on the parser's report: no entries found ends the load, warnings go to the caller's
 * stream, and strict mode may still refuse after that. The separator check produces a reason text,
 * and the yes/no form is derived from it, so the two cannot disagree.
 */
#include "simulation/parameter_loading.h"

#include <cerrno>
#include <sys/stat.h>

#include "model/io_error.h"
#include "model/message_catalogue.h"
#include "model/parameter_file.h"
#include "simulation/run.h"

namespace kellerix {

void loadParameterFile(CalculationParameters& p, const std::string& path, char decimalSeparator, std::ostream& err,
                       bool strict)
{
    struct stat status {};
    // Only a missing name, or a path that runs through something that is not a folder, is answered
    // here; other stat failures, such as denied access, go on to loadParameters.
    if (::stat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR))
        throw IoError(Message("Runner", "Файл параметров «%1» не найден").arg(path));
    const ParameterLoadReport report = loadParameters(p, path, decimalSeparator);
    // p has already been handed to loadParameters, so a caller that catches this error cannot
    // count on its earlier values.
    if (report.EntriesFound == 0)
        throw IoError(Message("Runner", "В файле «%1» нет ни одного параметра расчета: файл пуст, в другом формате, "
                                        "с концами строк CR или в кодировке UTF-16 без метки порядка байтов")
                          .arg(path));
    for (const std::string& warning : report.Warnings)
        err << fillPlaceholders(translate("Runner", "Предупреждение: %1"), {warning}) << '\n';
    // Comes after the loop so that every warning is written before the throw, whose message quotes
    // just the first entry and the count.
    if (strict && !report.ListedEntryWarnings.empty())
        throw RunRefused(Message("Runner", "Строгая проверка (--strict): в файле «%1» у перечисленных уровней и "
                                           "слоев %2 записей нет или они не читаются, первая: %3")
                             .arg(path)
                             .arg(std::to_string(report.ListedEntryWarnings.size()))
                             .arg(report.ListedEntryWarnings.front()));
}

std::string decimalSeparatorProblem(const std::string& text)
{
    const auto problem = [&](const char* reason) {
        return fillPlaceholders(translate("Runner", "Десятичный разделитель «%1» (--decimal-separator) не годится: %2"),
                                {text, translate("Runner", reason)});
    };
    // The size is in bytes: empty text and a character that UTF-8 stores in several bytes both
    // stop here, and text[0] below relies on exactly one.
    if (text.size() != 1) return problem(QT_TRANSLATE_NOOP("Runner", "нужен один знак."));
    const unsigned char c = static_cast<unsigned char>(text[0]);
    if (c <= ' ' || c >= 0x7F) return problem(QT_TRANSLATE_NOOP("Runner", "нужен видимый знак ASCII."));
    if (c >= '0' && c <= '9') return problem(QT_TRANSLATE_NOOP("Runner", "цифра — часть числа."));
    if (c == '+' || c == '-') return problem(QT_TRANSLATE_NOOP("Runner", "знак — часть числа."));
    if (c == 'e' || c == 'E') return problem(QT_TRANSLATE_NOOP("Runner", "буква порядка — часть числа (1E5)."));
    if (c == ';')
        return problem(QT_TRANSLATE_NOOP(
            "Runner", "этим знаком разделены поля файлов климата, и -34;2 прочиталось бы как два числа."));
    return {};
}

bool isUsableDecimalSeparator(const std::string& text) { return decimalSeparatorProblem(text).empty(); }

}  // namespace kellerix
