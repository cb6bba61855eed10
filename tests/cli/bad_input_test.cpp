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
                 "Высота уровня 2 («Level2 Depth») «4E18»"},
        BadInput{"DomainDepthBeyondAnyGrid",
                 {{"Depth", "1E30", "Calculation dimensions"}},
                 "run calc.gvp",
                 1,
                 "Глубина расчетной области («Depth») «1E30» м не помещается ни в какую расчетную сетку"},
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
        BadInput{"DeletedLevelDepth",
                 {{"Level2 Depth", std::nullopt}},
                 "run calc.gvp",
                 0,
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
                 "Шаг по времени («Time step») 3000000 с длиннее месяца"},
        BadInput{"CalculationPeriodBeyondTheCalendar",
                 {{"Calculation period", "400000"}},
                 "run calc.gvp",
                 1,
                 "«400000» мес. выходит за пределы календаря"},
        BadInput{"ClimateValueNotANumber",
                 {{"ClimateImport", "1"}},
                 "run calc.gvp",
                 1,
                 "Файл климата «Climate.csv», строка 3: 'x' is not a valid floating point value",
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
                 0,
                 "TemperatureLevelsCount=10000"},
        // 9. A wall of two membranes with their heat capacity typed in
        // kJ/(kg·K): the slowest mode lies where the single-precision
        // scan stands still.
        BadInput{"ThinMembranes",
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
                 "Плотность грунта («Soil density») должна быть больше нуля (задано: «-1800»)"},
        BadInput{"NegativeLayerThickness",
                 {{"Surface 2 layer1 width", "-0,2", "Surface data"}},
                 "run calc.gvp",
                 1,
                 "ограждения «Пол»: толщина должна быть больше нуля (задано: -0,200000002980232)"},
        BadInput{"ZeroBuildingWidth",
                 {{"HouseWidth", "0", "Calculation dimensions"}},
                 "run calc.gvp",
                 1,
                 "Ширина здания («HouseWidth») должна быть больше нуля (задано: «0»)"},
        // 11. Temperatures, weather and soil water no ground, air or room
        // has, refused before the run in both soil models.
        BadInput{"SoilStartedAtABillionDegrees",
                 {{"Initial soil temperature", "1E9"}},
                 "run calc.gvp --plots",
                 1,
                 "Начальная температура грунта («Initial soil temperature») должна быть от -100 до 100 °C "
                 "(задано: «1E9»)"},
        BadInput{"SoilStartedBelowAbsoluteZero",
                 {{"Initial soil temperature", "-300"}},
                 "run calc.gvp",
                 1,
                 "(«Initial soil temperature») должна быть от -100 до 100 °C (задано: «-300»)"},
        BadInput{"AirOfMinus1E300",
                 {{"Air temperature 1", "-1E300", "Climate data"}},
                 "run calc.gvp",
                 1,
                 "Температура воздуха месяца 1 («Air temperature 1») должна быть от -100 до 100 °C (задано: «-1E300»)"},
        BadInput{"BoilingRoom",
                 {{"Level2 Temp 5", "500", "Temperature levels"}},
                 "run calc.gvp",
                 1,
                 "Температура уровня 2 в месяце 5 («Level2 Temp 5») должна быть от -100 до 100 °C (задано: «500»)"},
        BadInput{"WindBlowingBackwards",
                 {{"Wind velocity 3", "-40", "Climate data"}},
                 "run calc.gvp",
                 1,
                 "Скорость ветра месяца 3 («Wind velocity 3») должна быть от 0 до 150 м/с (задано: «-40»)"},
        BadInput{"NegativeIrradiance",
                 {{"Irradiance 6", "-500", "Climate data"}},
                 "run calc.gvp",
                 1,
                 "Солнечная радиация месяца 6 («Irradiance 6») должна быть от 0 до 1500 Вт/м² (задано: «-500»)"},
        BadInput{"SoilAbsorbingTwiceTheSun",
                 {{"Soil solar emissivity 7", "2", "Climate data"}},
                 "run calc.gvp",
                 1,
                 "(«Soil solar emissivity 7») должна быть от 0 до 1 (задано: «2»)"},
        BadInput{"NegativeSoilMoisture",
                 {{"Soil moisture", "-0,15", "Soil parametres"}},
                 "run calc.gvp",
                 1,
                 "Влажность грунта («Soil moisture») должна быть от 0 до 0,625 (задано: «-0,15»)"},
        BadInput{"NegativeSoilMoistureConservative",
                 {{"Soil moisture", "-0,15", "Soil parametres"}, {"Conservative model", "1"}},
                 "run calc.gvp",
                 1,
                 "Влажность грунта («Soil moisture») должна быть от 0 до 0,625 (задано: «-0,15»)"},
        BadInput{"SoilOfMoreWaterThanWater",
                 {{"Soil moisture", "1000", "Soil parametres"}},
                 "run calc.gvp",
                 1,
                 "(«Soil moisture») должна быть от 0 до 0,625 (задано: «1000»): вода в кубометре грунта плотностью "
                 "1600 кг/м³"},
        BadInput{"SoilMoistureOf1E30Conservative",
                 {{"Soil moisture", "1E30", "Soil parametres"}, {"Conservative model", "1"}},
                 "run calc.gvp",
                 1,
                 "(«Soil moisture») должна быть от 0 до 0,625 (задано: «1E30»)"},
        BadInput{"FreezingAt1E30",
                 {{"Freezing temperature", "1E30", "Soil parametres"}},
                 "run calc.gvp",
                 1,
                 "Температура замерзания грунта («Freezing temperature») должна быть от -60 до 0 °C (задано: «1E30»)"},
        BadInput{"FreezingAtMinus300Conservative",
                 {{"Freezing temperature", "-300", "Soil parametres"}, {"Conservative model", "1"}},
                 "run calc.gvp",
                 1,
                 "(«Freezing temperature») должна быть от -60 до 0 °C (задано: «-300»)"},
        BadInput{"NegativeBandHalfWidth",
                 {{"Frost penetration smoothing", "-0,03"}},
                 "run calc.gvp",
                 1,
                 "Полуширина зоны промерзания («Frost penetration smoothing») должна быть от 0 до 200 K "
                 "(задано: «-0,03»)"},
        BadInput{"NegativeBandHalfWidthConservative",
                 {{"Frost penetration smoothing", "-0,03"}, {"Conservative model", "1"}},
                 "run calc.gvp",
                 1,
                 "(«Frost penetration smoothing») должна быть от 0 до 200 K (задано: «-0,03»)"},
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
                 "'four' is not a valid integer value (файл «calc.gvp», раздел «Calculation parametres», параметр "
                 "«Time step»)"},
        BadInput{"RoomTemperatureInWords",
                 {{"Level3 Temp 7", "abc", "Temperature levels"}},
                 "run calc.gvp",
                 1,
                 "'abc' is not a valid floating point value (файл «calc.gvp», раздел «Temperature levels», параметр "
                 "«Level3 Temp 7»)"},
        // 17. Defaults in listed levels and layers: warnings, errors with
        // --strict; other defaults stay warnings.
        BadInput{"PhantomLevel",
                 {{"Temperature levels count", "5", "Temperature levels"}},
                 "run calc.gvp",
                 0,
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
        BadInput{"OptionsBeforeTheFile", {}, "run --out elsewhere calc.gvp", 0, "результаты в elsewhere"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kellerix
