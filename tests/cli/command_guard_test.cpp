// The runner's one boundary: a user's mistake keeps its own message and
// exit code 1, a fault of the program is said to be one and exits with 3.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "cli/command_guard.h"
#include "model/io_error.h"
#include "model/number_text.h"

namespace kellerix::cli {
namespace {

// One row of the table below: a command, the code runGuarded must return for it, and the text its
// error stream must or must not hold. An empty list checks nothing, so CommandsOwnCode tests the
// code alone.
struct GuardCase {
    const char* name;
    // A lambda that only throws has to spell out `-> int`: its deduced return type would be void,
    // which does not convert to this type.
    std::function<int()> command;
    int exitCode;
    std::vector<std::string> words;     // the message must contain each
    std::vector<std::string> notWords;  // and none of these
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in GuardCase's namespace;
// without it a failing case is shown as raw bytes.
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class CommandGuardTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(CommandGuardTest, SeparatesUserErrorsFromFaults)
{
    const GuardCase& c = GetParam();
    std::ostringstream err;
    // An exception that got past runGuarded would fail the test here, before the message is looked
    // at.
    EXPECT_EQ(runGuarded(err, c.command), c.exitCode);
    for (const std::string& w : c.words) EXPECT_NE(err.str().find(w), std::string::npos) << err.str();
    for (const std::string& w : c.notWords) EXPECT_EQ(err.str().find(w), std::string::npos) << err.str();
}

// LibraryFault relies on at(3) of an empty vector throwing std::out_of_range, and UnknownThrow on
// an int, which no handler for std::exception catches. The last lambda turns each name into a test
// name, so names must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Runner, CommandGuardTest,
    ::testing::Values(
        GuardCase{"Success", [] { return ExitSuccess; }, 0, {}, {"ошибка"}},
        GuardCase{"CommandsOwnCode", [] { return ExitUsage; }, 2, {}, {}},
        GuardCase{"RefusedInput",
                  []() -> int { throw IoError("Файл параметров «x.gvp» не найден"); },
                  1,
                  {"Файл параметров «x.gvp» не найден"},
                  {"Внутренняя ошибка"}},
        GuardCase{"BareConversion",
                  []() -> int { return parseInt("four"); },
                  1,
                  {"four"},
                  {"Внутренняя ошибка"}},
        GuardCase{"OutOfMemory",
                  []() -> int { throw std::bad_alloc(); },
                  1,
                  {"Не хватило памяти"},
                  {"Внутренняя ошибка"}},
        GuardCase{"LibraryFault",
                  []() -> int { return static_cast<int>(std::vector<int>{}.at(3)); },
                  3,
                  {"Внутренняя ошибка программы", "не входных данных"},
                  {}},
        GuardCase{"LogicFault",
                  []() -> int { throw std::logic_error("broken invariant"); },
                  3,
                  {"Внутренняя ошибка программы (broken invariant)"},
                  {}},
        GuardCase{"UnknownThrow", []() -> int { throw 42; }, 3, {"Внутренняя ошибка программы"}, {}}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kellerix::cli
