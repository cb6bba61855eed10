// The one conversion of the core's texts (UTF-8 std::string) into Qt's,
// for the pictures and the windows.
#pragma once

#include <QString>

#include <string>

namespace kellerix {

inline QString qtext(const std::string& text) { return QString::fromStdString(text); }

}  // namespace kellerix
