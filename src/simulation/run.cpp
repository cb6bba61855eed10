#include "simulation/run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <optional>

#include "model/file_io.h"
#include "model/number_text.h"
#include "results/spreadsheet_report.h"
#include "simulation/boundary_values.h"
#include "simulation/conservative_building.h"
#include "simulation/derived_constants.h"
#include "simulation/equivalent_enclosure.h"
#include "simulation/grid_grading.h"
#include "simulation/physical_range.h"
#include "simulation/run_calendar.h"
#include "simulation/thread_choice.h"
#include "simulation/value_refusal.h"
#include "solver/block_geometry.h"
#include "solver/conservative_solver.h"
#include "solver/field_solver.h"
#include "solver/physical_constants.h"
#include "solver/thin_layers.h"
#include "solver/thermal_solver.h"

namespace kellerix {
namespace {

void refuseIf(bool condition, const Message& message)
{
    if (condition) throw RunRefused(message);
}

// The longest time step: every calendar month (at least 28 days) then
// rounds to at least one step (28/31 > 1/2).
constexpr int LongestTimeStep = 31 * 86400;
// The calendar ends with the year 9999; the run starts in 1900.
constexpr int LongestCalculationPeriod = (9999 - 1900) * 12;
// Node counts beyond this bound are clamped in the grid sizing; no grid
// holds a level that many rows tall.
constexpr long double MostRowsOfALevel = INT_MAX / 4;

// A number text that converts, or nothing. A text that does not convert is
// not refused here: the conversion that uses it stops the run with its own
// message, the lengths in the grid sizing (sizeGrid, after the time step
// and the periods), a level height in the level layout at the first time
// step (computeLevelLayout).
std::optional<Ext> numberIn(const std::string& text, char sep)
{
    Ext value;
    if (!tryParseReal(text, sep, value)) return std::nullopt;
    return value;
}

// A length of the parameters with its key and its name for a person.
// Where a value sits in the window, for ValueRefused.
InputField textField(std::string CalculationParameters::*text)
{
    InputField f;
    f.Text = text;
    return f;
}
InputField soilField(SoilParameter parameter)
{
    InputField f;
    f.What = InputField::Kind::SoilValue;
    f.Row = parameter;
    return f;
}
InputField climateField(Monthly<std::string> CalculationParameters::*series, int month)
{
    InputField f;
    f.What = InputField::Kind::ClimateCell;
    f.Series = series;
    f.Column = month;
    return f;
}
InputField levelTemperatureField(int level, int month)
{
    InputField f;
    f.What = InputField::Kind::LevelCell;
    f.Row = level - 1;
    f.Column = month + 1;
    return f;
}

// A value that must be positive, with its name and key in the message.
void refuseNotPositive(bool refused, const Message& name, const std::string& key, const std::string& text,
                       const InputField& field)
{
    if (!refused) return;
    throw ValueRefused(Message("Run", "%1 («%2») должна быть больше нуля (задано: «%3»).").arg(name).arg(key).arg(text),
                       field, Message("Run", "значение должно быть больше нуля (задано: «%1»).").arg(text));
}

struct Length {
    const std::string& text;
    const char* key;
    const char* name;  // in the catalogue's context "Run"
    std::string CalculationParameters::*member;
};

std::array<Length, 7> lengthsOf(const CalculationParameters& p)
{
    using P = CalculationParameters;
    return {{{p.Depth, "Depth", QT_TRANSLATE_NOOP("Run", "Глубина расчетной области"), &P::Depth},
             {p.Length, "Length", QT_TRANSLATE_NOOP("Run", "Длина расчетной области"), &P::Length},
             {p.Width, "Width", QT_TRANSLATE_NOOP("Run", "Ширина расчетной области"), &P::Width},
             {p.HouseDepth, "HouseDepth", QT_TRANSLATE_NOOP("Run", "Глубина здания"), &P::HouseDepth},
             {p.HouseLength, "Houselength", QT_TRANSLATE_NOOP("Run", "Длина здания"), &P::HouseLength},
             {p.HouseWidth, "HouseWidth", QT_TRANSLATE_NOOP("Run", "Ширина здания"), &P::HouseWidth},
             {p.WarmWallDepth, "Warm wall depth", QT_TRANSLATE_NOOP("Run", "Глубина утепленной стены"),
              &P::WarmWallDepth}}};
}

// Physical values that make the calculation meaningless: soil and layer
// properties that must be positive, building and domain dimensions that
// must be positive.
void refuseMeaninglessValues(const CalculationParameters& p, char sep)
{
    static constexpr struct {
        SoilParameter index;
        const char* key;
        const char* name;
    } PositiveSoil[] = {
        {SoilDensity, "Soil density", QT_TRANSLATE_NOOP("Run", "Плотность грунта")},
        {ThawedSoilHeat, "Thawed soil heat", QT_TRANSLATE_NOOP("Run", "Теплоемкость талого грунта")},
        {ThawedSoilThermalConductivity, "Thawed soil thermal conductivity",
         QT_TRANSLATE_NOOP("Run", "Теплопроводность талого грунта")},
        {FrozenSoilHeat, "Frozen soil heat", QT_TRANSLATE_NOOP("Run", "Теплоемкость мерзлого грунта")},
        {FrozenSoilThermalConductivity, "Frozen soil thermal conductivity",
         QT_TRANSLATE_NOOP("Run", "Теплопроводность мерзлого грунта")},
    };
    for (const auto& soil : PositiveSoil) {
        const float value = p.SoilLayerParsArray[static_cast<std::size_t>(soil.index)];
        refuseNotPositive(!(value > 0), Message("Run", soil.name), soil.key,
                          p.SoilTexts[static_cast<std::size_t>(soil.index)], soilField(soil.index));
    }

    static constexpr const char* LayerValueNames[4] = {
        QT_TRANSLATE_NOOP("Run", "толщина"), QT_TRANSLATE_NOOP("Run", "теплоемкость"),
        QT_TRANSLATE_NOOP("Run", "плотность"), QT_TRANSLATE_NOOP("Run", "теплопроводность")};
    for (int b = 0; b < BorderCount; ++b) {
        const auto border = static_cast<std::size_t>(b);
        for (int l = 0; l < layerCount(p, b); ++l) {
            const auto layer = static_cast<std::size_t>(l);
            for (std::size_t v = 0; v < 4; ++v) {
                const float value = p.LayerParsArray[border][layer][v];
                refuseIf(!(value > 0 && std::isfinite(value)),
                         Message("Run", "Слой %1 «%2» ограждения «%3»: %4 должна быть больше нуля (задано: %5).")
                             .arg(std::to_string(l + 1))
                             .arg(p.LayerNamesArray[border][layer])
                             .arg(borderName(b))
                             .arg(Message("Run", LayerValueNames[v]))
                             .arg(formatGeneral(value, sep)));
            }
        }
    }

    // The six dimensions of the block and the building; the warm wall's
    // depth (the last length) may be zero.
    const std::array<Length, 7> lengths = lengthsOf(p);
    for (std::size_t i = 0; i + 1 < lengths.size(); ++i) {
        const Length& d = lengths[i];
        const std::optional<Ext> value = numberIn(d.text, sep);
        refuseNotPositive(value && !(*value > 0), Message("Run", d.name), d.key, d.text, textField(d.member));
    }
}

// The ranges of values no soil, air or room can leave. Temperatures:
// -100 to 100 °C (the coldest air measured on Earth is -89.2 °C; water in
// soil boils at 100 °C). Soil water freezes at 0 °C or, salted, below, but
// even the strongest brine not below -60 °C. Wind: the strongest gust
// measured is 113 m/s. Irradiance: no more than the sun gives above the
// atmosphere (1361 W/m²) with some room for cloud edges. The water of a
// cubic metre of soil weighs no more than a cubic metre of water.
constexpr Ext LowestTemperature = -100, HighestTemperature = 100;
constexpr Ext LowestFreezingTemperature = -60, HighestFreezingTemperature = 0;
constexpr Ext StrongestWind = 150;
constexpr Ext HighestIrradiance = 1500;
constexpr Ext WaterDensity = 1000;  // kg/m³

// `unit` and `reason` in the catalogue's context "Run".
void refuseOutside(const std::string& text, char sep, const Message& what, const std::string& key, Ext low, Ext high,
                   const char* unit, const Message& reason, const InputField& field)
{
    const std::optional<Ext> value = numberIn(text, sep);
    if (!value) return;  // the conversion names it
    if (*value >= low && *value <= high) return;
    throw ValueRefused(Message("Run", "%1 («%2») должна быть от %3 до %4%5 (задано: «%6»): %7.")
                           .arg(what)
                           .arg(key)
                           .arg(formatGeneral(low, sep))
                           .arg(formatGeneral(high, sep))
                           .arg(Message("Run", unit))
                           .arg(text)
                           .arg(reason),
                       field,
                       Message("Run", "значение должно быть от %1 до %2%3 (задано: «%4»): %5.")
                           .arg(formatGeneral(low, sep))
                           .arg(formatGeneral(high, sep))
                           .arg(Message("Run", unit))
                           .arg(text)
                           .arg(reason));
}

// Temperatures, weather and soil water no ground, air or room can have:
// the solver would only turn them into overflows or pictures without end.
void refuseImpossibleValues(const CalculationParameters& p, char sep)
{
    const Message noSuchTemperature = Message("Run", "таких температур у грунта, воздуха и помещений не бывает");
    refuseOutside(p.InitialSoilTemperature, sep, Message("Run", "Начальная температура грунта"),
                  "Initial soil temperature", LowestTemperature, HighestTemperature, " °C", noSuchTemperature,
                  textField(&CalculationParameters::InitialSoilTemperature));
    for (int m = 1; m <= 12; ++m) {
        const std::string month = std::to_string(m);
        refuseOutside(p.AirTemperature[m], sep, Message("Run", "Температура воздуха месяца %1").arg(month),
                      "Air temperature " + month, LowestTemperature, HighestTemperature, " °C", noSuchTemperature,
                      climateField(&CalculationParameters::AirTemperature, m));
        refuseOutside(p.AirTemperatureAmplitude[m], sep,
                      Message("Run", "Амплитуда температуры воздуха месяца %1").arg(month),
                      "Air temperature amplitude " + month, -(HighestTemperature - LowestTemperature),
                      HighestTemperature - LowestTemperature, " °C",
                      Message("Run", "суточный размах шире любого климата"),
                      climateField(&CalculationParameters::AirTemperatureAmplitude, m));
        refuseOutside(p.WindVelocity[m], sep, Message("Run", "Скорость ветра месяца %1").arg(month),
                      "Wind velocity " + month, 0, StrongestWind, QT_TRANSLATE_NOOP("Run", " м/с"),
                      Message("Run", "такого ветра не бывает"),
                      climateField(&CalculationParameters::WindVelocity, m));
        refuseOutside(p.Irradiance[m], sep, Message("Run", "Солнечная радиация месяца %1").arg(month),
                      "Irradiance " + month, 0, HighestIrradiance, QT_TRANSLATE_NOOP("Run", " Вт/м²"),
                      Message("Run", "столько солнце не дает"),
                      climateField(&CalculationParameters::Irradiance, m));
        refuseOutside(p.SoilSolarEmissivity[m], sep,
                      Message("Run", "Поглощательная способность грунта месяца %1").arg(month),
                      "Soil solar emissivity " + month, 0, 1, "",
                      Message("Run", "грунт поглощает не больше падающего излучения"),
                      climateField(&CalculationParameters::SoilSolarEmissivity, m));
    }
    int count = 0;
    if (tryParseInt(p.TemperatureLevelsCount, count)) {
        for (int v = 1; v <= std::min(count, MaxLevelCount); ++v) {
            const TemperatureLevel& level = levelRow(p, v);
            for (int m = 1; m <= 12; ++m)
                refuseOutside(level.Temp[m], sep,
                              Message("Run", "Температура уровня %1 в месяце %2")
                                  .arg(std::to_string(v))
                                  .arg(std::to_string(m)),
                              "Level" + std::to_string(v) + " Temp " + std::to_string(m), LowestTemperature,
                              HighestTemperature, " °C", noSuchTemperature, levelTemperatureField(v, m));
        }
    }

    const auto& soil = p.SoilTexts;
    refuseOutside(soil[FreezingTemperature], sep, Message("Run", "Температура замерзания грунта"),
                  "Freezing temperature", LowestFreezingTemperature, HighestFreezingTemperature, " °C",
                  Message("Run", "вода в грунте замерзает не выше 0 °C, даже сильно засоленная — не ниже -60 °C"),
                  soilField(FreezingTemperature));
    refuseOutside(p.FrostPenetrationSmoothing, sep, Message("Run", "Полуширина зоны промерзания"),
                  "Frost penetration smoothing", 0, HighestTemperature - LowestTemperature, " K",
                  Message("Run", "зона не может быть отрицательной или шире всех температур"),
                  textField(&CalculationParameters::FrostPenetrationSmoothing));
    // The upper bound of the moisture follows from the density (checked
    // positive before).
    const std::optional<Ext> density = numberIn(soil[SoilDensity], sep);
    if (density && *density > 0)
        refuseOutside(soil[SoilMoisture], sep, Message("Run", "Влажность грунта"), "Soil moisture", 0,
                      roundTo(WaterDensity / *density, -4), "",
                      Message("Run", "вода в кубометре грунта плотностью %1 кг/м³ не может весить больше кубометра "
                                     "воды")
                          .arg(soil[SoilDensity]),
                      soilField(SoilMoisture));
}

// Lengths, level counts and level heights that no grid can hold; the
// node and row arithmetic stays far inside the integer range.
void refuseWhatNoGridHolds(const CalculationParameters& p, char sep, float dx)
{
    for (const Length& l : lengthsOf(p)) {
        const std::optional<Ext> value = numberIn(l.text, sep);
        refuseIf(value && !(std::fabs(*value / Ext(dx)) <= MostRowsOfALevel),
                 Message("Run", "%1 («%2») «%3» м не помещается ни в какую расчетную сетку с шагом %4 м.")
                     .arg(Message("Run", l.name))
                     .arg(l.key)
                     .arg(l.text)
                     .arg(formatGeneral(dx, sep)));
    }

    int count;
    if (!tryParseInt(p.TemperatureLevelsCount, count)) return;  // the conversion names it
    refuseIf(count > MaxLevelCount,
             Message("Run", "Число температурных уровней («Temperature levels count») «%1» больше допустимого: не "
                            "больше %2.")
                 .arg(p.TemperatureLevelsCount)
                 .arg(std::to_string(MaxLevelCount)));
    for (int v = 1; v <= count; ++v) {
        const std::string& height = levelRow(p, v).Height;
        const std::optional<Ext> value = numberIn(height, sep);
        if (!value) continue;
        const long double rows = *value / Ext(dx);
        refuseIf(!(std::fabs(rows) <= MostRowsOfALevel),
                 Message("Run", "Высота уровня %1 («Level%1 Depth») «%2» м не помещается ни в какую расчетную сетку "
                                "с шагом %3 м.")
                     .arg(std::to_string(v))
                     .arg(height)
                     .arg(formatGeneral(dx, sep)));
    }
}

// The shape the solver relies on, and fields that fit in memory.
void refuseBadGrid(const GridCounts& g)
{
    const std::string d = std::to_string(g.HouseDepthKnots);
    refuseIf(g.HouseDepthKnots < 2,
             Message("Run", "Глубина здания должна занимать не меньше двух узлов сетки (получено узлов: %1).").arg(d));
    refuseIf(g.HouseLengthKnots < 1,
             Message("Run", "Длина здания должна занимать не меньше одного узла сетки (получено: %1).")
                 .arg(std::to_string(g.HouseLengthKnots)));
    refuseIf(g.HouseWidthKnots < 1,
             Message("Run", "Ширина здания должна занимать не меньше одного узла сетки (получено: %1).")
                 .arg(std::to_string(g.HouseWidthKnots)));
    refuseIf(g.WarmWallKnots < 1 || g.WarmWallKnots > g.HouseDepthKnots,
             Message("Run", "Глубина утепленной стены должна давать от 1 до %1 узлов сетки (получено: %2).")
                 .arg(d)
                 .arg(std::to_string(g.WarmWallKnots)));
    refuseIf(g.DepthKnots < g.HouseDepthKnots + 2,
             Message("Run", "Глубина расчетной области должна быть не меньше чем на два шага сетки больше глубины "
                            "здания."));
    refuseIf(g.LengthKnots < g.HouseLengthKnots + 2,
             Message("Run", "Длина расчетной области должна быть не меньше чем на два шага сетки больше длины "
                            "здания."));
    refuseIf(g.WidthKnots < g.HouseWidthKnots + 2,
             Message("Run", "Ширина расчетной области должна быть не меньше чем на два шага сетки больше ширины "
                            "здания."));
    const long double bytes =
        3.0L * sizeof(float) * (g.DepthKnots + 1.0L) * (g.LengthKnots + 1.0L) * (g.WidthKnots + 1.0L);
    const long double memory =
        static_cast<long double>(sysconf(_SC_PHYS_PAGES)) * static_cast<long double>(sysconf(_SC_PAGE_SIZE));
    refuseIf(bytes > memory * 0.75L,
             Message("Run", "Расчетная сетка слишком велика: поля температур не помещаются в память (%1 ГБ).")
                 .arg(formatGeneral(bytes / (1024.0L * 1024 * 1024), '.')));
}

// The state of one run, from preparation to completion.
class SimulationRun {
public:
    SimulationRun(CalculationParameters parameters, char decimalSeparator, RunContext& context)
        : parameters_(std::move(parameters)), sep_(decimalSeparator), context_(context)
    {
    }

