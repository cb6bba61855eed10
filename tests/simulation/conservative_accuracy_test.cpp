// The conservative model against an independent steady reference: a
// heated basement corner (rooms at 20 °C, 0.4 m concrete walls and floor,
// soil that does not freeze, outside air at 0 °C) solved to convergence by
// a finite-volume solver of its own (tests/support/steady_reference), and
// the same building with its walls insulated down to 1.5 m. At its default
// grid the model's steady losses through each wall and the floor lie within
// 3 % of the converged reference; its steady state does not depend on the
// time step.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <tuple>

#include "simulation/grid_convergence.h"
#include "simulation/grid_grading.h"
#include "solver/conservative_solver.h"
#include "solver/thin_layers.h"
#include "support/steady_reference.h"

namespace kellerix {
namespace {

constexpr double Concrete = 2500.0 * 840.0;  // J/(m³·K)
constexpr double Insulation = 35.0 * 1340.0;

struct Losses {
    double Wall1 = 0, Wall2 = 0, Floor = 0;
};

BuildingBlock buildingOf(const test::SteadyReferenceCase& c)
{
    BuildingBlock b;
    b.BlockDepth = c.blockDepth;
    b.BlockLength = c.blockLength;
    b.BlockWidth = c.blockWidth;
    b.HouseDepth = c.roomDepth;
    b.HouseLength = c.roomLength;
    b.HouseWidth = c.roomWidth;
    const auto layers = [](const std::vector<test::ReferenceLayer>& from) {
        std::vector<WallLayer> to;
        for (const auto& l : from)
            to.push_back({l.thickness, l.conductivity, l.conductivity < 0.1 ? Insulation : Concrete});
        return to;
    };
    b.Layers[WallInGround] = layers(c.wall1);
    b.Layers[InsulatedWallInGround] = c.wall1Upper.empty() ? layers(c.wall1) : layers(c.wall1Upper);
    b.Layers[Floor] = layers(c.floor);
    b.WarmWallDepth = c.wall1Upper.empty() ? 0 : c.upperDepth;
    b.LevelHeights = {c.roomDepth};
    return b;
}

FreezingSoil unfrozenSoil(double conductivity)
{
    FreezingSoil s;
    s.FrozenCapacity = s.ThawedCapacity = 1600.0 * 1.15 * 1050;
    s.FrozenConductivity = s.ThawedConductivity = conductivity;
    s.FreezingTemperature = -100;
    s.HalfBand = 0.03;
    return s;
}

// The model's losses once nothing moves any more: steps of a time step
// cycling over four decades, until the losses change by less than 1e-7
// of themselves over a cycle; then `extraSteps` steps of `finalStep`.
class SteadyRun {
public:
    SteadyRun(const test::SteadyReferenceCase& c, const GridGrading& grading,
              const std::function<void(BuildingBlock&)>& change = {})
        : building_(changed(buildingOf(c), change, grading.FinestStep)),
          grid_(conservativeGrid(building_, grading)),
          field_(grid_.Counts, 10.0f),
          solver_(grid_, building_, unfrozenSoil(c.soilConductivity), c.insideTransfer, 3600, field_),
          case_(c)
    {
        solver_.setThreads(2);
    }

    Losses settle()
    {
        Losses before{-1, -1, -1};
        for (int cycle = 0; cycle < 400; ++cycle) {
            for (double dt : {1e4, 3e4, 1e5, 3e5, 1e6, 3e6, 1e7}) step(dt);
            const Losses now = losses();
            if (std::abs(now.Wall1 - before.Wall1) < 1e-7 * now.Wall1 &&
                std::abs(now.Floor - before.Floor) < 1e-7 * now.Floor)
                return now;
            before = now;
        }
        ADD_FAILURE() << "no steady state after 400 cycles";
        return before;
    }

    // The building as a run makes it: thin layers joined to their
    // neighbours.
    static BuildingBlock changed(BuildingBlock b, const std::function<void(BuildingBlock&)>& change, double finest)
    {
        if (change) change(b);
        return withThinLayersJoined(b, finest);
    }

