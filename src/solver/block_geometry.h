// The building corner in the soil block, as both soil models see it: what
// a point of the block lies in (room air, the enclosure of a border, or
// soil), the border of a wall at a depth, the room air a node of an inner
// surface sees, and the nodes of the three inner surfaces laid out as the
// tables of their fluxes.
//
// Coordinates: depth z down from the ground surface, length x and width y
// from the building's symmetry planes; in node indices on the uniform
// grid, in metres on the graded one.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "model/calculation_parameters.h"
#include "solver/field.h"

namespace kellerix {

// Border of a wall at depth z: insulated above the warm-wall depth, in the
// ground from it down.
template <class T>
constexpr int wallBorder(T z, T warmWallDepth)
{
    return z < warmWallDepth ? InsulatedWallInGround : WallInGround;
}

enum class BlockPart { Room, Enclosure, Soil };

// What a point lies in; Border is that of the enclosure (−1 elsewhere).
struct PartAt {
    BlockPart Part = BlockPart::Soil;
    int Border = -1;
};

// The room reaches from the ground surface down to Depth and from the
// symmetry planes out to Length and Width; the walls stand beyond it
// (x ≥ Length or y ≥ Width), down to the underside of the floor, each as
// thick as the enclosure of its border at that depth; the floor lies
// under the room (z ≥ Depth). The walls wrap around the corner and take
// the edges they share with the floor.
template <class T>
struct BuildingCorner {
    T Depth{}, Length{}, Width{};
    T WarmWallDepth{};
    std::array<T, BorderCount> Thickness{};  // per border
};

template <class T>
PartAt partAt(const BuildingCorner<T>& c, T z, T x, T y)
{
    if (z < c.Depth && x < c.Length && y < c.Width) return {BlockPart::Room};
    const int wall = wallBorder(z, c.WarmWallDepth);
    const T wallThickness = c.Thickness[static_cast<std::size_t>(wall)];
    const T bottom = c.Depth + c.Thickness[Floor];
    if (z < bottom && x < c.Length + wallThickness && y < c.Width + wallThickness && (x >= c.Length || y >= c.Width))
        return {BlockPart::Enclosure, wall};
    if (z >= c.Depth && z < bottom && x < c.Length && y < c.Width) return {BlockPart::Enclosure, Floor};
    return {BlockPart::Soil};
}

// The uniform grid's corner in node indices: every enclosure one node
// thick, on the planes z = D, x = L and y = W.
BuildingCorner<int> nodeCorner(const GridCounts& g);

// The row of room air that a node at depth z sees: its own above the
// floor, the lowest room row from the floor down. The room air is the same
// across a row (it is written row by row), so the level's air is read from
// one node of the row, the room's far corner [row][L−1][W−1].
inline int roomAirRow(const GridCounts& g, int z) { return std::min(z, g.HouseDepthKnots - 1); }
inline std::ptrdiff_t roomAirNode(const Field3D& field, const GridCounts& g, int z)
{
    return field.index(roomAirRow(g, z), g.HouseLengthKnots - 1, g.HouseWidthKnots - 1);
}

// The inner surfaces: wall 1 on the plane y = W, tabled [z][x]; wall 2 on
// x = L, tabled [z][y]; the floor on z = D, tabled [y][x].
enum class InnerSurface { Wall1, Wall2, Floor };
// Which of its nodes: those that face the room air (z < D, x < L, y < W),
// or also those on the edges where it meets the other enclosures
// (z ≤ D, x ≤ L, y ≤ W), where a node of the graded grid has a part of
// its patch.
enum class SurfaceNodes { FacingRoom, WithEdges };

struct TableShape {
    int Rows = 0, Columns = 0;
};
TableShape surfaceTable(const GridCounts& g, InnerSurface surface, SurfaceNodes nodes);

// Border of the enclosure behind an inner-surface node at depth z.
inline int surfaceBorder(const GridCounts& g, InnerSurface surface, int z)
{
    return surface == InnerSurface::Floor ? Floor : wallBorder(z, g.WarmWallKnots);
}

// fn(row, column, z, x, y) for every node of the surface's table, row by
// row.
template <class Fn>
void forSurfaceNodes(const GridCounts& g, InnerSurface surface, SurfaceNodes nodes, Fn fn)
{
    const TableShape t = surfaceTable(g, surface, nodes);
    for (int r = 0; r < t.Rows; ++r)
        for (int c = 0; c < t.Columns; ++c) switch (surface) {
            case InnerSurface::Wall1: fn(r, c, r, c, g.HouseWidthKnots); break;
            case InnerSurface::Wall2: fn(r, c, r, g.HouseLengthKnots, c); break;
            case InnerSurface::Floor: fn(r, c, g.HouseDepthKnots, c, r); break;
            }
}

}  // namespace kellerix
