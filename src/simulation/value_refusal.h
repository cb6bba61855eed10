// The values of the parameters that a run refuses before it builds
// anything: values that make the calculation meaningless (soil and layer
// properties and dimensions that must be positive) and values no soil, air
// or room can have. The run throws these refusals on its own thread with
// the file key in the message (for the runner); the window checks the same
// values before it starts a run and names the field instead.
#pragma once

#include <string>
#include <utility>

#include "model/calculation_parameters.h"
#include "model/message_catalogue.h"
#include "simulation/input_check.h"
#include "simulation/run.h"

namespace kellerix {

// A refusal of one value that sits in a field of the window: the message
// names the value with its file key; `Reason` says why without naming it.
class ValueRefused : public RunRefused {
public:
    ValueRefused(const Message& message, InputField field, const Message& reason)
        : RunRefused(message), Field(std::move(field)), Reason(reason.shownText())
    {
    }
    InputField Field;
    std::string Reason;  // in the interface's language
};

// The run's checks of these values, in the run's order: throws the first
// refusal (ValueRefused, or RunRefused for a layer's value, which has no
// field of its own).
void refuseValuesNoRunTakes(const CalculationParameters& p, char decimalSeparator);

}  // namespace kellerix