    RunResults execute()
    {
        clearFloatingPoint();
        prepare();
        for (int monthNumber = 1; monthNumber <= calendar_->MonthCount; ++monthNumber) runMonth(monthNumber);
        return complete();
    }

private:
    // Derived constants, climate, enclosures, calendar and grid, each value
    // refused where it is converted, all before anything is allocated; then
    // the results store, the fields and the optional surface lists.
    void prepare()
    {
        refuseMeaninglessValues(parameters_, sep_);
        refuseImpossibleValues(parameters_, sep_);
        soil_ = CalcPars(parameters_, sep_);
        checkFloatingPoint();  // an overflowing Δx is an arithmetic error, not a refusal
        refuseIf(!(soil_.DimensionStep > 0),
                 Message("Run", "Шаг сетки должен быть больше нуля (задано: «%1»).").arg(parameters_.DimensionStep));
        refuseWhatNoGridHolds(parameters_, sep_, soil_.DimensionStep);
        // With the conservative model this also refuses a graded grid that
        // makes no grid.
        const Message modelAndGrid = modelAndGridText(parameters_, sep_, soil_.DimensionStep);
        out_.ModelAndGrid = modelAndGrid.sourceText();
        out_.ShownModelAndGrid = modelAndGrid.shownText();
        if (parameters_.ClimateImport) loadClimate(TypicalClimateFileName);
        inputs_ = GetInputInfo(parameters_, sep_);
        checkFloatingPoint();
        refuseIf(inputs_.LevelCount < 1,
                 Message("Run", "Число уровней должно быть не меньше одного (задано: «%1»).")
                     .arg(parameters_.TemperatureLevelsCount));

        setup_.Soil = soil_;
        for (int b = 0; b < BorderCount; ++b)
            setup_.Enclosures[static_cast<std::size_t>(b)] = EquiWall(parameters_, b, soil_.DimensionStep);

        const int timeStep = parseInt(parameters_.TimeStep);
        refuseIf(timeStep <= 0,
                 Message("Run", "Шаг по времени должен быть больше нуля (задано: «%1»).").arg(parameters_.TimeStep));
        refuseIf(timeStep > LongestTimeStep,
                 Message("Run", "Шаг по времени («Time step») %1 с длиннее месяца: не больше %2 с.")
                     .arg(std::to_string(timeStep))
                     .arg(std::to_string(LongestTimeStep)));
        const int calculationPeriod = parseInt(parameters_.CalculationPeriod);
        refuseIf(calculationPeriod < 0,
                 Message("Run", "Расчетный период не может быть отрицательным (задано: «%1»).")
                     .arg(parameters_.CalculationPeriod));
        refuseIf(calculationPeriod > LongestCalculationPeriod,
                 Message("Run", "Расчетный период («Calculation period») «%1» мес. выходит за пределы календаря: не "
                                "больше %2 мес.")
                     .arg(parameters_.CalculationPeriod)
                     .arg(std::to_string(LongestCalculationPeriod)));
        const int resultsPeriod = parseInt(parameters_.ResultsPeriod);
        refuseIf(resultsPeriod < 0, Message("Run", "Период вывода результатов не может быть отрицательным (задано: "
                                                   "«%1»).")
                                        .arg(parameters_.ResultsPeriod));
        calendar_.emplace(parameters_.ClimateImport, timeStep, calculationPeriod, resultsPeriod);
        setup_.TimeStep = timeStep;
        checkExtremeClimateFile();

        if (parameters_.ConservativeModel) prepareConservativeGrid();
        const GridCounts g = parameters_.ConservativeModel ? conservativeGrid_->Counts
                                                           : sizeGrid(parameters_, soil_.DimensionStep, sep_);
        checkFloatingPoint();
        refuseBadGrid(g);
        setup_.Grid = g;

        // The conservative model's results are sized by its solver's node
        // areas, once the solver is made below.
        if (!parameters_.ConservativeModel)
            out_.Results.ResetResults(g.HouseDepthKnots, g.HouseLengthKnots, g.HouseWidthKnots, inputs_.LevelCount,
                                      soil_.DimensionStep);
        Rmain_ = Field3D(g);
        if (parameters_.SurfTempWrite) out_.SurfaceLines.emplace(sep_);
        if (parameters_.Report) {
            if (!context_.Report) throw SpreadsheetError(Message("Run", "Отчет в электронную таблицу здесь недоступен."));
            out_.Report = context_.Report->createApplication();
            // The graded grid's rows and widths where it has them.
            startReport(*out_.Report, g.DepthKnots, g.WidthKnots, soil_.DimensionStep, sep_,
                        conservativeGrid_ ? conservativeGrid_->Z : std::vector<double>{},
                        conservativeGrid_ ? conservativeGrid_->Y : std::vector<double>{});
        }
        Rmain_.fill(parseFloat(parameters_.InitialSoilTemperature, sep_));
        lowest_ = LowestTemperatures(Rmain_);
        out_.History.reset(inputs_.LevelCount);
        out_.History.StepSeconds = timeStep;
        out_.FreezingTemperature = soil_.FreezingTemperature;

        out_.Grid = g;
        out_.DimensionStep = soil_.DimensionStep;
        if (conservativeGrid_) {
            // The nodes of the inner surfaces: down to the floor, along to
            // the walls.
            const auto upTo = [](const std::vector<double>& c, int last) {
                return std::vector<double>(c.begin(), c.begin() + last + 1);
            };
            out_.BlockCoordinates = {conservativeGrid_->Z, conservativeGrid_->X, conservativeGrid_->Y};
            out_.NodeCoordinates = {upTo(conservativeGrid_->Z, g.HouseDepthKnots),
                                    upTo(conservativeGrid_->X, g.HouseLengthKnots),
                                    upTo(conservativeGrid_->Y, g.HouseWidthKnots)};
        }
        out_.MonthCount = calendar_->MonthCount;
        if (context_.Progress) context_.Progress->setMaximum(calendar_->MonthCount);

        if (parameters_.ConservativeModel) {
            const auto& s = parameters_.SoilLayerParsArray;
            const double latentHeat =
                double(LatentHeatOfFusion) * double(s[SoilDensity]) * double(s[SoilMoisture]);  // J/m³
            const FreezingSoil soil = freezingSoil(soil_, latentHeat);
            out_.FreezingHalfBand = static_cast<float>(soil.HalfBand);
            auto solver = std::make_unique<ConservativeSolver>(*conservativeGrid_, building_, soil, soil_.AlfaInside,
                                                               timeStep, Rmain_);
            out_.Results.ResetResults(conservativeAreas(*solver), inputs_.LevelCount);
            conservative_ = solver.get();
            float coldestRoom = inputs_.LevelMonthTemp.at(0)[1], warmestRoom = coldestRoom;
            for (const Monthly<float>& level : inputs_.LevelMonthTemp)
                for (const float t : level.values) {
                    coldestRoom = std::min(coldestRoom, t);
                    warmestRoom = std::max(warmestRoom, t);
                }
            range_.emplace(parseFloat(parameters_.InitialSoilTemperature, sep_), coldestRoom, warmestRoom);
            solver_ = std::move(solver);
        } else {
            solver_ = std::make_unique<FieldSolverOf<ThermalSolver>>(setup_, Rmain_);
        }
        const int threads = context_.Threads > 0 ? context_.Threads : automaticSweepThreads(fieldValueCount(g));
        solver_->setThreads(threads);
        if (context_.Threads <= 0 && threads > 1) threadChoice_.emplace(threads);
        boundary_.emplace(inputs_, context_.Climate, parameters_.ClimateImport, timeStep);
        checkFloatingPoint();
    }

