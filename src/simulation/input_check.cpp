/*
 * Checks the texts of a CalculationParameters before a run and words what it finds as problems
 * tied to the input field to correct. checkInputs drives the work: a Checker first tests that
 * texts convert to numbers, then the rule functions test physical ranges and how values fit
 * together, adding to one shared list. The order matters, because later rules ask that list which
 * fields are already refused and keep quiet about them. unattendedInputProblems drops what an
 * unattended run accepts, and refuseInput throws RunRefused for the first remaining problem that
 * is not a warning. The last functions judge single option values.
 */
#include "simulation/input_check.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>

#include "model/error.h"
#include "model/file_io.h"
#include "model/number_text.h"
#include "simulation/climate_file.h"
#include "simulation/grid.h"
#include "simulation/grid_convergence.h"
#include "simulation/run.h"

namespace kellerix {
namespace {

using Text = std::string CalculationParameters::*;

// The longest time step: every calendar month (at least 28 days) then
// rounds to at least one step (28/31 > 1/2).
constexpr int LongestTimeStep = 31 * 86400;
// The calendar ends with the year 9999; the run starts in 1900.
constexpr int LongestCalculationPeriod = (9999 - 1900) * 12;

// A physical range: the name of the value, its unit and why nothing
// outside it can be, in the catalogue's context "InputCheck".
struct Range {
    // Name, Unit and Why hold source strings: QT_TRANSLATE_NOOP only marks a string for the
    // translation tools and leaves it as it is. Checker::range translates them at the moment it
    // words a message, so these constants do not depend on the language in force.
    const char* Name;
    // Both bounds belong to the range: a value equal to either of them is accepted.
    Ext Lowest, Highest;
    // Carries its own leading space, because the message sets it directly after the number.
    const char* Unit;
    // Closes the message after a dash. A non-empty `why` given to Checker::range takes its place,
    // as soilRules does for the moisture.
    const char* Why;
};

// Temperatures: no ground, air or room is colder than -100 °C (the
// coldest air measured on Earth is -89.2 °C) or warmer than 100 °C (water
// in soil boils).
constexpr const char* NoSuchTemperature = QT_TRANSLATE_NOOP("InputCheck", "таких температур у грунта, воздуха и помещений не бывает");
// Shared by the soil, the rooms and the air, so one change moves all three. AmplitudeRange is
// built from their difference, 200 degrees.
constexpr Ext LowestTemperature = -100, HighestTemperature = 100;
// Divided by the soil's density in soilRules, it gives the highest moisture that soil can have.
constexpr Ext WaterDensity = 1000;  // kg/m³

// Bounds each dimension of the block by itself. Whether the block is larger than the building is a
// separate rule in checkInputs, and whether enough nodes of soil remain is one in gridRules.
constexpr Range BlockLength{QT_TRANSLATE_NOOP("InputCheck", "размер расчетного массива"), 0.01L, 1000, " м",
                            QT_TRANSLATE_NOOP("InputCheck", "тепло подвала не уходит в грунт на километр")};
// For the length and width only; the building's depth has its own, tighter limit of 100 m below.
constexpr Range BuildingLength{QT_TRANSLATE_NOOP("InputCheck", "размер здания"), 0.01L, 1000, " м",
                               QT_TRANSLATE_NOOP("InputCheck", "подземной части здания больше километра не бывает")};
constexpr Range BuildingDepth{QT_TRANSLATE_NOOP("InputCheck", "глубина здания"), 0.01L, 100, " м",
                              QT_TRANSLATE_NOOP("InputCheck", "подвалов глубже 100 м не бывает")};
// Limits that hold for whatever building is entered. A step inside them can still be too coarse
// for this one, which gridRules judges by the node counts.
constexpr Range GridStep{QT_TRANSLATE_NOOP("InputCheck", "шаг сетки"), 0.001L, 10, " м",
                         QT_TRANSLATE_NOOP("InputCheck", "шаг меньше миллиметра не поместится в память, больше 10 м не различит стены и уровни")};
// The upper bound of 200 K equals the span between the lowest and highest permitted temperatures.
// Zero, a band without width, is accepted.
constexpr Range BandHalfWidth{QT_TRANSLATE_NOOP("InputCheck", "полуширина зоны промерзания"), 0, 200, " K",
                              QT_TRANSLATE_NOOP("InputCheck", "зона не может быть отрицательной или шире всех температур")};
// Serves both the initial soil temperature and the monthly room temperatures of the levels, hence
// the neutral name.
constexpr Range SoilTemperature{QT_TRANSLATE_NOOP("InputCheck", "температура"), LowestTemperature, HighestTemperature, " °C",
                                NoSuchTemperature};
// Bounds one level only; the sum of the heights is compared with the building's depth in
// levelRules.
constexpr Range LevelHeight{QT_TRANSLATE_NOOP("InputCheck", "высота уровня"), 0.01L, 100, " м",
                            QT_TRANSLATE_NOOP("InputCheck", "уровень ниже сантиметра не отделяет помещений, а выше 100 м не бывает")};
constexpr Range SoilDensityRange{QT_TRANSLATE_NOOP("InputCheck", "плотность грунта"), 100, 5000, QT_TRANSLATE_NOOP("InputCheck", " кг/м³"),
                                 QT_TRANSLATE_NOOP("InputCheck", "грунт не легче торфа и не тяжелее руды")};
constexpr Range FreezingRange{QT_TRANSLATE_NOOP("InputCheck", "температура замерзания грунта"), -60, 0, " °C",
                              QT_TRANSLATE_NOOP("InputCheck", "вода в грунте замерзает не выше 0 °C, даже сильно засоленная — не ниже -60 °C")};
// Applied to both the thawed and the frozen heat. The lower bound also catches the wrong unit:
// 0.84 typed for 840 J/(kg·K) lies below 100 and is refused with the hint about kJ.
constexpr Range SoilHeatRange{QT_TRANSLATE_NOOP("InputCheck", "удельная теплоемкость грунта"), 100, 5000, QT_TRANSLATE_NOOP("InputCheck", " Дж/(кг·К)"),
                              QT_TRANSLATE_NOOP("InputCheck", "у минералов она около 800, у воды 4200 Дж/(кг·К); значение в кДж — частая описка")};
constexpr Range SoilConductivityRange{QT_TRANSLATE_NOOP("InputCheck", "теплопроводность грунта"), 0.02L, 10, QT_TRANSLATE_NOOP("InputCheck", " Вт/(м·К)"),
                                      QT_TRANSLATE_NOOP("InputCheck", "грунт проводит тепло не хуже воздуха и не лучше кварцита")};
constexpr Range AirTemperatureRange{QT_TRANSLATE_NOOP("InputCheck", "температура воздуха"), LowestTemperature, HighestTemperature, " °C",
                                    NoSuchTemperature};
// Symmetric about zero, from -200 to 200, so an amplitude with a negative sign is accepted too.
constexpr Range AmplitudeRange{QT_TRANSLATE_NOOP("InputCheck", "амплитуда температуры воздуха"), -(HighestTemperature - LowestTemperature),
                               HighestTemperature - LowestTemperature, " °C",
                               QT_TRANSLATE_NOOP("InputCheck", "суточный размах шире любого климата")};
constexpr Range WindRange{QT_TRANSLATE_NOOP("InputCheck", "скорость ветра"), 0, 150, QT_TRANSLATE_NOOP("InputCheck", " м/с"),
                          QT_TRANSLATE_NOOP("InputCheck", "такого ветра не бывает (сильнейший порыв — 113 м/с)")};
constexpr Range IrradianceRange{QT_TRANSLATE_NOOP("InputCheck", "солнечная радиация"), 0, 1500, QT_TRANSLATE_NOOP("InputCheck", " Вт/м²"),
                                QT_TRANSLATE_NOOP("InputCheck", "столько солнце не дает (над атмосферой 1361 Вт/м²)")};
// A fraction, not a percentage: 0.7 is accepted, 70 is refused.
constexpr Range EmissivityRange{QT_TRANSLATE_NOOP("InputCheck", "поглощательная способность грунта"), 0, 1, "",
                                QT_TRANSLATE_NOOP("InputCheck", "грунт поглощает не больше падающего излучения")};
constexpr Range IndoorCoefficientRange{
    QT_TRANSLATE_NOOP("InputCheck", "коэффициент теплоотдачи внутренней поверхности"), 1, 100, QT_TRANSLATE_NOOP("InputCheck", " Вт/(м²·К)"),
    QT_TRANSLATE_NOOP("InputCheck", "конвекция с излучением в помещении дают около 8, даже сильный обдув — не больше 100")};
// Only the physical limit. That the wall must not reach below this building's floor is a rule of
// its own in enclosureRules.
constexpr Range WarmWallRange{QT_TRANSLATE_NOOP("InputCheck", "заглубление утепленной стены"), 0, 100, " м",
                              QT_TRANSLATE_NOOP("InputCheck", "подвалов глубже 100 м не бывает")};
// The order is a contract: entry v judges the value at index v of a layer in LayerParsArray, so
// thickness, heat capacity, density and conductivity must stay in this sequence. Swapping two
// entries would test values against foreign limits and name them wrongly in the message.
constexpr Range LayerRanges[4] = {
    {QT_TRANSLATE_NOOP("InputCheck", "толщина слоя"), 1e-6L, 10, " м",
     QT_TRANSLATE_NOOP("InputCheck", "слоев тоньше микрометра и толще 10 м в ограждениях не бывает")},
    {QT_TRANSLATE_NOOP("InputCheck", "удельная теплоемкость слоя"), 100, 10000, QT_TRANSLATE_NOOP("InputCheck", " Дж/(кг·К)"),
     QT_TRANSLATE_NOOP("InputCheck", "у строительных материалов от 100 (металлы) до 4200 (вода) Дж/(кг·К); значение в кДж — частая описка")},
    {QT_TRANSLATE_NOOP("InputCheck", "плотность слоя"), 1, 25000, QT_TRANSLATE_NOOP("InputCheck", " кг/м³"),
     QT_TRANSLATE_NOOP("InputCheck", "материалов легче аэрогеля и тяжелее осмия не бывает")},
    {QT_TRANSLATE_NOOP("InputCheck", "теплопроводность слоя"), 0.001L, 500, QT_TRANSLATE_NOOP("InputCheck", " Вт/(м·К)"),
     QT_TRANSLATE_NOOP("InputCheck", "вакуумные панели проводят около 0,004, медь — 400 Вт/(м·К)")},
};

// Turns a pointer to a text member into the field address that problems carry. Fields built from
// the same member have to compare equal, since Checker::has finds earlier problems that way.
InputField textField(Text text)
{
    InputField f;
    f.Text = text;
    return f;
}

// Gathers the problems in the order the rules find them. The number checks report texts that do
// not convert and the range checks pass over such texts, so one unreadable text is not reported
// twice. It keeps a reference to the parameters, which must therefore outlive it.
class Checker {
public:
    Checker(const CalculationParameters& p, char sep) : p_(p), sep_(sep) {}

