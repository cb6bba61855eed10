#include "model/io_error.h"

#include <cstring>

namespace kellerix {

IoError ioErrorFor(const std::string& action, const std::string& path, int errnum)
{
    return IoError("Не удалось " + action + " файл «" + path + "»: " + std::strerror(errnum));
}

}  // namespace kellerix
