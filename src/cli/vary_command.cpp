#include "cli/vary_command.h"

#include "cli/command_guard.h"
#include "cli/study_command.h"
#include "model/file_io.h"
#include "model/message_catalogue.h"
#include "model/number_text.h"
#include "model/parameter_sweep.h"
#include "simulation/parameter_loading.h"

namespace kellerix::cli {

std::optional<VaryOptions> parseVaryArguments(const std::vector<std::string>& args, std::ostream& err)
{
    VaryOptions o;
    o.Study.Run.OutputDirectory.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        const std::string& a = args[i];
        if (a == "--set" && hasValue) {
            o.Settings.push_back(args[++i]);
        } else if (a == "--section" && hasValue) {
            o.Section = args[++i];
        } else if (a == "--out" && hasValue) {
            o.Study.Run.OutputDirectory = args[++i];
        } else if (a == "--run") {
            o.Run = true;
        } else if (a == "--resume") {
            o.Study.Resume = true;
        } else if (a == "--yes") {
            o.Yes = true;
        } else if (a == "--strict") {
            o.Study.Run.Strict = true;
        } else if (a == "--field") {
            o.Study.Run.WriteField = true;
        } else if (a == "--decimal-separator" && hasValue) {
            if (const std::string problem = decimalSeparatorProblem(args[i + 1]); !problem.empty()) {
                err << problem << '\n';
                return std::nullopt;
            }
            o.Study.Run.DecimalSeparator = args[++i][0];
        } else if (a == "--threads" && hasValue && tryParseInt(args[i + 1], o.Study.Run.Threads) &&
                   o.Study.Run.Threads > 0) {
            ++i;
        } else if (a == "--jobs" && hasValue && tryParseInt(args[i + 1], o.Study.Jobs) && o.Study.Jobs > 0) {
            ++i;
        } else if (!a.starts_with("--") && o.BasePath.empty()) {
            o.BasePath = a;
        } else {
            return std::nullopt;
        }
    }
    // Only a study resumes.
    if (o.BasePath.empty() || o.Settings.empty() || (o.Study.Resume && !o.Run)) return std::nullopt;
    if (o.Study.Run.OutputDirectory.empty()) {
        err << translate("Runner", "Не задана папка вариантов (--out DIR).") << '\n';
        return std::nullopt;
    }
    return o;
}

namespace {

// The sweep's files written, and with --run calculated as a study.
int varyAndRun(const VaryOptions& options, std::ostream& out, std::ostream& err)
{
    const std::string& folder = options.Study.Run.OutputDirectory;
    const char separator = options.Study.Run.DecimalSeparator;
    std::optional<ParameterSweep> sweep;
    try {
        CalculationParameters base;
        loadParameterFile(base, options.BasePath, separator, err, options.Study.Run.Strict);
        std::vector<SweepSetting> settings;
        for (const std::string& text : options.Settings) settings.push_back(parseSweepSetting(text));
        sweep.emplace(readFile(options.BasePath), settings, options.Section, separator);
    } catch (const SweepError& e) {
        // A --set that names no entry or no value: a command-line mistake.
        err << e.what() << '\n';
        return ExitUsage;
    }
    const std::uint64_t count = sweep->combinationCount();
    if (count > SweepConfirmationLimit && !options.Yes) {
        err << fillPlaceholders(translate("Runner", "Вариантов %1 — больше %2: столько файлов параметров "
                                                    "записывается только с подтверждением --yes."),
                                {std::to_string(count), std::to_string(SweepConfirmationLimit)})
            << '\n';
        return ExitUsage;
    }

    // A variant named like the base file in the base file's folder would
    // replace it.
    if (const auto target = sweepFileReplacing(*sweep, folder, options.BasePath)) {
        err << fillPlaceholders(translate("Runner", "Вариант %1 заменил бы сам основной файл %2: задайте "
                                                    "другую папку (--out)."),
                                {*target, options.BasePath})
            << '\n';
        return ExitUsage;
    }

    StudyOptions study = options.Study;
    study.ParametersPaths = sweep->writeFiles(folder);
    out << fillPlaceholders(translate("Runner", "Записано файлов параметров: %1 в %2"), {std::to_string(count), folder})
        << '\n';
    if (!options.Run) return ExitSuccess;

    addSweepColumns(study, *sweep);
    return runStudyCommand(study, out, err);
}

}  // namespace

int runVaryCommand(const VaryOptions& options, std::ostream& out, std::ostream& err)
{
    return runGuarded(err, [&] { return varyAndRun(options, out, err); });
}

}  // namespace kellerix::cli
