#include "results/run_history.h"

#include <algorithm>

namespace kellerix {

void LevelLossHistory::reset(int levelCount, std::size_t steps)
{
    StepDate.clear();
    StepDate.reserve(steps);
    LevelLoss.assign(static_cast<std::size_t>(std::max(levelCount, 0)), {});
    for (std::vector<float>& level : LevelLoss) level.reserve(steps);
    for (std::vector<float>* total : {&FloorTotal, &Wall1Total, &Wall2Total}) {
        total->clear();
        total->reserve(steps);
    }
}

void LevelLossHistory::record(Date currentDate, const ResultsStore& store)
{
    StepDate.push_back(currentDate);
    for (std::size_t v = 0; v < LevelLoss.size(); ++v) LevelLoss[v].push_back(store.levelStepLoss(v));
    FloorTotal.push_back(store.FloorTotalLoss);
    Wall1Total.push_back(store.wall1StepLoss());
    Wall2Total.push_back(store.wall2StepLoss());
}

void LowestTemperatures::update(const Field3D& t)
{
    float* low = lowest_.data();
    const float* now = t.data();
    const std::size_t n = lowest_.size();
    for (std::size_t x = 0; x < n; ++x) low[x] = now[x] < low[x] ? now[x] : low[x];
}

std::vector<double> uniformNodeDepths(int rows, float dx)
{
    std::vector<double> depth(static_cast<std::size_t>(std::max(rows, 0)));
    for (std::size_t i = 0; i < depth.size(); ++i) depth[i] = static_cast<double>(Ext(i) * Ext(dx));
    return depth;
}

namespace {

std::vector<std::optional<float>> frozenFractionDepth(const Field3D& lowest, int length, float freezing,
                                                      const std::vector<double>& nodeDepth, float halfBand)
{
    const int rows = std::min(lowest.depthSize(), static_cast<int>(nodeDepth.size()));
    const double top = double(freezing) + double(halfBand);
    std::vector<std::optional<float>> depth(static_cast<std::size_t>(lowest.widthSize()));
    for (int k = 0; k < lowest.widthSize(); ++k)
        for (int i = rows - 1; i >= 0; --i) {
            const double t = lowest(i, length, k);
            if (!(t < top)) continue;
            const auto row = static_cast<std::size_t>(i);
            const double upper = i > 0 ? (nodeDepth[row - 1] + nodeDepth[row]) / 2 : nodeDepth[row];
            const double lower = i + 1 < rows ? (nodeDepth[row] + nodeDepth[row + 1]) / 2 : nodeDepth[row];
            const double fraction = std::clamp((top - t) / (2 * double(halfBand)), 0.0, 1.0);
            depth[static_cast<std::size_t>(k)] = static_cast<float>(upper + fraction * (lower - upper));
            break;
        }
    return depth;
}

}  // namespace

std::vector<std::optional<float>> frostDepth(const Field3D& lowest, int length, float freezing,
                                             const std::vector<double>& nodeDepth, float halfBand)
{
    if (halfBand > 0) return frozenFractionDepth(lowest, length, freezing, nodeDepth, halfBand);
    const int rows = std::min(lowest.depthSize(), static_cast<int>(nodeDepth.size()));
    std::vector<std::optional<float>> depth(static_cast<std::size_t>(lowest.widthSize()));
    for (int k = 0; k < lowest.widthSize(); ++k)
        for (int i = rows - 1; i >= 0; --i) {
            const float frozen = lowest(i, length, k);
            if (!(frozen < freezing)) continue;
            const auto row = static_cast<std::size_t>(i);
            Ext z = nodeDepth[row];
            // The node under it did not go below the freezing point: the
            // point is crossed between the two.
            if (i + 1 < rows) {
                const float thawed = lowest(i + 1, length, k);
                z += (Ext(freezing) - Ext(frozen)) / (Ext(thawed) - Ext(frozen)) *
                     (Ext(nodeDepth[row + 1]) - Ext(nodeDepth[row]));
            }
            depth[static_cast<std::size_t>(k)] = static_cast<float>(z);
            break;
        }
    return depth;
}

}  // namespace kellerix
