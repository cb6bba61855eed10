#include "simulation/block_size.h"

#include <vector>

#include "model/message_catalogue.h"
#include "model/number_text.h"

namespace kellerix {

std::optional<std::string> blockSizeWarning(const CalculationParameters& p, char decimalSeparator)
{
    struct Face {
        const char* name;
        const std::string& block;
        const std::string& building;
    };
    const Face faces[] = {{QT_TRANSLATE_NOOP("Run", "нижняя (под полом)"), p.Depth, p.HouseDepth},
                          {QT_TRANSLATE_NOOP("Run", "по длине (за стеной 2)"), p.Length, p.HouseLength},
                          {QT_TRANSLATE_NOOP("Run", "по ширине (за стеной 1)"), p.Width, p.HouseWidth}};
    std::string close;
    for (const Face& f : faces) {
        Ext block = 0, building = 0;
        if (!tryParseReal(f.block, decimalSeparator, block) || !tryParseReal(f.building, decimalSeparator, building))
            return std::nullopt;
        const Ext margin = block - building;
        if (margin < MinimumSoilMargin)
            close += std::string(close.empty() ? "" : ", ") +
                     fillPlaceholders(translate("Run", "%1 — %2 м"),
                                      {translate("Run", f.name), formatGeneral(roundTo(margin, -2), decimalSeparator)});
    }
    if (close.empty()) return std::nullopt;
    return fillPlaceholders(translate("Run", "Внимание: грани расчетного массива ближе %1 м к зданию (%2). Грани "
                                             "массива не пропускают тепло, поэтому пиковые теплопотери нижних уровней "
                                             "получаются заниженными; увеличьте массив. Расчет продолжается."),
                            {formatGeneral(MinimumSoilMargin, decimalSeparator), close});
}

}  // namespace kellerix
