// The runner driven with hostile input, one row per case: the edit of a
// small calculation (or a file of its own), the command line, the exit
// code and the text the message must contain. Every row ends promptly
// with a message that names the file, key or value.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "support/epw_text.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

// One change of the calculation: the entry "key=value" replaced (or added
// at the end of `section`), or removed when there is no value; a key in
// brackets removes that whole section.
struct Edit {
    std::string key;
    std::optional<std::string> value;
    std::string section = "Calculation parametres";
};

std::string applyEdits(std::string text, const std::vector<Edit>& edits)
{
    for (const Edit& e : edits) {
        if (e.key.front() == '[') {
            const std::size_t from = text.find(e.key + "\r\n");
            const std::size_t to = text.find("\r\n\r\n", from);
            text.erase(from, to + 4 - from);
            continue;
        }
        const std::size_t at = text.find("\n" + e.key + "=");
        if (at != std::string::npos) {
            const std::size_t end = text.find("\r\n", at + 1);
            text.replace(at + 1, end + 2 - (at + 1), e.value ? e.key + "=" + *e.value + "\r\n" : "");
        } else if (e.value) {
            const std::size_t section = text.find("[" + e.section + "]\r\n");
            const std::size_t end = text.find("\r\n\r\n", section);
            text.insert(end + 2, e.key + "=" + *e.value + "\r\n");
        }
    }
    return text;
}

// The sample calculation cut to one month, all of it in the results.
std::string smallCalculation(const std::vector<Edit>& edits)
{
    std::string text = test::readBytes(KELLERIX_SAMPLE_GVP);
    return applyEdits(applyEdits(text, {{"Calculation period", "1"}, {"Results period", "1"}}), edits);
}

std::string year(const std::string& line, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += line;
    return text;
}

// Every month of the climate (and of every level's rooms) set to `value`.
void everyMonth(std::vector<Edit>& edits, const std::string& key, const std::string& value,
                const char* section = "Climate data")
{
    for (int m = 1; m <= 12; ++m) edits.push_back({key + std::to_string(m), value, section});
}

// A cellar kept at -100 °C under a sun of 1500 W/m² on 100 °C air without
// wind: every value is one the earth can have, yet the uninsulated wall's
// top nodes never lose heat to the rooms, so those peaks keep their start
// values.
std::vector<Edit> desertSunOnAFrozenCellar()
{
    std::vector<Edit> edits{{"Initial soil temperature", "100"}};
    everyMonth(edits, "Air temperature ", "100");
    everyMonth(edits, "Irradiance ", "1500");
    everyMonth(edits, "Soil solar emissivity ", "1");
    everyMonth(edits, "Wind velocity ", "0");
    for (int v = 1; v <= 4; ++v)
        everyMonth(edits, "Level" + std::to_string(v) + " Temp ", "-100", "Temperature levels");
    return edits;
}

// A whole weather year whose hour 5 of January 1st (line 13) has `air`
// as its temperature, or is cut after the wind speed (field 22).
std::string epwYear(const std::optional<std::string>& air)
{
    std::string text = test::epwText(test::epwHours(1, 1, 365, false, [](test::EpwHour& h) {
        h.AirTemperature = -5;
        h.Irradiance = 100;
        h.WindVelocity = 3;
    }));
    const std::size_t line = text.find("\n1999,1,1,5,") + 1;
    std::size_t field = line;
    for (int f = 1; f < (air ? 7 : 23); ++f) field = text.find(',', field) + 1;
    const std::size_t end = air ? text.find(',', field) : text.find('\n', line);
    text.replace(air ? field : field - 1, end - (air ? field : field - 1), air.value_or(""));
    return text;
}

