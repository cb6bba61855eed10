// Inserting, removing and setting the layers of a border.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/enclosure_layers.h"
#include "model/number_text.h"

namespace kellerix {
namespace {

using Values = std::array<float, 4>;

// The first border holds the layers A, B, C with values k·(0.1, 800, 1000,
// 1) for the k-th; the floor holds one layer F; the other border none.
CalculationParameters threeLayers()
{
    CalculationParameters p;
    p.LayerNamesArray = {};
    p.LayerParsArray = {};
    const char* names[] = {"A", "B", "C"};
    for (std::size_t i = 0; i < 3; ++i) {
        const float k = static_cast<float>(i + 1);
        p.LayerNamesArray[0][i] = names[i];
        p.LayerParsArray[0][i] = {0.1f * k, 800 * k, 1000 * k, k};
    }
    p.LayerNamesArray[Floor][0] = "F";
    p.LayerParsArray[Floor][0] = {0.2f, 900, 1800, 0.7f};
    return p;
}

std::vector<std::string> names(const CalculationParameters& p, int border = 0)
{
    const LayerNames& n = p.LayerNamesArray[static_cast<std::size_t>(border)];
    return {n.begin(), n.begin() + layerCount(p, border)};
}

const Values& slot(const CalculationParameters& p, int s, int border = 0)
{
    return p.LayerParsArray[static_cast<std::size_t>(border)][static_cast<std::size_t>(s)];
}

const Values A{0.1f, 800, 1000, 1}, B{0.2f, 1600, 2000, 2}, C{0.3f, 2400, 3000, 3};

struct InsertCase {
    int Slot;
    std::vector<std::string> Names;
    std::vector<Values> Moved;  // the values of every slot after the insert, the new one not yet set
};

class InsertLayer : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertLayer, MovesTheLaterLayersAndNamesTheSlot)
{
    CalculationParameters p = threeLayers();
    const CalculationParameters before = p;
    insertLayer(p, 0, GetParam().Slot, "N");
    EXPECT_EQ(names(p), GetParam().Names);
    for (std::size_t s = 0; s < GetParam().Moved.size(); ++s)
        EXPECT_EQ(slot(p, static_cast<int>(s)), GetParam().Moved[s]) << s;
    // The other borders are untouched.
    EXPECT_EQ(p.LayerNamesArray[Floor], before.LayerNamesArray[Floor]);
    EXPECT_EQ(p.LayerParsArray[Floor], before.LayerParsArray[Floor]);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, InsertLayer,
    ::testing::Values(
        //          slot  names                          values: the new slot still holds what moved out of it
        InsertCase{0, {"N", "A", "B", "C"}, {A, A, B, C}}, InsertCase{1, {"A", "N", "B", "C"}, {A, B, B, C}},
        InsertCase{3, {"A", "B", "C", "N"}, {A, B, C, Values{}}}));

TEST(EnclosureLayers, InsertIntoAnEmptyBorderMakesItsFirstLayer)
{
    CalculationParameters p = threeLayers();
    insertLayer(p, InsulatedWallInGround, 0, "Утеплитель");
    setLayerValues(p, InsulatedWallInGround, 0, {"0,1", "1500", "35", "0,04"}, ',');
    EXPECT_EQ(names(p, InsulatedWallInGround), std::vector<std::string>{"Утеплитель"});
    EXPECT_EQ(slot(p, 0, InsulatedWallInGround), (Values{0.1f, 1500, 35, 0.04f}));
}

TEST(EnclosureLayers, InsertIntoAFullBorderDropsTheLastLayer)
{
    CalculationParameters p;
    for (int s = 0; s < LayerSlots; ++s) {
        p.LayerNamesArray[0][static_cast<std::size_t>(s)] = std::to_string(s);
        p.LayerParsArray[0][static_cast<std::size_t>(s)] = {float(s), 0, 0, 0};
    }
    insertLayer(p, 0, 2, "N");
    ASSERT_EQ(layerCount(p, 0), LayerSlots);
    EXPECT_EQ(p.LayerNamesArray[0][2], "N");
    EXPECT_EQ(p.LayerNamesArray[0][3], "2");
    EXPECT_EQ(p.LayerNamesArray[0][LayerSlots - 1], std::to_string(LayerSlots - 2));
}

struct RemoveCase {
    int Slot;
    std::vector<std::string> Names;
    std::vector<Values> Left;
};

class RemoveLayer : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveLayer, MovesTheLaterLayersBackAndEmptiesTheLastSlot)
{
    CalculationParameters p = threeLayers();
    removeLayer(p, 0, GetParam().Slot);
    EXPECT_EQ(names(p), GetParam().Names);
    for (std::size_t s = 0; s < GetParam().Left.size(); ++s)
        EXPECT_EQ(slot(p, static_cast<int>(s)), GetParam().Left[s]) << s;
    EXPECT_EQ(p.LayerNamesArray[0][2], "");
    EXPECT_EQ(slot(p, 2), Values{});
}

INSTANTIATE_TEST_SUITE_P(Slots, RemoveLayer,
                         ::testing::Values(RemoveCase{0, {"B", "C"}, {B, C}}, RemoveCase{1, {"A", "C"}, {A, C}},
                                           RemoveCase{2, {"A", "B"}, {A, B}}));

TEST(EnclosureLayers, RemovingTheOnlyLayerEmptiesTheBorder)
{
    CalculationParameters p = threeLayers();
    removeLayer(p, Floor, 0);
    EXPECT_EQ(layerCount(p, Floor), 0);
    EXPECT_EQ(slot(p, 0, Floor), Values{});
    EXPECT_EQ(names(p), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(EnclosureLayers, SetLayerRenamesAndConvertsTheValues)
{
    CalculationParameters p = threeLayers();
    setLayer(p, 0, 1, "Бетон", {"0,4", "840", "2500", "2,04"}, ',');
    EXPECT_EQ(names(p), (std::vector<std::string>{"A", "Бетон", "C"}));
    EXPECT_EQ(slot(p, 1), (Values{0.4f, 840, 2500, 2.04f}));
    EXPECT_EQ(slot(p, 0), A);
    EXPECT_EQ(slot(p, 2), C);
}

// A value that does not convert stops the edit there: the name and the
// values before it are stored, the rest keep what the slot held.
TEST(EnclosureLayers, AFailingValueKeepsWhatWasStoredBeforeIt)
{
    CalculationParameters p = threeLayers();
    EXPECT_THROW(setLayer(p, 0, 1, "Бетон", {"0,4", "840", "", "2,04"}, ','), ConversionError);
    EXPECT_EQ(p.LayerNamesArray[0][1], "Бетон");
    EXPECT_EQ(slot(p, 1), (Values{0.4f, 840, 2000, 2}));
    EXPECT_THROW(setLayerValues(p, 0, 2, {"x", "1", "1", "1"}, ','), ConversionError);
    EXPECT_EQ(slot(p, 2), C);
}

}  // namespace
}  // namespace kellerix
