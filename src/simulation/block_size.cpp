#include "simulation/block_size.h"

#include "model/message_catalogue.h"
#include "model/number_text.h"

namespace kellerix {

std::optional<std::array<FaceMargin, BlockFaceCount>> faceMargins(const CalculationParameters& p, char decimalSeparator)
{
    struct Face {
        BlockFace face;
        const char* name;
        const std::string& block;
        const std::string& building;
    };
    const Face faces[BlockFaceCount] = {
        {BlockFace::Bottom, QT_TRANSLATE_NOOP("Run", "нижняя (под полом)"), p.Depth, p.HouseDepth},
        {BlockFace::Length, QT_TRANSLATE_NOOP("Run", "по длине (за стеной 2)"), p.Length, p.HouseLength},
        {BlockFace::Width, QT_TRANSLATE_NOOP("Run", "по ширине (за стеной 1)"), p.Width, p.HouseWidth}};
    std::array<FaceMargin, BlockFaceCount> out{};
    for (int n = 0; n < BlockFaceCount; ++n) {
        const Face& f = faces[n];
        Ext block = 0, building = 0;
        if (!tryParseReal(f.block, decimalSeparator, block) || !tryParseReal(f.building, decimalSeparator, building))
            return std::nullopt;
        const Ext margin = block - building;
        out[static_cast<std::size_t>(n)] = {f.face, f.name, margin, margin < MinimumSoilMargin};
    }
    return out;
}

std::optional<std::string> blockSizeWarning(const CalculationParameters& p, char decimalSeparator)
{
    const auto margins = faceMargins(p, decimalSeparator);
    if (!margins) return std::nullopt;
    std::string close;
    for (const FaceMargin& f : *margins)
        if (f.TooClose)
            close +=
                std::string(close.empty() ? "" : ", ") +
                fillPlaceholders(translate("Run", "%1 — %2 м"),
                                 {translate("Run", f.Name), formatGeneral(roundTo(f.Margin, -2), decimalSeparator)});
    if (close.empty()) return std::nullopt;
    return fillPlaceholders(translate("Run", "Внимание: грани расчетного массива ближе %1 м к зданию (%2). Грани "
                                             "массива не пропускают тепло, поэтому пиковые теплопотери нижних уровней "
                                             "получаются заниженными; увеличьте массив. Расчет продолжается."),
                            {formatGeneral(MinimumSoilMargin, decimalSeparator), close});
}

}  // namespace kellerix
