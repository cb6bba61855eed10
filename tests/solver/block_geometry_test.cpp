#include "solver/block_geometry.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace kellerix {
namespace {

// A corner of D = 3, L = 2, W = 2 nodes, insulated above I = 1, in a
// block of 6 × 5 × 5.
GridCounts smallGrid()
{
    GridCounts g;
    g.DepthKnots = 6;
    g.LengthKnots = 5;
    g.WidthKnots = 5;
    g.HouseDepthKnots = 3;
    g.HouseLengthKnots = 2;
    g.HouseWidthKnots = 2;
    g.WarmWallKnots = 1;
    return g;
}

struct NodeCase {
    const char* What;
    int Z, X, Y;
    BlockPart Part;
    int Border;
};

void PrintTo(const NodeCase& c, std::ostream* os) { *os << c.What; }

class NodePartTest : public ::testing::TestWithParam<NodeCase> {};

TEST_P(NodePartTest, NodeLiesInItsPart)
{
    const NodeCase& c = GetParam();
    const PartAt at = partAt(nodeCorner(smallGrid()), c.Z, c.X, c.Y);
    EXPECT_EQ(at.Part, c.Part);
    EXPECT_EQ(at.Border, c.Border);
}

constexpr BlockPart Room = BlockPart::Room, Enclosure = BlockPart::Enclosure, Soil = BlockPart::Soil;

INSTANTIATE_TEST_SUITE_P(
    UniformGrid, NodePartTest,
    ::testing::Values(NodeCase{"room at the ground surface", 0, 0, 0, Room, -1},
                      NodeCase{"room by the far corner", 2, 1, 1, Room, -1},
                      NodeCase{"wall 1 above the warm-wall depth", 0, 0, 2, Enclosure, InsulatedWallInGround},
                      NodeCase{"wall 1 at the warm-wall depth", 1, 0, 2, Enclosure, WallInGround},
                      NodeCase{"wall 2 above the warm-wall depth", 0, 2, 1, Enclosure, InsulatedWallInGround},
                      NodeCase{"the walls' corner line", 2, 2, 2, Enclosure, WallInGround},
                      NodeCase{"floor", 3, 1, 0, Enclosure, Floor},
                      NodeCase{"floor edge under wall 2, taken by the wall", 3, 2, 0, Enclosure, WallInGround},
                      NodeCase{"floor edge under wall 1, taken by the wall", 3, 0, 2, Enclosure, WallInGround},
                      NodeCase{"wall 1 outer face", 0, 0, 3, Soil, -1},
                      NodeCase{"wall 2 outer face", 2, 3, 0, Soil, -1}, NodeCase{"floor outer face", 4, 0, 0, Soil, -1},
                      NodeCase{"open ground", 0, 4, 4, Soil, -1}));

// The graded grid's cells in metres: walls of their border's thickness at
// each depth, the floor under the room, a thicker insulated wall above.
TEST(BuildingCornerTest, CellsInMetresTakeTheirEnclosuresThickness)
{
    BuildingCorner<double> c;
    c.Depth = 2.5;
    c.Length = 6;
    c.Width = 4;
    c.WarmWallDepth = 1;
    c.Thickness = {0.3, 0.5, 0.2};  // in ground, insulated, floor
    // Insulated wall 0.5 thick above 1 m, 0.3 below it.
    EXPECT_EQ(partAt(c, 0.5, 1.0, 4.45).Part, Enclosure);
    EXPECT_EQ(partAt(c, 0.5, 1.0, 4.45).Border, InsulatedWallInGround);
    EXPECT_EQ(partAt(c, 1.5, 1.0, 4.45).Part, Soil);
    EXPECT_EQ(partAt(c, 1.5, 1.0, 4.25).Border, WallInGround);
    // The floor reaches 0.2 under the room; the wall goes down with it.
    EXPECT_EQ(partAt(c, 2.6, 3.0, 2.0).Border, Floor);
    EXPECT_EQ(partAt(c, 2.8, 3.0, 2.0).Part, Soil);
    EXPECT_EQ(partAt(c, 2.6, 6.1, 2.0).Border, WallInGround);
    EXPECT_EQ(partAt(c, 2.6, 6.1, 4.1).Border, WallInGround);
    EXPECT_EQ(partAt(c, 2.4, 5.9, 3.9).Part, Room);
}

TEST(RoomAirTest, NodesBelowTheRoomSeeItsLowestRow)
{
    const GridCounts g = smallGrid();
    for (int z = 0; z < g.HouseDepthKnots; ++z) EXPECT_EQ(roomAirRow(g, z), z);
    EXPECT_EQ(roomAirRow(g, g.HouseDepthKnots), g.HouseDepthKnots - 1);
    EXPECT_EQ(roomAirRow(g, g.DepthKnots), g.HouseDepthKnots - 1);
    const Field3D f(g);
    EXPECT_EQ(roomAirNode(f, g, 1), f.index(1, 1, 1));
    EXPECT_EQ(roomAirNode(f, g, 3), f.index(2, 1, 1));
}

using Visit = std::tuple<int, int, int, int, int>;  // row, column, z, x, y

std::set<Visit> visits(const GridCounts& g, InnerSurface s, SurfaceNodes n)
{
    std::set<Visit> v;
    int count = 0;
    forSurfaceNodes(g, s, n, [&](int r, int c, int z, int x, int y) {
        v.insert({r, c, z, x, y});
        ++count;
    });
    EXPECT_EQ(count, static_cast<int>(v.size())) << "a node visited twice";
    return v;
}

TEST(SurfaceNodesTest, TablesHoldTheInnerSurfaceNodes)
{
    const GridCounts g = smallGrid();
    std::set<Visit> wall1, wall2, floor;
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 2; ++x) wall1.insert({z, x, z, x, 2});
    for (int z = 0; z < 3; ++z)
        for (int y = 0; y < 2; ++y) wall2.insert({z, y, z, 2, y});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) floor.insert({y, x, 3, x, y});
    EXPECT_EQ(visits(g, InnerSurface::Wall1, SurfaceNodes::FacingRoom), wall1);
    EXPECT_EQ(visits(g, InnerSurface::Wall2, SurfaceNodes::FacingRoom), wall2);
    EXPECT_EQ(visits(g, InnerSurface::Floor, SurfaceNodes::FacingRoom), floor);

    // With the edges: one row and one column more, on the other
    // enclosures' planes.
    const std::set<Visit> edged = visits(g, InnerSurface::Floor, SurfaceNodes::WithEdges);
    EXPECT_EQ(edged.size(), 9u);
    EXPECT_TRUE(edged.count({2, 2, 3, 2, 2}));
    EXPECT_TRUE(edged.count({0, 2, 3, 2, 0}));
    const TableShape shape = surfaceTable(g, InnerSurface::Wall2, SurfaceNodes::WithEdges);
    EXPECT_EQ(shape.Rows, 4);
    EXPECT_EQ(shape.Columns, 3);
}

TEST(SurfaceNodesTest, BorderBehindTheSurfaceFollowsTheDepth)
{
    const GridCounts g = smallGrid();
    EXPECT_EQ(surfaceBorder(g, InnerSurface::Wall1, 0), InsulatedWallInGround);
    EXPECT_EQ(surfaceBorder(g, InnerSurface::Wall2, 1), WallInGround);
    EXPECT_EQ(surfaceBorder(g, InnerSurface::Floor, 0), Floor);
}

}  // namespace
}  // namespace kellerix
