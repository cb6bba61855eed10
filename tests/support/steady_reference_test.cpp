// The steady reference checked by itself, before anything is measured
// against it:
//   a slab of one or two layers between the room air and the outside air
//     gives the exact series-resistance flow on any mesh;
//   with no soil at the ground surface nothing leaves the block, so the
//     symmetry planes, the block's faces and the wall tops are adiabatic;
//   a square basement loses the same through both walls;
//   the mesh has a plane at every boundary and halves exactly;
//   the basement cases converge with the grid (figures below).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>
#include <vector>

#include "support/steady_reference.h"

namespace kellerix::test {
namespace {

// ---- The slab ------------------------------------------------------------

// A slab of layers under the ground surface, the room air below it filling
// the rest of the block: heat runs straight down through α_in, the layers
// and α_out, so the exact flow is ΔT·A / (1/α_in + Σ t/λ + 1/α_out). The
// cell-centred scheme is exact for a profile that is linear in each layer,
// whatever the mesh.
struct SlabCase {
    const char* name;
    std::vector<ReferenceLayer> layers;  // from the ground surface down
    double insideTransfer, outsideTransfer;
    double finestCell, growth;
};

void PrintTo(const SlabCase& c, std::ostream* os) { *os << c.name; }

class SteadyReferenceSlab : public testing::TestWithParam<SlabCase> {};

TEST_P(SteadyReferenceSlab, GivesTheSeriesResistanceFlow)
{
    const SlabCase& s = GetParam();
    ReferenceGeometry g;
    double depth = 0, resistance = 1 / s.insideTransfer + 1 / s.outsideTransfer;
    for (std::size_t k = 0; k < s.layers.size(); ++k) {
        const ReferenceLayer& l = s.layers[k];
        // Only the top layer is soil: the surface exchange must come from it.
        g.boxes.push_back({{0, 0, depth}, {2, 3, depth + l.thickness}, l.conductivity, k == 0});
        depth += l.thickness;
        resistance += l.thickness / l.conductivity;
    }
    g.size = {2, 3, depth + 1};
    g.roomLo = {0, 0, depth};
    g.roomHi = g.size;
    g.roomTemperature = 21;
    g.outsideTemperature = -7;
    g.insideTransfer = s.insideTransfer;
    g.outsideTransfer = s.outsideTransfer;

    ReferenceMeshOptions m;
    m.finestCell = s.finestCell;
    m.growth = s.growth;
    const SteadyReferenceResult r = solveSteadyReference(g, m);

    const double exact = (21 - -7) * 2 * 3 / resistance;
    // The room lies under the slab: its face toward the solid is its top.
    EXPECT_NEAR(r.roomFaces[4], exact, 1e-8 * exact);
    EXPECT_NEAR(r.toOutsideAir, exact, 1e-8 * exact);
    EXPECT_NEAR(r.fromRoom, exact, 1e-8 * exact);
    EXPECT_EQ(r.wall1, 0);
    EXPECT_EQ(r.wall2, 0);
    EXPECT_EQ(r.floor, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Layers, SteadyReferenceSlab, testing::Values(
    //        name                   layers                              α_in  α_out finest growth
    SlabCase{"soil",                 {{1.0, 1.45}},                       8.7, 23,   0.05,  1.2},
    SlabCase{"soilUniformCoarse",    {{1.0, 1.45}},                       8.7, 23,   0.5,   1.0},
    SlabCase{"concreteUnderSoil",    {{0.3, 1.45}, {0.4, 2.04}},          8.7, 23,   0.02,  1.3},
    SlabCase{"insulationUnderSoil",  {{0.5, 1.45}, {0.1, 0.04}},          8.7, 23,   0.01,  1.5},
    SlabCase{"strongExchange",       {{0.2, 0.04}, {0.6, 2.04}},          1e4, 1e4,  0.05,  1.1}),
    [](const testing::TestParamInfo<SlabCase>& i) { return std::string(i.param.name); });
// clang-format on

// ---- Boundaries and symmetry -------------------------------------------------

// A coarse mesh is enough for these: they hold on every mesh.
SteadyReferenceResult solveCoarse(const ReferenceGeometry& g)
{
    ReferenceMeshOptions m;
    m.finestCell = 0.2;
    m.growth = 1.4;
    return solveSteadyReference(g, m);
}

TEST(SteadyReferenceBoundaries, WithNoSoilAtTheSurfaceTheBlockKeepsTheRoomTemperature)
{
    // Soil turned into an enclosure material: the ground surface is then
    // adiabatic everywhere, like the wall tops, the symmetry planes and the
    // block's far faces, and the room air is the only temperature the
    // block sees.
    ReferenceGeometry g = basementGeometry(insulatedUpperWallCase());
    for (ReferenceBox& b : g.boxes) b.soil = false;
    const SteadyReferenceResult r = solveCoarse(g);
    for (double q : r.roomFaces) EXPECT_NEAR(q, 0, 1e-6);
    EXPECT_EQ(r.toOutsideAir, 0);
}

TEST(SteadyReferenceBoundaries, WhatTheRoomLosesLeavesThroughTheSoilSurface)
{
    for (const SteadyReferenceCase& c : {heatedBasementCase(), insulatedUpperWallCase()}) {
        const SteadyReferenceResult r = solveCoarse(basementGeometry(c));
        EXPECT_GT(r.fromRoom, 100);
        EXPECT_NEAR(r.balanceResidual, 0, 1e-8);
        // Only the three inner surfaces of the quarter touch solid.
        EXPECT_NEAR(r.wall1 + r.wall2 + r.floor, r.fromRoom, 1e-9 * r.fromRoom);
        double bands = 0;
        for (double q : r.wall1Bands) bands += q;
        EXPECT_NEAR(bands, r.wall1, 1e-9 * r.wall1);
        bands = 0;
        for (double q : r.wall2Bands) bands += q;
        EXPECT_NEAR(bands, r.wall2, 1e-9 * r.wall2);
    }
}

TEST(SteadyReferenceBoundaries, ASquareBasementLosesAlikeThroughBothWalls)
{
    // Length and width swapped are the same problem: the x and y directions
    // are treated alike, band by band.
    SteadyReferenceCase c = insulatedUpperWallCase();
    c.roomLength = c.roomWidth = 5;
    c.blockLength = c.blockWidth = 11;
    const SteadyReferenceResult r = solveCoarse(basementGeometry(c));
    EXPECT_NEAR(r.wall1, r.wall2, 1e-7 * r.wall1);
    ASSERT_EQ(r.wall1Bands.size(), 12u);
    for (std::size_t b = 0; b < r.wall1Bands.size(); ++b)
        EXPECT_NEAR(r.wall1Bands[b], r.wall2Bands[b], 1e-7 * r.wall1) << "band " << b;
}

TEST(SteadyReferenceBoundaries, InsulationAboveTheStepCutsTheUpperWallsLoss)
{
    // Above 1.5 m the insulation more than doubles the wall's resistance
    // (near the step, heat runs down the concrete past it); below, the soil
    // beside the wall is colder, so the wall loses a little more.
    const SteadyReferenceResult bare = solveCoarse(basementGeometry(heatedBasementCase()));
    const SteadyReferenceResult insulated = solveCoarse(basementGeometry(insulatedUpperWallCase()));
    for (std::size_t b = 0; b < 4; ++b) EXPECT_LT(insulated.wall1Bands[b], 0.5 * bare.wall1Bands[b]) << "band " << b;
    for (std::size_t b = 8; b < 12; ++b) EXPECT_GT(insulated.wall1Bands[b], bare.wall1Bands[b]) << "band " << b;
}

TEST(SteadyReferenceGeometry, InsulationWrapsTheCornerAboveTheStep)
{
    const ReferenceGeometry g = basementGeometry(insulatedUpperWallCase());
    struct Point {
        double x, y, z;
        double conductivity;  // 0: the room
        bool soil;
    };
    // clang-format off
    const Point points[] = {
        //  x     y     z     λ      soil
        {3,    2,    1,    0,     false},  // room
        {6.2,  2,    1,    2.04,  false},  // wall 2, concrete
        {6.45, 2,    1,    0.04,  false},  // wall 2, insulation
        {6.55, 2,    1,    1.45,  true },  // soil beside it
        {6.45, 2,    2,    1.45,  true },  // below the step: soil
        {6.2,  2,    2,    2.04,  false},  // below the step: concrete
        {3,    4.45, 1,    0.04,  false},  // wall 1, insulation
        {6.2,  4.2,  1,    2.04,  false},  // corner, concrete
        {6.45, 4.2,  1,    0.04,  false},  // corner, wall 2's insulation
        {6.2,  4.45, 1,    0.04,  false},  // corner, wall 1's insulation
        {6.45, 4.45, 1,    0.04,  false},  // the outer corner of the insulation
        {6.45, 4.45, 2,    1.45,  true },
        {3,    2,    3.2,  2.04,  false},  // floor
        {6.2,  4.2,  3.2,  2.04,  false},  // under the walls
        {6.45, 2,    3.2,  1.45,  true },
        {3,    2,    3.5,  1.45,  true },  // under the floor
        {11,   9,    8,    1.45,  true },
    };
    // clang-format on
    for (const Point& p : points) {
        const ReferenceBox* box = referenceBoxAt(g, {p.x, p.y, p.z});
        SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y << ", " << p.z);
        if (p.conductivity == 0) {
            EXPECT_EQ(box, nullptr);
            continue;
        }
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->conductivity, p.conductivity);
        EXPECT_EQ(box->soil, p.soil);
    }
}

// ---- The mesh -------------------------------------------------------------------

TEST(SteadyReferenceMesh, HasAPlaneAtEveryBoundaryAndHalvesExactly)
{
    const ReferenceGeometry g = basementGeometry(insulatedUpperWallCase());
    const std::vector<std::vector<double>> required{
        {0, 6, 6.4, 6.5, 12}, {0, 4, 4.4, 4.5, 10}, {0, 0.25, 1.5, 2.75, 3, 3.4, 9}};
    ReferenceMeshOptions m;
    m.finestCell = 0.05;
    m.growth = 1.2;
    m.coarsestCell = 0.6;
    for (int a = 0; a < 3; ++a) {
        const std::vector<double> planes = referenceMeshPlanes(g, a, m);
        EXPECT_EQ(planes.front(), 0);
        EXPECT_EQ(planes.back(), g.size[a]);
        for (double p : required[a]) {
            const bool found =
                std::any_of(planes.begin(), planes.end(), [&](double q) { return std::abs(q - p) < 1e-12; });
            EXPECT_TRUE(found) << "axis " << a << " plane " << p;
        }
        double finest = g.size[a];
        for (std::size_t i = 0; i + 1 < planes.size(); ++i) {
            const double h = planes[i + 1] - planes[i];
            EXPECT_GT(h, 0);
            EXPECT_LE(h, m.coarsestCell + 1e-12);
            finest = std::min(finest, h);
        }
        EXPECT_LE(finest, m.finestCell * 1.001);

        ReferenceMeshOptions halved = m;
        halved.halvings = 1;
        const std::vector<double> fine = referenceMeshPlanes(g, a, halved);
        ASSERT_EQ(fine.size(), 2 * planes.size() - 1);
        for (std::size_t i = 0; i < planes.size(); ++i) EXPECT_EQ(fine[2 * i], planes[i]);
    }
}

TEST(SteadyReferenceMesh, GradesTowardTheBoundaries)
{
    // Fine at the wall's faces and the ground surface, coarse far off.
    const ReferenceGeometry g = basementGeometry(heatedBasementCase());
    ReferenceMeshOptions m;
    m.finestCell = 0.05;
    m.growth = 1.2;
    m.coarsestCell = 0.8;
    auto cellAt = [&](int axis, double x) {
        const std::vector<double> p = referenceMeshPlanes(g, axis, m);
        const auto it = std::upper_bound(p.begin(), p.end(), x);
        return *it - *(it - 1);
    };
    // (a whole number of cells in a short interval shrinks them a little)
    for (auto [axis, x] : {std::pair{0, 6.01}, {0, 6.39}, {1, 4.01}, {2, 0.01}, {2, 2.99}, {2, 3.01}}) {
        EXPECT_LE(cellAt(axis, x), 0.05 * 1.001) << "axis " << axis << " at " << x;
        EXPECT_GT(cellAt(axis, x), 0.04) << "axis " << axis << " at " << x;
    }
    EXPECT_GT(cellAt(0, 11.5), 0.5);
    EXPECT_GT(cellAt(2, 8.5), 0.5);
}

TEST(SteadyReferenceMesh, RefusesBadOptions)
{
    const ReferenceGeometry g = basementGeometry(heatedBasementCase());
    ReferenceMeshOptions m;
    m.growth = 0.9;
    EXPECT_THROW(referenceMeshPlanes(g, 0, m), std::invalid_argument);
    m = {};
    m.finestCell = 1;
    m.coarsestCell = 0.5;
    EXPECT_THROW(referenceMeshPlanes(g, 0, m), std::invalid_argument);
}

// ---- Convergence with the grid ------------------------------------------

// The basement cases on the default family of grids (finest cell 0.1 m at
// every boundary, growth 1.25, coarsest 0.8 m; then every cell halved, then
// halved again), flows in W from the room air into the quarter building's
// inner surfaces:
//
//   heated basement              cells    wall 1    wall 2    floor
//     base                      35 264   310.260   215.569   121.476
//     halved                   282 112   313.177   217.568   121.933
//     halved twice           2 256 896   314.151   218.231   122.077
//     observed order                       1.58      1.59      1.67
//     extrapolated                       314.640   218.561   122.144
//   insulated upper wall
//     base                      48 484   170.880   120.541   126.536
//     halved                   387 872   171.536   121.033   126.968
//     halved twice           3 102 976   171.745   121.190   127.095
//     observed order                       1.65      1.65      1.77
//     extrapolated                       171.843   121.263   127.148
//
// A second family (finest cell 0.05 m, growth 1.125, coarsest 0.8 m):
//   heated basement        176 256 / 1 410 048 / 11 280 384 cells
//     halved twice                       314.430   218.421   122.118
//     observed order                       1.65      1.66      1.71
//     extrapolated                       314.610   218.541   122.145
//   insulated upper wall   219 632 / 1 757 056 / 14 056 448 cells
//     halved twice                       171.799   121.231   127.130
//     observed order                       1.64      1.64      1.80
//     extrapolated                       171.845   121.264   127.150
//
// The order is about 1.6, not 2: the room's inner corners are re-entrant
// edges of the solid, where the temperature is not smooth. The two
// families' limits agree within 0.01 %; the default family's twice-halved
// grid is within 0.16 % of them (heated) and 0.06 % (insulated). Each test
// below runs the default family (about 15 s of one core) and checks all of
// that: the grid converged to 0.25 % and the extrapolation to 0.05 %.
//
// Heated basement, wall 1 per 0.25 m band from the ground surface down, W:
//   default family, halved twice:  49.975 43.277 35.670 29.605 25.169 21.966
//                                  19.673 18.082 17.094 16.737 17.237 19.667
//   second family, extrapolated:   50.134 43.388 35.733 29.653 25.198 21.985
//                                  19.686 18.091 17.102 16.738 17.237 19.663
// Insulated upper wall, the same:
//   default family, halved twice:   9.215  9.057  9.001  9.437 10.888 13.734
//                                  16.811 18.147 18.140 17.978 18.457 20.881
//   second family, extrapolated:    9.218  9.061  9.008  9.450 10.914 13.766
//                                  16.830 18.153 18.142 17.976 18.454 20.872
struct ConvergenceCase {
    const char* name;
    SteadyReferenceCase (*make)();
    double wall1, wall2, floor;      // the second family's limits [W]
    std::vector<double> wall1Bands;  // [W]
};

void PrintTo(const ConvergenceCase& c, std::ostream* os) { *os << c.name; }

class SteadyReferenceConvergence : public testing::TestWithParam<ConvergenceCase> {};

TEST_P(SteadyReferenceConvergence, ThreeGridsAgreeWithTheLimitOfAFinerFamily)
{
    const ConvergenceCase& c = GetParam();
    const ConvergedSteadyReference r = convergedSteadyReference(c.make());
    for (const SteadyReferenceResult& g : r.grids) {
        EXPECT_NEAR(g.balanceResidual, 0, 1e-8);
        EXPECT_LE(g.solverResidual, 1e-10);
    }
    struct Flow {
        const char* name;
        RichardsonEstimate estimate;
        double fine, limit;
    };
    for (const Flow& f :
         {Flow{"wall 1", r.wall1, r.grids[2].wall1, c.wall1}, Flow{"wall 2", r.wall2, r.grids[2].wall2, c.wall2},
          Flow{"floor", r.floor, r.grids[2].floor, c.floor}}) {
        SCOPED_TRACE(f.name);
        // In the asymptotic range: the three grids converge monotonically,
        // at a steady order.
        EXPECT_GE(f.estimate.order, 1.3);
        EXPECT_LE(f.estimate.order, 2.2);
        // The finest grid within 0.25 % of the extrapolated value, which
        // agrees with the finer family's within 0.05 %.
        EXPECT_NEAR(f.fine, f.estimate.extrapolated, 0.0025 * f.limit);
        EXPECT_NEAR(f.estimate.extrapolated, f.limit, 0.0005 * f.limit);
    }
    // The distribution down the wall, extrapolated with the wall's order.
    ASSERT_EQ(r.wall1Bands.size(), c.wall1Bands.size());
    for (std::size_t b = 0; b < c.wall1Bands.size(); ++b)
        EXPECT_NEAR(r.wall1Bands[b], c.wall1Bands[b], 0.001 * c.wall1Bands[b]) << "band " << b;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Basement, SteadyReferenceConvergence, testing::Values(
    //              name                  case                     wall 1   wall 2   floor
    ConvergenceCase{"heated",             heatedBasementCase,      314.610, 218.541, 122.145,
                    {50.134, 43.388, 35.733, 29.653, 25.198, 21.985, 19.686, 18.091, 17.102, 16.738, 17.237, 19.663}},
    ConvergenceCase{"insulatedUpperWall", insulatedUpperWallCase,  171.845, 121.264, 127.150,
                    { 9.218,  9.061,  9.008,  9.450, 10.914, 13.766, 16.830, 18.153, 18.142, 17.976, 18.454, 20.872}}),
    [](const testing::TestParamInfo<ConvergenceCase>& i) { return std::string(i.param.name); });
// clang-format on

}  // namespace
}  // namespace kellerix::test