    void runMonth(int monthNumber)
    {
        const bool inResults = calendar_->inResultsPeriod(monthNumber);
        if (inResults && parameters_.ClimateImport && !extremeClimateLoaded_) {
            loadClimate(ExtremeClimateFileName);
            extremeClimateLoaded_ = true;
        }
        stopIfCancelled();
        if (context_.Progress) context_.Progress->setPosition(monthNumber);
        const int steps = calendar_->beginMonth(monthNumber);
        // The boundary increments divide by the number of steps, and the
        // level rows are read at the first step: every month needs one.
        refuseIf(steps < 1,
                 Message("Run", "Шаг по времени (%1 с) длиннее месяца: в месяце %2 расчета нет ни одного шага.")
                     .arg(std::to_string(calendar_->timeStep()))
                     .arg(std::to_string(monthNumber)));
        boundary_->startMonth(RunCalendar::monthIndex(monthNumber), steps);
        checkFloatingPoint();
        for (int stepNumber = 1; stepNumber <= steps; ++stepNumber) {
            stopIfCancelled();
            if (threadChoice_) chooseThreads();
            runStep(stepNumber, monthNumber, inResults);
            checkFloatingPoint();
        }
    }

    // With the thread count left to the run: every block of steps is
    // timed, and the next block sweeps with the count the timing favours.
    void chooseThreads()
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point now = Clock::now();
        if (stepsInBlock_ == ThreadChoice::BlockSteps) {
            threadChoice_->record(std::chrono::duration<double>(now - blockStart_).count());
            stepsInBlock_ = 0;
        }
        if (stepsInBlock_ == 0) {
            solver_->setThreadsInUse(threadChoice_->threads());
            blockStart_ = now;
        }
        ++stepsInBlock_;
    }

