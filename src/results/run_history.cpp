#include "results/run_history.h"

#include <algorithm>

namespace kellerix {

void LevelLossHistory::reset(int levelCount, std::size_t steps)
{
    StepDate.clear();
    StepDate.reserve(steps);
    LevelLoss.assign(static_cast<std::size_t>(std::max(levelCount, 0)), {});
    for (std::vector<float>& level : LevelLoss) level.reserve(steps);
    FloorTotal.clear();
    FloorTotal.reserve(steps);
}

void LevelLossHistory::record(Date currentDate, const ResultsStore& store)
{
    StepDate.push_back(currentDate);
    for (std::size_t v = 0; v < LevelLoss.size(); ++v) LevelLoss[v].push_back(store.levelStepLoss(v));
    FloorTotal.push_back(store.FloorTotalLoss);
}

void LowestTemperatures::update(const Field3D& t)
{
    float* low = lowest_.data();
    const float* now = t.data();
    const std::size_t n = lowest_.size();
    for (std::size_t x = 0; x < n; ++x) low[x] = now[x] < low[x] ? now[x] : low[x];
}

std::vector<std::optional<float>> frostDepth(const Field3D& lowest, int length, float freezing, float dx)
{
    std::vector<std::optional<float>> depth(static_cast<std::size_t>(lowest.widthSize()));
    for (int k = 0; k < lowest.widthSize(); ++k)
        for (int i = lowest.depthSize() - 1; i >= 0; --i)
            if (lowest(i, length, k) < freezing) {
                depth[static_cast<std::size_t>(k)] = static_cast<float>(Ext(i) * Ext(dx));
                break;
            }
    return depth;
}

}  // namespace kellerix
