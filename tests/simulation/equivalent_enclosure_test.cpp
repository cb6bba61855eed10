#include <gtest/gtest.h>

#include <cmath>

#include "simulation/equivalent_enclosure.h"

namespace kellerix {
namespace {

struct Layer {
    const char* name;
    float d, c, rho, lambda;
};

CalculationParameters withLayers(std::initializer_list<Layer> layers)
{
    CalculationParameters p;
    int slot = 0;
    for (const Layer& l : layers) {
        p.LayerNamesArray[0][static_cast<std::size_t>(slot)] = l.name;
        p.LayerParsArray[0][static_cast<std::size_t>(slot)] = {l.d, l.c, l.rho, l.lambda};
        ++slot;
    }
    return p;
}

TEST(EquiWallTest, OneLayerIsScaledToTheGridSpacing)
{
    const EquivalentEnclosure e = EquiWall(withLayers({{"Бетон", 0.4f, 840, 2500, 2.04f}}), 0, 0.5f);
    EXPECT_FLOAT_EQ(e.Conductivity, 2.55f);
    EXPECT_NEAR(e.Diffusivity, 2.04 / (840.0 * 2500) * (0.5 / 0.4) * (0.5 / 0.4), 1e-11);
    EXPECT_NEAR(e.Diffusivity, 1.5179e-6, 1e-10);
}

TEST(EquiWallTest, TwoIdenticalLayersGiveTheOneLayerValues)
{
    const EquivalentEnclosure one = EquiWall(withLayers({{"Бетон", 0.4f, 840, 2500, 2.04f}}), 0, 0.5f);
    const EquivalentEnclosure two =
        EquiWall(withLayers({{"Бетон", 0.2f, 840, 2500, 2.04f}, {"Бетон", 0.2f, 840, 2500, 2.04f}}), 0, 0.5f);
    EXPECT_FLOAT_EQ(two.Conductivity, one.Conductivity);
    EXPECT_FLOAT_EQ(two.Diffusivity, one.Diffusivity);
}

TEST(EquiWallTest, ConcreteWithInsulation)
{
    const EquivalentEnclosure e =
        EquiWall(withLayers({{"Бетон", 0.3f, 840, 2500, 2.04f}, {"Пенополистирол", 0.1f, 1340, 35, 0.04f}}), 0, 0.5f);
    EXPECT_NEAR(e.Conductivity, 0.5 / (0.3 / 2.04 + 0.1 / 0.04), 1e-5);
    // Slowest mode found near ω = 0.0052678: a = (ω·Δx/π)².
    const double omega = 3.14159265358979 * std::sqrt(static_cast<double>(e.Diffusivity)) / 0.5;
    EXPECT_NEAR(omega, 0.0052678, 2e-7);
    EXPECT_NEAR(e.Diffusivity, 7.03e-7, 0.01e-7);
}

TEST(EquiWallTest, ProportionalRescalingChangesNothing)
{
    // A layer of thickness d with ρ and λ, and one of thickness Δx with ρ·g
    // and λ/g (g = d/Δx).
    const EquivalentEnclosure a = EquiWall(withLayers({{"Бетон", 0.4f, 840, 2500, 2.04f}}), 0, 0.5f);
    const EquivalentEnclosure b = EquiWall(withLayers({{"Бетон", 0.5f, 840, 2500 * 0.8f, 2.04f / 0.8f}}), 0, 0.5f);
    EXPECT_FLOAT_EQ(a.Conductivity, b.Conductivity);
    EXPECT_FLOAT_EQ(a.Diffusivity, b.Diffusivity);

    // The same for a two-layer enclosure scaled as a whole by h = 0.8.
    const float h = 0.8f;
    const EquivalentEnclosure thick =
        EquiWall(withLayers({{"Бетон", 0.3f, 840, 2500, 2.04f}, {"Пенополистирол", 0.1f, 1340, 35, 0.04f}}), 0, 0.5f);
    const EquivalentEnclosure scaled = EquiWall(withLayers({{"Бетон", 0.3f / h, 840, 2500 * h, 2.04f / h},
                                                            {"Пенополистирол", 0.1f / h, 1340, 35 * h, 0.04f / h}}),
                                                0, 0.5f);
    EXPECT_NEAR(scaled.Conductivity / thick.Conductivity, 1.0, 1e-5);
    EXPECT_NEAR(scaled.Diffusivity / thick.Diffusivity, 1.0, 1e-4);
}

TEST(EquiWallTest, BorderWithoutLayersGivesZeros)
{
    CalculationParameters p = withLayers({{"Бетон", 0.4f, 840, 2500, 2.04f}});
    const EquivalentEnclosure e = EquiWall(p, 2, 0.5f);
    EXPECT_EQ(e.Conductivity, 0.0f);
    EXPECT_EQ(e.Diffusivity, 0.0f);
    const LayerPars before = p.LayerParsArray[0];
    EquiWall(p, 0, 0.5f);
    EXPECT_EQ(p.LayerParsArray[0], before);
}

// Thin layers: the slowest mode lies where single precision no longer
// resolves the scan's step of 1e-7 (ω above 2). The reduction must end
// quickly with the first root of the bracket, as close to it as the
// scan's tolerance and single precision allow.
struct ThinPair {
    const char* what;
    EnclosureLayer first, second;
};

// The characteristic function of the pair in long double.
long double characteristicExact(const EnclosureLayer& l1, const EnclosureLayer& l2, long double omega)
{
    const long double s1 = std::sqrt(static_cast<long double>(l1.Diffusivity));
    const long double s2 = std::sqrt(static_cast<long double>(l2.Diffusivity));
    return s1 / l1.Conductivity * std::sin(omega * l1.Thickness / s1) * std::cos(omega * l2.Thickness / s2) +
           s2 / l2.Conductivity * std::cos(omega * l1.Thickness / s1) * std::sin(omega * l2.Thickness / s2);
}

// The first root above the thicker layer's quarter wave, by bisection in
// long double over the same bracket the reduction uses.
long double referenceRoot(const EnclosureLayer& l1, const EnclosureLayer& l2)
{
    const long double pi = 3.141592653589793238462643383279503L;
    const long double s1 = std::sqrt(static_cast<long double>(l1.Diffusivity));
    const long double s2 = std::sqrt(static_cast<long double>(l2.Diffusivity));
    const long double t1 = l1.Thickness / s1, t2 = l2.Thickness / s2;
    long double lo = t1 >= t2 ? pi / 2 / t1 : pi / 2 / t2;
    long double hi = t1 >= t2 ? std::min(pi / t1, pi / 2 / t2) : std::min(pi / t2, pi / 2 / t1);
    const bool loNegative = characteristicExact(l1, l2, lo) < 0;
    EXPECT_NE(loNegative, characteristicExact(l1, l2, hi) < 0) << "the bracket holds no root";
    for (int pass = 0; pass < 200; ++pass) {
        const long double middle = (lo + hi) / 2;
        if ((characteristicExact(l1, l2, middle) < 0) == loNegative)
            lo = middle;
        else
            hi = middle;
    }
    return (lo + hi) / 2;
}

// A layer of thickness d scaled into the total thickness dx, as the
// reduction scales it.
EnclosureLayer scaled(float d, float c, float rho, float lambda, float g)
{
    const float conductivity = lambda / g;
    return {d / g, conductivity / (c * (rho * g)), conductivity};
}

class ThinLayerTest : public ::testing::TestWithParam<ThinPair> {};

TEST_P(ThinLayerTest, EndsWithTheRootOfTheBracket)
{
    const ThinPair& pair = GetParam();
    const EnclosureLayer e = combineLayers(pair.first, pair.second);
    const long double omega = referenceRoot(pair.first, pair.second);
    const long double d = static_cast<long double>(pair.first.Thickness) + pair.second.Thickness;
    const long double pi = 3.141592653589793238462643383279503L;
    const long double reference = (omega * d / pi) * (omega * d / pi);
    // ω stops where |f| < 1e-7, the scan's own tolerance; with the slope of
    // f in these brackets that is a few single-precision spacings from the
    // root (8e-7 relative in a = (ω·d/π)² for the first pair). The scan as
    // it stood still ended at lo instead: 44 % to 70 % low.
    EXPECT_NEAR(e.Diffusivity / reference, 1.0L, 1e-6L) << pair.what << ": ω_ref = " << static_cast<double>(omega);
}

// Membranes whose heat capacity was typed in kJ/(kg·K), as people often
// type it: thermal thicknesses of a few tenths of a second^½ put ω at 3 to
// 30, where the scan's step is below half a float spacing. Δx = 0.5 m.
INSTANTIATE_TEST_SUITE_P(Membranes, ThinLayerTest,
                         ::testing::Values(ThinPair{"2 mm + 1 mm", scaled(0.002f, 1.68f, 1050, 0.17f, 0.006f),
                                                    scaled(0.001f, 1.68f, 1050, 0.17f, 0.006f)},
                                           ThinPair{"1 mm + 2 mm of another",
                                                    scaled(0.001f, 1.68f, 1050, 0.17f, 0.006f),
                                                    scaled(0.002f, 2.3f, 920, 0.35f, 0.006f)},
                                           ThinPair{"0.2 mm film + 1 mm", scaled(0.0002f, 2.3f, 920, 0.35f, 0.0024f),
                                                    scaled(0.001f, 1.68f, 1050, 0.17f, 0.0024f)}));

// The scan that passes over points far from the root ends exactly where
// the scan evaluating every point ends, for pairs of building materials in
// both orders and thicknesses from films to thick walls.
TEST(RootScanTest, SkippingAheadEndsWhereEveryPointEnds)
{
    struct Material {
        float c, rho, lambda;
    };
    const Material materials[] = {
        {840, 2500, 2.04f},   // concrete
        {1340, 25, 0.04f},    // expanded polystyrene
        {880, 1800, 0.7f},    // brick
        {2300, 500, 0.18f},   // wood
        {1680, 1050, 0.17f},  // bitumen membrane
    };
    const float thicknesses[] = {0.002f, 0.05f, 0.12f, 0.4f};
    for (const Material& m1 : materials)
        for (const Material& m2 : materials)
            for (float d1 : thicknesses)
                for (float d2 : {0.1f, 0.3f}) {
                    const float g = (d1 + d2) / 0.5f;
                    const EnclosureLayer l1 = scaled(d1, m1.c, m1.rho, m1.lambda, g);
                    const EnclosureLayer l2 = scaled(d2, m2.c, m2.rho, m2.lambda, g);
                    const EnclosureLayer every = combineLayers(l1, l2, RootScan::EveryPoint);
                    const EnclosureLayer skipping = combineLayers(l1, l2, RootScan::SkipAhead);
                    ASSERT_EQ(skipping.Diffusivity, every.Diffusivity) << d1 << " " << d2 << " " << m1.c << " " << m2.c;
                    ASSERT_EQ(skipping.Conductivity, every.Conductivity);
                }
}

}  // namespace
}  // namespace kellerix