    // One time step: the clock, the boundary values and the room air, then
    // the three sweeps, each followed in the results period by the fluxes
    // of the enclosure it crosses.
    void runStep(int stepNumber, int monthNumber, bool inResults)
    {
        calendar_->advanceClock();
        const Date now = calendar_->CurrentDate;
        boundary_->setStep(stepNumber, climateRecordIndex_);
        // The level heights are read at the first step; the run's copy of
        // the parameters gives the same rows at every later step.
        if (!levels_) levels_ = computeLevelLayout(parameters_, inputs_.LevelCount, soil_.DimensionStep, sep_);
        boundary_->writeRoomAir(Rmain_, setup_.Grid, *levels_);

        ResultsStore& results = out_.Results;
        const bool whole = solver_->stepsWhole();
        if (conservative_) {
            range_->include(boundary_->OutsideTemp);
            try {
                conservative_->step(boundary_->OutsideTemp, boundary_->AlfaOut);
            } catch (const StepNotConverged& failure) {
                throw notConverged(*conservative_, failure, monthNumber);
            }
            range_->check(*conservative_, Rmain_, monthNumber);
        } else if (whole)
            solver_->step(boundary_->OutsideTemp, boundary_->AlfaOut);
        else
            solver_->widthSweep();
        if (inResults) {
            solver_->wall1Fluxes(results.Wall1Loss);
            results.RecordWall1Step(now, levels_->LevelKnots);
            if (out_.SurfaceLines) out_.SurfaceLines->addWall1Lines(now, Rmain_, setup_.Grid);
        }
        if (!whole) solver_->lengthSweep();
        if (inResults) {
            solver_->wall2Fluxes(results.Wall2Loss);
            results.RecordWall2Step(now, levels_->LevelKnots);
        }
        if (!whole) solver_->depthSweep(boundary_->OutsideTemp, boundary_->AlfaOut);
        if (inResults) {
            solver_->floorFluxes(results.FloorLoss);
            results.RecordFloorStep(now);
            out_.History.record(now, results);
            if (out_.SurfaceLines) out_.SurfaceLines->addFloorLines(now, Rmain_, setup_.Grid);
        }
        lowest_.update(Rmain_);
        if (++climateRecordIndex_ > ClimateRecordCount) climateRecordIndex_ = 1;
        ++out_.StepCount;
    }

