#include "simulation/grid_convergence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "simulation/grid_grading.h"
#include "support/sample_parameters.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

// f(h) = f0 + C·h^p on the spacings h, r·h, r²·h.
struct SyntheticCase {
    double f0, c, p, h, r;
};

void PrintTo(const SyntheticCase& s, std::ostream* os)
{
    *os << "f0 " << s.f0 << ", C " << s.c << ", p " << s.p << ", h " << s.h << ", r " << s.r;
}

class RichardsonSyntheticTest : public ::testing::TestWithParam<SyntheticCase> {};

// The sequence gives back its order and its limit; the GCI of the finest
// grid is the safety factor times that grid's true relative error.
TEST_P(RichardsonSyntheticTest, GivesBackTheOrderAndTheLimit)
{
    const SyntheticCase& s = GetParam();
    const auto f = [&](double h) { return s.f0 + s.c * std::pow(h, s.p); };
    const double f1 = f(s.h), f2 = f(s.r * s.h), f3 = f(s.r * s.r * s.h);
    const RichardsonEstimate e = richardson(f1, f2, f3, s.r);
    ASSERT_EQ(e.Kind, ConvergenceKind::Monotone);
    ASSERT_TRUE(e.Order && e.Extrapolated && e.Gci);
    EXPECT_NEAR(*e.Order, s.p, 1e-9 * s.p);
    EXPECT_NEAR(*e.Extrapolated, s.f0, 1e-10 * std::fabs(s.f0) + 1e-12);
    // The differences lose the digits f1 shares with f0 (six of them in the
    // fourth case); the GCI, made of them, keeps the rest.
    EXPECT_NEAR(*e.Gci, GciSafetyFactor * std::fabs((f1 - s.f0) / f1), 1e-6 * *e.Gci);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sequences, RichardsonSyntheticTest, ::testing::Values(
    //            f0        C       p     h      r
    SyntheticCase{330.09,   80,     1,    0.5,   DefaultRefinementRatio},  // first order, falling to the limit
    SyntheticCase{94.54,   -12.5,   2,    0.25,  2},                       // second order, rising to it
    SyntheticCase{-27.1,    3,      1.5,  0.1,   1.3},                     // a negative limit
    SyntheticCase{1500,     0.02,   0.7,  0.05,  DefaultRefinementRatio},  // an order below 1
    SyntheticCase{12,      -4,      3.2,  1,     1.1}));                   // a ratio close to 1
// clang-format on

struct TripleCase {
    const char* what;
    double f1, f2, f3;
    ConvergenceKind kind;
    bool extrapolated;  // an extrapolated value (and a GCI) is given
};

void PrintTo(const TripleCase& t, std::ostream* os) { *os << t.what; }

class RichardsonTripleTest : public ::testing::TestWithParam<TripleCase> {};

