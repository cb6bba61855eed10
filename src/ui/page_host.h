// What a page of the main window needs from the window: the one parameter
// record, the way commands run (an error becomes a message box), and
// showing the whole record again after a page replaced part of it.
#pragma once

#include <functional>

#include "model/calculation_parameters.h"

class PageHost {
public:
    virtual ~PageHost() = default;
    virtual kellerix::CalculationParameters& parameters() = 0;
    // Runs a command; an error it raises is shown in a message box.
    virtual void runCommand(const std::function<void()>& command) = 0;
    // Shows the record in every page's controls.
    virtual void showParameters() = 0;
    // A control changed the record (the window marks unsaved changes).
    virtual void parametersEdited() = 0;
};
