#include "solver/block_geometry.h"

namespace kellerix {

BuildingCorner<int> nodeCorner(const GridCounts& g)
{
    BuildingCorner<int> c;
    c.Depth = g.HouseDepthKnots;
    c.Length = g.HouseLengthKnots;
    c.Width = g.HouseWidthKnots;
    c.WarmWallDepth = g.WarmWallKnots;
    c.Thickness.fill(1);
    return c;
}

TableShape surfaceTable(const GridCounts& g, InnerSurface surface, SurfaceNodes nodes)
{
    const int edge = nodes == SurfaceNodes::WithEdges ? 1 : 0;
    const int D = g.HouseDepthKnots + edge, L = g.HouseLengthKnots + edge, W = g.HouseWidthKnots + edge;
    switch (surface) {
    case InnerSurface::Wall1: return {D, L};
    case InnerSurface::Wall2: return {D, W};
    case InnerSurface::Floor: break;
    }
    return {W, L};
}

}  // namespace kellerix