struct BadInput {
    const char* name;
    std::vector<Edit> edits;
    std::string arguments;  // after "kellerix-cli", with "calc.gvp" the file of `edits`
    int exitCode;
    std::string message;  // text the output (stderr, then stdout) must contain
    std::function<void(const test::TempDir&)> prepare = nullptr;
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, EndsWithAMessageThatNamesTheCause)
{
    const BadInput& c = GetParam();
    test::TempDir dir;
    test::writeBytes(dir.file("calc.gvp"), smallCalculation(c.edits));
    if (c.prepare) c.prepare(dir);
    const test::CommandResult r = test::runCommand("cd " + test::shellQuote(dir.path()) + " && " +
                                                   test::shellQuote(KELLERIX_CLI_PATH) + " " + c.arguments);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_NE((r.err + r.out).find(c.message), std::string::npos) << "stderr:\n" << r.err;
    // No generic arithmetic or library text stands in for the cause.
    EXPECT_EQ(r.err.find("плавающей точкой"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("std::"), std::string::npos) << r.err;
}

void writeFile(const test::TempDir& dir, const char* name, const std::string& bytes)
{
    test::writeBytes(dir.file(name), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Runner, BadInputTest,
    ::testing::Values(
        // 1. Level depths beyond any grid.
        BadInput{"LevelDepthBeyondAnyGrid",
                 {{"Level2 Depth", "4E18"}},
                 "run calc.gvp",
                 1,
                 "параметр «Level2 Depth»: высота уровня «4E18» м вне возможного: от 0,01 до 100 м"},
        BadInput{"DomainDepthBeyondAnyGrid",
                 {{"Depth", "1E30", "Calculation dimensions"}},
                 "run calc.gvp",
                 1,
                 "параметр «Depth»: размер расчетного массива «1E30» м вне возможного: от 0,01 до 1000 м"},
        // 2. More threads than cores: capped with a note, and the run ends.
        BadInput{"ThreadsCappedAtTheCores", {}, "run calc.gvp --threads 100000", 0, "Потоков задано 100000"},
        BadInput{"ThousandThreadsEnd", {}, "run calc.gvp --threads 1000", 0, "Расчет завершен"},
        // 3. Level counts no table can hold.
        BadInput{"LevelCountOfIntMax",
                 {{"Temperature levels count", "2147483647", "Temperature levels"}},
                 "run calc.gvp",
                 1,
                 "«2147483647» больше допустимого: не больше 10000"},
        BadInput{"LevelCountOfAMillion",
                 {{"Temperature levels count", "1000000", "Temperature levels"}},
                 "check calc.gvp",
                 1,
                 "«1000000» больше допустимого"},
        // 4. Defaults taken for missing or unreadable entries are told.
        // The default height then taken is refused as no level.
        BadInput{"DeletedLevelDepth",
                 {{"Level2 Depth", std::nullopt}},
                 "run calc.gvp",
                 1,
                 "Предупреждение: Раздел «Temperature levels», параметр «Level2 Depth»: нет в файле, принято «0»."},
        BadInput{"LayerCountNotAnInteger",
                 {{"Surface 1 layer count", "1.0", "Surface data"}},
                 "check calc.gvp",
                 0,
                 "параметр «Surface 1 layer count»: значение «1.0» — не целое число, принято 0 (один слой)."},
        BadInput{"SwitchNotAnInteger",
                 {{"ClimateImport", "true"}},
                 "check calc.gvp",
                 0,
                 "параметр «ClimateImport»: значение «true» — не целое число, принято 0 (выключено)."},
        BadInput{"MissingClimateSection",
                 {{"[Climate data]", std::nullopt}},
                 "check calc.gvp",
                 0,
                 "Раздел «Climate data», параметр «Air temperature 7»: нет в файле, принято «0»."},
        BadInput{"EmptyFile",
                 {},
                 "check empty.gvp",
                 1,
                 "«empty.gvp» нет ни одного параметра",
                 [](const test::TempDir& d) { writeFile(d, "empty.gvp", ""); }},
        BadInput{"BinaryFile",
                 {},
                 "check binary.gvp",
                 1,
                 "«binary.gvp» нет ни одного параметра",
                 [](const test::TempDir& d) {
                     writeFile(d, "binary.gvp",
                               std::string("\x7F"
                                           "ELF\x02\x01\x01\0\0[]=\xFF",
                                           14));
                 }},
        BadInput{"Utf16WithoutMark",
                 {},
                 "run utf16.gvp",
                 1,
                 "«utf16.gvp» нет ни одного параметра",
                 [](const test::TempDir& d) {
                     std::string utf16;
                     for (char ch : std::string("[Calculation dimensions]\r\nDepth=16\r\n")) (utf16 += ch) += '\0';
                     writeFile(d, "utf16.gvp", utf16);
                 }},
        // 5. Results that are only start values are no success.
        BadInput{"ResultsPeriodZero",
                 {{"Results period", "0"}},
                 "run calc.gvp",
                 1,
                 "Период вывода результатов («Results period») равен 0"},
        // A run calculates its calculation period and a first month: a
        // results period that takes the first month in is said plainly,
        // one longer than the whole run refused.
        BadInput{"ResultsTakeTheFirstMonth",
                 {{"Results period", "2"}},
                 "run calc.gvp",
                 0,
                 "Внимание: период вывода результатов («Results period») «2» мес. включает первый месяц расчета"},
        BadInput{"ResultsLongerThanTheRun",
                 {{"Results period", "3"}},
                 "run calc.gvp",
                 1,
                 "Период вывода результатов («Results period») «3» мес. длиннее всего расчета: расчетный период "
                 "(«Calculation period») «1» мес. и первый месяц, 2 мес."},
        BadInput{"ClimateNeverBeatsTheStartValues", desertSunOnAFrozenCellar(), "run calc.gvp", 1,
                 "Расчет завершен без результата"},
        // 6. Messages that name the cause.
        BadInput{"MissingFile", {}, "run absent.gvp", 1, "Файл параметров «absent.gvp» не найден"},
        BadInput{"CarriageReturnLineEnds",
                 {},
                 "run cr.gvp",
                 1,
                 "«cr.gvp» нет ни одного параметра",
                 [](const test::TempDir& d) {
                     std::string text = test::readBytes(d.file("calc.gvp"));
                     std::erase(text, '\n');
                     writeFile(d, "cr.gvp", text);
                 }},
        BadInput{"TimeStepLongerThanAMonth",
                 {{"Time step", "3000000"}},
                 "run calc.gvp",
                 1,
                 "параметр «Time step»: шаг по времени 3000000 с длиннее месяца"},
        BadInput{"CalculationPeriodBeyondTheCalendar",
                 {{"Calculation period", "400000"}},
                 "run calc.gvp",
                 1,
                 "параметр «Calculation period»: расчетный период «400000» мес. вне календаря"},
        BadInput{"ClimateValueNotANumber",
                 {{"ClimateImport", "1"}},
                 "run calc.gvp",
                 1,
                 "Файл климата «Climate.csv», строка 3, поле 2 (температура воздуха): «x» не число.",
                 [](const test::TempDir& d) { writeFile(d, "Climate.csv", "0;-5;2\r\n0;-5;2\r\n0;x;2\r\n"); }},
        BadInput{"ClimatePathIsAFolder",
                 {{"ClimateImport", "1"}},
                 "run calc.gvp",
                 1,
                 "«Climate.csv»: это папка, а не файл",
                 [](const test::TempDir& d) { std::filesystem::create_directory(d.file("Climate.csv")); }},
        BadInput{"ShortClimateFile",
                 {{"ClimateImport", "1"}},
                 "run calc.gvp",
                 0,
                 "Файл климата «extremeclimate.csv» содержит 100 записей из 8760",
                 [](const test::TempDir& d) {
                     writeFile(d, "Climate.csv", year("0;-5;2\r\n", 8760));
                     writeFile(d, "extremeclimate.csv", year("0;-25;2\r\n", 100));
                 }},
        // 7. Outputs checked before the first step.
        BadInput{"OutputFolderIsAFile",
                 {},
                 "run calc.gvp --out calc.gvp/results",
                 1,
                 "Не удалось создать папку «calc.gvp/results»"},
        BadInput{"MissingExtremeYearFile",
                 {{"ClimateImport", "1"}},
                 "run calc.gvp",
                 1,
                 "«extremeclimate.csv»",
                 [](const test::TempDir& d) { writeFile(d, "Climate.csv", year("0;-5;2\r\n", 8760)); }},
        // 8. Many levels load (linear in the entries).
        BadInput{"TenThousandLevels",
                 {{"Temperature levels count", "10000", "Temperature levels"}},
                 "check calc.gvp",
                 1,
                 "TemperatureLevelsCount=10000"},
        // The rules after the record: the 9 996 levels the file lacks have
        // no height.
        BadInput{"TenThousandLevelsRefusedAfterTheRecord",
                 {{"Temperature levels count", "10000", "Temperature levels"}},
                 "check calc.gvp",
                 1,
                 "параметр «Level5 Depth»: высота уровня «0» м вне возможного"},
        // 9. A wall of two membranes with their heat capacity typed in
        // kJ/(kg·K): the slowest mode lies where the single-precision
        // scan stands still.
        BadInput{"ThinMembranesWithTheirHeatInKilojoules",
                 {{"Surface 0 layer count", "1", "Surface data"},
                  {"Surface 0 layer1 name", "Гидроизоляция", "Surface data"},
                  {"Surface 0 layer1 width", "0,002", "Surface data"},
                  {"Surface 0 layer1 heat", "1,68", "Surface data"},
                  {"Surface 0 layer1 density", "1050", "Surface data"},
                  {"Surface 0 layer1 thermal conductivity", "0,17", "Surface data"},
                  {"Surface 0 layer2 name", "Праймер", "Surface data"},
                  {"Surface 0 layer2 width", "0,001", "Surface data"},
                  {"Surface 0 layer2 heat", "1,68", "Surface data"},
                  {"Surface 0 layer2 density", "1050", "Surface data"},
                  {"Surface 0 layer2 thermal conductivity", "0,17", "Surface data"}},
                 "run calc.gvp",
                 1,
                 "параметр «Surface 0 layer1 heat»: удельная теплоемкость слоя «1,67999994754791» Дж/(кг·К) вне "
                 "возможного: от 100 до 10000 Дж/(кг·К)"},
        // The same membranes in J/(kg·K): the slowest mode lies where the
        // single-precision scan stands still.
        BadInput{"ThinMembranes",
                 {{"Surface 0 layer count", "1", "Surface data"},
                  {"Surface 0 layer1 name", "Гидроизоляция", "Surface data"},
                  {"Surface 0 layer1 width", "0,002", "Surface data"},
                  {"Surface 0 layer1 heat", "1680", "Surface data"},
                  {"Surface 0 layer1 density", "1050", "Surface data"},
                  {"Surface 0 layer1 thermal conductivity", "0,17", "Surface data"},
                  {"Surface 0 layer2 name", "Праймер", "Surface data"},
                  {"Surface 0 layer2 width", "0,001", "Surface data"},
                  {"Surface 0 layer2 heat", "1680", "Surface data"},
                  {"Surface 0 layer2 density", "1050", "Surface data"},
                  {"Surface 0 layer2 thermal conductivity", "0,17", "Surface data"}},
                 "run calc.gvp",
                 0,
                 "Расчет завершен"},
        // A thin concrete wall, where the standard model's peaks fall as
        // the wall thins: warned of before the run, naming the wall.
        BadInput{"ThinConcreteWall",
                 {{"Surface 1 layer count", "0", "Surface data"}, {"Surface 1 layer1 width", "0,15", "Surface data"}},
                 "run calc.gvp",
                 0,
                 "(число Фурье эквивалентного слоя a·Δt/Δx² больше 0,5: «Утепленная стена в грунте» — 0,6). Пиковые "
                 "потери через него получаются заниженными, вплоть до отрицательных. Выберите точную модель грунта"},
        // 10. Impossible values.
        BadInput{"NegativeSoilDensity",
                 {{"Soil density", "-1800", "Soil parametres"}},
                 "run calc.gvp",
                 1,
                 "параметр «Soil density»: плотность грунта «-1800» кг/м³ вне возможного: от 100 до 5000 кг/м³"},
        BadInput{"NegativeLayerThickness",
                 {{"Surface 2 layer1 width", "-0,2", "Surface data"}},
                 "run calc.gvp",
                 1,
                 "параметр «Surface 2 layer1 width»: толщина слоя «-0,200000002980232» м вне возможного"},
        BadInput{"ZeroBuildingWidth",
                 {{"HouseWidth", "0", "Calculation dimensions"}},
                 "run calc.gvp",
                 1,
                 "параметр «HouseWidth»: размер здания «0» м вне возможного"},
        // 11. Temperatures, weather and soil water no ground, air or room
        // has, refused before the run in both soil models.
        BadInput{"SoilStartedAtABillionDegrees",
                 {{"Initial soil temperature", "1E9"}},
                 "run calc.gvp --plots",
                 1,
                 "параметр «Initial soil temperature»: температура «1E9» °C вне возможного: от -100 до 100 °C"},
        BadInput{"SoilStartedBelowAbsoluteZero",
                 {{"Initial soil temperature", "-300"}},
                 "run calc.gvp",
                 1,
                 "параметр «Initial soil temperature»: температура «-300» °C вне возможного"},
        BadInput{"AirOfMinus1E300",
                 {{"Air temperature 1", "-1E300", "Climate data"}},
                 "run calc.gvp",
                 1,
                 "параметр «Air temperature 1»: температура воздуха «-1E300» °C вне возможного: от -100 до 100 °C"},
        BadInput{"BoilingRoom",
                 {{"Level2 Temp 5", "500", "Temperature levels"}},
                 "run calc.gvp",
                 1,
                 "параметр «Level2 Temp 5»: температура «500» °C вне возможного: от -100 до 100 °C"},
        BadInput{"WindBlowingBackwards",
                 {{"Wind velocity 3", "-40", "Climate data"}},
                 "run calc.gvp",
                 1,
                 "параметр «Wind velocity 3»: скорость ветра «-40» м/с вне возможного: от 0 до 150 м/с"},
        BadInput{"NegativeIrradiance",
                 {{"Irradiance 6", "-500", "Climate data"}},
                 "run calc.gvp",
                 1,
                 "параметр «Irradiance 6»: солнечная радиация «-500» Вт/м² вне возможного: от 0 до 1500 Вт/м²"},
        BadInput{"SoilAbsorbingTwiceTheSun",
                 {{"Soil solar emissivity 7", "2", "Climate data"}},
                 "run calc.gvp",
                 1,
                 "параметр «Soil solar emissivity 7»: поглощательная способность грунта «2» вне возможного: от 0 до 1"},
        BadInput{"NegativeSoilMoisture",
                 {{"Soil moisture", "-0,15", "Soil parametres"}},
                 "run calc.gvp",
                 1,
                 "параметр «Soil moisture»: влажность грунта «-0,15» вне возможного: от 0 до 0,625"},
        BadInput{"NegativeSoilMoistureConservative",
                 {{"Soil moisture", "-0,15", "Soil parametres"}, {"Conservative model", "1"}},
                 "run calc.gvp",
                 1,
                 "параметр «Soil moisture»: влажность грунта «-0,15» вне возможного: от 0 до 0,625"},
        BadInput{"SoilOfMoreWaterThanWater",
                 {{"Soil moisture", "1000", "Soil parametres"}},
                 "run calc.gvp",
                 1,
                 "влажность грунта «1000» вне возможного: от 0 до 0,625 — вода в кубометре грунта плотностью "
                 "1600 кг/м³"},
        BadInput{"SoilMoistureOf1E30Conservative",
                 {{"Soil moisture", "1E30", "Soil parametres"}, {"Conservative model", "1"}},
                 "run calc.gvp",
                 1,
                 "влажность грунта «1E30» вне возможного: от 0 до 0,625"},
        BadInput{"FreezingAt1E30",
                 {{"Freezing temperature", "1E30", "Soil parametres"}},
                 "run calc.gvp",
                 1,
                 "параметр «Freezing temperature»: температура замерзания грунта «1E30» °C вне возможного: от -60 до 0 °C"},
        BadInput{"FreezingAtMinus300Conservative",
                 {{"Freezing temperature", "-300", "Soil parametres"}, {"Conservative model", "1"}},
                 "run calc.gvp",
                 1,
                 "температура замерзания грунта «-300» °C вне возможного"},
        BadInput{"NegativeBandHalfWidth",
                 {{"Frost penetration smoothing", "-0,03"}},
                 "run calc.gvp",
                 1,
                 "параметр «Frost penetration smoothing»: полуширина зоны промерзания «-0,03» K вне возможного: от 0 "
                 "до 200 K"},
        BadInput{"NegativeBandHalfWidthConservative",
                 {{"Frost penetration smoothing", "-0,03"}, {"Conservative model", "1"}},
                 "run calc.gvp",
                 1,
                 "полуширина зоны промерзания «-0,03» K вне возможного"},
        // 12. The conservative model's graded grid: keys that make no grid,
        // a grid beyond memory, a layer thinner than the grid can hold.
        BadInput{"GridGrowthBelowOne",
                 {{"Conservative model", "1"}, {"Grid growth", "0,9"}},
                 "run calc.gvp",
                 1,
                 "Рост шага сетки («Grid growth») должен быть не меньше 1 (задано: «0,9»)"},
        BadInput{"FinestStepAboveCoarsest",
                 {{"Conservative model", "1"}, {"Finest step", "0,8"}, {"Coarsest step", "0,4"}},
                 "run calc.gvp",
                 1,
                 "Наименьший шаг сетки («Finest step»)"},
        BadInput{"FinestStepBelowACentimetre",
                 {{"Conservative model", "1"}, {"Finest step", "1E-9"}},
                 "run calc.gvp",
                 1,
                 "Наименьший шаг сетки («Finest step») должен быть не меньше 0,01 м (задано: «1E-9»)"},
        BadInput{"GridGrowthAboveTwo",
                 {{"Conservative model", "1"}, {"Grid growth", "3"}},
                 "run calc.gvp",
                 1,
                 "Рост шага сетки («Grid growth») должен быть не больше 2 (задано: «3»)"},
        BadInput{"GradedGridBeyondMemory",
                 {{"Conservative model", "1"},
                  {"Finest step", "0,01"},
                  {"Grid growth", "1,0001"},
                  {"Coarsest step", "0,01"}},
                 "run calc.gvp",
                 1,
                 "Сетка консервативной модели слишком велика"},
        BadInput{"LayerThinnerThanTheGrid",
                 {{"Conservative model", "1"}, {"Surface 0 layer1 width", "0,00001", "Surface data"}},
                 "run calc.gvp",
                 1,
                 "(«Surface 0 layer1 width») толщиной 9,99999974737875E-6 м тоньше"},
        // 13. Files that are no files, and separators that are part of numbers.
        BadInput{"DeviceFile", {}, "run /dev/zero", 1, "«/dev/zero»: это не обычный файл"},
        BadInput{"Pipe",
                 {},
                 "check fifo.gvp",
                 1,
                 "«fifo.gvp»: это не обычный файл",
                 [](const test::TempDir& d) { ASSERT_EQ(::mkfifo(d.file("fifo.gvp").c_str(), 0600), 0); }},
        BadInput{"ExponentLetterAsSeparator", {}, "check calc.gvp --decimal-separator e", 2, "usage:"},
        BadInput{"ExponentLetterAsSeparatorSaysWhy",
                 {},
                 "check calc.gvp --decimal-separator e",
                 2,
                 "Десятичный разделитель «e» (--decimal-separator) не годится: буква порядка — часть числа"},
        // 14. The climate file's field separator as decimal separator, and
        // weather no climate has.
        BadInput{"ClimateFieldSeparatorAsDecimalSeparator",
                 {},
                 "import-epw x.epw --decimal-separator ';'",
                 2,
                 "Десятичный разделитель «;» (--decimal-separator) не годится: этим знаком разделены поля файлов "
                 "климата"},
        BadInput{"ClimateFieldSeparatorForARun",
                 {},
                 "run calc.gvp --decimal-separator ';'",
                 2,
                 "этим знаком разделены поля файлов климата"},
        BadInput{"ImportedAirOfMinus500",
                 {},
                 "import-epw x.epw",
                 1,
                 "Файл погоды «x.epw», строка 13, поле 7: температура воздуха: «-500» вне возможного в погоде: от -90 "
                 "до 70 °C",
                 [](const test::TempDir& d) { writeFile(d, "x.epw", epwYear("-500")); }},
        BadInput{"ImportedRecordCutAfterTheWind",
                 {},
                 "import-epw x.epw",
                 1,
                 "Файл погоды «x.epw», строка 13, поле 23: в записи 22 полей, нужно не меньше 35",
                 [](const test::TempDir& d) { writeFile(d, "x.epw", epwYear(std::nullopt)); }},
        BadInput{"ClimateFileWindBackwards",
                 {{"ClimateImport", "1"}},
                 "run calc.gvp",
                 1,
                 "Файл климата «Climate.csv», строка 2: поле 3 (скорость ветра): «-40» вне возможного: от 0 до 150 м/с",
                 [](const test::TempDir& d) { writeFile(d, "Climate.csv", "0;-5;2\r\n0;-5;-40\r\n"); }},
        BadInput{"ClimateFileAirOfMinus1E300",
                 {{"ClimateImport", "1"}},
                 "run calc.gvp",
                 1,
                 "Файл климата «Climate.csv», строка 1: поле 2 (температура воздуха): «-1E300» вне возможного",
                 [](const test::TempDir& d) { writeFile(d, "Climate.csv", "0;-1E300;2\r\n"); }},
        // 15. Command lines.
        BadInput{"ImportOverItsOwnWeatherFile",
                 {},
                 "import-epw x.epw --out ./x.epw",
                 1,
                 "Файл климата («--out») «./x.epw» — это сам файл погоды «x.epw»",
                 [](const test::TempDir& d) { writeFile(d, "x.epw", epwYear("1")); }},
        // 16. Conversion errors name the file, section and key.
        BadInput{"TimeStepInWords",
                 {{"Time step", "four"}},
                 "run calc.gvp",
                 1,
                 "Файл «calc.gvp», раздел «Calculation parametres», параметр «Time step»: «four» не целое число."},
        BadInput{"RoomTemperatureInWords",
                 {{"Level3 Temp 7", "abc", "Temperature levels"}},
                 "run calc.gvp",
                 1,
                 "Файл «calc.gvp», раздел «Temperature levels», параметр «Level3 Temp 7»: «abc» не число."},
        // 17. Defaults in listed levels and layers: warnings, errors with
        // --strict; other defaults stay warnings.
        // The phantom level's defaults are then refused: its height is none.
        BadInput{"PhantomLevel",
                 {{"Temperature levels count", "5", "Temperature levels"}},
                 "run calc.gvp",
                 1,
                 "Предупреждение: Раздел «Temperature levels», параметр «Level5 Name»: нет в файле"},
        BadInput{"PhantomLevelStrict",
                 {{"Temperature levels count", "5", "Temperature levels"}},
                 "run calc.gvp --strict",
                 1,
                 "Строгая проверка (--strict): в файле «calc.gvp» у перечисленных уровней и слоев 14 записей нет или "
                 "они не читаются, первая: Раздел «Temperature levels», параметр «Level5 Name»: нет в файле"},
        BadInput{"LayerCountTypoStrict",
                 {{"Surface 1 layer count", "1.0", "Surface data"}},
                 "check --strict calc.gvp",
                 1,
                 "первая: Раздел «Surface data», параметр «Surface 1 layer count»: значение «1.0» — не целое число"},
        BadInput{"PhantomLevelStrictConverge",
                 {{"Temperature levels count", "5", "Temperature levels"}},
                 "converge calc.gvp --strict",
                 1,
                 "Строгая проверка (--strict): в файле «calc.gvp» у перечисленных уровней и слоев 14 записей нет"},
        BadInput{"MissingClimateEntryStrict",
                 {{"Wind velocity 7", std::nullopt}},
                 "check calc.gvp --strict",
                 0,
                 "параметр «Wind velocity 7»: нет в файле"},
        // 18. One set of input rules: the levels against the building,
        // the indoor coefficient, the block around the building in both
        // models, the climate files' columns, the options.
        BadInput{"LevelBelowTheBuilding",
                 {{"Level4 Depth", "6", "Temperature levels"}},
                 "run calc.gvp",
                 1,
                 "параметр «Level4 Depth»: сумма высот 4 уровней 15 м не равна глубине здания «12» м («HouseDepth»)"},
        BadInput{"LevelBelowTheBuildingChecked",
                 {{"Level4 Depth", "6", "Temperature levels"}},
                 "check calc.gvp",
                 1,
                 "сумма высот 4 уровней 15 м не равна глубине здания «12» м"},
        BadInput{"LevelsAboveTheFloor",
                 {{"Level4 Depth", "1", "Temperature levels"}, {"Conservative model", "1"}},
                 "run calc.gvp",
                 1,
                 "сумма высот 4 уровней 10 м не равна глубине здания «12» м"},
        BadInput{"ZeroHeightLevel",
                 {{"Level4 Depth", "0", "Temperature levels"}},
                 "run calc.gvp",
                 1,
                 "параметр «Level4 Depth»: высота уровня «0» м вне возможного"},
        BadInput{"NegativeLevelHeight",
                 {{"Level3 Depth", "-3", "Temperature levels"}},
                 "run calc.gvp",
                 1,
                 "параметр «Level3 Depth»: высота уровня «-3» м вне возможного"},
        BadInput{"IndoorAlphaNegative",
                 {{"Convective heat transfer coefficient", "-1", "Surface data"}},
                 "run calc.gvp",
                 1,
                 "параметр «Convective heat transfer coefficient»: коэффициент теплоотдачи внутренней поверхности "
                 "«-1» Вт/(м²·К) вне возможного: от 1 до 100 Вт/(м²·К)"},
        BadInput{"IndoorAlphaZeroConservative",
                 {{"Convective heat transfer coefficient", "0", "Surface data"}, {"Conservative model", "1"}},
                 "run calc.gvp",
                 1,
                 "коэффициент теплоотдачи внутренней поверхности «0» Вт/(м²·К) вне возможного"},
        BadInput{"BlockNarrowerThanTheBuilding",
                 {{"Width", "2", "Calculation dimensions"}},
                 "run calc.gvp",
                 1,
                 "параметр «Width»: ширина расчетного массива «2» м не больше, чем у здания («4» м, «HouseWidth»)"},
        BadInput{"BlockNarrowerThanTheBuildingConservative",
                 {{"Width", "2", "Calculation dimensions"}, {"Conservative model", "1"}},
                 "run calc.gvp",
                 1,
                 "параметр «Width»: ширина расчетного массива «2» м не больше, чем у здания"},
        BadInput{"ClimateOfIrradianceOnly",
                 {{"ClimateImport", "1"}},
                 "run calc.gvp",
                 1,
                 "Файл климата «Climate.csv», строка 1: в строке 1 полей из трех: нет поля 2 (температура воздуха)",
                 [](const test::TempDir& d) {
                     writeFile(d, "Climate.csv", year("100\r\n", 8760));
                     writeFile(d, "extremeclimate.csv", year("0;-25;2\r\n", 8760));
                 }},
        BadInput{"EmptyExtremeClimate",
                 {{"ClimateImport", "1"}},
                 "run calc.gvp",
                 1,
                 "Файл климата «extremeclimate.csv» пуст",
                 [](const test::TempDir& d) {
                     writeFile(d, "Climate.csv", year("0;-5;2\r\n", 8760));
                     writeFile(d, "extremeclimate.csv", "");
                 }},
        BadInput{"DesignTemperatureOfMinus300",
                 {},
                 "run calc.gvp --design-temperature -300",
                 1,
                 "Расчетная температура наружного воздуха (--design-temperature) -300 °C вне возможного: от -70 до 30 °C"},
        BadInput{"DesignTemperatureWarmerThanTheRooms",
                 {},
                 "run calc.gvp --design-temperature 25",
                 1,
                 "(--design-temperature) 25 °C не холоднее самого холодного помещения"},
        BadInput{"PsiOf1E300",
                 {},
                 "run calc.gvp --psi 1e300",
                 1,
                 "ψ (--psi) 1E300 Вт/(м·К) вне возможного: от 0 до 10 Вт/(м·К)"},
        BadInput{"NegativePsi", {}, "run calc.gvp --psi -1", 1, "(--psi) -1 Вт/(м·К) вне возможного"},
        BadInput{"RatioBarelyAboveOne",
                 {},
                 "converge calc.gvp --ratio 1.0000001",
                 1,
                 "Отношение шагов сеток (--ratio) 1.0000001 вне допустимого: от 1.1 до 4"},
        BadInput{"RatioOfOne", {}, "converge calc.gvp --ratio 1", 1, "(--ratio) 1 вне допустимого"},
        BadInput{"RatioOf1E300", {}, "converge calc.gvp --ratio 1e300", 1, "(--ratio) 1E300 вне допустимого"},
        BadInput{"RatioNaN", {}, "converge calc.gvp --ratio nan", 2, "--ratio: «nan» не число."},
        BadInput{"RatioInfinite", {}, "converge calc.gvp --ratio inf", 2, "--ratio: «inf» не число."},
        BadInput{"ConvergeOwnGridBeyondMemory",
                 {{"Conservative model", "1"},
                  {"Finest step", "0,01"},
                  {"Grid growth", "1,0001"},
                  {"Coarsest step", "0,01"}},
                 "converge calc.gvp --out conv",
                 1,
                 "Сетка консервативной модели слишком велика"},
        // 19. Conversion errors name file, section, key and value in every
        // command, the value escaped and cut.
        BadInput{"SoilKeyWithADecimalPointRun",
                 {{"Soil moisture", "0.15", "Soil parametres"}},
                 "run calc.gvp",
                 1,
                 "Файл «calc.gvp», раздел «Soil parametres», параметр «Soil moisture»: «0.15» не число."},
        BadInput{"SoilKeyWithADecimalPointCheck",
                 {{"Thawed soil heat", "1050.5", "Soil parametres"}},
                 "check calc.gvp",
                 1,
                 "Файл «calc.gvp», раздел «Soil parametres», параметр «Thawed soil heat»: «1050.5» не число."},
        BadInput{"SoilKeyWithADecimalPointConverge",
                 {{"Soil moisture", "0.15", "Soil parametres"}},
                 "converge calc.gvp",
                 1,
                 "параметр «Soil moisture»: «0.15» не число."},
        BadInput{"SoilKeyWithADecimalPointVary",
                 {{"Soil moisture", "0.15", "Soil parametres"}},
                 "vary calc.gvp --set Depth=16,18 --out variants",
                 1,
                 "параметр «Soil moisture»: «0.15» не число."},
        BadInput{"LevelCountNotAnInteger",
                 {{"Temperature levels count", "2.5", "Temperature levels"}},
                 "run calc.gvp",
                 1,
                 "раздел «Temperature levels», параметр «Temperature levels count»: «2.5» не целое число."},
        BadInput{"EscapeSequenceInAClimateValue",
                 {{"ClimateImport", "1"}},
                 "run calc.gvp",
                 1,
                 "Файл климата «Climate.csv», строка 1, поле 1 (солнечная радиация): «\\x1B[2J» не число.",
                 [](const test::TempDir& d) { writeFile(d, "Climate.csv", "\x1B[2J;1;1\r\n"); }},
        BadInput{"LongValueCut",
                 {{"Depth", std::string(100000, '7') + "x", "Calculation dimensions"}},
                 "check calc.gvp",
                 1,
                 "параметр «Depth»: «7777777777777777777777777777777777777777…» не число."},
        BadInput{"ClimateColumnNamed",
                 {{"ClimateImport", "1"}},
                 "check calc.gvp",
                 1,
                 "Файл климата «Climate.csv», строка 1, поле 1 (солнечная радиация): «irradiance» не число.",
                 [](const test::TempDir& d) { writeFile(d, "Climate.csv", "irradiance;air;wind\r\n"); }},
        BadInput{"OptionsBeforeTheFile", {}, "run --out elsewhere calc.gvp", 0, "результаты в elsewhere"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kellerix
