// Number texts of the whole program: the grammar of number texts, the
// general 15-digit format, and rounding with ties to even.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/floating_point.h"

namespace kellerix {

// A text that is not a valid number; the message quotes the text.
class ConversionError : public Error {
public:
    using Error::Error;
};

// Text -> real: optional spaces, optional sign, digits with at most one
// decimal separator (it may stand first or last), an optional exponent
// (E or e, optional sign, digits), optional spaces. Correctly rounded to
// long double. Throws ConversionError "'text' is not a valid floating
// point value".
Ext parseReal(std::string_view text, char decimalSeparator);

// parseReal, then rounded to float where the value is stored.
float parseFloat(std::string_view text, char decimalSeparator);

// Text -> integer: decimal digits with an optional sign, 32-bit range.
// Throws ConversionError "'text' is not a valid integer value".
int parseInt(std::string_view text);

// parseReal / parseInt that answer false instead of throwing.
bool tryParseReal(std::string_view text, char decimalSeparator, Ext& value);
bool tryParseInt(std::string_view text, int& value);

// General format with at most 15 significant digits: fixed notation for
// magnitudes from 0.00001 with at most 15 integer digits, otherwise
// scientific ("1E-6", "1,5E20"); trailing zeros removed.
std::string formatGeneral(Ext value, char decimalSeparator);

// Nearest integer, ties to the even integer (2.5 -> 2, 3.5 -> 4).
// Throws ArithmeticError when the value has no 64-bit integer.
std::int64_t roundHalfEven(Ext value);

// RoundTo(x, digit) with digit = −n: x·10ⁿ rounded (ties to even), then
// multiplied by 10⁻ⁿ; roundTo(8.3999996, -1) is 8.4.
Ext roundTo(Ext value, int digit);

}  // namespace kellerix
