// Number conventions of the whole program: the grammar of number texts,
// the general 15-digit format, rounding with ties to even, and the check
// that turns floating-point faults into errors.
//
// Physical quantities are stored as float; expressions are evaluated in
// long double (x87 extended here) and rounded where they are stored.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kellerix {

// Extended precision, the type every expression of the calculation uses.
using Ext = long double;

// A text that is not a valid number; the message quotes the text.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Floating-point division by zero, invalid operation or overflow.
class ArithmeticError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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

// Checks the floating-point status flags for division by zero, invalid
// operation and overflow; clears them and throws ArithmeticError when one
// is raised.
void checkFloatingPoint();

// Clears the floating-point status flags (the start of a checked section).
void clearFloatingPoint();

}  // namespace kellerix
