// kellerix-cli: the headless runner.
//   kellerix-cli check FILE.gvp [--decimal-separator C] [--strict]
//   kellerix-cli run PARAMS.gvp [--out DIR] [--decimal-separator C] [--field] [--plots] [--pdf] [--threads N]
//                   [--strict] [--psi W_PER_M_K] [--design-temperature C]
//   kellerix-cli run A.gvp B.gvp ... [--out DIR] [--jobs N] [--resume] [--pdf] [...]   (a study)
//   kellerix-cli join A.gvp B.gvp ... --parts DIR... [--out FILE]   (a study calculated in parts)
//   kellerix-cli import-epw FILE.epw [--out Climate.csv] [--decimal-separator C]
//   kellerix-cli converge FILE.gvp [--ratio R] [--out DIR] [--threads N] [--decimal-separator C] [--strict]
//   kellerix-cli vary BASE.gvp --set "KEY=V1,V2,..." [--set ...] [--section NAME] --out DIR [--run] [--yes] [...]
//   kellerix-cli --help | --version
// --lang en|ru, anywhere on the line, chooses the language of the messages
// (by default the system's: English unless its locale is Russian or none).
#include <cmath>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "cli/command_guard.h"
#include "cli/converge_command.h"
#include "cli/import_epw_command.h"
#include "cli/join_command.h"
#include "cli/run_command.h"
#include "cli/study_command.h"
#include "cli/vary_command.h"
#include "kellerix_version.h"
#include "model/message_catalogue.h"
#include "model/number_text.h"
#include "plots/interface_language.h"
#include "simulation/input_check.h"
#include "simulation/parameter_loading.h"

namespace {

// The commands' syntax, the same in every language.
const char* const UsageSyntax =
    "usage: kellerix-cli check FILE.gvp [--decimal-separator C] [--strict]\n"
    "       kellerix-cli run PARAMS.gvp [--out DIR] [--decimal-separator C] [--field] [--plots] [--pdf] "
    "[--threads N] [--strict] [--psi W/(m·K)] [--design-temperature °C]\n"
    "       kellerix-cli run A.gvp B.gvp ... [--out DIR] [--jobs N] [--resume] [--decimal-separator C] [--field] [--pdf] "
    "[--threads N] [--strict]\n"
    "       kellerix-cli join A.gvp B.gvp ... --parts DIR... [--out summary.csv]\n"
    "       kellerix-cli import-epw FILE.epw [--out Climate.csv] [--decimal-separator C]\n"
    "       kellerix-cli converge FILE.gvp [--ratio R] [--out DIR] [--threads N] [--decimal-separator C] "
    "[--strict]\n"
    "       kellerix-cli vary BASE.gvp --set \"KEY=V1,V2,...\" [--set ...] [--section NAME] --out DIR [--run] "
    "[--resume] [--yes]\n"
    "                [--jobs N] [--threads N] [--decimal-separator C] [--field] [--strict]\n"
    "       kellerix-cli --help | --version\n"
    "       any command [--lang en|ru]\n";

std::string usageText()
{
    return UsageSyntax +
           kellerix::translate(
               "Runner",
               "converge: расчет на сетке файла и на двух сетках, грубее в R и R^2 раз\n"
               "  (по умолчанию R = 1.41421356, корень из 2), обходится примерно в 1,5 расчета при R = sqrt 2;\n"
               "  пишет DIR/convergence.csv с наблюдаемым порядком, экстраполяцией по Ричардсону\n"
               "  и индексом сходимости сетки (GCI) для пика каждого уровня и суммы по полу.\n"
               "vary: по файлу параметров на каждое сочетание значений в DIR, с именами по значениям\n"
               "  (значения разделяются ';', когда в них десятичные запятые); с --run они считаются\n"
               "  как исследование со сводкой DIR/summary.csv, в начале которой варьируемые значения.\n"
               "  Больше 10000 файлов — только с --yes.\n"
               "--resume: файлы, результаты которых в папке целы и рассчитаны по тем же байтам файла\n"
               "  (SHA-256 в study_record.csv), не считаются заново; сводка собирается по всем.\n"
               "join: сводка исследования, рассчитанного частями (задания массива Slurm, GNU parallel):\n"
               "  строка каждого файла из папок частей; файл без целых результатов назван, код выхода 1.\n"
               "--pdf: отчет о расчете report.pdf в папке результатов (A4: исходные данные, методика,\n"
               "  результаты с рисунками, сравнение с нормативными методиками, команда повторения).\n"
               "--lang en|ru: язык сообщений (по умолчанию язык системы: русский, если ее локаль русская\n"
               "  или не задана, иначе английский); файлы результатов от языка не зависят.\n"
               "Коды выхода: 0 — успех; 1 — входные данные или файлы отвергнуты, расчет не удался;\n"
               "  2 — командная строка не понята; 3 — внутренняя ошибка самой программы.\n"
               "См. man kellerix-cli.\n");
}

int usage()
{
    std::cerr << usageText();
    return kellerix::cli::ExitUsage;
}

// A number written with '.' or ','.
bool parseNumber(const std::string& text, double& number)
{
    kellerix::Ext value;
    if (!kellerix::tryParseReal(text, '.', value) && !kellerix::tryParseReal(text, ',', value)) return false;
    number = static_cast<double>(value);
    return std::isfinite(number);
}

// The number of an option, or a message naming the option and its text
// (then the usage).
bool optionNumber(const std::string& option, const std::string& text, double& number)
{
    if (parseNumber(text, number)) return true;
    std::cerr << kellerix::fillPlaceholders(kellerix::translate("Runner", "%1: «%2» не число."),
                                            {option, kellerix::shownValue(text)})
              << '\n';
    return false;
}

}  // namespace

