#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "solver/thermal_solver.h"

namespace kellerix {
namespace {

// A swept node with diffusivity a, as the sweeps form it.
void advance(LineSweep& l, int i, float a) { l.advanceM(i, l.coefficientM(a)); }

// Closure and backward pass of a single line.
void solve(const LineSweep& l, int n, int first)
{
    LineGroup group;
    group.add(l);
    group.solve(n, first);
}

TEST(LineSweepTest, WorkedLine)
{
    // Fixed node 0 at 0, two swept nodes with M = 1 and T = 10, closure at 3.
    std::vector<float> t = {0, 10, 10, 0}, alfa(4), beta(4);
    LineSweep line(t.data(), alfa.data(), beta.data(), 1, 1.0L, 1.0L);
    line.fix(0, 0);
    advance(line, 1, 1.0f);
    advance(line, 2, 1.0f);
    EXPECT_FLOAT_EQ(alfa[1], 1.0f / 3);
    EXPECT_FLOAT_EQ(beta[1], 10.0f / 3);
    EXPECT_FLOAT_EQ(alfa[2], 0.375f);
    EXPECT_FLOAT_EQ(beta[2], 5.0f);
    solve(line, 3, 0);
    EXPECT_FLOAT_EQ(t[3], 8.0f);
    EXPECT_FLOAT_EQ(t[2], 8.0f);
    EXPECT_FLOAT_EQ(t[1], 6.0f);
    EXPECT_EQ(t[0], 0.0f);
}

TEST(LineSweepTest, ZeroGradientStartAndNegativeDiffusivity)
{
    std::vector<float> t = {3, 10, 20, 0}, alfa(4), beta(4);
    LineSweep line(t.data(), alfa.data(), beta.data(), 1, 1.0L, 1.0L);
    line.start(0);
    advance(line, 1, -0.5f);  // M = −2: used as it is
    EXPECT_FLOAT_EQ(alfa[1], 1.0f / (-2 + 2 - 1));
    advance(line, 2, 1.0f);
    solve(line, 3, 0);
    EXPECT_EQ(t[0], t[1]);
    EXPECT_EQ(t[3], t[2]);
}

TEST(BoundaryConditionsTest, FixedValues)
{
    EXPECT_NEAR(groundSurfaceValue(23, -10, 1.5f, 0.5f, 2), (-230.0 + 6) / 26, 1e-5);
    EXPECT_EQ(groundSurfaceValue(23, 4.5f, 1.5f, 0.5f, 4.5f), 4.5f);
    EXPECT_EQ(groundSurfaceValue(7, 4.5f, 1.5f, 0.5f, 4.5f), 4.5f);

    const EquivalentEnclosure wall{5e-7f, 1.0f};
    EXPECT_NEAR(innerSurfaceValue(8.7f, 20, wall, 0.5f, 5), 184.0 / 10.7, 1e-5);
    EXPECT_EQ(innerSurfaceValue(8.7f, 12.5f, wall, 0.5f, 12.5f), 12.5f);

    SoilPars soil;
    soil.FreezingTemperature = -50;
    soil.ThawedConductivity = 1.5f;
    soil.ThawedDiffusivity = 7.5e-7f;
    soil.DimensionStep = 0.5f;
    EXPECT_NEAR(outerFaceValue(soil, wall, 3600, 15, 8, 6), 8.0288, 1e-5);
    EXPECT_EQ(outerFaceValue(soil, wall, 3600, 6.25f, 6.25f, 6.25f), 6.25f);
}

// A small block: Nz 6, Nx 5, Ny 5 around a corner of D 2, L 2, W 2, I 1.
class SmallSolverTest : public ::testing::Test {
protected:
    SmallSolverTest()
    {
        setup.Grid = {6, 5, 5, 2, 2, 2, 1};
        setup.TimeStep = 3600;
        SoilPars& s = setup.Soil;
        s.FreezingTemperature = -50;
        s.HalfBand = 0.03f;
        s.Density = 1800;
        s.ThawedHeat = 1000;
        s.FrozenHeat = 900;
        s.ThawedConductivity = 1.5f;
        s.FrozenConductivity = 2;
        s.ThawedDiffusivity = static_cast<float>(1.5L / 1.8e6L);
        s.FrozenDiffusivity = static_cast<float>(2.0L / 1.62e6L);
        s.DimensionStep = 0.5f;
        s.AlfaInside = 8.7f;
        setup.Enclosures = {{{1.5e-6f, 2.5f}, {4e-7f, 0.2f}, {8e-7f, 0.5f}}};
        t = Field3D(setup.Grid, 5);
    }
    void setRoom(float value)
    {
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                for (int k = 0; k < 2; ++k) t(i, j, k) = value;
    }
    void randomise()
    {
        unsigned x = 12345;
        for (std::size_t n = 0; n < t.size(); ++n) {
            x = x * 1103515245u + 12345u;
            t.data()[n] = 2.0f + static_cast<float>((x >> 8) % 1000) / 100.0f;
        }
        setRoom(18);
    }

