#include "model/floating_point.h"

#include <cfenv>

namespace kellerix {

void clearFloatingPoint() { std::feclearexcept(FE_ALL_EXCEPT); }

void checkFloatingPoint()
{
    const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    if (!raised) return;
    std::feclearexcept(FE_ALL_EXCEPT);
    if (raised & FE_DIVBYZERO)
        throw ArithmeticError(Message("Arithmetic", "Деление на ноль в вычислениях с плавающей точкой"));
    if (raised & FE_INVALID)
        throw ArithmeticError(Message("Arithmetic", "Недопустимая операция в вычислениях с плавающей точкой"));
    throw ArithmeticError(Message("Arithmetic", "Переполнение в вычислениях с плавающей точкой"));
}

}  // namespace kellerix