namespace {

int runCommandLine(int argc, char* argv[]);

}  // namespace

int main(int argc, char* argv[])
{
    return kellerix::cli::runGuarded(std::cerr, [&] { return runCommandLine(argc, argv); });
}

namespace {

// The command line read and its command run.
int runCommandLine(int argc, char* argv[])
{
    // A file-size limit makes writes fail (EFBIG), reported like a full
    // disk, instead of killing the runner without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args;
    std::optional<kellerix::plots::InterfaceLanguage> askedLanguage;
    std::optional<std::string> badLanguage;  // the value of a --lang that names no language
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg != "--lang") {
            args.push_back(arg);
            continue;
        }
        const std::string code = i + 1 < argc ? argv[++i] : "";
        askedLanguage = kellerix::plots::interfaceLanguageFromCode(QString::fromStdString(code));
        if (!askedLanguage) badLanguage = code;
    }
    kellerix::plots::setInterfaceLanguage(askedLanguage.value_or(kellerix::plots::systemInterfaceLanguage()));
    if (badLanguage) {
        std::cerr << kellerix::fillPlaceholders(kellerix::translate("Runner", "--lang: ожидается en или ru, а не «%1»"),
                                                {*badLanguage})
                  << '\n';
        return usage();
    }
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << "kellerix-cli " << KELLERIX_VERSION << '\n' << usageText();
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "kellerix-cli " << KELLERIX_VERSION << '\n';
        return 0;
    }
    if (args.size() < 2) return usage();
    const std::string& command = args[0];
    if (command == "vary") {
        const auto vary = kellerix::cli::parseVaryArguments({args.begin() + 1, args.end()}, std::cerr);
        return vary ? kellerix::cli::runVaryCommand(*vary, std::cout, std::cerr) : usage();
    }
    if (command == "join") {
        const auto join = kellerix::cli::parseJoinArguments({args.begin() + 1, args.end()});
        return join ? kellerix::cli::runJoinCommand(*join, std::cout, std::cerr) : usage();
    }
    kellerix::cli::RunOptions options;
    // The pictures are result files: Russian like the others, unless English
    // is asked for on the command line.
    options.TranslatePictures = askedLanguage == kellerix::plots::InterfaceLanguage::English;
    std::vector<std::string> study;  // the files named, options wherever they stand
    int jobs = 0;
    bool resume = false;  // a study that takes the files already calculated
    double ratio = kellerix::DefaultRefinementRatio;
    double number = 0;
    if (command == "import-epw") options.OutputDirectory = "Climate.csv";
    for (std::size_t i = 1; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--decimal-separator" && hasValue) {
            if (const std::string problem = kellerix::decimalSeparatorProblem(args[i + 1]); !problem.empty()) {
                std::cerr << problem << '\n';
                return usage();
            }
            options.DecimalSeparator = args[++i][0];
        } else if ((command == "run" || command == "import-epw" || command == "converge") && args[i] == "--out" &&
                   hasValue) {
            options.OutputDirectory = args[++i];
        } else if ((command == "run" || command == "check" || command == "converge") && args[i] == "--strict") {
            options.Strict = true;
        } else if (command == "converge" && args[i] == "--ratio" && hasValue) {
            if (!optionNumber(args[i], args[i + 1], ratio)) return usage();
            // Refused before anything is calculated or written.
            if (const auto problem = kellerix::refinementRatioProblem(ratio)) {
                std::cerr << *problem << '\n';
                return kellerix::cli::ExitInputRefused;
            }
            ++i;
        } else if (command == "run" && args[i] == "--field") {
            options.WriteField = true;
        } else if (command == "run" && args[i] == "--psi" && hasValue) {
            // Its range is a rule of the run, checked before anything is written.
            if (!optionNumber(args[i], args[i + 1], number)) return usage();
            options.Norms.JunctionPsi = number;
            ++i;
        } else if (command == "run" && args[i] == "--design-temperature" && hasValue) {
            if (!optionNumber(args[i], args[i + 1], number)) return usage();
            options.Norms.DesignOutsideTemperature = number;
            ++i;
        } else if (command == "run" && args[i] == "--resume") {
            resume = true;
        } else if (command == "run" && args[i] == "--plots") {
            options.WritePlots = true;
        } else if (command == "run" && args[i] == "--pdf") {
            options.WriteReport = true;
        } else if ((command == "run" || command == "converge") && args[i] == "--threads" && hasValue &&
                   kellerix::tryParseInt(args[i + 1], options.Threads) && options.Threads > 0) {
            ++i;
        } else if (command == "run" && args[i] == "--jobs" && hasValue && kellerix::tryParseInt(args[i + 1], jobs) &&
                   jobs > 0) {
            ++i;
        } else if (!args[i].starts_with("--") && (command == "run" || study.empty())) {
            study.push_back(args[i]);
        } else {
            return usage();
        }
    }
    if (study.empty()) return usage();
    options.ParametersPath = study.front();
    if (command == "check")
        return kellerix::cli::runCheckCommand(options.ParametersPath, options.DecimalSeparator, std::cout, std::cerr,
                                              options.Strict);
    if (command == "run" && (study.size() > 1 || jobs > 0 || resume)) {
        // Pictures need the one GUI application of a single run.
        if (options.WritePlots) return usage();
        const kellerix::cli::StudyOptions s{study, options, jobs, {}, {}, resume};
        return kellerix::cli::runStudyCommand(s, std::cout, std::cerr);
    }
    if (command == "run") return kellerix::cli::runRunCommand(options, std::cout, std::cerr);
    if (command == "converge") {
        const kellerix::cli::ConvergeOptions c{options, ratio};
        return kellerix::cli::runConvergeCommand(c, std::cout, std::cerr);
    }
    if (command == "import-epw")
        return kellerix::cli::runImportEpwCommand(options.ParametersPath, options.OutputDirectory,
                                                  options.DecimalSeparator, std::cout, std::cerr);
    return usage();
}

}  // namespace
