#include "solver/thin_layers.h"

#include <algorithm>
#include <cstddef>

namespace kellerix {

namespace {

// Two layers in series as one: thickness, resistance and heat capacity
// add up.
WallLayer inSeries(const WallLayer& a, const WallLayer& b)
{
    WallLayer joined;
    joined.Thickness = a.Thickness + b.Thickness;
    const double resistance = a.Thickness / a.Conductivity + b.Thickness / b.Conductivity;  // m²·K/W
    joined.Conductivity = joined.Thickness / resistance;
    joined.Capacity = (a.Capacity * a.Thickness + b.Capacity * b.Thickness) / joined.Thickness;
    return joined;
}

}  // namespace

std::vector<WallLayer> joinThinLayers(std::vector<WallLayer> layers, double finestStep)
{
    const double thin = ThinLayerFraction * finestStep;
    while (layers.size() > 1) {
        // The thinnest layer first: joining it may make its neighbour
        // thick enough to stand on its own.
        std::size_t thinnest = 0;
        for (std::size_t l = 1; l < layers.size(); ++l)
            if (layers[l].Thickness < layers[thinnest].Thickness) thinnest = l;
        if (layers[thinnest].Thickness >= thin) break;
        std::size_t other;
        if (thinnest == 0)
            other = 1;
        else if (thinnest + 1 == layers.size())
            other = thinnest - 1;
        else
            other = layers[thinnest - 1].Thickness >= layers[thinnest + 1].Thickness ? thinnest - 1 : thinnest + 1;
        const std::size_t first = std::min(thinnest, other);
        layers[first] = inSeries(layers[first], layers[first + 1]);
        layers.erase(layers.begin() + static_cast<std::ptrdiff_t>(first) + 1);
    }
    return layers;
}

BuildingBlock withThinLayersJoined(BuildingBlock building, double finestStep)
{
    for (auto& layers : building.Layers) layers = joinThinLayers(std::move(layers), finestStep);
    return building;
}

}  // namespace kellerix
