// kellerix-cli: the headless runner.
//   kellerix-cli check FILE.gvp [--decimal-separator C] [--strict]
//   kellerix-cli run PARAMS.gvp [--out DIR] [--decimal-separator C] [--field] [--plots] [--threads N] [--strict]
//                   [--psi W_PER_M_K] [--design-temperature C]
//   kellerix-cli run A.gvp B.gvp ... [--out DIR] [--jobs N] [...]   (a study)
//   kellerix-cli import-epw FILE.epw [--out Climate.csv] [--decimal-separator C]
//   kellerix-cli converge FILE.gvp [--ratio R] [--out DIR] [--threads N] [--decimal-separator C] [--strict]
//   kellerix-cli vary BASE.gvp --set "KEY=V1,V2,..." [--set ...] [--section NAME] --out DIR [--run] [--yes] [...]
//   kellerix-cli --help | --version
#include <cmath>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "cli/converge_command.h"
#include "cli/import_epw_command.h"
#include "cli/run_command.h"
#include "cli/study_command.h"
#include "cli/vary_command.h"
#include "kellerix_version.h"
#include "model/number_text.h"
#include "simulation/parameter_loading.h"

namespace {

const char* const UsageText =
    "usage: kellerix-cli check FILE.gvp [--decimal-separator C] [--strict]\n"
    "       kellerix-cli run PARAMS.gvp [--out DIR] [--decimal-separator C] [--field] [--plots] "
    "[--threads N] [--strict] [--psi W/(m·K)] [--design-temperature °C]\n"
    "       kellerix-cli run A.gvp B.gvp ... [--out DIR] [--jobs N] [--decimal-separator C] [--field] "
    "[--threads N] [--strict]\n"
    "       kellerix-cli import-epw FILE.epw [--out Climate.csv] [--decimal-separator C]\n"
    "       kellerix-cli converge FILE.gvp [--ratio R] [--out DIR] [--threads N] [--decimal-separator C] "
    "[--strict]\n"
    "       kellerix-cli vary BASE.gvp --set \"KEY=V1,V2,...\" [--set ...] [--section NAME] --out DIR [--run] "
    "[--yes]\n"
    "                [--jobs N] [--threads N] [--decimal-separator C] [--field] [--strict]\n"
    "       kellerix-cli --help | --version\n"
    "converge: the calculation on the file's grid and on two grids coarser by R and R^2\n"
    "  (default R = 1.41421356, the square root of 2), so it costs about 1.5 runs at R = sqrt 2;\n"
    "  writes DIR/convergence.csv with the observed order, the Richardson-extrapolated value\n"
    "  and the Grid Convergence Index of the file's grid for every level's peak and the floor total.\n"
    "vary: one parameter file per combination of the values into DIR, named after the values\n"
    "  (values separated by ';' instead when they hold decimal commas); with --run calculated as a\n"
    "  study with DIR/summary.csv led by the varied values. More than 10000 files need --yes.\n"
    "See man kellerix-cli.\n";

int usage()
{
    std::cerr << UsageText;
    return 2;
}

// A number written with '.' or ','.
bool parseNumber(const std::string& text, double& number)
{
    kellerix::Ext value;
    if (!kellerix::tryParseReal(text, '.', value) && !kellerix::tryParseReal(text, ',', value)) return false;
    number = static_cast<double>(value);
    return std::isfinite(number);
}

// A ratio of grid spacings.
bool parseRatio(const std::string& text, double& ratio) { return parseNumber(text, ratio) && ratio > 1; }

}  // namespace

int main(int argc, char* argv[])
{
    // A file-size limit makes writes fail (EFBIG), reported like a full
    // disk, instead of killing the runner without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << "kellerix-cli " << KELLERIX_VERSION << '\n' << UsageText;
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
    kellerix::cli::RunOptions options;
    std::vector<std::string> study;  // the files named, options wherever they stand
    int jobs = 0;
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
        } else if (command == "converge" && args[i] == "--ratio" && hasValue && parseRatio(args[i + 1], ratio)) {
            ++i;
        } else if (command == "run" && args[i] == "--field") {
            options.WriteField = true;
        } else if (command == "run" && args[i] == "--psi" && hasValue && parseNumber(args[i + 1], number) &&
                   number >= 0) {
            options.Norms.JunctionPsi = number;
            ++i;
        } else if (command == "run" && args[i] == "--design-temperature" && hasValue &&
                   parseNumber(args[i + 1], number)) {
            options.Norms.DesignOutsideTemperature = number;
            ++i;
        } else if (command == "run" && args[i] == "--plots") {
            options.WritePlots = true;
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
    if (command == "run" && (study.size() > 1 || jobs > 0)) {
        if (options.WritePlots) return usage();  // pictures need the one GUI application of a single run
        const kellerix::cli::StudyOptions s{study, options, jobs, {}, {}};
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
