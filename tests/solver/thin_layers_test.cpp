// Thin layers joined to their neighbours as series resistances.
#include <gtest/gtest.h>

#include "solver/thin_layers.h"

namespace kellerix {
namespace {

constexpr WallLayer Concrete{0.4, 2.04, 2.1e6};
constexpr WallLayer Bitumen{0.002, 0.27, 2.35e6};
constexpr WallLayer Film{0.0002, 0.4, 1.8e6};
constexpr WallLayer Insulation{0.1, 0.04, 4.7e4};

double resistance(const std::vector<WallLayer>& layers)
{
    double r = 0;
    for (const WallLayer& l : layers) r += l.Thickness / l.Conductivity;
    return r;
}

double heatCapacity(const std::vector<WallLayer>& layers)
{
    double c = 0;
    for (const WallLayer& l : layers) c += l.Capacity * l.Thickness;
    return c;
}

struct JoinCase {
    const char* name;
    std::vector<WallLayer> layers;
    double finestStep;
    std::vector<double> thicknesses;  // of the layers that remain
};

class JoinThinLayers : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinThinLayers, KeepThicknessResistanceAndHeatCapacity)
{
    const JoinCase& c = GetParam();
    const std::vector<WallLayer> joined = joinThinLayers(c.layers, c.finestStep);
    ASSERT_EQ(joined.size(), c.thicknesses.size());
    for (std::size_t l = 0; l < joined.size(); ++l) EXPECT_NEAR(joined[l].Thickness, c.thicknesses[l], 1e-12) << l;
    EXPECT_NEAR(resistance(joined), resistance(c.layers), 1e-12);
    EXPECT_NEAR(heatCapacity(joined), heatCapacity(c.layers), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, JoinThinLayers,
    ::testing::Values(
        JoinCase{"ThickLayersStay", {Concrete, Insulation}, 0.1, {0.4, 0.1}},
        JoinCase{"MembraneGoesToTheThickerNeighbour", {Concrete, Bitumen, Insulation}, 0.1, {0.402, 0.1}},
        JoinCase{"OuterFilm", {Concrete, Insulation, Film}, 0.1, {0.4, 0.1002}},
        JoinCase{"InnerFilm", {Film, Concrete}, 0.1, {0.4002}},
        JoinCase{"ThinBoardOnAFineGrid", {Concrete, {0.01, 0.04, 4.7e4}}, 0.01, {0.4, 0.01}},
        JoinCase{"ThinBoardOnTheDefaultGrid", {Concrete, {0.01, 0.04, 4.7e4}}, 0.1, {0.41}},
        JoinCase{"OneThinLayerStaysAlone", {Film}, 0.1, {0.0002}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kellerix