    Losses continueWith(double dt, int steps)
    {
        for (int s = 0; s < steps; ++s) step(dt);
        return losses();
    }

    int nodes() const { return static_cast<int>(grid_.Z.size() * grid_.X.size() * grid_.Y.size()); }

private:
    void step(double dt)
    {
        const GridCounts& g = grid_.Counts;
        for (int z = 0; z < g.HouseDepthKnots; ++z)
            for (int x = 0; x < g.HouseLengthKnots; ++x)
                for (int y = 0; y < g.HouseWidthKnots; ++y) field_(z, x, y) = float(case_.roomTemperature);
        solver_.setTimeStep(dt);
        solver_.step(float(case_.outsideTemperature), float(case_.outsideTransfer));
    }

    Losses losses() const
    {
        const ConservativeSolver::EnclosureLosses l = solver_.losses();
        return {l.Wall1, l.Wall2, l.Floor};
    }

    BuildingBlock building_;
    ConservativeGrid grid_;
    Field3D field_;
    ConservativeSolver solver_;
    test::SteadyReferenceCase case_;
};

// The default graded grid of a run whose dimension step is 0.5 m.
GridGrading defaultGrading() { return {DefaultFinestStep, DefaultGridGrowth, DefaultCoarsestSteps * 0.5}; }

struct AccuracyCase {
    const char* name;
    test::SteadyReferenceCase (*make)();
};

class SteadyAccuracy : public ::testing::TestWithParam<AccuracyCase> {};

TEST_P(SteadyAccuracy, WallsAndFloorWithinThreePercentOfTheConvergedReference)
{
    const test::SteadyReferenceCase c = GetParam().make();
    // The reference on three grids, each halving the last: the observed
    // order and the extrapolated value (its own test shows the finest
    // grid within 0.25 % of it).
    const test::ConvergedSteadyReference reference = test::convergedSteadyReference(c);
    SteadyRun run(c, defaultGrading());
    const Losses model = run.settle();
    const struct {
        const char* what;
        double model, reference;
    } rows[] = {{"wall 1", model.Wall1, reference.wall1.extrapolated},
                {"wall 2", model.Wall2, reference.wall2.extrapolated},
                {"floor", model.Floor, reference.floor.extrapolated}};
    for (const auto& r : rows) {
        std::printf("%s, %s: model %.3f W (%d nodes), reference %.3f W, %+.2f %%\n", GetParam().name, r.what, r.model,
                    run.nodes(), r.reference, 100 * (r.model / r.reference - 1));
        EXPECT_NEAR(r.model / r.reference, 1.0, 0.03) << GetParam().name << ", " << r.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Buildings, SteadyAccuracy,
                         ::testing::Values(AccuracyCase{"heated", &test::heatedBasementCase},
                                           AccuracyCase{"insulated", &test::insulatedUpperWallCase}),
                         [](const auto& info) { return std::string(info.param.name); });

// The grid error the runs state is honest: the GCI of the default grid
// from three grids of its family (the spacing at every distance times 1,
// √2 and 2), with the order capped at the formal order, covers the error
// measured against the converged reference.
TEST(SteadyAccuracy, GridConvergenceIndexCoversTheMeasuredError)
{
    const test::SteadyReferenceCase c = test::heatedBasementCase();
    const test::ConvergedSteadyReference reference = test::convergedSteadyReference(c);
    std::array<Losses, 3> losses;
    for (std::size_t g = 0; g < 3; ++g) {
        const double factor = std::pow(DefaultRefinementRatio, double(g));
        const GridGrading d = defaultGrading();
        SteadyRun run(c, GridGrading{d.FinestStep * factor, 1 + (d.Growth - 1) * factor, d.CoarsestStep * factor});
        losses[g] = run.settle();
    }
    const struct {
        const char* what;
        double Losses::*field;
        double reference;
    } rows[] = {{"wall 1", &Losses::Wall1, reference.wall1.extrapolated},
                {"wall 2", &Losses::Wall2, reference.wall2.extrapolated},
                {"floor", &Losses::Floor, reference.floor.extrapolated}};
    for (const auto& r : rows) {
        const RichardsonEstimate e = richardson(losses[0].*r.field, losses[1].*r.field, losses[2].*r.field,
                                                DefaultRefinementRatio, GciSafetyFactor, FormalOrder);
        const double error = std::abs(losses[0].*r.field / r.reference - 1);
        std::printf("%s: %.3f / %.3f / %.3f W, %s, order %.2f, GCI %.2f %%, error against the reference %.2f %%\n",
                    r.what, losses[0].*r.field, losses[1].*r.field, losses[2].*r.field, convergenceKindKey(e.Kind),
                    e.Order.value_or(std::nan("")), 100 * e.Gci.value_or(std::nan("")), 100 * error);
        ASSERT_TRUE(e.Gci.has_value()) << r.what << ": " << convergenceKindKey(e.Kind);
        EXPECT_GE(*e.Gci, error) << r.what;
    }
}

// A membrane in the walls (2 mm of bitumen) lowers their loss by no more
// than its resistance explains: the relative change of a wall's loss is
// at most the membrane's part of the wall's own resistance (the soil
// only adds to the path), and the loss does fall.
TEST(SteadyAccuracy, AMembraneChangesTheLossByItsResistance)
{
    const test::SteadyReferenceCase c = test::heatedBasementCase();
    const WallLayer bitumen{0.002, 0.27, 1400.0 * 1680};
    SteadyRun plain(c, defaultGrading());
    const Losses without = plain.settle();
    SteadyRun membrane(c, defaultGrading(), [&](BuildingBlock& b) {
        for (int wall : {WallInGround, InsulatedWallInGround}) b.Layers[static_cast<std::size_t>(wall)].push_back(bitumen);
    });
    const Losses with = membrane.settle();
    double wallResistance = 1 / c.insideTransfer;  // m²·K/W
    for (const auto& l : c.wall1) wallResistance += l.thickness / l.conductivity;
    const double membraneResistance = bitumen.Thickness / bitumen.Conductivity;
    const double most = membraneResistance / (wallResistance + membraneResistance);
    for (const auto& [what, a, b] : {std::tuple{"wall 1", without.Wall1, with.Wall1},
                                     std::tuple{"wall 2", without.Wall2, with.Wall2}}) {
        const double change = 1 - b / a;
        std::printf("%s: %.3f W, with the membrane %.3f W (%.2f %%, at most %.2f %%)\n", what, a, b, 100 * change,
                    100 * most);
        EXPECT_GT(change, 0) << what;
        EXPECT_LE(change, most) << what;
    }
    EXPECT_NEAR(with.Floor / without.Floor, 1.0, 0.01);
}

// Once steady, an hour's step and a day's step keep the same losses: the
// step's fixed point is the steady state itself, whatever the step.
TEST(SteadyState, DoesNotDependOnTheTimeStep)
{
    const test::SteadyReferenceCase c = test::heatedBasementCase();
    SteadyRun run(c, defaultGrading());
    const Losses steady = run.settle();
    const Losses day = run.continueWith(86400, 50);
    const Losses hour = run.continueWith(3600, 50);
    for (const auto& [what, a, b] :
         {std::tuple{"wall 1", day.Wall1, hour.Wall1}, std::tuple{"wall 2", day.Wall2, hour.Wall2},
          std::tuple{"floor", day.Floor, hour.Floor}}) {
        std::printf("%s: 1 day %.4f W, 1 hour %.4f W\n", what, a, b);
        EXPECT_NEAR(a / b, 1.0, 0.005) << what;
    }
    EXPECT_NEAR(day.Wall1 / steady.Wall1, 1.0, 1e-4);
}

}  // namespace
}  // namespace kellerix