    // The conservative model's block as entered and its graded grid; the
    // level rows are the grid's own.
    void prepareConservativeGrid()
    {
        const GridGrading grading = gridGrading(parameters_, sep_, soil_.DimensionStep);
        building_ = withThinLayersJoined(conservativeBuilding(parameters_, sep_, inputs_.LevelCount),
                                         grading.FinestStep);
        const BuildingBlock& b = building_;
        refuseThinLayers(b, grading);
        refuseLargeConservativeGrid(conservativeNodeCount(b, grading), grading);
        conservativeGrid_ = conservativeGrid(b, grading);
        LevelLayout levels;
        for (std::size_t v = 0; v < conservativeGrid_->FirstRow.size(); ++v) {
            levels.FirstRow.push_back(conservativeGrid_->FirstRow[v]);
            levels.LastRow.push_back(conservativeGrid_->LastRow[v]);
            levels.LevelKnots.push_back(conservativeGrid_->LastRow[v] - conservativeGrid_->FirstRow[v]);
        }
        levels_ = levels;
    }

    // An enclosure of one layer closer than a thousandth of the finest
    // step would fall together with its neighbours' planes (thin layers
    // of several are joined to their neighbours): refused, not lost.
    void refuseThinLayers(const BuildingBlock& b, const GridGrading& grading) const
    {
        for (int border = 0; border < BorderCount; ++border) {
            const auto& layers = b.Layers[static_cast<std::size_t>(border)];
            for (std::size_t l = 0; l < layers.size(); ++l)
                refuseIf(layers[l].Thickness < grading.FinestStep * 1e-3,
                         Message("Run", "Слой %1 ограждения «%2» («%3») толщиной %4 м тоньше, чем различает сетка "
                                        "с наименьшим шагом %5 м (не меньше %6 м).")
                             .arg(std::to_string(l + 1))
                             .arg(borderName(border))
                             .arg("Surface " + std::to_string(border) + " layer" + std::to_string(l + 1) + " width")
                             .arg(formatGeneral(float(layers[l].Thickness), sep_))
                             .arg(formatGeneral(float(grading.FinestStep), sep_))
                             .arg(formatGeneral(float(grading.FinestStep * 1e-3), sep_)));
        }
    }

