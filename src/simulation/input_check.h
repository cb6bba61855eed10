// The checks of a calculation's input before it starts: every text the run
// converts, the periods and the step, the level count, the climate files
// of an hourly calculation. A problem names where its value sits, so that
// the window can point at the field and the runner can name its file key.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/calculation_parameters.h"

namespace kellerix {

// Where a value of the parameters sits.
struct InputField {
    enum class Kind {
        Text,         // a text of the record: `Text`
        LevelCell,    // the level table: `Row` the level from 0, `Column` 0 name, 1 height, 2..13 months
        SoilValue,    // the soil table: `Row` the SoilParameter
        ClimateCell,  // a monthly climate series: `Series`, `Column` the month 1..12
        ClimateFile,  // an hourly climate file of the working folder: `File`
    };
    Kind What = Kind::Text;
    std::string CalculationParameters::*Text = nullptr;
    Monthly<std::string> CalculationParameters::*Series = nullptr;
    int Row = 0;
    int Column = 0;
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
    NoLevel,                // fewer than one level
    ClimateFileUnreadable,  // missing, or a value that does not convert
    HourlyStepNotAnHour,    // hourly climate with a step other than 3600 s (a warning)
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

}  // namespace kellerix
