#include "model/enclosure_layers.h"

#include <algorithm>

#include "model/number_text.h"

namespace kellerix {
namespace {

std::size_t index(int i) { return static_cast<std::size_t>(i); }

}  // namespace

void insertLayer(CalculationParameters& p, int border, int slot, const std::string& name)
{
    LayerNames& names = p.LayerNamesArray[index(border)];
    LayerPars& values = p.LayerParsArray[index(border)];
    // A border that fills every slot loses its last layer.
    const int last = std::min(layerCount(p, border), LayerSlots - 1) - 1;
    for (int k = last; k >= slot; --k) {
        names[index(k + 1)] = names[index(k)];
        values[index(k + 1)] = values[index(k)];
    }
    names[index(slot)] = name;
}

void removeLayer(CalculationParameters& p, int border, int slot)
{
    LayerNames& names = p.LayerNamesArray[index(border)];
    LayerPars& values = p.LayerParsArray[index(border)];
    const int last = layerCount(p, border) - 1;
    for (int k = slot; k < last; ++k) {
        names[index(k)] = names[index(k + 1)];
        values[index(k)] = values[index(k + 1)];
    }
    if (last >= 0) {
        names[index(last)].clear();
        values[index(last)] = {0, 0, 0, 0};
    }
}

void setLayerValues(CalculationParameters& p, int border, int slot, const LayerValueTexts& texts, char decimalSeparator)
{
    std::array<float, 4>& values = p.LayerParsArray[index(border)][index(slot)];
    for (std::size_t v = 0; v < texts.size(); ++v) values[v] = parseFloat(texts[v], decimalSeparator);
}

void setLayer(CalculationParameters& p, int border, int slot, const std::string& name, const LayerValueTexts& texts,
              char decimalSeparator)
{
    p.LayerNamesArray[index(border)][index(slot)] = name;
    setLayerValues(p, border, slot, texts, decimalSeparator);
}

}  // namespace kellerix
