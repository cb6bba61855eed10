#include "simulation/wall_stiffness.h"

#include <cmath>

#include "model/message_catalogue.h"
#include "model/number_text.h"
#include "simulation/equivalent_enclosure.h"

namespace kellerix {

std::optional<std::string> stiffWallWarning(const CalculationParameters& p, char decimalSeparator)
{
    if (p.ConservativeModel) return std::nullopt;
    Ext dx = 0;
    int timeStep = 0;
    if (!tryParseReal(p.DimensionStep, decimalSeparator, dx) || !tryParseInt(p.TimeStep, timeStep)) return std::nullopt;
    const float step = static_cast<float>(dx);
    if (!(step > 0) || timeStep <= 0) return std::nullopt;

    std::string walls;
    for (int b = 0; b < BorderCount; ++b) {
        // Layers the run refuses (no thickness, no capacity) are left to it.
        bool usable = layerCount(p, b) > 0;
        for (int l = 0; l < layerCount(p, b); ++l)
            for (float v : p.LayerParsArray[static_cast<std::size_t>(b)][static_cast<std::size_t>(l)])
                usable = usable && v > 0 && std::isfinite(v);
        if (!usable) continue;
        const EquivalentEnclosure e = EquiWall(p, b, step);
        const double fourier = double(e.Diffusivity) * timeStep / (double(step) * double(step));
        if (!(fourier > HighestWallFourierNumber)) continue;
        walls += std::string(walls.empty() ? "" : "; ") + "«" + borderName(b) + "» — " +
                 formatGeneral(roundTo(fourier, -2), decimalSeparator);
    }
    if (walls.empty()) return std::nullopt;
    return fillPlaceholders(
        translate("Run", "Внимание: ограждение отдает тепло за шаг по времени быстрее, чем его может учесть "
                         "стандартная модель грунта (число Фурье эквивалентного слоя a·Δt/Δx² больше %1: %2). Пиковые "
                         "потери через него получаются заниженными, вплоть до отрицательных. Выберите точную модель "
                         "грунта («Модель грунта» на вкладке «Расчет», Conservative model=1), уменьшите шаг по "
                         "времени или проверьте толщину слоев. Расчет продолжается."),
        {formatGeneral(HighestWallFourierNumber, decimalSeparator), walls});
}

}  // namespace kellerix
