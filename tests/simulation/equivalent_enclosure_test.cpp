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
    const EquivalentLayer e = EquiWall(withLayers({{"Бетон", 0.4f, 840, 2500, 2.04f}}), 0, 0.5f);
    EXPECT_FLOAT_EQ(e.Conductivity, 2.55f);
    EXPECT_NEAR(e.Diffusivity, 2.04 / (840.0 * 2500) * (0.5 / 0.4) * (0.5 / 0.4), 1e-11);
    EXPECT_NEAR(e.Diffusivity, 1.5179e-6, 1e-10);
}

TEST(EquiWallTest, TwoIdenticalLayersGiveTheOneLayerValues)
{
    const EquivalentLayer one = EquiWall(withLayers({{"Бетон", 0.4f, 840, 2500, 2.04f}}), 0, 0.5f);
    const EquivalentLayer two =
        EquiWall(withLayers({{"Бетон", 0.2f, 840, 2500, 2.04f}, {"Бетон", 0.2f, 840, 2500, 2.04f}}), 0, 0.5f);
    EXPECT_FLOAT_EQ(two.Conductivity, one.Conductivity);
    EXPECT_FLOAT_EQ(two.Diffusivity, one.Diffusivity);
}

TEST(EquiWallTest, ConcreteWithInsulation)
{
    const EquivalentLayer e = EquiWall(
        withLayers({{"Бетон", 0.3f, 840, 2500, 2.04f}, {"Пенополистирол", 0.1f, 1340, 35, 0.04f}}), 0, 0.5f);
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
    const EquivalentLayer a = EquiWall(withLayers({{"Бетон", 0.4f, 840, 2500, 2.04f}}), 0, 0.5f);
    const EquivalentLayer b = EquiWall(withLayers({{"Бетон", 0.5f, 840, 2500 * 0.8f, 2.04f / 0.8f}}), 0, 0.5f);
    EXPECT_FLOAT_EQ(a.Conductivity, b.Conductivity);
    EXPECT_FLOAT_EQ(a.Diffusivity, b.Diffusivity);

    // The same for a two-layer enclosure scaled as a whole by h = 0.8.
    const float h = 0.8f;
    const EquivalentLayer thick = EquiWall(
        withLayers({{"Бетон", 0.3f, 840, 2500, 2.04f}, {"Пенополистирол", 0.1f, 1340, 35, 0.04f}}), 0, 0.5f);
    const EquivalentLayer scaled = EquiWall(withLayers({{"Бетон", 0.3f / h, 840, 2500 * h, 2.04f / h},
                                                        {"Пенополистирол", 0.1f / h, 1340, 35 * h, 0.04f / h}}),
                                            0, 0.5f);
    EXPECT_NEAR(scaled.Conductivity / thick.Conductivity, 1.0, 1e-5);
    EXPECT_NEAR(scaled.Diffusivity / thick.Diffusivity, 1.0, 1e-4);
}

TEST(EquiWallTest, BorderWithoutLayersGivesZeros)
{
    CalculationParameters p = withLayers({{"Бетон", 0.4f, 840, 2500, 2.04f}});
    const EquivalentLayer e = EquiWall(p, 2, 0.5f);
    EXPECT_EQ(e.Conductivity, 0.0f);
    EXPECT_EQ(e.Diffusivity, 0.0f);
    const LayerPars before = p.LayerParsArray[0];
    EquiWall(p, 0, 0.5f);
    EXPECT_EQ(p.LayerParsArray[0], before);
}

}  // namespace
}  // namespace kellerix
