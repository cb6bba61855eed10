// The accurate (conservative) model's block as entered and its grid: node
// planes through the rooms' inner surfaces, every layer boundary of the
// enclosures, their outer surfaces and the block's faces, with a spacing
// that is finest at those planes and at the ground surface and grows away
// from them (graded_mesh.h); the node rows of each level.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/block_geometry.h"
#include "solver/graded_mesh.h"

namespace kellerix {

// One layer of an enclosure.
struct WallLayer {
    double Thickness = 0;     // m
    double Conductivity = 0;  // λ, W/(m·K)
    double Capacity = 0;      // c·ρ, J/(m³·K)
};

// The building corner and the block as entered, m. Coordinates: depth z
// down from the ground surface, length x and width y from the building's
// symmetry planes.
struct BuildingBlock {
    double BlockDepth = 0, BlockLength = 0, BlockWidth = 0;
    double HouseDepth = 0, HouseLength = 0, HouseWidth = 0;
    // The walls are of border 1 (insulated) above this depth, of border 0
    // below it.
    double WarmWallDepth = 0;
    // Per border, the room side first.
    std::array<std::vector<WallLayer>, BorderCount> Layers;
    // Heights of the underground levels from the top, m.
    std::vector<double> LevelHeights;

    double thickness(int border) const;
};

// The conservative model's grid: node coordinates per direction and the
// counts of the common grid vocabulary (each the last index of its
// direction or the index of the building's plane).
struct ConservativeGrid {
    std::vector<double> Z, X, Y;  // m
    GridCounts Counts;
    // Node rows of the levels (row 0 and then FirstRow..LastRow of each),
    // each row's patch of wall lying inside one level: two node planes half
    // the finest step above and below each boundary between levels.
    std::vector<std::int64_t> FirstRow, LastRow;
};

ConservativeGrid conservativeGrid(const BuildingBlock& building, const GridGrading& grading);
// Its number of nodes, without making it.
double conservativeNodeCount(const BuildingBlock& building, const GridGrading& grading);
}  // namespace kellerix