    SolverSetup setup;
    Field3D t;
};

TEST_F(SmallSolverTest, UniformFieldStaysUniform)
{
    ThermalSolver solver(setup, t);
    solver.widthSweep();
    solver.lengthSweep();
    solver.depthSweep(5, 20);
    for (std::size_t n = 0; n < t.size(); ++n) ASSERT_NEAR(t.data()[n], 5.0f, 1e-5f) << n;
}

TEST_F(SmallSolverTest, RoomKeepsItsAirAndFacesFollowTheirNeighbours)
{
    randomise();
    const Field3D before = t;
    ThermalSolver solver(setup, t);
    const auto roomUnchanged = [&] {
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                for (int k = 0; k < 2; ++k) EXPECT_EQ(t(i, j, k), 18.0f);
    };
    solver.widthSweep();
    roomUnchanged();
    for (int i = 0; i <= 6; ++i)
        for (int j = 0; j <= 5; ++j) {
            EXPECT_EQ(t(i, j, 5), t(i, j, 4));
            if (i > 2 || j >= 2) {
                EXPECT_EQ(t(i, j, 0), t(i, j, 1));  // start node of floor, wall-2 and soil lines
            }
        }
    solver.lengthSweep();
    roomUnchanged();
    for (int i = 0; i <= 6; ++i)
        for (int k = 0; k <= 5; ++k) {
            EXPECT_EQ(t(i, 5, k), t(i, 4, k));
            if (i > 2 || k >= 2) {
                EXPECT_EQ(t(i, 0, k), t(i, 1, k));
            }
        }
    solver.depthSweep(-10, 20);
    roomUnchanged();
    for (int j = 0; j <= 5; ++j)
        for (int k = 0; k <= 5; ++k) EXPECT_EQ(t(6, j, k), t(5, j, k));
    // Wall tops are adiabatic.
    EXPECT_EQ(t(0, 2, 1), t(1, 2, 1));
    EXPECT_EQ(t(0, 1, 2), t(1, 1, 2));
    EXPECT_NE(t.data()[t.index(3, 3, 3)], before(3, 3, 3));
}

TEST_F(SmallSolverTest, FixedNodesEndAtTheirFixedValues)
{
    randomise();
    const Field3D start = t;
    ThermalSolver solver(setup, t);
    const SoilPars& s = setup.Soil;
    const EquivalentEnclosure insulated = setup.Enclosures[1];
    const EquivalentEnclosure wall = setup.Enclosures[0];
    solver.widthSweep();
    // Room line z 0 (insulated, z < I) and z 1 (wall in ground, z = I).
    EXPECT_EQ(t(0, 1, 2), innerSurfaceValue(s.AlfaInside, 18, insulated, 0.5f, start(0, 1, 3)));
    EXPECT_EQ(t(1, 1, 2), innerSurfaceValue(s.AlfaInside, 18, wall, 0.5f, start(1, 1, 3)));
    EXPECT_EQ(t(1, 1, 3), outerFaceValue(s, wall, 3600, start(1, 1, 2), start(1, 1, 3), start(1, 1, 4)));
    EXPECT_NE(t(1, 1, 4), start(1, 1, 4));

    solver.lengthSweep();
    const Field3D afterLength = t;
    solver.depthSweep(-10, 20);
    const EquivalentEnclosure floor = setup.Enclosures[2];
    EXPECT_EQ(t(2, 0, 1), innerSurfaceValue(s.AlfaInside, 18, floor, 0.5f, afterLength(3, 0, 1)));
    EXPECT_EQ(t(3, 0, 1),
              outerFaceValue(s, floor, 3600, afterLength(2, 0, 1), afterLength(3, 0, 1), afterLength(4, 0, 1)));
    // Open line: the ground surface, with the thawed conductivity of the node below.
    EXPECT_EQ(t(0, 4, 4), groundSurfaceValue(20, -10, 1.5f, 0.5f, afterLength(1, 4, 4)));
}

// The node at depth I counts as insulated wall in the depth sweep and as
// wall in ground in the horizontal sweeps.
TEST_F(SmallSolverTest, WallNodeAtDepthISwitchesBySweep)
{
    randomise();
    ThermalSolver solver(setup, t);
    const Field3D start = t;
    solver.widthSweep();

    // Wall-2 line x = L at z = I in the width sweep: y 1..W with A[0].
    std::vector<float> lt(6), la(6), lb(6);
    for (int y = 0; y <= 5; ++y) lt[static_cast<std::size_t>(y)] = start(1, 2, y);
    LineSweep l(lt.data(), la.data(), lb.data(), 1, 0.25L, 3600.0L);
    l.start(0);
    advance(l, 1, setup.EquiWallTempprov(0));
    advance(l, 2, setup.EquiWallTempprov(0));
    const EquivalentEnclosure wall = setup.Enclosures[0];
    l.fix(3, outerFaceValue(setup.Soil, wall, 3600, lt[2], lt[3], lt[4]));
    advance(l, 4, GetTempProv(setup.Soil, lt[4]).Diffusivity);
    solve(l, 5, 0);
    for (int y = 0; y <= 5; ++y) EXPECT_EQ(t(1, 2, y), lt[static_cast<std::size_t>(y)]) << y;

    // Wall line y = W, x = 0 in the depth sweep: z 1..I with A[1].
    solver.lengthSweep();
    const Field3D beforeDepth = t;
    solver.depthSweep(-10, 20);
    std::vector<float> dt(7), da(7), db(7);
    for (int z = 0; z <= 6; ++z) dt[static_cast<std::size_t>(z)] = beforeDepth(z, 0, 2);
    LineSweep d(dt.data(), da.data(), db.data(), 1, 0.25L, 3600.0L);
    d.start(0);
    advance(d, 1, setup.EquiWallTempprov(1));
    advance(d, 2, setup.EquiWallTempprov(0));
    const EquivalentEnclosure floor = setup.Enclosures[2];
    d.fix(3, outerFaceValue(setup.Soil, floor, 3600, dt[2], dt[3], dt[4]));
    advance(d, 4, GetTempProv(setup.Soil, dt[4]).Diffusivity);
    advance(d, 5, GetTempProv(setup.Soil, dt[5]).Diffusivity);
    solve(d, 6, 0);
    for (int z = 0; z <= 6; ++z) EXPECT_EQ(t(z, 0, 2), dt[static_cast<std::size_t>(z)]) << z;
}

// However many threads share the lines (8 are more than the small grid's
// 6 or 7 ranges of a sweep), every value of the field is the same.
TEST_F(SmallSolverTest, ThreadsGiveTheSameField)
{
    randomise();
    const Field3D start = t;
    ThermalSolver one(setup, t);
    for (int step = 0; step < 5; ++step) {
        one.widthSweep();
        one.lengthSweep();
        one.depthSweep(-10, 20);
    }
    // Threads, and lines swept one at a time instead of side by side; with
    // 8 threads, the number taking part changed at every step as a run
    // changes it.
    for (int threads : {2, 3, 8, -1}) {
        Field3D t2 = start;
        ThermalSolver many(setup, t2);
        if (threads > 0) many.setThreads(threads);
        if (threads < 0) many.setLineGroupSize(1);
        for (int step = 0; step < 5; ++step) {
            if (threads == 8) many.setThreadsInUse((step * 3) % 8 + 1);
            many.widthSweep();
            many.lengthSweep();
            many.depthSweep(-10, 20);
        }
        for (std::size_t n = 0; n < t.size(); ++n) ASSERT_EQ(t.data()[n], t2.data()[n]) << threads << " threads, " << n;
    }
}

TEST_F(SmallSolverTest, NonFiniteEnclosureFaultsInsteadOfHanging)
{
    setup.Enclosures[0].Diffusivity = std::numeric_limits<float>::quiet_NaN();
    setup.Enclosures[2].Diffusivity = 0;  // a border without layers
    ThermalSolver solver(setup, t);
    clearFloatingPoint();
    solver.widthSweep();
    solver.lengthSweep();
    solver.depthSweep(-10, 20);
    EXPECT_THROW(checkFloatingPoint(), ArithmeticError);
}

TEST_F(SmallSolverTest, HeatLossThroughTheEnclosure)
{
    setup.Enclosures[1].Conductivity = 1.0f;
    ThermalSolver solver(setup, t);
    EXPECT_FLOAT_EQ(solver.CalcHeatLoss(17.25f, 8.0f, 1), 18.5f);
    EXPECT_EQ(solver.CalcHeatLoss(9.0f, 9.0f, 0), 0.0f);

    randomise();
    solver.widthSweep();
    Grid2<float> wall1(2, 2);
    solver.wall1Fluxes(wall1);
    EXPECT_EQ(wall1(0, 1), solver.CalcHeatLoss(t(0, 1, 2), t(0, 1, 3), 1));  // z < I: insulated
    EXPECT_EQ(wall1(1, 1), solver.CalcHeatLoss(t(1, 1, 2), t(1, 1, 3), 0));  // z = I: wall in ground
    solver.lengthSweep();
    Grid2<float> wall2(2, 2);
    solver.wall2Fluxes(wall2);
    EXPECT_EQ(wall2(1, 0), solver.CalcHeatLoss(t(1, 2, 0), t(1, 3, 0), 0));
    solver.depthSweep(-10, 20);
    Grid2<float> floor(2, 2);
    solver.floorFluxes(floor);
    EXPECT_EQ(floor(1, 0), solver.CalcHeatLoss(t(2, 0, 1), t(3, 0, 1), 2));
}

}  // namespace
}  // namespace kellerix
