#include "model/floating_point.h"

#include <cfenv>

namespace kellerix {

void clearFloatingPoint() { std::feclearexcept(FE_ALL_EXCEPT); }

void checkFloatingPoint()
{
    const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    if (!raised) return;
    std::feclearexcept(FE_ALL_EXCEPT);
    if (raised & FE_DIVBYZERO) throw ArithmeticError("Деление на ноль в вычислениях с плавающей точкой");
    if (raised & FE_INVALID) throw ArithmeticError("Недопустимая операция в вычислениях с плавающей точкой");
    throw ArithmeticError("Переполнение в вычислениях с плавающей точкой");
}

}  // namespace kellerix
