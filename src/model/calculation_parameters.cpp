#include "model/calculation_parameters.h"

#include "model/number_text.h"

namespace kellerix {

int layerCount(const CalculationParameters& p, int border)
{
    const LayerNames& names = p.LayerNamesArray[static_cast<std::size_t>(border)];
    int n = 0;
    while (n < LayerSlots && !names[static_cast<std::size_t>(n)].empty()) ++n;
    return n;
}

void convertSoilTable(CalculationParameters& p, char decimalSeparator)
{
    for (std::size_t i = 0; i < p.SoilTexts.size(); ++i)
        p.SoilLayerParsArray[i] = parseFloat(p.SoilTexts[i], decimalSeparator);
}

void resizeLevelTable(CalculationParameters& p, const std::string& countText)
{
    const int n = parseInt(countText);
    if (n > MaxLevelCount)
        throw ConversionError(Message("Levels", "Число температурных уровней «%1» больше допустимого: не больше %2.")
                                  .arg(countText)
                                  .arg(std::to_string(MaxLevelCount)));
    if (n > 0) p.Levels.resize(static_cast<std::size_t>(n));
}

std::string houseDepthFromLevels(const CalculationParameters& p, const std::string& levelCountText,
                                 char decimalSeparator)
{
    const int n = parseInt(levelCountText);
    float sum = 0;
    for (int r = 0; r < n; ++r) {
        const std::string height =
            r < static_cast<int>(p.Levels.size()) ? p.Levels[static_cast<std::size_t>(r)].Height : "";
        sum = static_cast<float>(Ext(sum) + parseReal(height, decimalSeparator));
    }
    return formatGeneral(roundTo(sum, -1), decimalSeparator);
}

const char* borderName(int border)
{
    switch (border) {
    case WallInGround: return "Стена в грунте";
    case InsulatedWallInGround: return "Утепленная стена в грунте";
    case Floor: return "Пол";
    default: return "";
    }
}

}  // namespace kellerix
