#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/io_error.h"
#include "simulation/climate_file.h"
#include "simulation/epw_file.h"
#include "support/epw_text.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

using test::EpwHour;

// Three January days whose values are binary fractions, so the texts read
// back exactly: hour n (from 0) has n/2 − 10 °C, 3n W/m² and (n mod 7)/4 m/s.
std::vector<EpwHour> threeDays()
{
    int n = 0;
    return test::epwHours(1, 1, 3, false, [&n](EpwHour& h) {
        h.AirTemperature = Ext(n) / 2 - 10;
        h.Irradiance = 3 * n;
        h.WindVelocity = Ext(n % 7) / 4;
        ++n;
    });
}

TEST(EpwFileTest, RecordsOfAFewDaysKeepTheirValuesAndLines)
{
    const std::vector<EpwRecord> r = parseEpw(test::epwText(threeDays()), "three.epw");
    ASSERT_EQ(r.size(), 72u);
    EXPECT_EQ(r[0].Line, 9);  // after the 8 header lines
    EXPECT_EQ(r[71].Line, 80);
    EXPECT_EQ(r[0].AirTemperature, -10.0L);
    EXPECT_EQ(r[25].AirTemperature, 2.5L);
    EXPECT_EQ(r[25].Irradiance, 75.0L);
    EXPECT_EQ(r[25].WindVelocity, 1.0L);  // 25 mod 7 = 4
    EXPECT_EQ(r[71].AirTemperature, 25.5L);
    EXPECT_EQ(r[71].Month, 1);
    EXPECT_EQ(r[71].Day, 3);
    EXPECT_EQ(r[71].Hour, 24);
}

TEST(EpwFileTest, FebruaryTwentyNinthIsDropped)
{
    // February 28th to March 1st of a leap year; the day is in the value.
    const auto hours = test::epwHours(2, 28, 3, true, [](EpwHour& h) { h.AirTemperature = h.Day; });
    const std::vector<EpwRecord> r = parseEpw(test::epwText(hours), "leap.epw");
    ASSERT_EQ(r.size(), 48u);
    for (const EpwRecord& e : r) EXPECT_NE(e.AirTemperature, 29.0L);
    EXPECT_EQ(r[23].Month, 2);
    EXPECT_EQ(r[23].Day, 28);
    EXPECT_EQ(r[24].Month, 3);
    EXPECT_EQ(r[24].Day, 1);
    EXPECT_EQ(r[24].Line, 9 + 48);  // the 24 lines of the 29th are read, not kept
}

// A whole year as the climate file: every hour lands in its record of the
// table, a leap year's file as well as any other.
TEST(EpwFileTest, AWholeYearBecomesTheClimateFile)
{
    for (const bool leap : {false, true}) {
        SCOPED_TRACE(leap ? "leap year" : "common year");
        int n = 0;
        const auto hours = test::epwHours(1, 1, leap ? 366 : 365, leap, [&n](EpwHour& h) {
            h.AirTemperature = h.Month == 2 && h.Day == 29 ? 50 : Ext(n % 100) / 4 - 12.5;
            h.Irradiance = n % 900;
            h.WindVelocity = Ext(n % 13) / 8;
            ++n;
        });
        ASSERT_EQ(hours.size(), leap ? 8784u : 8760u);
        test::TempDir dir;
        test::writeBytes(dir.file("year.epw"), test::epwText(hours));
        const std::vector<EpwRecord> year = readEpwYear(dir.file("year.epw"));
        ASSERT_EQ(year.size(), 8760u);

        test::writeBytes(dir.file("Climate.csv"), climateFileText(year, ','));
        HourlyClimate table;
        LoadCSVFile(dir.file("Climate.csv"), ';', ',', table);
        // Record 1417 is March 1st, 1 h; in the leap file 24 hours later.
        const int skipped = leap ? 24 : 0;
        for (const int record : {1, 1416, 1417, 8760}) {
            const EpwHour& h = hours[static_cast<std::size_t>(record - 1 + (record > 1416 ? skipped : 0))];
            EXPECT_EQ(table[record].Irradiance, static_cast<float>(h.Irradiance)) << record;
            EXPECT_EQ(table[record].AirTemperature, static_cast<float>(h.AirTemperature)) << record;
            EXPECT_EQ(table[record].WindVelocity, static_cast<float>(h.WindVelocity)) << record;
        }
        EXPECT_EQ(table[1417].AirTemperature, static_cast<float>(Ext((1416 + skipped) % 100) / 4 - 12.5));
    }
}

