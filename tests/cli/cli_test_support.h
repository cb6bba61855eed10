// What the runner's tests share: the runner's command, the stored sample
// shortened to one month, and the lines and fields of the files it writes.
#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/test_files.h"

namespace kellerix::test {

inline std::string cli() { return shellQuote(KELLERIX_CLI_PATH); }

// The runner with `arguments`, started in the folder `dir`.
inline CommandResult runIn(const TempDir& dir, const std::string& arguments)
{
    return runCommand("cd " + shellQuote(dir.path()) + " && " + cli() + " " + arguments);
}

// The stored calculation (KELLERIX_SAMPLE_GVP) shortened to one month.
inline std::string shortSampleText()
{
    std::string text = readBytes(KELLERIX_SAMPLE_GVP);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"Calculation period=36", "Calculation period=0"},
                                   {"Results period=12", "Results period=1"}})
        text.replace(text.find(from), from.size(), to);
    return text;
}

inline std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The fields of a CSV line: a field in quotes may hold commas, a doubled
// quote stands for one; an empty last field counts.
inline std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            out.back().push_back('"');
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            out.emplace_back();
        } else {
            out.back().push_back(c);
        }
    }
    return out;
}

}  // namespace kellerix::test
