// The one base of every error the program reports to its user: a text
// that cannot be converted, a file that cannot be read or written, a fault
// of the arithmetic, an impossible date, a refused or cancelled run. A
// window or the runner catches this type and shows its message; anything
// else that escapes is a fault of the program itself.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include "model/message_catalogue.h"

namespace kellerix {

// what() is the message in the interface's language; sourceText() the
// same in Russian, for the files that record it (they read the same
// whatever the language).
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message), source_(message) {}
    explicit Error(const char* message) : Error(std::string(message)) {}
    explicit Error(const Message& message) : std::runtime_error(message.shownText()), source_(message.sourceText())
    {
    }
    const std::string& sourceText() const { return source_; }

private:
    std::string source_;
};

// The Russian text of any exception's message, for a file.
inline std::string sourceTextOf(const std::exception& e)
{
    const auto* error = dynamic_cast<const Error*>(&e);
    return error ? error->sourceText() : e.what();
}

}  // namespace kellerix
