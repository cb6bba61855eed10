#include "results/norms_table.h"

#include <cmath>

namespace kellerix {

NormValue normRatio(const NormValue& numerator, const NormValue& denominator)
{
    if (!numerator) return NormValue::none(numerator.Reason);
    if (!denominator) return NormValue::none(denominator.Reason);
    if (*denominator.Value == 0) return NormValue::none("делитель равен нулю");
    const double r = *numerator.Value / *denominator.Value;
    if (!std::isfinite(r)) return NormValue::none("отношение не определено");
    return NormValue::of(r);
}

const std::vector<std::string>& normsColumnCaptions()
{
    static const std::vector<std::string> captions{
        "Уровень",
        "Расчет: пик, Вт",
        "Расчет: среднее за холодный месяц, Вт",
        "ISO 13370: холодный месяц, Вт",
        "Зонный метод, Вт",
        "Пик / ISO 13370",
        "Холодный месяц / ISO 13370",
        "Пик / зонный метод",
    };
    return captions;
}

}  // namespace kellerix
