// ISO 13370's steady heat flow of a heated basement against the
// simulation at its steady state: the conservative model on a fine graded
// grid, soil that does not freeze, constant room and outside temperatures,
// a block reaching far enough (20 m beyond the building and below its
// floor) to stand for the unbounded ground the standard assumes. The
// standard's formulas leave out what the corner of the building adds;
// the junction's ψ · P stands for it.
//
// Measured (12 × 8 m, 3 m deep, 0.4 m concrete, λ 1.45, 20 °C against 0 °C):
// the block's steady loss 744.4, 736.2 and 732.7 W on grids of finest cell
// 0.1, 0.05 and 0.025 m (growth 1.3, 1.2, 1.15; 67 000, 160 000 and 760 000
// nodes) against 538.4 W of the standard without ψ: 1.382, 1.367, 1.361.
// The independent steady reference of the same building in ground reaching
// 80 m gives 737.5 W (tests/data/junction_psi/references.csv), the block's
// 20 m of soil about 0.8 % less.
// The steps cycle up to 10⁷ s: on the finest grid a step of 10⁸ s made the
// solver diverge.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>

#include "simulation/grid_grading.h"
#include "simulation/standard_methods.h"
#include "solver/conservative_solver.h"

namespace kellerix {
namespace {

constexpr double Concrete = 2500.0 * 840.0;                   // J/(m³·K)
constexpr double SoilConductivity = 1.45;                     // W/(m·K)
constexpr double SoilCapacity = 1600.0 * 1.15 * 1050;         // J/(m³·K)
constexpr double Room = 20, Outside = 0;                      // °C
constexpr double InsideTransfer = 8.7, OutsideTransfer = 23;  // W/(m²·K)

// A quarter of a 12 × 8 m heated basement 3 m deep, 0.4 m concrete walls
// and floor (λ 2.04).
BuildingBlock basement()
{
    BuildingBlock b;
    b.HouseDepth = 3, b.HouseLength = 6, b.HouseWidth = 4;
    b.BlockDepth = b.HouseDepth + 20, b.BlockLength = b.HouseLength + 20, b.BlockWidth = b.HouseWidth + 20;
    for (auto& layers : b.Layers) layers = {{0.4, 2.04, Concrete}};
    b.WarmWallDepth = 0;
    b.LevelHeights = {b.HouseDepth};
    return b;
}

// The steady loss of the whole block, W.
double steadySimulation(const BuildingBlock& b)
{
    FreezingSoil soil;
    soil.FrozenCapacity = soil.ThawedCapacity = SoilCapacity;
    soil.FrozenConductivity = soil.ThawedConductivity = SoilConductivity;
    soil.FreezingTemperature = -100;
    soil.HalfBand = 0.03;
    const ConservativeGrid grid = conservativeGrid(b, {0.05, 1.2, 1.0});
    Field3D field(grid.Counts, 10.0f);
    ConservativeSolver solver(grid, b, soil, InsideTransfer, 3600, field);
    solver.setThreads(2);
    const auto total = [&] {
        const auto l = solver.losses();
        return l.Wall1 + l.Wall2 + l.Floor;
    };
    double before = -1;
    for (int cycle = 0; cycle < 400; ++cycle) {
        for (double dt : {1e4, 1e5, 1e6, 1e7, 1e7, 1e7}) {
            const GridCounts& g = grid.Counts;
            for (int z = 0; z < g.HouseDepthKnots; ++z)
                for (int x = 0; x < g.HouseLengthKnots; ++x)
                    for (int y = 0; y < g.HouseWidthKnots; ++y) field(z, x, y) = float(Room);
            solver.setTimeStep(dt);
            solver.step(float(Outside), float(OutsideTransfer));
        }
        const double now = total();
        if (std::abs(now - before) < 1e-7 * now) {
            std::printf("steady after %d cycles, %zu nodes\n", cycle + 1,
                        grid.Z.size() * grid.X.size() * grid.Y.size());
            return now;
        }
        before = now;
    }
    ADD_FAILURE() << "no steady state after 400 cycles";
    return before;
}

StandardMethodsInput isoInput(const BuildingBlock& b, std::optional<double> psi)
{
    StandardMethodsInput in;
    in.HouseLength = b.HouseLength, in.HouseWidth = b.HouseWidth, in.HouseDepth = b.HouseDepth;
    in.Wall = in.UpperWall = in.FloorSlab = {0.4, 0.4 / 2.04, 0};
    in.SoilConductivity = SoilConductivity;
    in.SoilDiffusivity = SoilConductivity / SoilCapacity;
    in.InsideTransfer = InsideTransfer;
    in.OutsideTransfer = OutsideTransfer;
    in.LevelHeights = {b.HouseDepth};
    in.LevelTemperature = {std::array<double, 12>{}};
    in.LevelTemperature[0].fill(Room);
    in.OutsideTemperature.fill(Outside);
    in.JunctionPsi = psi;
    return in;
}

TEST(Iso13370Steady, TheSimulationApproachesTheStandardWithItsJunction)
{
    const BuildingBlock b = basement();
    const double simulated = steadySimulation(b);
    const StandardMethodsResult bare = computeStandardMethods(isoInput(b, 0));
    const StandardMethodsResult withJunction = computeStandardMethods(isoInput(b, std::nullopt));
    ASSERT_TRUE(bare.Iso && withJunction.Iso);
    // Constant temperatures: the monthly values are the steady flow.
    const double iso = *bare.IsoLevel[0].Value, isoPsi = *withJunction.IsoLevel[0].Value;
    EXPECT_NEAR(iso, bare.Iso->SteadyCoefficient * (Room - Outside), 1e-9 * iso);
    const double perimeter = b.HouseLength + b.HouseWidth;
    const double psi = (simulated - iso) / (perimeter * (Room - Outside));
    std::printf("steady loss of the block: simulated %.2f W, ISO 13370 %.2f W without ψ (ratio %.3f), %.2f W with "
                "ψ = %.2f W/(m·K) (ratio %.3f); the ψ that closes the gap %.3f W/(m·K)\n",
                simulated, iso, simulated / iso, isoPsi, withJunction.Iso->JunctionPsi, simulated / isoPsi, psi);
    // The formulas alone come out low by a quarter (measured: the simulation
    // 1.367 times the standard); with the default ψ the two agree within the
    // formula's spread and the block's 0.8 %.
    EXPECT_GT(simulated / iso, 1.2);
    EXPECT_LT(simulated / iso, 1.5);
    EXPECT_FALSE(withJunction.Iso->JunctionPsiGiven);
    EXPECT_NEAR(simulated / isoPsi, 1.0, JunctionPsiLossSpread + 0.01);
}

}  // namespace
}  // namespace kellerix