    // Records a problem when the text does not convert, and returns whether it did, so that
    // callers walking a table can stop at the first bad cell.
    bool real(const InputField& field, const std::string& text)
    {
        // Needed only as the target of the conversion and then dropped; rules that want the value
        // itself call number().
        Ext value = 0;
        if (tryParseReal(text, sep_, value)) return true;
        add(field, InputRule::NotANumber, notANumberReason(text));
        return false;
    }
    bool real(Text text) { return real(textField(text), p_.*text); }
    // An empty text takes the run's default.
    void optionalReal(Text text)
    {
        if (!(p_.*text).empty()) real(text);
    }
    // `value` is to be used only when the result is true; checkInputs keeps the returned flags and
    // tests them before it compares periods or time steps.
    bool integer(Text text, int& value)
    {
        if (tryParseInt(p_.*text, value)) return true;
        add(textField(text), InputRule::NotAnInteger, notAnIntegerReason(p_.*text));
        return false;
    }
    // A problem added with `warning` set does not make refuseInput throw; it is written to the
    // warnings stream instead. Without the argument the problem refuses the run.
    void add(const InputField& field, InputRule rule, std::string reason, bool warning = false)
    {
        problems_.push_back({field, rule, std::move(reason), warning});
    }
    // Handed out as a changeable reference because checkInputs appends the finished problem of
    // periodProblem to it and in the end moves the whole list out.
    std::vector<InputProblem>& problems() { return problems_; }

