#include "simulation/block_size.h"

#include <vector>

#include "model/number_text.h"

namespace kellerix {

std::optional<std::string> blockSizeWarning(const CalculationParameters& p, char decimalSeparator)
{
    struct Face {
        const char* name;
        const std::string& block;
        const std::string& building;
    };
    const Face faces[] = {{"нижняя (под полом)", p.Depth, p.HouseDepth},
                          {"по длине (за стеной 2)", p.Length, p.HouseLength},
                          {"по ширине (за стеной 1)", p.Width, p.HouseWidth}};
    std::string close;
    for (const Face& f : faces) {
        Ext block = 0, building = 0;
        if (!tryParseReal(f.block, decimalSeparator, block) || !tryParseReal(f.building, decimalSeparator, building))
            return std::nullopt;
        const Ext margin = block - building;
        if (margin < MinimumSoilMargin)
            close += std::string(close.empty() ? "" : ", ") + f.name + " — " +
                     formatGeneral(roundTo(margin, -2), decimalSeparator) + " м";
    }
    if (close.empty()) return std::nullopt;
    return "Внимание: грани расчетного массива ближе " + formatGeneral(MinimumSoilMargin, decimalSeparator) +
           " м к зданию (" + close +
           "). Грани массива не пропускают тепло, поэтому пиковые теплопотери нижних уровней получаются "
           "заниженными; увеличьте массив. Расчет продолжается.";
}

}  // namespace kellerix