    // A graded grid whose nodes would not fit in memory, refused before it
    // is made.
    void refuseLargeConservativeGrid(double nodes, const GridGrading& grading) const
    {
        const long double memory =
            static_cast<long double>(sysconf(_SC_PHYS_PAGES)) * static_cast<long double>(sysconf(_SC_PAGE_SIZE));
        const long double bytes = static_cast<long double>(nodes) * ConservativeBytesPerNode;
        refuseIf(!(bytes <= memory * 0.75L) || !(nodes < INT_MAX / 4),
                 Message("Run", "Сетка консервативной модели слишком велика: %1 узлов не помещаются в память "
                                "(наименьший шаг «Finest step» %2 м, рост «Grid growth» %3, наибольший шаг "
                                "«Coarsest step» %4 м).")
                     .arg(formatGeneral(nodes, '.'))
                     .arg(formatGeneral(float(grading.FinestStep), sep_))
                     .arg(formatGeneral(float(grading.Growth), sep_))
                     .arg(formatGeneral(float(grading.CoarsestStep), sep_)));
    }

    // The areas of the inner-surface nodes of the conservative grid, and
    // the level each wall row belongs to.
    ResultsStore::NodeAreas conservativeAreas(const ConservativeSolver& probe) const
    {
        ResultsStore::NodeAreas a;
        a.Wall1 = probe.wall1Areas();
        a.Wall2 = probe.wall2Areas();
        a.Floor = probe.floorAreas();
        const GridCounts& g = conservativeGrid_->Counts;
        for (int r = 0; r <= g.HouseDepthKnots; ++r) {
            // A wall row belongs to the level whose air it sees.
            const std::int64_t row = roomAirRow(g, r);
            int level = row == 0 ? 0 : -1;
            for (std::size_t v = 0; v < levels_->FirstRow.size(); ++v)
                if (row >= levels_->FirstRow[v] && row <= levels_->LastRow[v]) level = static_cast<int>(v);
            a.WallRowLevel.push_back(level);
        }
        splitRowsOnLevelBoundaries(a);
        return a;
    }

