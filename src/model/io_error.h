// A file that cannot be read or written; the message names the file and
// the system's reason.
#pragma once

#include "model/error.h"
#include <string>

namespace kellerix {

class IoError : public Error {
public:
    using Error::Error;
};

// "Не удалось <action> файл «path»: <strerror(errnum)>"; the action is
// one of "открыть", "прочитать", "записать", "удалить".
IoError ioErrorFor(const char* action, const std::string& path, int errnum);

}  // namespace kellerix
