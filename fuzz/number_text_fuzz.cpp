// Number texts: parsing ends with a value or ConversionError, and a value
// stored as float survives the general format unchanged.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/number_text.h"

using namespace kellerix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int integer;
    if (tryParseInt(text, integer)) {
        if (parseInt(text) != integer) std::abort();
    }
    for (const char sep : {',', '.'}) {
        Ext value;
        if (!tryParseReal(text, sep, value)) continue;
        if (std::isnan(value)) std::abort();
        if (std::fabs(value) > 3.4e38L) continue;  // beyond float: an arithmetic error where stored
        const float stored = static_cast<float>(value);
        if (parseFloat(formatGeneral(stored, sep), sep) != stored) std::abort();
        try {
            roundHalfEven(value);
            roundTo(value, -2);
        } catch (const Error&) {
        }
    }
    return 0;
}
