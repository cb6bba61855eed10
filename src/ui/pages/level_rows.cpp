#include "pages/level_rows.h"

void LevelRows::resize(std::vector<kellerix::TemperatureLevel>& levels, std::size_t count)
{
    if (count < levels.size()) {
        if (removed_.size() < levels.size()) removed_.resize(levels.size());
        for (std::size_t i = count; i < levels.size(); ++i) removed_[i] = levels[i];
        levels.resize(count);
        return;
    }
    levels.reserve(count);
    for (std::size_t i = levels.size(); i < count; ++i)
        levels.push_back(i < removed_.size() ? removed_[i] : kellerix::TemperatureLevel{});
}
