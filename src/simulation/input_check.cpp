#include "simulation/input_check.h"

#include <filesystem>
#include <memory>

#include "model/error.h"
#include "model/file_io.h"
#include "model/number_text.h"
#include "simulation/climate_file.h"

namespace kellerix {
namespace {

using Text = std::string CalculationParameters::*;

InputField textField(Text text)
{
    InputField f;
    f.Text = text;
    return f;
}

class Checker {
public:
    Checker(const CalculationParameters& p, char sep) : p_(p), sep_(sep) {}

    bool real(const InputField& field, const std::string& text)
    {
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
    bool integer(Text text, int& value)
    {
        if (tryParseInt(p_.*text, value)) return true;
        add(textField(text), InputRule::NotAnInteger, notAnIntegerReason(p_.*text));
        return false;
    }
    void add(const InputField& field, InputRule rule, std::string reason, bool warning = false)
    {
        problems_.push_back({field, rule, std::move(reason), warning});
    }
    std::vector<InputProblem>& problems() { return problems_; }

private:
    const CalculationParameters& p_;
    const char sep_;
    std::vector<InputProblem> problems_;
};

// Reads a climate file as the run does, into a scratch table.
std::optional<std::string> climateFileProblem(const std::string& path, char sep)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return fillPlaceholders(translate("InputCheck", "Файла «%1» нет."), {path});
    auto table = std::make_unique<HourlyClimate>();
    try {
        LoadCSVFile(path, ';', sep, *table);
        return std::nullopt;
    } catch (const Error& e) {
        return std::string(e.what());
    }
}

}  // namespace

std::string notANumberReason(const std::string& text)
{
    return text.empty() ? translate("InputCheck", "значение не задано.")
                        : fillPlaceholders(translate("InputCheck", "«%1» не число."), {text});
}

std::string notAnIntegerReason(const std::string& text)
{
    return text.empty() ? translate("InputCheck", "значение не задано.")
                        : fillPlaceholders(translate("InputCheck", "«%1» не целое число."), {text});
}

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

std::optional<InputProblem> houseDepthProblem(const CalculationParameters& p, const std::string& countText,
                                              char decimalSeparator)
{
    int count = 0;
    if (!tryParseInt(countText, count))
        return InputProblem{textField(&CalculationParameters::TemperatureLevelsCount), InputRule::NotAnInteger,
                            notAnIntegerReason(countText), false};
    for (int r = 0; r < count; ++r) {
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

std::vector<InputProblem> checkInputs(const CalculationParameters& p, char decimalSeparator,
                                      const std::string& workingFolder)
{
    Checker check(p, decimalSeparator);

    // The calculation tab, in the order of its fields.
    for (Text t :
         {&CalculationParameters::Depth, &CalculationParameters::Length, &CalculationParameters::Width,
          &CalculationParameters::HouseDepth, &CalculationParameters::HouseLength, &CalculationParameters::HouseWidth})
        check.real(t);
    int calculation = 0, results = 0, timeStep = 0;
    // Both periods are checked, each reported.
    const bool calculationRead = check.integer(&CalculationParameters::CalculationPeriod, calculation);
    const bool resultsRead = check.integer(&CalculationParameters::ResultsPeriod, results);
    const bool periodsRead = calculationRead && resultsRead;
    const bool stepRead = check.integer(&CalculationParameters::TimeStep, timeStep);
    for (Text t : {&CalculationParameters::DimensionStep, &CalculationParameters::FrostPenetrationSmoothing,
                   &CalculationParameters::InitialSoilTemperature})
        check.real(t);
    if (p.ConservativeModel)
        for (Text t : {&CalculationParameters::FinestStep, &CalculationParameters::GridGrowth,
                       &CalculationParameters::CoarsestStep})
            check.optionalReal(t);
    if (periodsRead)
        if (const std::optional<InputProblem> problem = periodProblem(p)) check.problems().push_back(*problem);
    if (stepRead && timeStep <= 0)
        check.add(textField(&CalculationParameters::TimeStep), InputRule::TimeStepNotPositive,
                  translate("InputCheck", "шаг по времени должен быть больше нуля."));
    if (p.ClimateImport) {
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
    if (check.integer(&CalculationParameters::TemperatureLevelsCount, levels)) {
        if (levels < 1) {
            check.add(textField(&CalculationParameters::TemperatureLevelsCount), InputRule::NoLevel,
                      translate("InputCheck", "число уровней должно быть не меньше одного."));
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
                bool ok = check.real(cell, level.Height);
                for (int m = 1; m <= 12 && ok; ++m) {
                    cell.Column = m + 1;
                    ok = check.real(cell, level.Temp[m]);
                }
                if (!ok || r >= static_cast<int>(p.Levels.size())) break;
            }
        }
    }
    for (int s = 0; s < SoilParameterCount; ++s) {
        InputField cell;
        cell.What = InputField::Kind::SoilValue;
        cell.Row = s;
        check.real(cell, p.SoilTexts[static_cast<std::size_t>(s)]);
    }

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
            if (!check.real(cell, (p.*series)[m])) break;
        }
    }

    // The enclosure.
    check.real(&CalculationParameters::ConvectiveHeatTransferCoefficient);
    check.real(&CalculationParameters::WarmWallDepth);
    return std::move(check.problems());
}

}  // namespace kellerix