    // A boundary between levels lies halfway between two node planes,
    // unless another plane of the building (a layer's, the insulated
    // wall's depth) falls on it: that row's patch of wall is then shared
    // by the two levels as the boundary cuts it, and the levels keep the
    // heights the user gave them.
    void splitRowsOnLevelBoundaries(ResultsStore::NodeAreas& a) const
    {
        const std::vector<double>& z = conservativeGrid_->Z;
        const int rows = static_cast<int>(a.WallRowLevel.size());
        std::vector<double> bottom;  // of each level, m
        double top = 0;
        for (double h : building_.LevelHeights) bottom.push_back(top += h);
        a.WallRowShare.assign(static_cast<std::size_t>(rows), 1.0);
        a.WallRowOtherLevel.assign(static_cast<std::size_t>(rows), -1);
        for (int r = 1; r + 1 < rows; ++r) {
            const auto at = static_cast<std::size_t>(r);
            const int v = a.WallRowLevel[at];
            if (v < 0) continue;
            const double upper = (z[at - 1] + z[at]) / 2, lower = (z[at] + z[at + 1]) / 2;
            const double levelTop = v == 0 ? 0.0 : bottom[static_cast<std::size_t>(v) - 1];
            const double levelBottom = bottom[static_cast<std::size_t>(v)];
            const auto other = [&](int w) { return w >= 0 && w < static_cast<int>(bottom.size()); };
            if (lower > levelBottom + 1e-9 && other(v + 1) && levelBottom > upper) {
                a.WallRowShare[at] = (levelBottom - upper) / (lower - upper);
                a.WallRowOtherLevel[at] = v + 1;
            } else if (upper < levelTop - 1e-9 && other(v - 1) && levelTop < lower) {
                a.WallRowShare[at] = (lower - levelTop) / (lower - upper);
                a.WallRowOtherLevel[at] = v - 1;
            }
        }
    }

