#include "solver/line_sweep.h"

#include <vector>

namespace kellerix {

LaneCoefficients laneCoefficients(int nodes)
{
    thread_local std::vector<float> alfa, beta;
    const std::size_t size = static_cast<std::size_t>(nodes) * LineGroup::Capacity;
    if (alfa.size() < size) {
        alfa.resize(size);
        beta.resize(size);
    }
    return {alfa.data(), beta.data()};
}

}  // namespace kellerix