TEST(EpwFileTest, TheClimateFileUsesTheSeparatorAskedFor)
{
    std::vector<EpwHour> hours{{1, 1, 1, -3.25, 150.5, 4}};
    const std::vector<EpwRecord> r = parseEpw(test::epwText(hours), "one.epw");
    EXPECT_EQ(climateFileText(r, ','), "150,5;-3,25;4\n");
    EXPECT_EQ(climateFileText(r, '.'), "150.5;-3.25;4\n");
}

// A fault put into one line of the three days: the message names the file,
// the line and the field.
struct Fault {
    const char* name;
    std::function<void(std::vector<std::string>&)> apply;  // the record lines, [0] is file line 9
    const char* where;
    const char* what;
};

std::string replaceField(const std::string& line, int field, const std::string& value)
{
    std::size_t begin = 0;
    for (int f = 1; f < field; ++f) begin = line.find(',', begin) + 1;
    const std::size_t end = line.find(',', begin);
    return line.substr(0, begin) + value + line.substr(end);
}

std::string firstFields(const std::string& line, int count)
{
    std::size_t end = 0;
    for (int f = 0; f < count; ++f) end = line.find(',', end) + 1;
    return line.substr(0, end - 1);
}

class EpwFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(EpwFaultTest, IsRefusedNamingLineAndField)
{
    std::vector<std::string> lines;
    for (const EpwHour& h : threeDays()) lines.push_back(test::epwRecord(h));
    GetParam().apply(lines);
    std::string text = test::epwHeader();
    for (const std::string& l : lines) text += l + "\n";
    try {
        parseEpw(text, "bad.epw");
        FAIL() << "accepted";
    } catch (const EpwError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("«bad.epw»"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().where), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().what), std::string::npos) << message;
        EXPECT_EQ(message.find('\0'), std::string::npos) << "a raw NUL in the message";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Faults, EpwFaultTest, ::testing::Values(
    Fault{"MissingTemperature", [](auto& l) { l[3] = replaceField(l[3], 7, "99.9"); },  "строка 12, поле 7",  "отсутствует"},
    Fault{"MissingIrradiance",  [](auto& l) { l[1] = replaceField(l[1], 14, "9999"); }, "строка 10, поле 14", "отсутствует"},
    Fault{"MissingWind",        [](auto& l) { l[40] = replaceField(l[40], 22, "999"); }, "строка 49, поле 22", "отсутствует"},
    Fault{"NotANumber",         [](auto& l) { l[5] = replaceField(l[5], 7, "12a"); },  "строка 14, поле 7",  "не число"},
    Fault{"HoursSwapped",       [](auto& l) { std::swap(l[6], l[7]); },                 "строка 15, поле 2",  "не по порядку"},
    Fault{"HourLeftOut",        [](auto& l) { l.erase(l.begin() + 30); },               "строка 39, поле 2",  "не по порядку"},
    Fault{"DayRepeated",        [](auto& l) { l[24] = replaceField(l[24], 3, "1"); },   "строка 33, поле 2",  "не по порядку"},
    Fault{"TooFewFields",       [](auto& l) { l[2] = firstFields(l[2], 14); }, "строка 11, поле 15", "полей"},
    Fault{"EmptyLineInside",    [](auto& l) { l[9].clear(); },                          "строка 18",          "пустая строка"},
    Fault{"CutAfterTheWind",    [](auto& l) { l[2] = firstFields(l[2], 22); },          "строка 11, поле 23", "в записи 22 полей, нужно не меньше 35"},
    Fault{"AirBelowAnyWeather", [](auto& l) { l[4] = replaceField(l[4], 7, "-500"); },  "строка 13, поле 7",  "температура воздуха: «-500» вне возможного в погоде: от -90 до 70 °C"},
    Fault{"AirOfMinus1E300",    [](auto& l) { l[4] = replaceField(l[4], 7, "-1E300"); }, "строка 13, поле 7", "«-1E300» вне возможного"},
    Fault{"NegativeIrradiance", [](auto& l) { l[12] = replaceField(l[12], 14, "-500"); }, "строка 21, поле 14", "радиация: «-500» вне возможного в погоде: от 0 до 1500 Вт/м²"},
    Fault{"WindBackwards",      [](auto& l) { l[6] = replaceField(l[6], 22, "-40"); },  "строка 15, поле 22", "скорость ветра: «-40» вне возможного в погоде: от 0 до 40 м/с"},
    Fault{"NulByteShownEscaped", [](auto& l) { l[6] = replaceField(l[6], 7, std::string("1\0" "2", 3)); }, "строка 15, поле 7", "«1\\x002» не число"},
    // A long field is cut between characters: after "1", "я" takes two
    // bytes, and the 40th byte is the first half of the 20th.
    Fault{"LongValueCutBetweenCharacters", [](auto& l) { l[6] = replaceField(l[6], 7, "1" + [] { std::string s; for (int i = 0; i < 30; ++i) s += "я"; return s; }()); }, "строка 15, поле 7", "«1яяяяяяяяяяяяяяяяяяя…» не число"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(EpwFileTest, NotAWeatherFileOrNotAWholeYear)
{
    try {
        parseEpw("150,5;-3,2;4\n", "Climate.csv");
        FAIL() << "accepted";
    } catch (const EpwError& e) {
        EXPECT_NE(std::string(e.what()).find("LOCATION"), std::string::npos) << e.what();
    }

    test::TempDir dir;
    test::writeBytes(dir.file("days.epw"), test::epwText(threeDays()) + "\r\n\r\n");  // empty lines at the end are fine
    EXPECT_EQ(parseEpw(test::readBytes(dir.file("days.epw")), "days.epw").size(), 72u);
    try {
        readEpwYear(dir.file("days.epw"));
        FAIL() << "accepted";
    } catch (const EpwError& e) {
        EXPECT_NE(std::string(e.what()).find("72 часовых записей"), std::string::npos) << e.what();
    }
    EXPECT_THROW(readEpwYear(dir.file("missing.epw")), IoError);
}

// A synthetic year whose monthly means are known in closed form. In month m
// on day d at hour h:
//   temperature m − 5 + d/10 + (m/2)·cos(2π(h − 15)/24): the 24 hours reach
//     the cosine's 1 (h = 15) and −1 (h = 3), so every day's range is m and
//     the amplitude m/2; the cosine sums to 0 over a day, so the month's mean
//     is m − 5 + (D + 1)/20 with D the days of the month;
//   wind m + (h mod 2): mean m + 1/2;
//   irradiance (m/12)·400·sin(π(h − 6)/12) from 7 to 17 h, 0 otherwise:
//     Σ_{k=1}^{11} sin(kπ/12) = cot(π/24), so the mean over all 24 hours is
//     (m/12)·400·cot(π/24)/24.
TEST(EpwFileTest, MonthlyMeansOfASyntheticYear)
{
    const Ext pi = 3.14159265358979323846264338327950288L;
    const auto hours = test::epwHours(1, 1, 365, false, [pi](EpwHour& h) {
        const Ext m = h.Month;
        h.AirTemperature = m - 5 + Ext(h.Day) / 10 + m / 2 * std::cos(2 * pi * (h.Hour - 15) / 24);
        h.WindVelocity = m + h.Hour % 2;
        h.Irradiance = h.Hour > 6 && h.Hour < 18 ? m / 12 * 400 * std::sin(pi * (h.Hour - 6) / 12) : 0;
    });
    const MonthlyClimateMeans means = monthlyMeans(parseEpw(test::epwText(hours), "synthetic.epw"));
    const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        const std::size_t i = static_cast<std::size_t>(m - 1);
        // The texts carry 15 significant digits.
        EXPECT_NEAR(means.AirTemperature[i], m - 5 + Ext(days[i] + 1) / 20, 1e-12L);
        EXPECT_NEAR(means.Amplitude[i], Ext(m) / 2, 1e-12L);
        EXPECT_NEAR(means.WindVelocity[i], m + 0.5L, 1e-12L);
        EXPECT_NEAR(means.Irradiance[i], Ext(m) / 12 * 400 / std::tan(pi / 24) / 24, 1e-10L);
    }
}

// The monthly table takes the means rounded to two decimals with the
// separator asked for; the absorption coefficients are not the file's.
TEST(EpwFileTest, MonthlyMeansFillTheClimateTable)
{
    MonthlyClimateMeans means;
    for (std::size_t i = 0; i < 12; ++i) {
        const Ext m = Ext(i + 1);
        means.AirTemperature[i] = -10.125L + m;  // ties to even: -9,12
        means.Amplitude[i] = 4.0049L;
        means.WindVelocity[i] = m / 3;
        means.Irradiance[i] = 100 * m + 0.5L;
    }
    CalculationParameters p;
    p.SoilSolarEmissivity[1] = "0,7";
    fillMonthlyClimate(p, means, ',');
    EXPECT_EQ(p.AirTemperature[1], "-9,12");
    EXPECT_EQ(p.AirTemperature[12], "1,88");
    EXPECT_EQ(p.AirTemperatureAmplitude[6], "4");
    EXPECT_EQ(p.WindVelocity[1], "0,33");
    EXPECT_EQ(p.WindVelocity[2], "0,67");
    EXPECT_EQ(p.Irradiance[12], "1200,5");
    EXPECT_EQ(p.SoilSolarEmissivity[1], "0,7");
    EXPECT_EQ(p.SoilSolarEmissivity[2], "");

    fillMonthlyClimate(p, means, '.');
    EXPECT_EQ(p.AirTemperature[12], "1.88");
}

}  // namespace
}  // namespace kellerix
