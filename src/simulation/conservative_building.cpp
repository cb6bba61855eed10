#include "simulation/conservative_building.h"

#include "model/number_text.h"
#include "simulation/derived_constants.h"

namespace kellerix {

BuildingBlock conservativeBuilding(const CalculationParameters& p, char sep, int levelCount)
{
    BuildingBlock b;
    b.BlockDepth = double(parseReal(p.Depth, sep));
    b.BlockLength = double(parseReal(p.Length, sep));
    b.BlockWidth = double(parseReal(p.Width, sep));
    b.HouseDepth = double(parseReal(p.HouseDepth, sep));
    b.HouseLength = double(parseReal(p.HouseLength, sep));
    b.HouseWidth = double(parseReal(p.HouseWidth, sep));
    b.WarmWallDepth = double(parseReal(p.WarmWallDepth, sep));
    for (int border = 0; border < BorderCount; ++border) {
        const auto bi = static_cast<std::size_t>(border);
        for (int l = 0; l < layerCount(p, border); ++l) {
            // Thickness, heat capacity, density, conductivity.
            const auto& v = p.LayerParsArray[bi][static_cast<std::size_t>(l)];
            b.Layers[bi].push_back({double(v[0]), double(v[3]), double(v[1]) * double(v[2])});
        }
    }
    for (int v = 1; v <= levelCount; ++v) b.LevelHeights.push_back(double(parseReal(levelRow(p, v).Height, sep)));
    return b;
}

}  // namespace kellerix
