// The arithmetic of the calculation: physical quantities are stored as
// float, expressions are evaluated in the x87 extended type and rounded
// where they are stored; floating-point faults become errors at the check
// points of a run.
#pragma once

#include <limits>

#include "model/error.h"

namespace kellerix {

// Extended precision, the type every expression of the calculation uses.
using Ext = long double;

// The results are compared bit for bit; they hold only with the 80-bit
// extended type (64-bit mantissa).
static_assert(std::numeric_limits<Ext>::digits == 64, "long double must be the x87 extended type");

// Floating-point division by zero, invalid operation or overflow.
class ArithmeticError : public Error {
public:
    using Error::Error;
};

// Checks the floating-point status flags for division by zero, invalid
// operation and overflow; clears them and throws ArithmeticError when one
// is raised.
void checkFloatingPoint();

// Clears the floating-point status flags (the start of a checked section).
void clearFloatingPoint();

}  // namespace kellerix
