// The design methods against values worked out by hand for small
// buildings, their splitting over levels, and the buildings and soils for
// which a method gives no value.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "model/calendar.h"
#include "model/parameter_file.h"
#include "simulation/norms_comparison.h"
#include "simulation/standard_methods.h"

namespace kellerix {
namespace {

constexpr std::array<double, 12> Room{18, 18, 19, 20, 21, 22, 22, 22, 21, 20, 19, 18};  // mean 20, amplitude 2
constexpr std::array<double, 12> Outside{-10, -8, -4, 2, 8,  14,
                                         16,  14, 8,  2, -4, -8};  // mean 2.5, amplitude 13, coldest January

// λ 2 W/(m·K), a 1e-6 m²/s (δ = √(3.1536e7 · 1e-6 / π) = 3.16832 m),
// α_in 8 and α_out 25 W/(m²·K) (R_si + R_se = 0.165 m²·K/W); a concrete
// wall 0.3 m, λ 2 (R 0.15).
StandardMethodsInput smallBuilding()
{
    StandardMethodsInput in;
    in.SoilConductivity = 2;
    in.SoilDiffusivity = 1e-6;
    in.InsideTransfer = 8;
    in.OutsideTransfer = 25;
    in.Wall = {0.3, 0.15, 0};
    in.UpperWall = in.Wall;
    in.OutsideTemperature = Outside;
    return in;
}

struct HandCase {
    const char* name;
    StandardMethodsInput input;
    // Worked by hand:
    double characteristic, floorThickness, wallThickness, floorU, wallU, steady, lag;
    double isoLevel, isoFloor, zoneLevel, zoneFloor;  // W, of the block
};

void PrintTo(const HandCase& c, std::ostream* os) { *os << c.name; }

std::vector<HandCase> handCases()
{
    std::vector<HandCase> cases;
    {
        // Block 3 × 2 m (building 6 × 4: A 24, P 20, B' 2.4), z 2.5 m, one
        // level. Floor 0.2 m concrete + 0.04 m insulation λ 0.04 (R 1.1, of it
        // insulating 1.0): d_t = 0.3 + 2·(0.165 + 1.1) = 2.83; d_w = 2·(0.165 +
        // 0.15) = 0.63. d_t + z/2 = 4.08 ≥ B': U_bf = 2 / (0.457·2.4 + 4.08) =
        // 0.386339. d_w < d_t: U_bw = 2·2/(π·2.5)·(1 + 0.5·0.63/3.13)·ln(2.5/0.63 + 1)
        // = 0.898601. H_g of the block = 6·0.386339 + 5·2.5·0.898601 = 13.5506 W/K.
        // β = 1.5 − 0.42·ln(3.16832/3.83) = 1.57966. January: 13.5506·17.5 − the
        // inside wave (|Y| 2·cos arg Y) + the outside wave (H_pe·13·cos(2πβ/12)) = 292.349 W,
        // the floor alone 46.8614 W.
        // Zone method, January 18 °C against −10 °C: walls zone I 10 m² (R 2.1)
        // and zone II 2.5 m² (4.3); the floor lies on the path 2.5 … 5.5 m: zone II
        // 5.25 m², zone III 0.75 m², each R + 1.0: (10/2.1 + 2.5/4.3 + 5.25/5.3 +
        // 0.75/9.6)·28 = 179.536 W, the floor (5.25/5.3 + 0.75/9.6)·28 = 29.9233 W.
        StandardMethodsInput in = smallBuilding();
        in.HouseLength = 3, in.HouseWidth = 2, in.HouseDepth = 2.5, in.WarmWallDepth = 0;
        in.FloorSlab = {0.24, 1.1, 1.0};
        in.LevelHeights = {2.5};
        in.LevelTemperature = {Room};
        in.JunctionPsi = 0;
        cases.push_back({"WideFloor", in, 2.4, 2.83, 0.63, 0.386339, 0.898601, 13.5506, 1.57966, 292.349, 46.8614,
                         179.536, 29.9233});
        // The same with ψ 0.5 W/(m·K): 0.5·5 W/K more, shared by the pieces
        // in proportion: + 2.5·17.5 = 43.75 W in all.
        in.JunctionPsi = 0.5;
        cases.push_back({"WideFloorWithJunction", in, 2.4, 2.83, 0.63, 0.386339, 0.898601, 16.0506, 1.57966, 336.099,
                         54.3455, 179.536, 29.9233});
    }
    {
        // Block 6 × 4 m (building 12 × 8: A 96, P 40, B' 4.8), z 1.5 m, the wall
        // insulated down to 1 m by 0.1 m of λ 0.04 (R 2.65, insulating 2.5). Floor
        // 0.2 m concrete (R 0.1): d_t = 0.3 + 2·0.265 = 0.83 < B' − z/2: U_bf =
        // 2·2/(π·4.8 + 1.58)·ln(π·4.8/1.58 + 1) = 0.565574. Upper wall d_w = 5.63 > d_t
        // (factor with d_t), lower d_w = 0.63 < d_t (factor with d_w): z·U_bw per metre
        // = (4/π)[(1 + 0.5·0.83/2.33)·ln(1/5.63 + 1) + (1 + 0.5·0.63/2.13)·(ln(1.5/0.63 + 1) −
        // ln(1/0.63 + 1))], U_bw = 0.424179. H_g = 24·0.565574 + 10·1.5·0.424179 =
        // 19.9365 W/K. β = 1.26947. January 431.246 W, the floor 283.894 W.
        // Zone method: zone I the walls (upper 10 m² at 2.1 + 2.5, lower 5 m² at
        // 2.1) and the floor within 0.5 m of the walls (4.75 m²) with its corner
        // square 0.5 × 0.5 once more; zone II 14 m², zone III 5.25 m²:
        // (10/4.6 + 5/2.1 + 5/2.1 + 14/4.3 + 5.25/8.6)·28 = 302.459 W, the floor
        // (5/2.1 + 14/4.3 + 5.25/8.6)·28 = 174.922 W.
        StandardMethodsInput in = smallBuilding();
        in.HouseLength = 6, in.HouseWidth = 4, in.HouseDepth = 1.5, in.WarmWallDepth = 1;
        in.UpperWall = {0.4, 2.65, 2.5};
        in.FloorSlab = {0.2, 0.1, 0};
        in.LevelHeights = {1.5};
        in.LevelTemperature = {Room};
        in.JunctionPsi = 0;
        cases.push_back({"NarrowFloorInsulatedTop", in, 4.8, 0.83, 0.63, 0.565574, 0.424179, 19.9365, 1.26947, 431.246,
                         283.894, 302.459, 174.922});
    }
    return cases;
}

class HandWorked : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandWorked, MatchesTheValuesWorkedByHand)
{
    const HandCase& c = GetParam();
    const StandardMethodsResult r = computeStandardMethods(c.input);
    ASSERT_TRUE(r.Iso) << r.IsoReason;
    const Iso13370Figures& f = *r.Iso;
    const auto near = [](double actual, double expected, const char* what) {
        EXPECT_NEAR(actual, expected, 2e-6 * std::abs(expected) + 1e-6) << what;
    };
    near(f.CharacteristicDimension, c.characteristic, "B'");
    near(f.FloorThickness, c.floorThickness, "d_t");
    near(f.WallThickness, c.wallThickness, "d_w");
    EXPECT_NEAR(f.FloorU, c.floorU, 1e-6);
    EXPECT_NEAR(f.WallU, c.wallU, 1e-6);
    EXPECT_NEAR(f.SteadyCoefficient, c.steady, 1e-4);
    EXPECT_NEAR(f.PenetrationDepth, 3.16832, 1e-5);
    EXPECT_NEAR(f.ExternalLag, c.lag, 1e-5);
    EXPECT_EQ(r.ColdestMonth, 1);
    EXPECT_EQ(r.DesignOutsideTemperature, -10);
    ASSERT_EQ(r.IsoLevel.size(), 1u);
    ASSERT_TRUE(r.IsoLevel[0] && r.IsoFloor && r.ZoneLevel[0] && r.ZoneFloor);
    EXPECT_NEAR(*r.IsoLevel[0].Value, c.isoLevel, 1e-3);
    EXPECT_NEAR(*r.IsoFloor.Value, c.isoFloor, 1e-3);
    EXPECT_NEAR(*r.ZoneLevel[0].Value, c.zoneLevel, 1e-3);
    EXPECT_NEAR(*r.ZoneFloor.Value, c.zoneFloor, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(SmallBuildings, HandWorked, ::testing::ValuesIn(handCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Over a year the periodic parts cancel: the mean of the twelve monthly
// values is the steady part, H_g times the mean room-to-outside difference.
TEST(Iso13370Monthly, TheYearsMeanIsTheSteadyPart)
{
    const StandardMethodsInput in = handCases()[2].input;
    const StandardMethodsResult r = computeStandardMethods(in);
    ASSERT_EQ(r.IsoMonthlyTotal.size(), 12u);
    double sum = 0;
    for (double v : r.IsoMonthlyTotal) sum += v;
    EXPECT_NEAR(sum / 12, r.Iso->SteadyCoefficient * 17.5, 1e-9 * sum);
    // The soil delays the outside wave (β = 1.27 months here): the largest
    // loss comes one to two months after the coldest month, January.
    const auto peak = std::max_element(r.IsoMonthlyTotal.begin(), r.IsoMonthlyTotal.end()) - r.IsoMonthlyTotal.begin();
    EXPECT_GE(peak, 1);
    EXPECT_LE(peak, 2);
}

// Cutting the basement into levels shares the same loss among them: two
// levels at the same room temperature lose together what one level of
// their total height loses, by either method; the floor goes to the lower.
TEST(StandardMethodsLevels, LevelsShareTheLossOfTheWholeDepth)
{
    for (const HandCase& c : handCases()) {
        const StandardMethodsResult whole = computeStandardMethods(c.input);
        StandardMethodsInput split = c.input;
        const double h = split.LevelHeights[0];
        split.LevelHeights = {0.3 * h, 0.7 * h};  // the first ends inside the upper wall of the insulated case
        split.LevelTemperature = {Room, Room};
        const StandardMethodsResult parts = computeStandardMethods(split);
        ASSERT_TRUE(parts.IsoLevel[0] && parts.IsoLevel[1] && parts.ZoneLevel[0] && parts.ZoneLevel[1]) << c.name;
        EXPECT_NEAR(*parts.IsoLevel[0].Value + *parts.IsoLevel[1].Value, *whole.IsoLevel[0].Value, 1e-9 * 500)
            << c.name;
        EXPECT_NEAR(*parts.ZoneLevel[0].Value + *parts.ZoneLevel[1].Value, *whole.ZoneLevel[0].Value, 1e-9 * 500)
            << c.name;
        EXPECT_GT(*parts.IsoLevel[1].Value, *parts.IsoFloor.Value) << c.name;
        EXPECT_DOUBLE_EQ(*parts.IsoFloor.Value, *whole.IsoFloor.Value) << c.name;
    }
}

// A warmer level loses more than the same level kept cooler, and a design
// temperature the user gives replaces the coldest month.
TEST(StandardMethodsLevels, RoomAndDesignTemperaturesMoveTheLoss)
{
    StandardMethodsInput in = handCases()[0].input;
    const StandardMethodsResult base = computeStandardMethods(in);
    for (double& t : in.LevelTemperature[0]) t += 5;
    in.DesignOutsideTemperature = -20;
    const StandardMethodsResult warmer = computeStandardMethods(in);
    EXPECT_NEAR(*warmer.IsoLevel[0].Value - *base.IsoLevel[0].Value, 5 * base.Iso->SteadyCoefficient, 1e-9);
    EXPECT_EQ(warmer.DesignOutsideTemperature, -20);
    // (18 + 5 + 20) / (18 + 10) of the zone loss.
    EXPECT_NEAR(*warmer.ZoneLevel[0].Value, *base.ZoneLevel[0].Value * 43 / 28, 1e-9);
}

struct UndefinedCase {
    const char* name;
    void (*change)(StandardMethodsInput&);
    const char* isoReason;                   // nullptr: ISO 13370 is defined for the building
    const char* zoneReason;                  // nullptr: the zone method is
    std::array<const char*, 3> levelReason;  // nullptr: the level has its value where its method is defined
};

void PrintTo(const UndefinedCase& c, std::ostream* os) { *os << c.name; }

class UndefinedBuildings : public ::testing::TestWithParam<UndefinedCase> {};

// Three levels of 1, 0.5 and 2 m in a basement 1.5 m deep: the third starts
// on the floor.
TEST_P(UndefinedBuildings, GiveAReasonAndNoNumber)
{
    const UndefinedCase& c = GetParam();
    StandardMethodsInput in = handCases()[2].input;
    in.LevelHeights = {1.0, 0.5, 2.0};
    in.LevelTemperature = {Room, Room, Room};
    c.change(in);
    std::feclearexcept(FE_ALL_EXCEPT);
    const StandardMethodsResult r = computeStandardMethods(in);
    EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW)) << "no division by zero or NaN";
    const auto check = [&](const NormValue& v, const char* reason, const std::string& what) {
        if (!reason) {
            ASSERT_TRUE(v) << what << ": " << v.Reason;
            EXPECT_TRUE(std::isfinite(*v.Value)) << what;
        } else {
            EXPECT_FALSE(v) << what;
            EXPECT_NE(v.Reason.find(reason), std::string::npos) << what << ": " << v.Reason;
        }
    };
    check(r.IsoFloor, c.isoReason, "ISO 13370, floor");
    check(r.ZoneFloor, c.zoneReason, "zone method, floor");
    ASSERT_EQ(r.IsoLevel.size(), 3u);
    ASSERT_EQ(r.ZoneLevel.size(), 3u);
    for (std::size_t v = 0; v < 3; ++v) {
        const std::string level = ", level " + std::to_string(v + 1);
        check(r.IsoLevel[v], c.isoReason ? c.isoReason : c.levelReason[v], "ISO 13370" + level);
        check(r.ZoneLevel[v], c.zoneReason ? c.zoneReason : c.levelReason[v], "zone method" + level);
    }
}

constexpr const char* Below = "ниже пола";

INSTANTIATE_TEST_SUITE_P(Cases, UndefinedBuildings,
                         ::testing::Values(
                             UndefinedCase{
                                 "AsBuilt", [](StandardMethodsInput&) {}, nullptr, nullptr, {nullptr, nullptr, Below}},
                             UndefinedCase{"ZeroWidth",
                                           [](StandardMethodsInput& in) { in.HouseWidth = 0; },
                                           "площадь",
                                           "площадь",
                                           {nullptr, nullptr, Below}},
                             UndefinedCase{"ZeroLength",
                                           [](StandardMethodsInput& in) { in.HouseLength = 0; },
                                           "площадь",
                                           "площадь",
                                           {nullptr, nullptr, Below}},
                             UndefinedCase{"SoilWithoutConductivity",
                                           [](StandardMethodsInput& in) { in.SoilConductivity = 0; },
                                           "теплопроводность",
                                           nullptr,
                                           {nullptr, nullptr, Below}},
                             UndefinedCase{"SoilWithoutHeatCapacity",
                                           [](StandardMethodsInput& in) { in.SoilDiffusivity = 0; },
                                           "температуропроводность",
                                           nullptr,
                                           {nullptr, nullptr, Below}},
                             UndefinedCase{"NegativeLevelHeight",
                                           [](StandardMethodsInput& in) { in.LevelHeights[2] = -1; },
                                           nullptr,
                                           nullptr,
                                           {nullptr, nullptr, "отрицательна"}},
                             UndefinedCase{"LevelsDeeperThanTheBuilding",
                                           [](StandardMethodsInput& in) { in.LevelHeights[0] = 1.5; },
                                           nullptr,
                                           nullptr,
                                           {nullptr, Below, Below}},
                             UndefinedCase{"FloorAtTheSurface",
                                           [](StandardMethodsInput& in) {
                                               in.HouseDepth = 0;
                                               in.WarmWallDepth = 0;
                                           },
                                           "глубина",
                                           nullptr,
                                           {Below, Below, Below}},
                             UndefinedCase{"LayerWithoutConductivity",
                                           [](StandardMethodsInput& in) {
                                               in.Wall.Resistance = in.Wall.InsulationResistance = std::nan("");
                                           },
                                           "сопротивление",
                                           "сопротивление",
                                           {nullptr, nullptr, Below}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The run's coldest-month mean: the month's heat over its time, steps of
// 12 h; a step ending at midnight on the 1st counted with the month before.
// The junction's ψ by default: JunctionPsiFactor·λ^JunctionPsiSoilExponent·
// (z/B')^JunctionPsiDepthExponent·ρ^JunctionPsiEnclosureExponent, so larger
// in a soil that conducts better, for a deeper building and for a smaller
// one, smaller behind insulation; a ψ given is taken as it is.
TEST(JunctionPsi, TheDefaultFollowsTheBuildingAndAGivenOneOverridesIt)
{
    StandardMethodsInput in = smallBuilding();
    in.HouseLength = 6, in.HouseWidth = 4, in.HouseDepth = 3;  // 12 × 8 m: B' 4.8, z/B' 0.625
    in.FloorSlab = {0.4, 0.2, 0};
    in.LevelHeights = {3};
    in.LevelTemperature = {Room};
    const double psi = defaultJunctionPsi(in);
    // d_t = 0.3 + 2·(0.165 + 0.2) = 1.03, d_w = 0.63: U_bf 0.440719, U_bw 0.807759,
    // H_g 34.8100 W/K of the block; without the layers d_t = d_w = 0.33: U_bf
    // 0.525988, U_bw 1.029701, H_g 43.5147 W/K; ρ = 0.799960. ψ = 1.173 ·
    // 2^0.583 · 0.625^0.564 · 0.799960^0.394.
    EXPECT_NEAR(junctionEnclosureRatio(in), 0.799960, 1e-6);
    EXPECT_NEAR(psi, 1.234479, 1e-5);
    // clang-format off
    struct Change {
        const char* what;
        void (*apply)(StandardMethodsInput&);
        double low, high;  // the new ψ over the old lies within
    };
    for (const Change& c : {
             Change{"half the λ",           [](StandardMethodsInput& i) { i.SoilConductivity = 1; },     0.6,         0.75},
             Change{"insulated walls",      [](StandardMethodsInput& i) { i.UpperWall = {0.4, 2.65, 2.5};
                                                                           i.WarmWallDepth = 3; },       0.5,         0.9},
             Change{"twice as deep",        [](StandardMethodsInput& i) { i.HouseDepth = 6; },           1.2,         2},
             Change{"twice as long and wide", [](StandardMethodsInput& i) { i.HouseLength = 12, i.HouseWidth = 8; },
                                                                                                          0.5,         0.85},
         }) {
        // clang-format on
        StandardMethodsInput other = in;
        c.apply(other);
        const double ratio = defaultJunctionPsi(other) / psi;
        EXPECT_GE(ratio, c.low) << c.what;
        EXPECT_LE(ratio, c.high) << c.what;
    }

    // Taken into H_g: ψ times the block's perimeter 10 m more than without.
    StandardMethodsInput bare = in;
    bare.JunctionPsi = 0;
    const double without = computeStandardMethods(bare).Iso->SteadyCoefficient;
    const StandardMethodsResult byDefault = computeStandardMethods(in);
    ASSERT_TRUE(byDefault.Iso);
    EXPECT_EQ(byDefault.Iso->JunctionPsi, psi);
    EXPECT_FALSE(byDefault.Iso->JunctionPsiGiven);
    EXPECT_NEAR(byDefault.Iso->SteadyCoefficient, without + 10 * psi, 1e-9);
    in.JunctionPsi = 0.7;
    const StandardMethodsResult given = computeStandardMethods(in);
    ASSERT_TRUE(given.Iso);
    EXPECT_EQ(given.Iso->JunctionPsi, 0.7);
    EXPECT_TRUE(given.Iso->JunctionPsiGiven);
    EXPECT_NEAR(given.Iso->SteadyCoefficient, without + 10 * 0.7, 1e-9);

    // No B' or no λ: no ψ (and ISO 13370 says why it gives no value).
    in.JunctionPsi.reset();
    in.SoilConductivity = 0;
    EXPECT_TRUE(std::isnan(defaultJunctionPsi(in)));
    in.SoilConductivity = 2, in.HouseWidth = 0;
    EXPECT_TRUE(std::isnan(defaultJunctionPsi(in)));
}

TEST(MonthMeanLosses, AveragesTheStepsOfTheMonth)
{
    LevelLossHistory h;
    h.reset(2);
    h.StepSeconds = 12 * 3600;
    const auto add = [&](Date d, float l1, float l2, float floor) {
        h.StepDate.push_back(d);
        h.LevelLoss[0].push_back(l1);
        h.LevelLoss[1].push_back(l2);
        h.FloorTotal.push_back(floor);
        h.Wall1Total.push_back(0);
        h.Wall2Total.push_back(0);
    };
    add(encodeDate(2021, 1, 31, 12 * 3600000LL), 10, 20, 5);
    add(encodeDate(2021, 2, 1), 30, 40, 7);  // ends January
    add(encodeDate(2021, 2, 1, 12 * 3600000LL), 1000, 1000, 1000);
    const auto jan = monthMeanLosses(h, 1);
    ASSERT_TRUE(jan);
    ASSERT_EQ(jan->size(), 3u);
    for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR((*jan)[c], (std::vector<double>{20, 30, 6})[c], 1e-9) << c;
    EXPECT_NEAR(monthMeanLosses(h, 2)->at(0), 1000, 1e-9);
    EXPECT_FALSE(monthMeanLosses(h, 3));
}

TEST(NormRatio, MissingOrZeroDenominatorGivesAReason)
{
    EXPECT_DOUBLE_EQ(*normRatio(NormValue::of(3), NormValue::of(2)).Value, 1.5);
    EXPECT_EQ(normRatio(NormValue::of(3), NormValue::none("нет")).Reason, "нет");
    EXPECT_EQ(normRatio(NormValue::none("нет"), NormValue::of(2)).Reason, "нет");
    EXPECT_FALSE(normRatio(NormValue::of(3), NormValue::of(0)));
    EXPECT_FALSE(normRatio(NormValue::of(3), NormValue::of(0)).Reason.empty());
}

}  // namespace
}  // namespace kellerix

namespace kellerix {
namespace {

// The shipped default as the methods read it: a 6 × 4 m corner of a
// 12 × 8 m building, 12 m deep in four levels of 3 m, the wall insulated
// down to 1.5 m.
TEST(StandardMethodsInputTest, TakenFromTheShippedDefault)
{
    CalculationParameters p;
    loadParameters(p, std::string(KELLERIX_DATA_DIR) + "/default.gvp", ',');
    const StandardMethodsInput in = standardMethodsInput(p, ',');
    EXPECT_EQ(in.HouseLength, 6);
    EXPECT_EQ(in.HouseWidth, 4);
    EXPECT_EQ(in.HouseDepth, 12);
    EXPECT_EQ(in.WarmWallDepth, 1.5);
    // 0.4 m concrete (λ 2.04); above 1.5 m with 0.1 m of λ 0.04 outside.
    EXPECT_NEAR(in.Wall.Thickness, 0.4, 1e-6);
    EXPECT_NEAR(in.Wall.Resistance, 0.4 / 2.04, 1e-6);
    EXPECT_EQ(in.Wall.InsulationResistance, 0);
    EXPECT_NEAR(in.UpperWall.Resistance, 0.4 / 2.04 + 2.5, 1e-5);
    EXPECT_NEAR(in.UpperWall.InsulationResistance, 2.5, 1e-5);
    EXPECT_NEAR(in.FloorSlab.Resistance, 0.2 / 2.04 + 1.25, 1e-5);
    EXPECT_NEAR(in.SoilConductivity, 1.45, 1e-6);
    EXPECT_NEAR(in.SoilDiffusivity, 1.45 / (1050 * 1.15 * 1600), 1e-12);
    EXPECT_NEAR(in.InsideTransfer, 8.7, 1e-6);
    // α_out from the wind, (√v·10 + 5)·1.16, the mean of the twelve months
    // (winds 3.5 3.6 3.8 3.7 3.6 3 2.6 2.6 2.9 3.6 3.8 3.7 m/s): 27.0363 W/(m²·K).
    EXPECT_NEAR(in.OutsideTransfer, 27.0363, 1e-4);
    // January as the run corrects it: (62·(−17.3) − 2.5·(−14.7)) / 59.5.
    EXPECT_NEAR(in.OutsideTemperature[0], (62 * -17.3 - 2.5 * -14.7) / 59.5, 1e-5);
    EXPECT_NEAR(in.OutsideTemperature[6], 18.7, 1e-5);
    ASSERT_EQ(in.LevelHeights, (std::vector<double>{3, 3, 3, 3}));
    EXPECT_EQ(in.LevelTemperature[0][0], 16);
    EXPECT_EQ(in.LevelTemperature[3][6], 20);
    EXPECT_FALSE(in.JunctionPsi);  // the default formula's

    const StandardMethodsResult r = computeStandardMethods(in);
    ASSERT_TRUE(r.Iso);
    EXPECT_FALSE(r.Iso->JunctionPsiGiven);
    EXPECT_DOUBLE_EQ(r.Iso->JunctionPsi, defaultJunctionPsi(in));
    EXPECT_DOUBLE_EQ(r.Iso->CharacteristicDimension, 96.0 / 20);
    EXPECT_EQ(r.ColdestMonth, 1);
    for (std::size_t v = 0; v < 4; ++v) {
        EXPECT_TRUE(r.IsoLevel[v]) << v;
        EXPECT_TRUE(r.ZoneLevel[v]) << v;
    }
}

// A comparison whose run has no step in the coldest month, and whose
// parameters do not convert: the values are missing, each with its reason.
TEST(NormsComparisonTest, MissingMonthAndParametersThatDoNotConvert)
{
    CalculationParameters p;
    loadParameters(p, std::string(KELLERIX_DATA_DIR) + "/default.gvp", ',');
    RunResults run;
    run.Results.LevelMaxLoss = {10, 20, 30, 40};
    run.Results.FloorTotalMaxLoss = 5;
    run.History.reset(4);
    run.History.StepDate.push_back(encodeDate(2021, 7, 10));
    for (auto& l : run.History.LevelLoss) l.push_back(1);
    run.History.FloorTotal.push_back(1);
    const NormsTable t = normsComparison(run, p, {"a", "b", "c", "d"}, ',');
    ASSERT_EQ(t.Rows.size(), 5u);
    EXPECT_EQ(t.Rows[4].Name, "Пол");
    EXPECT_EQ(*t.Rows[3].SimulatedPeak.Value, 40);
    EXPECT_FALSE(t.Rows[0].SimulatedColdestMonth);
    EXPECT_NE(t.Rows[0].SimulatedColdestMonth.Reason.find("холодного месяца"), std::string::npos);
    EXPECT_TRUE(t.Rows[0].Iso13370 && t.Rows[4].ZoneMethod);
    EXPECT_EQ(t.Notes.size(), 2u);

    p.HouseWidth = "четыре";
    const NormsTable broken = normsComparison(run, p, {"a", "b", "c", "d"}, ',');
    for (const NormsRow& row : broken.Rows) {
        EXPECT_TRUE(row.SimulatedPeak);
        EXPECT_FALSE(row.Iso13370);
        EXPECT_NE(row.ZoneMethod.Reason.find("четыре"), std::string::npos) << row.ZoneMethod.Reason;
    }
}

}  // namespace
}  // namespace kellerix
