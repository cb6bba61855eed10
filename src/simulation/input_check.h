// The one set of rules of a calculation's input, checked before anything
// is prepared or written: every text the run converts, the physical range
// of every number (with its unit and the reason), the periods and the
// step, the levels against the building's depth, the block around the
// building, the enclosure's layers, the climate files of an hourly
// calculation, and the runner's options. A problem names where its value
// sits, so that the window can point at its tab and field and the runner
// can name its file, section and key.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/calculation_parameters.h"
#include "model/parameter_file.h"

namespace kellerix {

// Where a value of the parameters sits.
struct InputField {
    enum class Kind {
        Text,         // a text of the record: `Text`
        LevelCell,    // the level table: `Row` the level from 0, `Column` 0 name, 1 height, 2..13 months
        SoilValue,    // the soil table: `Row` the SoilParameter
        ClimateCell,  // a monthly climate series: `Series`, `Column` the month 1..12
        ClimateFile,  // an hourly climate file of the working folder: `File`
        Layer,        // an enclosure layer: `Row` the border, `Column` the layer from 0, `Value` its LayerValue
        LayerCount,   // the layer count of border `Row`
    };
    Kind What = Kind::Text;
    std::string CalculationParameters::*Text = nullptr;
    Monthly<std::string> CalculationParameters::*Series = nullptr;
    int Row = 0;
    int Column = 0;
    int Value = 0;
    std::string File;
    bool operator==(const InputField&) const = default;
};

// What a check found.
enum class InputRule {
    NotANumber,                    // the text is no number (or empty)
    NotAnInteger,                  // the text is no whole number (or empty)
    CalculationPeriodZero,         // no month to calculate
    ResultsPeriodZero,             // no month of results
    ResultsLongerThanCalculation,  // results would include the start-up of the first step
    TimeStepNotPositive,
    NoLevel,                 // fewer than one level
    ClimateFileUnreadable,   // missing, or a value that does not convert
    HourlyStepNotAnHour,     // hourly climate with a step other than 3600 s (a warning)
    OutOfRange,              // a number no soil, air, room or building can have
    TooManyLevels,           // a level count beyond MaxLevelCount
    PeriodBeyondCalendar,    // a period the calendar cannot step, or a negative one
    LevelsNotTheHouseDepth,  // the level heights do not add up to the building's depth
    BlockNotAroundBuilding,  // the soil block no larger than the building
    WarmWallBelowFloor,      // the insulated wall reaches below the floor
    NoLayer,                 // an enclosure without a layer
    GridTooCoarse,           // the standard model's grid gives the building or the soil beside it too few nodes
};

struct InputProblem {
    InputField Field;
    InputRule Rule = InputRule::NotANumber;
    // In Russian, a sentence that does not name the field: the window and
    // the runner put the field's name before it.
    std::string Reason;
    // A warning the user may run past; otherwise a refusal.
    bool Warning = false;
};

// The reasons of the number checks, for a text that is no number or no
// whole number: "значение не задано." for an empty text, else the text
// quoted.
std::string notANumberReason(const std::string& text);
std::string notAnIntegerReason(const std::string& text);

// The soil texts that do not convert, as problems of the soil table.
std::optional<InputProblem> soilProblem(const CalculationParameters& p, char decimalSeparator);

// The text that stops the depth of the building from the level heights
// (houseDepthFromLevels): the level count `countText`, or the first height
// of the levels it counts that is no number (a level the table lacks has
// an empty height). None when the depth can be derived.
std::optional<InputProblem> houseDepthProblem(const CalculationParameters& p, const std::string& countText,
                                              char decimalSeparator);

// The rules of the periods: a calculation period and a results period of
// at least one month, the results period no longer than the calculation
// period. (A run calculates its calculation period plus one month, the
// first; a results period longer than the calculation period takes that
// first month's start-up transient into the peaks.) Texts that do not
// convert are left to the number checks.
std::optional<InputProblem> periodProblem(const CalculationParameters& p);

// Every problem of the input, in the order of the window's pages (the
// calculation tab, the levels and soil, the climate, the enclosure), at
// most one per field; warnings after the refusals of the same page. The
// climate files are looked for in `workingFolder` when the calculation
// takes hourly climate.
std::vector<InputProblem> checkInputs(const CalculationParameters& p, char decimalSeparator,
                                      const std::string& workingFolder);

// The parameter file's entry that stores a field (the climate files have
// none: an empty key).
ParameterEntry entryOf(const InputField& field);

// A problem as the runner says it: "Файл «calc.gvp», раздел «…», параметр
// «…»: <reason>" (a climate file's problem names that file itself).
std::string inputProblemText(const InputProblem& problem, const std::string& fileName);

// The problems of checkInputs that a run without a window to ask holds
// against its input: a results period that reaches into the run's first
// month is taken there (the runner says so before), and a calculation
// period of no months is that first month alone.
std::vector<InputProblem> unattendedInputProblems(const CalculationParameters& p, char decimalSeparator,
                                                  const std::string& workingFolder);

// The rules applied where no window asks: the first refusal throws
// RunRefused with inputProblemText; the warnings go to `warnings` when
// given. Nothing is prepared or written before.
void refuseInput(const CalculationParameters& p, char decimalSeparator, const std::string& workingFolder,
                 const std::string& fileName, std::ostream* warnings = nullptr);

// The runner's options, each refused naming it: the outdoor design
// temperature of the zone method (a climate's, and colder than every
// room), the ψ of the wall junction, the ratio of a grid study's spacings.
std::optional<std::string> designTemperatureProblem(double celsius, const CalculationParameters& p,
                                                    char decimalSeparator);
std::optional<std::string> junctionPsiProblem(double psi);
std::optional<std::string> refinementRatioProblem(double ratio);
// The ranges of these options.
constexpr double ColdestDesignTemperature = -70, WarmestDesignTemperature = 30;  // °C
constexpr double LargestJunctionPsi = 10;                                        // W/(m·K)
constexpr double LargestRefinementRatio = 4;  // the smallest: SmallestRefinementRatio of grid_convergence.h

}  // namespace kellerix
