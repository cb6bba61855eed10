// Dates as a person reads them, for test expectations: "16.1.1900 12:00".
#pragma once

#include <string>

#include "model/calendar.h"

namespace kellerix::test {

inline std::string at(Date d)
{
    const DateParts p = decodeDate(d);
    return std::to_string(p.day) + "." + std::to_string(p.month) + "." + std::to_string(p.year) + " " +
           std::to_string(p.hour) + ":" + (p.minute < 10 ? "0" : "") + std::to_string(p.minute);
}

}  // namespace kellerix::test
