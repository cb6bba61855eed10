// The runner in English and in Russian: chosen by --lang or by the
// locale, for its usage, its help and its refusals, while the files it
// writes stay the same in both.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "cli/cli_test_support.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

using test::cli;

// The stored calculation shortened to its first two months, the second in
// the results period.
std::string shortCalculation()
{
    std::string text = test::readBytes(KELLERIX_SAMPLE_GVP);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"Calculation period=36", "Calculation period=1"},
                                   {"Results period=12", "Results period=1"}})
        text.replace(text.find(from), from.size(), to);
    return text;
}

// The same calculation with a wind no climate has.
std::string stormyCalculation()
{
    std::string text = shortCalculation();
    const std::string from = "Wind velocity 1=";
    const std::size_t at = text.find(from);
    text.replace(at, text.find('\n', at) - at, from + "500");
    return text;
}

// A weather file's header and a record per (month, day, hour, dry-bulb
// temperature text), the other fields plausible.
std::string weatherFile(const std::vector<std::tuple<int, int, int, std::string>>& records)
{
    std::string text = "LOCATION,Somewhere\n";
    for (int line = 2; line <= 8; ++line) text += "HEADER\n";
    for (const auto& [month, day, hour, temperature] : records) {
        text += "1999," + std::to_string(month) + ',' + std::to_string(day) + ',' + std::to_string(hour) + ",60,x," +
                temperature + ",0,80,101000,0,0,300,0,0,0,0,0,0,0,0,3";
        for (int field = 23; field <= 35; ++field) text += ",0";
        text += '\n';
    }
    return text;
}

struct LanguageCase {
    const char* Name;
    const char* Environment;  // before the runner on the command line
    const char* Before;       // arguments before the command
    const char* After;        // after it
    bool English;
};

class RunnerLanguage : public ::testing::TestWithParam<LanguageCase> {
protected:
    test::CommandResult run(const test::TempDir& dir, const std::string& command, const std::string& rest) const
    {
        const LanguageCase& c = GetParam();
        return test::runCommand("cd " + test::shellQuote(dir.path()) + " && env -u LC_ALL -u LC_MESSAGES -u LANG " +
                                "-u LANGUAGE " + c.Environment + " " + cli() + " " + c.Before + " " + command + " " +
                                rest + " " + c.After);
    }
    // The text expected in the case's language.
    static const char* expected(const char* russian, const char* english)
    {
        return GetParam().English ? english : russian;
    }
};

