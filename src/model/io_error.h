// A file that cannot be read or written; the message names the file and
// the system's reason.
#pragma once

#include <stdexcept>
#include <string>

namespace kellerix {

class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Не удалось <action> файл «path»: <strerror(errnum)>"
IoError ioErrorFor(const std::string& action, const std::string& path, int errnum);

}  // namespace kellerix