    // Hands back what the run made; the solver and its sweep coefficients
    // go with the run.
    RunResults complete()
    {
        out_.Levels = *levels_;  // set at the first step, and every month has one
        if (conservative_) out_.Convergence = conservative_->energyAccount();
        conservative_ = nullptr;
        solver_.reset();
        out_.FinalField = std::move(Rmain_);
        out_.LowestField = lowest_.take();
        return std::move(out_);
    }

    // A climate file replaces only the records it holds: a short one is
    // accepted, with a warning naming the count.
    void loadClimate(const char* name)
    {
        const std::string path = fileInFolder(context_.WorkingDirectory, name);
        const int records = LoadCSVFile(path, ';', sep_, context_.Climate);
        if (records < ClimateRecordCount)
            out_.Warnings.push_back(fillPlaceholders(
                translate("Run", "Файл климата «%1» содержит %2 записей из %3: остальные часы года взяты из "
                                 "прежних данных."),
                {path, std::to_string(records), std::to_string(ClimateRecordCount)}));
    }

    // The extreme-year file is read when the results period starts; its
    // absence is found before the first step instead of after most of the
    // calculation.
    void checkExtremeClimateFile() const
    {
        if (!parameters_.ClimateImport) return;
        // The last month is in the results period whenever any month is.
        if (calendar_->MonthCount < 1 || !calendar_->inResultsPeriod(calendar_->MonthCount)) return;
        const std::string path = fileInFolder(context_.WorkingDirectory, ExtremeClimateFileName);
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) throw ioErrorFor("открыть", path, errno);
        if (!S_ISREG(status.st_mode)) throw IoError(Message("Run", "Не удалось прочитать файл «%1»: это не обычный файл").arg(path));
    }

    void stopIfCancelled() const
    {
        if (context_.Progress && context_.Progress->cancelRequested()) throw RunCancelled();
    }

    const CalculationParameters parameters_;
    const char sep_;
    RunContext& context_;

    SoilPars soil_;
    InputInfo inputs_;
    SolverSetup setup_;
    std::optional<RunCalendar> calendar_;
    Field3D Rmain_;
    std::unique_ptr<FieldSolver> solver_;
    ConservativeSolver* conservative_ = nullptr;  // solver_, with the conservative model
    std::optional<PhysicalRange> range_;          // with the conservative model
    std::optional<BoundaryValues> boundary_;
    std::optional<LevelLayout> levels_;
    BuildingBlock building_;
    std::optional<ConservativeGrid> conservativeGrid_;
    LowestTemperatures lowest_;
    std::optional<ThreadChoice> threadChoice_;
    std::chrono::steady_clock::time_point blockStart_;
    int stepsInBlock_ = 0;
    int climateRecordIndex_ = 1;
    bool extremeClimateLoaded_ = false;
    RunResults out_;
};

}  // namespace

void refuseValuesNoRunTakes(const CalculationParameters& p, char decimalSeparator)
{
    refuseMeaninglessValues(p, decimalSeparator);
    refuseImpossibleValues(p, decimalSeparator);
}

RunResults runCalculation(CalculationParameters parameters, char decimalSeparator, RunContext& context)
{
    return SimulationRun(std::move(parameters), decimalSeparator, context).execute();
}

}  // namespace kellerix
