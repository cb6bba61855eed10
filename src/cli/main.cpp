// kellerix-cli: the headless runner.
//   kellerix-cli check FILE.gvp [--decimal-separator C]
//   kellerix-cli run PARAMS.gvp [--out DIR] [--decimal-separator C] [--field] [--plots] [--threads N]
#include <iostream>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "cli/run_command.h"
#include "model/number_text.h"

namespace {

int usage()
{
    std::cerr << "usage: kellerix-cli check FILE.gvp [--decimal-separator C]\n"
                 "       kellerix-cli run PARAMS.gvp [--out DIR] [--decimal-separator C] [--field] [--plots] [--threads N]\n";
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2) return usage();
    const std::string& command = args[0];
    kellerix::cli::RunOptions options;
    options.ParametersPath = args[1];
    for (std::size_t i = 2; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--decimal-separator" && hasValue && args[i + 1].size() == 1) {
            options.DecimalSeparator = args[++i][0];
        } else if (command == "run" && args[i] == "--out" && hasValue) {
            options.OutputDirectory = args[++i];
        } else if (command == "run" && args[i] == "--field") {
            options.WriteField = true;
        } else if (command == "run" && args[i] == "--plots") {
            options.WritePlots = true;
        } else if (command == "run" && args[i] == "--threads" && hasValue &&
                   kellerix::tryParseInt(args[i + 1], options.Threads) && options.Threads > 0) {
            ++i;
        } else {
            return usage();
        }
    }
    if (command == "check")
        return kellerix::cli::runCheckCommand(options.ParametersPath, options.DecimalSeparator, std::cout, std::cerr);
    if (command == "run") return kellerix::cli::runRunCommand(options, std::cout, std::cerr);
    return usage();
}
