#include "solver/field.h"

#include <algorithm>

namespace kellerix {

std::uint64_t fieldValueCount(const GridCounts& g)
{
    if (g.DepthKnots < 0 || g.LengthKnots < 0 || g.WidthKnots < 0) return 0;
    return (static_cast<std::uint64_t>(g.DepthKnots) + 1) * (static_cast<std::uint64_t>(g.LengthKnots) + 1) *
           (static_cast<std::uint64_t>(g.WidthKnots) + 1);
}

Field3D::Field3D(const GridCounts& g, float initial)
    : depthSize_(g.DepthKnots + 1),
      lengthSize_(g.LengthKnots + 1),
      widthSize_(g.WidthKnots + 1),
      data_(fieldValueCount(g), initial)
{
}

void Field3D::fill(float value) { std::fill(data_.begin(), data_.end(), value); }

}  // namespace kellerix