    // A number outside its physical range; a text that does not convert
    // is left to the number checks.
    void range(const InputField& field, const std::string& text, const Range& r, const std::string& why = {})
    {
        Ext v = 0;
        // Accepts the bounds themselves: with GridStep, from 0.001 to 10 m, a step of 10 passes
        // and one of 12 is reported.
        if (!tryParseReal(text, sep_, v) || (v >= r.Lowest && v <= r.Highest)) return;
        // The unit %3 stands twice in the text, after the entered value and after the upper bound.
        // The bounds are written with the same decimal separator the user types.
        add(field, InputRule::OutOfRange,
            fillPlaceholders(translate("InputCheck", "%1 «%2»%3 вне возможного: от %4 до %5%3 — %6."),
                             {translate("InputCheck", r.Name), shownValue(text), translate("InputCheck", r.Unit),
                              formatGeneral(r.Lowest, sep_), formatGeneral(r.Highest, sep_),
                              why.empty() ? translate("InputCheck", r.Why) : why}));
    }
    void range(Text text, const Range& r) { range(textField(text), p_.*text, r); }
    // True whatever the rule that was broken, and also when the problem is only a warning. Rules
    // that compare several fields use it to avoid a second message that merely follows from the
    // first, which is why they have to run after the checks of the single fields.
    bool has(const InputField& field) const
    {
        for (const InputProblem& problem : problems_)
            if (problem.Field == field) return true;
        return false;
    }
    // Converts without recording anything, unlike real(). An unreadable text gives nullopt, and
    // the comparing rules then skip their comparison, because the number checks report that text
    // themselves.
    std::optional<Ext> number(const std::string& text) const
    {
        Ext v = 0;
        if (!tryParseReal(text, sep_, v)) return std::nullopt;
        return v;
    }

private:
    const CalculationParameters& p_;
    const char sep_;
    std::vector<InputProblem> problems_;
};

// Reads a climate file as the run does, into a scratch table.
std::optional<std::string> climateFileProblem(const std::string& path, char sep)
{
    // With an error code the query does not throw when the path cannot be examined; the status
    // then counts as not existing and the message says that there is no such file.
    std::error_code error;
    // Anything there that is not a file (a folder, a device) is named by
    // the reading.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return fillPlaceholders(translate("InputCheck", "Файла «%1» нет."), {path});
    // Discarded on return; the file is read only to learn whether the reading succeeds.
    auto table = std::make_unique<HourlyClimate>();
    try {
        // The semicolon separates the columns, so a decimal comma inside a number is not taken for
        // a column break.
        LoadCSVFile(path, ';', sep, *table);
        return std::nullopt;
    } catch (const Error& e) {
        // The reader's own wording becomes the detail at the end of the message built in
        // checkInputs. Exceptions of other types are not caught here and leave the check.
        return std::string(e.what());
    }
}

// Rows count from 0, columns from 1: column 1 is the height and columns 2 to 13 are the
// temperatures of months 1 to 12.
InputField levelCell(int row, int column)
{
    InputField cell;
    cell.What = InputField::Kind::LevelCell;
    cell.Row = row;
    cell.Column = column;
    return cell;
}

// The heights in their range, and together the building's depth, as the
// window's save writes it (their sum rounded to a decimetre): a level
// below the floor or a floor above the last level would hand one level
// the floor's loss and another none. The rooms' temperatures in theirs.
void levelRules(Checker& check, const CalculationParameters& p, int levels, char sep)
{
    if (static_cast<int>(p.Levels.size()) < levels) return;  // the missing rows are refused as empty
    Ext sum = 0;
    // Stays true only while each height converts and lies in its range. The sum is compared with
    // the depth on that condition, as a partial sum would report a second, misleading problem.
    bool allRead = true;
    for (int r = 0; r < levels; ++r) {
        const TemperatureLevel& level = p.Levels[static_cast<std::size_t>(r)];
        const InputField height = levelCell(r, 1);
        check.range(height, level.Height, LevelHeight);
        const std::optional<Ext> h = check.number(level.Height);
        // A height outside its range is refused by itself.
        allRead = allRead && h && !check.has(height);
        if (h) sum += *h;
        // Month m sits in column m + 1, after the height: January is column 2, December column 13.
        for (int m = 1; m <= 12; ++m) check.range(levelCell(r, m + 1), level.Temp[m], SoilTemperature);
    }
    const std::optional<Ext> depth = check.number(p.HouseDepth);
    // A depth that is unreadable or already refused gives nothing to compare the sum with;
    // correcting it comes first.
    if (!allRead || !depth || check.has(textField(&CalculationParameters::HouseDepth))) return;
    // Half a decimetre is the most that rounding the sum to a decimetre can move it. Heights of
    // 1.2 and 1.25 m add up to 2.45 m, so a depth of 2.5 m passes, while 2.3 m is off by 0.15 and
    // reported. The extra 1e-6 keeps the exact half from failing on binary rounding.
    if (std::fabs(sum - *depth) <= 0.05L + 1e-6L) return;
    // Filed at the height of the last level, although any height or the depth may be the one to
    // change; the text therefore names the depth's key as well. `levels` is at least 1 here, which
    // checkInputs ensures before the call.
    check.add(levelCell(levels - 1, 1), InputRule::LevelsNotTheHouseDepth,
              fillPlaceholders(translate("InputCheck", "сумма высот %1 уровней %2 м не равна глубине здания «%3» м "
                                                       "(«%4»): уровень ниже пола или пол выше последнего уровня "
                                                       "передали бы одному уровню потери пола, а другому — никаких. "
                                                       "Исправьте высоты уровней или глубину здания (при сохранении "
                                                       "окно ставит глубину здания равной сумме высот)."),
                               {std::to_string(levels), formatGeneral(roundTo(sum, -3), sep), shownValue(p.HouseDepth),
                                textEntry(&CalculationParameters::HouseDepth).Key}));
}

void soilRules(Checker& check, const CalculationParameters& p)
{
    // Addresses a soil value by its index in SoilTexts, the same index that entryOf passes on to
    // soilEntry.
    const auto cell = [](int s) {
        InputField f;
        f.What = InputField::Kind::SoilValue;
        f.Row = s;
        return f;
    };
    const auto& soil = p.SoilTexts;
    check.range(cell(SoilDensity), soil[SoilDensity], SoilDensityRange);
    check.range(cell(FreezingTemperature), soil[FreezingTemperature], FreezingRange);
    for (int s : {ThawedSoilHeat, FrozenSoilHeat}) check.range(cell(s), soil[static_cast<std::size_t>(s)], SoilHeatRange);
    for (int s : {ThawedSoilThermalConductivity, FrozenSoilThermalConductivity})
        check.range(cell(s), soil[static_cast<std::size_t>(s)], SoilConductivityRange);
    // The water of a cubic metre of soil weighs no more than a cubic metre
    // of water: the moisture's bound follows from the density.
    const std::optional<Ext> density = check.number(soil[SoilDensity]);
    // The density must have passed its own range first: a bound derived from a refused density
    // would blame the moisture for the density's mistake. The test for a positive value also
    // protects the division below.
    if (density && *density > 0 && !check.has(cell(SoilDensity))) {
        // For a density of 1600 kg/m³ the bound is 1000 / 1600 = 0.625, so a moisture of 0.7 is
        // refused and 0.6 accepted. The reason is left empty here because the next call supplies
        // one that quotes the density.
        const Range moisture{QT_TRANSLATE_NOOP("InputCheck", "влажность грунта"), 0, roundTo(WaterDensity / *density, -4), "", ""};
        check.range(cell(SoilMoisture), soil[SoilMoisture], moisture,
                    fillPlaceholders(translate("InputCheck", "вода в кубометре грунта плотностью %1 кг/м³ не может "
                                                             "весить больше кубометра воды"),
                                     {soil[SoilDensity]}));
    }
}

void climateRules(Checker& check, const CalculationParameters& p)
{
    // Pairs a monthly series with its limits. Bounds refers to the constants above, which live as
    // long as the program.
    struct Series {
        Monthly<std::string> CalculationParameters::*Values;
        const Range& Bounds;
    };
    const Series series[] = {{&CalculationParameters::AirTemperature, AirTemperatureRange},
                             {&CalculationParameters::AirTemperatureAmplitude, AmplitudeRange},
                             {&CalculationParameters::WindVelocity, WindRange},
                             {&CalculationParameters::Irradiance, IrradianceRange},
                             {&CalculationParameters::SoilSolarEmissivity, EmissivityRange}};
    // Goes through all twelve months of each series, so several months outside the range are each
    // reported, whereas the number check in checkInputs stops at a series' first unreadable month.
    for (const Series& s : series) {
        InputField cell;
        cell.What = InputField::Kind::ClimateCell;
        cell.Series = s.Values;
        for (int m = 1; m <= 12; ++m) {
            cell.Column = m;
            check.range(cell, (p.*s.Values)[m], s.Bounds);
        }
    }
}

// The standard model's uniform grid as the run sizes and refuses it: the
// building at least two nodes deep, the insulated wall from one node to
// the building's depth, and at least two steps of soil beyond the building
// on each side. Named at the field to change (the coordinate step, the
// wall's depth, the block's size) before the run, not by the run's node
// counts. Only once every dimension reads and lies in its range.
void gridRules(Checker& check, const CalculationParameters& p, char sep)
{
    // The values the node counts and the messages below draw on. One that does not read, or has a
    // problem of whatever rule, ends the check, so gridRules has to be called after the ranges,
    // the block rule and enclosureRules.
    const Text dimensions[] = {&CalculationParameters::Depth,         &CalculationParameters::Length,
                               &CalculationParameters::Width,         &CalculationParameters::HouseDepth,
                               &CalculationParameters::HouseLength,   &CalculationParameters::HouseWidth,
                               &CalculationParameters::DimensionStep, &CalculationParameters::WarmWallDepth};
    for (Text t : dimensions)
        if (!check.number(p.*t) || check.has(textField(t))) return;
    const float dx = parseFloat(p.DimensionStep, sep);
    // Written as a negation so that a NaN ends the check as well as a zero or negative step.
    if (!(dx > 0)) return;
    // The comparisons below use node counts, not metres, because rounding to nodes can make a grid
    // unusable even when the dimensions in metres fit each other.
    const GridCounts g = sizeGrid(p, dx, sep);
    const std::string step = shownValue(p.DimensionStep);
    // Tested first and ends the function: with fewer than two nodes of depth the limits for the
    // wall and the block would have no meaning, and a smaller step changes all the counts anyway.
    if (g.HouseDepthKnots < 2) {
        check.add(textField(&CalculationParameters::DimensionStep), InputRule::GridTooCoarse,
                  fillPlaceholders(translate("InputCheck", "шаг «%1» м слишком крупен для глубины здания «%2» м: "
                                                           "здание заняло бы узлов сетки: %3, а нужно не меньше двух. "
                                                           "Уменьшите шаг."),
                                   {step, shownValue(p.HouseDepth), std::to_string(g.HouseDepthKnots)}));
        return;
    }
    const InputField warmField = textField(&CalculationParameters::WarmWallDepth);
    // The upper limit is the building's own count of nodes. With 5 nodes of depth the wall may
    // take 1 to 5; 0 means that the step swallowed it, 6 that it passes below the floor.
    if ((g.WarmWallKnots < 1 || g.WarmWallKnots > g.HouseDepthKnots) && !check.has(warmField))
        check.add(warmField, InputRule::GridTooCoarse,
                  fillPlaceholders(translate("InputCheck", "при шаге по координате «%1» м заглубление «%2» м дает "
                                                           "узлов сетки: %3, а нужно от 1 до %4 (узлов по глубине "
                                                           "здания)."),
                                   {step, shownValue(p.WarmWallDepth), std::to_string(g.WarmWallKnots),
                                    std::to_string(g.HouseDepthKnots)}));
    // Block and Building supply the entered texts for the message, the two counts decide, and Name
    // is translated only when the message is worded.
    const struct {
        Text Block, Building;
        int BlockKnots, BuildingKnots;
        const char* Name;
    } sides[] = {
        {&CalculationParameters::Depth, &CalculationParameters::HouseDepth, g.DepthKnots, g.HouseDepthKnots,
         QT_TRANSLATE_NOOP("InputCheck", "глубина")},
        {&CalculationParameters::Length, &CalculationParameters::HouseLength, g.LengthKnots, g.HouseLengthKnots,
         QT_TRANSLATE_NOOP("InputCheck", "длина")},
        {&CalculationParameters::Width, &CalculationParameters::HouseWidth, g.WidthKnots, g.HouseWidthKnots,
         QT_TRANSLATE_NOOP("InputCheck", "ширина")},
    };
    for (const auto& s : sides) {
        // With 6 nodes of building the block needs 8 or more: 7 is reported, 8 passes. Each side
        // is judged separately, so up to three problems can come from here.
        if (s.BlockKnots >= s.BuildingKnots + 2 || check.has(textField(s.Block))) continue;
        check.add(textField(s.Block), InputRule::GridTooCoarse,
                  fillPlaceholders(
                      translate("InputCheck", "%1 расчетного массива «%2» м больше, чем у здания («%3» "
                                              "м), меньше чем на два шага по координате («%4» м): за "
                                              "зданием должно остаться не меньше двух узлов грунта."),
                      {translate("InputCheck", s.Name), shownValue(p.*s.Block), shownValue(p.*s.Building), step}));
    }
}

// The indoor coefficient, the insulated wall's depth within the building,
// and every layer of every enclosure (each enclosure needs one).
void enclosureRules(Checker& check, const CalculationParameters& p, char sep)
{
    check.range(&CalculationParameters::ConvectiveHeatTransferCoefficient, IndoorCoefficientRange);
    check.range(&CalculationParameters::WarmWallDepth, WarmWallRange);
    const std::optional<Ext> warm = check.number(p.WarmWallDepth), depth = check.number(p.HouseDepth);
    const InputField warmField = textField(&CalculationParameters::WarmWallDepth);
    // A wall exactly as deep as the building is accepted. A wall depth already refused by its
    // range gets no second message.
    if (warm && depth && *warm > *depth && !check.has(warmField))
        check.add(warmField, InputRule::WarmWallBelowFloor,
                  fillPlaceholders(translate("InputCheck", "утепленная стена заглублена на «%1» м, ниже пола здания "
                                                           "(глубина здания «%2» м)."),
                                   {shownValue(p.WarmWallDepth), shownValue(p.HouseDepth)}));
    for (int b = 0; b < BorderCount; ++b) {
        // An enclosure without layers gets one problem filed under its layer count, as there is no
        // layer cell that could be named; the loop then goes on to the next enclosure.
        const int count = layerCount(p, b);
        if (count == 0) {
            InputField f;
            f.What = InputField::Kind::LayerCount;
            f.Row = b;
            check.add(f, InputRule::NoLayer,
                      fillPlaceholders(translate("InputCheck", "у ограждения «%1» нет ни одного слоя."),
                                       {borderName(b)}));
            continue;
        }
        for (int l = 0; l < count; ++l)
            for (int v = 0; v < 4; ++v) {
                InputField f;
                f.What = InputField::Kind::Layer;
                f.Row = b;
                f.Column = l;
                f.Value = v;
                // Layer values are stored as floats, not as texts, so they are written out below
                // to go through the same range check and message as the other fields.
                const float value = p.LayerParsArray[static_cast<std::size_t>(b)][static_cast<std::size_t>(l)]
                                                    [static_cast<std::size_t>(v)];
                // An infinity or a NaN is replaced by a number of that size that is certain to
                // fall outside every layer range, so it is reported instead of passed over as
                // unreadable text. Minus infinity becomes -1e300; a NaN, for which `value < 0` is
                // false, becomes 1e300.
                if (std::isfinite(value))
                    check.range(f, formatGeneral(value, sep), LayerRanges[v]);
                else  // beyond even a float
                    check.range(f, formatGeneral(value < 0 ? -1e300L : 1e300L, sep), LayerRanges[v]);
            }
    }
}

}  // namespace

// An empty text gets its own wording, since quoting nothing as «not a number» would tell the user
// little.
std::string notANumberReason(const std::string& text)
{
    return text.empty() ? translate("InputCheck", "значение не задано.")
                        : fillPlaceholders(translate("InputCheck", "«%1» не число."), {shownValue(text)});
}

std::string notAnIntegerReason(const std::string& text)
{
    return text.empty() ? translate("InputCheck", "значение не задано.")
                        : fillPlaceholders(translate("InputCheck", "«%1» не целое число."), {shownValue(text)});
}

// Returns only the first soil value that does not convert, in index order, and nullopt when all
// do. Ranges are not looked at here; soilRules does that.
std::optional<InputProblem> soilProblem(const CalculationParameters& p, char decimalSeparator)
{
    for (int s = 0; s < SoilParameterCount; ++s) {
        const std::string& text = p.SoilTexts[static_cast<std::size_t>(s)];
        Ext value = 0;
        if (tryParseReal(text, decimalSeparator, value)) continue;
        InputField cell;
        cell.What = InputField::Kind::SoilValue;
        cell.Row = s;
        return InputProblem{cell, InputRule::NotANumber, notANumberReason(text), false};
    }
    return std::nullopt;
}

// Finds the first thing that keeps the level heights from being added up: the count itself, then
// the heights row by row. The count comes as a separate text and need not be the one stored in
// `p`, yet its problem is filed under the stored count's field.
std::optional<InputProblem> houseDepthProblem(const CalculationParameters& p, const std::string& countText,
                                              char decimalSeparator)
{
    int count = 0;
    if (!tryParseInt(countText, count))
        return InputProblem{textField(&CalculationParameters::TemperatureLevelsCount), InputRule::NotAnInteger,
                            notAnIntegerReason(countText), false};
    // A count of zero or less runs no turn and so gives no problem; checkInputs refuses such a
    // count by the NoLevel rule.
    for (int r = 0; r < count; ++r) {
        // A row that the count promises but the table lacks is treated as an empty height.
        const std::string height =
            r < static_cast<int>(p.Levels.size()) ? p.Levels[static_cast<std::size_t>(r)].Height : std::string();
        Ext value = 0;
        if (tryParseReal(height, decimalSeparator, value)) continue;
        InputField cell;
        cell.What = InputField::Kind::LevelCell;
        cell.Row = r;
        cell.Column = 1;
        return InputProblem{cell, InputRule::NotANumber, notANumberReason(height), false};
    }
    return std::nullopt;
}

// Compares the two periods and returns the first problem found, the calculation period's zero
// ahead of the rest. A period that does not read is passed over. Equal periods are accepted: 12
// months of results from 12 of calculation give no problem, 13 from 12 do.
std::optional<InputProblem> periodProblem(const CalculationParameters& p)
{
    int calculation = 0, results = 0;
    const bool calculationRead = tryParseInt(p.CalculationPeriod, calculation);
    const bool resultsRead = tryParseInt(p.ResultsPeriod, results);
    if (calculationRead && calculation == 0)
        return InputProblem{
            textField(&CalculationParameters::CalculationPeriod), InputRule::CalculationPeriodZero,
            translate("InputCheck",
                      "расчетный период 0 месяцев: расчет даст только первый месяц от начальной температуры грунта, и "
                      "его пиковые теплопотери — начальный прогрев, а не климат."),
            false};
    if (resultsRead && results == 0)
        return InputProblem{
            textField(&CalculationParameters::ResultsPeriod), InputRule::ResultsPeriodZero,
            translate("InputCheck", "период результатов 0 месяцев: расчет не даст ни одного результата."), false};
    if (calculationRead && resultsRead && calculation > 0 && results > calculation)
        return InputProblem{
            textField(&CalculationParameters::ResultsPeriod), InputRule::ResultsLongerThanCalculation,
            fillPlaceholders(translate("InputCheck",
                                       "период результатов (%1 мес.) длиннее расчетного периода (%2 мес.): в "
                                       "результаты вошел бы первый месяц расчета, и пиковые теплопотери дал бы "
                                       "начальный прогрев грунта, а не климат. Период результатов должен быть не "
                                       "длиннее расчетного."),
                             {std::to_string(results), std::to_string(calculation)}),
            false};
    return std::nullopt;
}

// Runs number checks before ranges and ranges before comparisons, since each stage skips fields
// that the earlier one refused. The problems come out in the order found, and refuseInput reports
// the first, so moving a check can change the message that a user sees.
std::vector<InputProblem> checkInputs(const CalculationParameters& p, char decimalSeparator,
                                      const std::string& workingFolder)
{
    Checker check(p, decimalSeparator);

    // The calculation tab, in the order of its fields.
    for (Text t :
         {&CalculationParameters::Depth, &CalculationParameters::Length, &CalculationParameters::Width,
          &CalculationParameters::HouseDepth, &CalculationParameters::HouseLength, &CalculationParameters::HouseWidth})
        check.real(t);
    // Each is used only behind its own read flag; the zeros are not defaults for unreadable texts.
    int calculation = 0, results = 0, timeStep = 0;
    // Both periods are checked, each reported.
    const bool calculationRead = check.integer(&CalculationParameters::CalculationPeriod, calculation);
    const bool resultsRead = check.integer(&CalculationParameters::ResultsPeriod, results);
    const bool periodsRead = calculationRead && resultsRead;
    const bool stepRead = check.integer(&CalculationParameters::TimeStep, timeStep);
    for (Text t : {&CalculationParameters::DimensionStep, &CalculationParameters::FrostPenetrationSmoothing,
                   &CalculationParameters::InitialSoilTemperature})
        check.real(t);
    // The three grid texts are looked at only when the conservative model is chosen, and only for
    // being numbers; their limits against each other are not tested in this function.
    if (p.ConservativeModel)
        for (Text t : {&CalculationParameters::FinestStep, &CalculationParameters::GridGrowth,
                       &CalculationParameters::CoarsestStep})
            check.optionalReal(t);
    for (Text t : {&CalculationParameters::Depth, &CalculationParameters::Length, &CalculationParameters::Width})
        check.range(t, BlockLength);
    check.range(&CalculationParameters::HouseDepth, BuildingDepth);
    for (Text t : {&CalculationParameters::HouseLength, &CalculationParameters::HouseWidth}) check.range(t, BuildingLength);
    check.range(&CalculationParameters::DimensionStep, GridStep);
    check.range(&CalculationParameters::FrostPenetrationSmoothing, BandHalfWidth);
    check.range(&CalculationParameters::InitialSoilTemperature, SoilTemperature);
    // The block around the building: a block no larger than the building
    // leaves no soil on that side (both soil models).
    {
        struct Side {
            Text Block, Building;
            const char* Name;
        };
        const Side sides[] = {
            {&CalculationParameters::Depth, &CalculationParameters::HouseDepth, QT_TRANSLATE_NOOP("InputCheck", "глубина")},
            {&CalculationParameters::Length, &CalculationParameters::HouseLength, QT_TRANSLATE_NOOP("InputCheck", "длина")},
            {&CalculationParameters::Width, &CalculationParameters::HouseWidth, QT_TRANSLATE_NOOP("InputCheck", "ширина")},
        };
        for (const Side& s : sides) {
            const std::optional<Ext> block = check.number(p.*s.Block), building = check.number(p.*s.Building);
            // Equal sizes are refused too: a block of 10 m around a building of 10 m leaves
            // nothing beside it. The comparison is in metres; the standard model's demand for two
            // nodes of soil is added by gridRules.
            if (!block || !building || *block > *building || check.has(textField(s.Block))) continue;
            check.add(textField(s.Block), InputRule::BlockNotAroundBuilding,
                      fillPlaceholders(translate("InputCheck", "%1 расчетного массива «%2» м не больше, чем у здания "
                                                               "(«%3» м, «%4»): вокруг здания не остается грунта. "
                                                               "Массив должен быть больше здания."),
                                       {translate("InputCheck", s.Name), shownValue(p.*s.Block),
                                        shownValue(p.*s.Building), textEntry(s.Building).Key}));
        }
    }
    // The branches form one chain, so at most one problem about the periods is added. The calendar
    // limits come first, which lets periodProblem work with a calculation period known to be in
    // range and results that are not negative.
    if (periodsRead) {
        const InputField calculationField = textField(&CalculationParameters::CalculationPeriod);
        const InputField resultsField = textField(&CalculationParameters::ResultsPeriod);
        // The limit works out at 8099 years of 12 months, 97188 months. Zero passes here and is
        // handled by periodProblem.
        if (calculation < 0 || calculation > LongestCalculationPeriod)
            check.add(calculationField, InputRule::PeriodBeyondCalendar,
                      fillPlaceholders(translate("InputCheck", "расчетный период «%1» мес. вне календаря: от 0 до %2 мес."),
                                       {p.CalculationPeriod, std::to_string(LongestCalculationPeriod)}));
        else if (results < 0)
            check.add(resultsField, InputRule::PeriodBeyondCalendar,
                      fillPlaceholders(translate("InputCheck", "период результатов «%1» мес. не может быть отрицательным."),
                                       {p.ResultsPeriod}));
        else if (const std::optional<InputProblem> problem = periodProblem(p))
            check.problems().push_back(*problem);
    }
    if (stepRead && timeStep <= 0)
        check.add(textField(&CalculationParameters::TimeStep), InputRule::TimeStepNotPositive,
                  translate("InputCheck", "шаг по времени должен быть больше нуля."));
    // The limit is 2678400 s. It excludes the test above, so a time step gets one of the two
    // messages at most.
    if (stepRead && timeStep > LongestTimeStep)
        check.add(textField(&CalculationParameters::TimeStep), InputRule::OutOfRange,
                  fillPlaceholders(translate("InputCheck", "шаг по времени %1 с длиннее месяца: не больше %2 с."),
                                   {std::to_string(timeStep), std::to_string(LongestTimeStep)}));
    if (p.ClimateImport) {
        // Each file is tested and reported by itself, so a folder lacking both gives two problems
        // in one pass.
        for (const char* name : {TypicalClimateFileName, ExtremeClimateFileName}) {
            InputField file;
            file.What = InputField::Kind::ClimateFile;
            file.File = name;
            const std::string path = fileInFolder(workingFolder, name);
            if (const std::optional<std::string> problem = climateFileProblem(path, decimalSeparator))
                check.add(file, InputRule::ClimateFileUnreadable,
                          fillPlaceholders(translate("InputCheck",
                                                     "для расчета по часовым климатическим данным нужен файл «%1» в "
                                                     "рабочей папке (его дает импорт EPW на вкладке «Климатические "
                                                     "данные»). %2"),
                                           {name, *problem}));
        }
        // Only a warning, as the run can still proceed. With a step of 1800 s the 24 records of a
        // day are used up in 12 hours, so the climate runs twice as fast as the calendar; with
        // 7200 s it runs at half speed. A step that is not positive has been refused above and is
        // not mentioned again.
        if (stepRead && timeStep > 0 && timeStep != 3600)
            check.add(textField(&CalculationParameters::TimeStep), InputRule::HourlyStepNotAnHour,
                      fillPlaceholders(translate("InputCheck",
                                                 "при импорте климатических данных на каждый шаг берется следующая "
                                                 "часовая запись, а шаг %1 с не равен часу: климат года пойдет быстрее "
                                                 "или медленнее календаря. Обычно шаг 3600 с."),
                                       {std::to_string(timeStep)}),
                      true);
    }

    // The levels and the soil.
    int levels = 0;
    // The table is examined only once the count reads and lies between 1 and MaxLevelCount, which
    // also keeps an absurd count from driving the loop.
    if (check.integer(&CalculationParameters::TemperatureLevelsCount, levels)) {
        if (levels < 1) {
            check.add(textField(&CalculationParameters::TemperatureLevelsCount), InputRule::NoLevel,
                      translate("InputCheck", "число уровней должно быть не меньше одного."));
        } else if (levels > MaxLevelCount) {
            check.add(textField(&CalculationParameters::TemperatureLevelsCount), InputRule::TooManyLevels,
                      fillPlaceholders(translate("InputCheck", "число уровней «%1» больше допустимого: не больше %2."),
                                       {p.TemperatureLevelsCount, std::to_string(MaxLevelCount)}));
        } else {
            // The run reads the height and the twelve temperatures of every
            // level up to the count; a row the table lacks reads as empty.
            const TemperatureLevel empty;
            for (int r = 0; r < levels; ++r) {
                const TemperatureLevel& level =
                    r < static_cast<int>(p.Levels.size()) ? p.Levels[static_cast<std::size_t>(r)] : empty;
                InputField cell;
                cell.What = InputField::Kind::LevelCell;
                cell.Row = r;
                cell.Column = 1;
                // Within a row the check stops at the first cell that does not convert, the height
                // being tested before the months.
                bool ok = check.real(cell, level.Height);
                for (int m = 1; m <= 12 && ok; ++m) {
                    cell.Column = m + 1;
                    ok = check.real(cell, level.Temp[m]);
                }
                // Ends the whole table at its first bad row, so an unfilled table gives one
                // problem and not thirteen per level. A row beyond the table ends it too, since
                // the rows after it would be just as empty.
                if (!ok || r >= static_cast<int>(p.Levels.size())) break;
            }
            // Called even after an unreadable cell: the ranges of the other cells are still
            // reported, and the comparison of the sum is dropped inside when a height is missing.
            levelRules(check, p, levels, decimalSeparator);
        }
    }
    for (int s = 0; s < SoilParameterCount; ++s) {
        InputField cell;
        cell.What = InputField::Kind::SoilValue;
        cell.Row = s;
        // All soil values are tested without stopping, so each unreadable one is reported, unlike
        // in soilProblem, which returns the first.
        check.real(cell, p.SoilTexts[static_cast<std::size_t>(s)]);
    }
    soilRules(check, p);

    // The climate, series by series.
    for (Monthly<std::string> CalculationParameters::*series :
         {&CalculationParameters::AirTemperature, &CalculationParameters::AirTemperatureAmplitude,
          &CalculationParameters::WindVelocity, &CalculationParameters::Irradiance,
          &CalculationParameters::SoilSolarEmissivity}) {
        InputField cell;
        cell.What = InputField::Kind::ClimateCell;
        cell.Series = series;
        for (int m = 1; m <= 12; ++m) {
            cell.Column = m;
            // One unreadable month ends its series, but the next series is still examined: an
            // empty climate table gives five problems, one for each series.
            if (!check.real(cell, (p.*series)[m])) break;
        }
    }
    climateRules(check, p);

    // The enclosure.
    check.real(&CalculationParameters::ConvectiveHeatTransferCoefficient);
    check.real(&CalculationParameters::WarmWallDepth);
    // Has to precede gridRules, which keeps silent when the wall's depth was refused here.
    enclosureRules(check, p, decimalSeparator);
    // The uniform grid belongs to the standard model only; its node counts do not apply to the
    // conservative one.
    if (!p.ConservativeModel) gridRules(check, p, decimalSeparator);
    // The Checker is about to go out of scope, so its list is moved out and not copied.
    return std::move(check.problems());
}

// Finds the section and key under which a field is stored, for naming it in messages. The Kind
// decides which members of the field carry meaning.
ParameterEntry entryOf(const InputField& field)
{
    switch (field.What) {
    case InputField::Kind::Text: return textEntry(field.Text);
    // Fields count levels from 0 while the stored entries count from 1, hence the added one;
    // layers below are treated the same way.
    case InputField::Kind::LevelCell: return levelCellEntry(field.Row + 1, field.Column);
    case InputField::Kind::SoilValue: return soilEntry(field.Row);
    case InputField::Kind::ClimateCell: return climateEntry(field.Series, field.Column);
    case InputField::Kind::Layer: return layerEntry(field.Row, field.Column + 1, field.Value);
    case InputField::Kind::LayerCount: return layerCountEntry(field.Row);
    // A climate file is not a parameter and has no key. The empty entry returned for it tells
    // inputProblemText to leave out the section and key.
    case InputField::Kind::ClimateFile: break;
    }
    return {};
}

// Puts the place of the problem before its reason. An empty `fileName` means that the parameters
// are not named by a file, and the text then begins with the section.
std::string inputProblemText(const InputProblem& problem, const std::string& fileName)
{
    const ParameterEntry entry = entryOf(problem.Field);
    std::string reason = problem.Reason;
    // Without a key the reason stands alone as a sentence, so its first letter, which may be lower
    // case because it normally follows a colon, is made a capital.
    if (entry.Key.empty()) {
        if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z') reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
        // A Cyrillic first letter (two bytes in UTF-8, а..я) as a capital.
        const auto c0 = static_cast<unsigned char>(reason.size() > 1 ? reason[0] : 0);
        const auto c1 = static_cast<unsigned char>(reason.size() > 1 ? reason[1] : 0);
        // In UTF-8 the letters а..п are D0 B0..BF and their capitals D0 90..9F, so the second byte
        // drops by 0x20: «д», D0 B4, becomes D0 94. The letters р..я are D1 80..8F with capitals
        // D0 A0..AF, so the first byte changes too and the second rises by 0x20: «ш», D1 88,
        // becomes D0 A8. Other beginnings stay as they are.
        if (c0 == 0xD0 && c1 >= 0xB0 && c1 <= 0xBF) reason[1] = static_cast<char>(c1 - 0x20);
        else if (c0 == 0xD1 && c1 >= 0x80 && c1 <= 0x8F) {
            reason[0] = static_cast<char>(0xD0);
            reason[1] = static_cast<char>(c1 + 0x20);
        }
        return reason;
    }
    if (fileName.empty())
        return fillPlaceholders(translate("InputCheck", "Раздел «%1», параметр «%2»: %3"),
                                {entry.Section, entry.Key, reason});
    return fillPlaceholders(translate("InputCheck", "Файл «%1», раздел «%2», параметр «%3»: %4"),
                            {shownValue(fileName, 200), entry.Section, entry.Key, reason});
}

std::vector<InputProblem> unattendedInputProblems(const CalculationParameters& p, char decimalSeparator,
                                                  const std::string& workingFolder)
{
    // A run calculates its calculation period plus a first month: a
    // results period that reaches into that first month is taken, one
    // beyond the whole run not.
    std::vector<InputProblem> problems = checkInputs(p, decimalSeparator, workingFolder);
    // Returning true removes the problem, so these rules bind the interactive check but not an
    // unattended run.
    std::erase_if(problems, [&](const InputProblem& problem) {
        if (problem.Rule == InputRule::CalculationPeriodZero) return true;
        if (problem.Rule != InputRule::ResultsLongerThanCalculation) return false;
        int calculation = 0, results = 0;
        // With a calculation period of 12 months the run covers 13: results of 13 months are let
        // through, 14 stay refused. The texts are converted anew because a problem carries only
        // its wording, not the numbers.
        return tryParseInt(p.CalculationPeriod, calculation) && tryParseInt(p.ResultsPeriod, results) &&
               results <= calculation + 1;
    });
    return problems;
}

// Throws for the first problem that refuses the run and returns normally otherwise. Warnings are
// written only in the second case, so a refused run leaves nothing in the stream.
void refuseInput(const CalculationParameters& p, char decimalSeparator, const std::string& workingFolder,
                 const std::string& fileName, std::ostream* warnings)
{
    const std::vector<InputProblem> problems = unattendedInputProblems(p, decimalSeparator, workingFolder);
    for (std::size_t i = 0; i < problems.size(); ++i)
        if (!problems[i].Warning)
            // In both languages: a study's summary records it in Russian.
            throw RunRefused(Message::wordedTwice([&] {
                // The reasons were worded when the list was made, so wording one in another
                // language takes a fresh check inside the function. Index i then has to mean the
                // same problem, which requires that the order of checks does not depend on the
                // language.
                return inputProblemText(unattendedInputProblems(p, decimalSeparator, workingFolder).at(i), fileName);
            }));
    // A null stream is allowed and drops the warnings. At this point the list holds nothing but
    // warnings, as any other problem has thrown above.
    if (warnings)
        for (const InputProblem& problem : problems)
            *warnings << fillPlaceholders(translate("InputCheck", "Внимание: %1"), {inputProblemText(problem, fileName)})
                      << '\n';
}

// Returns the wording of the first reason to refuse the temperature, or nullopt. It looks at the
// option's own limits first and then compares it with the coldest room.
std::optional<std::string> designTemperatureProblem(double celsius, const CalculationParameters& p,
                                                    char decimalSeparator)
{
    const auto sep = decimalSeparator;
    // The negated form also refuses a NaN, for which both comparisons are false. The limits
    // themselves are accepted.
    if (!(celsius >= ColdestDesignTemperature && celsius <= WarmestDesignTemperature))
        return fillPlaceholders(translate("InputCheck", "Расчетная температура наружного воздуха (--design-temperature) "
                                                        "%1 °C вне возможного: от %2 до %3 °C — холоднее -70 °C и "
                                                        "теплее 30 °C расчетных зим не бывает."),
                                {formatGeneral(celsius, sep), formatGeneral(ColdestDesignTemperature, sep),
                                 formatGeneral(WarmestDesignTemperature, sep)});
    int levels = 0;
    // Without a readable count there are no rooms to compare with. That is not reported here,
    // since checkInputs names the count.
    if (!tryParseInt(p.TemperatureLevelsCount, levels)) return std::nullopt;
    // Stays empty until a temperature converts, so no starting value can be mistaken for a room's.
    std::optional<Ext> coldest;
    // Bounded by both the count and the table: rows beyond the count are not used by the run, and
    // rows beyond the table do not exist.
    for (int r = 0; r < levels && r < static_cast<int>(p.Levels.size()); ++r)
        for (int m = 1; m <= 12; ++m) {
            Ext t = 0;
            if (tryParseReal(p.Levels[static_cast<std::size_t>(r)].Temp[m], sep, t) && (!coldest || t < *coldest))
                coldest = t;
        }
    // Equality is refused as well: at 5 °C outside and 5 °C in the coldest room that room would
    // lose nothing. If no room temperature could be read, the comparison is left out.
    if (coldest && !(celsius < *coldest))
        return fillPlaceholders(translate("InputCheck", "Расчетная температура наружного воздуха (--design-temperature) "
                                                        "%1 °C не холоднее самого холодного помещения (%2 °C): "
                                                        "потери по зонам вышли бы нулевыми или отрицательными."),
                                {formatGeneral(celsius, sep), formatGeneral(*coldest, sep)});
    return std::nullopt;
}

// Accepts 0 and the upper limit and refuses a NaN, since both comparisons fail for it. The numbers
// are written with a point, as no separator is passed in.
std::optional<std::string> junctionPsiProblem(double psi)
{
    if (psi >= 0 && psi <= LargestJunctionPsi) return std::nullopt;
    return fillPlaceholders(translate("InputCheck", "Удельные потери через стык стен ψ (--psi) %1 Вт/(м·К) вне "
                                                    "возможного: от 0 до %2 Вт/(м·К) — без --psi ψ берется по формуле здания, у проверенных подвалов от 0,6 до 2,5."),
                            {formatGeneral(psi, '.'), formatGeneral(LargestJunctionPsi, '.')});
}

std::optional<std::string> refinementRatioProblem(double ratio)
{
    // Both limits are accepted; a NaN satisfies neither comparison and falls through to the
    // refusal.
    if (ratio >= SmallestRefinementRatio && ratio <= LargestRefinementRatio) return std::nullopt;
    return fillPlaceholders(translate("InputCheck", "Отношение шагов сеток (--ratio) %1 вне допустимого: от %2 до %3 — "
                                                    "при меньшем разности сеток тонут в погрешности итераций, при "
                                                    "большем грубые сетки не различают здания."),
                            {formatGeneral(ratio, '.'), formatGeneral(SmallestRefinementRatio, '.'),
                             formatGeneral(LargestRefinementRatio, '.')});
}

}  // namespace kellerix
