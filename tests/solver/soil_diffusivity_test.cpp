#include <gtest/gtest.h>

#include "solver/soil_diffusivity.h"

namespace kellerix {
namespace {

SoilPars bandSoil(float smoothing = 0.03f)
{
    SoilPars s;
    s.FreezingTemperature = 0;
    s.HalfBand = smoothing;
    s.Density = 1800;
    s.ThawedHeat = 1000;
    s.ThawedConductivity = 1.5f;
    s.FrozenHeat = 900;
    s.FrozenConductivity = 2.0f;
    s.ThawedDiffusivity = static_cast<float>(1.5L / (1000.0L * 1800));
    s.FrozenDiffusivity = static_cast<float>(2.0L / (900.0L * 1800));
    return s;
}

TEST(GetTempProvTest, StateAndBand)
{
    const SoilPars s = bandSoil();
    struct Case {
        float t;
        float diffusivity;
        float conductivity;
    };
    const Case cases[] = {
        {0.0f, s.FrozenDiffusivity, 2.0f},   // T_f itself is frozen, no latent term
        {0.03f, s.ThawedDiffusivity, 1.5f},  // exactly Δ away: outside the band
        {-0.03f, s.FrozenDiffusivity, 2.0f},
        {5.0f, s.ThawedDiffusivity, 1.5f},
        {-5.0f, s.FrozenDiffusivity, 2.0f},
        {0.015f, static_cast<float>(1.5L / (Ext(static_cast<float>(1000 + 334000.0L * Ext(0.015f) / 0.06L)) * 1800)),
         1.5f},
    };
    for (const Case& c : cases) {
        const SoilState st = GetTempProv(s, c.t);
        EXPECT_EQ(st.Diffusivity, c.diffusivity) << c.t;
        EXPECT_EQ(st.Conductivity, c.conductivity) << c.t;
    }
    EXPECT_NEAR(GetTempProv(s, 0.015f).Diffusivity, 1.5 / (84500.0 * 1800), 1e-12);
    // Below T_f the signed latent term makes the heat capacity negative.
    EXPECT_NEAR(GetTempProv(s, -0.015f).Diffusivity, 2.0 / (-82600.0 * 1800), 1e-11);
    EXPECT_LT(GetTempProv(s, -0.015f).Diffusivity, 0.0f);
}

TEST(GetTempProvTest, WithoutBandOnlyTheStateCounts)
{
    const SoilPars s = bandSoil(0);
    EXPECT_EQ(GetTempProv(s, 0.001f).Diffusivity, s.ThawedDiffusivity);
    EXPECT_EQ(GetTempProv(s, 0.0f).Diffusivity, s.FrozenDiffusivity);
}

TEST(GetTempProvTest, ZeroEffectiveHeatCapacityIsAnArithmeticError)
{
    SoilPars s = bandSoil(0.5f);
    // c_f + 334000·d/(2Δ) = 0 at d = −900/334000.
    s.FrozenHeat = 334000.0f * 0.25f;  // then d = −0.25 gives exactly zero
    clearFloatingPoint();
    volatile float diffusivity = GetTempProv(s, -0.25f).Diffusivity;
    (void)diffusivity;
    EXPECT_THROW(checkFloatingPoint(), ArithmeticError);
}

}  // namespace
}  // namespace kellerix
