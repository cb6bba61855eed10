#include "model/io_error.h"

#include <cstring>

namespace kellerix {

// The actions, for the catalogue.
[[maybe_unused]] constexpr const char* Actions[] = {
    QT_TRANSLATE_NOOP("Files", "открыть"), QT_TRANSLATE_NOOP("Files", "прочитать"),
    QT_TRANSLATE_NOOP("Files", "записать"), QT_TRANSLATE_NOOP("Files", "удалить")};

IoError ioErrorFor(const char* action, const std::string& path, int errnum)
{
    return IoError(Message("Files", "Не удалось %1 файл «%2»: %3")
                       .arg(Message("Files", action))
                       .arg(path)
                       .arg(std::strerror(errnum)));
}

}  // namespace kellerix