TEST_P(RunnerLanguage, SpeaksTheChosenLanguage)
{
    test::TempDir dir;
    test::writeBytes(dir.file("stormy.gvp"), stormyCalculation());

    const test::CommandResult usage = run(dir, "check", "");
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.err.find("usage: kellerix-cli check FILE.gvp"), std::string::npos) << usage.err;
    EXPECT_NE(usage.err.find(expected("См. man kellerix-cli.", "See man kellerix-cli.")), std::string::npos)
        << usage.err;

    const test::CommandResult help = run(dir, "--help", "");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find(expected("--lang en|ru: язык сообщений", "--lang en|ru: the language of the messages")),
              std::string::npos)
        << help.out;

    const test::CommandResult missing = run(dir, "check", "missing.gvp");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, std::string(expected("Файл параметров «missing.gvp» не найден",
                                                "Parameter file “missing.gvp” not found")) +
                               "\n");

    // A refused input names its field (key and a person's name) in the
    // case's language.
    const test::CommandResult stormy = run(dir, "run", "stormy.gvp --out out");
    EXPECT_EQ(stormy.exitCode, 1);
    EXPECT_NE(stormy.err.find(expected("Файл «stormy.gvp», раздел «Climate data», параметр «Wind velocity 1»: "
                                       "скорость ветра «500» м/с вне возможного: от 0 до 150 м/с — такого ветра не "
                                       "бывает (сильнейший порыв — 113 м/с).",
                                       "File “stormy.gvp”, section “Climate data”, entry “Wind velocity 1”: wind "
                                       "velocity “500” m/s is beyond what is possible: 0 to 150 m/s — there is no "
                                       "such wind (the strongest gust measured is 113 m/s).")),
              std::string::npos)
        << stormy.err;

    // A weather file's faults, the nested parts (the value's name, the
    // dates) in the same language as the sentence around them.
    test::writeBytes(dir.file("foggy.epw"), weatherFile({{1, 1, 1, "abc"}}));
    const test::CommandResult foggy = run(dir, "import-epw", "foggy.epw --out foggy.csv");
    EXPECT_EQ(foggy.exitCode, 1);
    EXPECT_EQ(foggy.err, std::string(expected("Файл погоды «foggy.epw», строка 9, поле 7: температура воздуха: «abc» "
                                              "не число",
                                              "Weather file “foggy.epw”, line 9, field 7: dry-bulb temperature: “abc” "
                                              "is not a number")) +
                             "\n");
    test::writeBytes(dir.file("jumpy.epw"), weatherFile({{1, 1, 1, "-5"}, {1, 1, 3, "-6"}}));
    const test::CommandResult jumpy = run(dir, "import-epw", "jumpy.epw --out jumpy.csv");
    EXPECT_EQ(jumpy.exitCode, 1);
    EXPECT_EQ(jumpy.err, std::string(expected("Файл погоды «jumpy.epw», строка 10, поле 2: запись 1.1 3 ч не по "
                                              "порядку: после 1.1 1 ч ожидался час 2",
                                              "Weather file “jumpy.epw”, line 10, field 2: record 1.1 3 h is out of "
                                              "order: after 1.1 1 h, hour 2 was expected")) +
                             "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("foggy.csv")));

    // A language it does not know is a usage error that names it (in the
    // locale's language: the last --lang decides, and this one decides
    // nothing).
    const test::CommandResult badLanguage = run(dir, "check stormy.gvp", "--lang de");
    EXPECT_EQ(badLanguage.exitCode, 2);
    EXPECT_TRUE(badLanguage.err.find("«de»") != std::string::npos || badLanguage.err.find("“de”") != std::string::npos)
        << badLanguage.err;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, RunnerLanguage, ::testing::Values(
    LanguageCase{"NoLocale",          "",                                      "",          "",          false},
    LanguageCase{"CLocale",           "LANG=C.UTF-8",                          "",          "",          false},
    LanguageCase{"RussianLang",       "LANG=ru_RU.UTF-8",                      "",          "",          false},
    LanguageCase{"EnglishLang",       "LANG=en_US.UTF-8",                      "",          "",          true},
    LanguageCase{"GermanLcAll",       "LANG=ru_RU.UTF-8 LC_ALL=de_DE.UTF-8",   "",          "",          true},
    LanguageCase{"AskedBefore",       "LANG=ru_RU.UTF-8",                      "--lang en", "",          true},
    LanguageCase{"AskedAfter",        "LC_ALL=en_US.UTF-8",                    "",          "--lang ru", false}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

// Every file of a run, and the summary of a study with a refused file, are
// the same bytes whatever the language of the messages; only the study's
// time column may differ.
TEST(RunnerLanguageFiles, ResultFilesDoNotDependOnTheLanguage)
{
    test::TempDir dir;
    test::writeBytes(dir.file("short.gvp"), shortCalculation());
    test::writeBytes(dir.file("stormy.gvp"), stormyCalculation());
    const auto run = [&](const std::string& arguments) {
        return test::runCommand("cd " + test::shellQuote(dir.path()) + " && " + cli() + " " + arguments);
    };
    for (const char* language : {"ru", "en"}) {
        SCOPED_TRACE(language);
        const std::string lang = language;
        const test::CommandResult single = run("run short.gvp --out single_" + lang + " --lang " + lang);
        ASSERT_EQ(single.exitCode, 0) << single.err;
        const test::CommandResult study = run("--lang " + lang + " run short.gvp stormy.gvp --out study_" + lang);
        ASSERT_EQ(study.exitCode, 1) << study.err;
    }

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.file("single_ru")))
        if (entry.is_regular_file())
            names.push_back(std::filesystem::relative(entry.path(), dir.file("single_ru")).string());
    ASSERT_GE(names.size(), 8u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(test::readBytes(dir.file("single_en/" + name)), test::readBytes(dir.file("single_ru/" + name)));
    }

    // The summary without its time column (second to last).
    const auto withoutTime = [&](const std::string& folder) {
        std::vector<std::string> rows;
        for (const std::string& line : test::lines(test::readBytes(dir.file(folder + "/summary.csv")))) {
            const std::size_t message = line.rfind(',', line.find('"') == std::string::npos ? std::string::npos
                                                                                             : line.find('"'));
            const std::size_t time = line.rfind(',', message - 1);
            rows.push_back(line.substr(0, time) + line.substr(message));
        }
        return rows;
    };
    const std::vector<std::string> russian = withoutTime("study_ru");
    EXPECT_EQ(withoutTime("study_en"), russian);
    ASSERT_EQ(russian.size(), 3u);
    EXPECT_NE(russian[2].find("такого ветра не бывает"), std::string::npos) << russian[2];
}

}  // namespace
}  // namespace kellerix
