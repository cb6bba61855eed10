#include "solver/conservative_grid.h"

#include <algorithm>

namespace kellerix {

double BuildingBlock::thickness(int border) const
{
    double t = 0;
    for (const WallLayer& l : Layers[static_cast<std::size_t>(border)]) t += l.Thickness;
    return t;
}

namespace {

// Planes of the enclosure's layer boundaries from `inner` outward.
void addLayerPlanes(std::vector<MeshPlane>& planes, double inner, const std::vector<WallLayer>& layers)
{
    double at = inner;
    for (const WallLayer& l : layers) {
        at += l.Thickness;
        planes.push_back({at, true});
    }
}

}  // namespace

// Around a boundary between levels the spacing grows from this many
// finest steps: the room air changes there, but the wall's flux does not
// turn as sharply as at the building's faces.
constexpr double LevelBoundaryStepRatio = 3;

static std::array<std::vector<MeshPlane>, 3> conservativePlanes(const BuildingBlock& b, const GridGrading& grading)
{
    std::vector<MeshPlane> z{{0, true}, {b.HouseDepth, true}, {b.BlockDepth, false}};
    if (b.WarmWallDepth > 0 && b.WarmWallDepth < b.HouseDepth + b.thickness(Floor))
        z.push_back({b.WarmWallDepth, true});
    addLayerPlanes(z, b.HouseDepth, b.Layers[Floor]);
    // A boundary between levels lies halfway between two node planes a
    // finest step apart, so that each node's patch of wall belongs to one
    // level; the spacing grows from LevelBoundaryStepRatio finest steps
    // there, where the room air changes.
    std::vector<MeshPlane> levelPlanes;
    double top = 0;
    for (double h : b.LevelHeights) {
        top += h;
        const double half = grading.FinestStep / 2;
        if (top - half > 0 && top + half < b.HouseDepth) {
            levelPlanes.push_back({top - half, true, LevelBoundaryStepRatio * grading.FinestStep});
            levelPlanes.push_back({top + half, true, LevelBoundaryStepRatio * grading.FinestStep});
        }
    }
    z.insert(z.end(), levelPlanes.begin(), levelPlanes.end());
    std::vector<MeshPlane> x{{0, false}, {b.HouseLength, true}, {b.BlockLength, false}};
    std::vector<MeshPlane> y{{0, false}, {b.HouseWidth, true}, {b.BlockWidth, false}};
    for (int wall : {WallInGround, InsulatedWallInGround}) {
        addLayerPlanes(x, b.HouseLength, b.Layers[static_cast<std::size_t>(wall)]);
        addLayerPlanes(y, b.HouseWidth, b.Layers[static_cast<std::size_t>(wall)]);
    }
    return {z, x, y};
}

double conservativeNodeCount(const BuildingBlock& building, const GridGrading& grading)
{
    const auto planes = conservativePlanes(building, grading);
    return gradedNodeCount(planes[0], grading) * gradedNodeCount(planes[1], grading) *
           gradedNodeCount(planes[2], grading);
}

ConservativeGrid conservativeGrid(const BuildingBlock& b, const GridGrading& grading)
{
    ConservativeGrid g;
    const auto [z, x, y] = conservativePlanes(b, grading);
    g.Z = gradedCoordinates(z, grading);
    g.X = gradedCoordinates(x, grading);
    g.Y = gradedCoordinates(y, grading);

    GridCounts& c = g.Counts;
    c.DepthKnots = static_cast<int>(g.Z.size()) - 1;
    c.LengthKnots = static_cast<int>(g.X.size()) - 1;
    c.WidthKnots = static_cast<int>(g.Y.size()) - 1;
    c.HouseDepthKnots = nearestIndex(g.Z, b.HouseDepth);
    c.HouseLengthKnots = nearestIndex(g.X, b.HouseLength);
    c.HouseWidthKnots = nearestIndex(g.Y, b.HouseWidth);
    c.WarmWallKnots = std::clamp(nearestIndex(g.Z, b.WarmWallDepth), 1, c.HouseDepthKnots);

    // Level v owns the room rows down to its lower boundary below the one
    // above it; the last level reaches down to the floor when the levels
    // fill the building's depth.
    double upper = 0, levelTop = 0;
    for (std::size_t v = 0; v < b.LevelHeights.size(); ++v) {
        levelTop += b.LevelHeights[v];
        const double lower = levelTop;
        std::int64_t first = -1, last = -2;
        for (int r = 1; r < c.HouseDepthKnots; ++r) {
            const double zr = g.Z[static_cast<std::size_t>(r)];
            // A node on a boundary (other planes of the building can put
            // one there) belongs to the level above it.
            if (zr > upper && zr <= lower) {
                if (first < 0) first = r;
                last = r;
            }
        }
        if (first < 0) {
            // A level too low for a row of its own.
            first = g.FirstRow.empty() ? 1 : g.LastRow.back() + 1;
            last = first - 1;
        }
        g.FirstRow.push_back(first);
        g.LastRow.push_back(last);
        upper = lower;
    }
    return g;
}

}  // namespace kellerix
