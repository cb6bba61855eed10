// The one base of every error the program reports to its user: a text
// that cannot be converted, a file that cannot be read or written, a fault
// of the arithmetic, an impossible date, a refused or cancelled run. A
// window or the runner catches this type and shows its message; anything
// else that escapes is a fault of the program itself.
#pragma once

#include <stdexcept>

namespace kellerix {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace kellerix