// Triples without a convergent order get their kind and no number that
// would pass for one.
TEST_P(RichardsonTripleTest, ReportsTheKindWithoutAnOrder)
{
    const TripleCase& t = GetParam();
    const RichardsonEstimate e = richardson(t.f1, t.f2, t.f3, DefaultRefinementRatio);
    EXPECT_EQ(e.Kind, t.kind);
    EXPECT_FALSE(e.Order.has_value());
    EXPECT_EQ(e.Extrapolated.has_value(), t.extrapolated);
    EXPECT_EQ(e.Gci.has_value(), t.extrapolated);
    if (t.extrapolated) {
        EXPECT_EQ(*e.Extrapolated, t.f1);
        EXPECT_EQ(*e.Gci, 0.0);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Triples, RichardsonTripleTest, ::testing::Values(
    TripleCase{"oscillatory",        10,   11,    9.5,  ConvergenceKind::Oscillatory,   false},
    TripleCase{"oscillatory down",   10,   9,     9.8,  ConvergenceKind::Oscillatory,   false},
    TripleCase{"differences grow",   10,   10.1,  10.15, ConvergenceKind::Divergent,    false},
    TripleCase{"differences equal",  10,   11,    12,   ConvergenceKind::Divergent,     false},
    TripleCase{"equal",              5,    5,     5,    ConvergenceKind::Unchanged,     true},
    TripleCase{"fine two equal",     5,    5,     6,    ConvergenceKind::Indeterminate, false},
    TripleCase{"not a number",       5,    NAN,   6,    ConvergenceKind::Indeterminate, false}));
// clang-format on

// With a formal order, an observed order above it gives the error bar of
// the formal order and is flagged outside the asymptotic range; one below
// it is used as it is.
TEST(RichardsonTest, OrderCappedAtTheFormalOrder)
{
    const double r = DefaultRefinementRatio;
    const auto f = [](double h, double p) { return 100 + 10 * std::pow(h, p); };
    const RichardsonEstimate high = richardson(f(0.1, 4), f(0.1 * r, 4), f(0.1 * r * r, 4), r, 1.25, 1.0);
    ASSERT_TRUE(high.Order && high.UsedOrder && high.Gci);
    EXPECT_NEAR(*high.Order, 4, 1e-9);
    EXPECT_DOUBLE_EQ(*high.UsedOrder, 1);
    EXPECT_FALSE(high.Asymptotic);
    const double e21 = f(0.1 * r, 4) - f(0.1, 4);
    EXPECT_NEAR(*high.Gci, 1.25 * e21 / f(0.1, 4) / (r - 1), 1e-12);
    // The capped bar is wider than the observed order's and covers the
    // true error of the finest grid.
    EXPECT_GT(*high.Gci, (f(0.1, 4) - 100) / f(0.1, 4));

    const RichardsonEstimate first = richardson(f(0.1, 0.9), f(0.1 * r, 0.9), f(0.1 * r * r, 0.9), r, 1.25, 1.0);
    EXPECT_NEAR(*first.UsedOrder, 0.9, 1e-9);
    EXPECT_TRUE(first.Asymptotic);
}

TEST(RichardsonTest, NoGciOfAZeroValue)
{
    // 0, 1, 3 converges with s = 2, but a fraction of 0 has no value.
    const RichardsonEstimate e = richardson(0, 1, 3, 2);
    EXPECT_EQ(e.Kind, ConvergenceKind::Monotone);
    EXPECT_DOUBLE_EQ(*e.Order, 1.0);
    EXPECT_DOUBLE_EQ(*e.Extrapolated, -1.0);
    EXPECT_FALSE(e.Gci.has_value());
}

// The coarser grid scales the spacing of either model; the conservative
// model's grid keeps its shape: steps times the factor, the growth's
// excess over 1 times the factor, defaults written out. Nothing else
// changes.
TEST(CoarsenedGridTest, ScalesTheGridOfEitherModel)
{
    CalculationParameters p = test::smallCalculation(2);
    CalculationParameters c = coarsenedGrid(p, ',', 2);
    EXPECT_EQ(c.DimensionStep, "1");
    EXPECT_EQ(c.FinestStep, "");
    c.DimensionStep = p.DimensionStep;
    EXPECT_EQ(c, p);

    p.ConservativeModel = true;
    c = coarsenedGrid(p, ',', 2);
    EXPECT_EQ(c.DimensionStep, "1");
    EXPECT_EQ(c.FinestStep, "0,2");
    EXPECT_EQ(c.GridGrowth, "1,6");  // the spacing at every distance doubled
    // Four dimension steps of 0.5 m, doubled, but no spacing is larger
    // than the block (3 × 2.5 × 2.5 m).
    EXPECT_EQ(c.CoarsestStep, "3");

    p.FinestStep = "0,05";
    p.GridGrowth = "1,2";
    p.CoarsestStep = "0,4";
    c = coarsenedGrid(p, ',', DefaultRefinementRatio);
    const GridGrading fine = gridGrading(p, ',', 0.5f);
    const GridGrading coarse = gridGrading(c, ',', 0.5f);
    EXPECT_NEAR(coarse.FinestStep, fine.FinestStep * DefaultRefinementRatio, 1e-14);
    EXPECT_NEAR(coarse.CoarsestStep, fine.CoarsestStep * DefaultRefinementRatio, 1e-14);
    // The wanted spacing at every distance from a refined plane,
    // min(coarsest, finest + (growth − 1)·d), is the factor times the
    // user's: one family, each stretch with the factor fewer cells.
    const auto spacing = [](const GridGrading& g, double d) {
        return std::min(g.CoarsestStep, g.FinestStep + (g.Growth - 1) * d);
    };
    for (double d : {0.0, 0.1, 0.5, 1.0, 3.0})
        EXPECT_NEAR(spacing(coarse, d), spacing(fine, d) * DefaultRefinementRatio, 1e-12) << d;

    // A uniform conservative grid scales with the dimension step alone.
    p.GridGrowth = "1";
    c = coarsenedGrid(p, ',', 2);
    EXPECT_EQ(c.DimensionStep, "1");
    EXPECT_EQ(c.GridGrowth, "1");
    EXPECT_EQ(c.FinestStep, "0,05");
}

class RecordingProgress : public RunProgress {
public:
    void setMaximum(int m) override { maximum = m; }
    void setPosition(int p) override { positions.push_back(p); }
    bool cancelRequested() override { return false; }
    int maximum = 0;
    std::vector<int> positions;
};

class GridConvergenceRunTest : public ::testing::Test {
protected:
    RunResults single(const CalculationParameters& p)
    {
        RunContext ctx{climate, dir.path(), nullptr};
        return runCalculation(p, ',', ctx);
    }

    test::TempDir dir;
    HourlyClimate climate;
    RecordingProgress progress;
};

// The study's values are those of the three grids' own runs, the user's
// grid first; the progress counts the months of the three runs in turn.
TEST_F(GridConvergenceRunTest, ThreeRunsOnTheUsersGridAndTwoCoarser)
{
    CalculationParameters p = test::smallCalculation(2);
    p.DimensionStep = "0,25";
    p.Report = true;         // not made by a study
    p.SurfTempWrite = true;  // nor these files
    RunContext ctx{climate, dir.path(), &progress};
    const GridConvergenceStudy study = runGridConvergence(p, ',', ctx);

    EXPECT_EQ(progress.maximum, 3 * 2);
    EXPECT_EQ(progress.positions, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_EQ(study.Ratio, DefaultRefinementRatio);
    EXPECT_EQ(study.Grids[0], "Модель: по методике, шаг сетки 0,25 м");
    EXPECT_EQ(study.Grids[1], "Модель: по методике, шаг сетки 0,3536 м");
    EXPECT_EQ(study.Grids[2], "Модель: по методике, шаг сетки 0,5 м");

    p.Report = false;
    p.SurfTempWrite = false;
    const RunResults fine = single(p);
    const RunResults coarse = single(coarsenedGrid(p, ',', DefaultRefinementRatio * DefaultRefinementRatio));
    ASSERT_EQ(study.Quantities.size(), 2u);  // one level and the floor total
    EXPECT_EQ(study.Quantities[0].Key, "level_1");
    EXPECT_EQ(study.Quantities[0].Name, p.Levels[0].Name);
    EXPECT_EQ(study.Quantities[1].Key, "floor_total");
    EXPECT_EQ(study.Quantities[0].Values[0], fine.Results.LevelMaxLoss[0]);
    EXPECT_EQ(study.Quantities[0].Values[2], coarse.Results.LevelMaxLoss[0]);
    EXPECT_EQ(study.Quantities[1].Values[0], fine.Results.FloorTotalMaxLoss);
    EXPECT_EQ(study.Quantities[1].Values[2], coarse.Results.FloorTotalMaxLoss);
    for (const ConvergenceQuantity& q : study.Quantities) {
        const RichardsonEstimate e =
            richardson(q.Values[0], q.Values[1], q.Values[2], DefaultRefinementRatio, GciSafetyFactor, FormalOrder);
        EXPECT_EQ(q.Estimate.Kind, e.Kind) << q.Key;
        EXPECT_EQ(q.Estimate.Order, e.Order) << q.Key;
        EXPECT_EQ(q.Estimate.Gci, e.Gci) << q.Key;
    }
}

// With the conservative model the runs name the graded grids they were
// given: the defaults of the user's grid written out and scaled.
TEST_F(GridConvergenceRunTest, TheConservativeModelsGridsAreScaledWhole)
{
    CalculationParameters p = test::smallCalculation(1);
    p.DimensionStep = "0,25";
    p.ConservativeModel = true;
    RunContext ctx{climate, dir.path(), &progress};
    const GridConvergenceStudy study = runGridConvergence(p, ',', ctx);
    EXPECT_EQ(study.Grids[0], "Модель: точная, с сохранением энергии; сетка: наименьший шаг 0,1 м, рост 1,3, наибольший шаг 1 м");
    EXPECT_EQ(study.Grids[1],  // 1 + 0,3·√2
              "Модель: точная, с сохранением энергии; сетка: наименьший шаг 0,1414 м, рост 1,4243, наибольший шаг 1,4142 м");
    EXPECT_EQ(study.Grids[2], "Модель: точная, с сохранением энергии; сетка: наименьший шаг 0,2 м, рост 1,6, наибольший шаг 2 м");
    EXPECT_EQ(study.Quantities.size(), 2u);
}

// A coarser grid that cannot hold the building is refused naming it, and
// so is a ratio that refines nothing.
TEST_F(GridConvergenceRunTest, RefusesAGridTooCoarseAndARatioNotAboveOne)
{
    const CalculationParameters p = test::smallCalculation(1);  // Δx 0.5, a building 1 m deep
    RunContext ctx{climate, dir.path(), &progress};
    try {
        runGridConvergence(p, ',', ctx, 2);  // the coarsest grid: Δx 2 m
        FAIL() << "accepted";
    } catch (const RunRefused& e) {
        const std::string message = e.what();
        // Named at the coordinate step, as the window's check names it.
        EXPECT_EQ(message.rfind("Сетка, в 4 раза более грубая, чем заданная (шаг 2 м), не годится для расчета: ", 0),
                  0u)
            << message;
        EXPECT_NE(message.find("«Dimension step»: шаг «2» м слишком крупен для глубины здания «1» м"), std::string::npos)
            << message;
    }
    EXPECT_THROW(runGridConvergence(p, ',', ctx, 1), RunRefused);
    EXPECT_THROW(runGridConvergence(p, ',', ctx, 1.0000001), RunRefused);  // no order can be read from it
    EXPECT_THROW(runGridConvergence(p, ',', ctx, 0.5), RunRefused);
}

}  // namespace
}  // namespace kellerix
