/*
 * Reads the arguments of the join command and runs it, turning the counts of the outcome into a
 * message and an exit code. Parsing reports a bad line by an empty result and prints nothing,
 * which leaves the usage text to the caller.
 */
#include "cli/join_command.h"

#include "cli/command_guard.h"
#include "model/message_catalogue.h"

namespace kellerix::cli {

std::optional<StudyJoinOptions> parseJoinArguments(const std::vector<std::string>& args)
{
    StudyJoinOptions o;
    bool parts = false;  // the names after --parts are folders of parts
    // Kept apart from `parts`, which --out switches off again.
    bool partsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A value ends the list of folders: in "A.gvp --parts d1 --out s.csv B.gvp" the last name
        // is a parameter file again. An --out with nothing after it falls through to the "--"
        // branch and is refused.
        if (a == "--out" && i + 1 < args.size()) {
            o.SummaryPath = args[++i];
            parts = false;
        } else if (a == "--parts") {
            parts = partsGiven = true;
        } else if (a.starts_with("--")) {
            return std::nullopt;
        } else {
            (parts ? o.Parts : o.ParametersPaths).push_back(a);
        }
    }
    // A glob of parts that matched nothing leaves --parts alone: the files
    // are then named as not calculated, which is what happened.
    if (o.ParametersPaths.empty() || !partsGiven || o.SummaryPath.empty()) return std::nullopt;
    return o;
}

int runJoinCommand(const StudyJoinOptions& options, std::ostream& out, std::ostream& err)
{
    return runGuarded(err, [&] {
        const StudyOutcome outcome = joinStudy(options, err);
        // Printed for an incomplete study too, since the summary has been written by then: 10
        // files with 2 failed are shown as 10 and 8.
        out << fillPlaceholders(translate("Runner", "Сводка исследования по частям: файлов %1, с результатами %2; "
                                                    "сводка в %3"),
                                {std::to_string(outcome.Files), std::to_string(outcome.Files - outcome.Failed),
                                 outcome.SummaryPath})
            << '\n';
        if (outcome.Failed == 0) return ExitSuccess;
        err << fillPlaceholders(translate("Runner", "Исследование не завершено: без результатов файлов %1 из %2 "
                                                    "(названы выше; их строки в сводке — с ошибкой)."),
                                {std::to_string(outcome.Failed), std::to_string(outcome.Files)})
            << '\n';
        return ExitInputRefused;
    });
}

}  // namespace kellerix::cli
