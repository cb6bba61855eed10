// The texts of the window's messages for the errors of the core. A number
// text that did not convert is worded from the error's fields: the text,
// the kind of number and, when the core knows it, the file and entry.
#pragma once

#include <QString>

#include <exception>

namespace kellerix {
class ConversionError;
}

namespace kellerix::ui {

// A conversion failure as the window says it: with its place, the
// message that names file, entry and value; without one, the reason as a
// sentence ("«x» не число.", "«x» не целое число.", "Значение не задано.").
QString conversionText(const ConversionError& e);

// Any error's message for a message box: a conversion failure worded as
// above, any other error its own message.
QString errorText(const std::exception& e);

}  // namespace kellerix::ui
